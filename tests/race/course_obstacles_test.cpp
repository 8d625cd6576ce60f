// The walls and barrels beside the last group's roads are solid: a car driven straight at one is held
// back by it and never comes out on its far side.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/math/vector3.hpp"
#include "engine/physics/mesh_collider.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/object.hpp"
#include "race/car.hpp"
#include "race/game_screen_runner.hpp"
#include "race/player_resources.hpp"
#include "tests/race/level_scene.hpp"

namespace {

using engine::Vector3;

// The last level: walled on both sides here and there, with the most barrels.
constexpr const char* kCourse = "Volcano";

class CourseObstacles : public race_test::LevelScene {
 protected:
  const engine::MeshCollider& Mesh(const std::string& name) {
    for (engine::MeshCollider* mesh : engine::Object::FindObjectsOfType<engine::MeshCollider>()) {
      if (mesh->gameObject().name() == name) return *mesh;
    }
    throw std::runtime_error("no mesh collider named " + name);
  }
  // The middle of the ground outline of the prism whose vertices start at first (corners on the ground,
  // then as many above them).
  static Vector3 Middle(const engine::MeshCollider& mesh, std::size_t first, std::size_t corners) {
    Vector3 sum = Vector3::zero();
    for (std::size_t i = first; i < first + corners; ++i) sum = sum + mesh.vertices.at(i);
    return sum / static_cast<float>(corners);
  }
  // Drives the car from start towards target at full throttle for two seconds; how far along the way
  // (start to target, in units) it got at the most.
  float DriveAt(Vector3 start, Vector3 target) {
    Car& car = *runner_->GetPlayer(0).GetCar();
    car.Unfreeze();
    car.transform().set_position(start);
    car.transform().LookAt(Vector3(target.x, start.y, target.z));
    car.PlaceAt(car.transform());
    car.SetTarget(target);
    car.SetThrottle(1.0f);
    const Vector3 way = (target - start).normalized();
    float farthest = 0.0f;
    for (int frame = 0; frame < 120; ++frame) {
      RunFrames(1);
      farthest = std::max(farthest, Vector3::Dot(car.GetPosition() - start, way));
    }
    return farthest;
  }
  void SetUp() override {
    runner_ = LoadLevel(kCourse);
    ASSERT_NE(runner_, nullptr);
    RunFrames(2);
  }
  GameScreenRunner* runner_ = nullptr;
};

TEST_F(CourseObstacles, ABarrelHoldsACarDrivenAtIt) {
  const engine::MeshCollider& barrels = Mesh("Barrels");
  const Vector3 barrel = Middle(barrels, 0, 8);
  const Vector3 start(barrel.x - 1.5f, 0.09f, barrel.z);
  // The car stops at the barrel's rim, however it turns there: its middle stays a barrel's radius
  // (0.16) and half a car's width short of the barrel's middle.
  EXPECT_LT(DriveAt(start, Vector3(barrel.x + 5.0f, 0.0f, barrel.z)), 1.5f - 0.15f - 0.15f);
}

TEST_F(CourseObstacles, AWallHoldsACarDrivenAcrossIt) {
  const engine::MeshCollider& walls = Mesh("Walls");
  // The first wall piece: its ground outline runs from one end to the other on one side, then back.
  const Vector3 middle = Middle(walls, 0, 4);
  const Vector3 along = (walls.vertices.at(1) - walls.vertices.at(0)).normalized();
  const Vector3 across(-along.z, 0.0f, along.x);
  const Vector3 start = Vector3(middle.x, 0.09f, middle.z) - across * 1.5f;
  EXPECT_LT(DriveAt(start, middle + across * 5.0f), 1.5f - 0.15f);
}

}  // namespace
