/*
 * Keeps typed preference values in one SQLite database and turns its failures into
 * PreferenceFileError. Open makes the folder, opens the connection and has Configure vet the file
 * before anything in it is changed; only then are the journal mode, the table and three reusable
 * statements set up. ReadAll yields the stored values, and Write saves a set of changed keys in
 * one transaction through those statements. The error texts come from the connection's last error,
 * so they must be built before another call on that connection replaces it.
 */
#include "engine/prefs/preference_file.hpp"

#include <sqlite3.h>

#include <bit>
#include <cstring>
#include <filesystem>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>

#include "engine/prefs/preference_file_error.hpp"

namespace engine::detail {
namespace {

// Both numbers go into the database header when the table is made and are compared at each later
// opening, so changing either one makes existing files be refused.
constexpr std::int64_t kApplicationId = 0x534C504D;
constexpr std::int64_t kFormatVersion = 1;

std::string CreateSchemaSql() {
  // The value column has no declared type, so SQLite stores each value with the type it was bound
  // with, which ReadValue relies on.
  const std::string table =
      "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value NOT NULL) WITHOUT ROWID;";
  // The table and both header numbers are committed together. A file with the table but without
  // its numbers would count neither as fresh nor as ours, and could not be opened again.
  return "BEGIN IMMEDIATE;" + table + "PRAGMA application_id = " + std::to_string(kApplicationId) +
         "; PRAGMA user_version = " + std::to_string(kFormatVersion) + "; COMMIT;";
}

// These words are stored in the rows: renaming one makes the values saved under it unreadable.
constexpr const char* kKindInt = "int";
constexpr const char* kKindFloat = "float";
constexpr const char* kKindString = "string";

// SQLite is built to read names that start with "file:" as URIs; a plain relative name must stay a name.
std::string SqliteFileName(const std::string& path) { return path.starts_with("file:") ? "./" + path : path; }

void MakeFolderFor(const std::string& path) {
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  if (folder.empty()) return;
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) throw PreferenceFileError("cannot make the folder " + folder.string() + ": " + error.message());
}

// A missing log makes file_size report an error, which counts as no log, as does an empty one.
bool HasLeftOverLog(const std::string& path) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path + "-wal", error);
  return !error && size > 0;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const unsigned char* text = sqlite3_column_text(statement, column);
  if (text == nullptr) return {};
  // The byte count is passed along so that a text with a zero byte inside is not cut short there.
  return std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(statement, column));
}

std::optional<PreferenceValue> ReadValue(sqlite3_stmt* statement, const std::string& kind, int column) {
  const int type = sqlite3_column_type(statement, column);
  if (kind == kKindString) {
    if (type != SQLITE_TEXT) return std::nullopt;
    return ColumnText(statement, column);
  }
  // Ints and floats are both stored as integers; only the kind tells them apart.
  if (type != SQLITE_INTEGER) return std::nullopt;
  const std::int64_t number = sqlite3_column_int64(statement, column);
  if (kind == kKindInt) {
    const bool fits = number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
    if (!fits) return std::nullopt;
    return static_cast<int>(number);
  }
  if (kind == kKindFloat) {
    // A float is stored as its 32 bits read as an unsigned number, so it comes back exactly:
    // 1065353216 is 0x3F800000, which is 1.0f. A number outside 0 to 4294967295 cannot be such a
    // pattern.
    if (number < 0 || number > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
    return std::bit_cast<float>(static_cast<std::uint32_t>(number));
  }
  return std::nullopt;
}

// SQLite's integrity report may open with a heading that names the database, and may run over several
// lines; the log takes one.
std::string OneLineReport(const std::string& report) {
  // For example, "*** heading ***", "first" and "second" on three lines become "first; second".
  std::string line;
  std::size_t start = 0;
  while (start < report.size()) {
    std::size_t end = report.find('\n', start);
    if (end == std::string::npos) end = report.size();
    const std::string piece = report.substr(start, end - start);
    if (!piece.empty() && !piece.starts_with("***")) line += (line.empty() ? "" : "; ") + piece;
    start = end + 1;
  }
  return line;
}

// Failures of writing, whatever the statement was: opening a store reads it but also makes its shared
// index, so a full disk first shows on a read.
bool IsWriteFailure(int extendedCode) {
  // The I/O errors share one primary code with failed reads, so the full extended code is
  // compared. The read-only errors all count, so there the low byte is enough.
  switch (extendedCode) {
    case SQLITE_FULL:
    case SQLITE_IOERR_WRITE:
    case SQLITE_IOERR_FSYNC:
    case SQLITE_IOERR_DIR_FSYNC:
    case SQLITE_IOERR_TRUNCATE:
    case SQLITE_IOERR_SHMSIZE:
      return true;
    default:
      return (extendedCode & 0xFF) == SQLITE_READONLY;
  }
}

}  // namespace

// sqlite3_close refuses while a statement of the connection is still open, so the statements have
// to be finalized first.
void PreferenceFile::ConnectionCloser::operator()(sqlite3* connection) const { sqlite3_close(connection); }

void PreferenceFile::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

std::unique_ptr<PreferenceFile> PreferenceFile::Open(const std::string& path) {
  if (path.empty()) throw PreferenceFileError("no preference file is set");
  MakeFolderFor(path);
  sqlite3* raw = nullptr;
  const int status = sqlite3_open_v2(SqliteFileName(path).c_str(), &raw,
                                     SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // Owned before the status is looked at, because a failed open usually still returns a handle
  // that must be closed. The handle is null only when SQLite could not allocate it, and then only
  // the status can give the message.
  Connection connection(raw);
  if (status != SQLITE_OK) {
    throw PreferenceFileError(raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(status));
  }
  // Closing folds the write-ahead log into the file. A log left by a run that was killed must stay as it
  // is until the file has passed its checks; without one there is nothing to fold, and closing as usual
  // removes the log and index files that reading made.
  if (HasLeftOverLog(path)) sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  std::unique_ptr<PreferenceFile> file(new PreferenceFile(std::move(connection)));
  // If this throws, the file object closes the connection with the setting above still in force,
  // so a left-over log is not folded in. Once it returns, the next line restores the usual
  // folding.
  file->Configure();
  sqlite3_db_config(file->connection_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return file;
}

PreferenceFile::PreferenceFile(Connection connection) : connection_(std::move(connection)) {}

PreferenceFile::~PreferenceFile() = default;

void PreferenceFile::Configure() {
  // SQLite falls back to opening read-only when it may not write, so a successful open does not
  // prove that saving can work.
  if (sqlite3_db_readonly(connection_.get(), "main") == 1) throw PreferenceFileError("the file is read-only");
  sqlite3_busy_timeout(connection_.get(), 100);
  // Read the header before changing anything, so a foreign or newer file is left exactly as it is.
  const std::int64_t application = QueryInteger("PRAGMA application_id");
  const std::int64_t version = QueryInteger("PRAGMA user_version");
  // A new, empty file gives zero for all three. A database of another program with tables but no
  // application number is not fresh, and is then refused by the application check.
  const bool fresh =
      QueryInteger("SELECT count(*) FROM sqlite_schema") == 0 && application == 0 && version == 0;
  if (!fresh) {
    if (application != kApplicationId) throw PreferenceFileError("the file is not a preference file");
    if (version != kFormatVersion) {
      throw PreferenceFileError("the file has format version " + std::to_string(version) +
                                ", this build reads version " + std::to_string(kFormatVersion));
    }
    CheckIntact();
  }
  // The journal mode cannot change inside a transaction, so it is set before the schema's own
  // BEGIN. With FULL, each commit is synced to the log; secure_delete overwrites deleted content
  // with zeros.
  Execute("PRAGMA journal_mode = WAL");
  Execute("PRAGMA synchronous = FULL");
  Execute("PRAGMA secure_delete = ON");
  if (fresh) Execute(CreateSchemaSql());
  // Prepared last, since preparing fails while the table does not exist. The conflict clause
  // replaces the kind along with the value, so a key can change its type.
  upsert_ = Prepare(
      "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)"
      " ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
  deleteOne_ = Prepare("DELETE FROM prefs WHERE key = ?1");
  deleteEvery_ = Prepare("DELETE FROM prefs");
}

// quick_check is not enough: it leaves out the order of the keys, and a key out of order is what makes
// later saves add a second row for a key that lookups no longer find.
void PreferenceFile::CheckIntact() {
  // The argument stops the check at the first problem, which is enough to refuse the file.
  Statement check = Prepare("PRAGMA integrity_check(1)");
  if (sqlite3_step(check.get()) != SQLITE_ROW) Fail("cannot read the file");
  const std::string verdict = ColumnText(check.get(), 0);
  if (verdict != "ok") throw PreferenceFileError("the file is damaged: " + OneLineReport(verdict));
}

// Tells whether the file was renamed or deleted under the open connection; false also when SQLite
// cannot answer.
bool PreferenceFile::HasMoved() {
  int moved = 0;
  return sqlite3_file_control(connection_.get(), "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK &&
         moved != 0;
}

PreferenceFile::Contents PreferenceFile::ReadAll() {
  Statement select = Prepare("SELECT key, kind, value FROM prefs");
  Contents contents;
  for (;;) {
    const int status = sqlite3_step(select.get());
    if (status == SQLITE_DONE) break;
    if (status != SQLITE_ROW) Fail("cannot read the values");
    std::optional<PreferenceValue> value = ReadValue(select.get(), ColumnText(select.get(), 1), 2);
    if (value) {
      contents.values.emplace(ColumnText(select.get(), 0), std::move(*value));
    } else {
      // A row of unknown kind, wrong type or range is counted and skipped, so it does not cost the
      // other values.
      ++contents.unreadableRows;
    }
  }
  return contents;
}

void PreferenceFile::Write(bool deleteAll, const std::set<std::string>& changedKeys,
                           const std::map<std::string, PreferenceValue>& values) {
  // Takes the write lock at once, so a conflict with another writer shows here, outside the try,
  // where nothing needs rolling back.
  Execute("BEGIN IMMEDIATE");
  try {
    // Deleting comes first so that keys set afterwards survive. With deleteAll, changed keys a and
    // b, and values holding only a, the table ends with just a; deleting b finds no row, which is
    // no error.
    if (deleteAll) Step(deleteEvery_.get());
    for (const std::string& key : changedKeys) {
      const auto found = values.find(key);
      if (found != values.end()) {
        WriteValue(key, found->second);
      } else {
        DeleteValue(key);
      }
    }
    Execute("COMMIT");
  } catch (const PreferenceFileError&) {
    // After some errors, such as a full disk, SQLite has already rolled back and autocommit is on
    // again. The result of ROLLBACK is ignored so that the first error is the one rethrown.
    if (sqlite3_get_autocommit(connection_.get()) == 0) {
      sqlite3_exec(connection_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
    throw;
  }
}

std::int64_t PreferenceFile::QueryInteger(const char* sql) {
  Statement query = Prepare(sql);
  if (sqlite3_step(query.get()) != SQLITE_ROW) Fail("cannot read the file");
  return sqlite3_column_int64(query.get(), 0);
}

void PreferenceFile::Execute(const std::string& sql) {
  // Runs several statements in a row and stops at the first that fails, as the schema text needs.
  const int status = sqlite3_exec(connection_.get(), sql.c_str(), nullptr, nullptr, nullptr);
  if (status != SQLITE_OK) Fail("cannot write");
}

PreferenceFile::Statement PreferenceFile::Prepare(const char* sql) {
  sqlite3_stmt* raw = nullptr;
  const int status = sqlite3_prepare_v2(connection_.get(), sql, -1, &raw, nullptr);
  Statement statement(raw);
  if (status != SQLITE_OK) Fail("cannot read the file");
  return statement;
}

void PreferenceFile::Step(sqlite3_stmt* statement) {
  const int status = sqlite3_step(statement);
  if (status != SQLITE_DONE) {
    // The message is taken before the cleanup. The statement must be reset even after a failure,
    // because it is kept for later saves and binding to one still in progress is an error.
    const std::string message = FailureText("cannot write");
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    throw PreferenceFileError(message);
  }
  sqlite3_reset(statement);
  // The bound texts belong to the caller and go away after the call.
  sqlite3_clear_bindings(statement);
}

void PreferenceFile::CheckBind(sqlite3_stmt* statement, int status) {
  if (status == SQLITE_OK) return;
  sqlite3_clear_bindings(statement);
  Fail("cannot write the value");
}

// SQLITE_STATIC makes no copy, so the text must stay unchanged until Step or CheckBind clears the
// bindings.
void PreferenceFile::BindText(sqlite3_stmt* statement, int parameter, const std::string& text) {
  CheckBind(statement,
            sqlite3_bind_text64(statement, parameter, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8));
}

void PreferenceFile::WriteValue(const std::string& key, const PreferenceValue& value) {
  sqlite3_stmt* statement = upsert_.get();
  BindText(statement, 1, key);
  if (const int* number = std::get_if<int>(&value)) {
    CheckBind(statement, sqlite3_bind_text(statement, 2, kKindInt, -1, SQLITE_STATIC));
    CheckBind(statement, sqlite3_bind_int(statement, 3, *number));
  } else if (const float* real = std::get_if<float>(&value)) {
    CheckBind(statement, sqlite3_bind_text(statement, 2, kKindFloat, -1, SQLITE_STATIC));
    // Bound as 64 bits because the pattern of a negative float exceeds an int: -1.0f is
    // 3212836864.
    CheckBind(statement, sqlite3_bind_int64(statement, 3, std::bit_cast<std::uint32_t>(*real)));
  } else {
    CheckBind(statement, sqlite3_bind_text(statement, 2, kKindString, -1, SQLITE_STATIC));
    BindText(statement, 3, std::get<std::string>(value));
  }
  Step(statement);
}

void PreferenceFile::DeleteValue(const std::string& key) {
  BindText(deleteOne_.get(), 1, key);
  Step(deleteOne_.get());
}

std::string PreferenceFile::FailureText(const std::string& what) const {
  sqlite3* connection = connection_.get();
  const std::string cause = sqlite3_errmsg(connection);
  const int code = sqlite3_extended_errcode(connection);
  // Damage is tested first and, like a write failure, replaces the caller's wording: a full disk
  // met while preparing a query reads "cannot write the file", not "cannot read the file".
  if ((code & 0xFF) == SQLITE_CORRUPT) return "the file is damaged: " + cause;
  if (!IsWriteFailure(code)) return what + ": " + cause;
  const int systemError = sqlite3_system_errno(connection);
  return "cannot write the file: " + cause +
         (systemError != 0 ? " (" + std::string(std::strerror(systemError)) + ")" : "");
}

void PreferenceFile::Fail(const std::string& what) const { throw PreferenceFileError(FailureText(what)); }

}  // namespace engine::detail
