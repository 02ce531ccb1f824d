#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/Value.h"

namespace vomp::app {

// The move record sent to the server: {action, selected?}. `selected` follows the move: the hand
// indexes for the moves that name cards, the amount as text (or null without one) for help, the
// answer 1 or 0 for the continue question, and no key at all for the rest.
class GamerAction {
 public:
  static core::Value build(const std::string& action, const std::optional<std::string>& additional,
                           const std::vector<int>& selection);
};

}  // namespace vomp::app
