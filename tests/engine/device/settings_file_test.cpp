// The settings file: KEY=VALUE lines read under the command line's settings.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/core/debug.hpp"
#include "engine/core/setting_table.hpp"
#include "engine/core/settings.hpp"
#include "engine/core/settings_file.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

using engine::Settings;
using engine::SettingTable;
using engine::SettingsFile;
using engine::SettingsFileError;
using Pairs = std::vector<std::pair<std::string, std::string>>;

// Pairs come back in file order and keys are not looked up in the settings table: "empty" is no
// setting and is still returned. A line splits at its first '=', so "?a=b" stays in the value, and
// '#' begins a comment only at the start of a line. The byte order mark, the carriage returns and
// the blanks around keys and values are dropped.
TEST(SettingsFileText, ReadsKeyValueLinesAndSkipsComments) {
  const std::string text =
      "\xEF\xBB\xBF# the score service\r\n"
      "server = https://scores.example/post?a=b#top\r\n"
      "\n"
      "  ; another comment\n"
      "location=51.5,-0.1,30\n"
      "empty=\n"
      "\tca_file\t=\t/etc/ca.pem \n";
  EXPECT_EQ(SettingsFile::Parse(text, "f"), (Pairs{{"server", "https://scores.example/post?a=b#top"},
                                                   {"location", "51.5,-0.1,30"},
                                                   {"empty", ""},
                                                   {"ca_file", "/etc/ca.pem"}}));
  EXPECT_EQ(SettingsFile::Parse("", "f"), Pairs{});
}

TEST(SettingsFileText, RefusesLinesThatAreNotKeyValue) {
  const std::pair<const char*, const char*> cases[] = {
      {"server", "f:1: expected KEY=VALUE"},
      {"a=1\n=2", "f:2: expected KEY=VALUE"},
      {"# fine\n  = x", "f:2: expected KEY=VALUE"},
      {"[section]", "f:1: expected KEY=VALUE"},
  };
  for (const auto& [text, message] : cases) {
    try {
      SettingsFile::Parse(text, "f");
      ADD_FAILURE() << "accepted: " << text;
    } catch (const SettingsFileError& error) {
      EXPECT_STREQ(error.what(), message) << text;
    }
  }
}

// Clears the process-wide settings before and after each test, so values set by one do not reach
// the next.
class SettingsFileLoad : public ::testing::Test {
 protected:
  SettingsFileLoad() { Settings::Clear(); }
  ~SettingsFileLoad() override { Settings::Clear(); }
  std::filesystem::path Write(const std::string& text) {
    const std::filesystem::path path = folder.path() / "settings.ini";
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is used. Binary mode writes line ends as given, and a second call replaces the first
    // file.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  testing_support::TempDir folder;
};

// A key set before loading keeps its value, but within the file a later line replaces an earlier
// one. Skipping every key already set, line by line, would wrongly leave location at 1,2,3.
TEST_F(SettingsFileLoad, TheCommandLineWinsAndTheLastLineOfAKeyCounts) {
  Settings::Set("server", "from the command line");
  SettingsFile::Load(Write("server=from the file\nlocation=1,2,3\nlocation=4,5,6\n"));
  EXPECT_EQ(Settings::Get(SettingTable::server), "from the command line");
  EXPECT_EQ(Settings::Get(SettingTable::location), "4,5,6");
}

// The four lines hold two unknown keys, one of them twice, and give exactly two warnings. The
// unknown keys do not stop quality from being taken.
TEST_F(SettingsFileLoad, AKeyThatIsNoSettingIsWarnedAboutOnceAndSkipped) {
  engine::detail::LogCapture log;
  const std::filesystem::path path = Write("colour=red\nquality=2\ncolour=blue\nServer=https://x.example/\n");
  SettingsFile::Load(path);
  EXPECT_EQ(Settings::Get(SettingTable::quality), "2");
  EXPECT_FALSE(Settings::Has(SettingTable::server));  // keys are case-sensitive
  ASSERT_EQ(log.lines().size(), 2u);
  for (const char* key : {"'Server'", "'colour'"}) {
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, path.string() + ": there is no setting " + key), 1) << key;
  }
}

TEST_F(SettingsFileLoad, AMissingFileIsNoErrorButAnUnreadableOrBadOneIs) {
  SettingsFile::Load(folder.path() / "none.ini");
  EXPECT_FALSE(Settings::Has(SettingTable::server));
  // The folder itself exists but cannot be read as a file, which is an error, unlike a path where
  // nothing exists.
  EXPECT_THROW(SettingsFile::Load(folder.path()), SettingsFileError);
  EXPECT_THROW(SettingsFile::Load(Write("server=a\nnonsense\n")), SettingsFileError);
  // The first line, server=a, was good, so this holds only if the whole file is parsed before
  // anything is set.
  EXPECT_FALSE(Settings::Has(SettingTable::server));  // nothing of a bad file is taken
}

// Sets an environment variable for one test, putting the old value back.
class ScopedEnv {
 public:
  // A null value removes the variable, which lets a test tell a missing variable from an empty
  // one.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copied into a string, because the pointer from getenv may no longer be valid once the
    // variable is changed.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  // With no old value the variable is removed again instead of being left empty.
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  // Only the pointer is kept, so the name must outlive this object; string literals do.
  const char* name_;
  std::optional<std::string> old_;
};

// An absolute XDG_CONFIG_HOME is used as it is; a missing, empty or relative one falls back to
// .config under HOME. With neither there is no path at all.
TEST(SettingsFilePath, FollowsTheXdgRules) {
  struct Case {
    const char* configHome;
    const char* home;
    std::optional<std::string> path;
  };
  const Case cases[] = {
      {"/cfg", "/home/ann", "/cfg/slipmark/settings.ini"},
      {nullptr, "/home/ann", "/home/ann/.config/slipmark/settings.ini"},
      {"", "/home/ann", "/home/ann/.config/slipmark/settings.ini"},
      {"relative/cfg", "/home/ann", "/home/ann/.config/slipmark/settings.ini"},
      {nullptr, nullptr, std::nullopt},
  };
  for (const Case& test : cases) {
    // Both guards end with each round, so every case starts from the real environment.
    ScopedEnv configHome("XDG_CONFIG_HOME", test.configHome);
    ScopedEnv home("HOME", test.home);
    const auto path = SettingsFile::DefaultPath();
    // The path becomes an optional string so that a missing path and a text compare directly with
    // the expected value.
    EXPECT_EQ(path ? std::optional(path->string()) : std::nullopt, test.path);
  }
}

}  // namespace

// An empty value counts as on, while a setting never set is off.
TEST(SettingsSwitch, IsOnForAnyValueButZeroOrFalse) {
  const std::pair<std::optional<std::string>, bool> cases[] = {
      {std::nullopt, false}, {"0", false}, {"false", false}, {"1", true}, {"yes", true}, {"", true}};
  for (const auto& [value, on] : cases) {
    // Without this the value of the previous case would still be set.
    Settings::Clear();
    if (value) Settings::Set("trace", *value);
    EXPECT_EQ(Settings::IsOn(SettingTable::trace), on) << value.value_or("(unset)");
  }
  // There is no fixture here to clear up, so the last case is cleared by hand.
  Settings::Clear();
}
