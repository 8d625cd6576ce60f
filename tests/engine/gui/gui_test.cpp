/*
 * Plays scripted pointer and keyboard input to a panel holding a button and a text field, and
 * checks what the controls return from OnGUI. The panel records the type of each pass, the GUI
 * position of each press and the frame of each click, and the tests read these records after
 * running a set number of frames. Times in the scripts turn into frame numbers at 60 frames a
 * second, so 0.05 s is frame 3. Pointer y counts up from the bottom of the 320-pixel screen and
 * GUI y down from the top.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/time.hpp"
#include "engine/gui/gui.hpp"
#include "engine/gui/gui_event.hpp"
#include "engine/gui/gui_types.hpp"
#include "engine/gui/gui_world.hpp"
#include "engine/input/input_script.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/mono_behaviour.hpp"
#include "engine/scene/resources.hpp"
#include "engine/scene/type_builder.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

using engine::EventType;
using engine::Rect;
using engine::Vector2;

// A button at (10, 10) 100 x 30 and a text field under it, in GUI pixels.
class Panel final : public engine::MonoBehaviour {
 public:
  static void Describe(engine::TypeBuilder<Panel, engine::MonoBehaviour>& type) { type.Name("Panel"); }
  void OnGUI() override {
    // Event::current() is null outside OnGUI, so this dereference is valid only here.
    engine::Event& event = *engine::Event::current();
    passes.push_back(event.type);
    if (event.type == EventType::MouseDown) downAt.push_back(event.mousePosition);
    // With showButton false the short circuit skips the Button call altogether, so the control
    // gets no chance to see that pass's event.
    if (showButton && engine::GUI::Button(Rect(10, 10, 100, 30), "Go"))
      clickFrames.push_back(engine::Time::frameCount());
    // The field keeps no text for the caller: it returns the edited string, which must be stored
    // and passed in again on the next pass or typing would be lost.
    text = engine::GUI::TextField(Rect(10, 50, 200, 20), text);
  }
  std::vector<EventType> passes;
  std::vector<Vector2> downAt;
  std::vector<int> clickFrames;
  std::string text;
  bool showButton = true;
};

class GuiTest : public testing_support::EngineTest {
 protected:
  GuiTest() {
    engine::RegisterGuiTypes();
    engine::RegisterType<Panel>();
    WriteScene("s", R"({"objects": [{"id": "p", "name": "p", "components": [{"type": "Panel"}]}]})");
  }
  // Installs the script before the scene loads, so that its events count from the first frame. The
  // default 20 frames cover a third of a second; a script with later events needs a larger count.
  // The returned panel belongs to the loaded scene.
  Panel& Play(const std::string& script, int frames = 20) {
    StartEngine().GetSubsystem<engine::detail::GuiWorld>();
    engine().SetInputFeed(
        std::make_unique<engine::detail::InputScript>(engine::detail::InputScript::Parse(script, "test")));
    Load("s");
    RunFrames(frames);
    return *engine::GameObject::Find("p")->GetComponent<Panel>();
  }
};

// Pointer positions have y up: (50, 300) is 20 pixels below the top, inside the button.
TEST_F(GuiTest, AClickOnAButtonReportsTrueInExactlyOneFrame) {
  // Pointer (50, 300) is GUI (50, 20), inside the button's x 10 to 110 and y 10 to 40.
  Panel& panel = Play("0.05 down 50 300\n0.15 up 50 300\n");
  ASSERT_EQ(panel.clickFrames.size(), 1u);
  EXPECT_EQ(panel.clickFrames[0], 9) << "the frame of the release (0.15 s at 60 frames a second)";
}

TEST_F(GuiTest, ATapWithinOneFrameClicksOnce) {
  Panel& panel = Play("0.05 down 50 300\n0.05 up 50 300\n");
  ASSERT_EQ(panel.clickFrames.size(), 1u);
  EXPECT_EQ(panel.clickFrames[0], 4) << "the release comes in the frame after the press (0.05 s)";
}

TEST_F(GuiTest, APressAndAReleaseMustBothBeOnTheButton) {
  // Forty frames last 0.67 s, past the final event at 0.4 s. In the last stroke pointer y 20 is
  // GUI y 300, far below the button.
  Panel& panel = Play(
      "0.05 down 300 300\n0.1 move 50 300\n0.15 up 50 300\n"  // pressed beside it
      "0.2 down 50 300\n0.25 move 300 300\n0.3 up 300 300\n"  // released beside it
      "0.35 down 50 20\n0.4 up 50 20\n",                      // y counted from the top would be on it
      40);
  EXPECT_TRUE(panel.clickFrames.empty());
}

// The button is not drawn while the press that began on it ends, so no control
// sees that release; a later press elsewhere released on it is no click.
TEST_F(GuiTest, APressThatEndedWhileTheButtonWasHiddenIsForgotten) {
  StartEngine().GetSubsystem<engine::detail::GuiWorld>();
  engine().SetInputFeed(std::make_unique<engine::detail::InputScript>(engine::detail::InputScript::Parse(
      "0.05 down 50 300\n0.2 up 50 300\n0.4 down 300 300\n0.45 move 50 300\n0.5 up 50 300\n", "test")));
  Load("s");
  Panel& panel = *engine::GameObject::Find("p")->GetComponent<Panel>();
  // Six frames reach 0.1 s, after the press at 0.05 s. The button is then hidden for frames 7 to
  // 20, which include the release at 0.2 s (frame 12), and is back well before the second press at
  // 0.4 s (frame 24). A press still remembered from the first stroke would make the release at 0.5
  // s count as a click.
  RunFrames(6);
  panel.showButton = false;
  RunFrames(14);
  panel.showButton = true;
  RunFrames(20);
  EXPECT_TRUE(panel.clickFrames.empty());
}

TEST_F(GuiTest, GuiPositionsAreTopLeftWhilePointerPositionsAreBottomLeft) {
  Panel& panel = Play("0.05 down 50 300\n0.1 up 50 300\n");
  ASSERT_EQ(panel.downAt.size(), 1u);
  // 320 - 300 = 20, while x is the same in both systems.
  EXPECT_EQ(panel.downAt[0], Vector2(50, 20));
}

TEST_F(GuiTest, EachFrameRunsLayoutThenTheEventsThenRepaint) {
  Panel& panel = Play("0.05 down 50 300\n0.05 up 50 300\n", 4);
  // The tap falls in the third frame (0.05 s); its release comes in the fourth.
  const std::vector<EventType> expected{
      EventType::Layout,    EventType::Repaint, EventType::Layout, EventType::Repaint, EventType::Layout,
      EventType::MouseDown, EventType::Repaint, EventType::Layout, EventType::MouseUp, EventType::Repaint};
  EXPECT_EQ(panel.passes, expected);
}

TEST_F(GuiTest, ATextFieldTakesTypedTextOnceClicked) {
  // The field is at GUI y 50..70: pointer y 260.
  Panel& panel = Play(
      "0.02 text ignored\n0.05 down 20 260\n0.06 up 20 260\n0.1 text ab\n0.15 key backspace\n0.2 text c\n"
      "0.25 down 400 20\n0.3 text z\n");
  EXPECT_EQ(panel.text, "ac");
}

TEST_F(GuiTest, ABehaviourWithLayoutOffHearsNoLayoutPass) {
  StartEngine().GetSubsystem<engine::detail::GuiWorld>();
  Load("s");
  Panel& panel = *engine::GameObject::Find("p")->GetComponent<Panel>();
  // Must be set before the first frame runs, or a Layout pass would already be recorded.
  panel.useGUILayout = false;
  RunFrames(1);
  EXPECT_EQ(panel.passes, std::vector<EventType>{EventType::Repaint});
}

// No scene is loaded and no frame run, so the calls come without a current event. The text field
// must hand its input back unchanged, since callers store the result.
TEST_F(GuiTest, OutsideOnGuiTheControlsDoNothing) {
  EXPECT_FALSE(engine::GUI::Button(Rect(0, 0, 480, 320), "x"));
  EXPECT_EQ(engine::GUI::TextField(Rect(0, 0, 10, 10), "kept"), "kept");
  EXPECT_EQ(engine::GUI::skin(), nullptr);
  EXPECT_EQ(engine::Event::current(), nullptr);
}

}  // namespace
