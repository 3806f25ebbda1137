/*
 * Splits the link between two threads. Impl, on the caller's side, starts the network thread and
 * posts Write and Close to the session; the session pushes Opened, Received and Lost into a
 * mailbox that Poll empties. A StreamSession goes through lookup, connection, TLS where the
 * address asks for it, and the WebSocket upgrade, each step starting the next from its callback;
 * then one read loop and one write queue run side by side. Failures of a running session meet in
 * Lose, while a refused start is put into the mailbox by Open.
 */
#include "net/WebSocketLink.h"

#include <openssl/ssl.h>
#include <openssl/x509_vfy.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <deque>
#include <optional>
#include <thread>
#include <variant>

#include "net/Mailbox.h"
#include "net/WebSocketUrl.h"

namespace net {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using error_code = beast::error_code;

struct Opened {};
struct Received {
  std::string text;
};
struct Lost {
  std::string reason;
};
using LinkEvent = std::variant<Opened, Received, Lost>;

// The part of a connection that lives on the network thread.
class Session : public std::enable_shared_from_this<Session> {
 public:
  virtual ~Session() = default;
  virtual void Start() = 0;
  virtual void Write(std::string text) = 0;
  virtual void Close() = 0;
};

template <class Stream>
class StreamSession final : public Session {
 public:
  StreamSession(asio::io_context& io, std::shared_ptr<Mailbox<LinkEvent>> mailbox, WebSocketUrl url,
                WebSocketLink::Options options, asio::ssl::context* tls)
      : resolver_(io),
        ws_(MakeStream(io, tls)),
        closeTimer_(io),
        mailbox_(std::move(mailbox)),
        url_(std::move(url)),
        options_(std::move(options)) {}

  void Start() override {
    ws_.read_message_max(options_.maxMessageBytes);
    // Set once and not renewed between the steps, so they share one budget counted from here: with
    // 10000 ms, a lookup of 2 seconds leaves 8 for connection, TLS and upgrade.
    beast::get_lowest_layer(ws_).expires_after(options_.handshakeTimeout);
    resolver_.async_resolve(url_.host, std::to_string(url_.port),
                            [self = Self()](error_code error, tcp::resolver::results_type found) {
                              self->Resolved(error, std::move(found));
                            });
  }

  void Write(std::string text) override {
    if (state_ == State::Ended || state_ == State::Closing) {
      return;
    }
    outbox_.push_back(std::move(text));
    // Beast allows one write at a time, so only a text that finds the queue empty starts one. With
    // "a" being written, "b" makes the size 2 and waits until Written pops "a". Adding to a deque
    // leaves the front string in place, so the buffer being sent stays valid.
    if (state_ == State::Open && outbox_.size() == 1) {
      WriteNext();
    }
  }

  void Close() override {
    // Without an open WebSocket there is no closing handshake to make, so the session ends at
    // once.
    if (state_ != State::Open) {
      End();
      return;
    }
    state_ = State::Closing;
    // The server has a second to confirm; then the socket is simply shut.
    closeTimer_.expires_after(std::chrono::seconds(1));
    closeTimer_.async_wait([self = Self()](error_code error) {
      // End cancels this timer when the server confirms first; the wait then completes with an
      // error and has nothing left to do.
      if (!error) {
        self->End();
      }
    });
    ws_.async_close(websocket::close_code::normal, [self = Self()](error_code) { self->End(); });
  }

 private:
  enum class State { Connecting, Open, Closing, Ended };
  static constexpr bool kSecure = !std::is_same_v<Stream, beast::tcp_stream>;
  using Socket = websocket::stream<Stream>;

  static Socket MakeStream(asio::io_context& io, asio::ssl::context* tls) {
    if constexpr (kSecure) {
      return Socket(io, *tls);
    } else {
      return Socket(io);
    }
  }

  // Each callback holds this pointer, which keeps the session alive until its last operation
  // completes, even after Impl has let go. It works only for a session owned by a shared_ptr, as
  // StartSession makes it.
  std::shared_ptr<StreamSession> Self() {
    return std::static_pointer_cast<StreamSession>(shared_from_this());
  }

  void Fail(std::string_view step, const error_code& error) {
    Lose(std::string(step) + ": " + error.message());
  }

  // Reports at most one Lost: the first failure ends the session, and a read or write that fails
  // after it is ignored. Errors brought on by the caller's own Close are ignored too, as the state
  // is then Closing or Ended.
  void Lose(std::string reason) {
    if (state_ == State::Ended || state_ == State::Closing) {
      return;
    }
    mailbox_->Push(Lost{std::move(reason)});
    End();
  }

  // May run twice, from the close timer and from async_close. Cancelling and closing make the
  // operations still under way complete with an error, so their callbacks let go of the session.
  void End() {
    state_ = State::Ended;
    closeTimer_.cancel();
    resolver_.cancel();
    error_code ignored;
    beast::get_lowest_layer(ws_).socket().close(ignored);
    outbox_.clear();
  }

  void Resolved(const error_code& error, const tcp::resolver::results_type& found) {
    if (error) {
      return Fail("could not find the server", error);
    }
    beast::get_lowest_layer(ws_).async_connect(
        found,
        [self = Self()](error_code failure, const tcp::endpoint&) { self->Connected(failure); });
  }

  void Connected(const error_code& error) {
    if (error) {
      return Fail("could not connect", error);
    }
    if constexpr (kSecure) {
      // Must come before the handshake, which sends the name in its first message and checks the
      // certificate against it.
      if (!NameTheServer(ws_.next_layer().native_handle())) {
        return Fail("could not set up TLS", error_code(asio::error::invalid_argument));
      }
      ws_.next_layer().async_handshake(
          asio::ssl::stream_base::client,
          [self = Self()](error_code failure) { self->Secured(failure); });
    } else {
      Secured(error);
    }
  }

  // The certificate must be for the address dialled: an IP address is checked against the
  // certificate's addresses; a name is also sent for the server to choose its certificate.
  bool NameTheServer(SSL* ssl) {
    error_code notAnAddress;
    asio::ip::make_address(url_.host, notAnAddress);
    if (!notAnAddress) {
      return X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl), url_.host.c_str()) == 1;
    }
    // SSL_set_tlsext_host_name spelled out: the macro casts in the old style.
    return SSL_ctrl(ssl, SSL_CTRL_SET_TLSEXT_HOSTNAME, TLSEXT_NAMETYPE_host_name,
                    url_.host.data()) == 1 &&
           SSL_set1_host(ssl, url_.host.c_str()) == 1;
  }

  void Secured(const error_code& error) {
    if (error) {
      return Fail("could not secure the connection", error);
    }
    ws_.async_handshake(url_.host, url_.target,
                        [self = Self()](error_code failure) { self->Upgraded(failure); });
  }

  void Upgraded(const error_code& error) {
    if (error) {
      return Fail("the server refused the connection", error);
    }
    // Close may have ended the session when this success was already queued; going on would set it
    // back to Open.
    if (state_ != State::Connecting) {
      return;
    }
    // The deadline from Start would otherwise still run and cut the open connection; from here the
    // WebSocket's own timeouts take over.
    beast::get_lowest_layer(ws_).expires_never();
    websocket::stream_base::timeout timeout{};
    timeout.handshake_timeout = options_.handshakeTimeout;
    timeout.idle_timeout = options_.idleTimeout;
    // Beast pings after half the idle timeout without traffic: with 30000 ms, after about 15
    // seconds of silence, so a quiet but living server is not taken for lost.
    timeout.keep_alive_pings = true;
    ws_.set_option(timeout);
    ws_.text(true);
    state_ = State::Open;
    // Pushed before the first read starts, so no Received can get ahead of it.
    mailbox_->Push(Opened{});
    ReadNext();
    // Write only queued the texts that came while connecting, so the first write is started here.
    if (!outbox_.empty()) {
      WriteNext();
    }
  }

  void ReadNext() {
    ws_.async_read(inbox_, [self = Self()](error_code error, std::size_t) { self->Read(error); });
  }

  void Read(const error_code& error) {
    if (error == websocket::error::closed) {
      const std::string why(ws_.reason().reason.data(), ws_.reason().reason.size());
      return Lose("the server closed the connection" + (why.empty() ? "" : ": " + why));
    }
    if (error) {
      return Fail("the connection broke", error);
    }
    mailbox_->Push(Received{beast::buffers_to_string(inbox_.data())});
    // async_read appends to the buffer: without this, "ab" followed by "cd" would be delivered as
    // "ab" and then "abcd".
    inbox_.consume(inbox_.size());
    ReadNext();
  }

  void WriteNext() {
    ws_.async_write(asio::buffer(outbox_.front()),
                    [self = Self()](error_code error, std::size_t) { self->Written(error); });
  }

  void Written(const error_code& error) {
    if (error) {
      return Fail("could not send", error);
    }
    // After End the queue is empty and there is nothing to pop. While closing, texts behind the
    // one just written are not sent.
    if (state_ != State::Open) {
      return;
    }
    outbox_.pop_front();
    if (!outbox_.empty()) {
      WriteNext();
    }
  }

  tcp::resolver resolver_;
  Socket ws_;
  asio::steady_timer closeTimer_;
  beast::flat_buffer inbox_;
  std::deque<std::string> outbox_;  // the front one is being written
  std::shared_ptr<Mailbox<LinkEvent>> mailbox_;
  WebSocketUrl url_;
  WebSocketLink::Options options_;
  State state_ = State::Connecting;
};

}  // namespace

struct WebSocketLink::Impl {
  std::string url;
  Options options;
  Handlers handlers;
  std::shared_ptr<Mailbox<LinkEvent>> mailbox = std::make_shared<Mailbox<LinkEvent>>();
  // One thread runs this context, so the session's fields need no lock; the caller's side reaches
  // them only by posting.
  asio::io_context io{1};
  std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work;
  std::optional<asio::ssl::context> tls;
  std::shared_ptr<Session> session;
  std::thread thread;
  bool closed = false;

  std::optional<std::string> StartSession() {
    std::string error;
    auto parsed = WebSocketUrl::Parse(url, &error);
    if (!parsed) {
      return "bad server address " + url + ": " + error;
    }
    if (parsed->secure) {
      tls.emplace(asio::ssl::context::tls_client);
      // Without this, the handshake would succeed even with a certificate that fails the check.
      tls->set_verify_mode(asio::ssl::verify_peer);
      error_code failure;
      tls->set_default_verify_paths(failure);
      if (!options.trustedCertificates.empty()) {
        tls->load_verify_file(options.trustedCertificates, failure);
        if (failure) {
          return "could not read " + options.trustedCertificates + ": " + failure.message();
        }
      }
      session = std::make_shared<StreamSession<beast::ssl_stream<beast::tcp_stream>>>(
          io, mailbox, std::move(*parsed), options, &*tls);
    } else {
      session = std::make_shared<StreamSession<beast::tcp_stream>>(io, mailbox, std::move(*parsed),
                                                                   options, nullptr);
    }
    // Queued before the session can be given any Write or Close, since those are posted only after
    // this method returns.
    asio::post(io, [s = session] { s->Start(); });
    // Keeps run() from returning when the session has nothing pending, for instance after it was
    // lost, so that a later Write or Close is still taken up.
    work.emplace(io.get_executor());
    thread = std::thread([this] { io.run(); });
    return std::nullopt;
  }

  // The order matters: Close is posted first so that pending reads end, then the guard is released
  // so that run() can return, and only then is the thread joined. A second call finds no session
  // and no thread, and does nothing.
  void Stop() {
    if (session) {
      asio::post(io, [s = session] { s->Close(); });
      session.reset();
    }
    work.reset();
    if (thread.joinable()) {
      thread.join();
    }
  }
};

WebSocketLink::WebSocketLink(std::string url, Options options) : impl_(std::make_unique<Impl>()) {
  impl_->url = std::move(url);
  impl_->options = std::move(options);
}

WebSocketLink::WebSocketLink(std::string url) : WebSocketLink(std::move(url), Options{}) {}

WebSocketLink::~WebSocketLink() { impl_->Stop(); }

void WebSocketLink::Open(Handlers handlers) {
  impl_->handlers = std::move(handlers);
  if (impl_->session || impl_->closed) {
    return;
  }
  if (auto refused = impl_->StartSession()) {
    // A refused start goes through the mailbox as well, so the lost handler runs from Poll and not
    // inside Open.
    impl_->mailbox->Push(Lost{std::move(*refused)});
  }
}

void WebSocketLink::Send(std::string text) {
  // A text sent before Open, after Close or after a refused start is silently dropped.
  if (impl_->session) {
    asio::post(impl_->io,
               [s = impl_->session, t = std::move(text)]() mutable { s->Write(std::move(t)); });
  }
}

void WebSocketLink::Close() {
  impl_->closed = true;
  impl_->Stop();
}

void WebSocketLink::Poll() {
  for (auto& event : impl_->mailbox->TakeAll()) {
    if (impl_->closed) {
      return;
    }
    // A handler may close the link; nothing after that is delivered.
    std::visit(
        [this](auto& e) {
          using E = std::decay_t<decltype(e)>;
          const auto& h = impl_->handlers;
          if constexpr (std::is_same_v<E, Opened>) {
            if (h.opened) {
              h.opened();
            }
          } else if constexpr (std::is_same_v<E, Received>) {
            if (h.received) {
              h.received(e.text);
            }
          } else {
            // Set before the handler runs, so Lost is the last event delivered and an Open from
            // inside the handler starts nothing.
            impl_->closed = true;
            if (h.lost) {
              h.lost(e.reason);
            }
          }
        },
        event);
  }
}

}  // namespace net
