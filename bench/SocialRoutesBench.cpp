// What the social network's requests cost one worker thread: a login (an Argon2id check of the
// password and a token written to SQLite, timed on the wall clock since the hash is the point),
// and a request on a token (the token's hash looked up, then the friends list read).
#include "BenchTempFolder.h"
#include "accounts/SqliteAccountDatabase.h"
#include "server/SocialRoutes.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <memory>

namespace {

constexpr std::int64_t kNow = 1'700'000'000;

struct Social {
  bench::BenchTempFolder folder;
  accounts::AccountStore store{
      std::make_unique<accounts::SqliteAccountDatabase>(folder.Database())};
  server::SocialRoutes routes{store, {}, [] { return kNow; }};
  std::string token;

  Social() {
    const std::string body = R"({"name":"Ann","password":"a long password"})";
    routes.Answer({"POST", "/accounts", "", "application/json", body, "127.0.0.1"});
    const auto login = routes.Answer({"POST", "/login", "", "application/json", body, "127.0.0.1"});
    token = nlohmann::json::parse(login.body).value("token", "");
  }
};

void BM_Login(benchmark::State& state) {
  Social social;
  const net::HttpRequest login{"POST",
                               "/login",
                               "",
                               "application/json",
                               R"({"name":"Ann","password":"a long password"})",
                               "127.0.0.1"};
  for (auto _ : state) {
    benchmark::DoNotOptimize(social.routes.Answer(login));
  }
}
BENCHMARK(BM_Login)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_RequestWithToken(benchmark::State& state) {
  Social social;
  const net::HttpRequest friends{"GET", "/me/friends", "Bearer " + social.token, "",
                                 "",    "127.0.0.1"};
  for (auto _ : state) {
    benchmark::DoNotOptimize(social.routes.Answer(friends));
  }
}
BENCHMARK(BM_RequestWithToken)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
