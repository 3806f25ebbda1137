// A plain HTTP/1.1 request as the listener read it and the answer its owner gives, without any
// of the transport's types: the rooms' port answers requests that are not a WebSocket upgrade
// through these, so the code behind them needs no HTTP library of its own.
#pragma once

#include <functional>
#include <string>

namespace net {

struct HttpRequest {
  std::string method;         // "GET", "POST", ...
  std::string target;         // path and query, as sent
  std::string authorization;  // the Authorization header, empty when absent
  std::string contentType;
  std::string body;     // at most the body limit of its target
  std::string address;  // the client's IP address, without the port
};

struct HttpAnswer {
  unsigned status = 200;
  std::string contentType = "application/json";
  std::string body;
};

// Hands the answer back to the connection; callable once, from any thread.
using HttpReply = std::function<void(HttpAnswer)>;

}  // namespace net
