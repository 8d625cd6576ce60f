// A box car pushed over a flat ground by the same force in every FixedUpdate
// ends in the same place, bit for bit, in two runs.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/data/data_source.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/engine_types.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "tests/engine/physics/physics_fixture.hpp"

namespace physics_test {
namespace {

std::vector<std::uint32_t> RunCar() {
  engine::detail::Engine engine(engine::DataSource::OpenFolder("tests/data/physics"));
  engine.LoadScene("car");
  for (int frame = 0; frame < 240; ++frame) engine.RunFrame(1.0 / 60.0);
  const engine::GameObject& car = *engine::GameObject::Find("car");
  const engine::Rigidbody& body = *car.GetComponent<engine::Rigidbody>();
  const engine::Vector3 position = car.transform().position();
  const engine::Quaternion rotation = car.transform().rotation();
  const engine::Vector3 velocity = body.velocity();
  std::vector<std::uint32_t> bits;
  for (float value : {position.x, position.y, position.z, rotation.x, rotation.y, rotation.z, rotation.w,
                      velocity.x, velocity.y, velocity.z}) {
    bits.push_back(std::bit_cast<std::uint32_t>(value));
  }
  return bits;
}

TEST(Determinism, TwoRunsOfTheDrivenCarEndBitForBitAlike) {
  engine::RegisterEngineTypes();
  engine::RegisterPhysicsTypes();
  engine::RegisterType<Pusher>();
  const std::vector<std::uint32_t> first = RunCar();
  const std::vector<std::uint32_t> second = RunCar();
  EXPECT_EQ(first, second);
  // It did drive: forward by several metres, still on the ground.
  EXPECT_GT(std::bit_cast<float>(first[2]), 5.0f);
  EXPECT_NEAR(std::bit_cast<float>(first[1]), 0.25f, 0.02f);
}

}  // namespace
}  // namespace physics_test
