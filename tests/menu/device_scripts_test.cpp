// The device settings script and the cursor toggle in small scenes of their
// own. The engine never runs inside an editor (Application::isEditor is
// false in every build), so the toggles' editor case cannot be played here.

#include "menu/device_settings_init.hpp"

#include <gtest/gtest.h>

#include "engine/device/device_settings.hpp"
#include "engine/input/screen.hpp"
#include "menu/cursor_toggle.hpp"
#include "menu/menu_types.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

using engine::DeviceSettings;
using engine::ScreenOrientation;

// Registers the menu's component types before a test loads a scene that names one, and shows the
// cursor again afterwards, since its visibility is static state that outlives a test.
class DeviceScriptsTest : public testing_support::EngineTest {
 protected:
  DeviceScriptsTest() { RegisterMenuTypes(); }
  ~DeviceScriptsTest() override { engine::Screen::set_showCursor(true); }

  // The fields text is pasted unchanged into the scene's JSON, so it must be a complete object;
  // "{}" sets no field and leaves the script its defaults.
  void WriteSettingsScene(const std::string& name, const std::string& fields) {
    WriteScene(name,
               R"({"objects": [{"id": "settings", "components": [{"type": "DeviceSettingsInit", "fields": )" +
                   fields + "}]}]}");
  }
};

TEST_F(DeviceScriptsTest, TheDefaultsTurnTheScreenToLandscapeAndLetItDarken) {
  WriteSettingsScene("defaults", "{}");
  StartEngine();
  // Both settings start opposite to the expected results, so the checks pass only if loading the
  // scene changes them.
  DeviceSettings::set_screenOrientation(ScreenOrientation::Portrait);
  DeviceSettings::set_screenCanDarken(false);
  Load("defaults");
  EXPECT_EQ(DeviceSettings::screenOrientation(), ScreenOrientation::LandscapeRight);
  // Scene files give the orientation as a number, as the 3 for LandscapeLeft in the next test
  // does, so the enum's values have to stay put.
  EXPECT_EQ(static_cast<int>(DeviceSettings::screenOrientation()), 4);
  EXPECT_TRUE(DeviceSettings::screenCanDarken());
}

TEST_F(DeviceScriptsTest, AScreenKeptLitStaysLitAfterLaterScenes) {
  WriteSettingsScene("lit", R"({"orientation": 3, "screenCanDarken": false})");
  // This scene has no settings script, so nothing here sets the values again: they must survive
  // the load and the frames after it.
  WriteScene("plain", R"({"objects": [{"id": "nothing"}]})");
  Load("lit");
  EXPECT_EQ(DeviceSettings::screenOrientation(), ScreenOrientation::LandscapeLeft);
  EXPECT_FALSE(DeviceSettings::screenCanDarken());
  Load("plain");
  RunFrames(2);
  EXPECT_FALSE(DeviceSettings::screenCanDarken());
  EXPECT_EQ(DeviceSettings::screenOrientation(), ScreenOrientation::LandscapeLeft);
}

TEST_F(DeviceScriptsTest, TheCursorToggleHidesAndShowsThePointer) {
  WriteScene("plain", R"({"objects": [{"id": "nothing"}]})");
  Load("plain");
  CursorToggle::SetOff();
  EXPECT_FALSE(engine::Screen::showCursor());
  // A second SetOff must leave the pointer hidden; a call that merely flipped the state would show
  // it again.
  CursorToggle::SetOff();
  EXPECT_FALSE(engine::Screen::showCursor());
  CursorToggle::SetOn();
  EXPECT_TRUE(engine::Screen::showCursor());
}

}  // namespace
