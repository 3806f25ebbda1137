/*
 * Serves HTTP requests on one connection, one at a time, as a loop of callbacks. Continue checks
 * the declared length and gets the body read, BodyRead hands the request to the owner, Answer
 * writes the reply, and Written either closes or goes back to ReadHeader. The first request enters
 * at Continue with its header already read; later ones start at ReadHeader. The callbacks and the
 * reply function hold shared pointers to the session, so it must be owned by a shared_ptr before
 * Continue is called.
 */
#include "net/HttpSession.h"

#include <boost/asio/dispatch.hpp>
#include <boost/beast/core/string.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>

namespace net {
namespace {

namespace beast = boost::beast;
namespace http = beast::http;
using error_code = boost::system::error_code;

// Applies to the headers ReadHeader reads; the first request's header was read before this session
// took over.
constexpr std::size_t kMaxHeaderBytes = 8192;

// The text goes into the JSON unescaped, so it must hold no quotes, backslashes or control
// characters. The callers here pass fixed phrases.
HttpAnswer ErrorAnswer(unsigned status, std::string_view text) {
  return {status, "application/json", R"({"error":")" + std::string(text) + R"("})"};
}

}  // namespace

// The buffer must be the one the first header was read through, as it may already hold the start
// of that request's body.
template <class Stream>
HttpSession<Stream>::HttpSession(Stream stream, beast::flat_buffer buffer, std::string address,
                                 std::chrono::milliseconds readTimeout, Handlers handlers)
    : stream_(std::move(stream)),
      buffer_(std::move(buffer)),
      address_(std::move(address)),
      readTimeout_(readTimeout),
      handlers_(std::move(handlers)) {}

template <class Stream>
void HttpSession<Stream>::Continue(std::unique_ptr<Parser> parser) {
  parser_ = std::move(parser);
  const auto target = parser_->get().target();
  const std::size_t limit = handlers_.bodyLimit(target);
  // A chunked body declares no length. It passes this check and is held to the limit by the parser
  // while it is read, ending in BodyRead's 413.
  const auto declared = parser_->content_length();
  if (declared && *declared > limit) {
    // Refused before a byte of it is read; what follows on the socket is not a request.
    return Answer(ErrorAnswer(413, "the request body is too large"), false);
  }
  parser_->body_limit(limit);
  beast::get_lowest_layer(stream_).expires_after(readTimeout_);
  if (beast::iequals(parser_->get()[http::field::expect], "100-continue")) {
    // The client holds its body back until it hears it is wanted.
    auto go = std::make_shared<http::response<http::empty_body>>(http::status::continue_, 11);
    // Capturing the interim response keeps it alive until the write is done. The body is read only
    // after that, under the same deadline.
    return http::async_write(stream_, *go,
                             [self = this->shared_from_this(), go](error_code error, std::size_t) {
                               if (error) {
                                 return self->Close();
                               }
                               self->ReadBody();
                             });
  }
  ReadBody();
}

template <class Stream>
void HttpSession<Stream>::ReadBody() {
  http::async_read(
      stream_, buffer_, *parser_,
      [self = this->shared_from_this()](error_code error, std::size_t) { self->BodyRead(error); });
}

template <class Stream>
void HttpSession<Stream>::ReadHeader() {
  // A parser reads a single message, so each request gets a new one. The buffer is kept, because
  // it may already hold the beginning of the next request.
  parser_ = std::make_unique<Parser>();
  parser_->header_limit(kMaxHeaderBytes);
  beast::get_lowest_layer(stream_).expires_after(readTimeout_);
  http::async_read_header(stream_, buffer_, *parser_,
                          [self = this->shared_from_this()](error_code error, std::size_t) {
                            self->HeaderRead(error);
                          });
}

template <class Stream>
void HttpSession<Stream>::HeaderRead(const error_code& error) {
  // Also the ordinary end of a kept connection, when the client closes it or sends nothing in
  // time; there is no request to answer.
  if (error) {
    return Close();
  }
  Continue(std::move(parser_));
}

template <class Stream>
void HttpSession<Stream>::BodyRead(const error_code& error) {
  if (error == http::error::body_limit) {
    return Answer(ErrorAnswer(413, "the request body is too large"), false);
  }
  if (error) {
    return Close();
  }
  // No deadline runs while the owner prepares its answer; Answer sets a new one for the write.
  beast::get_lowest_layer(stream_).expires_never();
  auto& message = parser_->get();
  const bool keepAlive = message.keep_alive();
  // Copies the fields out, since the parser's message, which they are views into, is released just
  // below.
  HttpRequest request{std::string(message.method_string()),
                      std::string(message.target()),
                      std::string(message[http::field::authorization]),
                      std::string(message[http::field::content_type]),
                      std::move(message.body()),
                      address_};
  parser_.reset();
  handlers_.serve(
      std::move(request), [self = this->shared_from_this(), keepAlive](HttpAnswer answer) {
        auto executor = self->stream_.get_executor();
        // The reply may come from another thread, so the work is moved to the stream's executor
        // before the session is touched.
        boost::asio::dispatch(executor, [self, keepAlive, a = std::move(answer)]() mutable {
          self->Answer(std::move(a), keepAlive);
        });
      });
}

template <class Stream>
void HttpSession<Stream>::Answer(HttpAnswer answer, bool keepAlive) {
  // Cleared so that no header of the previous answer carries over. It is a member because the
  // write refers to it until Written runs.
  response_ = {};
  response_.result(answer.status);
  response_.version(11);
  if (!answer.contentType.empty()) {
    response_.set(http::field::content_type, answer.contentType);
  }
  response_.set(http::field::cache_control, "no-store");
  response_.keep_alive(keepAlive);
  response_.body() = std::move(answer.body);
  if (answer.status != 204) {  // which carries no length
    response_.prepare_payload();
  }
  beast::get_lowest_layer(stream_).expires_after(readTimeout_);
  http::async_write(stream_, response_,
                    [self = this->shared_from_this(), keepAlive](error_code error, std::size_t) {
                      self->Written(error, keepAlive);
                    });
}

template <class Stream>
void HttpSession<Stream>::Written(const error_code& error, bool keepAlive) {
  if (error || !keepAlive) {
    return Close();
  }
  ReadHeader();
}

template <class Stream>
void HttpSession<Stream>::Close() {
  error_code ignored;
  auto& tcp = beast::get_lowest_layer(stream_);
  tcp.socket().shutdown(boost::asio::ip::tcp::socket::shutdown_both, ignored);
  tcp.close();
}

// The member bodies are defined in this source file, so a further stream type needs its own line
// here or it will not link.
template class HttpSession<PlainStream>;
template class HttpSession<SecureStream>;

}  // namespace net
