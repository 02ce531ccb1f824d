/*
 * Writes a value's properties as text, for the log or for the caller; list items use their index
 * as the name, and a value that is neither map nor list gives empty text.
 */
#include "app/utils/D.h"

namespace vomp::app {

void D::inspectch(std::string_view channel, const core::Value& object, bool) {
  // Checked first, so that no dump is built when Debug lines are off.
  if (!core::Log::enabled(Level::Debug)) return;
  std::string line = toString(object);
  core::Log::emit(Level::Debug, channel, line);
}

std::string D::toString(const core::Value& object, const core::Value& separator) {
  if (!core::defined(object) || !core::defined(separator)) return "";
  std::string sep = core::toText(separator);
  std::string out;
  bool first = true;
  auto add = [&](const std::string& name, const core::Value& v) {
    if (!first) out += sep;
    first = false;
    out += name;
    out += ": ";
    out += core::toText(v);
  };
  if (object.isMap()) {
    for (const auto& [k, v] : object.entries()) add(k, v);
  } else if (object.isList()) {
    for (std::size_t i = 0; i < object.size(); ++i) add(std::to_string(i), object.at(i));
  }
  return out;
}

}  // namespace vomp::app
