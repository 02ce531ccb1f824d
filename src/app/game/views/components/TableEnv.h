#pragma once

#include <functional>
#include <string>

#include "core/Value.h"
#include "display/Juggler.h"

namespace vomp::app {

// What the table's views share from outside: the frame clock their moves run on, a way to send a
// notification (the trick gather asks for its sound through it, so the views never reach for the
// facade), and whether the application is in the foreground.
struct TableEnv {
  using Notify = std::function<void(const std::string& name, const core::Value& body,
                                    const std::string& type)>;

  display::Juggler* juggler = nullptr;
  Notify notify;
  // Null counts as active.
  std::function<bool()> appActive;

  bool active() const { return !appActive || appActive(); }
  void send(const std::string& name, const core::Value& body, const std::string& type) const {
    if (notify) notify(name, body, type);
  }
};

}  // namespace vomp::app
