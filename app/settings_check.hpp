#pragma once
// The run's settings checked once at start, after the command line and the
// settings file are applied, so a value the game would refuse or ignore stops
// the program at once, naming the setting, instead of surfacing mid-run or
// never. Each set value goes through its entry's check in the settings table
// (engine/core/setting_table.hpp), which reads it with the parser its reader
// calls.
//
// Refused: a `quality` that is not a level 0 to 5; a non-empty `server` that
// the score service client would not post to; a `location` that is not
// LAT,LON,ALT; a non-empty `ca_file` that cannot be read. An empty `server`
// or `ca_file` stands for the default and passes. `mute` and `trace` are
// switches: every value passes.

#include <stdexcept>

struct SettingError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Throws SettingError, one line naming the first refused setting.
void CheckSettings();
