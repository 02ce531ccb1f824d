#include "app/utils/D.h"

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

namespace {

bool isNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool isSecretName(std::string_view name) {
  static const char* const kWords[] = {"password",    "passwd",    "pass",  "token", "uid_hash",
                                       "hash",        "cookie",    "skey",  "salt",  "receipt",
                                       "credentials", "signature", "secret"};
  std::string lower;
  lower.reserve(name.size());
  for (char c : name) lower += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  for (const char* w : kWords) {
    if (lower.find(w) != std::string::npos) return true;
  }
  return false;
}

bool endsPlainValue(char c) {
  return c == '&' || c == ',' || c == ';' || c == '}' || c == ']' || c == ' ' || c == '\t' ||
         c == '\n' || c == '\r';
}

}  // namespace

// One pass over the line: a name, an optional closing quote, '=' or ':', then the value, which is
// replaced by "***". Linear in the length of the line, so a long record costs little.
std::string D::redact(std::string_view line) {
  std::string out;
  out.reserve(line.size());
  std::size_t i = 0;
  const std::size_t n = line.size();
  while (i < n) {
    if (!isNameChar(line[i])) {
      out += line[i++];
      continue;
    }
    std::size_t nameStart = i;
    while (i < n && isNameChar(line[i])) ++i;
    out.append(line.substr(nameStart, i - nameStart));
    if (!isSecretName(line.substr(nameStart, i - nameStart))) continue;
    std::size_t j = i;
    if (j < n && line[j] == '"') ++j;
    while (j < n && (line[j] == ' ' || line[j] == '\t')) ++j;
    if (j >= n || (line[j] != '=' && line[j] != ':')) continue;
    ++j;
    while (j < n && (line[j] == ' ' || line[j] == '\t')) ++j;
    std::size_t valueEnd = j;
    if (j < n && line[j] == '"') {
      std::size_t close = line.find('"', j + 1);
      if (close == std::string_view::npos) continue;
      valueEnd = close + 1;
    } else {
      while (valueEnd < n && !endsPlainValue(line[valueEnd])) ++valueEnd;
    }
    if (valueEnd == j) continue;
    out.append(line.substr(i, j - i));
    out += "***";
    i = valueEnd;
  }
  return out;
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
