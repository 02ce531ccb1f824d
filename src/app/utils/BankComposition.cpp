/*
 * Splits an amount greedily, from the largest denomination down, each level passing its remainder
 * to the next.
 */
#include "app/utils/BankComposition.h"

#include <cmath>

namespace vomp::app {

namespace {
struct Level {
  double threshold;
  double denomination;
  const char* name;
  int cap;  // 0: no cap
};
constexpr Level kLevels[] = {
    {2000000, 1000000, "1000000", 20},
    {200000, 100000, "100000", 0},
    {20000, 10000, "10000", 0},
    {2000, 1000, "1000", 0},
    {1000, 500, "500", 0},
    {200, 100, "100", 0},
    {100, 50, "50", 0},
    {20, 20, "20", 0},
    {1, 1, "1", 0},
};
}  // namespace

BankComposition::Composition BankComposition::getComposition(double amount) {
  Composition out;
  if (!std::isfinite(amount) || amount <= 0) return out;
  double rest = std::floor(amount + 0.5);
  // A positive amount below 0.5 rounds to 0, but still shows one chip.
  if (rest < 1) rest = 1;
  for (const Level& l : kLevels) {
    if (rest <= 0) break;
    // A threshold above the denomination holds a chip back until two fit: 1500 gives three of 500,
    // not one of 1000.
    if (rest < l.threshold) continue;
    double count = std::floor(rest / l.denomination);
    if (l.cap > 0 && count > l.cap) count = l.cap;
    out.emplace_back(l.name, static_cast<int>(count));
    // The remainder ignores the cap, so the excess does not spill into smaller chips: 25000000
    // gives just twenty millions.
    rest = std::fmod(rest, l.denomination);
  }
  return out;
}

int BankComposition::countOf(const Composition& c, const std::string& denomination) {
  for (const auto& [name, count] : c)
    if (name == denomination) return count;
  return 0;
}

}  // namespace vomp::app
