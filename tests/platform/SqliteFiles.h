// What the SQLite store tests use to look at a database file from outside the code under test:
// SQL through a connection of the test's own, and the files kept beside the database.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

namespace platform::testing {

// Runs SQL on the file through a connection of the test's own, answering rows as
// "column|column" (NULL as "NULL").
inline std::vector<std::string> RunSql(const std::filesystem::path& file, const char* sql) {
  std::vector<std::string> rows;
  sqlite3* connection = nullptr;
  EXPECT_EQ(sqlite3_open(file.c_str(), &connection), SQLITE_OK);
  char* error = nullptr;
  const auto collect = [](void* out, int columns, char** values, char**) {
    std::string row;
    for (int column = 0; column < columns; ++column) {
      if (column > 0) {
        row += '|';
      }
      row += values[column] != nullptr ? values[column] : "NULL";
    }
    static_cast<std::vector<std::string>*>(out)->push_back(row);
    return 0;
  };
  EXPECT_EQ(sqlite3_exec(connection, sql, collect, &rows, &error), SQLITE_OK)
      << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(connection);
  return rows;
}

// Files in `folder` whose name starts with `prefix`.
inline std::vector<std::filesystem::path> FilesStartingWith(const std::filesystem::path& folder,
                                                            const std::string& prefix) {
  std::vector<std::filesystem::path> found;
  for (const std::filesystem::directory_entry& entry :
       std::filesystem::directory_iterator(folder)) {
    if (entry.path().filename().string().starts_with(prefix)) {
      found.push_back(entry.path());
    }
  }
  return found;
}

}  // namespace platform::testing
