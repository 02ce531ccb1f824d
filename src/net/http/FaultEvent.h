#pragma once

#include <string>

#include "net/http/Fault.h"

namespace vomp::net::http {

// "fault": the request failed, timed out or was cancelled.
struct FaultEvent {
  static constexpr const char* FAULT = "fault";
  std::string type = FAULT;
  bool bubbles = false;
  bool cancelable = false;
  Fault fault;
  int status = 0;  // the HTTP status when an answer arrived, else 0

  FaultEvent clone() const { return *this; }
};

}  // namespace vomp::net::http
