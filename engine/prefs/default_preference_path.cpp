/*
 * Only composes a path from the environment; it neither creates folders nor checks that they
 * exist.
 */
#include "engine/prefs/default_preference_path.hpp"

#include <cstdlib>
#include <filesystem>

namespace engine::detail {

std::string DefaultPreferencePath() {
  const std::filesystem::path file = std::filesystem::path("slipmark") / "prefs.sqlite";
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  // The null test must come first; an empty value then fails the slash test and falls through to
  // HOME.
  if (dataHome != nullptr && dataHome[0] == '/') return (std::filesystem::path(dataHome) / file).string();
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0') {
    return (std::filesystem::path(home) / ".local" / "share" / file).string();
  }
  return {};
}

}  // namespace engine::detail
