/*
 * Leaves timing to the tests: no socket opens and no post is answered until a test does it.
 * ScriptedSockets hands ownership of each socket to the session and keeps a raw pointer with a
 * shared flag. The socket's destructor clears that flag, so last() can tell a destroyed socket
 * without touching it. RecordingHttp decodes each post as it is sent and stores it beside its
 * callback, ready to be looked up and answered later.
 */
#pragma once

// Test doubles for the two transports of the game-server session: sockets that the test opens,
// feeds and closes by hand, and an HTTP client that records remoting posts and answers on demand.

#include <memory>
#include <string>
#include <vector>

#include "net/amf/AmfMessage.h"
#include "platform/HttpClient.h"
#include "platform/WebSocket.h"

namespace vomp::testing {

class ScriptedWebSocket : public platform::WebSocket {
 public:
  ScriptedWebSocket(std::string url, Options options, Handlers handlers)
      : url(std::move(url)), options(std::move(options)), handlers(std::move(handlers)) {}
  ~ScriptedWebSocket() override { *alive = false; }
  bool isOpen() const override { return open; }
  bool sendText(std::string text, Priority) override {
    // Text sent while closed is refused and not recorded, so `sent` holds what an open socket
    // accepted.
    if (!open) return false;
    sent.push_back(std::move(text));
    return true;
  }
  void close(int code, CloseMode) override {
    if (!open) return;
    // Cleared before the handler runs, so a close() from inside the handler returns at once and
    // onClosed is not called twice.
    open = false;
    if (handlers.onClosed) handlers.onClosed({CloseReason::CLOSED, {}, code});
  }
  // Server side.
  void accept(int pingIntervalMs = 25000) {
    open = true;
    if (handlers.onOpen) handlers.onOpen();
    // Plays the server's greeting in protocol order: the Engine.IO open packet "0" with the
    // handshake data, then "40", the Socket.IO connect. Tests can pass another ping interval; the
    // default is 25 s.
    handlers.onMessage("0{\"sid\":\"s1\",\"upgrades\":[],\"pingInterval\":" +
                           std::to_string(pingIntervalMs) + ",\"pingTimeout\":60000}",
                       MessageKind::Text);
    handlers.onMessage("40", MessageKind::Text);
  }
  void deliver(const std::string& text) { handlers.onMessage(text, MessageKind::Text); }
  // The connection breaks (by default as a reset while reading).
  void drop(CloseReason reason = {CloseReason::READ,
                                  std::make_error_code(std::errc::connection_reset), 0}) {
    open = false;
    handlers.onClosed(reason);
  }

  std::string url;
  Options options;
  Handlers handlers;
  bool open = false;
  std::vector<std::string> sent;
  // Shared with ScriptedSockets::opened, so the flag can still be read after the socket is gone.
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

class ScriptedSockets : public platform::WebSocketFactory {
 public:
  std::unique_ptr<platform::WebSocket> open(const std::string& url,
                                            const platform::WebSocket::Options& options,
                                            platform::WebSocket::Handlers handlers) override {
    auto s = std::make_unique<ScriptedWebSocket>(url, options, std::move(handlers));
    opened.push_back({s.get(), s->alive});
    return s;
  }
  // The newest socket still alive, or null.
  ScriptedWebSocket* last() const {
    // Looks at the newest entry alone: once that socket is destroyed the result is null, even if
    // an older one still lives. The flag must be checked before the pointer is used.
    if (opened.empty() || !*opened.back().alive) return nullptr;
    return opened.back().socket;
  }
  struct Opened {
    ScriptedWebSocket* socket;
    std::shared_ptr<bool> alive;
  };
  std::vector<Opened> opened;
};

class RecordingHttp : public platform::HttpClient {
 public:
  struct Sent {
    platform::HttpRequest request;
    Done done;
    net::amf::AmfMessage message;
  };
  platform::HttpCall send(platform::HttpRequest request, Done done, Progress) override {
    // The request is copied, not moved, because its body is decoded in the next statement.
    Sent s{request, std::move(done), {}};
    // The decoder's result is not checked, so a post that is not AMF is still recorded.
    net::amf::decodeAmfMessage(reinterpret_cast<const std::uint8_t*>(request.body.data()),
                               request.body.size(), s.message);
    sent.push_back(std::move(s));
    return platform::HttpCall(std::make_shared<platform::HttpCall::State>());
  }
  std::vector<Sent> sent;
};

}  // namespace vomp::testing
