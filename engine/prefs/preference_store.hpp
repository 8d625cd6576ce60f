#pragma once
// The one process-wide store behind PlayerPrefs. Values live in memory and are read and written there at
// once; Commit (the end of every frame, and Close at exit) writes every change since the last commit to
// the preference file in one transaction, so the file always holds whole frames. The file's format and
// SQLite settings are described in engine/prefs/preference_file.hpp.
//
// Until Open succeeds the store is in memory only. A file that cannot be opened or written, is damaged, or
// is deleted or moved while open is logged once (until a commit succeeds again); the game goes on with
// the values in memory, and each later commit that has changes to write tries the path again, so nothing
// written meanwhile is lost. Used from the main thread only.

#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/prefs/preference_value.hpp"

namespace engine::detail {

class PreferenceFile;

class PreferenceStore {
 public:
  static PreferenceStore& Instance();

  // Closes an open file first (committing to it). Loads every value of the new file; changes made in
  // memory before a successful open are kept over the file's values and written by the next commit.
  // On failure logs, stays in memory and returns false; later commits retry this path.
  bool Open(const std::string& path);
  // Writes every change since the last commit in one transaction; touches nothing when nothing changed.
  void Commit();
  // Commits, then closes; the store is empty and in memory again.
  void Close();
  // Drops everything in memory and the file connection without writing (for tests).
  void Reset();

  // Setting a value identical to the stored one (same type, same bits) is not a change.
  void Set(const std::string& key, PreferenceValue value);
  // Null when the key is not stored; valid until the next change of the store.
  const PreferenceValue* Find(const std::string& key) const;
  void Delete(const std::string& key);
  // Removes every key; writes that follow in the same frame are the store's only contents after the commit.
  void DeleteAll();

  bool IsOpen() const { return file_ != nullptr; }

 private:
  PreferenceStore();
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  bool Connect();
  void ReportFault(const std::string& cause);

  std::string path_;
  std::unique_ptr<PreferenceFile> file_;
  std::map<std::string, PreferenceValue> values_;
  // Changes not yet committed: every key of changedKeys_ is written from values_ or deleted, after every
  // row of the file when deleteAllPending_.
  std::set<std::string> changedKeys_;
  bool deleteAllPending_ = false;
  bool faultReported_ = false;
};

}  // namespace engine::detail
