/*
 * Seats the requested bot phones at one room of a game server and drives them in real time until
 * each has settled enough rounds. The constructor wraps each phone's history sink so that settled
 * rounds are counted on their way through. Run repeats Step, looks for a closed room and measures
 * progress by the slowest phone's count.
 */
#include "sim/OnlineRoom.h"

#include "engine/Log.h"
#include "lobby/LevelController.h"
#include "multiplayer/ConnectionErrorPopup.h"

#include <algorithm>
#include <thread>
#include <utility>

namespace sim {

namespace {

// Between passes over the phones: short against the host's steps, even at a fast clock.
constexpr auto kNap = std::chrono::milliseconds(2);

}  // namespace

// The phones sit as at a table in this process; a private room plays at the lobby's
// private-room limits, as the server holds it to them.
OnlineRoom::OnlineRoom(OnlineRoomSettings settings)
    : settings_(std::move(settings)), settled_(static_cast<std::size_t>(settings_.phones), 0) {
  for (int number = 1; number <= settings_.phones; ++number) {
    const auto index = static_cast<std::size_t>(number - 1);
    BotPhoneSettings phone = SharedTableRoom::PhoneSettings(number, settings_.seed);
    if (!settings_.privateRoom.empty()) {
      phone.limits = lobby::LevelController::kPrivateRoomLimits;
    }
    phone.policy = settings_.makePolicy();
    phone.social = settings_.social;
    LineSink history = index < settings_.histories.size() ? settings_.histories[index] : LineSink{};
    // The sink is captured by value because the local copy ends with this pass of the loop, while
    // the phone keeps calling it. Only lines carrying a table round are counted, though every line
    // is passed on.
    phone.history = [this, index, history](std::string_view line) {
      if (line.find("\"table_round\":") != std::string_view::npos) {
        ++settled_[index];
      }
      if (history) {
        history(line);
      }
    };
    phones_.push_back(std::make_unique<BotPhone>(std::move(phone)));
    phones_.back()->JoinOnline(settings_.url, settings_.privateRoom, settings_.trustedCertificates);
  }
  // Set after the phones are built, so the first frame does not include the time their
  // construction took.
  lastFrame_ = std::chrono::steady_clock::now();
}

OnlineRoom::~OnlineRoom() = default;

// The slowest phone decides: counts of 5, 3 and 4 give 3. There must be at least one phone, as an
// empty list has no smallest element to read.
long long OnlineRoom::FewestSettled() const {
  return *std::min_element(settled_.begin(), settled_.end());
}

bool OnlineRoom::AnyRoomGone() {
  bool gone = false;
  for (auto& phone : phones_) {
    phone->With([&] {
      const auto* popup = phone->Engine().FindObjectOfType<multiplayer::ConnectionErrorPopup>(true);
      gone = gone || (popup != nullptr && popup->IsOpen());
    });
  }
  return gone;
}

void OnlineRoom::Step() {
  const auto now = std::chrono::steady_clock::now();
  // The measured time includes the last nap and the work of the last pass, so the phones keep up
  // with real time however long a pass takes.
  const double seconds = std::chrono::duration<double>(now - lastFrame_).count();
  lastFrame_ = now;
  for (auto& phone : phones_) {
    if (phone->Playing()) {
      phone->Advance(seconds);
      phone->Act();
    }
  }
  std::this_thread::sleep_for(kNap);
}

SharedTableReport OnlineRoom::Run(long long rounds) {
  SharedTableReport report;
  const long long start = FewestSettled();
  long long settled = start;
  auto lastProgress = std::chrono::steady_clock::now();
  while (settled < start + rounds) {
    Step();
    if (AnyRoomGone()) {
      engine::Log().warn("the room closed under the phones after {} rounds", settled - start);
      report.stalled = true;
      break;
    }
    // Patience starts afresh only when the slowest phone gains a round; one phone racing ahead
    // does not count as progress.
    if (const long long now = FewestSettled(); now > settled) {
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
    if (const SocialBot* social = phone->Social(); social != nullptr) {
      report.social += social->Sent();
    }
  }
  return report;
}

}  // namespace sim
