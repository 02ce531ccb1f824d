#pragma once

#include <string>

#include "core/Value.h"

namespace vomp::app {

// The answer to both seat requests: a granted seat with the table's step length and seat count,
// or a refusal code with what the refusal needs to be explained.
struct ConnectAnswer {
  bool granted = false;    // `status` 1
  core::Value game_id;     // quick play: the table given
  int stepDelay = 0;       // seconds; 0 keeps the current step length
  int gcount = 0;          // seats of the table
  int error = 0;           // refusal code; 0 when none was sent
  core::Value minlevel;    // with code 3
  core::Value minbalance;  // with code 5
  std::string errorstr;    // a ready text for other refusals

  static ConnectAnswer fromValue(const core::Value& answer);
};

}  // namespace vomp::app
