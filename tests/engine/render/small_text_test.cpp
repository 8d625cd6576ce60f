// Small text at scale 1, where a glyph's quad is drawn at a quarter of its
// atlas size or less: every letter, however thin, leaves ink on the screen,
// wherever it falls between pixels.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/utf8.hpp"
#include "engine/render/render_world.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "tests/engine/render/offscreen_fixture.hpp"

namespace {

// Thin letters alone and in the game's own words.
const std::vector<std::string> kTexts = {"l", "i", "'", "Two players", "level", "course's own line"};
// Where letters start: on a pixel's edge and at three places inside it.
const std::vector<float> kPhases = {0.0f, 0.25f, 0.5f, 0.75f};
// The screen is 10 world units high, as the menu's and the race screen's
// cameras show it.
constexpr float kPixelsPerUnit = 32.0f;
// A text starts this many pixels from the screen's left edge.
constexpr float kLeft = 16.0f;
// The least green a letter leaves on black somewhere in its columns.
constexpr float kInk = 0.25f;
// The level list's laps and times: the smallest text the game shows.
constexpr float kSmallest = 0.24f;

// Where one line of text was drawn, in read-back pixels (origin bottom left).
struct DrawnLine {
  std::string text;
  float left;
  // Screen pixels per atlas pixel.
  float scale;
  float bottom;
  float top;
};

// One green text mesh a row, on black, under a camera like the game's.
class SmallTextTest : public testing_support::OffscreenTest {
 protected:
  SmallTextTest() {
    WriteData("materials/text.json", R"({"shader": "GUI/Text"})");
    std::string objects = R"({"id": "camera", "name": "camera", "transform": {"position": [0, 0, -10]},
      "components": [{"type": "Camera", "fields": {"orthographic": true, "orthographicSize": 5,
                      "clearFlags": 2, "backgroundColor": [0, 0, 0, 1]}}]})";
    for (std::size_t row = 0; row < kTexts.size(); ++row) {
      objects += R"(, {"id": "row)" + std::to_string(row) + R"(", "name": "row)" + std::to_string(row) +
                 R"(", "components": [{"type": "TextMesh", "fields": {"color": [0, 1, 0, 1]}},
                 {"type": "MeshRenderer", "fields": {"material": {"asset": "materials/text.json"}}}]})";
    }
    WriteScene("s", R"({"objects": [)" + objects + "]}");
    LoadDrawn("s");
  }

  engine::detail::Font& font() { return engine().GetSubsystem<engine::detail::RenderWorld>().font(); }

  // Draws one frame of the texts, one a row, characterSize world units
  // high, each starting phase pixels into a pixel; says where they went.
  std::vector<DrawnLine> Draw(const std::vector<std::string>& texts, float characterSize, float phase) {
    std::vector<DrawnLine> lines;
    for (std::size_t row = 0; row < texts.size(); ++row) {
      engine::GameObject& object = *engine::GameObject::Find("row" + std::to_string(row));
      engine::TextMesh& text = *object.GetComponent<engine::TextMesh>();
      text.text = texts[row];
      text.characterSize = characterSize;
      const float x = (kLeft + phase) / kPixelsPerUnit - 7.5f;
      const float y = 4.5f - 1.4f * static_cast<float>(row);
      object.transform().set_position(engine::Vector3(x, y, 0.0f));
      const float top = (y + 5.0f) * kPixelsPerUnit;
      const float height = characterSize * kPixelsPerUnit;
      lines.push_back({texts[row], kLeft + phase, height / font().lineHeight(), top - height, top});
    }
    RunFrames(1);
    Capture();
    return lines;
  }

  // Every visible letter's columns (from its pen position to the next) hold
  // a pixel of clear ink within its line's rows.
  void ExpectEveryLetterInked(const DrawnLine& line) {
    SCOPED_TRACE("\"" + line.text + "\"");
    float pen = line.left;
    int letter = 0;
    for (std::size_t at = 0; at < line.text.size(); ++letter) {
      const char32_t c = engine::DecodeUtf8(line.text, at);
      const float next = pen + font().Find(c).advance * line.scale;
      if (c != U' ') {
        const int firstColumn = static_cast<int>(std::ceil(pen - 0.5f));
        const int endColumn = static_cast<int>(std::ceil(next - 0.5f));
        ASSERT_LT(firstColumn, endColumn) << "the letter's columns hold a pixel centre";
        float ink = 0.0f;
        for (int y = static_cast<int>(std::floor(line.bottom)); y < static_cast<int>(std::ceil(line.top));
             ++y) {
          for (int x = firstColumn; x < endColumn; ++x) ink = std::max(ink, Pixel(x, y).g);
        }
        EXPECT_GT(ink, kInk) << "letter " << letter;
      }
      pen = next;
    }
  }
};

TEST_F(SmallTextTest, EveryLetterAtTheMenusAndTheRaceScreensSizesLeavesInk) {
  struct SizeCase {
    const char* where;
    float characterSize;
  };
  const std::vector<SizeCase> sizes = {
      {"the level list's laps and times", kSmallest},
      {"the race screen's notices", 0.26f},
      {"the level list's caption and the drawing's opening panel", 0.28f},
      {"the menu's tagline and the race screen's lap caption", 0.3f},
      {"the menu's and the race screen's buttons", 0.34f},
  };
  for (const SizeCase& size : sizes) {
    for (float phase : kPhases) {
      SCOPED_TRACE(std::string(size.where) + ", " + std::to_string(phase) + " px into a pixel");
      for (const DrawnLine& line : Draw(kTexts, size.characterSize, phase)) ExpectEveryLetterInked(line);
    }
  }
}

TEST_F(SmallTextTest, AGlyphAddedToAPageAlreadyDrawnLeavesInk) {
  Draw(kTexts, kSmallest, 0.0f);
  // Thin letters the font places only when a text first needs them, on the
  // page just drawn.
  const std::string later = "ıłľĺ";
  for (char32_t c : std::u32string(U"ıłľĺ")) ASSERT_EQ(font().Find(c).page, 0);
  for (float phase : kPhases) {
    SCOPED_TRACE(std::to_string(phase) + " px into a pixel");
    for (const DrawnLine& line : Draw({later}, kSmallest, phase)) ExpectEveryLetterInked(line);
  }
}

}  // namespace
