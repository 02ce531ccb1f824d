#pragma once

// Names for the cases of value-parameterised tests, so that every case has a readable name that
// stays the same from build to build (the default would print the case's bytes and pointers).

#include <cctype>
#include <cstddef>
#include <string>
#include <string_view>

namespace vomp::testing {

// "<index>_<text>" with every run of characters other than letters and digits as one '_', cut
// to a readable length; the index keeps names unique where texts differ only in punctuation.
inline std::string caseName(std::size_t index, std::string_view text) {
  constexpr std::size_t kMaxLength = 48;
  std::string out = std::to_string(index) + "_";
  const std::size_t start = out.size();
  for (unsigned char c : text) {
    if (out.size() - start >= kMaxLength) break;
    if (std::isalnum(c)) {
      out += static_cast<char>(c);
    } else if (out.back() != '_') {
      out += '_';
    }
  }
  while (out.size() > start && out.back() == '_') out.pop_back();
  return out;
}

}  // namespace vomp::testing
