#pragma once

#include <functional>
#include <string>

#include "core/Value.h"

namespace vomp::platform {

// Named message channels between copies of the client running on one machine.
class LocalConnections {
 public:
  // A listener's answer to one message.
  using Handler = std::function<core::Value(const std::string& message)>;

  virtual ~LocalConnections() = default;
  // Sends `message` to the copy listening on `name`; `done` learns whether one answered.
  virtual void send(const std::string& name, const std::string& message,
                    std::function<void(bool answered)> done) = 0;
  // Listens on `name` until the connections go away; false when another copy holds the name.
  virtual bool listen(const std::string& name, Handler handler) = 0;
};

// No other copy can be reached: every message goes unanswered (at once) and listening succeeds.
class NoLocalConnections final : public LocalConnections {
 public:
  void send(const std::string&, const std::string&, std::function<void(bool)> done) override {
    if (done) done(false);
  }
  bool listen(const std::string&, Handler) override { return true; }
};

}  // namespace vomp::platform
