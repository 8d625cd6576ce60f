// The resource debug screen over a small scene, drawn offscreen and read back
// from the GUI's glyphs, and its three log lists.

#include "widgets/resource_debug_gui.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/game_object.hpp"
#include "tests/engine/render/offscreen_fixture.hpp"
#include "tests/support/engine_fixture.hpp"
#include "tests/widgets/gui_texts.hpp"
#include "widgets/widget_types.hpp"

namespace {

using engine::LogLevel;

constexpr const char* kScene = R"({"objects": [
    {"id": "debug", "name": "debug", "components": [{"type": "ResourceDebugGUI"}]},
    {"id": "plain", "name": "plain"}]})";

std::unique_ptr<engine::AudioClip> QuarterSecondClip(std::string name) {
  return engine::AudioClip::Create(std::move(name), std::vector<std::int16_t>(11025), 1, 44100);
}

class ResourceDebugScreen : public testing_support::OffscreenTest {
 protected:
  ResourceDebugScreen() {
    RegisterWidgetTypes();
    WriteScene("s", kScene);
    LoadDrawn("s");
  }
  // The six rows' texts as drawn in the last frame; each row's glyphs must lie in its own rectangle.
  std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    for (const ui_test::DrawnText& drawn : ui_test::ReadDrawnTexts()) {
      const float top = 20.0f + static_cast<float>(ResourceDebugGUI::lineHeight * rows.size());
      EXPECT_GE(drawn.bounds.xMin(), 220.0f) << drawn.text;
      EXPECT_GE(drawn.bounds.yMin(), top) << drawn.text;
      EXPECT_LE(drawn.bounds.yMax(), top + 20.0f) << drawn.text;
      rows.push_back(drawn.text);
    }
    return rows;
  }
  // The number after the row's caption.
  static int CountIn(const std::string& row, std::size_t index) {
    const std::string caption(ResourceDebugGUI::kCaptions[index]);
    EXPECT_EQ(row.substr(0, caption.size()), caption);
    return std::stoi(row.substr(caption.size()));
  }
};

TEST_F(ResourceDebugScreen, SixRowsCountWhatIsLoadedAtEveryFrame) {
  // The first label loads the font, so the first frame's rows do not all count the same objects.
  RunFrames(2);
  EXPECT_FALSE(engine::GameObject::Find("debug")->GetComponent<ResourceDebugGUI>()->useGUILayout);
  const std::vector<std::string> before = Rows();
  ASSERT_EQ(before.size(), 6u);
  EXPECT_EQ(before[2], "AudioClips:0") << "nothing of a type loaded shows 0";
  EXPECT_EQ(before[4], "GameObjects:2");
  EXPECT_GT(CountIn(before[1], 1), 0) << "the font's pages are textures";

  // Objects made after the first frame count in the next one, whoever owns them.
  const auto first = std::make_unique<engine::Texture2D>(4, 4);
  const auto second = std::make_unique<engine::Texture2D>(4, 4);
  const auto clip = QuarterSecondClip("beep");
  const auto mesh = std::make_unique<engine::Mesh>();
  RunFrames(1);
  const std::vector<std::string> after = Rows();
  ASSERT_EQ(after.size(), 6u);
  const int added[] = {4, 2, 1, 1, 0, 0};
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(CountIn(after[i], i), CountIn(before[i], i) + added[i]) << ResourceDebugGUI::kCaptions[i];
  }
}

class ResourceLogs : public testing_support::EngineTest {
 protected:
  ResourceLogs() {
    RegisterWidgetTypes();
    WriteScene("s", kScene);
    Load("s");
  }
  std::vector<std::string> Logged() const {
    std::vector<std::string> lines;
    for (const auto& line : log().lines()) lines.push_back(line.message);
    return lines;
  }
};

TEST_F(ResourceLogs, EachListNumbersItsObjectsFromZeroOnEveryCall) {
  ResourceDebugGUI::LogTextures();
  ResourceDebugGUI::LogMeshes();
  ResourceDebugGUI::LogAudioClips();
  EXPECT_TRUE(log().lines().empty()) << "nothing loaded, nothing listed";

  // Alike but for their place in the object table, whose order is not creation order.
  const auto tile = std::make_unique<engine::Texture2D>(64, 32);
  const auto sameName = std::make_unique<engine::Texture2D>(64, 32);
  tile->set_name("tile");
  sameName->set_name("tile");
  const auto strip = std::make_unique<engine::Mesh>();
  strip->set_name("strip");
  const auto clip = QuarterSecondClip("beep");
  ResourceDebugGUI::LogTextures();
  ResourceDebugGUI::LogMeshes();
  ResourceDebugGUI::LogAudioClips();
  ResourceDebugGUI::LogTextures();
  const std::vector<std::string> expected{
      "Texture 0: tile(64 x 32)",         "Texture 1: tile(64 x 32)", "Mesh 0: strip",
      "Audio clip 0: beep(0.25 seconds)", "Texture 0: tile(64 x 32)", "Texture 1: tile(64 x 32)"};
  EXPECT_EQ(Logged(), expected);
  EXPECT_EQ(log().Count(LogLevel::Info, "Texture"), 4);
}

}  // namespace
