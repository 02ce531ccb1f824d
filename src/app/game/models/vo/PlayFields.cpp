/*
 * Checks and converts single values of the server's play records; the list checks build on the
 * item checks, and readInt on readNumber.
 */
#include "app/game/models/vo/PlayFields.h"

#include <cmath>
#include <limits>

namespace vomp::app::fields {

using core::Value;

// A number must be finite, and zero counts as a uid; null, booleans and empty text do not.
bool isUid(const Value& v) {
  if (v.isString()) return !v.asString().empty();
  if (v.isNumber()) return std::isfinite(v.asDouble());
  return false;
}

std::string uidText(const Value& v) {
  return core::toText(v);
}

bool isCard(const Value& v) {
  if (!v.isList() || v.size() != 2) return false;
  const Value rank = v.at(0);
  const Value suit = v.at(1);
  return (rank.isString() || (rank.isNumber() && std::isfinite(rank.asDouble()))) &&
         suit.isString();
}

bool isCardList(const Value& v) {
  // The length is checked first, so an oversized list is refused without walking its items.
  if (!isBoundedList(v)) return false;
  for (const auto& c : v.items())
    if (!isCard(c)) return false;
  return true;
}

bool isUidList(const Value& v) {
  if (!isBoundedList(v)) return false;
  for (const auto& u : v.items())
    if (!isUid(u)) return false;
  return true;
}

bool isBoundedList(const Value& v) {
  return v.isList() && v.size() <= kMaxListItems;
}

bool readNumber(const Value& v, double& out) {
  double d;
  if (v.isNumber()) {
    d = v.asDouble();
  } else if (v.isString() && !v.asString().empty()) {
    // Text that does not convert to a finite number is refused by the check below, before out is
    // touched.
    d = core::toNumber(v);
  } else {
    return false;
  }
  if (!std::isfinite(d)) return false;
  out = d;
  return true;
}

bool readInt(const Value& v, int& out) {
  double d;
  if (!readNumber(v, d)) return false;
  d = std::trunc(d);
  // The range is checked before the cast, because casting a double that int cannot hold is
  // undefined. 2.9 gives 2, -2.9 gives -2, and 3000000000 is refused.
  if (d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max()) return false;
  out = static_cast<int>(d);
  return true;
}

}  // namespace vomp::app::fields
