/*
 * Accepts TCP clients on the first event loop, deals them out over all the loops in turn and
 * drives each one there from handshake to close. A connection reads its HTTP header first, then
 * either upgrades to a WebSocket or gives its stream to an HttpSession. After the upgrade, one
 * read is pending at a time and its text passes the guard before the handler sees it, while
 * outgoing texts wait in a queue that is written one by one. Connection state has no lock: one
 * thread runs each loop, and Send, Drop and NoteFault dispatch their work to it.
 */
#include "net/WebSocketServer.h"

#include <algorithm>
#include <boost/asio/dispatch.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <deque>
#include <variant>

#include "net/HttpSession.h"

namespace net {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;
using error_code = beast::error_code;

// Bounds the header of upgrades and plain HTTP requests alike, since both are read by the same
// parser. A longer header fails the read, which ends the connection.
constexpr std::size_t kMaxHandshakeHeaderBytes = 8192;
constexpr std::size_t kIdleBufferBytes = 4096;  // a read buffer larger than this is given back

// The client may be gone already, so the lookup reports an error instead of throwing. An IPv6
// client gives text such as "::1:5000", which is why HostOf cuts at the last colon; "unknown" has
// none and stays whole.
std::string EndpointText(const tcp::socket& socket) {
  error_code error;
  const auto endpoint = socket.remote_endpoint(error);
  if (error) {
    return "unknown";
  }
  return endpoint.address().to_string() + ":" + std::to_string(endpoint.port());
}

// The address alone, without the port.
std::string HostOf(const std::string& endpoint) { return endpoint.substr(0, endpoint.rfind(':')); }

// One client, over the plain TCP stream or, on a TLS port, the TLS stream over it.
template <class Stream>
class ServerConnection final : public WebSocketServer::Connection,
                               public std::enable_shared_from_this<ServerConnection<Stream>> {
 public:
  // Members are built in the order of their declaration, and that order matters. The address and
  // the timer's executor are taken from the socket before it moves into ws_, ws_ reads the TLS
  // context before the core moves into core_, and id_ and guard_ need core_ to be in place.
  ServerConnection(tcp::socket socket, std::size_t thread,
                   std::shared_ptr<WebSocketServer::Core> core)
      : address_(EndpointText(socket)),
        closeTimer_(socket.get_executor()),
        ws_(MakeSocket(std::move(socket), *core)),
        core_(std::move(core)),
        id_(++core_->lastId),
        thread_(thread),
        guard_("peer " + std::to_string(id_) + " (" + address_ + ")", core_->options.guard) {
    ++core_->connections;
  }
  ~ServerConnection() override { Uncount(); }
  ServerConnection(const ServerConnection&) = delete;
  ServerConnection& operator=(const ServerConnection&) = delete;

  PeerId Id() const override { return id_; }
  const std::string& Address() const override { return address_; }
  const std::string& Target() const override { return target_; }
  std::size_t Thread() const override { return thread_; }
  asio::any_io_executor Executor() { return closeTimer_.get_executor(); }

  // Called on the connection's own thread, dispatch may run Queue before Send returns; from
  // another thread it is posted to the loop. The captured pointer keeps the connection alive until
  // then. The text is shared, not copied, so one string can wait in many outboxes.
  void Send(std::shared_ptr<const std::string> text) override {
    asio::dispatch(closeTimer_.get_executor(),
                   [self = this->shared_from_this(), t = std::move(text)]() mutable {
                     self->Queue(std::move(t));
                   });
  }

  void Drop(std::string reason) override {
    asio::dispatch(closeTimer_.get_executor(),
                   [self = this->shared_from_this(), r = std::move(reason)] {
                     self->Shut(websocket::close_code::policy_error, r);
                   });
  }

  void NoteFault(std::string what) override {
    asio::dispatch(
        closeTimer_.get_executor(), [self = this->shared_from_this(), w = std::move(what)] {
          // Faults count only while the connection is open. One that arrives during closing
          // changes nothing, as the client is on its way out already.
          if (self->state_ == State::Open &&
              self->guard_.NoteFault(w, self->core_->options.clock()) == Verdict::Disconnect) {
            self->Refuse("too many refused messages");
          }
        });
  }

  // The TLS handshake (on a TLS port) and the request's header share the handshake time.
  void Start() {
    // The deadline sits on the lowest layer, below TLS, and is not renewed between the two steps.
    // When it passes, whichever operation is pending fails and its handler calls End.
    beast::get_lowest_layer(ws_).expires_after(core_->options.handshakeTimeout);
    if constexpr (kSecure) {
      ws_.next_layer().async_handshake(ssl::stream_base::server,
                                       [self = this->shared_from_this()](error_code error) {
                                         if (error) {
                                           return self->End("no TLS handshake: " + error.message());
                                         }
                                         self->ReadRequest();
                                       });
    } else {
      ReadRequest();
    }
  }

 private:
  // States only move forward. Open is reached only through a successful upgrade, a plain HTTP
  // request goes from Handshake straight to Ended, and End can be reached from any of the others.
  enum class State { Handshake, Open, Closing, Ended };
  static constexpr bool kSecure = std::is_same_v<Stream, SecureStream>;
  using Socket = websocket::stream<Stream>;

  static Socket MakeSocket(tcp::socket socket, WebSocketServer::Core& core) {
    if constexpr (kSecure) {
      return Socket(std::move(socket), *core.tls);
    } else {
      return Socket(std::move(socket));
    }
  }

  void ReadRequest() {
    parser_ = std::make_unique<typename HttpSession<Stream>::Parser>();
    parser_->header_limit(kMaxHandshakeHeaderBytes);
    // Only the header is read here. Bytes of a body that came along stay in buffer_, so ServeHttp
    // has to pass on the buffer together with the parser.
    http::async_read_header(ws_.next_layer(), buffer_, *parser_,
                            [self = this->shared_from_this()](error_code error, std::size_t) {
                              self->RequestRead(error);
                            });
  }

  void RequestRead(const error_code& error) {
    if (error) {
      return End("no handshake: " + error.message());
    }
    if (!websocket::is_upgrade(parser_->get())) {
      return ServeHttp();
    }
    // The request is moved out of the parser, which has no further use after an upgrade and is
    // freed for the life of the connection.
    auto request = parser_->release();
    parser_.reset();
    target_ = std::string(request.target());
    const auto& options = core_->options;
    // From here the WebSocket stream keeps its own time. Left running, the handshake deadline, 5
    // seconds by default, would cut off a healthy open connection.
    beast::get_lowest_layer(ws_).expires_never();
    websocket::stream_base::timeout timeout{};
    timeout.handshake_timeout = options.handshakeTimeout;
    timeout.idle_timeout = options.idleTimeout;
    // A quiet client is pinged before the idle time is up, and its pong counts as activity. Only a
    // peer that does not answer at all runs into the timeout.
    timeout.keep_alive_pings = true;
    ws_.set_option(timeout);
    // A message over this size fails the read itself and so ends the connection, whereas a message
    // the guard turns down can merely be skipped.
    ws_.read_message_max(options.maxMessageBytes);
    ws_.text(true);
    ws_.async_accept(request, [self = this->shared_from_this()](error_code failure) {
      self->Accepted(failure);
    });
  }

  // Hands the socket to a session of its own; this connection ends without a word.
  void ServeHttp() {
    const auto& handlers = core_->handlers;
    if (!handlers.http) {
      return End("not a WebSocket upgrade");
    }
    // The state is set before the stream is moved away, so that a later End returns at once
    // instead of touching a socket that now belongs to the session. No handler is told, because
    // `joined` was never called.
    state_ = State::Ended;
    Uncount();
    auto session = std::make_shared<HttpSession<Stream>>(
        std::move(ws_.next_layer()), std::move(buffer_), HostOf(address_),
        core_->options.idleTimeout,
        typename HttpSession<Stream>::Handlers{handlers.httpBodyLimit, handlers.http});
    session->Continue(std::move(parser_));
  }

  void Accepted(const error_code& error) {
    if (error) {
      return End("handshake refused: " + error.message());
    }
    buffer_.shrink_to_fit();
    state_ = State::Open;
    // The handler may call Send or Drop right here, and both can take effect before it returns.
    // The state is therefore checked again, and reading starts only if the connection is still
    // open.
    if (core_->handlers.joined) {
      core_->handlers.joined(this->shared_from_this());
    }
    if (state_ == State::Open) {
      ReadNext();
    }
  }

  // Called only from Accepted and at the end of Read, so there are never two reads pending. The
  // next message is not taken until the handler has returned from the last one.
  void ReadNext() {
    ws_.async_read(buffer_, [self = this->shared_from_this()](error_code error, std::size_t) {
      self->Read(error);
    });
  }

  void Read(const error_code& error) {
    if (error == websocket::error::closed) {
      return End(std::string(WebSocketServer::kClosedByClient));
    }
    // Reads that fail because End closed the socket also arrive here; End then sees the Ended
    // state and returns.
    if (error) {
      return End(ReadFailure(error));
    }
    // A message that completes during closing is discarded and no further read is started.
    if (state_ != State::Open) {
      return;
    }
    if (ws_.got_binary()) {
      return Refuse("binary frames are not accepted");
    }
    const auto data = buffer_.cdata();
    // The size is in bytes, not characters. A verdict that is neither Disconnect nor Accept skips
    // this message and keeps the connection.
    const auto verdict = guard_.Admit(data.size(), core_->options.clock());
    if (verdict == Verdict::Disconnect) {
      return Refuse("too many messages over the cap or the rate");
    }
    if (verdict == Verdict::Accept && core_->handlers.received) {
      // The text is a view into buffer_ and is valid only until the handler returns. A handler
      // that needs it longer must copy it.
      core_->handlers.received(
          this->shared_from_this(),
          std::string_view(static_cast<const char*>(data.data()), data.size()));
    }
    // Reads append to the buffer, so the old message has to go first or the next one would be
    // delivered with it in front. After a 16,000-byte message the emptied buffer is freed; one
    // that never grew past 4096 bytes is kept for reuse.
    buffer_.consume(buffer_.size());
    if (buffer_.capacity() > kIdleBufferBytes) {
      buffer_.shrink_to_fit();
    }
    if (state_ == State::Open) {
      ReadNext();
    }
  }

  // These texts become the reason given to `left`. Codes without wording of their own carry the
  // library's message.
  static std::string ReadFailure(const error_code& error) {
    if (error == websocket::error::message_too_big || error == http::error::buffer_overflow) {
      return "message over the size cap";
    }
    if (error == websocket::error::bad_frame_payload) {
      return "text is not valid UTF-8";
    }
    if (error == beast::error::timeout) {
      return "silent for too long";
    }
    return "connection broke: " + error.message();
  }

  void Queue(std::shared_ptr<const std::string> text) {
    if (state_ != State::Open) {
      return;
    }
    // The count includes the text being written now. With the default cap of 262144 bytes, 262000
    // queued and a text of 200 make 262200, so the client is dropped; a text that fills the cap
    // exactly still fits.
    if (queuedBytes_ + text->size() > core_->options.maxQueuedBytes) {
      return Refuse("could not keep up with the room");
    }
    queuedBytes_ += text->size();
    outbox_.push_back(std::move(text));
    // A size of one means that nothing was being written. Otherwise Written starts the next text,
    // because the stream allows only one write at a time.
    if (outbox_.size() == 1) {
      WriteNext();
    }
  }

  void WriteNext() {
    // The buffer refers to the queued string without copying it, so the entry is popped in Written
    // and not here.
    ws_.async_write(
        asio::buffer(*outbox_.front()),
        [self = this->shared_from_this()](error_code error, std::size_t) { self->Written(error); });
  }

  void Written(const error_code& error) {
    if (error) {
      return End("could not send: " + error.message());
    }
    // End may have emptied the outbox while this completion was waiting to run, and front() on an
    // empty queue is undefined.
    if (state_ == State::Ended) {
      return;
    }
    queuedBytes_ -= outbox_.front()->size();
    outbox_.pop_front();
    if (!outbox_.empty()) {
      WriteNext();
    } else if (state_ == State::Closing) {
      // The last queued text is out, so the close frame that Shut held back can follow.
      SendClose();
    }
  }

  // Refused by the transport itself: the owner is told, the client hears why.
  void Refuse(const std::string& reason) {
    // Reporting first tells the owner at once, while the close may still take a second. The End
    // that follows reports nothing more.
    Report(reason);
    Shut(websocket::close_code::policy_error, reason);
  }

  // A close frame with the reason, a second for the client to answer, then the socket shut.
  void Shut(websocket::close_code code, const std::string& reason) {
    // Before the upgrade there is no close frame to send, and during closing a second call cuts
    // the wait short. Both go straight to End, which does nothing if the connection has already
    // ended.
    if (state_ != State::Open) {
      return End(reason);
    }
    state_ = State::Closing;
    closeTimer_.expires_after(std::chrono::seconds(1));
    // End cancels the timer, and a cancelled wait arrives with an error. Only a wait that ran its
    // full time ends the connection here.
    closeTimer_.async_wait([self = this->shared_from_this(), reason](error_code error) {
      if (!error) {
        self->End(reason);
      }
    });
    // The reason has to fit the 123 bytes that remain in a close frame: 125 for a control frame
    // less 2 for the code.
    closeReason_ = websocket::close_reason(code, reason);
    // What was queued before still goes out (the last word of a closing room), then the
    // close frame; the timer bounds both.
    if (outbox_.empty()) {
      SendClose();
    }
  }

  // The close completes when the client has answered or when it fails, and the connection ends
  // either way.
  void SendClose() {
    ws_.async_close(closeReason_, [self = this->shared_from_this()](error_code) {
      self->End(std::string(self->closeReason_.reason));
    });
  }

  void Report(std::string_view reason) {
    // A connection that fails in its handshake was never announced by `joined`, so `left` stays
    // silent too. The flag is set before the handler runs, so a Drop made inside it cannot report
    // twice.
    if (!reported_ && state_ != State::Handshake) {
      reported_ = true;
      if (core_->handlers.left) {
        core_->handlers.left(this->shared_from_this(), reason);
      }
    }
  }

  // May be called any number of times; the first call does the work. Report must come before the
  // state changes, since it relies on Handshake to recognise a connection that never joined.
  void End(const std::string& reason) {
    if (state_ == State::Ended) {
      return;
    }
    Report(reason);
    state_ = State::Ended;
    Uncount();
    closeTimer_.cancel();
    error_code ignored;
    auto& socket = beast::get_lowest_layer(ws_).socket();
    socket.shutdown(tcp::socket::shutdown_both, ignored);
    // Closing makes the pending operations complete with an error. As their handlers finish, they
    // release the references that keep this object alive. Errors are ignored because the client
    // may have gone first.
    socket.close(ignored);
    outbox_.clear();
    queuedBytes_ = 0;
  }

  // Connections() counts sockets still open, not objects still referenced.
  void Uncount() {
    // End, ServeHttp and the destructor all come here, and the flag lets only the first lower the
    // count. The destructor covers connections that go down with their loop without reaching End.
    if (!uncounted_) {
      uncounted_ = true;
      --core_->connections;
    }
  }

  std::string address_;
  std::string target_;
  asio::steady_timer closeTimer_;  // its executor is the connection's loop
  Socket ws_;
  beast::flat_buffer buffer_;
  // Set only from ReadRequest until the header is judged.
  std::unique_ptr<typename HttpSession<Stream>::Parser> parser_;
  std::deque<std::shared_ptr<const std::string>> outbox_;  // the front one is being written
  // The sum of the sizes in outbox_, the front one included.
  std::size_t queuedBytes_ = 0;
  websocket::close_reason closeReason_;
  std::shared_ptr<WebSocketServer::Core> core_;
  PeerId id_;
  std::size_t thread_;
  PeerGuard guard_;
  State state_ = State::Handshake;
  bool reported_ = false;  // `left` was called
  bool uncounted_ = false;
};

// The connection is started on its own loop, never on the acceptor's.
template <class Stream>
void Launch(tcp::socket socket, std::size_t thread,
            const std::shared_ptr<WebSocketServer::Core>& core) {
  // The socket was accepted onto the chosen loop, so its executor is already the right one. The
  // lambda holds the only reference until Start's first operation takes its own.
  auto connection = std::make_shared<ServerConnection<Stream>>(std::move(socket), thread, core);
  asio::dispatch(connection->Executor(), [connection] { connection->Start(); });
}

// The server's side of TLS from the certificate chain and key files, or why it cannot be had.
std::variant<std::shared_ptr<ssl::context>, std::string> MakeTls(const std::string& certificate,
                                                                 const std::string& key) {
  auto context = std::make_shared<ssl::context>(ssl::context::tls_server);
  // With these versions switched off, TLS 1.2 is the oldest a client can use.
  context->set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 |
                       ssl::context::no_sslv3 | ssl::context::no_tlsv1 | ssl::context::no_tlsv1_1 |
                       ssl::context::single_dh_use);
  error_code error;
  context->use_certificate_chain_file(certificate, error);
  if (error) {
    return "cannot use the certificate " + certificate + ": " + error.message();
  }
  // OpenSSL refuses a key that does not belong to the certificate.
  context->use_private_key_file(key, ssl::context::pem, error);
  if (error) {
    return "cannot use the key " + key + ": " + error.message();
  }
  return context;
}

}  // namespace

// Holds the Asio types that the header leaves out. The work guards keep run() from returning on a
// loop that has no connections yet.
struct WebSocketServer::Acceptor {
  explicit Acceptor(asio::io_context& io) : acceptor(io) {}
  tcp::acceptor acceptor;
  std::vector<asio::executor_work_guard<asio::io_context::executor_type>> work;
};

WebSocketServer::WebSocketServer(Options options, Handlers handlers)
    : core_(std::make_shared<Core>()) {
  core_->options = std::move(options);
  core_->handlers = std::move(handlers);
  // Zero threads are raised to one, as the acceptor needs a first loop to live on.
  const auto count = std::max<std::size_t>(1, core_->options.threads);
  for (std::size_t i = 0; i < count; ++i) {
    contexts_.push_back(std::make_unique<asio::io_context>(1));
  }
  acceptor_ = std::make_unique<Acceptor>(*contexts_.front());
}

WebSocketServer::~WebSocketServer() {
  Stop();
  // Connections still waiting in a loop's queue go with it, before the core.
  acceptor_.reset();
  // Destroying a loop destroys the handlers it never ran, and with them their references to
  // connections. The acceptor lives on the first loop and therefore goes before it.
  contexts_.clear();
}

std::optional<std::string> WebSocketServer::Start() {
  const auto& tls = core_->options.tls;
  // True when exactly one of the two is given. With both empty the port speaks plain TCP.
  if (tls.certificateFile.empty() != tls.privateKeyFile.empty()) {
    return "TLS needs both a certificate file and a key file";
  }
  if (!tls.certificateFile.empty()) {
    auto made = MakeTls(tls.certificateFile, tls.privateKeyFile);
    if (auto* failure = std::get_if<std::string>(&made)) {
      return std::move(*failure);
    }
    core_->tls = std::get<std::shared_ptr<ssl::context>>(std::move(made));
  }
  error_code error;
  const auto address = asio::ip::make_address(core_->options.address, error);
  if (error) {
    return "bad listening address " + core_->options.address + ": " + error.message();
  }
  auto& acceptor = acceptor_->acceptor;
  const tcp::endpoint endpoint(address, core_->options.port);
  acceptor.open(endpoint.protocol(), error);
  // Each step runs only if the one before it succeeded, so the message names the first failure.
  // Address reuse must be set before the bind to have an effect on it; it helps a restarted server
  // to get its port back.
  if (!error) {
    acceptor.set_option(asio::socket_base::reuse_address(true), error);
  }
  if (!error) {
    acceptor.bind(endpoint, error);
  }
  if (!error) {
    acceptor.listen(asio::socket_base::max_listen_connections, error);
  }
  if (error) {
    return "cannot listen on " + core_->options.address + ":" +
           std::to_string(core_->options.port) + ": " + error.message();
  }
  // Asked of the socket and not of the options, because with port 0 the system chooses the number
  // during the bind.
  port_ = acceptor.local_endpoint().port();
  for (auto& context : contexts_) {
    acceptor_->work.emplace_back(context->get_executor());
  }
  running_ = true;
  // The first accept is set up before any thread runs. From then on nextThread_ is touched only by
  // the accept handler on the first loop, so it needs no lock.
  AcceptNext();
  for (auto& context : contexts_) {
    threads_.emplace_back([io = context.get()] { io->run(); });
  }
  return std::nullopt;
}

// With three loops the clients go to 0, 1, 2, 0 and so on. The new socket belongs to the chosen
// loop, while the handler runs on the acceptor's. A failed accept uses up its turn as well.
void WebSocketServer::AcceptNext() {
  const auto thread = nextThread_;
  nextThread_ = (nextThread_ + 1) % contexts_.size();
  acceptor_->acceptor.async_accept(
      *contexts_[thread], [this, thread](error_code error, tcp::socket socket) {
        if (error == asio::error::operation_aborted || !acceptor_->acceptor.is_open()) {
          return;
        }
        if (!error) {
          error_code ignored;
          // Sends small messages at once instead of holding them back to be joined with later
          // ones.
          socket.set_option(tcp::no_delay(true), ignored);
          if (core_->tls) {
            Launch<SecureStream>(std::move(socket), thread, core_);
          } else {
            Launch<PlainStream>(std::move(socket), thread, core_);
          }
        }
        AcceptNext();
      });
}

// Does nothing unless Start succeeded, and nothing the second time. It joins the loop threads, so
// it must not be called from a handler. Stopping a loop makes run() return in spite of its work
// guard, and the acceptor is closed only after the join, when no other thread can be using it.
void WebSocketServer::Stop() {
  if (!running_) {
    return;
  }
  running_ = false;
  for (auto& context : contexts_) {
    context->stop();
  }
  for (auto& thread : threads_) {
    thread.join();
  }
  threads_.clear();
  error_code ignored;
  acceptor_->acceptor.close(ignored);
  acceptor_->work.clear();
}

}  // namespace net
