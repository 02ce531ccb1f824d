#pragma once

// Records the events of a Socket.IO client as "name" or "name:json(data)". A "close" is
// recorded by its name alone (its reason changes with the machine's error texts); the
// reason of the latest one is kept in `closed`.

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/Json.h"
#include "core/Signal.h"
#include "net/socketio/SocketIoClient.h"

namespace vomp::testing {

struct SocketIoRecorder {
  std::vector<std::string> log;
  std::vector<core::Subscription> subs;
  core::Value closed;
  void watch(net::socketio::SocketIoClient& c, std::initializer_list<const char*> names) {
    for (const char* n : names) {
      subs.push_back(c.addEventListener(n, [this](const net::socketio::SocketIoEvent& e) {
        if (e.type == net::socketio::SocketIoEvent::CLOSE) {
          closed = e.data;
          log.push_back(e.type);
          return;
        }
        log.push_back(e.data.isUndefined() ? e.type : e.type + ":" + core::toJson(e.data));
      }));
    }
  }
  // Entries that are exactly `entry`.
  int count(const std::string& entry) const {
    return static_cast<int>(std::count(log.begin(), log.end(), entry));
  }
  // Entries that start with `prefix` (an event with or without its data).
  int countPrefix(const std::string& prefix) const {
    return static_cast<int>(std::count_if(
        log.begin(), log.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
  }
};

}  // namespace vomp::testing
