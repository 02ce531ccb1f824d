#pragma once

#include <string>
#include <string_view>

#include "core/Value.h"

namespace vomp::core {

// Parses JSON text into a Value, keeping key order. Integers that fit 64 bits
// stay integers, others become doubles. On malformed input returns false,
// leaves `out` undefined and, when asked, describes the fault in `error`.
bool parseJson(std::string_view text, Value& out, std::string* error = nullptr);

// Writes a Value as JSON.stringify would: undefined members are left out,
// undefined list items, non-finite numbers and invalid dates become null, dates
// become their millisecond count and bytes a list of numbers. Text that is not
// UTF-8 is written with U+FFFD in place of each broken sequence, so the output
// always parses back.
std::string toJson(const Value& v);

}  // namespace vomp::core
