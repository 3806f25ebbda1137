// blackjack-server: the online rooms. Listens for phones over WebSocket, places each in a
// room of its table level (or the private room it names) and runs the rooms on one event
// loop per thread. Alone it needs nothing else; with --redis several processes share their
// rooms, and a phone that reaches the wrong one is sent on. With --data-dir (SQLite) or
// --database (PostgreSQL, shared by several processes) the same port serves the social
// network's accounts, friends and invitations over HTTP. With --tls-cert and --tls-key the port
// speaks TLS only (wss:// and https), plain ws:// being meant for loopback. The first line on
// standard output is "listening on PORT"; SIGINT or SIGTERM closes every room and stops.
#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>

#include "accounts/PostgresAccountDatabase.h"
#include "accounts/SqliteAccountDatabase.h"

#include "engine/Log.h"
#include "net/WebSocketUrl.h"
#include "server/EmbeddedRoomDirectory.h"
#include "server/GameServer.h"
#include "server/RedisRoomDirectory.h"

namespace {

constexpr int kBadArguments = 2;
constexpr int kCannotStart = 1;

// "host:port" of the Redis server.
bool SplitHostPort(const std::string& text, std::string& host, int& port) {
  const auto colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0) {
    return false;
  }
  host = text.substr(0, colon);
  try {
    port = std::stoi(text.substr(colon + 1));
  } catch (const std::exception&) {
    return false;
  }
  return port > 0 && port < 65536;
}

constexpr const char* kAccountsFile = "accounts.sqlite";

// The social network over the database the options name; nothing when neither is given.
std::unique_ptr<server::SocialService> OpenSocial(const std::string& dataDir,
                                                  const std::string& database,
                                                  server::SocialService::Options options) {
  if (dataDir.empty() && database.empty()) {
    return nullptr;
  }
  std::unique_ptr<accounts::AccountDatabase> opened;
  if (!database.empty()) {
    opened = std::make_unique<accounts::PostgresAccountDatabase>(database);
  } else {
    opened = std::make_unique<accounts::SqliteAccountDatabase>(std::filesystem::path(dataDir) /
                                                               kAccountsFile);
  }
  auto store = std::make_unique<accounts::AccountStore>(std::move(opened));
  return std::make_unique<server::SocialService>(std::move(store), options, [] {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
  });
}

bool IsPostgresAddress(const std::string& text) {
  return text.starts_with("postgresql://") || text.starts_with("postgres://");
}

sigset_t StopSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  return signals;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Runs the online blackjack rooms"};
  server::GameServer::Options options;
  options.network.threads = std::max(1U, std::thread::hardware_concurrency());
  int port = 0;
  std::string redis;
  std::string publicUrl;
  int presenceMs = 3000;
  double idleSeconds = 30;
  app.add_option("--port", port, "port to listen on; 0 takes a free one")
      ->required()
      ->check(CLI::Range(0, 65535));
  app.add_option("--address", options.network.address, "address to listen on")
      ->capture_default_str();
  app.add_option("--threads", options.network.threads, "event-loop threads")
      ->capture_default_str()
      ->check(CLI::Range(1, 256));
  app.add_option("--time-scale", options.room.timeScale,
                 "runs every room's game clock this many times faster (tests)")
      ->capture_default_str()
      ->check(CLI::Range(0.01, 1000.0));
  app.add_option("--idle-timeout", idleSeconds, "seconds of silence before a phone is let go")
      ->capture_default_str()
      ->check(CLI::Range(1.0, 3600.0));
  app.add_option("--redis", redis, "host:port of the Redis server shared with other processes");
  app.add_option(
      "--public-url", publicUrl,
      "address other processes send players to (default ws://ADDRESS:PORT/, wss:// with TLS)");
  app.add_option("--presence-ms", presenceMs, "a process silent this long in Redis counts as gone")
      ->capture_default_str()
      ->check(CLI::Range(300, 600000));
  std::string dataDir;
  std::string database;
  server::SocialService::Options social;
  app.add_option("--data-dir", dataDir, "folder of the accounts file (SQLite)");
  app.add_option("--database", database,
                 "postgresql://... address of the accounts database shared with other processes");
  app.add_option("--social-workers", social.workers,
                 "threads answering the social network's requests")
      ->capture_default_str()
      ->check(CLI::Range(1, 64));
  auto& tls = options.network.tls;
  auto* certificate =
      app.add_option("--tls-cert", tls.certificateFile,
                     "PEM file of the certificate chain (the server's first): the port speaks TLS")
          ->check(CLI::ExistingFile);
  app.add_option("--tls-key", tls.privateKeyFile, "PEM file of the certificate's private key")
      ->check(CLI::ExistingFile)
      ->needs(certificate);
  CLI11_PARSE(app, argc, argv);
  if (!tls.certificateFile.empty() && tls.privateKeyFile.empty()) {
    fmt::print(stderr, "--tls-cert needs --tls-key\n");
    return kBadArguments;
  }
  if (!database.empty() && !IsPostgresAddress(database)) {
    fmt::print(stderr, "--database must be a postgresql:// address\n");
    return kBadArguments;
  }
  options.network.port = static_cast<std::uint16_t>(port);
  options.network.idleTimeout = std::chrono::milliseconds(static_cast<long>(idleSeconds * 1000));

  // Signals wait for the main thread; the event loops never see them.
  const sigset_t signals = StopSignals();
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  server::EmbeddedRoomDirectory embedded;
  std::unique_ptr<server::RedisRoomDirectory> shared;
  server::RoomDirectory* directory = &embedded;
  if (!redis.empty()) {
    std::string host;
    int redisPort = 0;
    if (!SplitHostPort(redis, host, redisPort)) {
      fmt::print(stderr, "--redis must be host:port, not {}\n", redis);
      return kBadArguments;
    }
    shared = std::make_unique<server::RedisRoomDirectory>(host, redisPort,
                                                          std::chrono::milliseconds(presenceMs));
    directory = shared.get();
  }

  std::unique_ptr<server::SocialService> socialService;
  try {
    socialService = OpenSocial(dataDir, database, social);
  } catch (const accounts::AccountDatabase::Failure& failure) {
    fmt::print(stderr, "{}\n", failure.what());
    return kCannotStart;
  }
  if (!socialService) {
    engine::Log().info("no --data-dir or --database: the social network's paths are off");
  }

  server::GameServer gameServer(options, *directory, std::move(socialService));
  if (auto failure = gameServer.Start()) {
    fmt::print(stderr, "{}\n", *failure);
    return kCannotStart;
  }
  if (shared) {
    // Shared only now that the port is known (with --port 0 it is chosen at Start).
    if (publicUrl.empty()) {
      publicUrl = fmt::format("{}://{}:{}/", tls.certificateFile.empty() ? "ws" : "wss",
                              options.network.address, gameServer.Port());
    }
    std::string error;
    if (!net::WebSocketUrl::Parse(publicUrl, &error)) {
      fmt::print(stderr, "bad --public-url {}: {}\n", publicUrl, error);
      return kBadArguments;
    }
    if (auto failure = shared->Start(publicUrl)) {
      fmt::print(stderr, "{}\n", *failure);
      return kCannotStart;
    }
  }
  fmt::print("listening on {}\n", gameServer.Port());
  std::fflush(stdout);
  engine::Log().info("{} threads, time scale {}", options.network.threads, options.room.timeScale);

  int received = 0;
  sigwait(&signals, &received);
  engine::Log().info("stopping on signal {}", received);
  gameServer.Shutdown("the server is shutting down");
  return 0;
}
