#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vomp::ui {

// Which characters a text input accepts, written as a set of characters and
// ranges: "0-9a-zA-Z@._-" accepts those; "^" switches to characters refused
// from there on ("^ " refuses the space, "a-z^q" accepts a-z but q); "\" takes
// the next character literally. Empty accepts everything. Works on code points.
class TextRestrict {
 public:
  TextRestrict() = default;
  explicit TextRestrict(std::string_view spec);

  bool empty() const { return accept_.empty() && refuse_.empty(); }
  bool allows(char32_t c) const;
  // The text with refused characters taken out.
  std::string filter(std::string_view utf8) const;

 private:
  using Ranges = std::vector<std::pair<char32_t, char32_t>>;
  Ranges accept_, refuse_;
};

// UTF-8 to code points and back; malformed bytes become U+FFFD.
std::u32string utf8Decode(std::string_view s);
std::string utf8Encode(std::u32string_view s);

}  // namespace vomp::ui
