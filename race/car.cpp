/*
 * Drives a car toward target in each physics step. FixedUpdate damps the velocity by grip, lets
 * Drive steer, push or brake, sets the drag from how well the car points at the target, and
 * applies the surface's slowing; CheckStuck then decides whether the following steps reverse
 * instead. Start has to run before the first step that is not frozen, because it sets the cached
 * transform and the sound sources. throttle, smoothed by FilterThrottle, sets the wanted speed and
 * scales the push.
 */
#include "race/car.hpp"

#include <algorithm>

#include "engine/core/errors.hpp"
#include "engine/core/time.hpp"
#include "engine/math/mathf.hpp"
#include "engine/math/random.hpp"
#include "engine/math/round_to_float.hpp"
#include "engine/physics/physics.hpp"
#include "widgets/general_sound_effects.hpp"

using namespace engine;

// In this order: the multiples read stepScale once it is set.
const float Car::surfaceWeight = 0.1f;
const float Car::stepScale = RoundToFloat(1.0 / double{0.03f} * Time::fixedDeltaTime());
const float Car::steerForce = RoundToFloat(15.0 * stepScale);
const float Car::pushForceFast = RoundToFloat(3.0 * stepScale);
const float Car::reverseForce = RoundToFloat(2.0 * stepScale);
const float Car::pushForceSlow = RoundToFloat(15.0 * stepScale);
const float Car::slowSpeed = RoundToFloat(0.7 * stepScale);
const float Car::topSpeed = RoundToFloat(5.0 * stepScale);
const float Car::brakeRate = 0.3f;
const float Car::throttleWeight = 0.4f;
const float Car::grip = 0.01f;
const float Car::slideGripBase = 0.62f;
const float Car::slideGripPerSpeed = 0.29f;
const float Car::slideSpeed = RoundToFloat(0.3 * stepScale);
const float Car::slideSteerLoss = 0.9f;
const float Car::slidePushLoss = 1.0f;
const float Car::forwardLoss = 0.02f;
const float Car::minDrag = 1.5f;
const float Car::maxDrag = 10.0f;
const float Car::dragRange = RoundToFloat(double{maxDrag} - minDrag);
const float Car::alignWindow = 0.4f;
const float Car::stuckCheckPeriod = 1.0f;
const float Car::stuckDistance = 0.02f;
const float Car::collisionSoundSpeed = 0.5f;
const float Car::collisionVolumeDivisor = 4.0f;
const float Car::aheadDistance = 1.0f;
const Vector3 Car::frontPoint{0.0f, 0.0f, 0.2f};
const float Car::collisionSlideTime = 0.05f;
const float Car::collisionSpeed = 0.2f;

void Car::Describe(TypeBuilder<Car, MonoBehaviour>& type) {
  type.Name("Car")
      .Field("bodies", &Car::bodies)
      .Field("brakeClip", &Car::brakeClip)
      .Field("skidClip", &Car::skidClip)
      .Field("collisionClips", &Car::collisionClips)
      .Operation("ZeroThrottle", &Car::ZeroThrottle);
}

void Car::Start() {
  cachedTransform = &transform();
  brakeSource = GeneralSoundEffects::AddSource(&gameObject(), brakeClip.get());
  skidSource = GeneralSoundEffects::AddSource(&gameObject(), skidClip.get());
}

void Car::FixedUpdate() {
  if (frozen) return;
  Rigidbody& rb = Body();
  const Transform& pose = *cachedTransform;
  const Vector3 forward = pose.forward();
  const Vector3 right = pose.right();

  const Vector3 dir = (target - rb.position()).normalized();
  // The cosine of the angle between the car's forward axis and the direction to the target: 1 when
  // heading straight at it, 0 at right angles, negative when it lies behind. side is the same for
  // the right axis, so its sign tells Drive which way to steer.
  const float align =
      RoundToFloat(double{dir.x} * forward.x + double{dir.y} * forward.y + double{dir.z} * forward.z);
  const float side =
      RoundToFloat(double{dir.x} * right.x + double{dir.y} * right.y + double{dir.z} * right.z);

  const double targetSpeed = throttle * topSpeed;
  const float speed = rb.velocity().magnitude();
  const float speedFraction = RoundToFloat(double{speed} / topSpeed);

  // Without a ground map the surface counts as 0 and slows nothing. A surface of 1 gives the
  // factor 0.9, a loss of a tenth of the horizontal speed per step.
  const float surface = groundMap ? groundMap->Surface(GetPosition()) : 0.0f;
  const float surfaceFactor = RoundToFloat(1.0 - double{surfaceWeight} * surface);

  // In the car's own axes x is sideways and z is forward, so each can be damped by its own amount.
  // With the normal factor 0.01, one step leaves 1 percent of the sideways speed but 0.9998 of the
  // forward speed.
  Vector3 local = pose.InverseTransformDirection(rb.velocity());
  const float gripFactor = GripFactor(local.x, speedFraction);
  local.x = RoundToFloat(double{local.x} * gripFactor);
  local.z = RoundToFloat(local.z * (1.0 - double{gripFactor} * forwardLoss));
  rb.set_velocity(pose.TransformDirection(local));

  Drive(rb, side, speed, targetSpeed, speedFraction, gripFactor);

  // k runs from 0 at an align of 0.6 to 1 at an align of 1. An align of 0.8 gives 0.5 and a drag
  // of 1.5 + 8.5 * 0.25 = 3.625. Without the clamp, squaring a negative k would give a car facing
  // away a high drag.
  double k = (align - (1.0 - alignWindow)) / alignWindow;
  if (k < 0.0) k = 0.0;
  rb.drag = RoundToFloat(minDrag + dragRange * k * k);

  // Read again because the grip step and Drive's braking may have changed it. y is kept, so the
  // surface does not slow a fall.
  const Vector3 slowed = rb.velocity();
  rb.set_velocity(Vector3(RoundToFloat(double{slowed.x} * surfaceFactor), slowed.y,
                          RoundToFloat(double{slowed.z} * surfaceFactor)));

  CheckStuck();
}

// Returns the share of the sideways speed that one step keeps, so a larger value means less grip,
// and sets the skid sound on the way. A car slides when it moves sideways faster than slideSpeed,
// or briefly after a hard hit. Sliding at half of topSpeed gives 0.62 + 0.29 * 0.5 = 0.765.
float Car::GripFactor(float lateralSpeed, float speedFraction) {
  const bool sliding =
      Mathf::Abs(lateralSpeed) > slideSpeed || double{Time::time()} - collisionTime < collisionSlideTime;
  if (sliding) {
    if (speedFraction > 0.25f) SetSkidVolume(speedFraction);
    // Above 1.31 x topSpeed (a car reversing out of a wall gets there) the
    // sum passes 1, and a factor above 1 would grow the sideways velocity
    // every step until the body's state is no number.
    return std::min(RoundToFloat(slideGripBase + double{slideGripPerSpeed} * speedFraction), 1.0f);
  }
  // From 70 percent of slideSpeed up to the slide itself the car still has full grip, but the skid
  // is already heard at a quarter of the sliding volume.
  if (Mathf::Abs(lateralSpeed) > 0.7 * slideSpeed && speedFraction > 0.25f) {
    SetSkidVolume(RoundToFloat(0.25 * speedFraction));
  }
  return grip;
}

void Car::Drive(Rigidbody& rb, float side, float speed, double targetSpeed, float speedFraction,
                float gripFactor) {
  const Vector3 forward = cachedTransform->forward();
  // Tested before the throttle, so a stuck car backs off whatever the throttle is, without
  // steering or braking.
  if (stuck) {
    rb.AddForce(-forward * reverseForce);
    return;
  }
  if (throttle <= 0.0) return;

  const Vector3 right = cachedTransform->right();
  // Steering grows with speed, so a standing car does not turn, and it weakens in a slide: the
  // last factor is 0.991 at normal grip and about 0.44 at a grip factor of 0.62.
  const float steer =
      RoundToFloat(double{steerForce} * speedFraction * (1.0 - double{gripFactor} * slideSteerLoss));
  lastForce.x = RoundToFloat(double{right.x} * side * steer);
  lastForce.z = RoundToFloat(double{right.z} * side * steer);
  // Acting ahead of the car's origin, the sideways force can turn the car as well as push it.
  rb.AddForceAtPosition(lastForce, cachedTransform->TransformPoint(frontPoint));

  if (speed < targetSpeed) {
    // Up to slowSpeed the base push is five times as strong, which gets the car away from a
    // standstill. In a slide with factor 0.62 only 38 percent of the push remains.
    const float base = speed > slowSpeed ? pushForceFast : pushForceSlow;
    const float push = RoundToFloat(base * throttle * (1.0 - double{gripFactor} * slidePushLoss));
    const float length = forward.magnitude();
    if (length > 0.0f) {
      lastForce.x = RoundToFloat(double{forward.x} / length * push);
      lastForce.z = RoundToFloat(double{forward.z} / length * push);
      rb.AddForce(lastForce);
    }
  } else if (speed > targetSpeed) {
    // The overspeed as a share of topSpeed. With topSpeed 5, speed 4 and a target of 2 it is 0.4,
    // so slowed is 4 - 0.3 * 0.4 = 3.88 and the brake volume 1.2.
    const float excess = RoundToFloat((speed - targetSpeed) / topSpeed);
    const float slowed = Mathf::Max(RoundToFloat(speed - double{brakeRate} * excess), 0.0f);
    const Vector3 w = rb.velocity();
    const float length = w.magnitude();
    // A velocity that the grip step rounded away to nothing has no direction to brake along.
    if (length > 0.0f) {
      const double scale = double{slowed} / length;
      rb.set_velocity(Vector3(RoundToFloat(w.x * scale), w.y, RoundToFloat(w.z * scale)));
    }
    if (excess > 0.05f) SetBrakeVolume(RoundToFloat(3.0 * excess));
  }
}

void Car::OnCollisionEnter(const Collision& collision) {
  const float relativeSpeed = collision.relativeVelocity.magnitude();
  if (relativeSpeed > collisionSoundSpeed && !collisionClips.empty()) {
    const int pick = Random::Range(0, static_cast<int>(collisionClips.size()));
    GeneralSoundEffects::PlayAtVolume(collisionClips[static_cast<std::size_t>(pick)].get(),
                                      RoundToFloat(double{relativeSpeed} / collisionVolumeDivisor));
  }
  // Opens the short slide that GripFactor tests for. This limit is lower than the sound's, so a
  // hit at 0.3 makes the car slide silently.
  if (relativeSpeed > collisionSpeed) collisionTime = Time::time();
}

// The bodies not chosen are destroyed, so a later call cannot bring one back. An index outside the
// list destroys them all.
void Car::SelectBody(int index) {
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    if (static_cast<int>(i) != index) Object::Destroy(bodies[i].get());
  }
  body = index;
}

void Car::IgnoreCollision(Collider& other) {
  Collider* own = GetComponent<Collider>();
  if (own == nullptr) throw NullReferenceError("the car has no collider");
  Physics::IgnoreCollision(*own, other);
}

void Car::Unfreeze() {
  // Hide may have left the object inactive, so it is activated before its body is woken.
  gameObject().SetActiveRecursively(true);
  frozen = false;
  Body().WakeUp();
}

// Unlike Hide, this leaves the object active, even if it was hidden before; only the driving and
// the body rest.
void Car::Freeze() {
  gameObject().SetActiveRecursively(true);
  frozen = true;
  Body().Sleep();
}

void Car::Hide() {
  gameObject().SetActiveRecursively(false);
  frozen = true;
  Body().Sleep();
}

void Car::FilterThrottle(float x) {
  // Each call moves the throttle 40 percent of the way to x: from 0 with x at 1 it becomes 0.4,
  // 0.64, then 0.784. The smoothing therefore depends on how often it is called.
  throttle = throttle * (1.0 - double{throttleWeight}) + double{x} * throttleWeight;
}

// Sets both the transform and the body, because FixedUpdate takes directions from the one and the
// position from the other. The stuck check restarts from the new place, which gives the car a full
// period before it is judged.
void Car::PlaceAt(const Transform& spawn) {
  const Vector3 position = spawn.position();
  const Quaternion rotation = spawn.rotation();
  transform().set_position(position);
  transform().set_rotation(rotation);
  Rigidbody& rb = Body();
  rb.set_position(position);
  rb.set_rotation(rotation);
  rb.set_velocity(Vector3::zero());
  rb.set_angularVelocity(Vector3::zero());
  startAhead = position + spawn.forward() * aheadDistance;
  stuck = false;
  checkPosition = position;
  checkTime = Time::time();
  throttle = 0.0;
}

Vector3 Car::GetPosition() const { return Body().position(); }

float Car::GetSpeed() const { return Body().velocity().magnitude(); }

void Car::SetBrakeVolume(float volume) {
  if (!brakeSource) return;
  brakeSource->set_volume(volume);
  // Volumes are set step after step, so Play is called only when the source is silent; otherwise
  // the clip would keep starting over.
  if (!brakeSource->isPlaying()) brakeSource->Play();
}

void Car::SetSkidVolume(float volume) {
  skidSource->set_volume(volume);
  if (!skidSource->isPlaying()) skidSource->Play();
}

// Compares positions a little over stuckCheckPeriod apart: a move of less than 0.02 marks the car
// as stuck, and a later comparison clears the mark once reversing has moved it. With the throttle
// at exactly 0 standing still is expected, so nothing is judged.
void Car::CheckStuck() {
  if (throttle == 0.0) return;
  // A time of 0 means that no comparison has begun; this step only records the starting point.
  if (checkTime == 0.0f) {
    checkTime = Time::time();
    checkPosition = GetPosition();
    return;
  }
  if (double{checkTime} + stuckCheckPeriod < Time::time()) {
    stuck = Vector3::Distance(checkPosition, GetPosition()) < stuckDistance;
    checkTime = Time::time();
    checkPosition = GetPosition();
  }
}

Rigidbody& Car::Body() const {
  Rigidbody* rb = GetComponent<Rigidbody>();
  // Throwing here lets the callers use the reference without a null check of their own.
  if (rb == nullptr) throw NullReferenceError("the car has no rigid body");
  return *rb;
}
