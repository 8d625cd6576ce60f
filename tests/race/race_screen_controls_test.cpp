// The race screen's controls on every level, in every phase (drawing, ready to race, racing alone and in
// two, and the first level's demonstration), as the course tool has placed them in the level's scene:
// each keeps its margin from the road, where the line is drawn and where a press that misses a control
// goes on with the line; none overlaps another control, a panel (a popup or notice at its full size, shown
// or not: each may come up in the phase), a course object (a gate's marking, a start marker) or anything
// the track picture shows but plain ground (scenery, walls, barrels, kerbs); and every text stands on a
// plain backing of its control (a button's face, a plate), so it reads over any ground.
//
// A control is an object that the drawing panel, the drawing overlay or the race panel holds, with the
// texts and quads that stand on it; its place is the rectangle around what it draws (its meshes' vertices,
// its texts' glyph quads) and its touch box, through its transform: the camera looks straight down, so a
// widget covers the ground point below it.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/data/file_bytes.hpp"
#include "engine/math/vector2.hpp"
#include "engine/math/vector3.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/font.hpp"
#include "engine/render/image_codec.hpp"
#include "engine/render/mesh_filter.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/object.hpp"
#include "game/game_state.hpp"
#include "race/check_point.hpp"
#include "race/game_screen_gui.hpp"
#include "race/game_screen_runner.hpp"
#include "race/ground_map.hpp"
#include "race/lap_tracker.hpp"
#include "race/player_resources.hpp"
#include "race/tutorial.hpp"
#include "tests/race/course_stroke.hpp"
#include "tests/race/level_scene.hpp"
#include "widgets/vgui_popup.hpp"

namespace {

using engine::Vector2;
using engine::Vector3;

// Reference pixels between a control and the road's edge.
constexpr float kRoadMargin = 12.0f;
// A pixel of the track picture is plain ground when each channel is this close to a ground colour.
constexpr int kColourTolerance = 16;

// In reference pixels, origin at the bottom left.
struct ScreenRect {
  std::string name;
  Vector2 low{1e9f, 1e9f};
  Vector2 high{-1e9f, -1e9f};

  bool Empty() const { return low.x > high.x; }
  void Add(Vector2 p) {
    low = Vector2(std::min(low.x, p.x), std::min(low.y, p.y));
    high = Vector2(std::max(high.x, p.x), std::max(high.y, p.y));
  }
  void Add(const ScreenRect& other) {
    if (other.Empty()) return;
    Add(other.low);
    Add(other.high);
  }
  // Their insides share a point (touching edges do not).
  bool Overlaps(const ScreenRect& other) const {
    return low.x < other.high.x && other.low.x < high.x && low.y < other.high.y && other.low.y < high.y;
  }
  // Within this one, up to a rounding of the glyphs' edges.
  bool Holds(const ScreenRect& inner) const {
    constexpr float kSlack = 0.5f;
    return inner.low.x >= low.x - kSlack && inner.low.y >= low.y - kSlack &&
           inner.high.x <= high.x + kSlack && inner.high.y <= high.y + kSlack;
  }
};

std::string PixelText(Vector2 p) {
  return "(" + std::to_string(std::lround(p.x)) + ", " + std::to_string(std::lround(p.y)) + ")";
}

std::string Where(const ScreenRect& rect) {
  return rect.name + " over " + PixelText(rect.low) + " to " + PixelText(rect.high) + " px";
}

ScreenRect Around(GameScreenRunner& runner, std::string name, const engine::Transform& transform,
                  const std::vector<Vector3>& local) {
  ScreenRect rect{std::move(name)};
  for (const Vector3& vertex : local)
    rect.Add(race_test::PointerOver(runner, transform.TransformPoint(vertex)));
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

std::vector<Vector3> MeshVertices(const engine::GameObject& object) {
  engine::MeshFilter* filter = object.GetComponent<engine::MeshFilter>();
  if (filter == nullptr || filter->mesh() == nullptr) return {};
  return filter->mesh()->vertices();
}

// One control: the rectangle around all of it, its quads (the backings a text may stand on) and its texts.
struct Control {
  ScreenRect whole;
  std::vector<ScreenRect> quads;
  std::vector<ScreenRect> texts;
};

// What one object under a panel draws and touches, with everything under it that shows.
Control Measure(GameScreenRunner& runner, const engine::GameObject& top, const engine::detail::Font& font) {
  Control control;
  control.whole.name = top.name();
  for (const engine::Transform* node : top.GetComponentsInChildren<engine::Transform>(true)) {
    const engine::GameObject& object = node->gameObject();
    if (!object.active()) continue;
    const engine::MeshRenderer* renderer = object.GetComponent<engine::MeshRenderer>();
    if (renderer != nullptr && renderer->enabled) {
      if (engine::TextMesh* text = object.GetComponent<engine::TextMesh>()) {
        const ScreenRect glyphs = Around(runner, object.name(), *node, text->BuildMesh(font).vertices());
        if (!glyphs.Empty()) control.texts.push_back(glyphs);
      } else if (const std::vector<Vector3> vertices = MeshVertices(object); !vertices.empty()) {
        control.quads.push_back(Around(runner, object.name(), *node, vertices));
      }
    }
    if (const auto* box = object.GetComponent<engine::BoxCollider>()) {
      control.quads.push_back(Around(runner, object.name() + "'s touch box", *node, BoxCorners(*box)));
    }
  }
  for (const ScreenRect& rect : control.quads) control.whole.Add(rect);
  for (const ScreenRect& rect : control.texts) control.whole.Add(rect);
  return control;
}

// The controls showing now: the shown objects that the drawing panel, the drawing overlay and the race
// panel hold (a popup among them is a panel). What stands on another's backing belongs to it: a plate's
// texts, the meter's bar in its frame.
std::vector<Control> ShownControls(GameScreenRunner& runner, const engine::detail::Font& font) {
  GameScreenGui& gui = *runner.gui;
  std::vector<Control> measured;
  for (const engine::GameObject* panel : {gui.drawPanel.get(), gui.drawOverlay.get(), gui.racePanel.get()}) {
    for (engine::Transform* child : panel->transform().children()) {
      const engine::GameObject& object = child->gameObject();
      if (!object.active() || object.GetComponent<VGUIPopup>() != nullptr) continue;
      Control control = Measure(runner, object, font);
      if (!control.whole.Empty()) measured.push_back(std::move(control));
    }
  }
  std::vector<Control> controls;
  for (Control& control : measured) {
    if (control.quads.empty()) continue;
    controls.push_back(std::move(control));
  }
  for (Control& loose : measured) {
    if (!loose.quads.empty() || loose.texts.empty()) continue;
    for (ScreenRect& text : loose.texts) {
      const auto under = std::find_if(controls.begin(), controls.end(), [&](const Control& control) {
        return std::any_of(control.quads.begin(), control.quads.end(),
                           [&](const ScreenRect& quad) { return quad.Holds(text); });
      });
      if (under == controls.end()) {
        ADD_FAILURE() << Where(text) << " stands on no control's backing";
        continue;
      }
      under->texts.push_back(text);
      under->whole.Add(text);
    }
  }
  // A control whose every quad lies within another's is part of it (the meter's bar in its frame).
  std::vector<Control> merged;
  for (Control& control : controls) {
    const auto holder = std::find_if(merged.begin(), merged.end(),
                                     [&](const Control& other) { return other.whole.Holds(control.whole); });
    if (holder == merged.end()) {
      merged.push_back(std::move(control));
      continue;
    }
    holder->quads.insert(holder->quads.end(), control.quads.begin(), control.quads.end());
    holder->texts.insert(holder->texts.end(), control.texts.begin(), control.texts.end());
  }
  return merged;
}

// The popups and notices at their full size, wherever the course places them: their show and hide clips
// scale them, so the popup's own scale is left out. The tutorial's hint notice comes up only on the level
// that has the tutorial.
std::vector<ScreenRect> Panels(GameScreenRunner& runner, bool withHints) {
  std::vector<ScreenRect> panels;
  for (VGUIPopup* popup : runner.gui->guiRoot->GetComponentsInChildren<VGUIPopup>(true)) {
    if (!withHints && popup == runner.gui->hintNotifier.get()) continue;
    const engine::Transform& place = popup->transform();
    ScreenRect rect{place.gameObject().name()};
    for (engine::Transform* part : place.children()) {
      for (const Vector3& vertex : MeshVertices(part->gameObject())) {
        const Vector3 scaled = Vector3::Scale(part->localScale(), vertex);
        rect.Add(race_test::PointerOver(
            runner, place.parent()->TransformPoint(place.localPosition() + part->localPosition() + scaled)));
      }
    }
    if (!rect.Empty()) panels.push_back(rect);
  }
  return panels;
}

// How far from the camera, along its view, the nearest and the farthest of the renderers under the objects
// stand: the renderer draws what is farther first, so a nearer one shows over it.
std::pair<float, float> ViewDistances(const std::vector<const engine::GameObject*>& tops) {
  const engine::Transform& camera = engine::Camera::main()->transform();
  float nearest = 1e9f;
  float farthest = -1e9f;
  for (const engine::GameObject* top : tops) {
    for (const engine::MeshRenderer* renderer : top->GetComponentsInChildren<engine::MeshRenderer>(true)) {
      const float distance =
          Vector3::Dot(renderer->transform().position() - camera.position(), camera.forward());
      nearest = std::min(nearest, distance);
      farthest = std::max(farthest, distance);
    }
  }
  return {nearest, farthest};
}

// The course's objects that show over the track picture: the gates' markings and the start markers.
std::vector<ScreenRect> CourseObjects(GameScreenRunner& runner) {
  std::vector<ScreenRect> objects;
  for (const auto& gate : runner.lapTracker->checkPoints) {
    objects.push_back(
        Around(runner, gate->gameObject().name(), gate->transform(), MeshVertices(gate->gameObject())));
  }
  for (const VGUIElement* marker : {runner.startMarkerA.get(), runner.startMarkerB.get()}) {
    if (!marker->IsVisible()) continue;
    objects.push_back(
        Around(runner, marker->name(), marker->transform(), MeshVertices(marker->gameObject())));
  }
  return objects;
}

using Colour = std::array<int, 3>;

// The level's track picture, stretched over the reference screen as the scene stretches it, and the
// colours its description gives the plain ground.
class TrackPicture {
 public:
  explicit TrackPicture(const std::string& key) {
    const std::string file = "assets/textures/courses/" + key + "_track.png";
    image_ = engine::detail::DecodeImage(engine::detail::ReadFileBytes(file), file);
    const std::string course = "assets/courses/" + key + ".json";
    const nlohmann::json look = nlohmann::json::parse(engine::detail::ReadFileBytes(course)).at("look");
    const Colour ground = look.at("ground").get<Colour>();
    // The ground's speckles: its own speckle colour and a lighter shade of the ground.
    const auto lighter = [](int channel) {
      return std::min(255, static_cast<int>(std::lround(channel * 1.12)));
    };
    grounds_ = {ground,
                look.at("groundSpeckle").get<Colour>(),
                {lighter(ground[0]), lighter(ground[1]), lighter(ground[2])}};
  }

  // The first pixel within the rectangle that is not plain ground; none when all are.
  std::optional<Vector2> NotGround(const ScreenRect& rect) const {
    for (float y = std::floor(rect.low.y) + 0.5f; y < rect.high.y; y += 1.0f) {
      for (float x = std::floor(rect.low.x) + 0.5f; x < rect.high.x; x += 1.0f) {
        if (!Ground(Vector2(x, y))) return Vector2(x, y);
      }
    }
    return std::nullopt;
  }

 private:
  bool Ground(Vector2 p) const {
    const int x = std::clamp(static_cast<int>(p.x / 480.0f * image_.width), 0, image_.width - 1);
    const int y = std::clamp(static_cast<int>(p.y / 320.0f * image_.height), 0, image_.height - 1);
    const std::size_t at = 4 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(image_.width) +
                                static_cast<std::size_t>(x));
    return std::any_of(grounds_.begin(), grounds_.end(), [&](const Colour& colour) {
      for (std::size_t c = 0; c < 3; ++c) {
        if (std::abs(image_.rgba[at + c] - colour[c]) > kColourTolerance) return false;
      }
      return true;
    });
  }

  engine::detail::DecodedImage image_;
  std::vector<Colour> grounds_;
};

struct RoadUnder {
  int pixels = 0;
  Vector2 first;
};

// The surface map's road pixels that the rectangle grown by the margin touches, and the centre of the
// first in reference pixels.
RoadUnder RoadNear(GameScreenRunner& runner, const ScreenRect& rect) {
  const GroundMap& ground = *runner.groundMap;
  const int width = ground.surfaceMap->width();
  const int height = ground.surfaceMap->height();
  const Vector2 screen = GameState::referenceScreen;
  const auto cells = [](float from, float to, float extent, int count) {
    const int low = std::max(0, static_cast<int>(std::floor(from / extent * count)));
    const int high = std::min(count, static_cast<int>(std::ceil(to / extent * count)));
    return std::pair{low, high};
  };
  const auto [column0, column1] = cells(rect.low.x - kRoadMargin, rect.high.x + kRoadMargin, screen.x, width);
  const auto [row0, row1] = cells(rect.low.y - kRoadMargin, rect.high.y + kRoadMargin, screen.y, height);
  RoadUnder road;
  for (int row = row0; row < row1; ++row) {
    for (int column = column0; column < column1; ++column) {
      if (!race_test::IsRoad(ground.surfaceValues[static_cast<std::size_t>(row * width + column)])) continue;
      const Vector2 centre((column + 0.5f) * screen.x / width, (row + 0.5f) * screen.y / height);
      const float dx = std::max({rect.low.x - centre.x, 0.0f, centre.x - rect.high.x});
      const float dy = std::max({rect.low.y - centre.y, 0.0f, centre.y - rect.high.y});
      if (std::hypot(dx, dy) >= kRoadMargin) continue;
      if (road.pixels++ == 0) road.first = centre;
    }
  }
  return road;
}

class RaceScreenControls : public race_test::LevelScene, public ::testing::WithParamInterface<std::string> {
 protected:
  // Every racer on a line through the course's gates, the race ready to start.
  static void ReadyTheRace(GameScreenRunner& runner) {
    for (const auto& racer : runner.GetPlayers()) {
      racer->GetPath().SetPoints(race_test::CourseLine(runner, GameState::GetLaps(), 100));
    }
    runner.GoToRace();
  }

  // The controls showing in this phase stand apart; among them are those named (by the start of their
  // object's name).
  void ExpectApart(GameScreenRunner& runner, const std::string& phase,
                   const std::vector<std::string>& named) {
    SCOPED_TRACE(GetParam() + ", " + phase);
    if (!font_) font_ = engine::detail::Font::LoadDefault();
    if (!picture_) picture_ = std::make_unique<TrackPicture>(GetParam());
    const std::vector<Control> controls = ShownControls(runner, *font_);
    for (const std::string& name : named) {
      EXPECT_TRUE(std::any_of(controls.begin(), controls.end(),
                              [&](const Control& control) { return control.whole.name.starts_with(name); }))
          << name << " is not showing";
    }
    const bool withHints = GetParam() == GameState::GetLevel(0).key;
    const std::vector<ScreenRect> panels = Panels(runner, withHints);
    const std::vector<ScreenRect> objects = CourseObjects(runner);
    for (std::size_t i = 0; i < controls.size(); ++i) {
      const ScreenRect& rect = controls[i].whole;
      const RoadUnder road = RoadNear(runner, rect);
      EXPECT_EQ(road.pixels, 0) << Where(rect) << " comes within " << kRoadMargin << " px of " << road.pixels
                                << " road pixels of the surface map, the first at " << PixelText(road.first);
      if (const std::optional<Vector2> other = picture_->NotGround(rect)) {
        ADD_FAILURE() << Where(rect) << " stands on more than plain ground, first at " << PixelText(*other);
      }
      for (std::size_t j = i + 1; j < controls.size(); ++j) {
        EXPECT_FALSE(rect.Overlaps(controls[j].whole))
            << Where(rect) << " overlaps " << Where(controls[j].whole);
      }
      for (const std::vector<ScreenRect>* others : {&panels, &objects}) {
        for (const ScreenRect& other : *others) {
          EXPECT_FALSE(rect.Overlaps(other)) << Where(rect) << " overlaps " << Where(other);
        }
      }
      for (const ScreenRect& text : controls[i].texts) {
        EXPECT_TRUE(std::any_of(controls[i].quads.begin(), controls[i].quads.end(),
                                [&](const ScreenRect& quad) { return quad.Holds(text); }))
            << Where(text) << " stands on no backing of " << rect.name;
      }
    }
  }

  std::unique_ptr<engine::detail::Font> font_;
  std::unique_ptr<TrackPicture> picture_;
};

using RaceScreenPanels = race_test::LevelScene;

// Every popup and notice draws over every control, wherever the two might meet.
TEST_F(RaceScreenPanels, DrawOverTheControls) {
  GameScreenRunner* runner = LoadLevel(GameState::GetLevel(1).key);
  ASSERT_NE(runner, nullptr);
  GameScreenGui& gui = *runner->gui;
  std::vector<const engine::GameObject*> controls;
  for (const engine::GameObject* panel : {gui.drawPanel.get(), gui.drawOverlay.get(), gui.racePanel.get()}) {
    for (const engine::Transform* child : panel->transform().children()) {
      if (child->gameObject().GetComponent<VGUIPopup>() == nullptr) controls.push_back(&child->gameObject());
    }
  }
  std::vector<const engine::GameObject*> panels;
  for (const VGUIPopup* popup : gui.guiRoot->GetComponentsInChildren<VGUIPopup>(true)) {
    panels.push_back(&popup->gameObject());
  }
  ASSERT_FALSE(controls.empty());
  ASSERT_FALSE(panels.empty());
  EXPECT_LT(ViewDistances(panels).second, ViewDistances(controls).first)
      << "the farthest panel renderer lies beyond the nearest control renderer";
}

TEST_P(RaceScreenControls, StandApartInEveryPhase) {
  const std::string& key = GetParam();
  GameScreenRunner* course = LoadLevel(key);
  if (course == nullptr) return;
  ASSERT_FALSE(course->groundMap->surfaceValues.empty()) << "scene " << key << " has no surface map";
  ASSERT_GE(course->startPoints.size(), 2u) << "scene " << key << " lacks the shared start";
  RunFrames(1);
  // The meter at its top reading.
  engine::Transform& meter = *course->gui->speedMeter;
  meter.set_localScale(Vector3(meter.localScale().x, 1.0f, meter.localScale().z));
  ExpectApart(*course, "drawing",
              {"drawRestart", "drawMenu", "playerPanelButton", "lapPlate", "timePlate", "speedMeterFrame"});
  ReadyTheRace(*course);
  RunFrames(1);
  ExpectApart(*course, "ready to race", {"drawRestart", "drawMenu", "lapPlate", "timePlate"});
  course->OnGoPressed();
  RunFrames(60);
  ExpectApart(*course, "racing alone", {"drawRestart", "drawMenu", "lapPlate", "timePlate"});

  GameState::SetPlayerCount(2);
  course = LoadLevel(key);
  ASSERT_NE(course, nullptr);
  ReadyTheRace(*course);
  RunFrames(1);
  course->OnGoPressed();
  RunFrames(60);
  ExpectApart(*course, "racing in two", {"raceRestart", "raceMenu", "lapPlate", "timePlate"});

  if (key != GameState::GetLevel(0).key) return;
  GameState::SetPlayerCount(1);
  course = LoadLevelWithDemonstration(key);
  ASSERT_NE(course, nullptr);
  RunFrames(8 * 60);
  ASSERT_TRUE(course->tutorial->replaying);
  ExpectApart(*course, "the demonstration",
              {"drawRestart", "drawMenu", "playerPanelButton", "lapPlate", "timePlate", "speedMeterFrame"});
}

INSTANTIATE_TEST_SUITE_P(Levels, RaceScreenControls, ::testing::ValuesIn(race_test::LevelKeys()),
                         race_test::KeyName);

}  // namespace
