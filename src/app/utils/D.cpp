#include "app/utils/D.h"

#include <regex>

namespace vomp::app {

D::Sink& D::sink_() {
  static Sink sink;
  return sink;
}

const char* D::levelName(Level level) {
  switch (level) {
    case Level::Log:
      return "log";
    case Level::Info:
      return "info";
    case Level::Debug:
      return "debug";
    case Level::Warn:
      return "warn";
    case Level::Error:
      return "error";
    case Level::Fatal:
      return "fatal";
  }
  return "log";
}

void D::append(std::string& out, const core::Value& v) {
  if (!out.empty()) out += ' ';
  out += core::toText(v);
}

void D::emit(Level level, std::string_view channel, std::string& line) {
  line = redact(line);
  sink_()(level, channel, line);
}

void D::inspectch(std::string_view channel, const core::Value& object, bool) {
  if (!enabled()) return;
  std::string line = toString(object);
  emit(Level::Debug, channel, line);
}

std::string D::redact(std::string_view line) {
  // name, then a separator (=, :, or ":" inside JSON), then the value up to its end.
  static const std::regex kSecret(
      R"re(("?[A-Za-z_]*(?:password|passwd|pass|token|uid_hash|hash|cookie|skey|salt|receipt|credentials|signature|secret)[A-Za-z_]*"?\s*[=:]\s*)("[^"]*"|[^&\s,;}\]]+))re",
      std::regex::icase);
  return std::regex_replace(std::string(line), kSecret, "$1***");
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
