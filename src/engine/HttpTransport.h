// Requests to a web service (the social network the game signs in to). Sending never blocks
// the caller: each answer waits until Poll hands it to its callback on the caller's thread
// (the game's main loop), in the order the answers arrived. Owned by the app's services; a
// transport never throws and never logs a request's headers or body, which may carry a
// password or a token: a request that could not be made is an answer with an error.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace engine {

struct HttpRequest {
  std::string method = "GET";
  std::string address;      // "http://host:port/path?query" or "https://..."
  std::string bearer;       // the token sent as "Authorization: Bearer"; none when empty
  std::string contentType;  // of the body; none when empty
  std::string body;
};

struct HttpResponse {
  int status = 0;  // the HTTP status; 0 when no answer came
  std::string contentType;
  std::string body;
  std::string error;  // why no answer came; empty when one did

  bool Answered() const { return error.empty(); }
};

class HttpTransport {
 public:
  using Done = std::function<void(HttpResponse response)>;

  virtual ~HttpTransport() = default;

  virtual void Send(HttpRequest request, Done done) = 0;
  // Hands every answer that arrived since the last call to its callback.
  virtual void Poll() = 0;
  // Requests sent whose answers have not been handed over yet.
  virtual std::size_t Pending() const = 0;

 protected:
  HttpTransport() = default;
  HttpTransport(const HttpTransport&) = default;
  HttpTransport& operator=(const HttpTransport&) = default;
};

}  // namespace engine
