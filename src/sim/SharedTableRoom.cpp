#include "sim/SharedTableRoom.h"

#include "engine/CompactJson.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "scenes/MultiplayerTableScene.h"
#include "table/CardPlayer.h"
#include "table/CardSpawner.h"
#include "table/HandHistory.h"
#include "table/PlayerManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <utility>

namespace sim {

namespace {

constexpr core::LevelData kLimits{100, 10000000, core::LevelType::Novice};
constexpr int kStartingBalance = 100000;
constexpr double kFrameLength = 0.5;  // nothing is drawn; calls keep their own times
constexpr double kSettling = 12.0;    // seconds for the phones to settle the last round
constexpr double kPatience = 120.0;   // seconds of game time with no round finished

}  // namespace

struct SharedTableRoom::Phone {
  int number = 0;  // 1 hosts
  std::unique_ptr<engine::Engine> engine;
  core::GameData::Values values;
  std::unique_ptr<net::Link> link;
  multiplayer::WifiNetworkManager* wifi = nullptr;
  std::unique_ptr<Policy> policy;
  engine::Random random = engine::Random::FromSeed(0, "policy");
  std::unique_ptr<TableBot> bot;
  LineSink history;
  std::unique_ptr<SocialBot> social;  // with --social
  bool askedForSeat = false;
  bool connected = false;
  bool gone = false;

  int Seat() const { return number - 1; }
  table::PlayerManager* Manager() const { return engine->SceneReference<table::PlayerManager>(); }
};

SharedTableRoom::SharedTableRoom(SharedTableSettings settings) : settings_(std::move(settings)) {
  for (int number = 1; number <= settings_.phones; ++number) {
    auto phone = std::make_unique<Phone>();
    phone->number = number;
    if (static_cast<std::size_t>(number) <= settings_.histories.size()) {
      phone->history = settings_.histories[static_cast<std::size_t>(number - 1)];
    }
    phone->policy = settings_.makePolicy();
    phone->random = engine::Random::FromSeed(settings_.seed, "policy" + std::to_string(number));
    phones_.push_back(std::move(phone));
  }
  for (auto& phone : phones_) {
    const bool late = settings_.joinLateAfter > 0 && phone->number == settings_.phones;
    if (!late) {
      Connect(*phone);
    }
  }
}

SharedTableRoom::~SharedTableRoom() {
  for (auto it = phones_.rbegin(); it != phones_.rend(); ++it) {
    if ((*it)->engine) {
      With(**it, [&] { (*it)->engine.reset(); });
    }
  }
}

void SharedTableRoom::With(Phone& phone, const std::function<void()>& work) {
  core::GameData::Restore(phone.values);
  {
    std::optional<engine::Engine::Scope> scope;
    if (phone.engine) {
      scope.emplace(*phone.engine);
    }
    work();
  }
  phone.values = core::GameData::Capture();
}

void SharedTableRoom::Connect(Phone& phone) {
  core::GameData::ResetToInitialValues();
  core::GameData::SelectedLevelData = kLimits;
  core::GameData::PlayerBalence = kStartingBalance;
  core::GameData::PlayerName = "Phone " + std::to_string(phone.number);
  core::GameData::GamePlayWIthWifi = true;
  core::GameData::IsServer = phone.number == 1;
  phone.values = core::GameData::Capture();
  With(phone, [&] {
    phone.engine = std::make_unique<engine::Engine>();
    engine::Engine& engine = *phone.engine;
    engine.SeedRandom(settings_.seed + static_cast<std::uint64_t>(phone.number));
    engine.SetRecords(std::make_unique<LineRecordLog>(phone.history));
    engine.SetFrameLength(kFrameLength);
    engine::GameObject& holder = engine.CreateObject("WifiNetworkManager");
    engine.DontDestroyOnLoad(holder);
    phone.wifi = &holder.AddComponent<multiplayer::WifiNetworkManager>();
    if (phone.number == 1) {
      phone.wifi->Host(hub_, kLimits);
    } else {
      phone.link = hub_.MakeLink("phone" + std::to_string(phone.number));
      phone.wifi->Join(*phone.link, phone.wifi->GetUserProperties());
    }
    scenes::RegisterMultiplayerTable(engine);
    engine.LoadFirstScene(scenes::kMultiplayerTable);
    phone.bot = std::make_unique<TableBot>(engine, *phone.policy, phone.random);
    if (settings_.social) {
      phone.social = std::make_unique<SocialBot>(
          engine,
          engine::Random::FromSeed(settings_.seed, "social" + std::to_string(phone.number)));
    }
  });
  phone.connected = true;
}

void SharedTableRoom::Leave(Phone& phone) {
  With(phone, [&] { phone.wifi->Logout(); });
  phone.gone = true;
}

multiplayer::WifiNetworkManager& SharedTableRoom::Host() const { return *phones_.front()->wifi; }

long long SharedTableRoom::FinishedRounds() const {
  const multiplayer::WifiNetworkManager& host = Host();
  return host.TableRound() - (host.GameStarted == 1 ? 1 : 0);
}

bool SharedTableRoom::HandOverMessages() {
  const std::size_t before = hub_.BytesCarried();
  bool moved = false;
  for (int pass = 0; pass < 8; ++pass) {
    for (auto& phone : phones_) {
      if (phone->connected && !phone->gone) {
        With(*phone, [&] { phone->wifi->Poll(); });
      }
    }
    if (hub_.BytesCarried() == before && pass > 0) {
      break;
    }
    moved = true;
  }
  return moved;
}

// Each bot does at most one thing per pass: sit, bet or press a control.
void SharedTableRoom::LetBotsAct() {
  for (auto& phone : phones_) {
    if (!phone->connected || phone->gone) {
      continue;
    }
    With(*phone, [&] {
      table::PlayerManager* manager = phone->Manager();
      const table::CardPlayer* player = manager != nullptr ? manager->OurPlayer.Get() : nullptr;
      if (player == nullptr) {
        return;
      }
      if (!player->PlayerSitted) {
        // A shared table stands up a player who cannot cover the minimum bet.
        if (phone->bot->Balance() <= kLimits.MinimumBetAmount) {
          TakeFreeCoins(*phone);
        }
        if (!phone->askedForSeat) {
          phone->askedForSeat = true;
          manager->OnPlayerTrytoSit(phone->Seat());
        }
        return;
      }
      phone->askedForSeat = false;
      // A message counts as the pass's one thing: what the host answers (a gift's price)
      // arrives before the bot stakes again, as it would for a player.
      if (phone->social && phone->social->ActIfDue()) {
        return;
      }
      if (phone->bot->BettingOpen()) {
        phone->bot->BetAndDeal();
        return;
      }
      phone->bot->ActIfOffered();
    });
  }
}

// A gift paid since the last round has opened the next round's entry, which then lists the
// grant itself; a line of its own as well would count the coins twice.
void SharedTableRoom::TakeFreeCoins(Phone& phone) {
  const table::HandHistory* entry = table::HandHistory::Reference();
  const bool listedInRound = entry != nullptr && entry->RoundOpen();
  const int granted = phone.bot->TakeFreeCoins();
  if (phone.history && !listedInRound) {
    nlohmann::ordered_json grant = {{"grant", granted}, {"balance_after", phone.bot->Balance()}};
    phone.history(engine::ToCompactJson(grant));
  }
}

// Each engine's own rhythm: never less than a frame, as an engine on its own would step;
// calls closer together share a frame and still run at their own due times.
double SharedTableRoom::NextMoment() {
  double next = std::numeric_limits<double>::infinity();
  for (auto& phone : phones_) {
    if (!phone->connected || phone->gone) {
      continue;
    }
    engine::Engine& engine = *phone->engine;
    if (engine.NeedsEveryFrame()) {
      next = std::min(next, engine.FrameLength());
    } else if (const std::optional<double> wait = engine.SecondsUntilNextCall()) {
      next = std::min(next, std::max(*wait, engine.FrameLength()));
    }
  }
  return next;
}

void SharedTableRoom::AdvanceAll(double seconds) {
  for (auto& phone : phones_) {
    if (phone->connected && !phone->gone) {
      With(*phone, [&] { phone->engine->Advance(seconds); });
    }
  }
}

void SharedTableRoom::Advance(double seconds) {
  for (double left = seconds; left > 0.0;) {
    HandOverMessages();
    const double next = NextMoment();
    const double moment = std::min(left, std::isfinite(next) ? next : kFrameLength);
    AdvanceAll(moment);
    left -= moment;
  }
  HandOverMessages();
}

void SharedTableRoom::OnPhone(int number, const std::function<void(engine::Engine&)>& work) {
  Phone& phone = *phones_.at(static_cast<std::size_t>(number - 1));
  With(phone, [&] { work(*phone.engine); });
}

SharedTableReport SharedTableRoom::Run(long long rounds) {
  SharedTableReport report;
  Phone& last = *phones_.back();
  double sinceProgress = 0.0;
  double settling = -1.0;
  const long long start = FinishedRounds();
  const std::size_t bytesBefore = hub_.BytesCarried();
  long long finished = start;
  while (true) {
    HandOverMessages();
    LetBotsAct();
    HandOverMessages();
    const multiplayer::WifiNetworkManager& host = Host();
    const long long done = FinishedRounds();
    if (done > finished) {
      finished = done;
      sinceProgress = 0.0;
    }
    if (!last.connected && finished >= settings_.joinLateAfter) {
      Connect(last);
    }
    if (settings_.leaveAt > 0 && !last.gone && last.connected &&
        host.TableRound() == settings_.leaveAt && host.GameStarted == 1 && host.TurnSeat() >= 0) {
      Leave(last);
    }
    if (finished >= start + rounds && settling < 0.0) {
      settling = 0.0;
    }
    if (settling >= kSettling) {
      break;
    }
    if (sinceProgress > kPatience) {
      engine::Log().warn("the shared table finished no round for {} s", kPatience);
      report.stalled = true;
      break;
    }
    const double next = NextMoment();
    const double moment = std::isfinite(next) ? next : kFrameLength;
    AdvanceAll(moment);
    sinceProgress += moment;
    if (settling >= 0.0) {
      settling += moment;
    }
  }
  report.rounds = std::min(finished - start, rounds);
  report.bytes = hub_.BytesCarried() - bytesBefore;
  for (const auto& phone : phones_) {
    if (phone->social) {
      report.social.lines += phone->social->Sent().lines;
      report.social.emotions += phone->social->Sent().emotions;
      report.social.gifts += phone->social->Sent().gifts;
    }
  }
  return report;
}

}  // namespace sim
