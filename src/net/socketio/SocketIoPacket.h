#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/Value.h"

namespace vomp::net::socketio {

// Engine.IO protocol 3 packet types (the first character of a text frame).
enum class EnginePacketType : char {
  Open = '0',
  Close = '1',
  Ping = '2',
  Pong = '3',
  Message = '4',
  Upgrade = '5',
  Noop = '6',
};

// Socket.IO protocol 4 (the one paired with Engine.IO 3) packet types.
enum class SocketPacketType : int {
  Connect = 0,
  Disconnect = 1,
  Event = 2,
  Ack = 3,
  Error = 4,
  BinaryEvent = 5,
  BinaryAck = 6,
};

struct SocketPacket {
  SocketPacketType type = SocketPacketType::Connect;
  int attachments = 0;
  std::string nsp = "/";
  bool hasAckId = false;
  std::uint64_t ackId = 0;
  core::Value data;  // undefined when the packet carries none
};

// Decodes the text of a Socket.IO packet as the published parser lays it out:
// a type digit; for binary types an attachment count and "-"; an optional
// namespace from "/" to ","; an optional acknowledgement id of digits; the rest
// JSON. An event must carry an array whose first element is the name. False,
// with a reason when asked, for anything that does not decode.
bool parseSocketPacket(std::string_view text, SocketPacket& out, std::string* error = nullptr);

// The shortest heartbeat interval taken from a server, in ms.
inline constexpr double kMinPingIntervalMs = 100;

// What an Engine.IO open packet tells the client.
struct OpenInfo {
  std::string sid;
  double pingIntervalMs = 25000;  // the default when the packet gives no usable interval
  bool pingIntervalGiven = false;
};
OpenInfo parseOpenPacket(std::string_view json);

// The text frame of a Socket.IO event: "42" + JSON [name, payload].
std::string encodeEventFrame(std::string_view name, const core::Value& payload);

}  // namespace vomp::net::socketio
