#pragma once

// The real loop for tests against live peers, plus a tap that records every frame a
// WebSocket sends and receives.

#include <boost/asio/io_context.hpp>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/AsioScheduler.h"
#include "platform/WebSocket.h"

namespace vomp::test {

struct Loop {
  boost::asio::io_context io;
  platform::AsioScheduler scheduler{io};

  // Runs the loop until `done` holds or `timeoutMs` of real time pass; true when done.
  bool runUntil(const std::function<bool()>& done, int timeoutMs = 10000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
      if (std::chrono::steady_clock::now() >= deadline) return false;
      if (io.stopped()) io.restart();
      io.run_one_for(std::chrono::milliseconds(5));
    }
    return true;
  }
  // Runs the loop for `ms` of real time (to see that nothing more happens).
  void runFor(int ms) {
    runUntil([] { return false; }, ms);
  }
};

struct Frame {
  bool sent;
  bool text;
  std::string data;
};

// Wraps a factory so that the test sees the frames of every socket it makes.
class TapFactory : public platform::WebSocketFactory {
 public:
  explicit TapFactory(platform::WebSocketFactory& inner) : inner_(inner) {}

  std::unique_ptr<platform::WebSocket> open(const std::string& url,
                                            const platform::WebSocket::Options& options,
                                            platform::WebSocket::Handlers handlers) override {
    auto frames = frames_;
    auto opens = opens_;
    auto closes = closes_;
    platform::WebSocket::Handlers h;
    h.onOpen = [opens, inner = handlers.onOpen] {
      ++*opens;
      if (inner) inner();
    };
    h.onMessage = [frames, inner = handlers.onMessage](std::string_view d,
                                                       platform::WebSocket::MessageKind k) {
      frames->push_back({false, k == platform::WebSocket::MessageKind::Text, std::string(d)});
      if (inner) inner(d, k);
    };
    h.onClosed = [closes, inner = handlers.onClosed](const platform::WebSocket::CloseReason& r) {
      ++*closes;
      if (inner) inner(r);
    };
    return std::make_unique<Tapped>(inner_.open(url, options, std::move(h)), frames);
  }

  const std::vector<Frame>& frames() const { return *frames_; }
  int opens() const { return *opens_; }
  int closes() const { return *closes_; }
  bool received(const std::string& text) const {
    for (const auto& f : *frames_)
      if (!f.sent && f.data == text) return true;
    return false;
  }

 private:
  class Tapped : public platform::WebSocket {
   public:
    Tapped(std::unique_ptr<platform::WebSocket> inner, std::shared_ptr<std::vector<Frame>> frames)
        : inner_(std::move(inner)), frames_(std::move(frames)) {}
    bool isOpen() const override { return inner_->isOpen(); }
    bool sendText(std::string text, Priority p) override {
      if (inner_->isOpen()) frames_->push_back({true, true, text});
      return inner_->sendText(std::move(text), p);
    }
    void close(int code, CloseMode mode) override {
      auto* inner = inner_.get();  // the handler may destroy us; the inner socket copes
      inner->close(code, mode);
    }

   private:
    std::unique_ptr<platform::WebSocket> inner_;
    std::shared_ptr<std::vector<Frame>> frames_;
  };

  platform::WebSocketFactory& inner_;
  std::shared_ptr<std::vector<Frame>> frames_ = std::make_shared<std::vector<Frame>>();
  std::shared_ptr<int> opens_ = std::make_shared<int>(0);
  std::shared_ptr<int> closes_ = std::make_shared<int>(0);
};

}  // namespace vomp::test
