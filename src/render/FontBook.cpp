/*
 * Finds the regular and bold font files, starts the font library and hands out fonts from a cache
 * keyed by size and weight. Open starts the library only once both files are found, and the
 * destructor shuts it down again. The book owns the fonts that Font returns, so those pointers
 * must not be used after it is destroyed. Measure goes through Font and fills the same cache.
 */
#include "render/FontBook.h"

#include "engine/Log.h"

#include <cstdlib>
#include <sstream>
#include <system_error>

namespace render {
namespace {

namespace fs = std::filesystem;

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

void AddDataFolders(std::vector<fs::path>& folders, const std::string& list) {
  std::stringstream parts(list);
  std::string part;
  // Empty parts, as in "/a::/b", are skipped; they would otherwise turn into the relative folder
  // "fonts".
  while (std::getline(parts, part, ':')) {
    if (!part.empty()) {
      folders.push_back(fs::path(part) / "fonts");
    }
  }
}

}  // namespace

std::vector<fs::path> FontBook::SystemFontFolders() {
  // The order here is the search order, the user's folders before the shared ones. XDG_DATA_HOME
  // replaces ~/.local/share rather than adding to it.
  std::vector<fs::path> folders;
  const std::string home = Environment("HOME");
  const std::string dataHome = Environment("XDG_DATA_HOME");
  if (!dataHome.empty()) {
    folders.push_back(fs::path(dataHome) / "fonts");
  } else if (!home.empty()) {
    folders.push_back(fs::path(home) / ".local/share/fonts");
  }
  if (!home.empty()) {
    folders.push_back(fs::path(home) / ".fonts");
  }
  const std::string dataDirs = Environment("XDG_DATA_DIRS");
  AddDataFolders(folders, dataDirs.empty() ? "/usr/local/share:/usr/share" : dataDirs);
  return folders;
}

std::optional<fs::path> FontBook::FindFile(std::string_view fileName,
                                           const std::vector<fs::path>& folders) {
  for (const fs::path& folder : folders) {
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
      continue;
    }
    // The error code replaces exceptions: a walk that fails ends the search of this folder only,
    // and the next one is still tried.
    for (fs::recursive_directory_iterator
             it(folder, fs::directory_options::skip_permission_denied, error),
         end;
         !error && it != end; it.increment(error)) {
      if (it->path().filename() == fileName && it->is_regular_file(error)) {
        return it->path();
      }
    }
  }
  return std::nullopt;
}

std::unique_ptr<FontBook> FontBook::Open(const std::vector<fs::path>& folders, std::string& error) {
  const std::optional<fs::path> regular = FindFile(kRegularFile, folders);
  const std::optional<fs::path> bold = FindFile(kBoldFile, folders);
  if (!regular || !bold) {
    std::string searched;
    for (const fs::path& folder : folders) {
      searched += (searched.empty() ? "" : ", ") + folder.string();
    }
    // Names one file even when both are missing: the regular one comes first.
    error = std::string("font file ") + (regular ? kBoldFile : kRegularFile) +
            " not found (looked in " + searched + "); install the fonts-dejavu-core package";
    return nullptr;
  }
  // Started after the file check, so the return above has no library to shut down.
  if (TTF_Init() != 0) {
    error = std::string("the font library did not start: ") + TTF_GetError();
    return nullptr;
  }
  return std::unique_ptr<FontBook>(new FontBook(*regular, *bold));
}

FontBook::FontBook(fs::path regular, fs::path bold)
    : regularPath_(std::move(regular)), boldPath_(std::move(bold)) {}

FontBook::~FontBook() {
  // Fonts have to be closed before TTF_Quit; null entries come from failed opens.
  for (auto& [key, font] : open_) {
    if (font != nullptr) {
      TTF_CloseFont(font);
    }
  }
  TTF_Quit();
}

TTF_Font* FontBook::Font(int size, bool bold) {
  // Clamped before the key is made, so sizes 0 and -3 share the entry of size 1.
  size = std::max(size, 1);
  const auto key = std::make_pair(size, bold);
  if (auto found = open_.find(key); found != open_.end()) {
    return found->second;
  }
  const fs::path& file = bold ? boldPath_ : regularPath_;
  TTF_Font* font = TTF_OpenFont(file.c_str(), size);
  if (font == nullptr) {
    engine::Log().error("cannot open {} at {} px: {}", file.string(), size, TTF_GetError());
  }
  // A failed open is stored as null too, so it is logged once per size and weight and not tried
  // again.
  open_.emplace(key, font);
  return font;
}

std::pair<int, int> FontBook::Measure(std::string_view utf8, int size, bool bold) {
  TTF_Font* font = Font(size, bold);
  int width = 0;
  int height = 0;
  if (font != nullptr) {
    // Copied because a string_view need not end in a null character, which the C call relies on.
    const std::string text(utf8);
    TTF_SizeUTF8(font, text.c_str(), &width, &height);
    // Empty text still gets the height of a line; without a font both values stay 0.
    if (text.empty()) {
      height = TTF_FontHeight(font);
    }
  }
  return {width, height};
}

}  // namespace render
