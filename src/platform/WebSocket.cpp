/*
 * Opens ws and wss connections and drives each through lookup, connect, TLS, upgrade and reading,
 * with one completion handler starting the next step. The factory parses the address, picks a
 * plain, TLS or already failed session, starts it and wraps it in the object the caller gets. That
 * wrapper only forwards: pending operations share ownership of the session, so a close can finish
 * after the wrapper is gone. The session's state decides what a late completion may still do, and
 * a single timer, armed anew for each phase, bounds the waiting.
 */
#include "platform/WebSocket.h"

#include <openssl/ssl.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <boost/url/parse.hpp>
#include <chrono>
#include <deque>
#include <optional>

namespace vomp::platform {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;
using error_code = boost::system::error_code;
using Reason = WebSocket::CloseReason;

// A normal close reads "closed (code 1000)"; a failure has no code, so its text stops after the
// error message.
std::string WebSocket::CloseReason::text() const {
  std::string out = stage;
  if (error) out += ": " + error.message();
  if (code != 0) out += " (code " + std::to_string(code) + ")";
  return out;
}

namespace {

struct Target {
  bool secure = false;
  bool hostIsAddress = false;
  std::string host;        // for the resolver, SNI and the certificate check
  std::string port;        // service for the resolver
  std::string hostHeader;  // Host: as written in the address
  std::string path;        // request target
};

// Returns false for an address that cannot be used, and `t` may then be partly filled. For host
// [::1], port 8080 and target /a?b=1, host becomes ::1, hostHeader [::1]:8080 and path /a?b=1.
bool parseTarget(const std::string& url, Target& t) {
  auto r = boost::urls::parse_uri(url);
  if (!r) return false;
  const auto& u = *r;
  const std::string scheme(u.scheme());
  if (scheme == "wss") {
    t.secure = true;
  } else if (scheme != "ws") {
    return false;
  }
  if (!u.has_authority()) return false;
  switch (u.host_type()) {
    case boost::urls::host_type::ipv4:
      t.host = u.host_ipv4_address().to_string();
      t.hostIsAddress = true;
      t.hostHeader = t.host;
      break;
    case boost::urls::host_type::ipv6:
      t.host = u.host_ipv6_address().to_string();
      t.hostIsAddress = true;
      t.hostHeader = "[" + t.host + "]";
      break;
    case boost::urls::host_type::name:
      t.host = u.host_name();
      t.hostHeader = t.host;
      break;
    default:
      // An address without a host, or with an IP literal of a future version, ends here.
      return false;
  }
  if (t.host.empty()) return false;
  if (u.has_port()) {
    t.port = std::string(u.port());
    t.hostHeader += ":" + t.port;
  } else {
    // A default port is used for connecting only and stays out of the Host header.
    t.port = t.secure ? "443" : "80";
  }
  // Path and query stay percent-encoded because they go into the request line as they are; a
  // fragment is left out.
  t.path = std::string(u.encoded_path());
  if (t.path.empty()) t.path = "/";
  if (u.has_query()) t.path += "?" + std::string(u.encoded_query());
  return true;
}

// The part shared by the plain and the TLS session, seen by the public object.
class Session {
 public:
  virtual ~Session() = default;
  virtual void start() = 0;
  virtual bool isOpen() const = 0;
  virtual bool sendText(std::string text, WebSocket::Priority priority) = 0;
  virtual void close(int code, WebSocket::CloseMode mode) = 0;
  // Drops the handlers, so that no signal follows, and ends whatever is under way.
  virtual void abandon() = 0;
};

// An attempt moves only forward through these. Opening and Open can both jump straight to Ended on
// a failure; Closing is entered only when this side closes.
enum class State { Opening, Open, Closing, Ended };

// Runs the connection over `Stream`, the layer beneath the WebSocket. Each network operation
// captures a shared pointer to the session, so a shared_ptr must own it before start() is called.
template <class Stream>
class BeastSession : public Session, public std::enable_shared_from_this<BeastSession<Stream>> {
 public:
  static constexpr bool kSecure = !std::is_same_v<Stream, beast::tcp_stream>;

  BeastSession(asio::io_context& io, Target target, WebSocket::Options options,
               WebSocket::Handlers handlers, std::shared_ptr<ssl::context> tls)
      : target_(std::move(target)),
        options_(std::move(options)),
        handlers_(std::make_shared<WebSocket::Handlers>(std::move(handlers))),
        tls_(std::move(tls)),
        resolver_(io),
        ws_(makeStream(io, tls_.get())),
        deadline_(io) {}

  void start() override {
    auto self = this->shared_from_this();
    // One deadline covers the lookup and the connect together. With the default options a wss
    // attempt may spend 10 s here, 10 s on TLS and 10 s on the upgrade, so 30 s in all.
    armDeadline(options_.connectTimeoutMs);
    resolver_.async_resolve(target_.host, target_.port,
                            [self](const error_code& ec, tcp::resolver::results_type results) {
                              self->onResolved(ec, std::move(results));
                            });
  }

  bool isOpen() const override { return state_ == State::Open; }

  bool sendText(std::string text, WebSocket::Priority priority) override {
    if (state_ != State::Open) return false;
    if (priority == WebSocket::Priority::Urgent) {
      // Urgent texts go behind earlier urgent ones and ahead of all normal ones: with queue U1 N1
      // N2 and urgent_ 1, U2 is inserted at index 1, giving U1 U2 N1 N2 and urgent_ 2.
      queue_.insert(queue_.begin() + static_cast<std::ptrdiff_t>(urgent_), std::move(text));
      ++urgent_;
    } else {
      queue_.push_back(std::move(text));
    }
    // While a write is in flight nothing starts here; onWritten() takes the next text from the
    // queue.
    if (!writing_) writeNext();
    return true;
  }

  void close(int code, WebSocket::CloseMode mode) override {
    if (state_ == State::Opening) {
      abandon();
      return;
    }
    if (state_ != State::Open) return;
    // The state leaves Open before a handler runs, so sendText() or close() called from onClosed
    // has no effect.
    beginClose(code);
    // Keep ourselves alive through the handler: it may drop the public object.
    auto self = this->shared_from_this();
    if (mode == WebSocket::CloseMode::Immediate) {
      // finishClose() stays silent later, because reportOnEnd_ is not set on this path.
      reportClosed(Reason{Reason::CLOSED, {}, code});
    } else {
      reportOnEnd_ = true;
    }
  }

  // Marking the end as reported without reporting it silences every later path. If a close is
  // already under way it simply goes on unheard.
  void abandon() override {
    handlers_.reset();
    reported_ = true;
    if (state_ == State::Opening) {
      state_ = State::Ended;
      teardown();
    } else if (state_ == State::Open) {
      beginClose(static_cast<int>(websocket::close_code::normal));
    }
  }

 private:
  static Stream makeStream(asio::io_context& io, ssl::context* tls) {
    // The two streams take different constructor arguments, so the branch that does not fit
    // `Stream` must be discarded at compile time.
    if constexpr (kSecure) {
      return Stream(io, *tls);
    } else {
      (void)tls;
      return Stream(io);
    }
  }

  auto& lowest() { return beast::get_lowest_layer(ws_); }

  // Setting a new expiry cancels the previous wait, whose handler sees operation_aborted and
  // returns; that lets one timer serve each phase in turn. The weak pointer keeps the timer from
  // holding the session alive. A negative time counts as 0.
  void armDeadline(int ms) {
    deadline_.expires_after(std::chrono::milliseconds(ms > 0 ? ms : 0));
    std::weak_ptr<BeastSession> weak = this->shared_from_this();
    deadline_.async_wait([weak](const error_code& ec) {
      auto self = weak.lock();
      if (!self || ec == asio::error::operation_aborted) return;
      // Cutting the socket makes the pending operation fail, which ends the attempt.
      self->timedOut_ = true;
      // During the lookup there is no connection to cut, so the resolver is cancelled separately.
      self->resolver_.cancel();
      error_code ignored;
      self->lowest().socket().close(ignored);
    });
  }

  void onResolved(const error_code& ec, tcp::resolver::results_type results) {
    // A completion can still arrive after abandon() has ended the attempt; without this check it
    // would go on to connect. The later steps check for the same reason.
    if (state_ != State::Opening) return;
    if (ec) return fail(Reason::RESOLVE, ec);
    auto self = this->shared_from_this();
    lowest().async_connect(
        results, [self](const error_code& e, const tcp::endpoint&) { self->onConnected(e); });
  }

  void onConnected(const error_code& ec) {
    if (state_ != State::Opening) return;
    if (ec) return fail(Reason::CONNECT, ec);
    error_code ignored;
    // Small frames go out without waiting to be gathered. An error is ignored because the
    // connection works without the option.
    lowest().socket().set_option(tcp::no_delay(true), ignored);
    if constexpr (kSecure) {
      armDeadline(options_.handshakeTimeoutMs);
      auto& tlsStream = ws_.next_layer();
      // SNI carries host names only, so none is sent for a literal address.
      if (!target_.hostIsAddress &&
          !SSL_set_tlsext_host_name(tlsStream.native_handle(), target_.host.c_str())) {
        return fail(Reason::TLS, std::make_error_code(std::errc::invalid_argument));
      }
      tlsStream.set_verify_mode(ssl::verify_peer);
      // The certificate must match the host from the address. This has to be set before the
      // handshake, which runs the check.
      tlsStream.set_verify_callback(ssl::host_name_verification(target_.host));
      auto self = this->shared_from_this();
      tlsStream.async_handshake(ssl::stream_base::client,
                                [self](const error_code& e) { self->onTlsDone(e); });
    } else {
      upgrade();
    }
  }

  void onTlsDone(const error_code& ec) {
    if (state_ != State::Opening) return;
    if (ec) return fail(Reason::TLS, ec);
    upgrade();
  }

  void upgrade() {
    // The answer has its own time from the request on, after whatever TLS took.
    armDeadline(options_.handshakeTimeoutMs);
    // Beast calls the decorator while it builds the request, so it must be set before
    // async_handshake(). It holds its own copies of both strings.
    ws_.set_option(websocket::stream_base::decorator(
        [origin = options_.origin, proto = options_.subprotocol](websocket::request_type& req) {
          if (!origin.empty()) req.set(http::field::origin, origin);
          if (!proto.empty()) req.set(http::field::sec_websocket_protocol, proto);
        }));
    // A message over the limit makes the read fail, which ends the connection at the "read" stage.
    ws_.read_message_max(options_.maxMessageBytes);
    // Each text leaves as a single frame.
    ws_.auto_fragment(false);
    auto self = this->shared_from_this();
    ws_.async_handshake(response_, target_.hostHeader, target_.path,
                        [self](const error_code& e) { self->onUpgraded(e); });
  }

  void onUpgraded(const error_code& ec) {
    if (state_ != State::Opening) return;
    if (ec) return fail(Reason::UPGRADE, ec);
    // Beast checks the status and the accept key; the subprotocol is ours to check.
    const auto echoed = response_[http::field::sec_websocket_protocol];
    // A missing header reads as empty, so the upgrade fails when a subprotocol was offered and not
    // echoed.
    if (std::string_view(echoed.data(), echoed.size()) != options_.subprotocol) {
      return fail(Reason::UPGRADE, std::make_error_code(std::errc::protocol_not_supported));
    }
    // Left running, the upgrade's deadline would cut the open connection.
    deadline_.cancel();
    response_ = {};
    // Closing waits at most this long for the server's close frame.
    websocket::stream_base::timeout t{};
    t.handshake_timeout = std::chrono::milliseconds(options_.handshakeTimeoutMs);
    // A quiet connection may stay open without limit, and Beast sends no pings of its own.
    t.idle_timeout = websocket::stream_base::none();
    t.keep_alive_pings = false;
    ws_.set_option(t);
    ws_.text(true);
    state_ = State::Open;
    // Reading starts first because onOpen may close or drop the connection. The read completes on
    // a later turn, so no message comes before onOpen.
    readNext();
    // The copy keeps the callbacks alive while one runs, even if it destroys the public object and
    // abandon() resets handlers_.
    auto h = handlers_;
    if (h && h->onOpen) h->onOpen();
  }

  void readNext() {
    auto self = this->shared_from_this();
    ws_.async_read(buffer_, [self](const error_code& ec, std::size_t) { self->onRead(ec); });
  }

  void onRead(const error_code& ec) {
    // After close has begun the close operation reads the rest itself.
    if (state_ != State::Open) return;
    if (ec == websocket::error::closed) {
      // The server closed first, so the code reported is the one from its close frame.
      return end(Reason{Reason::CLOSED, {}, static_cast<int>(ws_.reason().code)});
    }
    if (ec) return fail(Reason::READ, ec);
    const auto kind =
        ws_.got_text() ? WebSocket::MessageKind::Text : WebSocket::MessageKind::Binary;
    auto data = buffer_.cdata();
    auto h = handlers_;
    if (h && h->onMessage) {
      // The view points into buffer_ and is valid only during the call; a handler that needs the
      // data later must copy it.
      h->onMessage(std::string_view(static_cast<const char*>(data.data()), data.size()), kind);
    }
    buffer_.consume(buffer_.size());
    // The handler may have closed the connection, and then no further read may start.
    if (state_ == State::Open) readNext();
  }

  // Must be called only when no write is in flight, since current_ holds the bytes being sent.
  void writeNext() {
    if (queue_.empty()) return;
    // asio::buffer() does not copy, so the text has to stay in a member until onWritten().
    current_ = std::move(queue_.front());
    queue_.pop_front();
    // Urgent texts form the front of the queue, so with a count above 0 the one just taken was
    // urgent.
    if (urgent_ > 0) --urgent_;
    writing_ = true;
    auto self = this->shared_from_this();
    ws_.async_write(asio::buffer(current_),
                    [self](const error_code& ec, std::size_t) { self->onWritten(ec); });
  }

  void onWritten(const error_code& ec) {
    writing_ = false;
    current_.clear();
    // A close was waiting for this write. After a failed write no close frame can follow, so the
    // close ends here.
    if (state_ == State::Closing) {
      if (ec) {
        finishClose(ec);
      } else {
        startCloseFrame();
      }
      return;
    }
    if (state_ != State::Open) return;
    if (ec) return fail(Reason::WRITE, ec);
    writeNext();
  }

  // Texts still queued are dropped unsent, even though sendText() returned true for them; only the
  // write in flight is waited for.
  void beginClose(int code) {
    state_ = State::Closing;
    closeCode_ = code;
    queue_.clear();
    urgent_ = 0;
    // Bounds the close however the peer behaves, also a write stuck in flight.
    armDeadline(options_.handshakeTimeoutMs);
    // One write at a time: the close frame follows the write in flight.
    if (!writing_) startCloseFrame();
  }

  void startCloseFrame() {
    auto self = this->shared_from_this();
    ws_.async_close(websocket::close_reason(static_cast<std::uint16_t>(closeCode_)),
                    [self](const error_code& ec) { self->finishClose(ec); });
  }

  // Ends a close begun on this side, reached from the close operation or from a failed last write.
  // It reports only for WaitForServer.
  void finishClose(const error_code& ec) {
    if (state_ == State::Ended) return;
    state_ = State::Ended;
    teardown();
    if (!reportOnEnd_) return;
    // Stage and code stay those of our own close even when it failed; only `error` shows that it
    // did.
    Reason reason{Reason::CLOSED, {}, closeCode_};
    if (timedOut_) {
      reason.error = std::make_error_code(std::errc::timed_out);
    } else if (ec && ec != websocket::error::closed) {
      reason.error = ec;
    }
    reportClosed(reason);
  }

  // Ends the attempt after a failure at `stage`; a failure caused by the deadline is a time-out.
  void fail(const char* stage, const error_code& ec) {
    fail(stage, timedOut_ ? std::make_error_code(std::errc::timed_out) : std::error_code(ec));
  }
  void fail(const char* stage, std::error_code error) { end(Reason{stage, error, 0}); }

  // The socket is down and the state is Ended before the handler runs, so the handler finds a
  // finished connection.
  void end(const Reason& reason) {
    if (state_ == State::Ended) return;
    state_ = State::Ended;
    teardown();
    reportClosed(reason);
  }

  // Closing the socket makes pending operations complete with an error, so callers set Ended first
  // and those completions then do nothing.
  void teardown() {
    deadline_.cancel();
    resolver_.cancel();
    queue_.clear();
    urgent_ = 0;
    error_code ignored;
    lowest().socket().shutdown(tcp::socket::shutdown_both, ignored);
    lowest().socket().close(ignored);
  }

  void reportClosed(const Reason& reason) {
    if (reported_) return;
    // Set before the call, so that nothing the handler does can lead to a second report.
    reported_ = true;
    auto h = handlers_;
    if (h && h->onClosed) h->onClosed(reason);
  }

  Target target_;
  WebSocket::Options options_;
  std::shared_ptr<WebSocket::Handlers> handlers_;
  // Declared before ws_, which is built from it in the constructor.
  std::shared_ptr<ssl::context> tls_;
  tcp::resolver resolver_;
  websocket::stream<Stream> ws_;
  asio::steady_timer deadline_;
  websocket::response_type response_;
  beast::flat_buffer buffer_;
  std::deque<std::string> queue_;
  // How many texts at the front of queue_ are urgent.
  std::size_t urgent_ = 0;
  std::string current_;
  State state_ = State::Opening;
  bool writing_ = false;
  bool reported_ = false;
  bool reportOnEnd_ = false;
  bool timedOut_ = false;
  int closeCode_ = 1000;
};

// An attempt that could not even start (bad address, unusable trust file): it
// reports its end on a later turn, as every failure does.
class FailedSession : public Session {
 public:
  FailedSession(asio::io_context& io, WebSocket::Handlers handlers, Reason reason)
      : io_(io),
        handlers_(std::make_shared<WebSocket::Handlers>(std::move(handlers))),
        reason_(std::move(reason)) {}
  void start() override {
    // The session holds the only lasting reference to the handlers. If the public object is
    // destroyed before the posted call runs, lock() gives null and no signal is sent.
    std::weak_ptr<WebSocket::Handlers> weak = handlers_;
    asio::post(io_, [weak, reason = reason_] {
      auto h = weak.lock();
      if (h && h->onClosed) h->onClosed(reason);
    });
  }
  bool isOpen() const override { return false; }
  bool sendText(std::string, WebSocket::Priority) override { return false; }
  void close(int, WebSocket::CloseMode) override { abandon(); }
  void abandon() override { handlers_.reset(); }

 private:
  asio::io_context& io_;
  std::shared_ptr<WebSocket::Handlers> handlers_;
  Reason reason_;
};

class BeastWebSocket : public WebSocket {
 public:
  explicit BeastWebSocket(std::shared_ptr<Session> s) : session_(std::move(s)) {}
  ~BeastWebSocket() override { session_->abandon(); }
  bool isOpen() const override { return session_->isOpen(); }
  bool sendText(std::string text, Priority priority) override {
    return session_->sendText(std::move(text), priority);
  }
  void close(int code, CloseMode mode) override {
    // The handler run inside may destroy this object; the local copy keeps the session.
    auto s = session_;
    s->close(code, mode);
  }

 private:
  std::shared_ptr<Session> session_;
};

// Returns null with `ec` set when a step fails, which the factory reports as the "trust" stage.
std::shared_ptr<ssl::context> makeTlsContext(const std::string& extraCaFile, error_code& ec) {
  auto ctx = std::make_shared<ssl::context>(ssl::context::tls_client);
  ctx->set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 |
                       ssl::context::no_sslv3 | ssl::context::no_tlsv1 | ssl::context::no_tlsv1_1,
                   ec);
  if (ec) return nullptr;
  SSL_CTX_set_min_proto_version(ctx->native_handle(), TLS1_2_VERSION);
  ctx->set_default_verify_paths(ec);
  if (ec) return nullptr;
  if (!extraCaFile.empty()) {
    // Adds to the system's certificates loaded above and does not replace them.
    ctx->load_verify_file(extraCaFile, ec);
    if (ec) return nullptr;
  }
  ctx->set_verify_mode(ssl::verify_peer, ec);
  if (ec) return nullptr;
  return ctx;
}

}  // namespace

BeastWebSocketFactory::BeastWebSocketFactory(asio::io_context& io, std::string extraCaFile)
    : io_(io), extraCaFile_(std::move(extraCaFile)) {}

std::unique_ptr<WebSocket> BeastWebSocketFactory::open(const std::string& url,
                                                       const WebSocket::Options& options,
                                                       WebSocket::Handlers handlers) {
  std::shared_ptr<Session> session;
  Target target;
  // Stands unless the address parses; a failed TLS context replaces it below.
  Reason refused{Reason::ADDRESS, std::make_error_code(std::errc::invalid_argument), 0};
  if (parseTarget(url, target)) {
    if (target.secure) {
      error_code ec;
      if (auto tls = makeTlsContext(extraCaFile_, ec)) {
        session = std::make_shared<BeastSession<beast::ssl_stream<beast::tcp_stream>>>(
            io_, std::move(target), options, std::move(handlers), std::move(tls));
      } else {
        refused = Reason{Reason::TRUST, ec, 0};
      }
    } else {
      session = std::make_shared<BeastSession<beast::tcp_stream>>(io_, std::move(target), options,
                                                                  std::move(handlers), nullptr);
    }
  }
  // `handlers` still has its callbacks here, because only a branch that made a session moved them
  // away.
  if (!session) session = std::make_shared<FailedSession>(io_, std::move(handlers), refused);
  session->start();
  return std::make_unique<BeastWebSocket>(std::move(session));
}

}  // namespace vomp::platform
