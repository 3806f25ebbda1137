// A phone for the server's tests: a WebSocket link that keeps every message the server sent
// as JSON, sends the records a real phone sends, and follows "moved" to another process.
#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "net/PollUntil.h"
#include "net/WebSocketLink.h"

namespace server::testing {

class TestPhone {
 public:
  explicit TestPhone(std::string url, net::WebSocketLink::Options options = {})
      : options_(std::move(options)) {
    Connect(std::move(url));
  }

  void Connect(std::string url) {
    url_ = std::move(url);
    opened_ = false;
    lost_.clear();
    link_ = std::make_unique<net::WebSocketLink>(url_, options_);
    link_->Open({
        .opened = [this] { opened_ = true; },
        .received =
            [this](std::string_view text) {
              auto message = nlohmann::json::parse(text, nullptr, false);
              if (message.is_object() && message.value("Kind", "") == "Moved") {
                moved_ = message.value("Url", "");
              }
              messages_.push_back(std::move(message));
            },
        .lost = [this](std::string_view why) { lost_ = why; },
    });
  }

  void Join(const std::string& name, int chips, const std::string& privateRoom = "") {
    joinText_ =
        nlohmann::ordered_json{{"action", privateRoom.empty() ? "join_request" : "room_request"},
                               {"name", name},
                               {"chips", chips},
                               {"image", ""},
                               {"total_games", 3},
                               {"invitation_status", privateRoom.empty() ? 0 : 1},
                               {"total_win", 1},
                               {"room_id", privateRoom}}
            .dump();
    link_->Send(joinText_);
  }
  void Send(const nlohmann::ordered_json& record) { link_->Send(record.dump()); }
  void SendText(std::string text) { link_->Send(std::move(text)); }
  void Close() { link_->Close(); }

  // Polls; when the server sent this phone on, connects there and asks again.
  void Poll() {
    link_->Poll();
    if (!moved_.empty() && !lost_.empty()) {
      hops_.push_back(moved_);
      Connect(std::exchange(moved_, {}));
      link_->Send(joinText_);
    }
  }

  // The first message of `kind` at or after `from`, or nullptr.
  const nlohmann::json* Find(std::string_view kind, std::size_t from = 0) const {
    for (std::size_t i = from; i < messages_.size(); ++i) {
      if (messages_[i].is_object() && messages_[i].value("Kind", "") == kind) {
        return &messages_[i];
      }
    }
    return nullptr;
  }
  // The first message holding `member` (the host's local-network records name no kind).
  const nlohmann::json* FindHaving(std::string_view member, std::size_t from = 0) const {
    for (std::size_t i = from; i < messages_.size(); ++i) {
      if (messages_[i].is_object() && messages_[i].contains(member)) {
        return &messages_[i];
      }
    }
    return nullptr;
  }
  const std::vector<nlohmann::json>& Messages() const { return messages_; }
  const std::string& Lost() const { return lost_; }
  const std::vector<std::string>& Hops() const { return hops_; }
  bool Opened() const { return opened_; }

 private:
  std::string url_;
  net::WebSocketLink::Options options_;
  std::unique_ptr<net::WebSocketLink> link_;
  std::vector<nlohmann::json> messages_;
  std::string joinText_;
  std::string moved_;
  std::vector<std::string> hops_;
  std::string lost_;
  bool opened_ = false;
};

// Polls every phone until `done` holds, for at most five seconds.
template <class Done>
bool PollPhones(std::initializer_list<TestPhone*> phones, Done done) {
  return net::testing::PollUntil(
      [&] {
        for (auto* phone : phones) {
          phone->Poll();
        }
      },
      done);
}

}  // namespace server::testing
