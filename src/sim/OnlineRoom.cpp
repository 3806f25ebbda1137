#include "sim/OnlineRoom.h"

#include "engine/Log.h"

#include <algorithm>
#include <limits>
#include <thread>
#include <utility>

namespace sim {

namespace {

// Between passes over the phones: short against the host's steps, even at a fast clock.
constexpr auto kNap = std::chrono::milliseconds(2);

}  // namespace

OnlineRoom::OnlineRoom(OnlineRoomSettings settings) : settings_(std::move(settings)) {
  for (int number = 1; number <= settings_.phones; ++number) {
    LineSink history;
    if (static_cast<std::size_t>(number) <= settings_.histories.size()) {
      history = settings_.histories[static_cast<std::size_t>(number - 1)];
    }
    auto phone = std::make_unique<TablePhone>(number, settings_.seed, settings_.makePolicy(),
                                              std::move(history), settings_.social);
    phone->JoinOnline(settings_.url, settings_.privateRoom);
    phones_.push_back(std::move(phone));
  }
  lastFrame_ = std::chrono::steady_clock::now();
}

OnlineRoom::~OnlineRoom() = default;

long long OnlineRoom::FewestSettled() const {
  long long fewest = std::numeric_limits<long long>::max();
  for (const auto& phone : phones_) {
    fewest = std::min(fewest, phone->RoundsSettled());
  }
  return fewest;
}

bool OnlineRoom::AnyRoomGone() const {
  return std::any_of(phones_.begin(), phones_.end(),
                     [](const auto& phone) { return phone->RoomGone(); });
}

void OnlineRoom::RunFor(std::chrono::milliseconds span) {
  const auto end = std::chrono::steady_clock::now() + span;
  do {
    const auto now = std::chrono::steady_clock::now();
    const double seconds = std::chrono::duration<double>(now - lastFrame_).count();
    lastFrame_ = now;
    for (auto& phone : phones_) {
      if (phone->Playing()) {
        phone->Advance(seconds);
        phone->Act();
      }
    }
    std::this_thread::sleep_for(kNap);
  } while (std::chrono::steady_clock::now() < end);
}

SharedTableReport OnlineRoom::Run(long long rounds) {
  SharedTableReport report;
  long long settled = FewestSettled();
  const long long start = settled;
  auto lastProgress = std::chrono::steady_clock::now();
  while (settled < start + rounds) {
    RunFor(std::chrono::milliseconds(0));
    if (AnyRoomGone()) {
      engine::Log().warn("the room closed under the phones after {} rounds", settled - start);
      report.stalled = true;
      break;
    }
    const long long now = FewestSettled();
    if (now > settled) {
      settled = now;
      lastProgress = std::chrono::steady_clock::now();
    } else if (std::chrono::steady_clock::now() - lastProgress > settings_.patience) {
      engine::Log().warn("no round settled on every phone for {} s", settings_.patience.count());
      report.stalled = true;
      break;
    }
  }
  report.rounds = settled - start;
  for (auto& phone : phones_) {
    phone->Leave();
  }
  for (const auto& phone : phones_) {
    if (const SocialBot::Counts* sent = phone->SocialSent(); sent != nullptr) {
      report.social += *sent;
    }
  }
  return report;
}

}  // namespace sim
