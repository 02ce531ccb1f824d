#pragma once

#include "core/Value.h"

namespace vomp::app {

// The lobby's table filter, sent with every tables request. The pickers deliver their values as
// texts, so `type` and `count_type` keep what was written: -1 or "-1" both mean any.
struct TableFilter {
  core::Value type = -1;        // seat count
  core::Value count_type = -1;  // stake
  bool show_full = false;
  bool show_empty = true;
  bool show_private = true;

  // Adds the request fields `type`, `count_type`, `full`, `empty`, `private` to `args`.
  void addTo(const core::Value& args) const;
};

}  // namespace vomp::app
