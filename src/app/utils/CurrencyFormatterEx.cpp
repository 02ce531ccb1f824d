/*
 * Turns amounts into money text by working on their decimal digits: toDecimal splits and rounds,
 * group sets the separators, and shortForm cuts the leading digits. The symbol and its side are
 * state shared by the whole class. formatRange reads only the side from there and takes the symbol
 * as an argument, so the interface configuration has to be applied before texts are made.
 */
#include "app/utils/CurrencyFormatterEx.h"

#include <charconv>
#include <cmath>

namespace vomp::app {

namespace {

// The amount split at its shortest decimal text, the text a reader of the number sees: rounding
// that text half up makes 1.005 give 1.01, where rounding the binary value would give 1.00.
struct Decimal {
  bool negative = false;
  std::string whole;     // digits, at least one
  std::string fraction;  // two digits after rounding, "" when the amount has no fraction
};

std::string shortestFixed(double x) {
  char buf[512];
  // Fixed format without a precision gives the fewest digits that read back as the same double,
  // and no exponent, which the digit handling below could not split.
  const auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed);
  if (res.ec != std::errc()) return "0";
  return std::string(buf, res.ptr);
}

// Adds one to a decimal digit string.
void increment(std::string& digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return;
    }
    *it = '0';
  }
  // Reached only when all digits were nines: 999 has become 000 and now turns into 1000.
  digits.insert(digits.begin(), '1');
}

Decimal toDecimal(double amount) {
  Decimal d;
  d.negative = amount < 0;
  const std::string text = shortestFixed(std::fabs(amount));
  const auto dot = text.find('.');
  d.whole = text.substr(0, dot);
  if (dot == std::string::npos) return d;
  std::string frac = text.substr(dot + 1);
  if (frac.find_first_not_of('0') == std::string::npos) return d;
  const bool up = frac.size() > 2 && frac[2] >= '5';
  // Cuts or pads to two digits, so "5" becomes "50". The rounding digit has to be read before
  // this.
  frac.resize(2, '0');
  if (up) {
    // With 9.996 the fraction "99" grows to "100", so it is reset to "00" and the whole part goes
    // from 9 to 10. The fraction stays non-empty, and formatRange prints 10.00.
    increment(frac);
    if (frac.size() > 2) {  // 0.995 and above reach a whole unit
      frac = "00";
      increment(d.whole);
    }
  }
  d.fraction = frac;
  return d;
}

std::string group(const std::string& digits, char sep) {
  std::string out;
  out.reserve(digits.size() + digits.size() / 3);
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A separator goes in wherever a multiple of three digits remains: 1234567 is split before the
    // 2 and before the 5.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += sep;
    out += digits[i];
  }
  return out;
}

}  // namespace

std::string CurrencyFormatterEx::formatRange(double amount, std::string_view symbol, bool shorten) {
  if (!std::isfinite(amount)) amount = 0;
  std::string number;
  // The test is on the signed amount, so a negative one keeps its full digits.
  if (shorten && amount >= 10000) {
    number = shortForm(std::trunc(amount));
  } else {
    const Decimal d = toDecimal(amount);
    number = group(d.whole, ' ');
    if (!d.fraction.empty()) number += "." + d.fraction;
    // The sign is set before the symbol is added, so a leading symbol stands in front of it, as in
    // "$-5".
    if (d.negative) number.insert(number.begin(), '-');
  }
  if (symbol.empty()) return number;
  return currencySymbolAppend ? number + std::string(symbol) : std::string(symbol) + number;
}

std::string CurrencyFormatterEx::shortForm(double wholeNumber) {
  if (!std::isfinite(wholeNumber)) return "0";
  if (wholeNumber < 0) return "-" + shortForm(-wholeNumber);
  const std::string digits = shortestFixed(std::trunc(wholeNumber));
  const std::size_t d = digits.size() - 1;
  if (d <= 3) return digits;
  static constexpr const char* kSuffix[] = {"K", "M", "G", "T"};
  const std::size_t tier = d / 3 > 4 ? 4 : d / 3;
  // For 123456, d is 5, the tier is 1 and lead is 3, which gives "123.4K". Since d is at least 4
  // here, digits[lead] exists in every tier.
  const std::size_t lead = tier == 4 ? d - 12 + 1 : d % 3 + 1;
  return digits.substr(0, lead) + "." + digits[lead] + kSuffix[tier - 1];
}

std::string CurrencyFormatterEx::formatNumbers(double amount, bool grouping) {
  if (!std::isfinite(amount)) return "0.00";
  const Decimal d = toDecimal(amount);
  std::string out = grouping ? group(d.whole, ',') : d.whole;
  out += "." + (d.fraction.empty() ? std::string("00") : d.fraction);
  if (d.negative) out.insert(out.begin(), '-');
  return out;
}

bool CurrencyFormatterEx::appendFlag(const core::Value& value) {
  if (value.isString()) return !value.asString().empty() && value.asString() != "0";
  return core::truthy(value);
}

void CurrencyFormatterEx::applyInterfaceConfig(const core::Value& config) {
  const core::Value symbol = config.get("csymbol");
  // A missing, empty or non-text symbol leaves the current one in place.
  if (symbol.isString() && !symbol.asString().empty()) currencySymbol = symbol.asString();
  const core::Value append = config.get("csymbol_append");
  if (core::defined(append)) currencySymbolAppend = appendFlag(append);
}

}  // namespace vomp::app
