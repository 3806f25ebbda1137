// A TCP relay on loopback between phones and a server, for the tests of broken connections:
// it passes bytes both ways until told to cut every connection through it, and while shut it
// ends every new connection at once, as a network that is down would. Runs on a thread of its
// own; everything it holds is touched only there.
#pragma once

#include <array>
#include <atomic>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

namespace server::testing {

class CuttableProxy {
 public:
  explicit CuttableProxy(std::uint16_t serverPort)
      : acceptor_(io_, {boost::asio::ip::make_address("127.0.0.1"), 0}),
        server_(boost::asio::ip::make_address("127.0.0.1"), serverPort) {
    Accept();
    thread_ = std::thread([this] { io_.run(); });
  }
  ~CuttableProxy() {
    io_.stop();
    thread_.join();
  }
  CuttableProxy(const CuttableProxy&) = delete;
  CuttableProxy& operator=(const CuttableProxy&) = delete;

  std::uint16_t Port() const { return acceptor_.local_endpoint().port(); }

  // Ends every connection through the relay; with `shut`, new ones end at once until Open.
  void Cut(bool shut) {
    shut_ = shut;
    boost::asio::post(io_, [this] {
      for (const auto& pair : pairs_) {
        pair->Close();
      }
      pairs_.clear();
    });
  }
  void Open() { shut_ = false; }
  int Refused() const { return refused_; }  // connections ended at once while shut

 private:
  using Socket = boost::asio::ip::tcp::socket;

  // One phone's connection and the relay's own to the server.
  struct Pair : std::enable_shared_from_this<Pair> {
    explicit Pair(Socket phoneSide) : phone(std::move(phoneSide)), server(phone.get_executor()) {}
    void Pump(Socket& from, Socket& to, std::array<char, 4096>& buffer) {
      from.async_read_some(boost::asio::buffer(buffer), [self = shared_from_this(), &from, &to,
                                                         &buffer](auto error, std::size_t n) {
        if (error) {
          return self->Close();
        }
        boost::asio::async_write(to, boost::asio::buffer(buffer.data(), n),
                                 [self, &from, &to, &buffer](auto failure, std::size_t) {
                                   if (failure) {
                                     return self->Close();
                                   }
                                   self->Pump(from, to, buffer);
                                 });
      });
    }
    void Close() {
      boost::system::error_code ignored;
      phone.close(ignored);
      server.close(ignored);
    }
    Socket phone;
    Socket server;
    std::array<char, 4096> fromPhone{};
    std::array<char, 4096> fromServer{};
  };

  void Accept() {
    acceptor_.async_accept([this](auto error, Socket phone) {
      if (error) {
        return;
      }
      if (shut_) {
        boost::system::error_code ignored;
        phone.close(ignored);
        ++refused_;
      } else {
        Relay(std::move(phone));
      }
      Accept();
    });
  }

  void Relay(Socket phone) {
    auto pair = std::make_shared<Pair>(std::move(phone));
    pairs_.push_back(pair);
    pair->server.async_connect(server_, [pair](auto error) {
      if (error) {
        return pair->Close();
      }
      pair->Pump(pair->phone, pair->server, pair->fromPhone);
      pair->Pump(pair->server, pair->phone, pair->fromServer);
    });
  }

  boost::asio::io_context io_;
  boost::asio::ip::tcp::acceptor acceptor_;
  boost::asio::ip::tcp::endpoint server_;
  std::vector<std::shared_ptr<Pair>> pairs_;
  std::atomic<bool> shut_ = false;
  std::atomic<int> refused_ = 0;
  std::thread thread_;
};

}  // namespace server::testing
