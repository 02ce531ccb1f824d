#pragma once

#include <string>

namespace vomp::net::http {

// "invoke": the transfer has opened.
struct InvokeEvent {
  static constexpr const char* INVOKE = "invoke";
  std::string type = INVOKE;
  bool bubbles = false;
  bool cancelable = false;

  InvokeEvent clone() const { return *this; }
};

}  // namespace vomp::net::http
