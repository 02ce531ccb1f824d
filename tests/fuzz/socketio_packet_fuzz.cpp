// Frames from the channel's server, one per line, go both to the packet parser and through a
// client on a manual clock. Whatever decodes must be well formed (an event has a name), an event
// we write must read back the same, and the client must survive any sequence without crashing.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "core/Json.h"
#include "net/socketio/SocketIoClient.h"
#include "net/socketio/SocketIoPacket.h"
#include "platform/ManualScheduler.h"

namespace {

using namespace vomp;

// Feeds each input line to the packet parser and to a client whose socket is a fake. The client
// opens its connection through Wires, which hands out a Wire and remembers the newest one, so the
// main loop can deliver frames to it as if a server had sent them. Between frames the loop emits
// an event and moves the clock, which mixes incoming frames, outgoing events and timers in one
// sequence.
class Wire : public platform::WebSocket {
 public:
  explicit Wire(Handlers h) : h_(std::move(h)) {}
  bool isOpen() const override { return open_; }
  bool sendText(std::string, Priority) override { return open_; }
  void close(int, CloseMode) override {
    if (!open_) return;
    open_ = false;
    // Runs a copy of the handlers, so the callback stays whole even if it leads to this object
    // being destroyed. open_ is already false, so a nested close returns at once.
    auto h = h_;
    if (h.onClosed) h.onClosed({CloseReason::CLOSED, {}, 1000});
  }
  void deliver(std::string_view frame) {
    auto h = h_;
    if (open_ && h.onMessage) h.onMessage(frame, MessageKind::Text);
  }

 private:
  Handlers h_;
  bool open_ = true;
};

class Wires : public platform::WebSocketFactory {
 public:
  std::unique_ptr<platform::WebSocket> open(const std::string&, const platform::WebSocket::Options&,
                                            platform::WebSocket::Handlers h) override {
    auto w = std::make_unique<Wire>(std::move(h));
    last = w.get();
    return w;
  }
  Wire* last = nullptr;
};

void checkPacket(std::string_view text) {
  net::socketio::SocketPacket p;
  if (!net::socketio::parseSocketPacket(text, p)) return;
  using T = net::socketio::SocketPacketType;
  if (p.type == T::Event || p.type == T::BinaryEvent) {
    if (!p.data.isList() || p.data.empty() || !p.data.at(0).isString()) std::abort();
    // The encoder takes a name and one value, so only events with exactly one argument can make
    // the round trip.
    if (p.type == T::Event && p.data.size() == 2) {
      const std::string frame =
          net::socketio::encodeEventFrame(p.data.at(0).asString(), p.data.at(1));
      net::socketio::SocketPacket again;
      // The encoded frame has one more character in front than the parser takes, just as the main
      // loop strips the first character of each line.
      if (!net::socketio::parseSocketPacket(std::string_view(frame).substr(1), again)) std::abort();
      if (core::toJson(again.data) != core::toJson(p.data)) std::abort();
    }
  }
  const auto open = net::socketio::parseOpenPacket(text);
  if (!(open.pingIntervalMs > 0)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  platform::ManualScheduler clock;
  Wires wires;
  net::socketio::SocketIoClient client("127.0.0.1:1", core::Value::map(), clock, wires);
  std::size_t start = 0;
  // Using <= gives an empty input one empty frame, and \"a\\n\" the frames \"a\" and \"\".
  while (start <= input.size()) {
    std::size_t end = input.find('\n', start);
    if (end == std::string_view::npos) end = input.size();
    const std::string_view frame = input.substr(start, end - start);
    // substr(1) would throw on an empty frame.
    checkPacket(frame.empty() ? frame : frame.substr(1));
    if (wires.last) wires.last->deliver(frame);
    client.emit("x", core::Value(1));
    clock.advance(700);
    start = end + 1;
  }
  return 0;
}
