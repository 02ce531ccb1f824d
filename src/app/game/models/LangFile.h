#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vomp::app {

// One language file as read from its XML text: <root><conf>..</conf><lang>..</lang></root>.
// Every child element of <lang> is a key; its text is the element's character content with the
// white space at both ends removed. The empty <csymbol> and <csymbol2> elements carry the currency
// symbol in their attributes and are keys with empty text as well.
struct LangFile {
  struct Symbol {
    std::string value;   // attribute "value"
    std::string append;  // attribute "append": "1" after the amount, "0" before it
  };

  std::vector<std::pair<std::string, std::string>> strings;  // document order
  Symbol csymbol;
  Symbol csymbol2;
  std::string shoplang;  // text of conf/shoplang
};

// Reads a language file. Malformed or hostile input never throws or crashes: it yields false with
// `error` set, and `out` keeps whatever was read before (nothing for a document that does not
// parse).
bool parseLangFile(std::string_view text, LangFile& out, std::string* error = nullptr);

}  // namespace vomp::app
