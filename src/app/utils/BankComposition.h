#pragma once

#include <string>
#include <utility>
#include <vector>

namespace vomp::app {

// Splits an amount into chip denominations for the bank pane and the flying chips.
class BankComposition {
 public:
  // Denomination text and count, largest denomination first, each at most once.
  using Composition = std::vector<std::pair<std::string, int>>;

  // The millions count is capped at 20, so a pane never grows past what fits on the table. An
  // amount of 0 or less, or one that is not a finite number, gives nothing.
  static Composition getComposition(double amount);
  // The count of one denomination, 0 when it is absent.
  static int countOf(const Composition& c, const std::string& denomination);
};

}  // namespace vomp::app
