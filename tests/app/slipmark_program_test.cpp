// The slipmark program as a user starts it: its options and exit codes.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/app_options.hpp"
#include "engine/core/setting_table.hpp"
#include "engine/prefs/player_prefs.hpp"
#include "engine/prefs/preference_store.hpp"
#include "game/game_state.hpp"
#include "tests/engine/prefs/sample_store.hpp"
#include "tests/support/file_bytes.hpp"
#include "tests/support/run_program.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

using ::testing::HasSubstr;
using testing_support::RunProgram;

// Starts the built slipmark program as a child process through RunProgram and judges it by its
// exit code, its output and the files it leaves. The fixture's temporary folder holds what a test
// feeds in, such as input scripts, settings files and archives, and what comes out, such as logs
// and the preference store. Runs that get as far as a scene are pointed at that folder's store
// with --prefs. Settings reach the program by --set or by a settings.ini below XDG_CONFIG_HOME,
// and the tests pin down which of the two stops a run and which only warns.
std::string Slipmark() { return testing_support::BuildPath("app/slipmark").string(); }

// GoogleTest builds a new fixture for each test, so no store or script carries over from one test
// to the next. Runs within one test do share the folder, and a later run opens the store an
// earlier one left.
class Program : public ::testing::Test {
 protected:
  testing_support::TempDir folder;
  std::string Prefs() const { return folder.File("prefs.sqlite"); }
};

TEST_F(Program, RunsTheShippedDataHeadlessForAGivenNumberOfFrames) {
  const auto run = RunProgram(Slipmark(), {"--headless", "--scene", "smoke", "--frames", "120", "--prefs", Prefs()});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  // Without --scene the program picks its own starting scene, and --seconds bounds the run in
  // place of --frames.
  const auto firstScene = RunProgram(Slipmark(), {"--headless", "--seconds", "0.5", "--prefs", Prefs()});
  EXPECT_EQ(firstScene.exitCode, 0) << firstScene.output;
}

TEST_F(Program, StartsAtTheMenuWithAQuietLog) {
  // A first run: One player (the menu's (0, 1) in world units, 32 pixels a unit from the screen's
  // centre) asks for the name, the name field (0, 0.9) opens the keyboard, and Return saves what was typed.
  std::ofstream(folder.File("name.txt")) << "0.5 down 240 192\n0.55 up 240 192\n"
                                            "1.0 down 240 188.8\n1.05 up 240 188.8\n"
                                            "1.3 text Robin\n1.4 key return\n";
  // With the screen's centre at (240, 160), the button is at y 160 + 1 * 32 = 192 and the name
  // field at 160 + 0.9 * 32 = 188.8. The last event comes at 1.4 s, so the run must last beyond
  // that for the name to be saved.
  const auto run = RunProgram(Slipmark(), {"--headless", "--input", folder.File("name.txt"), "--seconds", "2",
                                           "--log", folder.File("run.log"), "--prefs", Prefs()});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  std::ifstream log(folder.File("run.log"));
  for (std::string line; std::getline(log, line);) {
    // A log line carries its level right after the bracketed stamp, as in "[0] warning: ".
    // Matching from the bracket keeps the bare word elsewhere in a message from counting.
    EXPECT_EQ(line.find("] warning: "), std::string::npos) << line;
    EXPECT_EQ(line.find("] error: "), std::string::npos) << line;
  }
  // The store is one object for the whole process. It is opened only once the program has ended,
  // to read what reached the file, and closed again before the folder goes.
  auto& store = engine::detail::PreferenceStore::Instance();
  ASSERT_TRUE(store.Open(Prefs()));
  EXPECT_EQ(engine::PlayerPrefs::GetString(std::string(GameState::playerNameKey)), "Robin");
  store.Close();
}

TEST_F(Program, FailsWithAOneLineReason) {
  std::ofstream(folder.File("broken.pak")) << "not an archive";
  // A reason that ends in a newline also pins where the message ends; one without leaves the rest
  // of the line open.
  const struct {
    std::vector<std::string> arguments;
    int exitCode;
    const char* reason;
  } cases[] = {
      {{"--headless", "--scene", "nowhere"}, 1, "slipmark: there is no scene named 'nowhere'\n"},
      {{"--headless", "--data", folder.File("broken.pak")}, 1, "is damaged"},
      {{"--headless", "--data", folder.File("missing")}, 1, "slipmark: "},
      {{"--headless", "--frames", "many"}, 1, "slipmark: --frames needs a number, not 'many'\n"},
      {{"--headless", "--input", folder.File("none.txt")}, 1, "slipmark: cannot read input script"},
      {{"--headless", "--set", "=x"}, 1, "slipmark: --set needs KEY=VALUE"},
      {{"--fly"}, 1, "slipmark: unknown option '--fly'\nusage: slipmark"},
      {{"--scale", "0"}, 1, "slipmark: --scale must be 1 to 8\n"},
      {{"--headless", "--screenshot", folder.File("x.png")}, 1, "cannot be combined with --headless"},
      {{"--screenshot", folder.File("x.png"), "--screenshot-frame", "0"}, 1, "--screenshot-frame counts from 1"},
  };
  for (const auto& test : cases) {
    std::vector<std::string> arguments = test.arguments;
    // Appended last, so that an option and its value in the row stay next to each other.
    arguments.insert(arguments.end(), {"--prefs", Prefs()});
    const auto run = RunProgram(Slipmark(), arguments);
    EXPECT_EQ(run.exitCode, test.exitCode) << run.output;
    EXPECT_THAT(run.output, HasSubstr(test.reason));
  }
}

TEST_F(Program, EndsAtAQuitEventAndWritesItsLog) {
  // The arguments set no --frames or --seconds, so this event is what has to end the run.
  std::ofstream(folder.File("quit.txt")) << "0.5 quit\n";
  const auto run = RunProgram(Slipmark(), {"--headless", "--input", folder.File("quit.txt"), "--log",
                                           folder.File("run.log"), "--prefs", Prefs()});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(std::ifstream(folder.File("run.log")).good());
}

TEST_F(Program, ABadSettingsFileStopsTheRunNamingFileAndLine) {
  std::filesystem::create_directories(folder.File("config/slipmark"));
  // Comment lines count too: the line without an equals sign is the third, hence the ":3:"
  // expected below.
  std::ofstream(folder.File("config/slipmark/settings.ini")) << "# mine\nquality=2\nno equals sign here\n";
  const char* const before = std::getenv("XDG_CONFIG_HOME");
  // Copied before setenv, which may invalidate the pointer getenv returned. Afterwards that
  // pointer serves only to tell whether the variable was set.
  const std::string kept = before != nullptr ? before : "";
  // The child inherits this process's environment, so the change has to be made before the run and
  // undone after it.
  ASSERT_EQ(setenv("XDG_CONFIG_HOME", folder.File("config").c_str(), 1), 0);
  const auto run = RunProgram(Slipmark(), {"--headless", "--frames", "1", "--prefs", Prefs()});
  if (before != nullptr) {
    setenv("XDG_CONFIG_HOME", kept.c_str(), 1);
  } else {
    // A variable that was not set is removed again, since an empty value is not the same as none.
    unsetenv("XDG_CONFIG_HOME");
  }
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_THAT(run.output, HasSubstr("settings.ini:3: expected KEY=VALUE"));
}

TEST_F(Program, ASettingTheGameWouldRefuseStopsTheRunNamingIt) {
  std::filesystem::create_directories(folder.File("config/slipmark"));
  std::ofstream(folder.File("config/slipmark/settings.ini")) << "quality=9\n";
  // A path that exists but is no file, for the ca_file row that names a folder.
  std::filesystem::create_directory(folder.File("authorities"));
  const struct {
    const char* name;
    std::vector<std::string> arguments;
    std::string reason;
  } cases[] = {
      {"quality past the last level",
       {"--set", "quality=6"},
       "the setting 'quality' must be a level from 0 to 5"},
      {"quality below the first", {"--set", "quality=-1"}, "the setting 'quality'"},
      {"quality not a number", {"--set", "quality=high"}, "the setting 'quality'"},
      {"quality from the file", {}, "the setting 'quality' must be a level from 0 to 5, not '9'"},
      {"server in plain http elsewhere",
       {"--set", "server=http://scores.example/post"},
       "the setting 'server'"},
      {"server with another scheme", {"--set", "server=ftp://127.0.0.1/"}, "the setting 'server'"},
      {"location of two numbers",
       {"--set", "location=51.5,-0.12"},
       "the setting 'location' must be LAT,LON,ALT"},
      {"location not numbers", {"--set", "location=here,there,up"}, "the setting 'location'"},
      {"location out of range", {"--set", "location=91,0,0"}, "the setting 'location'"},
      {"ca_file missing", {"--set", "ca_file=" + folder.File("none.pem")}, "the setting 'ca_file'"},
      {"ca_file a folder", {"--set", "ca_file=" + folder.File("authorities")}, "the setting 'ca_file'"},
      {"a key that is no setting", {"--set", "colour=red"}, "there is no setting 'colour'\n"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    std::vector<std::string> arguments = {"--headless", "--frames", "1", "--prefs", Prefs()};
    // Only the row without settings on the command line reads the file's bad quality.
    if (!test.arguments.empty()) arguments.insert(arguments.end(), {"--set", "quality=3"});
    arguments.insert(arguments.end(), test.arguments.begin(), test.arguments.end());
    const auto run = RunProgram(Slipmark(), arguments, {"XDG_CONFIG_HOME=" + folder.File("config")});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_THAT(run.output, ::testing::StartsWith("slipmark: " + test.reason));
    // Exactly one newline means the reason is one line and nothing else was printed.
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
  }
}

TEST_F(Program, ADamagedStoreIsNamedInOneLineAndLeftAsItIs) {
  prefs_test::WriteSampleStore(Prefs());
  prefs_test::MisspellAStoredKey(Prefs());
  // Taken after the key is misspelt, so the comparison below is with the damaged file.
  const std::string before = testing_support::FileBytes(Prefs());
  const auto run = RunProgram(Slipmark(), {"--headless", "--frames", "5", "--prefs", Prefs()});
  // A damaged store costs the player the saving, not the game: the run still ends normally.
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
  EXPECT_THAT(run.output,
              HasSubstr("error: preferences cannot be saved to " + Prefs() + ": the file is damaged"));
  // Compared inside EXPECT_TRUE so that a failure prints the short message and not the bytes of
  // both files.
  EXPECT_TRUE(testing_support::FileBytes(Prefs()) == before) << "the file was written";
  // SQLite keeps its write-ahead log beside the database under this suffix.
  EXPECT_FALSE(std::filesystem::exists(Prefs() + "-wal"));
}

TEST_F(Program, SwitchesTakeAnyValueAndEmptyAddressesStandForTheDefaults) {
  // No certificate is in it: the file only has to be readable for the setting to be accepted.
  std::ofstream(folder.File("authorities.pem")) << "readable\n";
  const auto run = RunProgram(
      Slipmark(), {"--headless", "--frames", "1", "--prefs", Prefs(), "--set", "mute=maybe", "--set",
                   "trace=", "--set", "server=", "--set", "quality=0", "--set", "location=-33.9,151.2,5",
                   "--set", "ca_file=" + folder.File("authorities.pem")});
  EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST_F(Program, AKeyOfTheSettingsFileThatIsNoSettingIsWarnedAboutAndTheRunGoesOn) {
  std::filesystem::create_directories(folder.File("config/slipmark"));
  std::ofstream(folder.File("config/slipmark/settings.ini")) << "colour=red\nquality=2\n";
  const auto run =
      RunProgram(Slipmark(), {"--headless", "--scene", "smoke", "--frames", "1", "--prefs", Prefs()},
                 {"XDG_CONFIG_HOME=" + folder.File("config")});
  EXPECT_EQ(run.exitCode, 0);
  // The whole output is compared, so the valid quality line must pass without a word. The same
  // unknown key given with --set stops the run instead.
  EXPECT_EQ(run.output, "[0] warning: " + folder.File("config/slipmark/settings.ini") +
                            ": there is no setting 'colour'; the line is ignored\n");
}

// Every option of the usage line and every setting has a line of its own.
TEST_F(Program, HelpDescribesEveryOptionAndEverySettingALineEach) {
  const auto run = RunProgram(Slipmark(), {"--help"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(run.output.starts_with(kUsage)) << run.output;
  std::vector<std::string> lines;
  std::istringstream text(run.output);
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  // Counts the lines that begin with the given text and go on for at least three more characters,
  // so a name without a description does not count. For "  --mute ", 9 characters long, a line
  // needs 12.
  const auto linesStartingWith = [&lines](const std::string& start) {
    return std::count_if(lines.begin(), lines.end(), [&start](const std::string& line) {
      return line.starts_with(start) && line.size() > start.size() + 2;
    });
  };
  // The regex iterators point into this string, so it has to outlive the loop.
  const std::string usage = kUsage;
  const std::regex optionName("--[a-z-]+");
  // Listed by hand because its help line starts with the short form, which the pattern for long
  // names cannot produce.
  std::vector<std::string> options = {"-h, --help"};
  for (std::sregex_iterator option(usage.begin(), usage.end(), optionName), end; option != end; ++option) {
    options.push_back(option->str());
  }
  // The space after the name keeps one option from matching another it begins: "--screenshot "
  // does not match the line of "--screenshot-frame". The equals sign does the same for the
  // settings.
  for (const std::string& option : options) EXPECT_EQ(linesStartingWith("  " + option + " "), 1) << option;
  for (const engine::SettingDefinition* setting : engine::SettingTable::All()) {
    EXPECT_EQ(linesStartingWith("  " + std::string(setting->key) + "="), 1) << setting->key;
  }
  EXPECT_EQ(RunProgram(Slipmark(), {"-h"}).output, run.output);
}

TEST_F(Program, AWindowWithoutADisplayIsRefusedNotShownNowhere) {
  // The child inherits the lack of all three, so neither a display nor a chosen video driver is
  // left to it. They stay unset for the rest of this process.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) unsetenv(name);
  // Run without --headless, so that the program has to try for a window.
  const auto run = RunProgram(Slipmark(), {"--mute", "--frames", "1", "--prefs", Prefs()});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_THAT(run.output, HasSubstr("slipmark: there is no display to open a window on"));
}

}  // namespace
