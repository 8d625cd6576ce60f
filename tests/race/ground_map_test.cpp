// The ground map's mapping between the normalized screen, the ground between
// two corners and the surface map over that ground.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/errors.hpp"
#include "engine/data/file_bytes.hpp"
#include "engine/math/vector2.hpp"
#include "engine/math/vector3.hpp"
#include "engine/render/image_codec.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/resources.hpp"
#include "race/ground_map.hpp"
#include "tests/support/engine_fixture.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

using engine::Vector2;
using engine::Vector3;

std::string Png(int width, int height) {
  testing_support::TempDir folder;
  const auto file = folder.path() / "map.png";
  engine::detail::WritePng(file, width, height,
                           std::vector<std::uint8_t>(static_cast<std::size_t>(width * height * 4), 255));
  return engine::detail::ReadFileBytes(file);
}

// Corner A at (-4, 1, 3), B at (8, 5, -3): the screen spans 12 in x and -6 in z. The map is 4 x 2 white
// pixels, read as 0 everywhere.
class GroundMapTest : public testing_support::EngineTest {
 protected:
  GroundMapTest() {
    WriteData("resources/map.png", Png(4, 2));
    WriteScene("scene", R"({"objects": [
        {"id": "a", "name": "a", "transform": {"position": [-4, 1, 3]}},
        {"id": "b", "name": "b", "transform": {"position": [8, 5, -3]}}]})");
    Load("scene");
  }
  static engine::Transform* Corner(const char* name) { return &engine::GameObject::Find(name)->transform(); }
  static GroundMap WithMap() {
    return GroundMap(Corner("a"), Corner("b"), engine::Resources::Load<engine::Texture2D>("map"));
  }
  static GroundMap Bare() { return GroundMap(Corner("a"), Corner("b"), nullptr); }
  // The world point of a map position, at the ground's height.
  static Vector3 At(float u, float v) { return {-4.0f + 12.0f * u, 0.0f, 3.0f - 6.0f * v}; }
};

TEST_F(GroundMapTest, ScreenPointsMapOntoTheGroundBetweenTheCornersAndBack) {
  GroundMap ground = WithMap();
  struct Case {
    Vector2 screen;
    Vector3 world;
  };
  const std::vector<Case> cases = {
      {{0.0f, 0.0f}, {-4.0f, 1.0f, 3.0f}},   {{1.0f, 1.0f}, {8.0f, 1.0f, -3.0f}},
      {{0.5f, 0.5f}, {2.0f, 1.0f, 0.0f}},    {{1.5f, 0.0f}, {14.0f, 1.0f, 3.0f}},
      {{0.25f, -0.5f}, {-1.0f, 1.0f, 6.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen.ToString());
    EXPECT_EQ(ground.ScreenToWorld(c.screen), c.world);
    EXPECT_EQ(ground.lastWorldPoint, c.world);
    const Vector2 back = ground.WorldToMap(c.world + Vector3(0.0f, 7.0f, 0.0f));
    EXPECT_FLOAT_EQ(back.x, c.screen.x);
    EXPECT_FLOAT_EQ(back.y, c.screen.y);
    EXPECT_EQ(ground.lastMapPoint, back);
  }
}

TEST_F(GroundMapTest, SurfaceReadsTheValueUnderAPointBottomRowFirstAndClampsTheIndex) {
  GroundMap ground = WithMap();
  ground.surfaceValues = {0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f};
  struct Case {
    float u, v, value;
  };
  const std::vector<Case> cases = {
      {0.1f, 0.9f, 0.0f},   // row 0 is the bottom of the screen
      {0.6f, 0.4f, 0.6f},   // row 1, column 2
      {0.1f, 0.0f, 0.7f},   // row 2 is beyond the map: the last value
      {-0.5f, 0.9f, 0.0f},  // index -2: the first value
      {0.9f, 0.6f, 0.3f},   // row 0, column 3
      {0.9f, 0.5f, 0.7f},   // row 1, column 3
      {2.0f, 0.9f, 0.7f},   // column 8 of row 0 reads past the end: the last value
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.u) + ", " + std::to_string(c.v));
    EXPECT_EQ(ground.Surface(At(c.u, c.v)), c.value);
  }
}

TEST_F(GroundMapTest, WithoutAMapOrOnWhiteGroundTheGroundIsNormalEverywhere) {
  GroundMap bare = Bare();
  GroundMap white = WithMap();
  EXPECT_TRUE(bare.surfaceValues.empty());
  EXPECT_EQ(white.surfaceValues, std::vector<float>(8, 0.0f));
  for (const Vector3& point : {At(0.5f, 0.5f), At(-3.0f, 9.0f)}) {
    EXPECT_EQ(bare.Surface(point), 0.0f);
    EXPECT_EQ(white.Surface(point), 0.0f);
  }
}

TEST_F(GroundMapTest, AMapPositionThatIsNoNumberIsAnOverflowError) {
  GroundMap ground = WithMap();
  ground.surfaceValues.assign(8, 0.5f);
  ground.cornerB->set_position(Vector3(-4.0f, 5.0f, 3.0f));  // both corners in one place
  EXPECT_THROW(ground.Surface(At(0.0f, 0.0f)), engine::OverflowError);
}

}  // namespace
