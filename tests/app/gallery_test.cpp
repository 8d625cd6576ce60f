// The widget gallery played as a player would: taps go through the touch
// raycaster and the physics ray casts to the widgets; their states, messages
// and sounds are read back, remembered values come back after a restart of
// the program, and a screenshot shows every widget.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/all_types.hpp"
#include "app/gallery_board.hpp"
#include "engine/animation/animation.hpp"
#include "engine/audio/audio_listener.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/time.hpp"
#include "engine/data/file_bytes.hpp"
#include "engine/input/input_script.hpp"
#include "engine/math/color.hpp"
#include "engine/prefs/player_prefs.hpp"
#include "engine/prefs/preference_store.hpp"
#include "engine/render/image_codec.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "tests/support/engine_fixture.hpp"
#include "tests/support/finger_path.hpp"
#include "tests/support/run_program.hpp"
#include "tests/support/scene_objects.hpp"
#include "tests/support/temp_dir.hpp"
#include "widgets/audio_source_pool.hpp"
#include "widgets/vgui_element.hpp"
#include "widgets/vgui_material_switch.hpp"
#include "widgets/vgui_option_cycler.hpp"
#include "widgets/vgui_pager.hpp"
#include "widgets/vgui_popup.hpp"
#include "widgets/vgui_radio_group.hpp"
#include "widgets/vgui_text_input.hpp"
#include "widgets/vgui_text_notify.hpp"

namespace {

using testing_support::Named;
using testing_support::On;

using engine::GameObject;

// The gallery's camera shows 15 x 10 world units on the 480 x 320 pointer
// space: 32 pixels a unit, the origin at the centre.
struct Spot {
  // World units, not pixels: x runs from -7.5 to 7.5 and y from -5 to 5 across the camera's view.
  float x;
  float y;
};
// Turns a world spot into the pointer's coordinates. For kNextPanel at (-5.4, 4.0) that gives 240
// - 172.8 = 67.2 across and 160 + 128 = 288 up.
std::string Tap(double time, Spot at) {
  return testing_support::TapScript(time, engine::Vector2(240.0f + 32.0f * at.x, 160.0f + 32.0f * at.y));
}

// Backspaces typed into the open keyboard.
std::string Erase(double time, int count) {
  // The backspaces all carry the same time, so the text typed after them needs a later one. The
  // count must cover what the field holds at the start, as the tests compare the label with the
  // whole new name.
  std::string keys;
  for (int i = 0; i < count; ++i) keys += std::to_string(time) + " key backspace\n";
  return keys;
}

// The same spots aim the taps and centre the pixel counts in the picture test, so a widget moved
// in the scene has to be moved here too.
constexpr Spot kNextPanel{-5.4f, 4.0f};
constexpr Spot kSendSeven{-5.4f, 3.0f};
constexpr Spot kPanelC{-5.4f, 2.0f};
constexpr Spot kHideCheck{-5.4f, 1.0f};
constexpr Spot kWait{-5.4f, 0.0f};
constexpr Spot kLocked{-5.4f, -1.0f};
constexpr Spot kGoldMedal{-5.4f, -2.0f};
constexpr Spot kNotice{-5.4f, -3.0f};
constexpr Spot kLateNotice{-5.4f, -4.0f};
constexpr Spot kPageNext{2.5f, -4.05f};
constexpr Spot kEditName{6.75f, 4.0f};
constexpr Spot kLevel{5.2f, 3.0f};

// Runs the gallery inside the test process on scripted input. A test calls Play once, steps the
// clock with RunUntil and reads the widgets by their object names.
class Gallery : public testing_support::EngineTest {
 protected:
  // The input lock is a static, so its value would otherwise carry over from whatever test ran
  // before in this process.
  Gallery() {
    UseGameAssets();
    RegisterAllTypes();
    VGUIElement::inputLocked = false;
  }
  // A test that stops while the delayed button holds the lock must not leave the next one with its
  // taps refused.
  ~Gallery() override { VGUIElement::inputLocked = false; }

  // Times in the script are seconds of the game clock that RunUntil waits on. An empty script
  // plays the scene with no input at all.
  void Play(const std::string& script) {
    StartEngine().SetInputFeed(
        std::make_unique<engine::detail::InputScript>(engine::detail::InputScript::Parse(script, "gallery")));
    Load("gallery");
  }
  // Runs until the game clock reaches the time.
  void RunUntil(double time) {
    while (engine::Time::time() < time - 1e-6) RunFrames(1);
  }
  // Hands out the board's own list, not a copy, so each call sees the messages received so far.
  // The scene must be loaded first.
  static const std::vector<std::string>& Heard() { return On<GalleryBoard>("Board").heard; }
  // The pool source that last played, by the pool's turn.
  static engine::AudioSource& LastPooledSource() {
    // The source before `next` in the ring is the one wanted. Adding count first keeps the index
    // from going negative: with 4 sources and next at 0, (0 + 4 - 1) % 4 is 3. The pool must
    // already hold sources, since count is the divisor. Read it soon after the sound in question,
    // because a later one moves the turn on.
    const int count = static_cast<int>(AudioSourcePool::sources.size());
    return *AudioSourcePool::sources[static_cast<std::size_t>((AudioSourcePool::next + count - 1) % count)];
  }
};

TEST_F(Gallery, TapsDriveEveryWidgetThroughTheTouchRaycaster) {
  // Saved before the scene loads, so that the scene's sound scripts find it when they start.
  engine::PlayerPrefs::SetFloat("effectsVolume", 0.5f);
  // One timeline for the whole test. Most checks come 0.1 s after their tap, so moving a time here
  // means moving its checks as well. The tap at 3.3 falls on purpose inside the one-second lock
  // begun at 3.0, while the one at 4.5 comes after its release.
  Play(Tap(1.0, kNextPanel) + Tap(1.5, kSendSeven) + Tap(2.0, kPanelC) + Tap(2.5, kHideCheck) +
       Tap(3.0, kWait) + Tap(3.3, kSendSeven) + Tap(4.5, kLocked) + Tap(5.0, kGoldMedal) + Tap(5.5, kNotice) +
       Tap(8.0, kLateNotice) + Tap(11.0, kPageNext) + Tap(11.5, kLevel) + Tap(12.0, kEditName) +
       Erase(12.4, 6) + "12.5 text Robin\n12.6 key return\n");

  // The popup comes up by itself half a second in and is ready once its clip has run.
  auto& popup = On<VGUIPopup>("Popup");
  RunUntil(0.45);
  EXPECT_FALSE(popup.IsVisible());
  RunUntil(0.6);
  // The popup counts as shown as soon as it starts to come in, but as ready only at the end of its
  // clip, which is why 0.6 and 0.8 give different answers.
  EXPECT_TRUE(popup.shown);
  EXPECT_FALSE(popup.ready);
  RunUntil(0.8);
  EXPECT_TRUE(popup.ready);
  // Has to be read before the tap at 1.0, whose click becomes the last pooled sound.
  EXPECT_EQ(LastPooledSource().clip()->name(), "popup_in");
  EXPECT_FLOAT_EQ(LastPooledSource().volume(), 0.5f) << "scaled by the saved effects volume";
  // The scene's sound scripts: music at its default volume, the listener at the effects volume.
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.5f);
  auto& music = On<engine::AudioSource>("Music");
  EXPECT_TRUE(music.isPlaying());
  EXPECT_TRUE(music.loop());
  EXPECT_FLOAT_EQ(music.volume(), 0.3f);
  // The ball has fallen into the bell's trigger.
  EXPECT_TRUE(On<engine::AudioSource>("Bell").isPlaying());

  // The first tap also dismisses the popup, which goes out with its clip.
  RunUntil(1.1);
  // Compares addresses, so the selection must be the scene's own Panel B object and not merely one
  // with an equal name.
  EXPECT_EQ(On<VGUIRadioGroup>("Screens").selected.get(), &Named("Panel B"));
  EXPECT_FALSE(Named("Panel A").active());
  EXPECT_EQ(LastPooledSource().clip()->name(), "click");
  // `shown` drops at the tap itself; IsVisible is checked only at 1.45, once the closing clip has
  // had time to run.
  EXPECT_FALSE(popup.shown);
  RunUntil(1.45);
  EXPECT_FALSE(popup.IsVisible());

  RunUntil(1.6);
  // The whole list is compared, which also proves that the earlier tap on the panel button sent
  // the board nothing.
  EXPECT_EQ(Heard(), std::vector<std::string>{"A message with 7"});
  EXPECT_TRUE(On<engine::Animation>("sendSeven").isPlaying());
  RunUntil(2.1);
  EXPECT_EQ(On<VGUIRadioGroup>("Screens").selected.get(), &Named("Panel C"));
  EXPECT_TRUE(Named("Panel C").active());
  RunUntil(2.6);
  EXPECT_FALSE(Named("Check").active());

  // The delayed button holds the lock for its second; a tap meanwhile is refused.
  RunUntil(3.1);
  EXPECT_TRUE(VGUIElement::IsInputLocked());
  // Just short of the second's end: the count is still 1 because the tap at 3.3 was refused and
  // the delayed message is not yet due. By 4.1 that message has arrived and the lock is free.
  RunUntil(3.9);
  EXPECT_EQ(Heard().size(), 1u);
  RunUntil(4.1);
  EXPECT_FALSE(VGUIElement::IsInputLocked());
  EXPECT_EQ(Heard().back(), "A message without argument");
  EXPECT_EQ(Heard().size(), 2u);

  // The lock was released before this tap, so only the button's own disabled state can explain the
  // silence.
  RunUntil(4.6);
  EXPECT_EQ(Heard().size(), 2u) << "the disabled button sends nothing";
  RunUntil(5.1);
  EXPECT_EQ(On<VGUIMaterialSwitch>("Medal").targetRenderer->sharedMaterial()->name(), "medal_win");

  // A notice at once, then one after a two-second wait.
  auto& notice = On<VGUITextNotify>("Notice");
  RunUntil(5.6);
  EXPECT_EQ(notice.label->GetText(), "A notice, shown at once");
  EXPECT_TRUE(notice.shown);
  // The second notice was asked for at 8.0 and is due at 10.0. Until then the label has to keep
  // the first text, hence one check at 8.1 and another at 10.1.
  RunUntil(8.1);
  EXPECT_TRUE(notice.IsVisible());
  EXPECT_EQ(notice.label->GetText(), "A notice, shown at once");
  RunUntil(10.1);
  EXPECT_EQ(notice.label->GetText(), "A notice, shown after a wait");
  EXPECT_EQ(notice.holdCount, 0);

  RunUntil(11.1);
  // Pages count from 0, so this is the second page, the first on which there is something to go
  // back to.
  EXPECT_EQ(On<VGUIPager>("Pages").page, 1);
  EXPECT_TRUE(Named("pagePrevious").active());
  RunUntil(11.6);
  EXPECT_EQ(On<VGUIOptionCycler>("level").GetSelected(), "Normal");
  RunUntil(12.1);
  EXPECT_TRUE(On<VGUITextInput>("name").IsEditing());
  RunUntil(12.8);
  EXPECT_FALSE(On<VGUITextInput>("name").IsEditing());
  EXPECT_EQ(On<VGUITextInput>("name").label->GetText(), "Robin");
  EXPECT_EQ(Heard().back(), "A message without argument") << "a completed input sends the input's message";
  RunUntil(14.0);
  EXPECT_NEAR(Named("Pages").transform().position().x, -20.0f, 0.05f) << "the strip slid to page 2";
}

// The first run is a separate process, so the preferences file is the only thing that can carry
// the values over to the second.
TEST_F(Gallery, RememberedValuesSurviveARestartOfTheProgram) {
  testing_support::TempDir folder;
  const std::string prefs = folder.File("prefs.sqlite");
  const std::string script = folder.File("taps.txt");
  // The stream is a temporary that closes at the end of this statement, so the script is complete
  // on disk before the program starts.
  std::ofstream(script) << Tap(0.5, kPageNext) + Tap(1.0, kPageNext) + Tap(1.5, kLevel) + Tap(2.0, kLevel) +
                               Tap(2.5, kEditName) + Erase(2.9, 6) + "3.0 text Sam\n3.1 key return\n";
  // Four seconds leave the program 0.9 s after the last key at 3.1 to finish the edit and save.
  const auto run = testing_support::RunProgram(
      testing_support::BuildPath("app/slipmark").string(),
      {"--headless", "--scene", "gallery", "--input", script, "--seconds", "4", "--prefs", prefs});
  ASSERT_EQ(run.exitCode, 0) << run.output;

  // Opened before the scene loads, since the widgets take up their remembered values as they
  // start.
  ASSERT_TRUE(engine::detail::PreferenceStore::Instance().Open(prefs));
  Play("");
  RunFrames(2);
  // Two taps moved the pager from page 0 to page 2, the last one, so the next arrow is hidden.
  EXPECT_EQ(On<VGUIPager>("Pages").page, 2);
  EXPECT_FALSE(Named("pageNext").active());
  EXPECT_EQ(On<VGUIOptionCycler>("level").GetSelected(), "Hard");
  EXPECT_EQ(On<VGUITextInput>("name").label->GetText(), "Sam");
  // Lets go of the database file before its temporary folder goes out of scope.
  engine::detail::PreferenceStore::Instance().Close();
}

// The gallery rendered offscreen at 960 x 640 after one and a half seconds.
class GalleryPicture : public ::testing::Test {
 protected:
  // Runs the program once for the whole suite, with a fresh preferences file so that the pager
  // opens on its first page. If an assertion here fails, image stays null, and the test checks for
  // that first.
  static void SetUpTestSuite() {
    static testing_support::TempDir folder;
    const std::string file = folder.File("gallery.png");
    const auto run =
        testing_support::RunProgram(testing_support::BuildPath("app/slipmark").string(),
                                    {"--scene", "gallery", "--screenshot", file, "--screenshot-frame", "90",
                                     "--prefs", folder.File("prefs.sqlite"), "--mute"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    image = std::make_unique<engine::detail::DecodedImage>(
        engine::detail::DecodeImage(engine::detail::ReadFileBytes(file), file));
  }
  // How many pixels of the world rectangle (centre, half sizes) pass the test.
  static int Count(Spot centre, float halfWidth, float halfHeight,
                   const std::function<bool(int, int, int)>& test) {
    // The picture has two pixels for each pointer pixel, so 64 a world unit. Around kPageNext with
    // a half width of 0.3, the columns run from 620 up to but not including 659. The rectangle
    // must lie within the picture, as the indices are not checked.
    int count = 0;
    const int x0 = static_cast<int>(2.0f * (240.0f + 32.0f * (centre.x - halfWidth)));
    const int x1 = static_cast<int>(2.0f * (240.0f + 32.0f * (centre.x + halfWidth)));
    const int y0 = static_cast<int>(2.0f * (160.0f + 32.0f * (centre.y - halfHeight)));
    const int y1 = static_cast<int>(2.0f * (160.0f + 32.0f * (centre.y + halfHeight)));
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        // Rows of the picture run from the bottom, as the pointer's do.
        const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image->width) +
                                static_cast<std::size_t>(x)) *
                               4;
        count += test(image->rgba[at], image->rgba[at + 1], image->rgba[at + 2]) ? 1 : 0;
      }
    }
    return count;
  }
  static inline std::unique_ptr<engine::detail::DecodedImage> image;
};

// The limits on blue keep Orange (below 80) and White (above 230) apart, so no pixel passes both.
bool Orange(int r, int g, int b) { return r > 180 && g > 80 && g < 150 && b < 80; }
bool White(int r, int g, int b) { return r > 230 && g > 230 && b > 230; }
// Allows 3 either way in each channel, so red passes from 38 to 44.
bool Background(int r, int g, int b) {
  return std::abs(r - 41) < 4 && std::abs(g - 51) < 4 && std::abs(b - 69) < 4;
}
bool NotBackground(int r, int g, int b) { return !Background(r, g, b); }

TEST_F(GalleryPicture, ShowsEveryWidget) {
  ASSERT_TRUE(image);
  ASSERT_EQ(image->width, 960);
  struct Widget {
    const char* what;
    Spot centre;
    float halfWidth;
    float halfHeight;
    bool (*test)(int, int, int);
    // A floor well below the full area, to leave room for edges and shapes. The selected panel's
    // rectangle holds 217 x 109 = 23653 pixels, and 15000 of them must differ from the background.
    int atLeast;
  };
  const Widget widgets[] = {
      {"button texts", kSendSeven, 1.0f, 0.25f, White, 80},
      {"the disabled button's lock overlay", {-4.2f, -1.0f}, 0.25f, 0.25f, Orange, 150},
      {"the title", {0.0f, 4.45f}, 2.5f, 0.3f, White, 400},
      {"the selected panel", {0.0f, 2.75f}, 1.7f, 0.85f, NotBackground, 15000},
      {"the text list's lines", {0.0f, 0.75f}, 1.2f, 0.55f, White, 200},
      {"the board's label", {0.0f, -0.45f}, 1.5f, 0.2f, White, 150},
      {"the popup's frame", {0.0f, -1.55f}, 2.2f, 0.55f, Orange, 800},
      {"the notice's frame", {0.0f, -2.8f}, 2.2f, 0.55f, Orange, 800},
      {"the pager's page", {0.0f, -4.05f}, 1.2f, 0.25f, White, 150},
      {"the pager's next arrow", kPageNext, 0.3f, 0.3f, Orange, 250},
      {"the name input", {4.7f, 4.0f}, 1.2f, 0.3f, Orange, 2500},
      {"the option cycler", kLevel, 1.5f, 0.3f, Orange, 3500},
      {"the medal", {4.4f, 1.7f}, 0.6f, 0.6f, NotBackground, 1200},
      {"the check mark", {6.0f, 1.7f}, 0.5f, 0.5f, Orange, 300},
      {"the resting ball", {5.2f, -3.55f}, 0.3f, 0.3f, White, 300},
  };
  for (const Widget& widget : widgets) {
    // Failures here do not stop the loop, so one run names all the widgets that are missing.
    EXPECT_GE(Count(widget.centre, widget.halfWidth, widget.halfHeight, widget.test), widget.atLeast)
        << widget.what;
  }
  // Each button's face; the disabled one is grey.
  for (const Spot button :
       {kNextPanel, kSendSeven, kPanelC, kHideCheck, kWait, kGoldMedal, kNotice, kLateNotice}) {
    // Samples a patch of about 19 by 25 pixels near the button's left end, clear of the text in
    // the middle. The buttons share their x, so y is enough to tell which one failed.
    EXPECT_GE(Count({button.x - 1.2f, button.y}, 0.15f, 0.2f, Orange), 200) << button.y;
  }
  EXPECT_EQ(Count({kLocked.x - 1.2f, kLocked.y}, 0.15f, 0.2f, Orange), 0);
  // Without this check, a button that was not drawn at all would also pass the one for no orange.
  EXPECT_GE(Count({kLocked.x - 1.2f, kLocked.y}, 0.15f, 0.2f, NotBackground), 200);
  // The mirror image of kPageNext, where the previous arrow would be; a single stray pixel is
  // enough to fail.
  EXPECT_EQ(Count({-2.5f, -4.05f}, 0.3f, 0.3f, NotBackground), 0) << "no previous arrow on the first page";
}

}  // namespace
