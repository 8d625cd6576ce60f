// The immediate-mode name keyboard driven through the GUI's events: taps on
// its keys played by input scripts, a host drawing it from OnGUI.

#include "menu/gui_keyboard.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/time.hpp"
#include "engine/gui/gui.hpp"
#include "engine/gui/gui_types.hpp"
#include "engine/gui/gui_world.hpp"
#include "engine/input/input_script.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/type_builder.hpp"
#include "scores/hiscore_list.hpp"
#include "tests/support/engine_fixture.hpp"
#include "tests/support/finger_path.hpp"

namespace {

using engine::Rect;

// Draws the keyboard at every GUI event, in the skin it is given.
class KeyboardHost final : public engine::MonoBehaviour {
 public:
  static void Describe(engine::TypeBuilder<KeyboardHost, engine::MonoBehaviour>& type) {
    type.Name("KeyboardHost").Field("skin", &KeyboardHost::skin);
  }
  // Runs once for each GUI event, so a frame with a layout pass and a repaint calls it more than
  // once. The skin is set before each draw because the keyboard's styles are looked up in the
  // current skin.
  void OnGUI() override {
    engine::GUI::set_skin(skin.get());
    GuiKeyboard::Draw();
    ++draws;
  }
  engine::Ref<engine::GUISkin> skin;
  // Counts GUI events, not frames.
  int draws = 0;
};

// Each style with a background of its own, so the drawn rectangles tell them apart.
constexpr const char* kSkin = R"({"box": {"backgroundColor": [0.1, 0.1, 0.1, 1]}, "customStyles": [
    {"name": "nameField", "backgroundColor": [0.2, 0.2, 0.2, 1]},
    {"name": "keyboardLetterStyle", "backgroundColor": [0.3, 0.3, 0.3, 1]},
    {"name": "keyboardCommandStyle", "backgroundColor": [0.4, 0.4, 0.4, 1]}]})";

// The keyboard's state is static and outlives a test, so it is reset both before and after each
// one. Otherwise the key sizes or text left by one test would reach the next.
class GuiKeyboardTest : public testing_support::EngineTest {
 protected:
  GuiKeyboardTest() {
    GuiKeyboard::Reset();
    engine::RegisterGuiTypes();
    engine::RegisterType<KeyboardHost>();
    WriteData("skins/keys.json", kSkin);
    WriteScene("s", R"({"objects": [{"id": "host", "name": "host", "components": [
        {"type": "KeyboardHost", "fields": {"skin": {"asset": "skins/keys.json"}}}]}]})");
  }
  ~GuiKeyboardTest() override { GuiKeyboard::Reset(); }

  // Starts the engine and hands it the script before the scene loads, so the host's first frame
  // already has its input. Script times are on the engine's clock, the one RunUntil compares with.
  // The returned host belongs to the loaded scene.
  KeyboardHost& Play(const std::string& script) {
    StartEngine().GetSubsystem<engine::detail::GuiWorld>();
    engine().SetInputFeed(
        std::make_unique<engine::detail::InputScript>(engine::detail::InputScript::Parse(script, "keys")));
    Load("s");
    return *engine::GameObject::Find("host")->GetComponent<KeyboardHost>();
  }
  // Steps whole frames up to a clock time, not for a duration. A time already reached runs
  // nothing, and the small margin keeps rounding in the summed frame times from adding a frame.
  void RunUntil(double time) {
    while (engine::Time::time() < time - 1e-6) RunFrames(1);
  }
  // A tap at the middle of a rectangle in GUI pixels (pointer y counts from the bottom).
  static std::string TapAt(double time, const Rect& rect) {
    // For the first key, Rect(15, 85, 45, 35), the centre is (37.5, 102.5) and the tap lands at
    // pointer (37.5, 217.5).
    return testing_support::TapScript(time, engine::Vector2(rect.center().x, 320.0f - rect.center().y));
  }
  // Taps on keys, a tenth of a second apart from the time on; the keyboard must have been opened.
  static std::string TapKeys(double time, const std::vector<std::size_t>& keys) {
    // The rectangles are read while the script is being built, not when the taps are played.
    std::string script;
    for (std::size_t key : keys) {
      script += TapAt(time, GuiKeyboard::keyRects->at(key));
      time += 0.1;
    }
    return script;
  }
  static const std::vector<engine::detail::ScreenQuad>& Drawn() {
    return engine::detail::Engine::Current().GetSubsystem<engine::detail::GuiWorld>().drawn();
  }
};

TEST_F(GuiKeyboardTest, TheFirstOpenBuildsTheKeyRectanglesForTheWholeRun) {
  GuiKeyboard::Open("", 20);
  ASSERT_TRUE(GuiKeyboard::keyRects);
  std::vector<Rect> expected;
  // Three rows of 10, 9 and 7 letters give keys 0 to 25, each 45 pixels right of the one before.
  for (float x : {15, 60, 105, 150, 195, 240, 285, 330, 375, 420}) expected.emplace_back(x, 85, 45, 35);
  for (float x : {35, 80, 125, 170, 215, 260, 305, 350, 395}) expected.emplace_back(x, 135, 45, 35);
  for (float x : {87, 132, 177, 222, 267, 312, 357}) expected.emplace_back(x, 185, 45, 35);
  // The command keys follow the letters from index 26 on, space first and backspace second, with
  // sizes of their own.
  expected.insert(expected.end(),
                  {{160, 240, 170, 35}, {405, 188, 70, 32}, {5, 188, 78, 32}, {400, 240, 75, 35}});
  const std::vector<Rect> built(GuiKeyboard::keyRects->begin(), GuiKeyboard::keyRects->end());
  EXPECT_EQ(built, expected);

  // A second open keeps the rectangles already built, so these new sizes change nothing until a
  // reset.
  GuiKeyboard::keyWidth = 60;
  GuiKeyboard::keyHeight = 40;
  GuiKeyboard::Open("", 20);
  EXPECT_EQ(std::vector<Rect>(GuiKeyboard::keyRects->begin(), GuiKeyboard::keyRects->end()), expected);

  // A new run's first open reads the sizes then; letters stay 45 pixels apart.
  GuiKeyboard::Reset();
  GuiKeyboard::keyWidth = 60;
  GuiKeyboard::keyHeight = 40;
  GuiKeyboard::Open("", 20);
  // With a width of 60 and a step of 45 the keys overlap: key 0 spans 15 to 75 while key 1 starts
  // at 60.
  EXPECT_EQ(GuiKeyboard::keyRects->at(1), Rect(60, 85, 60, 40));
  // Backspace follows the key height less 3, so 40 gives 37 where 35 gave 32. Its width of 70 does
  // not depend on the key width.
  EXPECT_EQ(GuiKeyboard::keyRects->at(GuiKeyboard::kBackspaceKey), Rect(405, 188, 70, 37));
  EXPECT_EQ(GuiKeyboard::keyRects->at(GuiKeyboard::kSpaceKey), Rect(160, 240, 170, 40));
}

TEST_F(GuiKeyboardTest, EachKeyTypesOrEditsAsItsLabelSays) {
  // Opened before the script is made, since TapKeys needs the rectangles. A maximum of 40 leaves
  // room for all 26 letters and the space.
  GuiKeyboard::Open("", 40);
  std::vector<std::size_t> letters;
  for (std::size_t key = 0; key < 26; ++key) letters.push_back(key);
  const std::size_t space = GuiKeyboard::kSpaceKey;
  const std::size_t back = GuiKeyboard::kBackspaceKey;
  const std::size_t clear = GuiKeyboard::kClearKey;
  // The letters are tapped from 0.1 to 2.6, space at 3.0, backspace at 3.5 and 3.6, clear at 4.0,
  // and the last three keys at 4.5, 4.6 and 4.7. Each check below runs in a gap between these
  // groups.
  Play(TapKeys(0.1, letters) + TapKeys(3.0, {space}) + TapKeys(3.5, {back, back}) + TapKeys(4.0, {clear}) +
       TapKeys(4.5, {back, clear, GuiKeyboard::kDoneKey}));

  RunUntil(2.9);
  EXPECT_EQ(GuiKeyboard::GetText(), "QWERTYUIOPASDFGHJKLZXCVBNM");
  // Counting from 0, Q to P are 0 to 9, A to L are 10 to 18 and Z, X, C, V are 19 to 22, so the
  // lead is V.
  EXPECT_EQ(GuiKeyboard::GetText()[22], HiscoreList::kKeyLead) << "key 22 types the score keys' lead";
  RunUntil(3.4);
  EXPECT_EQ(GuiKeyboard::GetText(), "QWERTYUIOPASDFGHJKLZXCVBNM ") << "one character for a five-letter label";
  RunUntil(3.9);
  // The two backspaces take the space and then the M.
  EXPECT_EQ(GuiKeyboard::GetText(), "QWERTYUIOPASDFGHJKLZXCVBN");
  RunUntil(4.4);
  EXPECT_EQ(GuiKeyboard::GetText(), "");
  EXPECT_FALSE(GuiKeyboard::IsDone());
  RunUntil(5.0);
  EXPECT_TRUE(GuiKeyboard::IsDone()) << "backspace and clear on an empty text, then done";
  EXPECT_EQ(GuiKeyboard::GetText(), "");
}

TEST_F(GuiKeyboardTest, KeysAndTheFieldTypeNoFurtherThanTheMaximumLength) {
  struct Case {
    const char* opened;
    int maxLength;
    std::vector<std::size_t> keys;
    const char* typed;  // typed into the field after the keys, once the field is clicked
    const char* expected;
  };
  // A key that no longer fits is ignored and the text stays as it was: from "AB" with a maximum of
  // 3, Q fits and W does not. Keys and typing share one limit, so "A" plus a space leaves room for
  // just the b of "bcd".
  const Case cases[] = {
      {"ABC", 3, {0}, "", "ABC"},
      {"AB", 3, {0, 1}, "", "ABQ"},
      {"", 0, {0, 1, GuiKeyboard::kSpaceKey}, "", ""},
      {"", 2, {}, "xyz", "xy"},
      {"A", 3, {GuiKeyboard::kSpaceKey}, "bcd", "A b"},
  };
  // Each case gets a second: its taps, then a click on the field and the typing.
  GuiKeyboard::Open("", 20);
  // The place where Draw puts the text field; a click here gives it the focus that typed text
  // needs.
  const Rect field(20, 35, 450, 45);
  std::string script;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // Case i owns the second from 1 + i: keys from +0.1, the click at +0.5, typing at +0.7 and the
    // check at +0.95. One script covers all cases because the engine is started once.
    const double start = 1.0 + static_cast<double>(i);
    script += TapKeys(start + 0.1, cases[i].keys) + TapAt(start + 0.5, field);
    if (*cases[i].typed != '\0') script += std::to_string(start + 0.7) + " text " + cases[i].typed + "\n";
  }
  Play(script);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].expected);
    RunUntil(1.0 + static_cast<double>(i));
    // Reopened at the start of the case's second, before its first tap, which replaces the text
    // left by the previous case.
    GuiKeyboard::Open(cases[i].opened, cases[i].maxLength);
    RunUntil(1.95 + static_cast<double>(i));
    EXPECT_EQ(GuiKeyboard::GetText(), cases[i].expected);
    EXPECT_FALSE(GuiKeyboard::IsDone());
  }
}

TEST_F(GuiKeyboardTest, ATextTooLongShrinksByOneCharacterADraw) {
  KeyboardHost& host = Play("");
  host.useGUILayout = false;  // one draw a frame: the Repaint
  const std::string opened = "ABCDEFGHIJKLMNOPQRSTUVW";
  ASSERT_EQ(opened.size(), 23u);
  // Open takes the text uncut even though it exceeds the maximum; the draws do the shortening.
  // With a layout pass as well, one frame would remove more than one character.
  GuiKeyboard::Open(opened, 20);
  const std::size_t lengths[] = {22, 21, 20, 20, 20};
  for (std::size_t length : lengths) {
    RunFrames(1);
    EXPECT_EQ(GuiKeyboard::GetText(), opened.substr(0, length)) << host.draws << " draws";
  }
}

TEST_F(GuiKeyboardTest, DoneEndsTheEntryUntilTheNextOpen) {
  GuiKeyboard::Open("AB", 10);
  // Done is tapped at 0.1 and the first letter key at 0.2, so the check at 0.18 falls between
  // them.
  Play(TapKeys(0.1, {GuiKeyboard::kDoneKey, 0}));
  RunUntil(0.18);
  EXPECT_TRUE(GuiKeyboard::IsDone());
  EXPECT_EQ(GuiKeyboard::GetText(), "AB");
  RunUntil(0.3);
  EXPECT_EQ(GuiKeyboard::GetText(), "ABQ") << "a done keyboard that is still drawn still types";
  EXPECT_TRUE(GuiKeyboard::IsDone());
  GuiKeyboard::Open("", 10);
  EXPECT_FALSE(GuiKeyboard::IsDone());
  EXPECT_EQ(GuiKeyboard::GetText(), "");
}

TEST_F(GuiKeyboardTest, BeforeTheFirstOpenADrawDrawsNothing) {
  const KeyboardHost& host = Play("");
  RunFrames(2);
  // Shows that the host did call Draw; without it an empty list would prove nothing.
  EXPECT_GT(host.draws, 0);
  EXPECT_TRUE(Drawn().empty());
  EXPECT_FALSE(GuiKeyboard::keyRects);
  EXPECT_EQ(GuiKeyboard::maxLength, 20);

  // Once opened: the box over the screen, the prompt and the field in the field's style, then the keys.
  GuiKeyboard::Open("", 20);
  RunFrames(1);
  const std::vector<engine::detail::ScreenQuad>& drawn = Drawn();
  // Must hold before the indexing below. More quads may follow the keys, so the count is a lower
  // bound.
  ASSERT_GE(drawn.size(), 3u + GuiKeyboard::kKeyCount);
  EXPECT_EQ(drawn[0].rect, Rect(0, 0, 480, 320));
  // The skin's colours are greys that differ from style to style, so the red channel alone
  // identifies the style.
  EXPECT_FLOAT_EQ(drawn[0].color.r, 0.1f);
  EXPECT_EQ(drawn[1].rect, Rect(40, 5, 400, 30));
  EXPECT_EQ(drawn[2].rect, Rect(20, 35, 450, 45));
  EXPECT_FLOAT_EQ(drawn[2].color.r, 0.2f);
  for (std::size_t key = 0; key < GuiKeyboard::kKeyCount; ++key) {
    EXPECT_EQ(drawn[3 + key].rect, GuiKeyboard::keyRects->at(key)) << key;
    // Indices below 26 are letters and use the letter style; the rest use the command style.
    EXPECT_FLOAT_EQ(drawn[3 + key].color.r, key < 26 ? 0.3f : 0.4f) << key;
  }
  EXPECT_TRUE(log().lines().empty()) << "every style is in the skin";
}

}  // namespace
