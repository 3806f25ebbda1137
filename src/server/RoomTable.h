// The shared table's host running inside a server room: an engine of the room's own, the
// host's round loop on it (the same code that runs on a hosting phone, with no table scene),
// and the room's members as the phones of its hub. Lives on the room's thread; the engine
// is made, stepped and destroyed there. The room's game clock runs at the time scale.
#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <variant>

#include "core/GameRecords.h"
#include "engine/Engine.h"
#include "net/Hub.h"

namespace multiplayer {
class WifiNetworkManager;
}

namespace server {

class RoomTable final : public net::Hub {
 public:
  using Deliver = std::function<void(net::PeerId member, std::string text)>;
  using Dismiss = std::function<void(net::PeerId member, std::string_view reason)>;
  struct Callbacks {
    Deliver deliver;  // a text of the host for a member
    Dismiss dismiss;  // the host drops a member
    Dismiss refuse;   // the host refused what a member sent
  };

  RoomTable(boost::asio::io_context& loop, core::LevelData limits, double timeScale,
            Callbacks callbacks);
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

  void Run();   // hands what waits to the host
  void Tick();  // moves the game clock on

  boost::asio::steady_timer ticker_;
  double timeScale_;
  Callbacks callbacks_;
  Handlers handlers_;
  std::deque<std::variant<Arrived, Said, Gone>> inbox_;
  std::chrono::steady_clock::time_point lastTick_;
  engine::Engine engine_;
  multiplayer::WifiNetworkManager* host_ = nullptr;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // held only by the table itself
};

}  // namespace server
