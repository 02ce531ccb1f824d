#pragma once

#include <string>
#include <string_view>

#include "core/Value.h"

namespace vomp::app {

// Money text: "1 234 567", "9 999.50", "$123.4K", "1.5M R". Amounts are doubles; the formatter
// never fails (a NaN or an infinite amount prints as 0).
class CurrencyFormatterEx {
 public:
  // The symbol callers pass to formatRange; its own text carries any blank (" R", "$").
  static inline std::string currencySymbol;
  // true: the symbol follows the number; false: it precedes it.
  static inline bool currencySymbolAppend = false;

  // Digits grouped by three with one blank, a two-digit fraction (half up) only when the amount
  // has one, "-" in front of a negative amount. With `shorten` an amount of 10000 or more takes the
  // short form of its whole part. A non-empty symbol goes before the number, or after it when
  // currencySymbolAppend is set, with nothing added between them.
  static std::string formatRange(double amount, std::string_view symbol = "", bool shorten = false);

  // Short form of a whole number: below 10000 its digits; else the leading one to three digits,
  // ".", the next digit and K, M, G or T (truncated, never rounded). From 10^15 on the suffix stays
  // T and the leading part grows: 10^15 gives "1000.0T".
  static std::string shortForm(double wholeNumber);

  // Always two decimals, half up; with `grouping` the whole part in groups of three joined by ",".
  static std::string formatNumbers(double amount, bool grouping);

  // The truth of a csymbol_append from the server's interface configuration: "0", "", 0, false
  // (and NaN, null) mean before the amount; "1", 1, true and any other value mean after it.
  static bool appendFlag(const core::Value& value);

  // Takes the currency part of the interface configuration: a non-empty text csymbol replaces the
  // symbol, a present csymbol_append the position.
  static void applyInterfaceConfig(const core::Value& config);
};

}  // namespace vomp::app
