#pragma once
// The record that the writer program saves once per frame: ints, floats and long texts, every one derived
// from the frame number, so a reader can tell whether all of them come from the same frame.

#include <string>
#include <utility>
#include <vector>

#include "engine/prefs/preference_value.hpp"

namespace prefs_test {

using FrameRecord = std::vector<std::pair<std::string, engine::detail::PreferenceValue>>;

// About 200 keys; no key holds the same value in two frames.
FrameRecord MakeFrameRecord(int frame);

// The frame of the record in the preference store, 0 when no record is stored.
int StoredRecordFrame();

}  // namespace prefs_test
