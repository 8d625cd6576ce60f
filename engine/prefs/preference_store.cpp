#include "engine/prefs/preference_store.hpp"

#include <utility>

#include "engine/core/debug.hpp"
#include "engine/prefs/preference_file.hpp"
#include "engine/prefs/preference_file_error.hpp"

namespace engine::detail {

PreferenceStore& PreferenceStore::Instance() {
  static PreferenceStore store;
  return store;
}

PreferenceStore::PreferenceStore() = default;

// Does not commit: logging may already be gone at static destruction, and the last frame's changes were
// committed at its end. Closing the connection still folds the write-ahead log into the main file.
PreferenceStore::~PreferenceStore() = default;

bool PreferenceStore::Open(const std::string& path) {
  if (file_) Close();
  path_ = path;
  faultReported_ = false;
  return Connect();
}

void PreferenceStore::Commit() {
  if (changedKeys_.empty() && !deleteAllPending_) return;
  if (path_.empty()) return;
  if (file_ && file_->HasMoved()) {
    // What the lost file held now lives only in memory, so all of it goes to the file opened next.
    for (const auto& entry : values_) changedKeys_.insert(entry.first);
    file_.reset();
    ReportFault("the file has been deleted or moved");
    return;
  }
  if (!file_ && !Connect()) return;
  try {
    file_->Write(deleteAllPending_, changedKeys_, values_);
  } catch (const PreferenceFileError& error) {
    // Reopen on the next commit: the file may have been replaced or its disk freed by then.
    file_.reset();
    ReportFault(error.what());
    return;
  }
  changedKeys_.clear();
  deleteAllPending_ = false;
  if (faultReported_) {
    faultReported_ = false;
    Debug::Log("preferences are saved to " + path_ + " again");
  }
}

void PreferenceStore::Close() {
  Commit();
  Reset();
}

void PreferenceStore::Reset() {
  file_.reset();
  path_.clear();
  values_.clear();
  changedKeys_.clear();
  deleteAllPending_ = false;
  faultReported_ = false;
}

void PreferenceStore::Set(const std::string& key, PreferenceValue value) {
  const auto found = values_.find(key);
  if (found != values_.end() && IdenticalValues(found->second, value)) return;
  values_.insert_or_assign(key, std::move(value));
  changedKeys_.insert(key);
}

const PreferenceValue* PreferenceStore::Find(const std::string& key) const {
  const auto found = values_.find(key);
  return found == values_.end() ? nullptr : &found->second;
}

void PreferenceStore::Delete(const std::string& key) {
  // A file not loaded yet may hold the key, so the deletion must reach it.
  if (values_.erase(key) > 0 || !file_) changedKeys_.insert(key);
}

void PreferenceStore::DeleteAll() {
  values_.clear();
  changedKeys_.clear();
  deleteAllPending_ = true;
}

bool PreferenceStore::Connect() {
  std::unique_ptr<PreferenceFile> file;
  PreferenceFile::Contents contents;
  try {
    file = PreferenceFile::Open(path_);
    contents = file->ReadAll();
  } catch (const PreferenceFileError& error) {
    ReportFault(error.what());
    return false;
  }
  if (contents.unreadableRows > 0) {
    Debug::LogWarning("preferences: " + std::to_string(contents.unreadableRows) + " unreadable entries in " +
                      path_ + " are left as they are");
  }
  std::map<std::string, PreferenceValue> merged;
  if (!deleteAllPending_) merged = std::move(contents.values);
  for (const std::string& key : changedKeys_) {
    const auto changed = values_.find(key);
    if (changed != values_.end()) {
      merged.insert_or_assign(key, changed->second);
    } else {
      merged.erase(key);
    }
  }
  values_ = std::move(merged);
  file_ = std::move(file);
  return true;
}

void PreferenceStore::ReportFault(const std::string& cause) {
  if (faultReported_) return;
  faultReported_ = true;
  const std::string where = path_.empty() ? "" : " to " + path_;
  Debug::LogError("preferences cannot be saved" + where + ": " + cause +
                  "; the game goes on with its preferences in memory");
}

}  // namespace engine::detail
