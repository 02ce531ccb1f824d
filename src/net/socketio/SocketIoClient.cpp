/*
 * Keeps one Socket.IO channel over a WebSocket and raises what happens on it to listeners by event
 * name. connect() opens a transport whose text frames go through onText() to the handshake or to
 * onSocketPacket(), while two timers ping the server and count the silence. attempt_ numbers the
 * connections, and handlers holding an older number do nothing; attemptEnded_ limits each attempt
 * to one "close". Listeners may destroy the client, so code that goes on after raise() must check
 * its result first.
 */
#include "net/socketio/SocketIoClient.h"

#include "core/Log.h"
#include "core/Text.h"
#include "net/socketio/SocketIoPacket.h"

namespace vomp::net::socketio {

namespace {

constexpr const char* kSubprotocol = "my-chat-protocol";
// "2" is the Engine.IO type of a ping and "probe" its payload; the pong repeats the payload as
// "3probe".
constexpr const char* kPingFrame = "2probe";
constexpr int kNormalClosure = 1000;
constexpr const char* kChannel = "SOCKET";

platform::WebSocket::Options channelOptions() {
  platform::WebSocket::Options o;
  o.origin = "*";
  o.subprotocol = kSubprotocol;
  o.connectTimeoutMs = 10000;
  o.handshakeTimeoutMs = 10000;
  return o;
}

}  // namespace

SocketIoClient::SocketIoClient(std::string_view address, const core::Value& query,
                               platform::Scheduler& scheduler, platform::WebSocketFactory& sockets)
    : scheduler_(scheduler), sockets_(sockets) {
  secure_ = core::startsWith(address, "https://") || core::startsWith(address, "wss://");
  const auto scheme = address.find("://");
  if (scheme == std::string_view::npos) {
    host_ = std::string(address);
  } else {
    const std::string_view rest = address.substr(scheme + 3);
    host_ = std::string(rest.substr(0, rest.find('/')));
  }
  connect(query);
}

SocketIoClient::~SocketIoClient() = default;

// Usable at any time until dispose(), also from a listener. It resets the heartbeat and the flags
// before it opens the new transport; sessionID_ and pingIntervalMs_ keep their old values until
// the server's open packet arrives.
void SocketIoClient::connect(const core::Value& query) {
  if (disposed_) return;
  connecting_ = true;
  connected_ = false;
  stopTimers();
  missCount_ = 0;
  heartbeatGaveUp_ = false;

  url_ = (secure_ ? "wss://" : "ws://") + host_ + "/socket.io/?EIO=3&transport=websocket";
  // Query values come from outside (ids, proofs): encoded so none can add or
  // change a parameter.
  for (const auto& [name, value] : query.entries()) {
    url_ +=
        "&" + core::encodeURIComponent(name) + "=" + core::encodeURIComponent(core::toText(value));
  }

  // The address without its query: the query carries the user's proof.
  core::Log::info(kChannel, "connecting to",
                  [&] { return std::string(secure_ ? "wss://" : "ws://") + host_; });
  // Raised before the old transport is destroyed, so a signal from that destruction already
  // carries an outdated number.
  const std::uint64_t attempt = ++attempt_;
  attemptEnded_ = false;
  // The previous transport goes quietly: its end is not this attempt's end.
  ws_.reset();
  // Marks the time inside open(), when a failure may be reported before ws_ is set; onClosed then
  // posts it to a later turn.
  opening_ = true;
  auto ws = sockets_.open(url_, channelOptions(), handlersFor(attempt));
  opening_ = false;
  // If another connect() or a dispose() ran during open(), this socket is outdated and is
  // destroyed on return instead of replacing the newer state.
  if (attempt == attempt_) ws_ = std::move(ws);
}

platform::WebSocket::Handlers SocketIoClient::handlersFor(std::uint64_t attempt) {
  platform::WebSocket::Handlers h;
  h.onMessage = [this, attempt](std::string_view data, platform::WebSocket::MessageKind kind) {
    if (attempt != attempt_ || kind != platform::WebSocket::MessageKind::Text) return;
    onText(data);
  };
  h.onClosed = [this, attempt](const platform::WebSocket::CloseReason& reason) {
    if (opening_) {
      // Never inside connect: listeners would re-enter it.
      std::weak_ptr<char> guard = alive_;
      // The guard is tested first because reading attempt_ needs a living client. The number test
      // then drops the report if a newer attempt has begun.
      scheduler_.post([this, guard, attempt, reason] {
        if (!guard.expired() && attempt == attempt_) onTransportClosed(reason);
      });
      return;
    }
    if (attempt == attempt_) onTransportClosed(reason);
  };
  return h;
}

void SocketIoClient::onText(std::string_view text) {
  if (text.empty()) return;
  // Any text frame that isn't empty proves the server alive, including the types ignored below, so
  // a busy channel needs no pong.
  signOfLife();
  // The first character is the Engine.IO type. For "42[...]" the "4" selects Message and "2[...]"
  // goes on to onSocketPacket(), together with the size of the whole frame.
  switch (static_cast<EnginePacketType>(text[0])) {
    case EnginePacketType::Open:
      onOpenPacket(text.substr(1));
      break;
    case EnginePacketType::Message:
      onSocketPacket(text.substr(1), text.size());
      break;
    case EnginePacketType::Pong:  // signOfLife() did the work
    case EnginePacketType::Close:
    case EnginePacketType::Ping:
    case EnginePacketType::Upgrade:
    case EnginePacketType::Noop:
    default:
      break;
  }
}

void SocketIoClient::onOpenPacket(std::string_view json) {
  const OpenInfo info = parseOpenPacket(json);
  sessionID_ = info.sid;
  pingIntervalMs_ = info.pingIntervalMs;
  checkCall_.cancel();
  // Pinging starts only here, since the interval comes from the server; the first ping leaves one
  // full interval later.
  armPing();
}

void SocketIoClient::onSocketPacket(std::string_view text, std::size_t bytes) {
  SocketPacket packet;
  if (!parseSocketPacket(text, packet)) {
    core::Log::warn(kChannel, "an undecodable packet of", bytes, "B ignored");
    return;
  }
  switch (packet.type) {
    case SocketPacketType::Connect:
      // Set before the event is raised, so that a "connect" listener can call emit() at once.
      connected_ = true;
      connecting_ = false;
      core::Log::info(kChannel, "connected");
      raise(SocketIoEvent::CONNECT);
      break;
    case SocketPacketType::Disconnect:
      // The transport and the heartbeat stay up; nothing reconnects.
      connected_ = false;
      connecting_ = false;
      core::Log::info(kChannel, "the server disconnected the namespace");
      raise(SocketIoEvent::DISCONNECT);
      break;
    case SocketPacketType::Event: {
      // Item 0 is the event name, so the list must not be empty here. ["msg", 1, 2] raises "msg"
      // with the data [1, 2].
      const auto& items = packet.data.items();
      core::Value args = core::Value::list();
      for (std::size_t i = 1; i < items.size(); ++i) args.push(items[i]);
      raise(items[0].asString(), std::move(args), bytes);
      break;
    }
    default:
      break;
  }
}

void SocketIoClient::onTransportClosed(platform::WebSocket::CloseReason reason) {
  // A transport may report its end after disconnect() has given the attempt up; this keeps that
  // from being raised.
  if (attemptEnded_) return;
  attemptEnded_ = true;
  stopTimers();
  missCount_ = 0;
  connected_ = false;
  connecting_ = false;
  // A close we asked for would look like a normal one. The heartbeat's own reason replaces it, so
  // listeners see the stage "heartbeat" and timedOut true.
  if (heartbeatGaveUp_) {
    reason = {SocketIoEvent::HEARTBEAT_STAGE, std::make_error_code(std::errc::timed_out), 0};
    heartbeatGaveUp_ = false;
  }
  const bool timedOut = reason.error == std::errc::timed_out;
  // Comes last, with all state already reset, because a listener may call connect() from here or
  // destroy the client.
  raise(SocketIoEvent::CLOSE,
        core::Value::object({{"stage", reason.stage},
                             {"error", reason.error ? reason.error.message() : ""},
                             {"code", reason.code},
                             {"timedOut", timedOut},
                             {"reason", reason.text()}}));
}

// Stops the counting altogether; the next ping starts it again from zero.
void SocketIoClient::signOfLife() {
  checkCall_.cancel();
  missCount_ = 0;
}

void SocketIoClient::armPing() {
  pingCall_ = scheduler_.delayedCall(pingIntervalMs_ / 1000.0, [this] {
    // Armed again before the tick runs, so that a stopTimers() during the tick also stops the new
    // call. In armCheck() the order matters more: its tick may end with the client destroyed, and
    // nothing may touch it after that.
    armPing();
    onPingTick();
  });
}

void SocketIoClient::armCheck() {
  checkCall_ = scheduler_.delayedCall(kCheckIntervalMs / 1000.0, [this] {
    armCheck();
    onCheckTick();
  });
}

void SocketIoClient::onPingTick() {
  if (!ws_ || !ws_->isOpen()) return;
  // Urgent: the ping overtakes a backlog of queued events.
  ws_->sendText(kPingFrame, platform::WebSocket::Priority::Urgent);
  // A check already running is left alone, so further pings don't restart the count. With a 5 s
  // interval and a silent server, the second ping finds about five misses and the limit is still
  // reached ten seconds after the first.
  if (!checkCall_.pending()) armCheck();
}

void SocketIoClient::onCheckTick() {
  // Ticks one to nine only count; the tenth, about ten seconds after the unanswered ping, gives
  // up.
  if (++missCount_ < kMissLimit) return;
  missCount_ = 0;
  core::Log::warn("EIO", "no sign of life after", kMissLimit, "checks; closing");
  const std::uint64_t attempt = attempt_;
  if (!raise(SocketIoEvent::PONG_TIMEOUT)) return;
  // The listener may have disposed the client or started another attempt; closing now would hit
  // the wrong connection.
  if (disposed_ || attempt != attempt_ || !ws_) return;
  // Must be set before close(), which can reach onTransportClosed() before it returns.
  heartbeatGaveUp_ = true;
  ws_->close(kNormalClosure);  // raises "close" through onTransportClosed
}

void SocketIoClient::stopTimers() {
  pingCall_.cancel();
  checkCall_.cancel();
}

void SocketIoClient::emit(std::string_view event, const core::Value& payload,
                          const std::function<void(const core::Value&)>& /*ack*/) {
  // connected_ means the server has accepted the namespace; an open WebSocket alone is not enough
  // to send events.
  if (!connected_ || !ws_) {
    core::Log::warn(kChannel, "not connected;", event, "not sent");
    return;
  }
  std::string frame = encodeEventFrame(event, payload);
  core::Log::info(kChannel, "send", event, frame.size(), "B");
  // The payload appears only at debug level, shortened; the info line holds just the name and the
  // size.
  core::Log::debug(kChannel, "send", event, [&] { return core::Log::shortForm(payload); });
  ws_->sendText(std::move(frame));
}

void SocketIoClient::disconnect() {
  if (disposed_) return;
  stopTimers();
  missCount_ = 0;
  connected_ = false;
  connecting_ = false;
  // Without a transport, or after its end was reported, there is nothing left to close.
  if (!ws_ || attemptEnded_) return;
  if (ws_->isOpen()) {
    // Raises "close" now; a listener may start the next attempt from inside.
    ws_->close(kNormalClosure);
    return;
  }
  // Still opening: abandoned without a signal.
  attemptEnded_ = true;
  ws_.reset();
}

void SocketIoClient::dispose() {
  disposed_ = true;
  stopTimers();
  connected_ = false;
  connecting_ = false;
  attemptEnded_ = true;
  // Makes the handlers of the current transport, and a close report already posted, outdated
  // before the socket is destroyed. Unlike disconnect(), this raises no "close", and disposed_
  // turns later connect() calls into no-ops.
  ++attempt_;
  ws_.reset();
}

core::Subscription SocketIoClient::addEventListener(const std::string& type, Listener listener) {
  return listeners_[type].connect(std::move(listener));
}

bool SocketIoClient::raise(const std::string& type, core::Value data, std::size_t bytes) {
  auto it = listeners_.find(type);
  // With no listeners no foreign code runs, so the client surely still exists.
  if (it == listeners_.end()) return true;
  // A copy shares the listener list and survives a listener that changes the map.
  const auto signal = it->second;
  // alive_ dies with the client, so an expired guard after the emit means a listener destroyed it;
  // the guard is a local and can still be read then.
  std::weak_ptr<char> guard = alive_;
  signal.emit(SocketIoEvent{type, std::move(data), bytes});
  return !guard.expired();
}

}  // namespace vomp::net::socketio
