#pragma once
// Named settings of a run (the score service's address, a location, a
// certificate authority ...), given on the command line as --set KEY=VALUE.

#include <map>
#include <string>
#include <string_view>

namespace engine {

class Settings {
 public:
  static void Set(std::string key, std::string value);
  static bool Has(std::string_view key);
  static std::string Get(std::string_view key, std::string_view defaultValue = "");
  // A switch such as mute=1: on when set to anything but "0" or "false".
  static bool IsOn(std::string_view key);
  static void Clear();

 private:
  static std::map<std::string, std::string, std::less<>>& Values();
};

}  // namespace engine
