// Where the player's XDG folders start: the home folder, and an XDG base folder taken from
// its environment variable when that holds an absolute path. Shared by the folders the game
// keeps (configuration, data); it never creates anything.
#pragma once

#include <filesystem>
#include <optional>

namespace platform {

// $HOME when absolute, else the password database's entry, else the temporary folder
// (logged).
std::filesystem::path HomeFolder();

// The variable's value when it is set to an absolute path; XDG counts anything else as unset.
std::optional<std::filesystem::path> AbsolutePathFromEnvironment(const char* variable);

}  // namespace platform
