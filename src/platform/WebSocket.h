#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

namespace boost::asio {
class io_context;
}

namespace vomp::platform {

// One WebSocket connection attempt (RFC 6455, version 13). The object is made
// by a WebSocketFactory, which starts opening it at once; it is never reused.
//
// Signals, all on the loop thread:
// - onOpen once the opening handshake has succeeded;
// - onMessage for each whole message received, with its kind;
// - onClosed exactly once when the attempt ends, whatever ends it (server close,
//   network failure, refused connection, failed or timed-out handshake, protocol
//   error, or close() of an open connection), with the reason.
// Failures are always reported on a later turn of the loop, never inside the
// factory call. close() of an open connection reports onClosed before it
// returns. Destroying the object abandons the attempt: no signal follows, and an
// open connection is closed (1000) in the background. A handler may destroy the
// object it was called by.
class WebSocket {
 public:
  enum class MessageKind { Text, Binary };
  enum class Priority { Normal, Urgent };
  enum class CloseMode { Immediate, WaitForServer };

  struct Options {
    std::string origin;              // Origin request header; none when empty
    std::string subprotocol;         // the one offered; the server must echo it; none when empty
    int connectTimeoutMs = 10000;    // name resolution and TCP connect
    int handshakeTimeoutMs = 10000;  // TLS handshake, and the upgrade answer after the request
    std::size_t maxMessageBytes = 16 * 1024 * 1024;
  };

  // Why an attempt ended: the step it was at and the error that ended it.
  struct CloseReason {
    // The steps of an attempt, in order, then the end of an open connection.
    static constexpr const char* ADDRESS = "address";  // not a ws:// or wss:// address
    static constexpr const char* TRUST = "trust";      // the trusted certificates cannot load
    static constexpr const char* RESOLVE = "resolve";  // name resolution
    static constexpr const char* CONNECT = "connect";  // TCP connect
    static constexpr const char* TLS = "tls";          // TLS handshake and certificate checks
    static constexpr const char* UPGRADE = "upgrade";  // the HTTP upgrade and its answer
    static constexpr const char* READ = "read";        // the connection broke while reading
    static constexpr const char* WRITE = "write";      // ... or while writing
    static constexpr const char* CLOSED = "closed";    // a close frame, from either side

    std::string stage;
    // None for a close frame; std::errc::timed_out when a time-out cut the step short.
    std::error_code error;
    int code = 0;  // the close frame's code, 0 when there was none

    // "stage: error text (code N)", for logs; it never holds the address.
    std::string text() const;
  };

  struct Handlers {
    std::function<void()> onOpen;
    std::function<void(std::string_view data, MessageKind kind)> onMessage;
    std::function<void(const CloseReason& reason)> onClosed;
  };

  virtual ~WebSocket() = default;

  virtual bool isOpen() const = 0;
  // Queues a text frame; one write is in flight at a time. Urgent frames go out
  // before queued normal ones (after the write in flight), so keep-alive frames
  // keep their schedule behind a long backlog. False when not open.
  virtual bool sendText(std::string text, Priority priority = Priority::Normal) = 0;
  // Open connection: sends a close frame with `code`. Immediate reports
  // onClosed now; WaitForServer reports it when the server's close frame
  // arrives (or the handshake time-out passes). Still opening: abandons the
  // attempt without a signal. Already closed: nothing.
  virtual void close(int code, CloseMode mode = CloseMode::Immediate) = 0;
};

class WebSocketFactory {
 public:
  virtual ~WebSocketFactory() = default;
  // `url` is ws://host[:port]/path?query or wss://... .
  virtual std::unique_ptr<WebSocket> open(const std::string& url, const WebSocket::Options& options,
                                          WebSocket::Handlers handlers) = 0;
};

// Boost.Beast over Asio and OpenSSL. "wss" verifies the certificate chain
// against the system's roots (plus `extraCaFile` when given: a PEM file of
// further trusted certificates, which tests use for their own CA) and the host
// name, and sends SNI. There is no way to turn the checks off.
class BeastWebSocketFactory : public WebSocketFactory {
 public:
  explicit BeastWebSocketFactory(boost::asio::io_context& io, std::string extraCaFile = {});
  std::unique_ptr<WebSocket> open(const std::string& url, const WebSocket::Options& options,
                                  WebSocket::Handlers handlers) override;

 private:
  boost::asio::io_context& io_;
  std::string extraCaFile_;
};

}  // namespace vomp::platform
