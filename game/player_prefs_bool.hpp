#pragma once
// Truth values in the preference store, kept as the ints 1 and 0.

#include <string>

class PlayerPrefsBool {
 public:
  static void SetBool(const std::string& key, bool value);
  // True only for a stored 1; any other int, another type or no key is false.
  static bool GetBool(const std::string& key);
};
