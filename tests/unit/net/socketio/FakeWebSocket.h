/*
 * Keeps a record of each opened connection and lets a test raise the events that a real peer would
 * cause. The factory shares the record with the socket and holds on to it, so a test can still
 * read what was sent and how it ended after the client has destroyed the socket. Handlers are
 * copied to a local before they run, because a handler may destroy the socket it was called from.
 */
#pragma once

// A scripted WebSocket for the client's tests: the test plays the server.

#include <memory>
#include <string>
#include <vector>

#include "platform/WebSocket.h"

namespace vomp::test {

using platform::WebSocket;

struct FakeWire {
  std::string url;
  WebSocket::Options options;
  std::vector<std::string> sent;
  // Runs parallel to sent: entry i is the priority of message i.
  std::vector<WebSocket::Priority> priorities;
  int closeCode = 0;
  bool destroyed = false;
  bool abandoned = false;  // closed or destroyed while still opening
  // Not owned, and null again once the socket is destroyed.
  class FakeSocket* socket = nullptr;
};

class FakeSocket : public WebSocket {
 public:
  FakeSocket(std::shared_ptr<FakeWire> wire, Handlers h)
      : wire_(std::move(wire)), h_(std::move(h)) {
    wire_->socket = this;
  }
  ~FakeSocket() override {
    // Destruction raises no event. After an earlier end the flag from close() is kept; otherwise a
    // socket that was never accepted counts as abandoned.
    if (!ended_) wire_->abandoned = !open_;
    wire_->destroyed = true;
    wire_->socket = nullptr;
  }
  bool isOpen() const override { return open_; }
  bool sendText(std::string text, Priority priority) override {
    if (!open_) return false;
    wire_->sent.push_back(std::move(text));
    wire_->priorities.push_back(priority);
    return true;
  }
  // Closing an open socket runs onClosed before returning. One that is still opening ends without
  // an event, and a second close does nothing.
  void close(int code, CloseMode) override {
    if (ended_) return;
    ended_ = true;
    if (!open_) {
      wire_->abandoned = true;
      return;
    }
    open_ = false;
    wire_->closeCode = code;
    auto h = h_;  // this object may be destroyed by the handler
    if (h.onClosed) h.onClosed({CloseReason::CLOSED, {}, code});
  }

  // The server's side.
  void accept() {
    open_ = true;
    auto h = h_;
    if (h.onOpen) h.onOpen();
  }
  void deliver(const std::string& text, MessageKind kind = MessageKind::Text) {
    auto h = h_;
    h.onMessage(text, kind);
  }
  // The connection breaks (by default as a reset while reading).
  void drop(CloseReason reason = {CloseReason::READ,
                                  std::make_error_code(std::errc::connection_reset), 0}) {
    if (ended_) return;
    ended_ = true;
    open_ = false;
    auto h = h_;
    if (h.onClosed) h.onClosed(reason);
  }

 private:
  std::shared_ptr<FakeWire> wire_;
  Handlers h_;
  bool open_ = false;
  bool ended_ = false;
};

class FakeWebSocketFactory : public platform::WebSocketFactory {
 public:
  // Breaks the transport's promise on purpose, to show the client still defers.
  bool failInsideOpen = false;

  std::unique_ptr<WebSocket> open(const std::string& url, const WebSocket::Options& options,
                                  WebSocket::Handlers handlers) override {
    auto wire = std::make_shared<FakeWire>();
    wire->url = url;
    wire->options = options;
    wires.push_back(wire);
    // onClosed runs before open() has returned, so the caller is told of the failure before it
    // holds the socket.
    if (failInsideOpen) {
      auto h = handlers;
      auto s = std::make_unique<FakeSocket>(wire, std::move(handlers));
      if (h.onClosed) {
        h.onClosed({WebSocket::CloseReason::CONNECT,
                    std::make_error_code(std::errc::connection_refused), 0});
      }
      return s;
    }
    return std::make_unique<FakeSocket>(wire, std::move(handlers));
  }

  FakeWire& last() { return *wires.back(); }
  // Needs at least one opened wire, and one whose socket is still alive.
  FakeSocket& socket() { return *wires.back()->socket; }

  std::vector<std::shared_ptr<FakeWire>> wires;
};

}  // namespace vomp::test
