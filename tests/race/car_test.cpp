// The car on a flat, frictionless ground box, moved by real physics steps:
// driving, coasting, braking, sliding, the stuck check, collisions, the
// ground's surface values, and its operations.

#include "race/car.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/core/time.hpp"
#include "engine/data/file_bytes.hpp"
#include "engine/math/quaternion.hpp"
#include "engine/math/random.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/image_codec.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/resources.hpp"
#include "engine/scene/transform.hpp"
#include "race/ground_map.hpp"
#include "race/race_types.hpp"
#include "tests/engine/audio/sound_bytes.hpp"
#include "tests/support/engine_fixture.hpp"
#include "tests/support/temp_dir.hpp"
#include "tests/widgets/shared_sound_reset.hpp"
#include "widgets/audio_source_pool.hpp"
#include "widgets/general_sound_effects.hpp"
#include "widgets/widget_types.hpp"

namespace {

using engine::GameObject;
using engine::Rigidbody;
using engine::Vector3;

// The car rests on the ground (top at y = 0) at the origin, facing +z.
const char* kGround = R"({"id": "ground", "name": "ground", "transform": {"position": [0, -0.5, 0]},
    "components": [{"type": "BoxCollider", "fields": {"size": [80, 1, 80], "material": {"friction": 0}}}]})";
// The collision test stops sources 0 and 1 by index, so the pool needs at least these two.
const char* kSoundPlayer = R"({"id": "sound", "name": "sound",
    "components": [{"type": "GeneralSoundEffects", "fields": {"poolSize": 2}}]})";
// Four objects without enclosing brackets, because LoadCourse splices them into its list. The box
// is 0.5 long, so its nose is 0.25 ahead of the centre and meets the near face of kWall with the
// car at about z = 0.75. The order of the bodies is the index order that SelectBody uses.
const char* kCar = R"({"id": "car", "name": "car", "transform": {"position": [0, 0.1, 0]}, "components": [
      {"type": "Rigidbody", "fields": {"mass": 0.1, "angularDrag": 10}},
      {"type": "BoxCollider", "fields": {"size": [0.3, 0.2, 0.5], "material": {"friction": 0}}},
      {"type": "Car", "fields": {"bodies": [{"ref": "red"}, {"ref": "green"}, {"ref": "blue"}],
          "brakeClip": {"asset": "sounds/brake.wav"}, "skidClip": {"asset": "sounds/skid.wav"},
          "collisionClips": [{"asset": "sounds/hit1.wav"}, {"asset": "sounds/hit2.wav"}]}}]},
    {"id": "red", "name": "red", "parent": "car"},
    {"id": "green", "name": "green", "parent": "car"},
    {"id": "blue", "name": "blue", "parent": "car"})";
// A wall across the car's way, its near face at z = 1.
const char* kWall = R"({"id": "wall", "name": "wall", "transform": {"position": [0, 0.5, 1.5]},
    "components": [{"type": "BoxCollider", "fields": {"size": [10, 1, 1]}}]})";

class CarTest : public testing_support::EngineTest {
 protected:
  // Everything a drive depends on is set here rather than in SetUp, because CarRun is also built
  // directly, without the test runner. The types must be registered before a scene names them, and
  // the fixed seed makes random choices repeat from run to run.
  CarTest() {
    RegisterWidgetTypes();
    RegisterRaceTypes();
    ui_test::ResetSharedSoundPlayer();
    engine::Random::InitState(7);
    // The clips last a second, longer than the 0.4 s that the wall collision test runs on after
    // giving the car its speed.
    const std::string second = audio_test::WavBytes(audio_test::Constant(8000, 1, 1000), 1, 8000);
    for (const char* clip : {"brake", "skid", "hit1", "hit2"})
      WriteData("sounds/" + std::string(clip) + ".wav", second);
  }

  // Loads the ground, the sound player and the car, with these further objects.
  void LoadCourse(const std::string& extra = "") {
    // The separator is added only with extra objects, since a trailing comma would break the JSON.
    // A test may call this again to start from a new scene, and must then fetch the car again.
    WriteScene("course", "{\"objects\": [" + std::string(kGround) + ", " + kSoundPlayer + ", " + kCar +
                             (extra.empty() ? "" : ", " + extra) + "]}");
    Load("course");
  }
  // A frame is as long as the fixed step, so one frame is one physics step and 50 of them make a
  // second.
  void Steps(int count) { RunFrames(count, 0.02); }
  // Loads the course with a ground map under the car: one white pixel, normal ground, over all of it,
  // whose value the caller may change.
  GroundMap& LoadCourseOnGroundMap() {
    {
      testing_support::TempDir folder;
      // Four bytes of 255 are one opaque white RGBA pixel. The file is written to a scratch folder
      // and its bytes are copied into the test data before the folder goes out of scope.
      engine::detail::WritePng(folder.path() / "map.png", 1, 1, std::vector<std::uint8_t>(4, 255));
      WriteData("resources/map.png", engine::detail::ReadFileBytes(folder.path() / "map.png"));
    }
    // The two markers are opposite corners of a 40 by 40 area centred on the car's start. They are
    // part of the scene because the map takes pointers to their transforms.
    LoadCourse(R"({"id": "a", "name": "a", "transform": {"position": [-20, 0, 20]}},
        {"id": "b", "name": "b", "transform": {"position": [20, 0, -20]}})");
    auto ground =
        std::make_shared<GroundMap>(&GameObject::Find("a")->transform(), &GameObject::Find("b")->transform(),
                                    engine::Resources::Load<engine::Texture2D>("map"));
    // The local pointer ends with this function, so the returned reference is good only while the
    // car holds on to its map; do not use it after loading another scene.
    TheCar().SetGroundMap(ground);
    return *ground;
  }

  // Looks the car up by name on every call, so it needs a loaded course and finds the car of the
  // current scene.
  static Car& TheCar() { return *GameObject::Find("car")->GetComponent<Car>(); }
  static Rigidbody& Body() { return *GameObject::Find("car")->GetComponent<Rigidbody>(); }
};

// The yaw in degrees: 0 faces +z and 90 faces +x.
float Heading(const Car& car) { return car.cachedTransform->eulerAngles().y; }

TEST_F(CarTest, TheTuningFollowsTheFixedStep) {
  // The constants below are expected for a step of 0.02 s, so this is checked first; another step
  // length would explain all the failures that follow.
  EXPECT_EQ(engine::Time::fixedDeltaTime(), 0.02f);
  struct Case {
    const char* name;
    float value, expected;
  };
  const std::vector<Case> cases = {
      {"stepScale", Car::stepScale, 0.6666667f},     {"topSpeed", Car::topSpeed, 3.3333335f},
      {"slowSpeed", Car::slowSpeed, 0.46666667f},    {"slideSpeed", Car::slideSpeed, 0.2f},
      {"steerForce", Car::steerForce, 10.0f},        {"pushForceSlow", Car::pushForceSlow, 10.0f},
      {"pushForceFast", Car::pushForceFast, 2.0f},   {"reverseForce", Car::reverseForce, 1.3333334f},
      {"dragRange", Car::dragRange, 8.5f},           {"surfaceWeight", Car::surfaceWeight, 0.1f},
      {"collisionSpeed", Car::collisionSpeed, 0.2f}, {"collisionSoundSpeed", Car::collisionSoundSpeed, 0.5f},
  };
  for (const Case& c : cases) EXPECT_EQ(c.value, c.expected) << c.name;
  EXPECT_EQ(Car::frontPoint, Vector3(0.0f, 0.0f, 0.2f));
}

TEST_F(CarTest, AtFullThrottleTheCarReachesItsTargetAndFollowsItWhenItMoves) {
  LoadCourse();
  Car& car = TheCar();
  car.SetTarget(Vector3(4.0f, 0.1f, 6.0f));
  car.SetThrottle(1.0f);
  int steps = 0;
  // The target is about 7.2 away, a little over 2 s at topSpeed. The limit of 250 steps is 5 s,
  // which leaves time to turn and speed up but ends the loop if the car never arrives.
  while (Vector3::Distance(car.GetPosition(), car.target) > 0.3f && steps < 250) {
    Steps(1);
    ++steps;
  }
  ASSERT_LT(steps, 250) << "reached from " << car.GetPosition().ToString();
  EXPECT_GT(car.GetSpeed(), 1.0f);
  // The direction from the origin to (4, 6) is atan(4 / 6) = 33.7 degrees from +z.
  EXPECT_NEAR(Heading(car), 33.7f, 10.0f) << "driving straight at the target";

  // Then a line along +x through the target, followed as a racer does: aiming 1.5 ahead on it.
  for (int i = 0; i < 200; ++i) {
    // The aim point moves along with the car, so it is never reached and the car has to settle on
    // the line z = 6 facing +x.
    car.SetTarget(Vector3(car.GetPosition().x + 1.5f, 0.1f, 6.0f));
    Steps(1);
  }
  EXPECT_NEAR(car.GetPosition().z, 6.0f, 0.3f);
  EXPECT_NEAR(Heading(car), 90.0f, 10.0f);
  EXPECT_GT(Body().velocity().x, 1.0f);
}

TEST_F(CarTest, WithThrottleZeroTheCarCoastsToAStopWithoutStuckChecks) {
  LoadCourse();
  Car& car = TheCar();
  car.SetTarget(Vector3(0.0f, 0.1f, 20.0f));
  car.SetThrottle(1.0f);
  Steps(50);
  const float driving = car.GetSpeed();
  ASSERT_GT(driving, 1.0f);
  // The coasting below lasts 2 s, twice the interval of the stuck check, so a check that still ran
  // would change this time.
  const float checkTime = car.checkTime;
  car.ZeroThrottle();
  float last = driving;
  for (int i = 0; i < 100; ++i) {
    Steps(1);
    // Comparing at every step catches even a single push, which a look at the final speed alone
    // would miss.
    ASSERT_LE(car.GetSpeed(), last) << "no push at step " << i;
    last = car.GetSpeed();
  }
  EXPECT_LT(last, 0.01f);
  EXPECT_EQ(car.checkTime, checkTime);
  EXPECT_FALSE(car.stuck);
}

TEST_F(CarTest, BrakingFromAboveTheTargetSpeedPlaysTheBrakeAtThreeTimesTheExcess) {
  LoadCourse();
  Car& car = TheCar();
  car.SetTarget(Vector3(0.0f, 0.1f, 20.0f));
  car.SetThrottle(0.2f);
  Steps(5);  // past the slide of the first 0.05 s
  Body().set_velocity(Vector3(0.0f, 0.0f, 3.0f));
  Steps(1);
  // Excess (3 - 0.2 x topSpeed) / topSpeed = 0.7; the grip step first keeps 0.9998 of the speed.
  EXPECT_TRUE(car.brakeSource->isPlaying());
  // The excess of 0.7 times three gives 2.1, so this volume is not limited to 1. Braking takes 0.3
  // x 0.7 off the speed of 3, which leaves about 2.79, under the limit checked next.
  EXPECT_NEAR(car.brakeSource->volume(), 2.1f, 0.001f);
  EXPECT_LT(car.GetSpeed(), 2.8f);
  EXPECT_FALSE(car.skidSource->isPlaying());

  // Just above the target speed the car brakes silently.
  LoadCourse();
  Car& slow = TheCar();
  slow.SetTarget(Vector3(0.0f, 0.1f, 20.0f));
  slow.SetThrottle(0.2f);
  // The target speed is 0.2 x topSpeed = 0.667, so 0.7 is an excess of only 0.01.
  Body().set_velocity(Vector3(0.0f, 0.0f, 0.7f));
  Steps(1);
  EXPECT_FALSE(slow.brakeSource->isPlaying());
}

TEST_F(CarTest, SlidingSidewaysPlaysTheSkidAtTheSpeedFraction) {
  LoadCourse();
  Car& car = TheCar();
  Steps(5);  // past the slide of the first 0.05 s
  car.SetTarget(Vector3(0.0f, 0.1f, 20.0f));
  car.SetThrottle(1.0f);
  // The car faces +z, so x is the lateral part. The speed is sqrt(4.25) = 2.06, a fraction of 0.62
  // of topSpeed, and sliding then keeps about 0.8 of the lateral 2, or 1.6.
  Body().set_velocity(Vector3(2.0f, 0.0f, 0.5f));
  Steps(1);
  ASSERT_TRUE(car.skidSource->isPlaying());
  EXPECT_NEAR(car.skidSource->volume(), std::sqrt(4.25f) / Car::topSpeed, 0.01f);
  // Sliding keeps most of the lateral velocity (0.62 + 0.29 f), gripping would keep 1 %.
  EXPECT_GT(Body().velocity().x, 1.0f);
}

TEST_F(CarTest, ACarHeldAgainstAWallReversesAfterASecondAndKeepsReversingAtThrottleZero) {
  LoadCourse(kWall);
  Car& car = TheCar();
  // Placing the car where it already stands restarts the stuck check, with this moment and this
  // place as its reference.
  car.PlaceAt(GameObject::Find("car")->transform());
  car.SetTarget(Vector3(0.0f, 0.1f, 20.0f));
  car.SetThrottle(1.0f);
  // These 1.2 s take in the first check, which compares with the start at z = 0 and finds that the
  // car has moved. By the next check, within the following 60 steps, it has been standing at the
  // wall.
  Steps(60);
  const float atWall = car.GetPosition().z;
  EXPECT_GT(atWall, 0.6f);
  EXPECT_FALSE(car.stuck);
  Steps(60);
  ASSERT_TRUE(car.stuck) << car.GetPosition().ToString();
  Steps(20);
  EXPECT_LT(car.GetPosition().z, atWall - 0.05f) << "backing off the wall";

  // The stuck check runs only with the throttle up, so from here on nothing re-examines the flag,
  // and the car reverses for another 3 s.
  car.ZeroThrottle();
  const float reversing = car.GetPosition().z;
  Steps(150);
  EXPECT_TRUE(car.stuck);
  EXPECT_LT(car.GetPosition().z, reversing - 0.5f) << "nothing clears the stuck state at throttle 0";
}

TEST_F(CarTest, HittingAWallFasterThanTheSoundSpeedPlaysOneCollisionClip) {
  LoadCourse(kWall);
  Car& car = TheCar();
  // Five steps take 0.1 s, which lets the last check tell a collision time set by the wall from
  // anything earlier.
  Steps(5);
  car.ZeroThrottle();
  Body().set_velocity(Vector3(0.0f, 0.0f, 3.0f));
  // The nose has 0.75 to go, about 0.25 s at speed 3, so 20 steps (0.4 s) include the impact.
  Steps(20);
  int playing = 0;
  for (const engine::Ref<engine::AudioSource>& source : AudioSourcePool::sources) {
    if (!source->isPlaying()) continue;
    ++playing;
    const std::string clip = source->clip()->name();
    EXPECT_TRUE(clip.find("hit1") != std::string::npos || clip.find("hit2") != std::string::npos) << clip;
    // The volume is the impact speed over 4, and a sound needs more than 0.5, so it has to be
    // above 0.5 / 4 = 0.125.
    EXPECT_GT(source->volume(), 0.125f);
  }
  EXPECT_EQ(playing, 1);
  EXPECT_GT(car.collisionTime, 0.1f);
}

TEST_F(CarTest, AnIgnoredColliderLetsTheCarThrough) {
  LoadCourse(kWall);
  Car& car = TheCar();
  car.IgnoreCollision(*GameObject::Find("wall")->GetComponent<engine::Collider>());
  car.SetTarget(Vector3(0.0f, 0.1f, 20.0f));
  car.SetThrottle(1.0f);
  Steps(150);
  // The wall's far face is at z = 2 and the car reaches 0.25 behind its centre, so past 2.25 it
  // has left the wall completely.
  EXPECT_GT(car.GetPosition().z, 2.5f);
  EXPECT_EQ(AudioSourcePool::sources[0]->isPlaying(), false);
}

TEST_F(CarTest, TheTwoCollisionSpeedsAreSeparateStrictLimits) {
  LoadCourse();
  Car& car = TheCar();
  // Moves the clock on from zero, so that a recorded collision time differs from the 0 that each
  // case starts with.
  Steps(10);
  struct Case {
    float speed;
    bool sound, slide;
  };
  // The rows at 0.2 and 0.5 sit exactly on collisionSpeed and collisionSoundSpeed: a speed equal
  // to the limit does not count as above it.
  const std::vector<Case> cases = {
      {0.2f, false, false}, {0.3f, false, true}, {0.5f, false, true}, {2.0f, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    // Every case starts without a recorded collision or a playing source, and with the pool's next
    // source back at 0, the one the checks look at.
    car.collisionTime = 0.0f;
    AudioSourcePool::sources[0]->Stop();
    AudioSourcePool::sources[1]->Stop();
    AudioSourcePool::next = 0;
    engine::Collision collision;
    // The parts 0.6 and 0.8 make a vector as long as the speed. At 2 it is (0, 1.2, -1.6), and the
    // volume of 0.5 shows that the whole length counts, not just one part.
    collision.relativeVelocity = Vector3(0.0f, c.speed * 0.6f, -c.speed * 0.8f);
    car.OnCollisionEnter(collision);
    EXPECT_EQ(AudioSourcePool::sources[0]->isPlaying(), c.sound);
    if (c.sound) {
      EXPECT_FLOAT_EQ(AudioSourcePool::sources[0]->volume(), c.speed / 4.0f);
    }
    EXPECT_EQ(car.collisionTime, c.slide ? engine::Time::time() : 0.0f);
  }

  // The start of the slide does not depend on having clips: the hard hit below still records its
  // time.
  car.collisionClips.clear();
  engine::Collision hard;
  hard.relativeVelocity = Vector3(0.0f, 0.0f, 3.0f);
  AudioSourcePool::sources[0]->Stop();
  car.OnCollisionEnter(hard);
  EXPECT_FALSE(AudioSourcePool::sources[0]->isPlaying()) << "no clips, no sound";
  EXPECT_EQ(car.collisionTime, engine::Time::time());
}

TEST_F(CarTest, SlowGroundUnderTheCarHoldsItBack) {
  float reached[2] = {};
  // Both runs load a new scene and drive 2 s with the same target and throttle. Just the ground
  // value differs: the first keeps the map's own, the second uses 1, the slowest.
  for (int slow = 0; slow < 2; ++slow) {
    GroundMap& ground = LoadCourseOnGroundMap();
    if (slow == 1) ground.surfaceValues = {1.0f};
    Car& car = TheCar();
    car.SetTarget(Vector3(0.0f, 0.1f, 20.0f));
    car.SetThrottle(1.0f);
    Steps(100);
    reached[slow] = car.GetPosition().z;
  }
  EXPECT_GT(reached[0], 1.0f);
  EXPECT_LT(reached[1], reached[0] * 0.8f);
}

// One step of the car alone, before the engine integrates its forces: the grip step scales the velocity,
// braking then sets the speed measured before it, and the ground's slow-down comes last.
TEST_F(CarTest, OneStepGripsOrSlidesThenBrakesThenSlowsOnTheGround) {
  GroundMap& ground = LoadCourseOnGroundMap();
  Car& car = TheCar();
  Steps(5);  // past the slide of the first 0.05 s
  struct Case {
    const char* name;
    float throttle;
    Vector3 velocity;
    // The ground multiplies the velocity by 1 - surfaceWeight x surface: 0.95 at 0.5 and 0.9 at 1,
    // so a forward 1.9996 becomes 1.79964.
    float surface;
    Vector3 expected;
  };
  const std::vector<Case> cases = {
      // Gripping keeps 1 % of the lateral and 1 - 0.01 x 0.02 of the forward velocity.
      {"grip", 0.0f, {0.1f, 0.0f, 2.0f}, 0.0f, {0.001f, 0.0f, 1.9996f}},
      {"grip on the slowest ground", 0.0f, {0.1f, 0.0f, 2.0f}, 1.0f, {0.0009f, 0.0f, 1.79964f}},
      // Sliding at speed fraction 0.3 keeps 0.62 + 0.29 x 0.3 of the lateral velocity.
      {"slide on half-slow ground", 0.0f, {1.0f, 0.0f, 0.0f}, 0.5f, {0.707f * 0.95f, 0.0f, 0.0f}},
      // At 1.5 x topSpeed the sliding factor would be 1.055; it keeps the lateral velocity at most.
      {"slide far above the top speed", 0.0f, {5.0f, 0.0f, 0.0f}, 0.0f, {5.0f, 0.0f, 0.0f}},
      // From 3 at a target speed of 0.2 x topSpeed: excess 0.7, braked to 3 - 0.3 x 0.7.
      {"brake on the slowest ground", 0.2f, {0.0f, 0.0f, 3.0f}, 1.0f, {0.0f, 0.0f, 2.79f * 0.9f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // This has to come before the throttle and the velocity are set, because PlaceAt clears both.
    // It also undoes what the previous case left behind.
    car.PlaceAt(car.transform());
    car.SetTarget(Vector3(0.0f, 0.1f, 20.0f));
    car.SetThrottle(c.throttle);
    ground.surfaceValues = {c.surface};
    Body().set_velocity(c.velocity);
    // Called directly, so no physics step runs between setting the velocity and reading it, and
    // the result is the car's own work alone.
    car.FixedUpdate();
    const Vector3 v = Body().velocity();
    EXPECT_NEAR(v.x, c.expected.x, 1e-5f);
    EXPECT_NEAR(v.y, 0.0f, 1e-5f);
    EXPECT_NEAR(v.z, c.expected.z, 1e-5f);
  }
}

// The check compares the position with the one of the last check once a second has passed, and only
// while the throttle is up.
TEST_F(CarTest, TheStuckCheckTellsLessThanTwoHundredthsInASecond) {
  LoadCourse();
  Car& car = TheCar();
  // The clock has to pass the longest elapsed time in the table: at 1.2 s, a check 1.1 s ago falls
  // at 0.1. A checkTime of 0 would mean that no check has been made yet.
  Steps(60);
  const float now = engine::Time::time();
  struct Case {
    const char* name;
    float throttle, elapsed, moved;
    bool stuckBefore, stuckAfter, checked;
  };
  // The first two rows lie on either side of the 0.02 limit and show that a check can both set and
  // clear the flag. The others must leave the flag and the time alone, even when a stuck car has
  // moved a whole unit.
  const std::vector<Case> cases = {
      {"moved 0.015 in 1.1 s", 1.0f, 1.1f, 0.015f, false, true, true},
      {"moved 0.025 in 1.1 s", 1.0f, 1.1f, 0.025f, true, false, true},
      {"within the second", 1.0f, 0.9f, 0.0f, false, false, false},
      {"within the second while stuck", 1.0f, 0.9f, 1.0f, true, true, false},
      {"throttle 0", 0.0f, 1.1f, 0.0f, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    car.throttle = c.throttle;
    car.stuck = c.stuckBefore;
    // The last check is moved back in time and place instead of driving the car, which gives the
    // exact elapsed time and distance of the row.
    car.checkTime = now - c.elapsed;
    car.checkPosition = car.GetPosition() - Vector3(0.0f, 0.0f, c.moved);
    const float checkTime = car.checkTime;
    car.CheckStuck();
    EXPECT_EQ(car.stuck, c.stuckAfter);
    EXPECT_EQ(car.checkTime, c.checked ? now : checkTime);
    if (c.checked) {
      EXPECT_EQ(car.checkPosition, car.GetPosition());
    }
  }

  // No check yet: the first one only records the time and the place.
  car.throttle = 1.0;
  car.stuck = false;
  car.checkTime = 0.0f;
  car.checkPosition = Vector3::zero();
  car.CheckStuck();
  EXPECT_FALSE(car.stuck);
  EXPECT_EQ(car.checkTime, now);
  EXPECT_EQ(car.checkPosition, car.GetPosition());
}

TEST_F(CarTest, AFrozenCarLeavesItsBodyAndStateAlone) {
  LoadCourse();
  Car& car = TheCar();
  Steps(3);
  car.SetTarget(Vector3(5.0f, 0.1f, 5.0f));
  car.SetThrottle(1.0f);
  car.stuck = true;
  car.checkTime = 0.0f;  // the next stuck check would record the time
  car.Freeze();
  EXPECT_TRUE(Body().IsSleeping());
  // An active car would overwrite these values: its drag lies between 1.5 and 10, and a lateral
  // speed of 2 would slide, lose speed and start the skid sound.
  Body().drag = 0.25f;
  Body().set_velocity(Vector3(2.0f, 0.0f, 1.0f));
  car.FixedUpdate();
  EXPECT_EQ(Body().velocity(), Vector3(2.0f, 0.0f, 1.0f));
  EXPECT_EQ(Body().drag, 0.25f);
  EXPECT_TRUE(car.stuck);
  EXPECT_EQ(car.checkTime, 0.0f);
  EXPECT_FALSE(car.skidSource->isPlaying());

  car.Hide();
  EXPECT_FALSE(car.gameObject().active());
  EXPECT_TRUE(car.frozen);
  // Undoes both Hide and Freeze: the object is active again and the body is awake.
  car.Unfreeze();
  EXPECT_FALSE(car.frozen);
  EXPECT_FALSE(Body().IsSleeping());
  EXPECT_TRUE(car.gameObject().active());
}

TEST_F(CarTest, TheDragFollowsHowSquarelyTheCarFacesItsTarget) {
  LoadCourse();
  Car& car = TheCar();
  struct Case {
    Vector3 offset;
    float drag;
  };
  // The car faces +z, so the offsets have facing cosines of 1, 0.8, 0.6 and -1, and the last has
  // no direction. The drag is 1.5 plus a share of dragRange (8.5): all of it gives 10, a quarter
  // gives 1.5 + 2.125 = 3.625, and from 0.6 down nothing is added.
  const std::vector<Case> cases = {
      {{0.0f, 0.0f, 5.0f}, 10.0f}, {{3.0f, 0.0f, 4.0f}, 3.625f}, {{4.0f, 0.0f, 3.0f}, 1.5f},
      {{0.0f, 0.0f, -5.0f}, 1.5f}, {{0.0f, 0.0f, 0.0f}, 1.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset.ToString());
    car.SetTarget(car.GetPosition() + c.offset);
    car.FixedUpdate();
    EXPECT_NEAR(Body().drag, c.drag, 1e-5f);
  }
}

TEST_F(CarTest, SelectBodyKeepsTheChosenVariantOnly) {
  struct Case {
    int index;
    std::vector<bool> kept;
  };
  // Indices 3 and -1 lie outside the three bodies: none is kept, yet GetBody still returns the
  // index it was given.
  const std::vector<Case> cases = {{1, {false, true, false}},
                                   {0, {true, false, false}},
                                   {3, {false, false, false}},
                                   {-1, {false, false, false}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    // The references to the bodies that were not chosen end up empty, so each case needs a scene
    // with all three again.
    LoadCourse();
    Car& car = TheCar();
    car.SelectBody(c.index);
    EXPECT_EQ(car.GetBody(), c.index);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(static_cast<bool>(car.bodies[i]), c.kept[i]) << i;
  }
}

TEST_F(CarTest, PlaceAtPutsTheCarAtRestOnTheSpawnPoint) {
  LoadCourse(
      R"({"id": "spawn", "name": "spawn", "transform": {"position": [2, 0.1, 3], "rotation": [0, 90, 0]}})");
  Car& car = TheCar();
  car.SetTarget(Vector3(9.0f, 0.1f, 9.0f));
  car.SetThrottle(1.0f);
  car.Freeze();
  car.Unfreeze();
  Steps(30);
  // Set by hand so that PlaceAt has a flag to clear, along with the speed and throttle from the
  // drive above.
  car.stuck = true;
  const engine::Transform& spawn = GameObject::Find("spawn")->transform();
  car.PlaceAt(spawn);
  // The position and the transform are compared right away, so the move must not wait for the next
  // physics step. The target survives it, as checked further down.
  EXPECT_EQ(car.GetPosition(), spawn.position());
  EXPECT_EQ(car.transform().position(), spawn.position());
  EXPECT_EQ(Body().velocity(), Vector3::zero());
  EXPECT_EQ(Body().angularVelocity(), Vector3::zero());
  EXPECT_EQ(car.throttle, 0.0);
  EXPECT_FALSE(car.stuck);
  EXPECT_EQ(car.checkPosition, spawn.position());
  EXPECT_EQ(car.checkTime, engine::Time::time());
  EXPECT_EQ(car.target, Vector3(9.0f, 0.1f, 9.0f));
  EXPECT_FALSE(car.frozen);
  // The spawn point at (2, 3) is turned 90 degrees to face +x, so one unit ahead of it is (3, 3).
  car.TargetAheadOfStart();
  EXPECT_NEAR(car.target.x, 3.0f, 1e-6f);
  EXPECT_NEAR(car.target.z, 3.0f, 1e-6f);
  EXPECT_NEAR(Heading(car), 90.0f, 1e-3f);
}

TEST_F(CarTest, TheThrottleFilterWeighsTheNewValueAtFourTenths) {
  LoadCourse();
  Car& car = TheCar();
  car.SetThrottle(1.0f);
  // SetThrottle takes its value as it is, while the filter blends: 0.6 x 1 + 0.4 x 0.5 = 0.8, and
  // then 0.6 x 0.8 + 0.4 x 0 = 0.48.
  car.FilterThrottle(0.5f);
  EXPECT_NEAR(car.throttle, 0.8, 1e-7);
  car.FilterThrottle(0.0f);
  EXPECT_NEAR(car.throttle, 0.48, 1e-7);
}

// A drive with a turn, a wall and a collision, run in fresh engines.
class CarRun : public CarTest {
 public:
  // GoogleTest leaves TestBody pure virtual, so an empty one is needed to create the fixture as a
  // plain object. SetUp and TearDown are not called that way.
  void TestBody() override {}
  std::vector<std::uint32_t> Drive() {
    LoadCourse(kWall);
    Car& car = TheCar();
    // The target lies to the left and behind the wall, so the car turns and then runs into it.
    car.SetTarget(Vector3(-3.0f, 0.1f, 8.0f));
    car.SetThrottle(1.0f);
    std::vector<std::uint32_t> bits;
    for (int i = 0; i < 200; ++i) {
      Steps(1);
      const Vector3 p = car.GetPosition();
      // The raw bits are kept because comparing floats would treat 0 and -0 as equal and a NaN as
      // different from itself.
      for (float component : {p.x, p.y, p.z, Body().velocity().x})
        bits.push_back(std::bit_cast<std::uint32_t>(component));
    }
    return bits;
  }
};

TEST(CarDeterminism, TwoRunsGiveBitIdenticalPositions) {
  std::vector<std::uint32_t> first;
  std::vector<std::uint32_t> second;
  {
    // The block destroys the first engine before the second is built, so the two runs do not
    // overlap.
    CarRun run;
    first = run.Drive();
  }
  {
    CarRun run;
    second = run.Drive();
  }
  // 200 steps with four values each make 800; without this check, two empty recordings would count
  // as equal.
  ASSERT_EQ(first.size(), 800u);
  EXPECT_EQ(first, second);
}

}  // namespace
