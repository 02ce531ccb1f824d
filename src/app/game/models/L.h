#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "core/Value.h"

namespace vomp::app {

// The text lookup every view uses: L::s("ls43", plus, minus, wins).
class L {
 public:
  // The key's text with the first "{1}" replaced by the first argument's text, then the first "{2}"
  // in the result by the second, and so on; later copies of a placeholder stay. A key without
  // text gives "" whatever the arguments.
  template <class... Args>
  static std::string s(std::string_view key, const Args&... args) {
    return fill(key, {core::Value(args)...});
  }

  static std::string fill(std::string_view key, std::initializer_list<core::Value> args);
  // The substitution alone, on a given text.
  static std::string substitute(std::string text, std::initializer_list<core::Value> args);
};

}  // namespace vomp::app
