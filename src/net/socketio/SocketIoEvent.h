#pragma once

#include <cstddef>
#include <string>

#include "core/Value.h"

namespace vomp::net::socketio {

// An event of the channel: its type is the event name; `data` is the argument
// list of a server event (undefined for the client's own events).
struct SocketIoEvent {
  static constexpr const char* CONNECT = "connect";
  static constexpr const char* DISCONNECT = "disconnect";
  static constexpr const char* CLOSE = "close";
  static constexpr const char* MESSAGE = "message";
  static constexpr const char* IO_ERROR = "ioError";
  static constexpr const char* SECURITY_ERROR = "securityError";
  static constexpr const char* CONNECT_ERROR = "connectError";
  // Raised when the heartbeat gives up, just before the "close" it causes.
  static constexpr const char* PONG_TIMEOUT = "pong_timeout";
  // The stage of a "close" caused by the heartbeat giving up.
  static constexpr const char* HEARTBEAT_STAGE = "heartbeat";

  std::string type;
  core::Value data;
  // The size of the frame that carried a server event, in bytes (for the log).
  std::size_t bytes = 0;
};

}  // namespace vomp::net::socketio
