/*
 * Gives tests direct SQL access to a database file over a connection of their own. SQLite errors
 * become test failures that do not stop the test.
 */
#include "tests/engine/prefs/raw_database.hpp"

#include <gtest/gtest.h>

namespace prefs_test {

RawDatabase::RawDatabase(const std::string& path) {
  EXPECT_EQ(sqlite3_open(path.c_str(), &connection_), SQLITE_OK) << sqlite3_errmsg(connection_);
}

RawDatabase::~RawDatabase() { sqlite3_close(connection_); }

void RawDatabase::Execute(const std::string& sql) {
  EXPECT_EQ(sqlite3_exec(connection_, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
      << sql << ": " << sqlite3_errmsg(connection_);
}

std::string RawDatabase::QueryText(const std::string& sql) {
  sqlite3_stmt* statement = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(connection_, sql.c_str(), -1, &statement, nullptr), SQLITE_OK)
      << sql << ": " << sqlite3_errmsg(connection_);
  std::string text;
  // No row and a NULL value both give an empty text.
  if (sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_text(statement, 0) != nullptr) {
    // Taking the length from SQLite keeps zero bytes inside the text.
    text.assign(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)),
                static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
  }
  sqlite3_finalize(statement);
  return text;
}

// std::stoll throws on an empty text, so the query must yield a number.
std::int64_t RawDatabase::QueryInteger(const std::string& sql) { return std::stoll(QueryText(sql)); }

}  // namespace prefs_test
