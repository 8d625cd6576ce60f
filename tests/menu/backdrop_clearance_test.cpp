// The menu's backdrop stands only where a panel leaves it room: on each panel that shows it, every
// piece (the flags, and the turntable at every turn it takes) lies on the screen and a margin away from
// every widget the panel shows (the reset popup counts on the extra panel, which opens it); the level
// list fills the screen and shows none, with any number of players. Places are the screen rectangles
// that the cameras project the shown meshes to, text included.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/math/quaternion.hpp"
#include "engine/math/vector3.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/font.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_filter.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/transform.hpp"
#include "scenery/spinner.hpp"
#include "tests/menu/menu_scene.hpp"

namespace {

constexpr int kBackdropLayer = 8;
// The least room, in pointer pixels, between a backdrop piece and a widget, and between a piece and the
// screen's edge.
constexpr float kClearance = 8.0f;
constexpr float kEdge = 4.0f;
constexpr float kScreenWidth = 480.0f;
constexpr float kScreenHeight = 320.0f;
// The turntable is checked at every turn of this many degrees.
constexpr float kTurnStep = 5.0f;

// A rectangle of the screen in pointer pixels, origin at the bottom left.
struct ScreenRect {
  std::string name;
  float x0, y0, x1, y1;

  bool Within(float x0Limit, float y0Limit, float x1Limit, float y1Limit) const {
    return x0 >= x0Limit && y0 >= y0Limit && x1 <= x1Limit && y1 <= y1Limit;
  }
  void Hold(const ScreenRect& other) {
    x0 = std::min(x0, other.x0);
    y0 = std::min(y0, other.y0);
    x1 = std::max(x1, other.x1);
    y1 = std::max(y1, other.y1);
  }
  // Nearer than the gap on both axes: their rectangles, one grown by the gap, overlap.
  bool Crowds(const ScreenRect& other, float gap) const {
    return x0 < other.x1 + gap && other.x0 < x1 + gap && y0 < other.y1 + gap && other.y0 < y1 + gap;
  }
};

std::ostream& operator<<(std::ostream& out, const ScreenRect& rect) {
  return out << rect.name << " (" << rect.x0 << ", " << rect.y0 << ") .. (" << rect.x1 << ", " << rect.y1
             << ")";
}

class BackdropClearance : public menu_test::MenuScene {
 protected:
  struct Shown {
    std::vector<ScreenRect> backdrop;
    std::vector<ScreenRect> widgets;
  };

  // What the screen shows once the frame has run: the backdrop at each turn of its turntables.
  Shown ShownNow() {
    RunFrames(1);
    Shown shown;
    std::vector<engine::Transform*> turntables;
    for (Spinner* spinner : engine::Object::FindObjectsOfType<Spinner>()) {
      turntables.push_back(&spinner->transform());
    }
    // Each piece's rectangle grows to hold it at every turn.
    shown.backdrop = Footprints(true);
    for (float turn = kTurnStep; turn < 360.0f; turn += kTurnStep) {
      for (engine::Transform* turntable : turntables) {
        turntable->set_localRotation(engine::Quaternion::Euler(0.0f, turn, 0.0f));
      }
      const std::vector<ScreenRect> turned = Footprints(true);
      for (std::size_t i = 0; i < turned.size(); ++i) shown.backdrop[i].Hold(turned[i]);
    }
    shown.widgets = Footprints(false);
    return shown;
  }

  void ExpectClear(const Shown& shown) {
    EXPECT_FALSE(shown.backdrop.empty()) << "the panel shows its backdrop";
    EXPECT_FALSE(shown.widgets.empty());
    for (const ScreenRect& piece : shown.backdrop) {
      EXPECT_TRUE(piece.Within(kEdge, kEdge, kScreenWidth - kEdge, kScreenHeight - kEdge)) << piece;
      for (const ScreenRect& widget : shown.widgets) {
        EXPECT_FALSE(piece.Crowds(widget, kClearance)) << piece << " crowds " << widget;
      }
    }
  }

 private:
  // The screen rectangle of every shown mesh of the backdrop, or of everything else.
  std::vector<ScreenRect> Footprints(bool backdrop) {
    const engine::Camera& mainCamera = *Named("Main Camera").GetComponent<engine::Camera>();
    const engine::Camera& backdropCamera = *Named("Backdrop Camera").GetComponent<engine::Camera>();
    std::vector<ScreenRect> rects;
    for (engine::MeshRenderer* renderer : engine::Object::FindObjectsOfType<engine::MeshRenderer>()) {
      const engine::GameObject& object = renderer->gameObject();
      if (!renderer->enabled || renderer->sharedMaterial() == nullptr) continue;
      if ((object.layer() == kBackdropLayer) != backdrop) continue;
      const engine::Mesh* mesh = MeshOf(object);
      if (mesh == nullptr || mesh->triangles().empty()) continue;
      const engine::Camera& camera = backdrop ? backdropCamera : mainCamera;
      constexpr float kFar = std::numeric_limits<float>::infinity();
      ScreenRect rect{object.name(), kFar, kFar, -kFar, -kFar};
      for (const engine::Vector3& vertex : mesh->vertices()) {
        const engine::Vector3 at = camera.WorldToScreenPoint(renderer->transform().TransformPoint(vertex));
        rect.x0 = std::min(rect.x0, at.x);
        rect.y0 = std::min(rect.y0, at.y);
        rect.x1 = std::max(rect.x1, at.x);
        rect.y1 = std::max(rect.y1, at.y);
      }
      rects.push_back(rect);
    }
    return rects;
  }

  engine::Mesh* MeshOf(const engine::GameObject& object) {
    if (engine::TextMesh* text = object.GetComponent<engine::TextMesh>()) return &text->BuildMesh(*font_);
    engine::MeshFilter* filter = object.GetComponent<engine::MeshFilter>();
    return filter != nullptr ? filter->mesh() : nullptr;
  }

  std::unique_ptr<engine::detail::Font> font_ = engine::detail::Font::LoadDefault();
};

TEST_F(BackdropClearance, TheMainPanelKeepsItClearOfTheTitleAndTheButtons) {
  LoadMenu();
  ExpectClear(ShownNow());
}

TEST_F(BackdropClearance, TheNamePanelKeepsItClearOfTheHintAndTheField) {
  LoadMenu().SetPlayerCount(1);
  ASSERT_TRUE(Named("Name Panel").active());
  ExpectClear(ShownNow());
}

TEST_F(BackdropClearance, TheModePanelKeepsItClearOfTheModeButtons) {
  SaveName("Robin");
  SaveWin(0);
  MainMenu& menu = LoadMenu();
  menu.SetPlayerCount(1);
  menu.OnLevelPressed(0);
  ASSERT_TRUE(Named("Mode Panel").active());
  ExpectClear(ShownNow());
}

TEST_F(BackdropClearance, TheExtraPanelKeepsItClearOfItsInputsAndOfTheResetPopup) {
  LoadMenu().ShowExtraPanel();
  ExpectClear(ShownNow());
  Click("resetButton");
  RunFrames(90);
  ASSERT_TRUE(Named("Reset Popup").active());
  ExpectClear(ShownNow());
}

TEST_F(BackdropClearance, TheLevelListShowsNoneForAnyNumberOfPlayers) {
  SaveName("Robin");
  for (int players = 1; players <= 3; ++players) {
    SCOPED_TRACE(std::to_string(players) + " players");
    LoadMenu().SetPlayerCount(players);
    const Shown shown = ShownNow();
    EXPECT_TRUE(shown.backdrop.empty()) << shown.backdrop.front();
    EXPECT_FALSE(shown.widgets.empty());
  }
}

}  // namespace
