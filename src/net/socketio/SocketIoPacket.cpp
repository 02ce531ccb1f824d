/*
 * Turns Socket.IO text into packets and open information, and an event into a text frame.
 * parseSocketPacket moves one index from left to right, so the order of its blocks is the order of
 * the fields in the text. It expects the text without the leading Engine.IO digit that
 * encodeEventFrame writes: a whole "42[...]" frame would be read as type 4 with acknowledgement id
 * 2.
 */
#include "net/socketio/SocketIoPacket.h"

#include <cmath>

#include "core/Json.h"

namespace vomp::net::socketio {

namespace {

bool reject(std::string* error, const char* why) {
  if (error) *error = why;
  return false;
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// Reads a run of digits at `i` into `value`; false when it would not fit.
bool readNumber(std::string_view text, std::size_t& i, std::uint64_t& value) {
  value = 0;
  while (i < text.size() && isDigit(text[i])) {
    const std::uint64_t digit = static_cast<std::uint64_t>(text[i] - '0');
    // Tested before multiplying, because unsigned arithmetic wraps silently: once value is
    // UINT64_MAX / 10, a last digit of 5 still fits and 6 does not.
    if (value > (UINT64_MAX - digit) / 10) return false;
    value = value * 10 + digit;
    ++i;
  }
  return true;
}

}  // namespace

bool parseSocketPacket(std::string_view text, SocketPacket& out, std::string* error) {
  out = SocketPacket{};
  if (text.empty()) return reject(error, "empty packet");
  if (text[0] < '0' || text[0] > '6') return reject(error, "unknown packet type");
  out.type = static_cast<SocketPacketType>(text[0] - '0');
  std::size_t i = 1;

  if (out.type == SocketPacketType::BinaryEvent || out.type == SocketPacketType::BinaryAck) {
    const std::size_t start = i;
    std::uint64_t count = 0;
    // readNumber succeeds with 0 when there are no digits, so i == start is what catches a missing
    // count. "51-[...]" gives one attachment.
    if (!readNumber(text, i, count) || i == start || i >= text.size() || text[i] != '-' ||
        count > 1000000) {
      return reject(error, "bad attachment count");
    }
    out.attachments = static_cast<int>(count);
    ++i;
  }

  // "2/chat,7[...]" gives the namespace "/chat" and then id 7; without a comma the whole rest is
  // the namespace.
  if (i < text.size() && text[i] == '/') {
    const std::size_t start = i;
    while (i < text.size() && text[i] != ',') ++i;
    out.nsp = std::string(text.substr(start, i - start));
    if (i < text.size()) ++i;  // the ',' that ends it
  }

  if (i < text.size() && isDigit(text[i])) {
    if (!readNumber(text, i, out.ackId)) return reject(error, "bad acknowledgement id");
    out.hasAckId = true;
  }

  // With no text left, data stays undefined, which is accepted for types other than the two
  // events.
  if (i < text.size() && !core::parseJson(text.substr(i), out.data)) {
    return reject(error, "data is not JSON");
  }

  if (out.type == SocketPacketType::Event || out.type == SocketPacketType::BinaryEvent) {
    if (!out.data.isList() || out.data.empty() || !out.data.at(0).isString()) {
      return reject(error, "event without a name");
    }
  }
  return true;
}

// Has no failure result: text that is not a JSON object yields the defaults, and an unusable field
// keeps its own default.
OpenInfo parseOpenPacket(std::string_view json) {
  OpenInfo info;
  core::Value v;
  if (!core::parseJson(json, v) || !v.isMap()) return info;
  const core::Value sid = v.get("sid");
  if (sid.isString()) info.sid = sid.asString();
  const core::Value interval = v.get("pingInterval");
  // Longer than a signed 32-bit millisecond count is not an interval any timer keeps; one
  // shorter than kMinPingIntervalMs would make the client ping without pause.
  if (interval.isNumber()) {
    const double ms = interval.asDouble();
    if (std::isfinite(ms) && ms >= kMinPingIntervalMs && ms <= 2147483647.0) {
      info.pingIntervalMs = ms;
      info.pingIntervalGiven = true;
    }
  }
  return info;
}

std::string encodeEventFrame(std::string_view name, const core::Value& payload) {
  return "42" + core::toJson(core::Value::list({core::Value(name), payload}));
}

}  // namespace vomp::net::socketio
