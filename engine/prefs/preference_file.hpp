#pragma once
// One open SQLite preference file. Failures throw PreferenceFileError, whose message says what went
// wrong; a failed Write leaves the file as it was.
//
// Stored format (version 1). Later versions must keep reading it:
//   PRAGMA application_id = 0x534C504D ('SLPM'), marks the file as ours; any other database is refused
//   PRAGMA user_version   = 1, the format version; a file with another version is refused, not changed
//   CREATE TABLE prefs (
//     key   TEXT PRIMARY KEY NOT NULL,  -- the key's bytes exactly as the game gave them
//     kind  TEXT NOT NULL,              -- 'int', 'float' or 'string'
//     value NOT NULL                    -- int: INTEGER in the int32 range
//                                       -- float: INTEGER 0..4294967295, the IEEE 754 binary32 bits
//                                       -- string: TEXT, UTF-8, any length
//   ) WITHOUT ROWID
// Floats are not REALs because SQLite stores a NaN REAL as NULL and widening to double quiets signalling
// NaNs; the bits keep every payload and -0. Rows that do not fit this layout (an unknown kind, a value of
// the wrong class or range) are left in the file and not loaded.
//
// Connection settings, set on every open:
//   journal_mode = WAL: a commit appends to the log and only a checkpoint touches the main file, so a kill
//     at any instant leaves either the whole transaction or none of it, and one commit costs one sync.
//   synchronous = FULL: the log is synced at every commit, so even a power cut loses at most the frame
//     being committed (NORMAL could lose several committed frames).
//   secure_delete = ON: deleted values are zeroed, so they do not linger in the file and the file's bytes
//     do not depend on how SQLite was built.
//   busy_timeout = 100 ms: another process briefly holding the write lock does not fail a commit, and a
//     frame never waits longer than that.
// Checks on every open, before anything is changed: the header (ours, this version), then
// PRAGMA integrity_check. quick_check would miss a key out of order, the damage that makes later saves add
// rows that lookups do not find. On a store with every level won (400 keys, 290 KiB) the check takes about
// 0.04 ms of an open of 0.4 ms; at ten times that, 0.6 ms of 2.7 ms (bench/prefs/prefs_bench).
// The main file holds no time stamps, random salts or paths (those live only in the -wal and -shm files,
// which the last connection removes on close), so the same calls leave byte-identical files.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/prefs/preference_value.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace engine::detail {

class PreferenceFile {
 public:
  // Makes the file's folder when missing, opens or creates the file and checks its format and that the
  // database is intact; a file that fails is closed untouched.
  static std::unique_ptr<PreferenceFile> Open(const std::string& path);
  ~PreferenceFile();
  PreferenceFile(const PreferenceFile&) = delete;
  PreferenceFile& operator=(const PreferenceFile&) = delete;

  struct Contents {
    std::map<std::string, PreferenceValue> values;
    int unreadableRows = 0;
  };
  Contents ReadAll();

  // True once the file at the path is no longer the one open (deleted, or replaced by another): SQLite
  // goes on writing into the open one, where nothing can read it again.
  bool HasMoved();

  // One transaction: first every row goes when deleteAll is set, then each changed key is written from
  // values, or deleted when values does not hold it.
  void Write(bool deleteAll, const std::set<std::string>& changedKeys,
             const std::map<std::string, PreferenceValue>& values);

 private:
  struct ConnectionCloser {
    void operator()(sqlite3* connection) const;
  };
  struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;
  using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

  explicit PreferenceFile(Connection connection);
  void Configure();
  void CheckIntact();
  std::int64_t QueryInteger(const char* sql);
  void Execute(const std::string& sql);
  Statement Prepare(const char* sql);
  void Step(sqlite3_stmt* statement);
  void CheckBind(sqlite3_stmt* statement, int status);
  void BindText(sqlite3_stmt* statement, int parameter, const std::string& text);
  void WriteValue(const std::string& key, const PreferenceValue& value);
  void DeleteValue(const std::string& key);
  // What went wrong in the last call, after what the caller was doing; damage and a failure to write say
  // so whatever the call was.
  std::string FailureText(const std::string& what) const;
  [[noreturn]] void Fail(const std::string& what) const;

  Connection connection_;  // declared before the statements: they are finalised first
  Statement upsert_;
  Statement deleteOne_;
  Statement deleteEvery_;
};

}  // namespace engine::detail
