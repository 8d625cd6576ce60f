// Typing in the menu's name and motto fields as the player sees it, rendered offscreen by the program and
// driven by input scripts: the field shows a caret from the tap on and the text as it is typed, a name
// longer than the name field's 16 characters shows where it stops, an empty Return says that a name is
// needed, and names in Japanese and Korean show in their own letters. Each picture is one run of the
// program up to its frame; they stay in the build folder as menu_typing_<what>.png.

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>

#include "engine/math/vector2.hpp"
#include "tests/app/menu_layout.hpp"
#include "tests/support/screen_picture.hpp"
#include "tests/support/screenshot.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

using app_test::Area;
using engine::Vector2;
using testing_support::ScreenPicture;

const app_test::MenuLayout& Layout() {
  static const app_test::MenuLayout layout;
  return layout;
}

// Inside the field's frame.
Area Field(const std::string& face) {
  const Area whole = Layout().Place(face);
  return {whole.centre, whole.size - Vector2(8.0f, 8.0f)};
}

// The line under the name field where the notice shows.
Area NoticeLine() { return {Layout().Place("nameNotice").centre, Vector2(7.0f * 32.0f, 14.0f)}; }

// A first run: One player asks for the name, and the name field is tapped a second into the run. The
// script's own lines come from 1.5 s on.
std::string NameScript(const std::string& then) {
  return Layout().Tap("onePlayer", 0.5) + Layout().Tap("nameField", 1.0) + then;
}
std::string MottoScript(const std::string& then) {
  return Layout().Tap("extrasButton", 0.5) + Layout().Tap("mottoField", 1.0) + then;
}

// Frames at 60 a second: before the field's tap, after it, after the events at 1.5 s and at 2.0 s.
constexpr int kBeforeTap = 50;
constexpr int kTapped = 80;
constexpr int kAfterFirst = 100;
constexpr int kAfterSecond = 130;

// The run keeps its saved data in prefs, or in a store of its own when none is given.
ScreenPicture Shoot(const std::string& what, const std::string& script, int frame,
                    const std::string& prefs = "") {
  testing_support::ScreenshotRun run;
  run.frame = frame;
  run.file = testing_support::BuildPath("menu_typing_" + what + ".png").string();
  run.scale = 1;
  run.prefs = prefs;
  run.script = script;
  ScreenPicture picture = testing_support::Screenshot(run);
  if (picture.width() != 480 || picture.height() != 320) {
    throw std::runtime_error(what + ": not a 480 x 320 picture");
  }
  return picture;
}

// Calls test with each pixel of the area (the pictures are at scale 1: a picture pixel a pointer pixel).
template <class Test>
int CountIn(const Area& area, const Test& test) {
  int count = 0;
  for (int y = static_cast<int>(area.centre.y - area.size.y / 2); y < area.centre.y + area.size.y / 2; ++y) {
    for (int x = static_cast<int>(area.centre.x - area.size.x / 2); x < area.centre.x + area.size.x / 2;
         ++x) {
      count += test(x, y) ? 1 : 0;
    }
  }
  return count;
}

// Text over the field's dark face: white, or the notice's light orange.
int Ink(const ScreenPicture& picture, const Area& area) {
  return CountIn(area, [&](int x, int y) {
    const std::array<int, 3> pixel = picture.Pixel(x, y);
    return pixel[0] + pixel[1] + pixel[2] > 450;
  });
}

int Changed(const ScreenPicture& a, const ScreenPicture& b, const Area& area) {
  return CountIn(area, [&](int x, int y) { return a.Pixel(x, y) != b.Pixel(x, y); });
}

// The caret stands alone in the middle of an empty field: a thin upright stroke.
constexpr int kCaretInk = 30;

TEST(MenuTyping, ANameShowsAsItIsTypedAfterTheCaretThatTheTapBrings) {
  const std::string script = NameScript("1.5 text Robin\n");
  const Area field = Field("nameFieldFace");
  const ScreenPicture before = Shoot("name_before_tap", script, kBeforeTap);
  const ScreenPicture tapped = Shoot("name_tapped", script, kTapped);
  const ScreenPicture typed = Shoot("name_typed", script, kAfterFirst);
  EXPECT_EQ(Ink(before, field), 0);
  EXPECT_GT(Ink(tapped, field), 0) << "the caret";
  EXPECT_LT(Ink(tapped, field), kCaretInk);
  EXPECT_GT(Ink(tapped, {field.centre, Vector2(6.0f, field.size.y)}), 0) << "the caret, in the middle";
  EXPECT_GT(Changed(tapped, typed, field), 100);
  EXPECT_GT(Ink(typed, field), 3 * Ink(tapped, field));
}

TEST(MenuTyping, AMottoShowsAsItIsTypedAndOnceReturnIsPressedAsASavedMottoShows) {
  const testing_support::TempDir folder;
  const std::string prefs = folder.File("prefs.sqlite");
  const std::string script = MottoScript("1.5 text Fast and steady\n2.0 key return\n");
  const Area field = Field("mottoFieldFace");
  const ScreenPicture tapped = Shoot("motto_tapped", script, kTapped);
  const ScreenPicture typed = Shoot("motto_typed", script, kAfterFirst);
  const ScreenPicture done = Shoot("motto_done", script, kAfterSecond, prefs);
  EXPECT_GT(Ink(tapped, field), 0);
  EXPECT_LT(Ink(tapped, field), kCaretInk);
  EXPECT_GT(Changed(tapped, typed, field), 100);
  EXPECT_GT(Ink(done, field), 100);
  EXPECT_GT(Changed(typed, done, field), 0) << "the caret goes";
  // The next run shows the saved motto without a keyboard: the same field, caret and all gone.
  const ScreenPicture saved = Shoot("motto_saved", Layout().Tap("extrasButton", 0.5), kAfterSecond, prefs);
  EXPECT_EQ(Changed(done, saved, field), 0);
}

TEST(MenuTyping, JapaneseAndKoreanNamesShowInTheirOwnLettersNotAsBoxes) {
  const Area field = Field("nameFieldFace");
  // Thai, which the game's fonts lack, shows one box a character: the same count of boxes.
  const struct {
    const char* what;
    std::string name;
    std::string boxes;
  } names[] = {{"japanese", "山田さくら", "กขคฆง"}, {"korean", "김민준", "กขค"}};
  for (const auto& name : names) {
    SCOPED_TRACE(name.what);
    const ScreenPicture shown = Shoot(name.what, NameScript("1.5 text " + name.name + "\n"), kAfterFirst);
    const ScreenPicture boxes =
        Shoot(std::string(name.what) + "_as_boxes", NameScript("1.5 text " + name.boxes + "\n"), kAfterFirst);
    EXPECT_GT(Ink(shown, field), 100);
    EXPECT_GT(Changed(shown, boxes, field), 100);
  }
}

TEST(MenuTyping, ANameShowsWhereItStopsAtTheFieldsSixteenCharacters) {
  const Area field = Field("nameFieldFace");
  const std::string sixteen = "ABCDEFGHIJKLMNOP";
  const ScreenPicture whole = Shoot("name_16", NameScript("1.5 text " + sixteen + "\n"), kAfterFirst);
  const ScreenPicture cut = Shoot("name_20", NameScript("1.5 text " + sixteen + "QRST\n"), kAfterFirst);
  const ScreenPicture longer =
      Shoot("name_24", NameScript("1.5 text " + sixteen + "QRSTUVWX\n"), kAfterFirst);
  EXPECT_GT(Changed(whole, cut, field), 0) << "the cut mark";
  EXPECT_EQ(Changed(cut, longer, field), 0) << "nothing beyond the cut shows";
}

TEST(MenuTyping, AnEmptyReturnSaysThatANameIsNeeded) {
  const std::string script = NameScript("1.5 key return\n");
  const ScreenPicture open = Shoot("name_open", script, kTapped);
  const ScreenPicture refused = Shoot("name_refused", script, kAfterFirst);
  EXPECT_EQ(Ink(open, NoticeLine()), 0);
  EXPECT_GT(Ink(refused, NoticeLine()), 100);
  EXPECT_EQ(Ink(refused, Field("nameFieldFace")), 0) << "the keyboard closed and the field stays empty";
}

}  // namespace
