// The device text and the screen settings: stored for the run, read back.

#include <gtest/gtest.h>

#include <sys/utsname.h>

#include <string>

#include "engine/device/device_settings.hpp"
#include "engine/input/screen.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

using engine::DeviceSettings;
using engine::ScreenOrientation;

// Two empty scenes are written so a test can leave the loaded one, "a", without any scene objects
// taking part.
class Device : public testing_support::EngineTest {
 protected:
  Device() {
    WriteScene("a", R"({"objects": []})");
    WriteScene("b", R"({"objects": []})");
    Load("a");
  }
};

TEST_F(Device, TheDeviceStringNamesThePlatformButNotTheMachine) {
  utsname system{};
  ASSERT_EQ(uname(&system), 0);
  const std::string text = DeviceSettings::deviceString();
  // A backward search that starts at position 0 can match there alone, so this checks that the
  // text begins with the system name and a space.
  EXPECT_EQ(text.rfind(std::string(system.sysname) + " ", 0), 0u) << text;
  EXPECT_NE(text.find(system.machine), std::string::npos) << text;
  EXPECT_EQ(text.find(system.nodename), std::string::npos) << text;
  EXPECT_EQ(text.find(system.version), std::string::npos) << text;
  EXPECT_EQ(text, DeviceSettings::deviceString());
}

TEST_F(Device, ScreenSettingsKeepTheirValuesAcrossSceneLoads) {
  // The defaults are checked first, so the different values read after the scene change can only
  // come from the setters below.
  EXPECT_EQ(DeviceSettings::screenOrientation(), ScreenOrientation::LandscapeRight);
  EXPECT_EQ(static_cast<int>(DeviceSettings::screenOrientation()), 4);
  EXPECT_TRUE(DeviceSettings::screenCanDarken());
  EXPECT_TRUE(engine::Screen::showCursor());

  DeviceSettings::set_screenOrientation(ScreenOrientation::Portrait);
  DeviceSettings::set_screenCanDarken(false);
  engine::Screen::set_showCursor(false);
  // The load and two frames stand between writing and reading: a setting that was reset with the
  // scene would show its default again.
  engine().LoadScene("b");
  RunFrames(2);
  EXPECT_EQ(DeviceSettings::screenOrientation(), ScreenOrientation::Portrait);
  EXPECT_FALSE(DeviceSettings::screenCanDarken());
  EXPECT_FALSE(engine::Screen::showCursor());
}

}  // namespace
