// A single-player race of the test course, simulated headless: the racer's
// line runs through the middle of every gate for the course's laps. Reported
// as simulated seconds per wall second, and, for one fixed step of that race
// (the car's and the racer's work, the engine's passes and the physics step),
// next to the bare Bullet step of the same bodies built by hand. The game's
// step must stay under three times the bare step.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/time.hpp"
#include "engine/data/data_source.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/engine_types.hpp"
#include "engine/scene/object.hpp"
#include "game/game_state.hpp"
#include "online/online_types.hpp"
#include "race/car.hpp"
#include "race/check_point.hpp"
#include "race/game_screen_runner.hpp"
#include "race/player_resources.hpp"
#include "race/race_types.hpp"
#include "tests/race/course_stroke.hpp"
#include "widgets/widget_types.hpp"

namespace {

constexpr const char* kCourse = "Quarry";
constexpr double kFrame = 1.0 / 60.0;
constexpr float kFixedStep = 0.02f;
// The line's speed in percent.
constexpr int kLineSpeed = 70;
// The race's fixed step may cost at most this many bare Bullet steps.
constexpr double kStepRatioLimit = 3.0;

// The course loaded in a headless engine of its own, the race about to go.
class CourseRace {
 public:
  CourseRace() {
    engine::RegisterEngineTypes();
    RegisterRaceTypes();
    RegisterOnlineTypes();
    RegisterWidgetTypes();
    GameState::ResetModes();
    GameState::SetSinglePlayer();
    GameState::SelectLevelByKey(kCourse);
    engine_ = std::make_unique<engine::detail::Engine>(engine::DataSource::OpenFolder(SLIPMARK_ASSETS_DIR));
    engine_->LoadScene(kCourse);
    engine_->RunFrame(kFrame);
    runner_ = engine::Object::FindObjectsOfType<GameScreenRunner>().at(0);
    line_ = race_test::CourseLine(*runner_, GameState::GetLaps(), kLineSpeed);
  }

  void Go() {
    runner_->GetPlayer(0).GetPath().SetPoints(line_);
    runner_->GoToRace();
    runner_->OnGoPressed();
  }
  bool Racing() const { return runner_->GetPlayer(0).IsRacing(); }
  void Frame(double seconds) { engine_->RunFrame(seconds); }
  GameScreenRunner& runner() { return *runner_; }

 private:
  std::unique_ptr<engine::detail::Engine> engine_;
  GameScreenRunner* runner_ = nullptr;
  std::shared_ptr<Path::Points> line_;
};

void WholeRace(benchmark::State& state) {
  double simulated = 0.0;
  double wall = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    CourseRace race;
    race.Go();
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    const float go = engine::Time::time();
    while (!race.runner().IsInFinishState()) {
      race.Frame(kFrame);
      if (engine::Time::time() - go > 600.0f) throw std::runtime_error("the race did not end in 10 minutes");
    }
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    simulated += engine::Time::time() - go;
  }
  state.counters["simulatedSecondsPerWallSecond"] = simulated / wall;
  state.counters["raceSeconds"] = benchmark::Counter(simulated, benchmark::Counter::kAvgIterations);
}
BENCHMARK(WholeRace)->Unit(benchmark::kMillisecond);

// One frame of exactly one fixed step while the car races. A finished race
// starts again on a freshly loaded course: restarted in place, the finished
// race's delayed call would still move the runner on to the results a second
// later, and the steps after that would time the results screen.
void RaceStep(benchmark::State& state) {
  auto race = std::make_unique<CourseRace>();
  race->Go();
  for (auto _ : state) {
    if (!race->Racing()) {
      state.PauseTiming();
      race.reset();
      race = std::make_unique<CourseRace>();
      race->Go();
      state.ResumeTiming();
    }
    race->Frame(kFixedStep);
    if (!race->runner().IsInRaceState()) throw std::runtime_error("a timed step ran outside the race");
  }
}
BENCHMARK(RaceStep);

// The course's bodies in Bullet by hand, with the settings the engine gives
// them: every box collider of the loaded course (the gates as triggers) and
// the racers' cars, pushed forward and slowed by their drag each step.
bool ActiveInHierarchy(const engine::Transform& t) {
  for (const engine::Transform* at = &t; at != nullptr; at = at->parent()) {
    if (!at->gameObject().active()) return false;
  }
  return true;
}

class BareWorld {
 public:
  explicit BareWorld(GameScreenRunner& runner)
      : dispatcher_(&configuration_), world_(&dispatcher_, &broadphase_, &solver_, &configuration_) {
    world_.setGravity(btVector3(0.0f, -9.81f, 0.0f));
    for (engine::BoxCollider* box : engine::Object::FindObjectsOfType<engine::BoxCollider>()) {
      if (box->GetComponent<engine::Rigidbody>() != nullptr || !ActiveInHierarchy(box->transform())) continue;
      AddStatic(*box);
    }
    for (const auto& racer : runner.GetPlayers()) AddCar(*racer->GetCar());
  }
  ~BareWorld() {
    for (auto& car : cars_) world_.removeRigidBody(car.get());
    for (auto& object : statics_) world_.removeCollisionObject(object.get());
  }

  void Step() {
    for (auto& car : cars_) {
      car->activate();
      const btVector3 forward = car->getWorldTransform().getBasis() * btVector3(0.0f, 0.0f, 1.0f);
      car->applyCentralForce(forward * (mass_ * 4.0f));
      car->setLinearVelocity(car->getLinearVelocity() * (1.0f - drag_ * kFixedStep));
      car->setAngularVelocity(car->getAngularVelocity() * (1.0f - angularDrag_ * kFixedStep));
    }
    world_.stepSimulation(kFixedStep, 0, kFixedStep);
  }

 private:
  static btTransform Pose(const engine::Transform& t, engine::Vector3 center) {
    const engine::Quaternion q = t.rotation();
    const engine::Vector3 c = t.TransformPoint(center);
    return btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(c.x, c.y, c.z));
  }
  static btVector3 HalfSize(const engine::BoxCollider& box) {
    const engine::Vector3 scale = box.transform().lossyScale();
    return btVector3(box.size.x * scale.x, box.size.y * scale.y, box.size.z * scale.z) * 0.5f;
  }

  void AddStatic(const engine::BoxCollider& box) {
    shapes_.push_back(std::make_unique<btBoxShape>(HalfSize(box)));
    statics_.push_back(std::make_unique<btCollisionObject>());
    btCollisionObject& object = *statics_.back();
    object.setCollisionShape(shapes_.back().get());
    object.setWorldTransform(Pose(box.transform(), box.center));
    object.setFriction(box.material.friction);
    object.setRestitution(box.material.bounciness);
    object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                             (box.isTrigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    world_.addCollisionObject(&object, btBroadphaseProxy::StaticFilter,
                              btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
  }

  void AddCar(const Car& car) {
    const auto* box = car.GetComponent<engine::BoxCollider>();
    const auto* body = car.GetComponent<engine::Rigidbody>();
    if (box == nullptr || body == nullptr) throw std::runtime_error("the car has no box collider or body");
    mass_ = body->mass;
    drag_ = body->drag;
    angularDrag_ = body->angularDrag;
    shapes_.push_back(std::make_unique<btBoxShape>(HalfSize(*box)));
    btVector3 inertia;
    shapes_.back()->calculateLocalInertia(mass_, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, shapes_.back().get(), inertia);
    info.m_startWorldTransform = Pose(car.transform(), box->center);
    info.m_startWorldTransform.setOrigin(info.m_startWorldTransform.getOrigin() +
                                         btVector3(0.0f, 0.05f, 0.0f));
    info.m_friction = box->material.friction;
    info.m_restitution = box->material.bounciness;
    cars_.push_back(std::make_unique<btRigidBody>(info));
    cars_.back()->setAngularFactor(btVector3(0.0f, 1.0f, 0.0f));
    world_.addRigidBody(cars_.back().get());
  }

  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_;
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<std::unique_ptr<btCollisionObject>> statics_;
  std::vector<std::unique_ptr<btRigidBody>> cars_;
  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.0f;
};

void BareBulletStep(benchmark::State& state) {
  CourseRace race;
  race.Go();
  race.Frame(kFixedStep);
  BareWorld world(race.runner());
  for (auto _ : state) world.Step();
}
BENCHMARK(BareBulletStep);

// The console report, keeping the time per iteration of every run by name.
class StepReporter : public benchmark::ConsoleReporter {
 public:
  StepReporter() : ConsoleReporter(OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.iterations > 0) perIteration[run.benchmark_name()] = run.GetAdjustedCPUTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> perIteration;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  StepReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  const auto game = reporter.perIteration.find("RaceStep");
  const auto bare = reporter.perIteration.find("BareBulletStep");
  if (game == reporter.perIteration.end() || bare == reporter.perIteration.end()) return 0;
  const double ratio = game->second / bare->second;
  std::printf("race step / bare Bullet step: %.2f (limit %.1f)\n", ratio, kStepRatioLimit);
  return ratio < kStepRatioLimit ? 0 : 1;
}
