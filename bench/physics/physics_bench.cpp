// One fixed step of a race: four box cars pushed over a ground, 40 trigger
// gates. Through the engine (the FixedUpdate pass that pushes the cars, the
// pose sync, drag, the Bullet step, the pose write-back and the contact
// scan) and the same Bullet world stepped directly; the engine must stay
// under twice the direct cost. The scene is tests/data/physics/scenes/race.json.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/data/data_source.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/engine_types.hpp"
#include "engine/scene/mono_behaviour.hpp"
#include "engine/scene/type_builder.hpp"

namespace {

constexpr float kStep = 0.02f;
constexpr int kCars = 4;
constexpr int kGates = 40;
constexpr float kPush = 40.0f;
// The push turns round this often, so the cars shuttle over the ground
// however long the benchmark runs.
constexpr int kStepsPerLeg = 100;

float PushAt(long step) { return (step / kStepsPerLeg) % 2 == 0 ? kPush : -kPush; }

class Pusher : public engine::MonoBehaviour {
 public:
  static void Describe(engine::TypeBuilder<Pusher, engine::MonoBehaviour>& type) {
    type.Name("Pusher").Field("force", &Pusher::force);
  }
  void FixedUpdate() override {
    GetComponent<engine::Rigidbody>()->AddForce(engine::Vector3(force.x, 0.0f, PushAt(steps++)));
    ++calls;
  }
  static inline long calls = 0;
  engine::Vector3 force;
  long steps = 0;
};

void EngineStep(benchmark::State& state) {
  engine::RegisterEngineTypes();
  engine::RegisterPhysicsTypes();
  engine::RegisterType<Pusher>();
  engine::detail::Engine engine(engine::DataSource::OpenFolder(SLIPMARK_SOURCE_DIR "/tests/data/physics"));
  engine.LoadScene("race");
  Pusher::calls = 0;
  for (auto _ : state) engine.RunFrame(kStep);
  state.counters["fixedUpdates"] =
      benchmark::Counter(static_cast<double>(Pusher::calls), benchmark::Counter::kAvgIterations);
}
BENCHMARK(EngineStep);

// The race scene built in Bullet by hand, with the settings the engine gives it.
class RawWorld {
 public:
  RawWorld() : dispatcher_(&configuration_), world_(&dispatcher_, &broadphase_, &solver_, &configuration_) {
    world_.setGravity(btVector3(0.0f, -9.81f, 0.0f));
    AddStatic(btVector3(100.0f, 0.5f, 100.0f), btVector3(0.0f, -0.5f, 0.0f), false);
    for (int gate = 0; gate < kGates; ++gate) {
      AddStatic(btVector3(3.0f, 1.0f, 0.25f),
                btVector3(static_cast<float>(gate % 8) * 10.0f - 35.0f, 1.0f,
                          static_cast<float>(gate / 8) * 12.0f + 6.0f),
                true);
    }
    const btVector3 half(0.5f, 0.25f, 1.0f);
    for (int car = 0; car < kCars; ++car) {
      shapes_.push_back(std::make_unique<btBoxShape>(half));
      btVector3 inertia;
      shapes_.back()->calculateLocalInertia(2.0f, inertia);
      btRigidBody::btRigidBodyConstructionInfo info(2.0f, nullptr, shapes_.back().get(), inertia);
      info.m_startWorldTransform.setOrigin(btVector3(static_cast<float>(car) * 3.0f, 0.25f, 0.0f));
      cars_.push_back(std::make_unique<btRigidBody>(info));
      world_.addRigidBody(cars_.back().get());
    }
  }
  ~RawWorld() {
    for (auto& car : cars_) world_.removeRigidBody(car.get());
    for (auto& object : statics_) world_.removeCollisionObject(object.get());
  }

  void Step() {
    const float push = PushAt(steps_++);
    for (int car = 0; car < kCars; ++car) {
      // The scene's drag (1.5 and 0.5), by the engine's law, so both worlds move alike.
      btRigidBody& body = *cars_[static_cast<std::size_t>(car)];
      body.applyCentralForce(btVector3(static_cast<float>(car) - 1.5f, 0.0f, push));
      body.setLinearVelocity(body.getLinearVelocity() * (1.0f - 1.5f * kStep));
      body.setAngularVelocity(body.getAngularVelocity() * (1.0f - 0.5f * kStep));
    }
    world_.stepSimulation(kStep, 0, kStep);
  }

 private:
  void AddStatic(btVector3 half, btVector3 position, bool trigger) {
    shapes_.push_back(std::make_unique<btBoxShape>(half));
    statics_.push_back(std::make_unique<btCollisionObject>());
    btCollisionObject& object = *statics_.back();
    object.setCollisionShape(shapes_.back().get());
    object.getWorldTransform().setOrigin(position);
    object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                             (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    world_.addCollisionObject(&object, btBroadphaseProxy::StaticFilter,
                              btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
  }

  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_;
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<std::unique_ptr<btCollisionObject>> statics_;
  std::vector<std::unique_ptr<btRigidBody>> cars_;
  long steps_ = 0;
};

void RawBulletStep(benchmark::State& state) {
  RawWorld world;
  for (auto _ : state) world.Step();
}
BENCHMARK(RawBulletStep);

}  // namespace

BENCHMARK_MAIN();
