/*
 * A static front for the single PreferenceStore instance, holding no state of its own. Setters
 * hand over a typed value, and getters go through Read, which picks the type from the default
 * passed in.
 */
#include "engine/prefs/player_prefs.hpp"

#include "engine/prefs/preference_store.hpp"

namespace engine {
namespace {

detail::PreferenceStore& Store() { return detail::PreferenceStore::Instance(); }

// A value is returned only if it was stored as exactly T, with no conversion: after SetInt of 3,
// GetFloat with default 0.5 returns 0.5. The result is a copy, so callers keep no pointer into the
// store.
template <typename T>
T Read(const std::string& key, const T& defaultValue) {
  const detail::PreferenceValue* value = Store().Find(key);
  if (value == nullptr) return defaultValue;
  const T* typed = std::get_if<T>(value);
  return typed != nullptr ? *typed : defaultValue;
}

}  // namespace

void PlayerPrefs::SetInt(const std::string& key, int value) { Store().Set(key, value); }

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) { return Read(key, defaultValue); }

void PlayerPrefs::SetFloat(const std::string& key, float value) { Store().Set(key, value); }

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) { return Read(key, defaultValue); }

void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Store().Set(key, value); }

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  return Read(key, defaultValue);
}

// Ignores the stored type, so this can be true while a getter of another type still returns its
// default.
bool PlayerPrefs::HasKey(const std::string& key) { return Store().Find(key) != nullptr; }

void PlayerPrefs::DeleteKey(const std::string& key) { Store().Delete(key); }

void PlayerPrefs::DeleteAll() { Store().DeleteAll(); }

void PlayerPrefs::Save() { Store().Commit(); }

}  // namespace engine
