/*
 * Runs one bot-played phone of a shared table, keeping its game state apart from that of other
 * phones in the process. Host or Join must come first: both go through Build, which creates the
 * engine, the network manager, the table scene and the bots. After that the caller drives the
 * phone with Poll, Act and Advance, and SecondsUntilDue tells it how far to advance. Work that
 * touches the game state runs inside With, which swaps this phone's values in and saves them again
 * afterwards.
 */
#include "sim/TablePhone.h"

#include "engine/CompactJson.h"
#include "engine/GameObject.h"
#include "scenes/MultiplayerTableScene.h"
#include "table/CardPlayer.h"
#include "table/PlayerManager.h"

#include <algorithm>
#include <string>
#include <utility>

namespace sim {

namespace {

constexpr double kFrameLength = 0.5;  // nothing is drawn; calls keep their own times

}  // namespace

// random_ is seeded from settings_, which is declared earlier and so is already initialised. The
// number in the stream name gives phones with one seed separate choices: phone 2 draws from
// "policy2".
TablePhone::TablePhone(TablePhoneSettings settings)
    : settings_(std::move(settings)),
      random_(
          engine::Random::FromSeed(settings_.seed, "policy" + std::to_string(settings_.number))) {}

// The engine is torn down with this phone's state in place and while link_ still exists, since
// members are destroyed only after this body.
TablePhone::~TablePhone() {
  if (engine_) {
    With([&] { engine_.reset(); });
  }
}

// Calls must not nest: an inner call would restore the saved values over whatever the outer work
// had changed so far. During Build there is no engine yet, hence the optional scope.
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
  Build([&](multiplayer::WifiNetworkManager& wifi) { wifi.Host(hub, kLimits); });
}

void TablePhone::Join(std::unique_ptr<net::Link> link) {
  // Stored before Build, because the role handed to it joins over *link_.
  link_ = std::move(link);
  Build(
      [&](multiplayer::WifiNetworkManager& wifi) { wifi.Join(*link_, wifi.GetUserProperties()); });
}

void TablePhone::Build(const std::function<void(multiplayer::WifiNetworkManager&)>& role) {
  const int number = settings_.number;
  core::GameData::ResetToInitialValues();
  core::GameData::SelectedLevelData = kLimits;
  core::GameData::PlayerBalence = settings_.balance;
  core::GameData::PlayerName = "Phone " + std::to_string(number);
  core::GameData::GamePlayWIthWifi = true;
  core::GameData::IsServer = number == 1;
  // With begins by restoring values_, so the settings above would be lost if they were not
  // captured here.
  values_ = core::GameData::Capture();
  With([&] {
    engine_ = std::make_unique<engine::Engine>();
    engine::Engine& engine = *engine_;
    // Each phone gets its own engine seed: with seed 7, phones 1 and 2 use 8 and 9.
    engine.SeedRandom(settings_.seed + static_cast<std::uint64_t>(number));
    engine.SetRecords(std::make_unique<LineRecordLog>(settings_.history));
    engine.SetFrameLength(kFrameLength);
    engine::GameObject& holder = engine.CreateObject("WifiNetworkManager");
    engine.DontDestroyOnLoad(holder);
    wifi_ = &holder.AddComponent<multiplayer::WifiNetworkManager>();
    role(*wifi_);
    scenes::RegisterMultiplayerTable(engine);
    engine.LoadFirstScene(scenes::kMultiplayerTable);
    bot_ = std::make_unique<TableBot>(engine, *settings_.policy, random_);
    if (settings_.social) {
      social_ = std::make_unique<SocialBot>(
          engine, engine::Random::FromSeed(settings_.seed, "social" + std::to_string(number)));
    }
  });
}

void TablePhone::Leave() {
  With([&] { wifi_->Logout(); });
  gone_ = true;
}

// The table's round number includes the one being played: round 5 in progress means 4 finished.
long long TablePhone::RoundsFinished() const {
  return wifi_->TableRound() - (wifi_->GameStarted == 1 ? 1 : 0);
}

void TablePhone::Poll() {
  With([&] { wifi_->Poll(); });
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
      if (bot_->Balance() <= kLimits.MinimumBetAmount) {
        TakeFreeCoins();
      }
      // Asks once each time the player is found standing, rather than on every call while the
      // answer is on its way. The flag is cleared once seated, so a player who is stood up later
      // asks again.
      if (!askedForSeat_) {
        askedForSeat_ = true;
        manager->OnPlayerTrytoSit(settings_.number - 1);
      }
      return;
    }
    askedForSeat_ = false;
    // A social message does not use up the call; the bot may still bet or press a control below.
    if (social_) {
      social_->ActIfDue();
    }
    if (bot_->BettingOpen()) {
      bot_->BetAndDeal();
      return;
    }
    bot_->ActIfOffered();
  });
}

// Called from inside Act's With, so it must not open one itself.
void TablePhone::TakeFreeCoins() {
  const int granted = bot_->TakeFreeCoins();
  if (settings_.history) {
    nlohmann::ordered_json grant = {{"grant", granted}, {"balance_after", bot_->Balance()}};
    settings_.history(engine::ToCompactJson(grant));
  }
}

void TablePhone::Advance(double seconds) {
  With([&] { engine_->Advance(seconds); });
}

std::optional<double> TablePhone::SecondsUntilDue() {
  if (engine_->NeedsEveryFrame()) {
    return engine_->FrameLength();
  }
  if (const std::optional<double> wait = engine_->SecondsUntilNextCall()) {
    // A call due in 0.1 s still gives one frame, 0.5 s, while one due in 3 s gives 3.
    return std::max(*wait, engine_->FrameLength());
  }
  return std::nullopt;
}

}  // namespace sim
