#include "sim/BotPhone.h"

#include "engine/CompactJson.h"
#include "engine/GameObject.h"
#include "multiplayer/WebsocketManager.h"
#include "scenes/MultiplayerTableScene.h"
#include "table/CardPlayer.h"
#include "table/HandHistory.h"
#include "table/PlayerManager.h"

#include <algorithm>
#include <utility>

namespace sim {

BotPhone::BotPhone(BotPhoneSettings settings)
    : settings_(std::move(settings)),
      random_(
          engine::Random::FromSeed(settings_.seed, "policy" + std::to_string(settings_.number))) {}

BotPhone::~BotPhone() {
  if (engine_) {
    With([&] { engine_.reset(); });
  }
}

void BotPhone::With(const std::function<void()>& work) {
  core::GameData::Restore(values_);
  if (engine_) {
    const engine::Engine::Scope scope(*engine_);
    work();
  } else {
    work();
  }
  values_ = core::GameData::Capture();
}

void BotPhone::Host(net::Hub& hub) {
  Make([&](multiplayer::WifiNetworkManager& wifi) { wifi.Host(hub, settings_.limits); });
}

void BotPhone::Join(net::InProcessHub& hub) {
  Join(hub.MakeLink("phone" + std::to_string(settings_.number)));
}

void BotPhone::Join(std::unique_ptr<net::Link> link) {
  link_ = std::move(link);
  Make([&](multiplayer::WifiNetworkManager& wifi) { wifi.Join(*link_, wifi.GetUserProperties()); });
}

void BotPhone::JoinOnline(const std::string& url, const std::string& privateRoom,
                          const std::string& trustedCertificates) {
  Make({}, [&] {
    core::GameData::InvitationStatus = privateRoom.empty() ? 0 : 1;
    core::GameData::PrivateRoomID = privateRoom;
    // The session connects when the table starts, on the first frame.
    auto* session = engine_->FindObjectOfType<multiplayer::WebsocketManager>();
    session->url = url;
    session->Private = url;
    session->trustedCertificates = trustedCertificates;
  });
}

void BotPhone::Make(const std::function<void(multiplayer::WifiNetworkManager& wifi)>& connect,
                    const std::function<void()>& online) {
  core::GameData::ResetToInitialValues();
  core::GameData::SelectedLevelData = settings_.limits;
  core::GameData::PlayerBalence = settings_.balance;
  core::GameData::PlayerName = settings_.name;
  core::GameData::GamePlayWIthWifi = static_cast<bool>(connect);
  core::GameData::IsServer = connect && !link_;
  values_ = core::GameData::Capture();
  With([&] { engine_ = std::make_unique<engine::Engine>(); });
  With([&] {
    engine::Engine& engine = *engine_;
    engine.SeedRandom(settings_.seed + static_cast<std::uint64_t>(settings_.number));
    engine.SetRecords(std::make_unique<LineRecordLog>(settings_.history));
    engine.SetFrameLength(settings_.frameLength);
    if (connect) {
      engine::GameObject& holder = engine.CreateObject("WifiNetworkManager");
      engine.DontDestroyOnLoad(holder);
      wifi_ = &holder.AddComponent<multiplayer::WifiNetworkManager>();
      connect(*wifi_);
    }
    scenes::RegisterMultiplayerTable(engine);
    engine.LoadFirstScene(scenes::kMultiplayerTable);
    if (online) {
      online();
    }
    bot_ = std::make_unique<TableBot>(engine, *settings_.policy, random_);
    if (settings_.social) {
      social_ = std::make_unique<SocialBot>(
          engine,
          engine::Random::FromSeed(settings_.seed, "social" + std::to_string(settings_.number)));
    }
  });
}

void BotPhone::Leave() {
  With([&] {
    if (wifi_ != nullptr) {
      wifi_->Logout();
    } else if (auto* session = engine_->FindObjectOfType<multiplayer::WebsocketManager>()) {
      session->Disconnect();
    }
  });
  gone_ = true;
}

// An online session hands over in its own frames.
void BotPhone::Poll() {
  if (wifi_ != nullptr) {
    With([&] { wifi_->Poll(); });
  }
}

void BotPhone::Act() {
  With([&] {
    table::PlayerManager* manager = engine_->SceneReference<table::PlayerManager>();
    const table::CardPlayer* player = manager != nullptr ? manager->OurPlayer.Get() : nullptr;
    if (player == nullptr) {
      return;
    }
    if (!player->PlayerSitted) {
      // A shared table stands up a player who cannot cover the minimum bet.
      if (bot_->Balance() <= settings_.limits.MinimumBetAmount) {
        TakeFreeCoins();
      }
      if (!askedForSeat_) {
        askedForSeat_ = true;
        manager->OnPlayerTrytoSit(settings_.seat);
      }
      return;
    }
    askedForSeat_ = false;
    // A message counts as the pass's one thing: what the host answers (a gift's price)
    // arrives before the bot stakes again, as it would for a player.
    if (social_ && social_->ActIfDue()) {
      return;
    }
    if (settings_.thinking > 0.0 && !ThoughtLongEnough()) {
      return;
    }
    if (bot_->BettingOpen()) {
      bot_->BetAndDeal();
      return;
    }
    bot_->ActIfOffered();
  });
}

bool BotPhone::ThoughtLongEnough() {
  if (!bot_->BettingOpen() && !bot_->ControlsOffered()) {
    offeredSince_.reset();
    return false;
  }
  const double now = engine_->GetClock().Time();
  if (!offeredSince_) {
    offeredSince_ = now;
  }
  if (now - *offeredSince_ < settings_.thinking) {
    return false;
  }
  offeredSince_.reset();
  return true;
}

// A gift paid since the last round has opened the next round's entry, which then lists the
// grant itself; a line of its own as well would count the coins twice.
void BotPhone::TakeFreeCoins() {
  const table::HandHistory* entry = table::HandHistory::Reference();
  const bool listedInRound = entry != nullptr && entry->RoundOpen();
  const int granted = bot_->TakeFreeCoins();
  if (settings_.history && !listedInRound) {
    nlohmann::ordered_json grant = {{"grant", granted}, {"balance_after", bot_->Balance()}};
    settings_.history(engine::ToCompactJson(grant));
  }
}

void BotPhone::Advance(double seconds) {
  With([&] { engine_->Advance(seconds); });
}

// The engine's own rhythm: never less than a frame, as an engine on its own would step;
// calls closer together share a frame and still run at their own due times.
std::optional<double> BotPhone::NextMoment() {
  const engine::Engine::Scope scope(*engine_);  // its components are looked up in its registry
  if (engine_->NeedsEveryFrame()) {
    return engine_->FrameLength();
  }
  if (const std::optional<double> wait = engine_->SecondsUntilNextCall()) {
    return std::max(*wait, engine_->FrameLength());
  }
  return std::nullopt;
}

}  // namespace sim
