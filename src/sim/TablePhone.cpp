#include "sim/TablePhone.h"

#include "engine/CompactJson.h"
#include "engine/GameObject.h"
#include "lobby/LevelController.h"
#include "multiplayer/ConnectionErrorPopup.h"
#include "multiplayer/WebsocketManager.h"
#include "scenes/MultiplayerTableScene.h"
#include "table/CardPlayer.h"
#include "table/HandHistory.h"
#include "table/PlayerManager.h"

#include <nlohmann/json.hpp>

#include <string>
#include <utility>

namespace sim {

namespace {

constexpr int kStartingBalance = 100000;
constexpr double kFrameLength = 0.5;  // nothing is drawn; calls keep their own times

}  // namespace

TablePhone::TablePhone(int number, std::uint64_t seed, std::unique_ptr<Policy> policy,
                       LineSink history, bool social)
    : number_(number),
      seed_(seed),
      policy_(std::move(policy)),
      random_(engine::Random::FromSeed(seed, "policy" + std::to_string(number))),
      socialWanted_(social),
      history_(std::move(history)),
      records_([this](std::string_view line) { Record(line); }) {}

TablePhone::~TablePhone() {
  if (engine_) {
    With([&] {
      social_.reset();
      bot_.reset();
      engine_.reset();
    });
  }
}

void TablePhone::Record(std::string_view line) {
  const nlohmann::json entry = nlohmann::json::parse(line, nullptr, false);
  if (entry.is_object() && entry.contains("table_round") && entry["table_round"].is_number()) {
    ++settled_;
    lastSettled_ = entry["table_round"].get<long long>();
  }
  if (history_) {
    history_(line);
  }
}

void TablePhone::With(const std::function<void()>& work) {
  core::GameData::Restore(values_);
  {
    std::optional<engine::Engine::Scope> scope;
    if (engine_) {
      scope.emplace(*engine_);
    }
    work();
  }
  values_ = core::GameData::Capture();
}

void TablePhone::Host(net::Hub& hub) {
  core::GameData::ResetToInitialValues();
  core::GameData::GamePlayWIthWifi = true;
  core::GameData::IsServer = true;
  Build(kLimits, [&] { wifi_->Host(hub, kLimits); });
}

void TablePhone::Join(net::Link& link) {
  core::GameData::ResetToInitialValues();
  core::GameData::GamePlayWIthWifi = true;
  Build(kLimits, [&] { wifi_->Join(link, wifi_->GetUserProperties()); });
}

void TablePhone::JoinOnline(const std::string& url, const std::string& privateRoom) {
  core::GameData::ResetToInitialValues();
  core::GameData::InvitationStatus = privateRoom.empty() ? 0 : 1;
  core::GameData::PrivateRoomID = privateRoom;
  // A private room plays at the lobby's private-room limits, as the server holds it to them.
  Build(privateRoom.empty() ? kLimits : lobby::LevelController::kPrivateRoomLimits, [&] {
    // The session connects when the table starts, on the first frame.
    auto* session = engine_->FindObjectOfType<multiplayer::WebsocketManager>();
    session->url = url;
    session->Private = url;
  });
}

// The local-network controller is made before the table, the online session with it.
void TablePhone::Build(core::LevelData limits, const std::function<void()>& role) {
  core::GameData::SelectedLevelData = limits;
  core::GameData::PlayerBalence = kStartingBalance;
  core::GameData::PlayerName = "Phone " + std::to_string(number_);
  values_ = core::GameData::Capture();
  With([&] {
    engine_ = std::make_unique<engine::Engine>();
    engine::Engine& engine = *engine_;
    engine.SeedRandom(seed_ + static_cast<std::uint64_t>(number_));
    engine.SetRecords(std::make_unique<LineRecordLog>(records_));
    engine.SetFrameLength(kFrameLength);
    const bool online = !core::GameData::GamePlayWIthWifi;
    if (!online) {
      engine::GameObject& holder = engine.CreateObject("WifiNetworkManager");
      engine.DontDestroyOnLoad(holder);
      wifi_ = &holder.AddComponent<multiplayer::WifiNetworkManager>();
      role();
    }
    scenes::RegisterMultiplayerTable(engine);
    engine.LoadFirstScene(scenes::kMultiplayerTable);
    if (online) {
      role();
    }
    bot_ = std::make_unique<TableBot>(engine, *policy_, random_);
    if (socialWanted_) {
      social_ = std::make_unique<SocialBot>(
          engine, engine::Random::FromSeed(seed_, "social" + std::to_string(number_)));
    }
  });
}

void TablePhone::Leave() {
  With([&] {
    if (wifi_ != nullptr) {
      wifi_->Logout();
    } else if (auto* session = engine_->FindObjectOfType<multiplayer::WebsocketManager>()) {
      session->Disconnect();
    }
  });
  gone_ = true;
}

bool TablePhone::RoomGone() {
  bool gone = false;
  With([&] {
    const auto* popup = engine_->FindObjectOfType<multiplayer::ConnectionErrorPopup>(true);
    gone = popup != nullptr && popup->IsOpen();
  });
  return gone;
}

void TablePhone::Poll() {
  if (wifi_ != nullptr) {
    With([&] { wifi_->Poll(); });
  }
}

void TablePhone::Act() {
  With([&] {
    table::PlayerManager* manager = engine_->SceneReference<table::PlayerManager>();
    const table::CardPlayer* player = manager != nullptr ? manager->OurPlayer.Get() : nullptr;
    if (player == nullptr) {
      return;
    }
    if (!player->PlayerSitted) {
      // A shared table stands up a player who cannot cover the minimum bet.
      if (bot_->Balance() <= core::GameData::SelectedLevelData.MinimumBetAmount) {
        TakeFreeCoins();
      }
      if (!askedForSeat_) {
        askedForSeat_ = true;
        manager->OnPlayerTrytoSit(number_ - 1);
      }
      return;
    }
    askedForSeat_ = false;
    // A message counts as the pass's one thing: what the host answers (a gift's price)
    // arrives before the bot stakes again, as it would for a player.
    if (social_ && social_->ActIfDue()) {
      return;
    }
    if (bot_->BettingOpen()) {
      bot_->BetAndDeal();
      return;
    }
    bot_->ActIfOffered();
  });
}

// A gift paid since the last round has opened the next round's entry, which then lists the
// grant itself; a line of its own as well would count the coins twice.
void TablePhone::TakeFreeCoins() {
  const table::HandHistory* entry = table::HandHistory::Reference();
  const bool listedInRound = entry != nullptr && entry->RoundOpen();
  const int granted = bot_->TakeFreeCoins();
  if (history_ && !listedInRound) {
    nlohmann::ordered_json grant = {{"grant", granted}, {"balance_after", bot_->Balance()}};
    history_(engine::ToCompactJson(grant));
  }
}

void TablePhone::Advance(double seconds) {
  With([&] { engine_->Advance(seconds); });
}

std::optional<double> TablePhone::SecondsUntilDue() {
  if (engine_->NeedsEveryFrame()) {
    return engine_->FrameLength();
  }
  return engine_->SecondsUntilNextCall();
}

}  // namespace sim
