// The gallery's keyboards and resource debug screen as a player meets them,
// drawn offscreen in this process and driven by input scripts: a button opens
// each keyboard, taps on its keys type a name that the gallery then shows,
// and the debug screen's rows count what the scene has loaded. The frames
// stay in the build folder as gallery_<what>.png.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/all_types.hpp"
#include "app/gallery_key_picture.hpp"
#include "app/gallery_name_keyboard.hpp"
#include "app/key_picture_layout.hpp"
#include "engine/core/time.hpp"
#include "engine/data/file_bytes.hpp"
#include "engine/input/input_script.hpp"
#include "engine/render/image_codec.hpp"
#include "engine/scene/container.hpp"
#include "engine/scene/game_object.hpp"
#include "menu/gui_keyboard.hpp"
#include "race/touch_raycaster.hpp"
#include "tests/engine/render/offscreen_fixture.hpp"
#include "tests/support/finger_path.hpp"
#include "tests/support/scene_objects.hpp"
#include "tests/support/temp_dir.hpp"
#include "tests/widgets/gui_texts.hpp"
#include "widgets/resource_debug_gui.hpp"
#include "widgets/vgui_element.hpp"
#include "widgets/vgui_label.hpp"
#include "widgets/vgui_radio_group.hpp"

namespace {

using testing_support::Named;
using testing_support::On;

using engine::Color;
using engine::GameObject;
using engine::Rect;
using engine::Vector2;
using testing_support::TapScript;

// Where the keyboards' prefab puts an object (its instance stands at the origin), in pointer pixels: the
// camera shows 15 x 10 units on the 480 x 320 screen, centred on the origin.
Vector2 PrefabSpot(const std::string& id) {
  const nlohmann::json prefab =
      nlohmann::json::parse(engine::detail::ReadFileBytes("assets/prefabs/gallery_keyboards.json"));
  for (const nlohmann::json& object : prefab.at("objects")) {
    if (object.at("id") != id) continue;
    const std::vector<float> at = object.at("transform").at("position").get<std::vector<float>>();
    return {240.0f + 32.0f * at[0], 160.0f + 32.0f * at[1]};
  }
  throw std::runtime_error("the keyboards' prefab has no object " + id);
}

// Taps a fifth of a second apart from the time on.
std::string Taps(double time, const std::vector<Vector2>& spots) {
  std::string script;
  for (const Vector2& spot : spots) {
    script += TapScript(time, spot);
    time += 0.2;
  }
  return script;
}

// The middle of a GUI rectangle as a pointer position.
Vector2 Middle(const Rect& rect) { return {rect.center().x, 320.0f - rect.center().y}; }

// The middle of the picture keyboard's key that types the character (its first key in the layout).
Vector2 PictureKey(char key) {
  const int left = (480 - key_picture::kWidth) / 2;
  const int top = (320 - key_picture::kHeight) / 2;
  const std::vector<key_picture::Row> rows = key_picture::Rows();
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const std::size_t column = rows[r].keys.find(key);
    if (column == std::string::npos) continue;
    const float x = static_cast<float>(left + rows[r].x0) + 40.0f * static_cast<float>(column) + 20.0f;
    const float y = static_cast<float>(top + key_picture::kRowHeight * static_cast<int>(r)) + 20.0f;
    return {x, 320.0f - y};
  }
  throw std::runtime_error(std::string("the picture has no key ") + key);
}

std::vector<std::string> Texts() {
  std::vector<std::string> texts;
  for (const ui_test::DrawnText& drawn : ui_test::ReadDrawnTexts()) texts.push_back(drawn.text);
  return texts;
}

bool Holds(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

const Color kGalleryBackground(0.16f, 0.2f, 0.27f);
const Color kKeyboardBox(0.086f, 0.118f, 0.188f);
const Color kLetterKey(0.855f, 0.424f, 0.11f);

class GalleryKeyboards : public testing_support::OffscreenTest {
 protected:
  GalleryKeyboards() {
    UseGameAssets();
    RegisterAllTypes();
    VGUIElement::inputLocked = false;
    GuiKeyboard::Reset();
  }
  ~GalleryKeyboards() override {
    VGUIElement::inputLocked = false;
    GuiKeyboard::Reset();
  }

  void Play(const std::string& script) {
    StartEngine().SetInputFeed(
        std::make_unique<engine::detail::InputScript>(engine::detail::InputScript::Parse(script, "keys")));
    LoadDrawn("gallery");
  }
  void RunUntil(double time) {
    while (engine::Time::time() < time - 1e-6) RunFrames(1);
  }
  // Captures the last frame and keeps it as build/gallery_<name>.png.
  void Keep(const std::string& name) {
    Capture();
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < 320; ++y) {
      for (int x = 0; x < 480; ++x) {
        const Color c = Pixel(x, y);
        for (float channel : {c.r, c.g, c.b, 1.0f})
          rgba.push_back(static_cast<std::uint8_t>(channel * 255.0f + 0.5f));
      }
    }
    engine::detail::WritePng(testing_support::BuildPath("gallery_" + name + ".png"), 480, 320, rgba);
  }
  // A pixel at GUI coordinates (origin at the top left).
  Color GuiPixel(int x, int y) const { return Pixel(x, 319 - y); }
  // How many pixels of the square around a pointer position pass the test.
  int CountAround(Vector2 centre, int half, bool (*test)(const Color&)) const {
    int count = 0;
    for (int y = static_cast<int>(centre.y) - half; y < static_cast<int>(centre.y) + half; ++y) {
      for (int x = static_cast<int>(centre.x) - half; x < static_cast<int>(centre.x) + half; ++x) {
        count += test(Pixel(x, y)) ? 1 : 0;
      }
    }
    return count;
  }
  // White text: light grey at least, as small text blends strokes thinner than a pixel.
  int Ink(Vector2 centre, int half) const {
    return CountAround(centre, half, [](const Color& c) { return c.r > 0.5f && c.g > 0.5f && c.b > 0.5f; });
  }
  static bool TouchesOn() { return Named("Main Camera").GetComponent<TouchRaycaster>()->enabled(); }
};

TEST_F(GalleryKeyboards, TheNameKeyboardCoversTheGalleryAndItsNameShowsOnceDone) {
  GuiKeyboard::Open("", 20);  // the key rectangles, which the host's open then keeps
  const auto key = [](std::size_t index) { return Middle(GuiKeyboard::keyRects->at(index)); };
  // Q lies over the gallery's Panel C button, which must not hear it.
  Play(TapScript(0.5, PrefabSpot("nameKeys")) +
       Taps(1.0, {key(0), key(GuiKeyboard::kClearKey), key(11), key(10), key(25)}) +
       TapScript(2.2, key(GuiKeyboard::kDoneKey)));

  RunUntil(0.4);
  Keep("keyboards_closed");
  for (const char* button : {"nameKeys", "pictureKeys", "debugSwitch"}) {
    // The button faces' orange, beside their captions.
    const auto orange = [](const Color& c) { return c.r > 0.7f && c.g > 0.3f && c.g < 0.6f && c.b < 0.3f; };
    EXPECT_GT(CountAround(PrefabSpot(button) - Vector2(14, 0), 5, orange), 60) << button;
  }
  EXPECT_GT(Ink(PrefabSpot("nameKeysName"), 12), 15) << "the name the keyboard opens with";

  while (!On<GalleryNameKeyboard>("nameKeys").IsEditing() && engine::Time::time() < 0.6) RunFrames(1);
  EXPECT_TRUE(On<GalleryNameKeyboard>("nameKeys").IsEditing());
  EXPECT_TRUE(Texts().empty()) << "nothing drawn in the frame of the press that opened it";
  RunUntil(0.8);
  Keep("name_keyboard");
  const std::vector<std::string> open = Texts();
  for (const char* text : {"Enter your name", "Robin", "Q", "V", "M", "Space", "Back", "Clear", "Done"}) {
    EXPECT_TRUE(Holds(open, text)) << text;
  }
  EXPECT_TRUE(Near(GuiPixel(2, 300), kKeyboardBox, 0.02f)) << "the box over the whole screen";
  EXPECT_TRUE(Near(GuiPixel(18, 88), kLetterKey, 0.02f)) << "the first letter key";
  EXPECT_FALSE(TouchesOn());

  RunUntil(2.0);
  EXPECT_EQ(GuiKeyboard::GetText(), "SAM");
  RunUntil(2.5);
  Keep("name_typed");
  EXPECT_FALSE(On<GalleryNameKeyboard>("nameKeys").IsEditing());
  EXPECT_EQ(On<VGUILabel>("nameKeysName").GetText(), "SAM");
  EXPECT_GT(Ink(PrefabSpot("nameKeysName"), 12), 15) << "the typed name on the gallery";
  EXPECT_TRUE(Near(GuiPixel(2, 300), kGalleryBackground, 0.02f)) << "the keyboard is gone";
  EXPECT_TRUE(Texts().empty());
  EXPECT_TRUE(TouchesOn());
  EXPECT_EQ(On<VGUIRadioGroup>("Screens").selected.get(), &Named("Panel A"));
}

TEST_F(GalleryKeyboards, ThePictureKeyboardTypesWhereItsPictureShowsTheKeys) {
  const std::vector<Vector2> erase(5, PictureKey(OnScreenKeyboard::backspaceKey));
  Play(TapScript(0.5, PrefabSpot("pictureKeys")) + Taps(1.0, erase) +
       Taps(2.0, {PictureKey('S'), PictureKey('A'), PictureKey('M')}) +
       TapScript(2.8, PictureKey(OnScreenKeyboard::enterKey)));

  RunUntil(0.8);
  Keep("picture_keyboard");
  const OnScreenKeyboard& keyboard = On<GalleryKeyPicture>("pictureKeys").keyboard;
  EXPECT_TRUE(keyboard.IsActive());
  EXPECT_EQ(Texts(), std::vector<std::string>{"Robin"}) << "the text on the keyboard's label";
  // The picture at its own size in the middle of the screen, texel for pixel.
  const std::string file = "assets/textures/ui/keyboard.png";
  const engine::detail::DecodedImage picture =
      engine::detail::DecodeImage(engine::detail::ReadFileBytes(file), file);
  ASSERT_EQ(picture.width, key_picture::kWidth);
  ASSERT_EQ(picture.height, key_picture::kHeight);
  int same = 0;
  int opaque = 0;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const std::size_t at = 4 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) +
                                  static_cast<std::size_t>(x));
      if (picture.rgba[at + 3] < 255) continue;
      ++opaque;
      const Color texel(picture.rgba[at] / 255.0f, picture.rgba[at + 1] / 255.0f,
                        picture.rgba[at + 2] / 255.0f);
      same += Near(Pixel(40 + x, 80 + y), texel, 0.02f) ? 1 : 0;
    }
  }
  EXPECT_GT(same, opaque * 95 / 100);

  RunUntil(2.7);
  EXPECT_EQ(keyboard.GetText(), "SAM") << "the press that opened it typed nothing";
  RunUntil(3.2);
  Keep("picture_typed");
  EXPECT_FALSE(keyboard.IsActive());
  EXPECT_EQ(On<VGUILabel>("pictureKeysName").GetText(), "SAM");
  EXPECT_GT(Ink(PrefabSpot("pictureKeysName"), 12), 15);
  EXPECT_TRUE(Texts().empty());
  EXPECT_TRUE(TouchesOn());
}

// The rows' counts against the scene's objects counted by its containers, and against the lists the
// gallery's switch writes to the log in the frame it shows the screen. The tap comes once the popup
// and the notice have come in, whose texts make meshes when they show.
TEST_F(GalleryKeyboards, TheDebugScreenCountsTheScenesLoadedObjects) {
  Play(TapScript(1.5, PrefabSpot("debugSwitch")));
  while (!Named("debugScreen").active() && engine::Time::time() < 1.6) RunFrames(1);
  Keep("debug_screen");
  std::vector<std::string> rows;
  for (const ui_test::DrawnText& drawn : ui_test::ReadDrawnTexts()) {
    const float top = 20.0f + 20.0f * static_cast<float>(rows.size());
    EXPECT_GE(drawn.bounds.xMin(), 220.0f);
    EXPECT_GE(drawn.bounds.yMin(), top);
    EXPECT_LE(drawn.bounds.yMax(), top + 20.0f);
    rows.push_back(drawn.text);
  }
  ASSERT_EQ(rows.size(), 6u);
  std::vector<std::size_t> counts;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::string caption(ResourceDebugGUI::kCaptions[i]);
    ASSERT_EQ(rows[i].substr(0, caption.size()), caption);
    counts.push_back(std::stoul(rows[i].substr(caption.size())));
  }

  std::size_t objects = 0;
  std::size_t components = 0;
  engine::detail::Engine& running = engine::detail::Engine::Current();
  for (engine::detail::Container* container : {&running.scene(), &running.persistent()}) {
    for (GameObject* object : container->ObjectsInOrder()) {
      ++objects;
      components += object->components().size();
    }
  }
  EXPECT_EQ(counts[4], objects);
  EXPECT_EQ(counts[5], components);
  EXPECT_EQ(counts[1], static_cast<std::size_t>(log().Count(engine::LogLevel::Info, "Texture ")));
  EXPECT_EQ(counts[2], static_cast<std::size_t>(log().Count(engine::LogLevel::Info, "Audio clip ")));
  EXPECT_EQ(counts[3], static_cast<std::size_t>(log().Count(engine::LogLevel::Info, "Mesh ")));
  EXPECT_GT(counts[1], 0u);
  EXPECT_GT(counts[2], 0u);
  EXPECT_GE(counts[0], counts[1] + counts[2] + counts[3] + counts[4] + counts[5])
      << "materials, skins, clips ...";
}

}  // namespace
