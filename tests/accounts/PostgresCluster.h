// A PostgreSQL cluster of the test's own: initialised in a temporary folder, listening on a free
// loopback port only, trusting local connections, stopped and removed when the test ends.
// PostgreSQL refuses to run as root, so as root its programs run as the "postgres" user the
// Debian package creates. Tests skip, with Problem() as the message, where it cannot start.
#pragma once

#include <fcntl.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/FreeLoopbackPort.h"
#include "support/TempFolder.h"

namespace accounts::testing {

class PostgresCluster {
 public:
  PostgresCluster() {
    bin_ = FindPostgresPrograms();
    if (bin_.empty()) {
      problem_ = "PostgreSQL is not installed (no /usr/lib/postgresql/*/bin/initdb)";
      return;
    }
    if (geteuid() == 0 && !HandFolderToPostgres()) {
      return;
    }
    port_ = net::testing::FreeLoopbackPort();
    const auto data = (folder_.Path() / "data").string();
    if (Run({(bin_ / "initdb").string(), "-D", data, "-A", "trust", "-U", "postgres", "-E", "UTF8",
             "--locale=C", "--no-sync"}) != 0) {
      problem_ = "initdb failed; see " + LogFile();
      return;
    }
    // Options for the server itself: our own port, digits and folder only.
    const std::string options = "-p " + std::to_string(port_) + " -k " + folder_.Path().string() +
                                " -c listen_addresses=127.0.0.1 -c fsync=off";
    if (Run({(bin_ / "pg_ctl").string(), "-D", data, "-l", (folder_.Path() / "server.log").string(),
             "-o", options, "-w", "-t", "30", "start"}) != 0) {
      problem_ = "the PostgreSQL server did not start; see " + LogFile();
      return;
    }
    started_ = true;
  }

  ~PostgresCluster() {
    if (started_) {
      Run({(bin_ / "pg_ctl").string(), "-D", (folder_.Path() / "data").string(), "-m", "immediate",
           "-w", "stop"});
    }
  }
  PostgresCluster(const PostgresCluster&) = delete;
  PostgresCluster& operator=(const PostgresCluster&) = delete;

  bool Started() const { return started_; }
  const std::string& Problem() const { return problem_; }
  // The connection address of `database` on this cluster.
  std::string Address(const std::string& database = "postgres") const {
    return "postgresql://postgres@127.0.0.1:" + std::to_string(port_) + "/" + database;
  }

 private:
  static std::filesystem::path FindPostgresPrograms() {
    std::error_code error;
    for (const auto& version : std::filesystem::directory_iterator("/usr/lib/postgresql", error)) {
      if (std::filesystem::exists(version.path() / "bin" / "initdb")) {
        return version.path() / "bin";
      }
    }
    return {};
  }

  bool HandFolderToPostgres() {
    const passwd* user = getpwnam("postgres");
    if (user == nullptr) {
      problem_ = "running as root and there is no postgres user to run PostgreSQL as";
      return false;
    }
    if (chown(folder_.Path().c_str(), user->pw_uid, user->pw_gid) != 0) {
      problem_ = "cannot hand the cluster's folder to the postgres user";
      return false;
    }
    asRoot_ = true;
    return true;
  }

  std::string LogFile() const { return (folder_.Path() / "programs.log").string(); }

  // Runs a program (as the postgres user when we are root) with its output in the log file;
  // its exit status.
  int Run(std::vector<std::string> arguments) const {
    if (asRoot_) {
      arguments.insert(arguments.begin(), {"/usr/sbin/runuser", "-u", "postgres", "--"});
    }
    const std::string log = LogFile();
    const pid_t child = fork();
    if (child == 0) {
      const int output = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
      dup2(output, STDOUT_FILENO);
      dup2(output, STDERR_FILENO);
      // The postgres user may not enter the test's own working folder.
      if (chdir(folder_.Path().c_str()) != 0) {
        _exit(126);
      }
      std::vector<char*> argv;
      for (auto& argument : arguments) {
        argv.push_back(argument.data());
      }
      argv.push_back(nullptr);
      execv(argv.front(), argv.data());
      _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  platform::testing::TempFolder folder_;
  std::filesystem::path bin_;
  std::string problem_;
  int port_ = 0;
  bool asRoot_ = false;
  bool started_ = false;
};

}  // namespace accounts::testing
