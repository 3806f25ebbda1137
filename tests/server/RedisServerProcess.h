// A redis-server of the test's own: on a free loopback port, in a temporary folder, saving
// nothing, stopped when the test ends. Tests skip with a message where it is not installed.
#pragma once

#include <fcntl.h>
#include <hiredis/hiredis.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "support/FreeLoopbackPort.h"
#include "support/TempFolder.h"

namespace server::testing {

inline std::string FindRedisServer() {
  for (const char* folder : {"/usr/bin", "/usr/local/bin", "/usr/sbin"}) {
    const auto candidate = std::filesystem::path(folder) / "redis-server";
    if (access(candidate.c_str(), X_OK) == 0) {
      return candidate.string();
    }
  }
  return {};
}

class RedisServerProcess {
 public:
  // Starts it; Port() is 0 when it could not be started or never answered.
  explicit RedisServerProcess(const std::string& program)
      : port_(net::testing::FreeLoopbackPort()) {
    const std::string port = std::to_string(port_);
    const std::string dir = folder_.Path().string();
    pid_ = fork();
    if (pid_ == 0) {
      // Its start-up banner would fill the test's output.
      const int quiet = open("/dev/null", O_WRONLY);
      dup2(quiet, STDOUT_FILENO);
      execl(program.c_str(), program.c_str(), "--port", port.c_str(), "--bind", "127.0.0.1",
            "--dir", dir.c_str(), "--save", "", "--appendonly", "no", "--loglevel", "warning",
            static_cast<char*>(nullptr));
      _exit(127);
    }
    if (!AnswersWithin(std::chrono::seconds(5))) {
      port_ = 0;
    }
  }
  ~RedisServerProcess() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  RedisServerProcess(const RedisServerProcess&) = delete;
  RedisServerProcess& operator=(const RedisServerProcess&) = delete;

  int Port() const { return port_; }

  // Runs one command on a connection of its own (for setting the stage).
  void Run(const std::string& command) const {
    auto* context = redisConnect("127.0.0.1", port_);
    if (context != nullptr) {
      freeReplyObject(redisCommand(context, command.c_str()));
      redisFree(context);
    }
  }

 private:
  bool AnswersWithin(std::chrono::seconds bound) const {
    const auto end = std::chrono::steady_clock::now() + bound;
    while (std::chrono::steady_clock::now() < end) {
      auto* context = redisConnect("127.0.0.1", port_);
      const bool up = context != nullptr && context->err == 0;
      if (context != nullptr) {
        redisFree(context);
      }
      if (up) {
        return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }

  platform::testing::TempFolder folder_;
  int port_;
  pid_t pid_ = -1;
};

}  // namespace server::testing
