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

constexpr double kFrameLength = 0.5;  // a phone's frame; calls keep their own times
constexpr double kSettling = 12.0;    // seconds for the phones to settle the last round
constexpr double kPatience = 120.0;   // seconds of game time with no round finished

}  // namespace

SharedTableRoom::SharedTableRoom(SharedTableSettings settings) : settings_(std::move(settings)) {
  for (int number = 1; number <= settings_.phones; ++number) {
    TablePhoneSettings phone;
    phone.number = number;
    phone.seed = settings_.seed;
    phone.policy = settings_.makePolicy();
    if (static_cast<std::size_t>(number) <= settings_.histories.size()) {
      phone.history = settings_.histories[static_cast<std::size_t>(number - 1)];
    }
    phone.social = settings_.social;
    phones_.push_back(std::make_unique<TablePhone>(std::move(phone)));
  }
  for (auto& phone : phones_) {
    const bool late = settings_.joinLateAfter > 0 && phone->Number() == settings_.phones;
    if (!late) {
      Connect(*phone);
    }
  }
}

// The joiners go first and the host last, as the phones would leave a room.
SharedTableRoom::~SharedTableRoom() {
  while (!phones_.empty()) {
    phones_.pop_back();
  }
}

void SharedTableRoom::Connect(TablePhone& phone) {
  if (phone.Number() == 1) {
    phone.Host(hub_);
  } else {
    phone.Join(hub_.MakeLink("phone" + std::to_string(phone.Number())));
  }
}

multiplayer::WifiNetworkManager& SharedTableRoom::Host() const { return phones_.front()->Wifi(); }

long long SharedTableRoom::FinishedRounds() const { return phones_.front()->RoundsFinished(); }

bool SharedTableRoom::HandOverMessages() {
  const std::size_t before = hub_.BytesCarried();
  bool moved = false;
  for (int pass = 0; pass < 8; ++pass) {
    for (auto& phone : phones_) {
      if (phone->Playing()) {
        phone->Poll();
      }
    }
    if (hub_.BytesCarried() == before && pass > 0) {
      break;
    }
    moved = true;
  }
  return moved;
}

void SharedTableRoom::LetBotsAct() {
  for (auto& phone : phones_) {
    if (phone->Playing()) {
      phone->Act();
    }
  }
}

double SharedTableRoom::NextMoment() {
  double next = std::numeric_limits<double>::infinity();
  for (auto& phone : phones_) {
    if (phone->Playing()) {
      if (const std::optional<double> due = phone->SecondsUntilDue()) {
        next = std::min(next, *due);
      }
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

SharedTableReport SharedTableRoom::Run(long long rounds) {
  SharedTableReport report;
  TablePhone& last = *phones_.back();
  double sinceProgress = 0.0;
  double settling = -1.0;
  const long long start = FinishedRounds();
  const std::size_t bytesBefore = hub_.BytesCarried();
  long long finished = start;
  bool lastLeft = false;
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
    if (!last.Playing() && !lastLeft && finished >= settings_.joinLateAfter) {
      Connect(last);
    }
    if (settings_.leaveAt > 0 && !lastLeft && last.Playing() &&
        host.TableRound() == settings_.leaveAt && host.GameStarted == 1 && host.TurnSeat() >= 0) {
      last.Leave();
      lastLeft = true;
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
    if (const SocialBot* social = phone->Social()) {
      report.social.lines += social->Sent().lines;
      report.social.emotions += social->Sent().emotions;
      report.social.gifts += social->Sent().gifts;
    }
  }
  return report;
}

}  // namespace sim
