#pragma once
// The game's preferences: ints, floats and strings under text keys. Reads see writes at once; the file is
// written at the end of each frame (see engine/prefs/preference_store.hpp). A key read with another type
// than it holds reads as the default.

#include <string>

namespace engine {

class PlayerPrefs {
 public:
  static void SetInt(const std::string& key, int value);
  static int GetInt(const std::string& key, int defaultValue = 0);
  static void SetFloat(const std::string& key, float value);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  static void SetString(const std::string& key, const std::string& value);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  // Commits now, as the end of a frame does.
  static void Save();
};

}  // namespace engine
