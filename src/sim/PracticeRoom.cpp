#include "sim/PracticeRoom.h"

#include "core/GameAmounts.h"
#include "core/GameData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "multiplayer/PracticeRoomEntry.h"
#include "multiplayer/WifiNetworkManager.h"
#include "scenes/MultiplayerTableScene.h"
#include "sim/BasicStrategyPolicy.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

namespace sim {
namespace {

constexpr const char* kHolderName = "WifiNetworkManager";  // where the table finds its host
constexpr int kBotBalanceInMinimumBets = 100;

// The bots' phones swap their game state in while they run; the player's is put back after.
class PlayerStateKept {
 public:
  PlayerStateKept() : values_(core::GameData::Capture()) {}
  ~PlayerStateKept() { core::GameData::Restore(values_); }
  PlayerStateKept(const PlayerStateKept&) = delete;
  PlayerStateKept& operator=(const PlayerStateKept&) = delete;

 private:
  core::GameData::Values values_;
};

}  // namespace

void PracticeRoom::Install(engine::Engine& engine) {
  multiplayer::PracticeRoomEntry::Install(engine, &PracticeRoom::Open);
}

bool PracticeRoom::Open(engine::Engine& engine, int bots) {
  const engine::Engine::Scope scope(engine);
  if (engine::GameObject* earlier = engine.Find(kHolderName); earlier != nullptr) {
    earlier->SetName("ClosingRoom");  // the table finds the new room's host by the name
    engine.Destroy(*earlier);
  }
  core::GameData::CurrentGameType = core::GameType::Multiplayer;
  core::GameData::GamePlayWIthWifi = true;
  core::GameData::IsServer = true;
  engine::GameObject& holder = engine.CreateObject(kHolderName);
  engine.DontDestroyOnLoad(holder);
  auto& room = holder.AddComponent<PracticeRoom>();
  auto& host = holder.AddComponent<multiplayer::WifiNetworkManager>();
  room.Seat(host, bots);
  engine.LoadScene(scenes::kMultiplayerTable);
  engine::Log().info("practice room opened with {} bots", bots);
  return true;
}

void PracticeRoom::Seat(multiplayer::WifiNetworkManager& host, int bots) {
  host_ = host;
  const core::LevelData limits = core::GameData::SelectedLevelData;
  host.Host(hub_, limits);
  const std::uint64_t seed = static_cast<std::uint64_t>(
      GetEngine().CosmeticRandom().Range(0, std::numeric_limits<int>::max()));
  const PlayerStateKept player;
  for (int index = 0; index < bots; ++index) {
    BotPhoneSettings settings;
    settings.number = index + 1;
    settings.seat = kBotSeats.at(static_cast<std::size_t>(index));
    settings.name = "Bot " + std::to_string(index + 1);
    settings.seed = seed;
    settings.limits = limits;
    settings.balance = std::max(core::GameAmounts::kFirstRunBalance,
                                kBotBalanceInMinimumBets * limits.MinimumBetAmount);
    settings.policy = std::make_unique<BasicStrategyPolicy>();
    settings.frameLength = kTick;
    bots_.push_back(std::make_unique<BotPhone>(std::move(settings)));
    bots_.back()->Join(hub_);
  }
}

void PracticeRoom::Start() {
  lastTick_ = GetEngine().GetClock().Time();
  InvokeRepeating(&PracticeRoom::Tick, kTick, kTick);
}

// What the bots sent reaches the host, and what the host decided reaches the player's table.
void PracticeRoom::HostPoll() {
  if (multiplayer::WifiNetworkManager* host = host_.Get(); host != nullptr) {
    host->Poll();
  }
}

void PracticeRoom::Tick() {
  if (GetEngine().ActiveSceneName() == scenes::kMultiplayerTable) {
    tableSeen_ = true;
  } else if (tableSeen_ || host_.Get() == nullptr) {
    Close();  // the player left the table, or the room's host is gone
    return;
  }
  const double now = GetEngine().GetClock().Time();
  const double passed = now - lastTick_;
  lastTick_ = now;
  HostPoll();
  {
    const PlayerStateKept player;
    for (auto& bot : bots_) {
      bot->Poll();
      bot->Act();
      bot->Advance(passed);
    }
  }
  HostPoll();
}

void PracticeRoom::Close() {
  engine::Log().info("practice room closed");
  GetEngine().Destroy(GetGameObject());
}

// The host ends the room first, so that no bot hears of it from a hub that is gone.
void PracticeRoom::OnDestroy() {
  if (multiplayer::WifiNetworkManager* host = host_.Get(); host != nullptr) {
    host->Logout();
  }
  const PlayerStateKept player;
  bots_.clear();
}

}  // namespace sim
