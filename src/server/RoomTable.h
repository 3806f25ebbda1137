// The shared table's host running inside a server room: an engine of the room's own, the
// host's round loop on it (the same code that runs on a hosting phone, with no table scene),
// and the room's members as the phones of its hub. Lives on the room's thread; the engine
// is made, stepped and destroyed there. The room's game clock runs at the time scale; it is
// moved on to the present whenever the room hands the host something and when the host's
// next scheduled call falls due, never on an idle tick, so a quiet room costs nothing.
#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "core/GameRecords.h"
#include "engine/Engine.h"
#include "net/Clock.h"
#include "net/Hub.h"

namespace multiplayer {
class WifiNetworkManager;
}

namespace server {

class RoomTable final : public net::Hub {
 public:
  using Deliver = std::function<void(net::PeerId member, std::shared_ptr<const std::string> text)>;
  using Dismiss = std::function<void(net::PeerId member, std::string_view reason)>;
  struct Callbacks {
    Deliver deliver;  // a text of the host for a member
    Dismiss dismiss;  // the host drops a member
    Dismiss refuse;   // the host refused what a member sent
  };

  RoomTable(boost::asio::io_context& loop, core::LevelData limits, double timeScale,
            Callbacks callbacks, net::SteadyClock clock = net::RealSteadyClock());
  ~RoomTable() override;
  RoomTable(const RoomTable&) = delete;
  RoomTable& operator=(const RoomTable&) = delete;

  // What the room tells the host, by member.
  void Arrive(net::PeerId member, std::string address, std::string announcement);
  void Tell(net::PeerId member, std::string text);
  void Depart(net::PeerId member, std::string reason);
  int TableRound() const;

  // The hub as the host sees it.
  void Start(Handlers handlers) override;
  void Send(net::PeerId peer, std::string text) override;
  void Drop(net::PeerId peer, std::string_view reason) override;
  void Refused(net::PeerId peer, std::string_view reason) override;
  void Stop() override;
  void Poll() override;

 private:
  struct Arrived {
    net::PeerId member;
    std::string address;
  };
  struct Said {
    net::PeerId member;
    std::string text;
  };
  struct Gone {
    net::PeerId member;
    std::string reason;
  };

  void Run();              // moves the game clock to now and hands what waits to the host
  void WakeForNextCall();  // sets the timer for the host's next due call

  boost::asio::steady_timer wake_;  // set for the host's next due call
  double timeScale_;
  Callbacks callbacks_;
  net::SteadyClock clock_;  // the real time the game clock follows
  Handlers handlers_;
  std::deque<std::variant<Arrived, Said, Gone>> inbox_;
  // The host broadcasts a record as one text per phone; phones in a row that get the same
  // text share one buffer. Kept only while the host runs.
  std::shared_ptr<const std::string> lastSent_;
  std::chrono::steady_clock::time_point clockAt_;  // the real time the game clock stands at
  std::optional<std::chrono::steady_clock::time_point> wakeAt_;  // the timer's, while set
  engine::Engine engine_;
  multiplayer::WifiNetworkManager* host_ = nullptr;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // held only by the table itself
};

}  // namespace server
