/*
 * Runs the default path function over a table of XDG_DATA_HOME and HOME values. Each case sets
 * both variables through a scope guard that puts the old values back, so no case leaks into the
 * next.
 */
#include "engine/prefs/default_preference_path.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace prefs_test {
namespace {

// Sets or unsets one environment variable for a scope.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const std::optional<std::string>& value) : name_(name) {
    // Copies the old value, since the setenv or unsetenv below can invalidate the pointer from
    // getenv.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnvironment() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  // Only the pointer is kept, so the name must outlive the guard, as string literals do.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DefaultPreferencePathTest, FollowsTheXdgDataFolderWithHomeAsFallback) {
  struct Case {
    std::optional<std::string> dataHome;
    std::optional<std::string> home;
    std::string expected;
  };
  // An unset, empty or relative data folder falls back to HOME; when HOME is unset or empty too,
  // the path is empty.
  const std::vector<Case> cases = {
      {"/data", "/home/ada", "/data/slipmark/prefs.sqlite"},
      {std::nullopt, "/home/ada", "/home/ada/.local/share/slipmark/prefs.sqlite"},
      {"", "/home/ada", "/home/ada/.local/share/slipmark/prefs.sqlite"},
      {"relative/data", "/home/ada", "/home/ada/.local/share/slipmark/prefs.sqlite"},
      {"/data", std::nullopt, "/data/slipmark/prefs.sqlite"},
      {std::nullopt, std::nullopt, ""},
      {std::nullopt, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("XDG_DATA_HOME=" + c.dataHome.value_or("(unset)") + " HOME=" + c.home.value_or("(unset)"));
    ScopedEnvironment dataHome("XDG_DATA_HOME", c.dataHome);
    ScopedEnvironment home("HOME", c.home);
    EXPECT_EQ(engine::detail::DefaultPreferencePath(), c.expected);
  }
}

}  // namespace
}  // namespace prefs_test
