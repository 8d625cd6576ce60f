// The reset screen's "Back to the menu" lies over the menu's "Three players". Clicked by an input script
// for a tenth of a second, it brings the menu up on its main panel, where it stays: the press that loaded
// the menu is over before the menu could take it. A tap there after the release is the menu's own, and
// presses "Three players", which asks for the name the reset wiped.

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <set>
#include <string>

#include "tests/app/menu_trace.hpp"
#include "tests/support/finger_path.hpp"
#include "tests/support/run_program.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

using app_test::MenuTrace;

// The middle of "Back to the menu" on the reset screen, inside "Three players" on the menu.
constexpr engine::Vector2 kBackToMenu{240.0f, 112.0f};
constexpr int kFramesPerSecond = 60;

std::string Tap(int frame) {
  return testing_support::TapScript(static_cast<double>(frame) / kFramesPerSecond, kBackToMenu, 0.1);
}

TEST(ResetToMenu, TheClickThatLeavesTheResetScreenIsNoPressOnTheMenu) {
  constexpr int kClickFrame = kFramesPerSecond;
  constexpr int kLastFrame = 3 * kFramesPerSecond;
  for (const std::optional<int> tapFrame : {std::optional<int>(), std::optional<int>(2 * kFramesPerSecond)}) {
    SCOPED_TRACE(tapFrame ? "a tap after the click" : "the click alone");
    const testing_support::TempDir folder;
    std::ofstream(folder.File("taps.txt")) << Tap(kClickFrame) << (tapFrame ? Tap(*tapFrame) : "");
    const auto run = testing_support::RunProgram(
        testing_support::BuildPath("app/slipmark").string(),
        {"--headless", "--scene", "Reset", "--frames", std::to_string(kLastFrame), "--input",
         folder.File("taps.txt"), "--prefs", folder.File("prefs.sqlite"), "--log", folder.File("run.log"),
         "--set", "trace=1"});
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const MenuTrace trace = MenuTrace::Read(folder.File("run.log"));
    ASSERT_FALSE(trace.menuFrames.empty()) << "the click did not bring the menu up";
    EXPECT_EQ(*trace.menuFrames.begin(), kClickFrame + 1);
    EXPECT_EQ(*trace.menuFrames.rbegin(), kLastFrame);
    // The main panel is shown in every frame of the menu before the tap and in none after it. In the
    // tap's own frame the title may run before the button or after it.
    std::set<long long> expected;
    std::set<long long> shown;
    for (const long long frame : trace.menuFrames) {
      if (tapFrame && frame == *tapFrame) continue;
      if (!tapFrame || frame < *tapFrame) expected.insert(frame);
      if (trace.titleFrames.count(frame) != 0) shown.insert(frame);
    }
    EXPECT_EQ(shown, expected);
  }
}

}  // namespace
