#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vomp::platform {

// The parts of a simple HTML page that a view without a rendering engine can offer: its title,
// its text lines, its links and its forms. Scripts and styles are skipped; markup never becomes
// anything but plain text.
struct HtmlField {
  std::string name;
  std::string type = "text";  // text, password, email, hidden, submit...
  std::string value;
  std::string label;  // the placeholder, or the label text before the field
};

struct HtmlForm {
  std::string action;          // as written (relative or absolute); "" = the page itself
  std::string method = "GET";  // upper-case
  std::vector<HtmlField> fields;
  std::string submitLabel;
};

struct HtmlLink {
  std::string href;
  std::string text;
};

struct HtmlPage {
  std::string title;
  std::vector<std::string> texts;
  std::vector<HtmlLink> links;
  std::vector<HtmlForm> forms;
};

HtmlPage parseHtmlPage(std::string_view html);
// &amp; &lt; &gt; &quot; &#39; &#NN; &#xNN; become their characters.
std::string decodeHtmlEntities(std::string_view s);

}  // namespace vomp::platform
