/*
 * Turns hex text into bytes and back, so that tests can state binary data readably; toHex's output
 * is valid input for fromHex.
 */
#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace vomp::test {

// "0a 0b 01" -> bytes; spaces are ignored.
inline std::string fromHex(std::string_view hex) {
  std::string out;
  // First digit of the pair being read, -1 when none is waiting.
  int hi = -1;
  for (char c : hex) {
    if (std::isspace(static_cast<unsigned char>(c))) continue;
    const int v =
        std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::tolower(c) - 'a' + 10;
    if (hi < 0) {
      hi = v;
    } else {
      out.push_back(static_cast<char>(hi * 16 + v));
      hi = -1;
    }
  }
  return out;
}

inline std::string toHex(std::string_view bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  // Unsigned, so that bytes from 0x80 up shift to 8 to 15 and not to a negative index.
  for (unsigned char c : bytes) {
    if (!out.empty()) out.push_back(' ');
    out.push_back(digits[c >> 4]);
    out.push_back(digits[c & 15]);
  }
  return out;
}

}  // namespace vomp::test
