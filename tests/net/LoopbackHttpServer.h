// A web server on 127.0.0.1 for the web client's tests: on a thread of its own it serves a
// bounded number of connections, reads each request whole and answers it with what the
// test's function makes of it, over TLS when given a server context. Stops with the test.
#pragma once

#include <sys/socket.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <cstdint>
#include <functional>
#include <thread>
#include <utility>

namespace net::testing {

class LoopbackHttpServer {
 public:
  using Request = boost::beast::http::request<boost::beast::http::string_body>;
  using Response = boost::beast::http::response<boost::beast::http::string_body>;
  using Answer = std::function<Response(const Request&)>;

  // `tls`, when given, outlives the server.
  LoopbackHttpServer(int maxConnections, Answer answer, boost::asio::ssl::context* tls = nullptr)
      : acceptor_(io_, {boost::asio::ip::make_address("127.0.0.1"), 0}),
        maxConnections_(maxConnections),
        answer_(std::move(answer)),
        tls_(tls) {
    thread_ = std::thread([this] { Serve(); });
  }
  ~LoopbackHttpServer() {
    // Shutting the listening socket down wakes the blocked accept; closing it would not.
    ::shutdown(acceptor_.native_handle(), SHUT_RDWR);
    thread_.join();
  }
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  std::uint16_t Port() const { return acceptor_.local_endpoint().port(); }

 private:
  void Serve() {
    for (int served = 0; served < maxConnections_; ++served) {
      boost::beast::error_code error;
      boost::asio::ip::tcp::socket socket(io_);
      acceptor_.accept(socket, error);
      if (error) {
        return;  // shut by the test
      }
      if (tls_ == nullptr) {
        Exchange(socket);
        continue;
      }
      boost::asio::ssl::stream<boost::asio::ip::tcp::socket> stream(std::move(socket), *tls_);
      stream.handshake(boost::asio::ssl::stream_base::server, error);
      if (error) {
        continue;  // the client would not trust it
      }
      Exchange(stream);
      stream.shutdown(error);
    }
  }

  template <class Stream>
  void Exchange(Stream& stream) {
    boost::beast::error_code error;
    boost::beast::flat_buffer buffer;
    Request request;
    boost::beast::http::read(stream, buffer, request, error);
    if (error) {
      return;
    }
    Response response = answer_(request);
    response.prepare_payload();
    boost::beast::http::write(stream, response, error);
  }

  boost::asio::io_context io_;
  boost::asio::ip::tcp::acceptor acceptor_;
  int maxConnections_;
  Answer answer_;
  boost::asio::ssl::context* tls_;
  std::thread thread_;
};

}  // namespace net::testing
