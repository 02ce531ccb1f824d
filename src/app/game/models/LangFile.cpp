#include "app/game/models/LangFile.h"

#include <pugixml.hpp>

#include "core/Text.h"

namespace vomp::app {

namespace {

// Character content of an element: its own text and CDATA children joined, nested elements
// skipped (texts are plain text, so markup inside a key carries nothing we show).
std::string ownText(const pugi::xml_node& node) {
  std::string text;
  for (const auto& child : node.children()) {
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
      text += child.value();
  }
  return core::trim(text);
}

LangFile::Symbol readSymbol(const pugi::xml_node& node) {
  return {node.attribute("value").value(), node.attribute("append").value()};
}

}  // namespace

bool parseLangFile(std::string_view text, LangFile& out, std::string* error) {
  pugi::xml_document doc;
  // parse_default decodes the predefined and character references only: a DOCTYPE is skipped and
  // its entities stay unexpanded text, so no outside file and no entity expansion can get in.
  const pugi::xml_parse_result result =
      doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!result) {
    if (error) *error = result.description();
    return false;
  }
  const pugi::xml_node root = doc.document_element();
  out.shoplang = ownText(root.child("conf").child("shoplang"));
  const pugi::xml_node lang = root.child("lang");
  if (!lang) {
    if (error) *error = "no <lang> element";
    return false;
  }
  for (const auto& node : lang.children()) {
    if (node.type() != pugi::node_element) continue;
    const std::string key = node.name();
    if (key == "csymbol") out.csymbol = readSymbol(node);
    if (key == "csymbol2") out.csymbol2 = readSymbol(node);
    out.strings.emplace_back(key, ownText(node));
  }
  return true;
}

}  // namespace vomp::app
