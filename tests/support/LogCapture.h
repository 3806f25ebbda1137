// Routes engine::Log() into memory for the life of one test, so the test can check what was
// reported and at which level; the previous logger is back when it ends.
#pragma once

#include "engine/Log.h"

#include <spdlog/sinks/ringbuffer_sink.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

namespace platform::testing {

class LogCapture {
 public:
  LogCapture()
      : sink_(std::make_shared<spdlog::sinks::ringbuffer_sink_st>(kKeptMessages)),
        previous_(engine::SetLogger(std::make_shared<spdlog::logger>("capture", sink_))) {
    engine::Log().set_level(spdlog::level::trace);
  }
  ~LogCapture() { engine::SetLogger(previous_); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // Whether a message at exactly `level` contains every fragment.
  template <class... Fragments>
  bool Has(spdlog::level::level_enum level, const Fragments&... fragments) const {
    const auto messages = sink_->last_raw();
    return std::any_of(messages.begin(), messages.end(), [&](const auto& message) {
      const std::string_view text(message.payload.data(), message.payload.size());
      return message.level == level &&
             (... && (text.find(std::string_view(fragments)) != std::string_view::npos));
    });
  }

  // How many messages were logged at `level` or above.
  std::size_t CountFrom(spdlog::level::level_enum level) const {
    const auto messages = sink_->last_raw();
    return static_cast<std::size_t>(
        std::count_if(messages.begin(), messages.end(),
                      [level](const auto& message) { return message.level >= level; }));
  }

  // Everything logged, one message a line, for failure output.
  std::string Text() const {
    std::string text;
    for (const auto& message : sink_->last_raw()) {
      text.append(message.payload.data(), message.payload.size()).append("\n");
    }
    return text;
  }

 private:
  static constexpr std::size_t kKeptMessages = 1000;

  std::shared_ptr<spdlog::sinks::ringbuffer_sink_st> sink_;
  std::shared_ptr<spdlog::logger> previous_;
};

}  // namespace platform::testing
