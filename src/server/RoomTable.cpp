#include "server/RoomTable.h"

#include "engine/GameObject.h"
#include "multiplayer/WifiNetworkManager.h"

namespace server {
namespace {

// The host's steps are seconds apart; a tenth of a second is fine enough to follow them.
constexpr auto kTick = std::chrono::milliseconds(100);

}  // namespace

RoomTable::RoomTable(boost::asio::io_context& loop, core::LevelData limits, double timeScale,
                     Callbacks callbacks)
    : ticker_(loop),
      timeScale_(timeScale),
      callbacks_(std::move(callbacks)),
      lastTick_(std::chrono::steady_clock::now()) {
  const engine::Engine::Scope scope(engine_);
  host_ =
      &engine_.CreateObject("WifiNetworkManager").AddComponent<multiplayer::WifiNetworkManager>();
  host_->Host(*this, limits);
  host_->StartGameTimer();
  Tick();
}

RoomTable::~RoomTable() {
  ticker_.cancel();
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
  const engine::Engine::Scope scope(engine_);
  host_->Poll();
}

void RoomTable::Tick() {
  const auto now = std::chrono::steady_clock::now();
  const double seconds = std::chrono::duration<double>(now - lastTick_).count();
  lastTick_ = now;
  {
    const engine::Engine::Scope scope(engine_);
    engine_.Advance(seconds * timeScale_);
    host_->Poll();
  }
  ticker_.expires_after(kTick);
  // A tick already due when the table goes is not cancelled by the timer's end: it must find
  // the table gone rather than run on it.
  ticker_.async_wait([this, alive = std::weak_ptr<bool>(alive_)](boost::system::error_code error) {
    if (!error && !alive.expired()) {
      Tick();
    }
  });
}

void RoomTable::Start(Handlers handlers) { handlers_ = std::move(handlers); }

void RoomTable::Send(net::PeerId peer, std::string text) {
  callbacks_.deliver(peer, std::move(text));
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
