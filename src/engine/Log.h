// The one logger of the program. Everything the engine rejects (bad input, a failed
// file, a call it drops) is written here with a level; nothing else prints to the
// console. Tests may swap the sinks to read what was logged.
#pragma once

#include <spdlog/logger.h>

#include <memory>

namespace engine {

// The shared logger, created on first use, writing to standard error.
spdlog::logger& Log();

// Replaces the logger (tests install one with a capturing sink); returns the previous one.
std::shared_ptr<spdlog::logger> SetLogger(std::shared_ptr<spdlog::logger> logger);

}  // namespace engine
