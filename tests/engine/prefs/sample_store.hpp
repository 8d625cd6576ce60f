#pragma once
// A store with known contents, as some evenings of play leave one, and the damage tests do to its file.

#include <string>

namespace prefs_test {

// Writes the sample into the file through the store and closes it: a few hundred ints under ordered keys
// and some texts long enough to spill over SQLite's pages. The store is empty and in memory afterwards.
void WriteSampleStore(const std::string& path);

// Checks that the open store holds every value of the sample.
void ExpectSampleStored();

// Changes one character of one key in the middle of the file, so that the key is out of order: SQLite's
// integrity check then finds the row out of key order, and lookups of the key no longer find it.
void MisspellAStoredKey(const std::string& path);

}  // namespace prefs_test
