// No control of the race screen's top bar or drawing overlay lies over any
// part of a course's road, while drawing or racing: the line is drawn on the
// road, and a control there would hide it and take the finger's touch. A
// control's place is the rectangle around what it draws (its mesh's
// vertices; a text's glyph quads) and around its touch box (its box
// collider), through its transform; the camera looks straight down, so a
// widget covers the ground point below it. Popups are left out: they show
// over the course by design and go at the next touch (the line's notices,
// which come up under the drawing finger, after a few seconds).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/vector2.hpp"
#include "engine/math/vector3.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/render/font.hpp"
#include "engine/render/mesh_filter.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/object.hpp"
#include "game/game_state.hpp"
#include "race/game_screen_gui.hpp"
#include "race/game_screen_runner.hpp"
#include "race/ground_map.hpp"
#include "race/player_resources.hpp"
#include "tests/race/course_stroke.hpp"
#include "tests/race/level_scene.hpp"
#include "widgets/vgui_popup.hpp"

namespace {

using engine::Vector2;
using engine::Vector3;

// In reference pixels, origin at the bottom left.
struct ScreenRect {
  std::string control;
  Vector2 low;
  Vector2 high;
};

std::string PixelText(Vector2 p) {
  return "(" + std::to_string(std::lround(p.x)) + ", " + std::to_string(std::lround(p.y)) + ")";
}

ScreenRect Around(GameScreenRunner& runner, std::string control, const engine::Transform& transform,
                  const std::vector<Vector3>& local) {
  ScreenRect rect{std::move(control), Vector2(1e9f, 1e9f), Vector2(-1e9f, -1e9f)};
  for (const Vector3& vertex : local) {
    const Vector2 p = race_test::PointerOver(runner, transform.TransformPoint(vertex));
    rect.low = Vector2(std::min(rect.low.x, p.x), std::min(rect.low.y, p.y));
    rect.high = Vector2(std::max(rect.high.x, p.x), std::max(rect.high.y, p.y));
  }
  return rect;
}

std::vector<Vector3> BoxCorners(const engine::BoxCollider& box) {
  std::vector<Vector3> corners;
  for (const float x : {-0.5f, 0.5f}) {
    for (const float y : {-0.5f, 0.5f}) {
      for (const float z : {-0.5f, 0.5f}) {
        corners.push_back(box.center + Vector3(x * box.size.x, y * box.size.y, z * box.size.z));
      }
    }
  }
  return corners;
}

// The race screen's controls that are showing now: every shown object of
// the draw panel, the draw overlay and the race panel, outside popups.
class ShownControls {
 public:
  explicit ShownControls(GameScreenGui& gui)
      : panels_{gui.drawPanel.get(), gui.drawOverlay.get(), gui.racePanel.get()} {}

  bool Includes(const engine::GameObject& object) const {
    for (const engine::GameObject* panel : panels_) {
      if (!object.transform().IsChildOf(panel->transform())) continue;
      for (const engine::Transform* node = &object.transform(); node != &panel->transform();
           node = node->parent()) {
        if (node->gameObject().GetComponent<VGUIPopup>() != nullptr) return false;
      }
      return true;
    }
    return false;
  }

  std::vector<ScreenRect> Rects(GameScreenRunner& runner, const engine::detail::Font& font) const {
    std::vector<ScreenRect> rects;
    for (engine::MeshRenderer* renderer : engine::Object::FindObjectsOfType<engine::MeshRenderer>()) {
      const engine::GameObject& object = renderer->gameObject();
      if (!renderer->enabled || !Includes(object)) continue;
      std::vector<Vector3> vertices;
      if (engine::TextMesh* text = object.GetComponent<engine::TextMesh>()) {
        vertices = text->BuildMesh(font).vertices();
      } else if (engine::MeshFilter* filter = object.GetComponent<engine::MeshFilter>();
                 filter != nullptr && filter->mesh() != nullptr) {
        vertices = filter->mesh()->vertices();
      }
      if (!vertices.empty()) rects.push_back(Around(runner, object.name(), object.transform(), vertices));
    }
    for (engine::BoxCollider* box : engine::Object::FindObjectsOfType<engine::BoxCollider>()) {
      const engine::GameObject& object = box->gameObject();
      if (!Includes(object)) continue;
      rects.push_back(Around(runner, object.name() + "'s touch box", object.transform(), BoxCorners(*box)));
    }
    return rects;
  }

 private:
  std::vector<engine::GameObject*> panels_;
};

struct RoadUnder {
  int pixels = 0;
  Vector2 first;
};

// The surface map's road pixels that the rectangle touches, and the centre
// of the first in reference pixels.
RoadUnder RoadUnderRect(GameScreenRunner& runner, const ScreenRect& rect) {
  const GroundMap& ground = *runner.groundMap;
  const int width = ground.surfaceMap->width();
  const int height = ground.surfaceMap->height();
  const Vector2 screen = GameState::referenceScreen;
  const auto cells = [](float from, float to, float extent, int count) {
    const int low = std::max(0, static_cast<int>(std::floor(from / extent * count)));
    const int high = std::min(count, static_cast<int>(std::ceil(to / extent * count)));
    return std::pair{low, high};
  };
  const auto [column0, column1] = cells(rect.low.x, rect.high.x, screen.x, width);
  const auto [row0, row1] = cells(rect.low.y, rect.high.y, screen.y, height);
  RoadUnder road;
  for (int row = row0; row < row1; ++row) {
    for (int column = column0; column < column1; ++column) {
      if (!race_test::IsRoad(ground.surfaceValues[static_cast<std::size_t>(row * width + column)])) continue;
      if (road.pixels++ == 0) {
        road.first = Vector2((column + 0.5f) * screen.x / width, (row + 0.5f) * screen.y / height);
      }
    }
  }
  return road;
}

class RaceScreenControls : public race_test::LevelScene, public ::testing::WithParamInterface<std::string> {
 protected:
  // Every racer on a line through the course's gates, the race under way.
  void StartRace(GameScreenRunner& runner) {
    for (const auto& racer : runner.GetPlayers()) {
      racer->GetPath().SetPoints(race_test::CourseLine(runner, GameState::GetLaps(), 100));
    }
    runner.GoToRace();
    runner.OnGoPressed();
    RunFrames(60);
  }

  // The controls showing in this phase cover no road; among them are those
  // named (by the start of their object's name).
  void ExpectClear(GameScreenRunner& runner, const std::string& phase,
                   const std::vector<std::string>& named) {
    SCOPED_TRACE(GetParam() + ", " + phase);
    if (!font_) font_ = engine::detail::Font::LoadDefault();
    const std::vector<ScreenRect> rects = ShownControls(*runner.gui).Rects(runner, *font_);
    for (const std::string& name : named) {
      EXPECT_TRUE(std::any_of(rects.begin(), rects.end(),
                              [&](const ScreenRect& rect) { return rect.control.starts_with(name); }))
          << name << " is not showing";
    }
    for (const ScreenRect& rect : rects) {
      const RoadUnder road = RoadUnderRect(runner, rect);
      EXPECT_EQ(road.pixels, 0) << rect.control << " over " << PixelText(rect.low) << " to "
                                << PixelText(rect.high) << " px covers " << road.pixels
                                << " road pixels of the surface map, the first at " << PixelText(road.first)
                                << " px";
    }
  }

  std::unique_ptr<engine::detail::Font> font_;
};

TEST_P(RaceScreenControls, CoverNoRoadWhileDrawingOrRacing) {
  const std::string& key = GetParam();
  GameScreenRunner* course = LoadLevel(key);
  if (course == nullptr) return;
  ASSERT_FALSE(course->groundMap->surfaceValues.empty()) << "scene " << key << " has no surface map";
  ASSERT_GE(course->startPoints.size(), 2u) << "scene " << key << " lacks the shared start";
  RunFrames(1);
  // The meter at its top reading.
  engine::Transform& meter = *course->gui->speedMeter;
  meter.set_localScale(Vector3(meter.localScale().x, 1.0f, meter.localScale().z));
  ExpectClear(*course, "drawing",
              {"drawRestart", "drawMenu", "playerPanelButton", "lapCaption", "lapLabel", "timeCaption",
               "timeLabel", "speedMeterFrame", "speedMeterBar"});
  StartRace(*course);
  ExpectClear(*course, "racing alone", {"drawRestart", "drawMenu", "lapLabel", "timeLabel"});

  GameState::SetPlayerCount(2);
  course = LoadLevel(key);
  ASSERT_NE(course, nullptr);
  StartRace(*course);
  ExpectClear(*course, "racing in two", {"raceRestart", "raceMenu", "lapLabel", "timeLabel"});
}

INSTANTIATE_TEST_SUITE_P(Levels, RaceScreenControls, ::testing::ValuesIn(race_test::LevelKeys()),
                         race_test::KeyName);

}  // namespace
