/*
 * Runs each request as an Exchange on one background thread and brings its result back through a
 * shared mailbox. Send files the callback under a new id, then either launches an Exchange or puts
 * a refusal straight into the mailbox; Poll matches answers to callbacks by that id. The waiting
 * callbacks and the id counter have no lock, so Send, Poll and Pending must be called from one
 * thread. Only the mailbox and the io_context are shared with the network thread while it runs.
 */
#include "net/HttpClient.h"

#include <openssl/ssl.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <map>
#include <optional>
#include <thread>
#include <utility>

#include "net/Mailbox.h"
#include "net/WebSocketUrl.h"

namespace net {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using error_code = beast::error_code;

struct Answer {
  std::uint64_t id = 0;
  engine::HttpResponse response;
};

// An http(s) address has the same shape as a ws(s) one; it is read by the same parser.
std::optional<WebSocketUrl> ParseAddress(std::string_view address, std::string* error) {
  for (const auto& [web, socket] :
       {std::pair{"http://", "ws://"}, std::pair{"https://", "wss://"}}) {
    if (address.starts_with(web)) {
      return WebSocketUrl::Parse(socket + std::string(address.substr(std::string_view(web).size())),
                                 error);
    }
  }
  *error = "the address must start with http:// or https://";
  return std::nullopt;
}

// One request on its own connection, on the network thread.
template <class Stream>
class Exchange final : public std::enable_shared_from_this<Exchange<Stream>> {
 public:
  // Builds the whole request on the caller's thread; no network work begins until Start.
  Exchange(asio::io_context& io, asio::ssl::context* tls, std::shared_ptr<Mailbox<Answer>> mailbox,
           std::uint64_t id, WebSocketUrl url, engine::HttpRequest request,
           const HttpClient::Options& options)
      : resolver_(io),
        stream_(MakeStream(io, tls)),
        mailbox_(std::move(mailbox)),
        id_(id),
        url_(std::move(url)),
        timeout_(options.timeout) {
    request_.method_string(request.method);
    request_.target(url_.target);
    request_.version(11);
    request_.set(http::field::host, url_.host);
    request_.set(http::field::user_agent, "blackjack");
    // The connection serves this one exchange, so the server is told not to hold it open.
    request_.set(http::field::connection, "close");
    if (!request.bearer.empty()) {
      request_.set(http::field::authorization, "Bearer " + request.bearer);
    }
    if (!request.contentType.empty()) {
      request_.set(http::field::content_type, request.contentType);
    }
    request_.body() = std::move(request.body);
    // Derives the length header from the body, so the body must already be in place.
    request_.prepare_payload();
    parser_.body_limit(options.maxBodyBytes);
    maxBodyBytes_ = options.maxBodyBytes;
  }

  void Start() {
    // Set here and not renewed by a later step, so connecting, the handshake, writing and reading
    // share one allowance instead of each getting a fresh one.
    beast::get_lowest_layer(stream_).expires_after(timeout_);
    // The captured pointer keeps the exchange alive until the callback runs. Each later step does
    // the same, and once no callback is pending the exchange is destroyed.
    resolver_.async_resolve(url_.host, std::to_string(url_.port),
                            [self = this->shared_from_this()](
                                error_code error, const tcp::resolver::results_type& found) {
                              self->Resolved(error, found);
                            });
  }

 private:
  static constexpr bool kSecure = !std::is_same_v<Stream, beast::tcp_stream>;

  // The context is dereferenced only for a TLS stream, so a plain one may be given null.
  static Stream MakeStream(asio::io_context& io, asio::ssl::context* tls) {
    if constexpr (kSecure) {
      return Stream(io, *tls);
    } else {
      return Stream(io);
    }
  }

  // Success and failure both end here, and the flag lets at most one answer per exchange into the
  // mailbox.
  void Finish(engine::HttpResponse response) {
    if (finished_) {
      return;
    }
    finished_ = true;
    mailbox_->Push({id_, std::move(response)});
    // The answer is already queued, so a failed shutdown, for instance because the server has
    // gone, changes nothing.
    error_code ignored;
    beast::get_lowest_layer(stream_).socket().shutdown(tcp::socket::shutdown_both, ignored);
    beast::get_lowest_layer(stream_).close();
  }

  // Names the step ahead of the library's own message, so the caller reads "no answer came: "
  // followed by the cause.
  void Fail(std::string_view step, const error_code& error) {
    engine::HttpResponse response;
    response.error = std::string(step) + ": " + error.message();
    Finish(std::move(response));
  }

  void Resolved(const error_code& error, const tcp::resolver::results_type& found) {
    if (error) {
      return Fail("could not find " + url_.host, error);
    }
    // Tries the resolved endpoints in turn until one accepts.
    beast::get_lowest_layer(stream_).async_connect(
        found, [self = this->shared_from_this()](error_code failure, const tcp::endpoint&) {
          self->Connected(failure);
        });
  }

  void Connected(const error_code& error) {
    if (error) {
      return Fail("could not connect to " + url_.host, error);
    }
    if constexpr (kSecure) {
      // Both settings must be made before the handshake, which uses them. A result other than 1
      // ends the exchange rather than going on without the name.
      SSL* ssl = stream_.native_handle();
      // The name is sent for the server to choose its certificate and checked against it.
      // SSL_set_tlsext_host_name spelled out: the macro casts in the old style.
      if (SSL_ctrl(ssl, SSL_CTRL_SET_TLSEXT_HOSTNAME, TLSEXT_NAMETYPE_host_name,
                   url_.host.data()) != 1 ||
          SSL_set1_host(ssl, url_.host.c_str()) != 1) {
        return Fail("could not set up TLS", error_code(asio::error::invalid_argument));
      }
      stream_.async_handshake(
          asio::ssl::stream_base::client,
          [self = this->shared_from_this()](error_code failure) { self->Secured(failure); });
    } else {
      // A plain stream has nothing to negotiate and goes straight on to the write; the error
      // passed along is known to be clear.
      Secured(error);
    }
  }

  void Secured(const error_code& error) {
    if (error) {
      return Fail("could not secure the connection", error);
    }
    // The write refers to request_ rather than copying it, which is why the request is a member
    // and must not change until Written runs.
    http::async_write(stream_, request_,
                      [self = this->shared_from_this()](error_code failure, std::size_t) {
                        self->Written(failure);
                      });
  }

  void Written(const error_code& error) {
    if (error) {
      return Fail("could not send the request", error);
    }
    http::async_read(stream_, buffer_, parser_,
                     [self = this->shared_from_this()](error_code failure, std::size_t) {
                       self->Read(failure);
                     });
  }

  void Read(const error_code& error) {
    // Tested ahead of other errors so that an oversized answer is reported as such and not as a
    // missing one.
    if (error == http::error::body_limit) {
      return Fail("the answer is too large", error);
    }
    if (error) {
      return Fail("no answer came", error);
    }
    http::response<http::string_body>& message = parser_.get();
    if (message.body().size() > maxBodyBytes_) {
      // The parser's own limit is not held on every read path; the answer is refused here too.
      return Fail("the answer is too large", error_code(http::error::body_limit));
    }
    engine::HttpResponse response;
    // A status such as 404 or 500 is still a completed exchange: it comes back as a status,
    // without going through Fail.
    response.status = static_cast<int>(message.result_int());
    response.contentType = std::string(message[http::field::content_type]);
    response.body = std::move(message.body());
    Finish(std::move(response));
  }

  tcp::resolver resolver_;
  Stream stream_;
  beast::flat_buffer buffer_;
  http::request<http::string_body> request_;
  http::response_parser<http::string_body> parser_;
  std::shared_ptr<Mailbox<Answer>> mailbox_;
  std::uint64_t id_;
  WebSocketUrl url_;
  std::chrono::milliseconds timeout_;
  std::size_t maxBodyBytes_ = 0;
  bool finished_ = false;
};

}  // namespace

struct HttpClient::Impl {
  Options options;
  std::shared_ptr<Mailbox<Answer>> mailbox = std::make_shared<Mailbox<Answer>>();
  // Callbacks of requests not yet answered through Poll, by request id. The network thread never
  // touches it.
  std::map<std::uint64_t, Done> waiting;
  std::uint64_t nextId = 1;
  // Made on the first https request, before the network thread uses it; outlives the loop.
  std::optional<asio::ssl::context> tls;
  std::string tlsProblem;  // why https cannot be used; empty when it can
  // Declared after tls and so destroyed before it, together with any handlers still queued and the
  // streams they keep alive.
  asio::io_context io{1};
  // Keeps run() from returning while no request is in flight; without it the thread would end
  // between requests.
  std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work;
  std::thread thread;

  // The first launch starts the thread and later ones find it joinable. The guard is made first
  // because run() returns at once when it finds no work.
  void StartThread() {
    if (thread.joinable()) {
      return;
    }
    work.emplace(io.get_executor());
    thread = std::thread([this] { io.run(); });
  }

  // Builds the context once. A problem is remembered, so every later https request gets the same
  // refusal without another attempt to read the file.
  asio::ssl::context* Tls() {
    if (!tls && tlsProblem.empty()) {
      tls.emplace(asio::ssl::context::tls_client);
      tls->set_verify_mode(asio::ssl::verify_peer);
      error_code failure;
      tls->set_default_verify_paths(failure);
      // A named file that cannot be read turns https off for this client instead of falling back
      // to the system's certificates alone. Requests over http are unaffected.
      if (!options.trustedCertificates.empty()) {
        tls->load_verify_file(options.trustedCertificates, failure);
        if (failure) {
          tlsProblem = "could not read " + options.trustedCertificates + ": " + failure.message();
        }
      }
    }
    return tlsProblem.empty() ? &*tls : nullptr;
  }

  // Goes through the mailbox like a real answer, so the callback runs from Poll and never inside
  // Send.
  void Refuse(std::uint64_t id, std::string error) {
    engine::HttpResponse response;
    response.error = std::move(error);
    mailbox->Push({id, std::move(response)});
  }

  void Start(std::uint64_t id, engine::HttpRequest request) {
    std::string error;
    std::optional<WebSocketUrl> url = ParseAddress(request.address, &error);
    if (!url) {
      return Refuse(id, "bad address: " + error);
    }
    if (url->secure) {
      asio::ssl::context* context = Tls();
      if (context == nullptr) {
        return Refuse(id, tlsProblem);
      }
      Launch(std::make_shared<Exchange<beast::ssl_stream<beast::tcp_stream>>>(
          io, context, mailbox, id, std::move(*url), std::move(request), options));
    } else {
      Launch(std::make_shared<Exchange<beast::tcp_stream>>(
          io, nullptr, mailbox, id, std::move(*url), std::move(request), options));
    }
  }

  // Start is posted rather than called, so that the exchange's stream and resolver are worked only
  // on the network thread once it is built.
  template <class E>
  void Launch(std::shared_ptr<E> exchange) {
    StartThread();
    asio::post(io, [exchange = std::move(exchange)] { exchange->Start(); });
  }

  // Abandons requests in flight: stop() makes run() return without finishing them, and their
  // callbacks are not called. The join must come before the members are destroyed, since the
  // loop's thread uses them.
  void Stop() {
    work.reset();
    io.stop();
    if (thread.joinable()) {
      thread.join();
    }
  }
};

HttpClient::HttpClient(Options options) : impl_(std::make_unique<Impl>()) {
  impl_->options = std::move(options);
}

HttpClient::HttpClient() : HttpClient(Options{}) {}

HttpClient::~HttpClient() { impl_->Stop(); }

// An empty callback is allowed: the request still runs, and Poll discards its answer.
void HttpClient::Send(engine::HttpRequest request, Done done) {
  const std::uint64_t id = impl_->nextId++;
  impl_->waiting.emplace(id, std::move(done));
  impl_->Start(id, std::move(request));
}

void HttpClient::Poll() {
  for (Answer& answer : impl_->mailbox->TakeAll()) {
    const auto found = impl_->waiting.find(answer.id);
    if (found == impl_->waiting.end()) {
      continue;
    }
    // Taken out of the map before it is called, so the callback may call Send, and Pending no
    // longer counts this request.
    Done done = std::move(found->second);
    impl_->waiting.erase(found);
    if (done) {
      done(std::move(answer.response));
    }
  }
}

// Includes requests whose answer is already in the mailbox but has not been handed over by Poll.
std::size_t HttpClient::Pending() const { return impl_->waiting.size(); }

}  // namespace net
