#include "server/RoomTable.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "multiplayer/WifiNetworkManager.h"

namespace server {
namespace {

// Only while something needs every frame (none of the host's own parts does): how often the
// clock then moves on.
constexpr auto kFrameTick = std::chrono::milliseconds(100);

}  // namespace

RoomTable::RoomTable(boost::asio::io_context& loop, core::LevelData limits, double timeScale,
                     Callbacks callbacks, net::SteadyClock clock)
    : wake_(loop),
      timeScale_(timeScale),
      callbacks_(std::move(callbacks)),
      clock_(std::move(clock)),
      clockAt_(clock_()) {
  {
    const engine::Engine::Scope scope(engine_);
    host_ =
        &engine_.CreateObject("WifiNetworkManager").AddComponent<multiplayer::WifiNetworkManager>();
    // The room hands the host everything the moment it arrives; a per-frame poll would only
    // keep the engine stepping while nothing moves.
    host_->PollOnlyWhenTold();
    host_->Host(*this, limits);
    host_->StartGameTimer();
  }
  Run();
}

RoomTable::~RoomTable() {
  wake_.cancel();
  const engine::Engine::Scope scope(engine_);
  host_->Logout();
}

void RoomTable::Arrive(net::PeerId member, std::string address, std::string announcement) {
  inbox_.emplace_back(Arrived{member, std::move(address)});
  inbox_.emplace_back(Said{member, std::move(announcement)});
  Run();
}

void RoomTable::Tell(net::PeerId member, std::string text) {
  inbox_.emplace_back(Said{member, std::move(text)});
  Run();
}

void RoomTable::Depart(net::PeerId member, std::string reason) {
  inbox_.emplace_back(Gone{member, std::move(reason)});
  Run();
}

int RoomTable::TableRound() const { return host_->TableRound(); }

void RoomTable::Run() {
  {
    const engine::Engine::Scope scope(engine_);
    const auto now = clock_();
    engine_.Advance(std::chrono::duration<double>(now - clockAt_).count() * timeScale_);
    clockAt_ = now;
    host_->Poll();
  }
  lastSent_.reset();
  WakeForNextCall();
}

void RoomTable::WakeForNextCall() {
  std::optional<std::chrono::steady_clock::duration> wait;
  if (engine_.NeedsEveryFrame()) {
    wait = kFrameTick;
  } else if (const auto seconds = engine_.SecondsUntilNextCall()) {
    // Never sooner than a frame, as on a screen: a call that keeps scheduling itself at once
    // cannot keep the loop spinning.
    wait = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(std::max(*seconds, engine_.FrameLength()) / timeScale_));
  }
  if (!wait) {
    return;  // nothing is due: the next arrival moves the clock on
  }
  const auto due = clock_() + *wait;
  if (wakeAt_ && *wakeAt_ <= due) {
    return;  // an earlier wake is set already; it looks again then
  }
  wakeAt_ = due;
  wake_.expires_at(due);
  // A wake already due when the table goes is not cancelled by the timer's end: it must find
  // the table gone rather than run on it.
  wake_.async_wait([this, alive = std::weak_ptr<bool>(alive_)](boost::system::error_code error) {
    if (!error && !alive.expired()) {
      wakeAt_.reset();
      Run();
    }
  });
}

void RoomTable::Start(Handlers handlers) { handlers_ = std::move(handlers); }

void RoomTable::Send(net::PeerId peer, std::string text) {
  if (!lastSent_ || *lastSent_ != text) {
    lastSent_ = std::make_shared<const std::string>(std::move(text));
  }
  callbacks_.deliver(peer, lastSent_);
}

void RoomTable::Drop(net::PeerId peer, std::string_view reason) {
  callbacks_.dismiss(peer, reason);
}

void RoomTable::Refused(net::PeerId peer, std::string_view reason) {
  callbacks_.refuse(peer, reason);
}

void RoomTable::Stop() { inbox_.clear(); }

void RoomTable::Poll() {
  while (!inbox_.empty()) {
    auto event = std::move(inbox_.front());
    inbox_.pop_front();
    if (const auto* arrived = std::get_if<Arrived>(&event)) {
      if (handlers_.joined) {
        handlers_.joined(arrived->member, arrived->address);
      }
    } else if (const auto* said = std::get_if<Said>(&event)) {
      if (handlers_.received) {
        handlers_.received(said->member, said->text);
      }
    } else if (handlers_.left) {
      const auto& gone = std::get<Gone>(event);
      handlers_.left(gone.member, gone.reason);
    }
  }
}

}  // namespace server
