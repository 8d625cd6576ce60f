#pragma once
// One racer's car: in every fixed step it drives its rigid body towards a
// target point at throttle x topSpeed. The step, in this order: grip or
// slide (the lateral velocity is kept at a grip factor), steering at the
// front, a push or a direct braking of the velocity, a drag that grows as
// the car faces its target, the ground's slow-down, and the stuck check
// (moved less than stuckDistance in a period: push backwards for the next).
//
// The car's object carries the rigid body and collider. Its brake and skid
// sources are made by Start, so they exist only once the car has been
// active; the collision sound goes through the shared sound player.
//
// Speeds and forces are multiples of stepScale, taken from the fixed step
// once per run, so that the car handles the same at any fixed step.

#include <memory>
#include <utility>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/math/vector3.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/mono_behaviour.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene/type_builder.hpp"
#include "race/ground_map.hpp"

class Car : public engine::MonoBehaviour {
 public:
  static void Describe(engine::TypeBuilder<Car, engine::MonoBehaviour>& type);

  // Surface factor = 1 - surfaceWeight x surface value.
  static const float surfaceWeight;
  // 1 at a fixed step of 0.03 s.
  static const float stepScale;
  static const float steerForce;
  static const float pushForceFast;
  static const float reverseForce;
  static const float pushForceSlow;
  // Separates the two push forces.
  static const float slowSpeed;
  // The speed at throttle 1.
  static const float topSpeed;
  // Speed lost per braking step = brakeRate x the excess speed fraction.
  static const float brakeRate;
  // Weight of the new value in FilterThrottle.
  static const float throttleWeight;
  // Share of the lateral velocity kept per step while gripping.
  static const float grip;
  // Grip factor while sliding: slideGripBase + slideGripPerSpeed x speed fraction, at most 1.
  static const float slideGripBase;
  static const float slideGripPerSpeed;
  // Lateral speed above which the car slides.
  static const float slideSpeed;
  static const float slideSteerLoss;
  static const float slidePushLoss;
  static const float forwardLoss;
  // Drag turned away from the target, and facing it exactly.
  static const float minDrag;
  static const float maxDrag;
  static const float dragRange;
  // Alignments from 1 - alignWindow up to 1 raise the drag.
  static const float alignWindow;
  static const float stuckCheckPeriod;
  static const float stuckDistance;
  static const float collisionSoundSpeed;
  static const float collisionVolumeDivisor;
  // How far in front of the spawn point startAhead lies.
  static const float aheadDistance;
  // Car-local point where the steering force acts.
  static const engine::Vector3 frontPoint;
  // The car slides this long after a collision faster than collisionSpeed.
  static const float collisionSlideTime;
  static const float collisionSpeed;

  void Start() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  // Destroys every body variant but the one at index (all of them for an
  // index outside the list) and remembers index.
  void SelectBody(int index);
  int GetBody() const { return body; }
  void SetGroundMap(std::shared_ptr<GroundMap> map) { groundMap = std::move(map); }
  void IgnoreCollision(engine::Collider& other);
  // Unfreeze and Freeze activate the object and its children; Hide
  // deactivates them. Only Unfreeze lets the physics step run.
  void Unfreeze();
  void Freeze();
  void Hide();
  void SetThrottle(float x) { throttle = x; }
  // A low-pass filter over the racing steps.
  void FilterThrottle(float x);
  void ZeroThrottle() { throttle = 0.0; }
  void SetTarget(engine::Vector3 point) { target = point; }
  void TargetAheadOfStart() { target = startAhead; }
  // Puts the car at rest on the spawn point, with throttle 0 and the stuck
  // check restarted; frozen, target and the sounds stay as they are.
  void PlaceAt(const engine::Transform& spawn);
  engine::Vector3 GetPosition() const;
  float GetSpeed() const;
  // Sets the volume and starts the sound unless it plays; the brake does
  // nothing before Start.
  void SetBrakeVolume(float volume);
  void SetSkidVolume(float volume);
  void CheckStuck();

  std::vector<engine::Ref<engine::GameObject>> bodies;
  engine::Ref<engine::AudioClip> brakeClip;
  engine::Ref<engine::AudioClip> skidClip;
  // One is picked at random per collision; none: collisions are silent.
  std::vector<engine::Ref<engine::AudioClip>> collisionClips;

  engine::Ref<engine::AudioSource> brakeSource;
  engine::Ref<engine::AudioSource> skidSource;
  // The ground under the car; without one it counts as normal everywhere.
  std::shared_ptr<GroundMap> groundMap;
  engine::Ref<engine::Transform> cachedTransform;
  engine::Vector3 target;
  double throttle = 0.0;
  engine::Vector3 startAhead;
  int body = 0;
  engine::Vector3 checkPosition;
  // 0: no stuck check yet.
  float checkTime = 0.0f;
  bool stuck = false;
  float collisionTime = 0.0f;
  bool frozen = false;
  // The steering force, then the push force of the current step (y stays 0).
  engine::Vector3 lastForce;

 private:
  engine::Rigidbody& Body() const;
  // The sliding grip factor, or the gripping one; asks for the skid sound.
  float GripFactor(float lateralSpeed, float speedFraction);
  void Drive(engine::Rigidbody& rb, float side, float speed, double targetSpeed, float speedFraction,
             float gripFactor);
};
