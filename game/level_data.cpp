/*
 * Moves both strings into the record; result, locked and bestTime keep their in-class defaults.
 */
#include "game/level_data.hpp"

#include <utility>

LevelData::LevelData(std::string key, std::string title, bool flagged, int laps, bool separateStarts)
    : key(std::move(key)),
      title(std::move(title)),
      flagged(flagged),
      laps(laps),
      separateStarts(separateStarts) {}
