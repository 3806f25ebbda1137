/*
 * Runs several bot phones against one in-process hub on a shared simulated clock. Each turn of Run
 * delivers messages, lets the bots act, delivers again, then moves all engines by the same amount
 * to the nearest due moment. Rounds are counted from the host's state alone, so a settling period
 * follows the last one to let the other phones catch up.
 */
#include "sim/SharedTableRoom.h"

#include "engine/Log.h"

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

BotPhoneSettings SharedTableRoom::PhoneSettings(int number, std::uint64_t seed) {
  BotPhoneSettings phone;
  phone.number = number;
  phone.seat = number - 1;
  phone.name = "Phone " + std::to_string(number);
  phone.seed = seed;
  phone.limits = kLimits;
  phone.balance = kStartingBalance;
  phone.frameLength = kFrameLength;
  return phone;
}

SharedTableRoom::SharedTableRoom(SharedTableSettings settings) : settings_(std::move(settings)) {
  for (int number = 1; number <= settings_.phones; ++number) {
    BotPhoneSettings phone = PhoneSettings(number, settings_.seed);
    phone.policy = settings_.makePolicy();
    if (static_cast<std::size_t>(number) <= settings_.histories.size()) {
      phone.history = settings_.histories[static_cast<std::size_t>(number - 1)];
    }
    phone.social = settings_.social;
    phones_.push_back(std::make_unique<BotPhone>(std::move(phone)));
  }
  for (std::size_t index = 0; index < phones_.size(); ++index) {
    // Only the last phone can be held back; Run connects it once enough rounds are finished.
    const bool late = settings_.joinLateAfter > 0 && index + 1 == phones_.size();
    if (!late) {
      Connect(index);
    }
  }
}

// The phones go in the opposite order of their making, the host last.
SharedTableRoom::~SharedTableRoom() {
  // Popped one by one because the standard does not fix the order in which a vector destroys its
  // elements.
  while (!phones_.empty()) {
    phones_.pop_back();
  }
}

void SharedTableRoom::Connect(std::size_t index) {
  if (index == 0) {
    phones_[index]->Host(hub_);
  } else {
    phones_[index]->Join(hub_);
  }
}

multiplayer::WifiNetworkManager& SharedTableRoom::Host() const { return phones_.front()->Wifi(); }

long long SharedTableRoom::FinishedRounds() const {
  const multiplayer::WifiNetworkManager& host = Host();
  // A round still in play is not finished: table round 5 with the game started counts as 4, and as
  // 5 once the game is no longer started.
  return host.TableRound() - (host.GameStarted == 1 ? 1 : 0);
}

// A pass lets every phone take what was sent before it; a pass in which nobody sent anything
// leaves nothing undelivered, so the next one would find every queue empty.
void SharedTableRoom::HandOverMessages() {
  // The limit keeps phones that answer each other without end from holding the clock still; what
  // is left waits for the next call.
  constexpr int kMostPasses = 8;
  std::size_t sent = hub_.BytesCarried();
  for (int pass = 0; pass < kMostPasses; ++pass) {
    for (auto& phone : phones_) {
      if (phone->Playing()) {
        phone->Poll();
      }
    }
    const std::size_t now = hub_.BytesCarried();
    if (now == sent) {
      return;
    }
    sent = now;
  }
}

void SharedTableRoom::LetBotsAct() {
  for (auto& phone : phones_) {
    if (phone->Playing()) {
      phone->Act();
    }
  }
}

// Each engine's own rhythm: never less than a frame, as an engine on its own would step;
// calls closer together share a frame and still run at their own due times.
double SharedTableRoom::NextMoment() {
  double next = std::numeric_limits<double>::infinity();
  for (auto& phone : phones_) {
    if (phone->Playing()) {
      // A phone with nothing due leaves the minimum as it is, so infinity comes back when no
      // playing phone has anything scheduled.
      next = std::min(next, phone->NextMoment().value_or(next));
    }
  }
  return next;
}

void SharedTableRoom::AdvanceAll(double seconds) {
  for (auto& phone : phones_) {
    if (phone->Playing()) {
      phone->Advance(seconds);
    }
  }
}

void SharedTableRoom::Advance(double seconds) {
  for (double left = seconds; left > 0.0;) {
    HandOverMessages();
    const double next = NextMoment();
    // Cut to the time left so the total is exact. With nothing due, 1.25 seconds pass as steps of
    // 0.5, 0.5 and 0.25.
    const double moment = std::min(left, std::isfinite(next) ? next : kFrameLength);
    AdvanceAll(moment);
    left -= moment;
  }
  HandOverMessages();
}

void SharedTableRoom::OnPhone(int number, const std::function<void(engine::Engine&)>& work) {
  BotPhone& phone = *phones_.at(static_cast<std::size_t>(number - 1));
  phone.With([&] { work(phone.Engine()); });
}

SharedTableReport SharedTableRoom::Run(long long rounds) {
  SharedTableReport report;
  BotPhone& last = *phones_.back();
  double sinceProgress = 0.0;
  // Negative until the rounds asked for are finished, then the game seconds spent settling.
  double settling = -1.0;
  const long long start = FinishedRounds();
  const std::size_t bytesBefore = hub_.BytesCarried();
  long long finished = start;
  while (true) {
    HandOverMessages();
    LetBotsAct();
    // Delivers what the bots just did before the clock moves, so the host's state read below
    // already reflects it.
    HandOverMessages();
    const multiplayer::WifiNetworkManager& host = Host();
    const long long done = FinishedRounds();
    if (done > finished) {
      finished = done;
      sinceProgress = 0.0;
    }
    if (!last.Connected() && finished >= settings_.joinLateAfter) {
      Connect(phones_.size() - 1);
    }
    // Waits for a seat to have its turn, so that the phone leaves in the middle of a round rather
    // than between two.
    if (settings_.leaveAt > 0 && last.Playing() && host.TableRound() == settings_.leaveAt &&
        host.GameStarted == 1 && host.TurnSeat() >= 0) {
      last.Leave();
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
    // An infinite step would break the clock, so an idle table moves on by one frame, which also
    // lets the stall timer run.
    const double moment = std::isfinite(next) ? next : kFrameLength;
    AdvanceAll(moment);
    sinceProgress += moment;
    if (settling >= 0.0) {
      settling += moment;
    }
  }
  // The table plays on while the phones settle, so more rounds may finish than were asked for: 11
  // finished of 10 asked are reported as 10.
  report.rounds = std::min(finished - start, rounds);
  report.bytes = hub_.BytesCarried() - bytesBefore;
  for (const auto& phone : phones_) {
    if (const SocialBot* social = phone->Social()) {
      report.social.lines += social->Sent().lines;
      report.social.emotions += social->Sent().emotions;
      report.social.gifts += social->Sent().gifts;
    }
  }
  return report;
}

}  // namespace sim
