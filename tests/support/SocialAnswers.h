// The social network's answers for tests of the game's side: a table from "METHOD /path" to
// an answer, served through an in-memory transport installed in the engine's SocialNetwork.
// A request the table does not hold gets 404; Offline answers that no network is reachable.
#pragma once

#include "engine/Engine.h"
#include "engine/MemoryHttpTransport.h"
#include "lobby/SocialNetwork.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace testing_social {

inline constexpr const char* kAddress = "http://social.test:8080";

inline engine::HttpResponse JsonAnswer(int status, const nlohmann::json& body) {
  return {status, "application/json", body.dump(), ""};
}

class SocialAnswers {
 public:
  using Answers = std::map<std::string, std::function<engine::HttpResponse()>>;

  explicit SocialAnswers(engine::Engine& engine) {
    auto owned = std::make_unique<engine::MemoryHttpTransport>();
    transport_ = owned.get();
    lobby::SocialNetwork& network = lobby::SocialNetwork::Of(engine);
    network.SetTransport(std::move(owned));
    network.SetAddress(kAddress);
  }

  void Serve(Answers answers) {
    transport_->Serve([answers = std::move(answers)](const engine::HttpRequest& request) {
      const auto found = answers.find(request.method + " " + PathOf(request));
      return found != answers.end() ? found->second()
                                    : JsonAnswer(404, {{"error", "no such path"}});
    });
  }
  void Offline() { transport_->Serve(nullptr); }

  // Each request as "METHOD /path", with " as TOKEN" when it carried one.
  std::vector<std::string> Requests() const {
    std::vector<std::string> seen;
    for (const engine::HttpRequest& request : transport_->Sent()) {
      seen.push_back(request.method + " " + PathOf(request) +
                     (request.bearer.empty() ? "" : " as " + request.bearer));
    }
    return seen;
  }
  const std::vector<engine::HttpRequest>& Sent() const { return transport_->Sent(); }

 private:
  static std::string PathOf(const engine::HttpRequest& request) {
    return request.address.substr(std::string(kAddress).size());
  }

  engine::MemoryHttpTransport* transport_ = nullptr;  // owned by the social network
};

}  // namespace testing_social
