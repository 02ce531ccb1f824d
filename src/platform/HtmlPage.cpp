/*
 * Reads HTML in one forward pass, without building a tree. Characters gather in a text buffer, and
 * block tags flush it into a title or a text line. Open form, link and button states decide where
 * text and fields go. Entities are decoded only after the markup has been split, so an encoded "<"
 * can never start a tag. Broken or unclosed markup is tolerated: the scan runs to the end of the
 * input and returns what it found.
 */
#include "platform/HtmlPage.h"

#include <cctype>
#include <cstdint>
#include <map>

#include "core/Text.h"

namespace vomp::platform {

namespace {

void appendUtf8(std::string& out, std::uint32_t cp) {
  // Zero, surrogates and values past the Unicode range have no valid form here and become U+FFFD.
  if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    // U+00E9 gives C3 A9: the top bits 3 go into the first byte, the low six bits 0x29 into the
    // second.
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

struct Tag {
  std::string name;  // lower-case, "/form" for a closing tag
  std::map<std::string, std::string> attrs;
};

// Reads the tag that starts at html[i] == '<'; i ends after its '>'.
Tag readTag(std::string_view html, std::size_t& i) {
  Tag t;
  std::size_t p = i + 1;
  const std::size_t n = html.size();
  // A slash ends the name unless it comes first, so "<br/>" gives "br" while "</form>" keeps
  // "/form".
  while (p < n && !std::isspace(static_cast<unsigned char>(html[p])) && html[p] != '>' &&
         !(html[p] == '/' && !t.name.empty())) {
    t.name += static_cast<char>(std::tolower(static_cast<unsigned char>(html[p])));
    ++p;
  }
  while (p < n && html[p] != '>') {
    if (std::isspace(static_cast<unsigned char>(html[p])) || html[p] == '/') {
      ++p;
      continue;
    }
    std::string key;
    // A stray "=" leaves the key empty; its value is still read, so the loop moves on, and is then
    // dropped.
    while (p < n && html[p] != '=' && html[p] != '>' && html[p] != '/' &&
           !std::isspace(static_cast<unsigned char>(html[p]))) {
      key += static_cast<char>(std::tolower(static_cast<unsigned char>(html[p])));
      ++p;
    }
    while (p < n && std::isspace(static_cast<unsigned char>(html[p]))) ++p;
    std::string value;
    if (p < n && html[p] == '=') {
      ++p;
      while (p < n && std::isspace(static_cast<unsigned char>(html[p]))) ++p;
      if (p < n && (html[p] == '"' || html[p] == '\'')) {
        // Inside quotes a ">" is part of the value and does not end the tag.
        const char q = html[p++];
        while (p < n && html[p] != q) value += html[p++];
        if (p < n) ++p;
      } else {
        // A slash does not end an unquoted value, so href=/a/b is read whole.
        while (p < n && html[p] != '>' && !std::isspace(static_cast<unsigned char>(html[p])))
          value += html[p++];
      }
    }
    // emplace keeps the first of two attributes with the same name.
    if (!key.empty()) t.attrs.emplace(key, decodeHtmlEntities(value));
  }
  i = p < n ? p + 1 : n;
  return t;
}

std::string attr(const Tag& t, const std::string& key) {
  auto it = t.attrs.find(key);
  // A missing attribute and an empty one look the same to callers.
  return it == t.attrs.end() ? std::string() : it->second;
}

std::string collapse(std::string_view s) {
  std::string out;
  bool space = false;
  for (char c : s) {
    if (std::isspace(static_cast<unsigned char>(c))) {
      // A space is only remembered here and written before the next visible character, so none
      // leads or trails: "  a \n b " becomes "a b".
      space = !out.empty();
      continue;
    }
    if (space) out += ' ';
    space = false;
    out += c;
  }
  return out;
}

}  // namespace

std::string decodeHtmlEntities(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '&') {
      out += s[i];
      continue;
    }
    const std::size_t semi = s.find(';', i);
    // The semicolon must lie within ten characters of the ampersand, which leaves room for
    // "&#x10FFFF;". Otherwise the ampersand is plain text.
    if (semi == std::string_view::npos || semi - i > 10) {
      out += s[i];
      continue;
    }
    const std::string_view name = s.substr(i + 1, semi - i - 1);
    if (name == "amp") {
      out += '&';
    } else if (name == "lt") {
      out += '<';
    } else if (name == "gt") {
      out += '>';
    } else if (name == "quot") {
      out += '"';
    } else if (name == "apos") {
      out += '\'';
    } else if (name == "nbsp") {
      // An ordinary space, so that collapse() can fold it with its neighbours.
      out += ' ';
    } else if (name.size() > 1 && name[0] == '#') {
      std::uint32_t cp = 0;
      const bool hex = name[1] == 'x' || name[1] == 'X';
      bool ok = name.size() > (hex ? 2u : 1u);
      for (std::size_t k = hex ? 2 : 1; k < name.size() && ok; ++k) {
        const char c = name[k];
        int d = -1;
        if (c >= '0' && c <= '9') d = c - '0';
        if (hex && c >= 'a' && c <= 'f') d = c - 'a' + 10;
        if (hex && c >= 'A' && c <= 'F') d = c - 'A' + 10;
        // Testing cp before each multiplication keeps it within 32 bits however many digits
        // follow. For "&#x41;" cp goes 4, then 4 * 16 + 1 = 65, the letter A.
        ok = d >= 0 && cp < 0x110000;
        cp = cp * (hex ? 16 : 10) + static_cast<std::uint32_t>(d);
      }
      if (!ok) {
        out += s[i];
        continue;
      }
      appendUtf8(out, cp);
    } else {
      out += s[i];
      continue;
    }
    // Jumping past the semicolon means the output is never decoded again: "&amp;lt;" ends as
    // "&lt;".
    i = semi;
  }
  return out;
}

HtmlPage parseHtmlPage(std::string_view html) {
  HtmlPage page;
  std::string text;      // text since the last block boundary
  std::string lastText;  // the last text line, a label for the next field
  // form and link point into vectors that may move when they grow, so each is taken again right
  // after its vector gets a new element.
  HtmlForm* form = nullptr;
  HtmlLink* link = nullptr;
  bool inTitle = false, inButton = false;
  std::string buttonText;

  auto flush = [&] {
    std::string line = collapse(decodeHtmlEntities(text));
    text.clear();
    if (line.empty()) return;
    if (inTitle) {
      page.title = line;
      return;
    }
    // Link and button text stays out of page.texts but can still label the next field.
    lastText = line;
    if (!link && !inButton) page.texts.push_back(line);
  };

  std::size_t i = 0;
  while (i < html.size()) {
    if (html[i] != '<') {
      const char c = html[i++];
      text += c;
      if (link) link->text += c;
      if (inButton) buttonText += c;
      continue;
    }
    if (html.substr(i, 4) == "<!--") {
      const std::size_t end = html.find("-->", i + 4);
      // An unclosed comment swallows the rest of the page.
      i = end == std::string_view::npos ? html.size() : end + 3;
      continue;
    }
    Tag tag = readTag(html, i);
    const std::string& n = tag.name;
    if (n == "script" || n == "style") {
      const std::string close = "</" + n;
      std::size_t end = i;
      while (end < html.size()) {
        end = html.find("</", end);
        if (end == std::string_view::npos) break;
        // Other "</" sequences inside the script are stepped over. The scan resumes at the closing
        // tag, which readTag() then consumes.
        if (core::toLower(html.substr(end, close.size())) == close) break;
        end += 2;
      }
      i = end == std::string_view::npos ? html.size() : end;
      continue;
    }
    if (n == "title") {
      // Flushing before the state changes keeps earlier text out of the title; the other branches
      // rely on the same order.
      flush();
      inTitle = true;
    } else if (n == "/title") {
      flush();
      inTitle = false;
    } else if (n == "form") {
      flush();
      page.forms.emplace_back();
      form = &page.forms.back();
      form->action = attr(tag, "action");
      const std::string m = core::toLower(attr(tag, "method"));
      form->method = m == "post" ? "POST" : "GET";
    } else if (n == "/form") {
      flush();
      form = nullptr;
    } else if (n == "input" && form) {
      flush();
      HtmlField f;
      f.name = attr(tag, "name");
      f.type = core::toLower(attr(tag, "type"));
      if (f.type.empty()) f.type = "text";
      f.value = attr(tag, "value");
      f.label = attr(tag, "placeholder");
      // In "Email <input>" the flush above has just made "Email" the last line. Inputs with no
      // text between them share a label.
      if (f.label.empty()) f.label = lastText;
      if (f.type == "submit") {
        // The first label wins. A submit input is not added to fields, so its value is not sent.
        if (form->submitLabel.empty()) form->submitLabel = f.value;
      } else if (!f.name.empty()) {
        form->fields.push_back(std::move(f));
      }
    } else if (n == "button" && form) {
      flush();
      inButton = true;
      buttonText.clear();
    } else if (n == "/button") {
      if (inButton && form && form->submitLabel.empty())
        form->submitLabel = collapse(decodeHtmlEntities(buttonText));
      inButton = false;
      text.clear();
    } else if (n == "a") {
      flush();
      page.links.push_back({attr(tag, "href"), {}});
      link = &page.links.back();
    } else if (n == "/a") {
      if (link) link->text = collapse(decodeHtmlEntities(link->text));
      link = nullptr;
      text.clear();
    } else if (n == "br" || n == "p" || n == "/p" || n == "div" || n == "/div" || n == "h1" ||
               n == "/h1" || n == "h2" || n == "/h2" || n == "label" || n == "/label" ||
               n == "li" || n == "/li") {
      // Tags not named in this chain do not break the line: "Hi <b>you</b>" stays one text, "Hi
      // you".
      flush();
    }
  }
  flush();
  if (form && form->submitLabel.empty()) form->submitLabel = "OK";
  for (auto& f : page.forms)
    if (f.submitLabel.empty()) f.submitLabel = "OK";
  return page;
}

}  // namespace vomp::platform
