// The reset screen's "Back to the menu", which lies over the menu's "Three players", clicked for a tenth
// of a second in a real window: the game runs on an X server of the test's own (Xvfb) and xdotool
// presses and releases the mouse button there, so the press comes through SDL's events as a player's
// does. The menu comes up on its main panel and stays there; a click on the same spot after that is the
// menu's own and presses "Three players". The test waits on the game's log (the menu's trace lines carry
// their frame) instead of sleeping. It is skipped only where Xvfb cannot start.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/menu_trace.hpp"
#include "tests/app/virtual_display.hpp"
#include "tests/support/file_bytes.hpp"
#include "tests/support/run_program.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

using app_test::BackgroundProgram;
using app_test::MenuTrace;

// The window shows the 480 x 320 screen twice as large; window pixels from the top left. The middle of
// "Back to the menu" on the reset screen, (240, 112) on the screen, is inside "Three players" on the menu.
constexpr const char* kScale = "2";
constexpr const char* kButtonX = "480";
constexpr const char* kButtonY = "416";
// Frames to watch after an event has surely reached the game.
constexpr long long kFramesAfter = 30;
constexpr std::chrono::seconds kWaitLimit{90};

// xdotool on the test's display, found on the PATH.
testing_support::ProgramResult Xdotool(const std::vector<std::string>& arguments) {
  std::vector<std::string> words = {"xdotool"};
  words.insert(words.end(), arguments.begin(), arguments.end());
  const auto run = testing_support::RunProgram("/usr/bin/env", words);
  if (run.exitCode == 127) ADD_FAILURE() << "xdotool is not installed (scripts/install-deps installs it)";
  return run;
}

class ResetToMenuWindow : public ::testing::Test {
 protected:
  std::string Log() const { return folder.File("run.log"); }

  // Polls until done() holds; fails when the game has ended or the limit has passed first.
  bool WaitFor(const std::string& what, const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + kWaitLimit;
    while (!done()) {
      if (game && !game->Running()) {
        ADD_FAILURE() << "the game ended while waiting for " << what << ":\n"
                      << testing_support::FileBytes(folder.File("game.out"));
        return false;
      }
      if (std::chrono::steady_clock::now() > deadline) {
        ADD_FAILURE() << "no " << what << " within " << kWaitLimit.count() << " s";
        return false;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
  }

  // A click of a tenth of a second on the button's spot in the game's window.
  void Click(const std::string& window) {
    const auto run = Xdotool({"mousemove", "--window", window, kButtonX, kButtonY, "mousedown", "1", "sleep",
                              "0.1", "mouseup", "1"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
  }

  // Waits until the menu has run kFramesAfter frames past `frame` (and past its own first frame).
  bool WaitForMenuFramesAfter(long long frame) {
    return WaitFor("menu frames", [&] {
      const MenuTrace trace = MenuTrace::Read(Log());
      return !trace.menuFrames.empty() &&
             *trace.menuFrames.rbegin() >= std::max(frame, *trace.menuFrames.begin()) + kFramesAfter;
    });
  }

  testing_support::TempDir folder;
  // Declared before the game, so the game ends before its display does.
  std::unique_ptr<app_test::VirtualDisplay> display;
  std::unique_ptr<BackgroundProgram> game;
};

TEST_F(ResetToMenuWindow, AClickOnBackToTheMenuLeavesTheMenuOnItsMainPanel) {
  std::string why;
  display = app_test::VirtualDisplay::Start(&why);
  if (!display) GTEST_SKIP() << "Skipped: " << why;
  setenv("DISPLAY", display->name().c_str(), 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
  unsetenv("WAYLAND_DISPLAY");
  // Without a window manager the window takes the focus as it maps, and SDL drops a press that comes
  // with the focus (the click that only brings a window to the front); the test's first click comes
  // that soon, before the game has looked at its events.
  setenv("SDL_MOUSE_FOCUS_CLICKTHROUGH", "1", 1);
  // The system's D-Bus library, which SDL loads for a window on a display, keeps a block to the end.
  std::ofstream(folder.File("leaks.supp")) << "leak:libdbus-1.so\n";
  setenv("LSAN_OPTIONS", ("suppressions=" + folder.File("leaks.supp")).c_str(), 1);

  // Xvfb names its display once it listens, but a busy machine has seen a client refused just after;
  // the game starts once a client of the display's own is taken.
  ASSERT_TRUE(
      WaitFor("the display to take clients", [] { return Xdotool({"getdisplaygeometry"}).exitCode == 0; }));
  game = std::make_unique<BackgroundProgram>(
      testing_support::BuildPath("app/slipmark").string(),
      std::vector<std::string>{"--scene", "Reset", "--mute", "--scale", kScale, "--prefs",
                               folder.File("prefs.sqlite"), "--log", Log(), "--set", "trace=1"},
      folder.File("game.out"));
  std::string window;
  ASSERT_TRUE(WaitFor("game window", [&] {
    // Until the window shows, the search finds nothing and fails.
    const auto found = Xdotool({"search", "--onlyvisible", "--name", "^Slipmark$"});
    std::istringstream(found.output) >> window;
    return found.exitCode == 0 && !window.empty();
  }));

  Click(window);
  // Once xdotool is back the release is the X server's, so the game takes it within a frame or two.
  ASSERT_TRUE(WaitForMenuFramesAfter(MenuTrace::LastFrame(Log())));
  MenuTrace trace = MenuTrace::Read(Log());
  EXPECT_EQ(trace.titleFrames, trace.menuFrames) << "the main panel was not shown in every frame of the menu";

  // The same spot clicked again, now on the menu: "Three players" asks for the name, and the main panel goes.
  const long long clickedAfter = MenuTrace::LastFrame(Log());
  Click(window);
  long long firstWithoutTitle = -1;
  ASSERT_TRUE(WaitFor("the main panel to go", [&] {
    trace = MenuTrace::Read(Log());
    for (const long long frame : trace.menuFrames) {
      if (frame > clickedAfter && trace.titleFrames.count(frame) == 0) {
        firstWithoutTitle = frame;
        return true;
      }
    }
    return false;
  }));
  ASSERT_TRUE(WaitForMenuFramesAfter(firstWithoutTitle));
  trace = MenuTrace::Read(Log());
  EXPECT_EQ(std::set<long long>(trace.titleFrames.lower_bound(firstWithoutTitle), trace.titleFrames.end()),
            std::set<long long>())
      << "the main panel came back";

  EXPECT_EQ(game->Stop(std::chrono::seconds(20)), 0) << testing_support::FileBytes(folder.File("game.out"));
}

}  // namespace
