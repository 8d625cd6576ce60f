// Typing in the menu's name and motto fields as the player sees it, rendered offscreen by the program and
// driven by input scripts: the field shows a caret from the tap on and the text as it is typed, a name
// longer than the name field's 16 characters shows where it stops, an empty Return says that a name is
// needed, and names in Japanese and Korean show in their own letters. Each picture is one run of the
// program up to its frame; they stay in the build folder as menu_typing_<what>.png.

#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/data/file_bytes.hpp"
#include "engine/math/vector2.hpp"
#include "engine/render/image_codec.hpp"
#include "tests/support/finger_path.hpp"
#include "tests/support/run_program.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

using engine::Vector2;
using engine::detail::DecodedImage;

// A rectangle of the 480 x 320 screen in pointer pixels (origin at the bottom left).
struct Area {
  Vector2 centre;
  Vector2 size;
};

// Where the menu scene puts an object, with its parents' places and scales applied: the camera shows
// 15 x 10 units on the screen, centred on the origin.
Area Place(const std::string& id) {
  static const nlohmann::json scene =
      nlohmann::json::parse(engine::detail::ReadFileBytes("assets/scenes/Menu.json"));
  std::map<std::string, const nlohmann::json*> objects;
  for (const nlohmann::json& object : scene.at("objects")) objects[object.at("id")] = &object;
  Vector2 position(0.0f, 0.0f);
  Vector2 scale(1.0f, 1.0f);
  for (auto found = objects.find(id); found != objects.end();
       found = objects.find(found->second->value("parent", std::string()))) {
    const nlohmann::json transform = found->second->value("transform", nlohmann::json::object());
    const std::vector<float> at = transform.value("position", std::vector<float>{0, 0, 0});
    const std::vector<float> size = transform.value("scale", std::vector<float>{1, 1, 1});
    position = Vector2(at[0] + size[0] * position.x, at[1] + size[1] * position.y);
    scale = Vector2(size[0] * scale.x, size[1] * scale.y);
  }
  if (objects.count(id) == 0) throw std::runtime_error("the menu scene has no object " + id);
  return {Vector2(240.0f, 160.0f) + position * 32.0f, scale * 32.0f};
}

// Inside the field's frame.
Area Field(const std::string& face) {
  const Area whole = Place(face);
  return {whole.centre, whole.size - Vector2(8.0f, 8.0f)};
}

// The line under the name field where the notice shows.
Area NoticeLine() { return {Place("nameNotice").centre, Vector2(7.0f * 32.0f, 14.0f)}; }

std::string Tap(const std::string& id, double at) { return testing_support::TapScript(at, Place(id).centre); }

// A first run: One player asks for the name, and the name field is tapped a second into the run. The
// script's own lines come from 1.5 s on.
std::string NameScript(const std::string& then) {
  return Tap("onePlayer", 0.5) + Tap("nameField", 1.0) + then;
}
std::string MottoScript(const std::string& then) {
  return Tap("extrasButton", 0.5) + Tap("mottoField", 1.0) + then;
}

// Frames at 60 a second: before the field's tap, after it, after the events at 1.5 s and at 2.0 s.
constexpr int kBeforeTap = 50;
constexpr int kTapped = 80;
constexpr int kAfterFirst = 100;
constexpr int kAfterSecond = 130;

// The run keeps its saved data in prefs, or in a store of its own when none is given.
DecodedImage Shoot(const std::string& what, const std::string& script, int frame, std::string prefs = "") {
  const testing_support::TempDir folder;
  const std::string input = folder.File("input.txt");
  std::ofstream(input) << script;
  if (prefs.empty()) prefs = folder.File("prefs.sqlite");
  const std::string file = testing_support::BuildPath("menu_typing_" + what + ".png").string();
  const auto run =
      testing_support::RunProgram(testing_support::BuildPath("app/slipmark").string(),
                                  {"--screenshot", file, "--screenshot-frame", std::to_string(frame),
                                   "--scale", "1", "--prefs", prefs, "--input", input, "--mute"});
  if (run.exitCode != 0) throw std::runtime_error("the " + what + " run failed: " + run.output);
  DecodedImage image = engine::detail::DecodeImage(engine::detail::ReadFileBytes(file), file);
  if (image.width != 480 || image.height != 320) throw std::runtime_error(what + ": not a 480 x 320 picture");
  return image;
}

// Calls test with the offset of each pixel of the area (decoded rows run from the bottom, as the
// pointer's do).
template <class Test>
int CountIn(const Area& area, const Test& test) {
  int count = 0;
  for (int y = static_cast<int>(area.centre.y - area.size.y / 2); y < area.centre.y + area.size.y / 2; ++y) {
    for (int x = static_cast<int>(area.centre.x - area.size.x / 2); x < area.centre.x + area.size.x / 2;
         ++x) {
      count += test((static_cast<std::size_t>(y) * 480 + static_cast<std::size_t>(x)) * 4) ? 1 : 0;
    }
  }
  return count;
}

// Text over the field's dark face: white, or the notice's light orange.
int Ink(const DecodedImage& image, const Area& area) {
  return CountIn(
      area, [&](std::size_t at) { return image.rgba[at] + image.rgba[at + 1] + image.rgba[at + 2] > 450; });
}

int Changed(const DecodedImage& a, const DecodedImage& b, const Area& area) {
  return CountIn(area, [&](std::size_t at) {
    return a.rgba[at] != b.rgba[at] || a.rgba[at + 1] != b.rgba[at + 1] || a.rgba[at + 2] != b.rgba[at + 2];
  });
}

// The caret stands alone in the middle of an empty field: a thin upright stroke.
constexpr int kCaretInk = 30;

TEST(MenuTyping, ANameShowsAsItIsTypedAfterTheCaretThatTheTapBrings) {
  const std::string script = NameScript("1.5 text Robin\n");
  const Area field = Field("nameFieldFace");
  const DecodedImage before = Shoot("name_before_tap", script, kBeforeTap);
  const DecodedImage tapped = Shoot("name_tapped", script, kTapped);
  const DecodedImage typed = Shoot("name_typed", script, kAfterFirst);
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
  const DecodedImage tapped = Shoot("motto_tapped", script, kTapped);
  const DecodedImage typed = Shoot("motto_typed", script, kAfterFirst);
  const DecodedImage done = Shoot("motto_done", script, kAfterSecond, prefs);
  EXPECT_GT(Ink(tapped, field), 0);
  EXPECT_LT(Ink(tapped, field), kCaretInk);
  EXPECT_GT(Changed(tapped, typed, field), 100);
  EXPECT_GT(Ink(done, field), 100);
  EXPECT_GT(Changed(typed, done, field), 0) << "the caret goes";
  // The next run shows the saved motto without a keyboard: the same field, caret and all gone.
  const DecodedImage saved = Shoot("motto_saved", Tap("extrasButton", 0.5), kAfterSecond, prefs);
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
    const DecodedImage shown = Shoot(name.what, NameScript("1.5 text " + name.name + "\n"), kAfterFirst);
    const DecodedImage boxes =
        Shoot(std::string(name.what) + "_as_boxes", NameScript("1.5 text " + name.boxes + "\n"), kAfterFirst);
    EXPECT_GT(Ink(shown, field), 100);
    EXPECT_GT(Changed(shown, boxes, field), 100);
  }
}

TEST(MenuTyping, ANameShowsWhereItStopsAtTheFieldsSixteenCharacters) {
  const Area field = Field("nameFieldFace");
  const std::string sixteen = "ABCDEFGHIJKLMNOP";
  const DecodedImage whole = Shoot("name_16", NameScript("1.5 text " + sixteen + "\n"), kAfterFirst);
  const DecodedImage cut = Shoot("name_20", NameScript("1.5 text " + sixteen + "QRST\n"), kAfterFirst);
  const DecodedImage longer = Shoot("name_24", NameScript("1.5 text " + sixteen + "QRSTUVWX\n"), kAfterFirst);
  EXPECT_GT(Changed(whole, cut, field), 0) << "the cut mark";
  EXPECT_EQ(Changed(cut, longer, field), 0) << "nothing beyond the cut shows";
}

TEST(MenuTyping, AnEmptyReturnSaysThatANameIsNeeded) {
  const std::string script = NameScript("1.5 key return\n");
  const DecodedImage open = Shoot("name_open", script, kTapped);
  const DecodedImage refused = Shoot("name_refused", script, kAfterFirst);
  EXPECT_EQ(Ink(open, NoticeLine()), 0);
  EXPECT_GT(Ink(refused, NoticeLine()), 100);
  EXPECT_EQ(Ink(refused, Field("nameFieldFace")), 0) << "the keyboard closed and the field stays empty";
}

}  // namespace
