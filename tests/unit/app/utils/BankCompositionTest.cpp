/*
 * Pins how an amount splits into chips, including fractions, non-finite values and a huge amount
 * held at 20 chips.
 */
#include "app/utils/BankComposition.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vomp::app {
namespace {

// For 1999, 1000 fits once and is passed over; 3 x 500 leaves 499, 4 x 100 leaves 99, 4 x 20
// leaves 19 ones.
TEST(BankComposition, SplitsAmountsIntoDenominations) {
  using C = BankComposition::Composition;
  struct Case {
    double amount;
    C expected;
  } cases[] = {
      {2500, {{"1000", 2}, {"100", 5}}},
      {1999, {{"500", 3}, {"100", 4}, {"20", 4}, {"1", 19}}},
      {150, {{"50", 3}}},
      {0.3, {{"1", 1}}},
      {0.5, {{"1", 1}}},
      {19.5, {{"20", 1}}},
      {0, {}},
      {-5, {}},
      {NAN, {}},
      {INFINITY, {}},
      {25000000, {{"1000000", 20}}},
      {2345678,
       {{"1000000", 2},
        {"100000", 3},
        {"10000", 4},
        {"1000", 5},
        {"100", 6},
        {"20", 3},
        {"1", 18}}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(BankComposition::getComposition(c.amount), c.expected) << c.amount;
}

}  // namespace
}  // namespace vomp::app
