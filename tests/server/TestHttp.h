// A plain HTTP/1.1 client for the server's tests: one connection per request, bounded in time,
// with the bearer token and body given, and the answer kept whole.
#pragma once

#include <nlohmann/json.hpp>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <chrono>
#include <string>

namespace server::testing {

struct HttpReply {
  unsigned status = 0;
  std::string contentType;
  std::string body;
  nlohmann::json Json() const { return nlohmann::json::parse(body, nullptr, false); }
};

struct HttpCall {
  std::string method = "GET";
  std::string target{};
  std::string body{};
  std::string token{};  // sent as "Bearer TOKEN" when not empty
  std::string contentType = "application/json";
  std::string authorization{};  // sent as it stands, in place of the token, when not empty
};

inline HttpReply Http(std::uint16_t port, const HttpCall& call) {
  namespace beast = boost::beast;
  namespace http = beast::http;
  boost::asio::io_context io;
  beast::tcp_stream stream(io);
  stream.expires_after(std::chrono::seconds(20));
  stream.connect(boost::asio::ip::tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), port));
  http::request<http::string_body> request(http::string_to_verb(call.method), call.target, 11);
  request.set(http::field::host, "127.0.0.1");
  if (!call.authorization.empty()) {
    request.set(http::field::authorization, call.authorization);
  } else if (!call.token.empty()) {
    request.set(http::field::authorization, "Bearer " + call.token);
  }
  if (!call.body.empty()) {
    request.set(http::field::content_type, call.contentType);
  }
  request.body() = call.body;
  request.prepare_payload();
  http::write(stream, request);
  beast::flat_buffer buffer;
  http::response_parser<http::string_body> parser;
  parser.body_limit(std::size_t{1} << 20U);
  beast::error_code error;
  http::read(stream, buffer, parser, error);
  if (error) {
    return {0, "", "read failed: " + error.message()};
  }
  const auto& response = parser.get();
  return {response.result_int(), std::string(response[http::field::content_type]), response.body()};
}

}  // namespace server::testing
