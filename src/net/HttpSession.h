// One client of the rooms' port that asked for plain HTTP instead of a WebSocket upgrade: reads
// each request's body within its target's limit (413 past it, and the connection ends), hands the
// request to the owner's handler, writes the answer when the handler gives it (from any thread),
// and keeps the connection for the next request while the client asks it to. Owned by itself
// through the callbacks in flight; never counted among the rooms' connections. The stream is
// the plain TCP one or, on a TLS port, the TLS stream over it (instantiated for both).
#pragma once

#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/ssl/ssl_stream.hpp>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "net/HttpMessage.h"

namespace net {

using PlainStream = boost::beast::tcp_stream;
using SecureStream = boost::beast::ssl_stream<boost::beast::tcp_stream>;

template <class Stream>
class HttpSession : public std::enable_shared_from_this<HttpSession<Stream>> {
 public:
  using Parser = boost::beast::http::request_parser<boost::beast::http::string_body>;
  struct Handlers {
    std::function<std::size_t(std::string_view target)> bodyLimit;  // bytes
    std::function<void(HttpRequest, HttpReply)> serve;
  };

  HttpSession(Stream stream, boost::beast::flat_buffer buffer, std::string address,
              std::chrono::milliseconds readTimeout, Handlers handlers);

  // Goes on from a request whose header `parser` has read.
  void Continue(std::unique_ptr<Parser> parser);

 private:
  void ReadHeader();
  void HeaderRead(const boost::system::error_code& error);
  void ReadBody();
  void BodyRead(const boost::system::error_code& error);
  void Answer(HttpAnswer answer, bool keepAlive);
  void Written(const boost::system::error_code& error, bool keepAlive);
  void Close();

  Stream stream_;
  boost::beast::flat_buffer buffer_;
  std::string address_;
  std::chrono::milliseconds readTimeout_;
  Handlers handlers_;
  std::unique_ptr<Parser> parser_;
  boost::beast::http::response<boost::beast::http::string_body> response_;
};

}  // namespace net
