// The two faces the game writes with, DejaVu Sans and DejaVu Sans Bold, opened at the
// pixel sizes asked for and kept open. Found at run time in the usual system font folders;
// Open reports a missing file as an error message instead of failing later. Owned by the
// window's painters; holds the font library open while it lives.
#pragma once

#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace render {

class FontBook {
 public:
  static constexpr const char* kRegularFile = "DejaVuSans.ttf";
  static constexpr const char* kBoldFile = "DejaVuSans-Bold.ttf";

  // Finds both files in `folders` (searched in order, each with its subfolders); on failure
  // `error` says which file is missing and where it was looked for.
  static std::unique_ptr<FontBook> Open(const std::vector<std::filesystem::path>& folders,
                                        std::string& error);
  // The user's font folders first, then those of the system ($XDG_DATA_DIRS, /usr/share).
  static std::vector<std::filesystem::path> SystemFontFolders();
  static std::optional<std::filesystem::path> FindFile(
      std::string_view fileName, const std::vector<std::filesystem::path>& folders);

  ~FontBook();
  FontBook(const FontBook&) = delete;
  FontBook& operator=(const FontBook&) = delete;

  // The face at `size` pixels (at least 1), opened on first use; nullptr if it cannot open.
  TTF_Font* Font(int size, bool bold);
  // Width and height in pixels of one line of text.
  std::pair<int, int> Measure(std::string_view utf8, int size, bool bold);

 private:
  FontBook(std::filesystem::path regular, std::filesystem::path bold);

  std::filesystem::path regularPath_;
  std::filesystem::path boldPath_;
  std::map<std::pair<int, bool>, TTF_Font*> open_;  // (size, bold); owned, closed at the end
};

}  // namespace render
