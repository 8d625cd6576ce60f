#pragma once
// Direct SQLite access for tests that look at or prepare the stored file themselves.

#include <sqlite3.h>

#include <cstdint>
#include <string>

namespace prefs_test {

class RawDatabase {
 public:
  explicit RawDatabase(const std::string& path);
  ~RawDatabase();
  RawDatabase(const RawDatabase&) = delete;
  RawDatabase& operator=(const RawDatabase&) = delete;

  // Runs statements; fails the test on an error.
  void Execute(const std::string& sql);
  // The first column of the first row as text ("" for none).
  std::string QueryText(const std::string& sql);
  std::int64_t QueryInteger(const std::string& sql);

 private:
  sqlite3* connection_ = nullptr;
};

}  // namespace prefs_test
