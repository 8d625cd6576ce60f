// The button across a scene load: a press that began before the load is no
// touch at all for the new scene, while the next press is a press as any other.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>

#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_script.hpp"
#include "engine/scene/application.hpp"
#include "engine/scene/mono_behaviour.hpp"
#include "engine/scene/type_builder.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

using engine::Input;

// One letter for what a handler reads of the button: d pressed, u released, h held, . nothing.
char ButtonNow() {
  if (Input::GetMouseButtonDown(0)) return 'd';
  if (Input::GetMouseButtonUp(0)) return 'u';
  return Input::GetMouseButton(0) ? 'h' : '.';
}

// Writes what it reads of the button at Start and in every Update; in the first scene it asks for the
// second one in the frame at loadAt.
class ButtonReader : public engine::MonoBehaviour {
 public:
  static void Describe(engine::TypeBuilder<ButtonReader, engine::MonoBehaviour>& type) {
    type.Name("PressAcrossLoadReader").Field("loads", &ButtonReader::loads);
  }
  void Start() override { Record() = std::string(1, ButtonNow()) + ":"; }
  void Update() override {
    Record() += ButtonNow();
    if (loads && std::abs(engine::Time::timeAsDouble() - loadAt) < 1e-6)
      engine::Application::LoadLevel("second");
  }
  std::string& Record() { return loads ? oldScene : newScene; }

  bool loads = false;
  static inline double loadAt = 0.0;
  static inline std::string oldScene;
  static inline std::string newScene;
};

struct Case {
  const char* name;
  const char* script;
  double loadAt;
  const char* oldScene;  // at Start, then frames 0.1, 0.2, ... up to the load
  const char* newScene;  // at Start, then the frames after the load
};

void PrintTo(const Case& test, std::ostream* out) { *out << test.name; }

class PressAcrossLoad : public testing_support::EngineTest, public ::testing::WithParamInterface<Case> {
 protected:
  PressAcrossLoad() {
    engine::RegisterType<ButtonReader>();
    WriteScene("first", R"({"objects": [{"id": "old", "components": [{"type": "PressAcrossLoadReader",
                                                                    "fields": {"loads": true}}]}]})");
    WriteScene("second",
               R"({"objects": [{"id": "new", "components": [{"type": "PressAcrossLoadReader"}]}]})");
    ButtonReader::oldScene.clear();
    ButtonReader::newScene.clear();
  }
};

TEST_P(PressAcrossLoad, APressFromBeforeTheLoadIsNoTouchInTheNewSceneButTheNextPressIs) {
  const Case& test = GetParam();
  ButtonReader::loadAt = test.loadAt;
  StartEngine().SetInputFeed(std::make_unique<engine::detail::InputScript>(
      engine::detail::InputScript::Parse(test.script, "touches")));
  Load("first");
  RunFrames(10, 0.1);
  EXPECT_EQ(ButtonReader::oldScene, test.oldScene);
  EXPECT_EQ(ButtonReader::newScene, test.newScene);
}

// Each script runs for ten frames of 0.1 s.
INSTANTIATE_TEST_SUITE_P(
    Cases, PressAcrossLoad,
    ::testing::Values(
        // A button that loads on its press, held through the load and released, then pressed again.
        Case{"HeldThroughTheLoadThenPressedAgain",
             "0.1 down 100 100\n0.3 move 120 130\n0.5 up 125 135\n0.7 down 50 60\n0.9 up 50 60\n", 0.1, ".:d",
             ".:.....dhu."},
        // A click quicker than a frame: its release waits for the frame after the load.
        Case{"ReleasedInTheLoadsFrame", "0.1 down 100 100\n0.1 up 100 100\n0.4 down 50 60\n", 0.1, ".:d",
             ".:..dhhhhhh"},
        // A tap that is over before the load leaves nothing behind.
        Case{"TapWhollyBefore", "0.1 down 100 100\n0.2 up 100 100\n0.5 down 50 60\n0.6 up 50 60\n", 0.3,
             ".:du.", ".:.du...."},
        // A press that came behind a release in the load's frame, so that it waits for the next frame.
        Case{"PressWaitingAtTheLoad",
             "0.1 down 100 100\n0.3 up 100 100\n0.3 down 70 80\n0.5 up 70 80\n0.7 down 50 60\n", 0.3, ".:dhu",
             ".:...dhhh"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
