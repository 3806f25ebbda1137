/*
 * Holds the program's logger in one function-local static, which Log reads and SetLogger swaps.
 */
#include "engine/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>

#include <utility>

namespace engine {
namespace {

std::shared_ptr<spdlog::logger>& Instance() {
  static std::shared_ptr<spdlog::logger> logger = [] {
    auto created = std::make_shared<spdlog::logger>(
        "blackjack", std::make_shared<spdlog::sinks::stderr_color_sink_st>());
    created->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
    // Messages below info are dropped.
    created->set_level(spdlog::level::info);
    return created;
  }();
  return logger;
}

}  // namespace

spdlog::logger& Log() { return *Instance(); }

// The new logger must not be null, as Log dereferences it.
std::shared_ptr<spdlog::logger> SetLogger(std::shared_ptr<spdlog::logger> logger) {
  return std::exchange(Instance(), std::move(logger));
}

}  // namespace engine
