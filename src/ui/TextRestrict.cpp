/*
 * Turns a restriction spec into accepted and refused code point ranges, then uses them to take
 * characters out of typed text. The constructor and filter() both go through utf8Decode, so ranges
 * compare whole characters and not bytes. filter() decodes, asks allows() about each code point
 * and encodes what is left.
 */
#include "ui/TextRestrict.h"

namespace vomp::ui {

std::u32string utf8Decode(std::string_view s) {
  std::u32string out;
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    // A stray continuation byte or a sequence cut off by the end of the text costs one byte and
    // gives one U+FFFD.
    if (len == 0 || i + static_cast<std::size_t>(len) > s.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // The mask keeps the payload bits of the lead byte. D0 96 has length 2, so D0 gives 0x10, and
    // adding the six bits 0x16 of 96 makes 0x416.
    char32_t c = len == 1 ? b : b & (0x7F >> len);
    bool ok = true;
    for (int k = 1; k < len; ++k) {
      const auto cb = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
      if ((cb & 0xC0) != 0x80) ok = false;
      c = (c << 6) | (cb & 0x3F);
    }
    if (!ok || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
      // Only the lead byte is skipped, so valid characters after it survive: E2 41 42 becomes
      // U+FFFD, "A", "B".
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(c);
    i += static_cast<std::size_t>(len);
  }
  return out;
}

std::string utf8Encode(std::u32string_view s) {
  std::string out;
  for (char32_t c : s) {
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

TextRestrict::TextRestrict(std::string_view spec) {
  const std::u32string cs = utf8Decode(spec);
  bool refusing = false;
  for (std::size_t i = 0; i < cs.size(); ++i) {
    char32_t c = cs[i];
    if (c == U'^') {
      refusing = !refusing;
      continue;
    }
    // A backslash at the very end has nothing to escape and stands for itself.
    if (c == U'\\' && i + 1 < cs.size()) c = cs[++i];
    char32_t hi = c;
    // A hyphen makes a range only with a character on both sides; at the end of the spec, as in
    // "a-z_-", it is a plain character.
    if (i + 2 < cs.size() && cs[i + 1] == U'-') {
      hi = cs[i + 2] == U'\\' && i + 3 < cs.size() ? cs[i + 3] : cs[i + 2];
      i += cs[i + 2] == U'\\' ? 3 : 2;
      if (hi < c) std::swap(hi, c);
    }
    (refusing ? refuse_ : accept_).push_back({c, hi});
  }
}

bool TextRestrict::allows(char32_t c) const {
  auto in = [c](const Ranges& r) {
    for (auto& [lo, hi] : r)
      if (c >= lo && c <= hi) return true;
    return false;
  };
  // With only refused ranges, as in "^ ", the accepted list is empty and this test is skipped.
  if (!accept_.empty() && !in(accept_)) return false;
  return !in(refuse_);
}

std::string TextRestrict::filter(std::string_view utf8) const {
  if (empty()) return std::string(utf8);
  std::u32string out;
  for (char32_t c : utf8Decode(utf8))
    if (allows(c)) out.push_back(c);
  return utf8Encode(out);
}

}  // namespace vomp::ui
