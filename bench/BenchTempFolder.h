// A fresh folder under the system temporary folder for one benchmark's files, removed with all
// its contents when the benchmark ends, so runs neither share a database nor leave one behind.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace bench {

class BenchTempFolder {
 public:
  BenchTempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "blackjack-bench-XXXXXX");
    if (mkdtemp(pattern.data()) != nullptr) {
      path_ = pattern;
    }
  }
  ~BenchTempFolder() {
    std::error_code error;
    std::filesystem::remove_all(path_, error);
  }
  BenchTempFolder(const BenchTempFolder&) = delete;
  BenchTempFolder& operator=(const BenchTempFolder&) = delete;

  // The database file the game would keep there.
  std::filesystem::path Database() const { return path_ / "preferences.sqlite3"; }

 private:
  std::filesystem::path path_;
};

}  // namespace bench
