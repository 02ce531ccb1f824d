#pragma once

#include <string>

#include "core/Value.h"

namespace vomp::net::http {

// "result": the answer body converted by the request's result format.
struct ResultEvent {
  static constexpr const char* RESULT = "result";
  std::string type = RESULT;
  bool bubbles = false;
  bool cancelable = false;
  core::Value result;
  int status = 0;  // the HTTP status of the answer

  ResultEvent clone() const { return *this; }
};

}  // namespace vomp::net::http
