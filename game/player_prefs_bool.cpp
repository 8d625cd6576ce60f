/*
 * SetInt and GetInt carry the flag; the fallback 0 makes a missing key read false.
 */
#include "game/player_prefs_bool.hpp"

#include "engine/prefs/player_prefs.hpp"

void PlayerPrefsBool::SetBool(const std::string& key, bool value) {
  engine::PlayerPrefs::SetInt(key, value ? 1 : 0);
}

bool PlayerPrefsBool::GetBool(const std::string& key) { return engine::PlayerPrefs::GetInt(key, 0) == 1; }
