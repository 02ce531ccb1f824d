#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/Signal.h"
#include "core/Value.h"
#include "net/socketio/SocketIoEvent.h"
#include "platform/Scheduler.h"
#include "platform/WebSocket.h"

namespace vomp::net::socketio {

// Socket.IO (Engine.IO protocol 3) over a WebSocket only, with its own
// heartbeat: "2probe" every server-given ping interval, a 1 s check tick once a
// ping is out, and the connection closed after 10 ticks without a sign of life.
// Every server event is raised under its own name; every end of a connection
// attempt is raised as exactly one "close", whose data says why: {"stage", "error",
// "code", "timedOut", "reason"} (platform::WebSocket::CloseReason; "reason" is its
// text()). Single loop thread; listeners may
// connect, disconnect, dispose or even destroy the client from inside a handler.
class SocketIoClient {
 public:
  using Listener = std::function<void(const SocketIoEvent&)>;

  static constexpr int kMissLimit = 10;
  static constexpr double kCheckIntervalMs = 1000;

  // `address` is a full URL or host:port; for a URL only host and port remain.
  // Starts connecting at once; failures are raised on a later loop turn.
  SocketIoClient(std::string_view address, const core::Value& query, platform::Scheduler& scheduler,
                 platform::WebSocketFactory& sockets);
  ~SocketIoClient();
  SocketIoClient(const SocketIoClient&) = delete;
  SocketIoClient& operator=(const SocketIoClient&) = delete;

  // A new attempt; a previous connection is dropped without a "close".
  void connect(const core::Value& query);
  // Sends "42" + [event, payload] when connected; otherwise the event is lost.
  // Acknowledgements are not asked for, so `ack` is never called.
  void emit(std::string_view event, const core::Value& payload,
            const std::function<void(const core::Value&)>& ack = {});
  // Closes with 1000 without waiting; an open connection raises "close" before
  // this returns, one still opening is abandoned silently.
  void disconnect();
  // Drops the connection and the timers; nothing is raised afterwards.
  void dispose();

  [[nodiscard]] core::Subscription addEventListener(const std::string& type, Listener listener);

  bool connected() const { return connected_; }
  bool connecting() const { return connecting_; }
  const std::string& sessionID() const { return sessionID_; }
  const std::string& host() const { return host_; }
  bool secure() const { return secure_; }
  // The address of the latest attempt.
  const std::string& url() const { return url_; }
  double pingIntervalMs() const { return pingIntervalMs_; }
  int missCount() const { return missCount_; }

 private:
  platform::WebSocket::Handlers handlersFor(std::uint64_t attempt);
  void onText(std::string_view text);
  void onOpenPacket(std::string_view json);
  void onSocketPacket(std::string_view text, std::size_t bytes);
  void onTransportClosed(platform::WebSocket::CloseReason reason);
  void signOfLife();
  void armPing();
  void armCheck();
  void onPingTick();
  void onCheckTick();
  void stopTimers();
  // False when a listener destroyed the client.
  bool raise(const std::string& type, core::Value data = {}, std::size_t bytes = 0);

  platform::Scheduler& scheduler_;
  platform::WebSocketFactory& sockets_;
  std::string host_;
  bool secure_ = false;
  std::string url_;
  bool connected_ = false;
  bool connecting_ = false;
  bool disposed_ = false;
  std::string sessionID_;
  double pingIntervalMs_ = 25000;
  int missCount_ = 0;
  std::uint64_t attempt_ = 0;
  bool attemptEnded_ = true;
  bool opening_ = false;
  bool heartbeatGaveUp_ = false;  // the next close is the heartbeat's
  std::map<std::string, core::Signal<const SocketIoEvent&>, std::less<>> listeners_;
  std::shared_ptr<char> alive_ = std::make_shared<char>();
  platform::CallHandle pingCall_;
  platform::CallHandle checkCall_;
  // Last member: destroyed first, so no transport signal reaches a half-gone client.
  std::unique_ptr<platform::WebSocket> ws_;
};

}  // namespace vomp::net::socketio
