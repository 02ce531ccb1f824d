/*
 * Turns log arguments into one line, masks secrets in it and hands it to the installed sink. The
 * templates in the header join the arguments through append() and pass the line to emit(), which
 * runs redact() before the sink sees it. shortForm() and fieldNames() condense records for such
 * lines; shortForm() masks by field name with the same word list while it still has the structure.
 * The sink and the debug flag are one state for the whole process.
 */
#include "core/Log.h"

namespace vomp::core {

Log::State& Log::state() {
  // Built on first use, so logging from another static's constructor finds it ready.
  static State s;
  return s;
}

void Log::setSink(Sink sink, bool withDebug) {
  // An empty sink turns logging off, since enabled() tests just this.
  state().sink = std::move(sink);
  state().withDebug = withDebug;
}

const char* Log::levelName(Level level) {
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

void Log::append(std::string& out, const Value& v) {
  // The space depends on the line being non-empty, so an empty first argument leaves no leading
  // blank.
  if (!out.empty()) out += ' ';
  out += toText(v);
}

void Log::emit(Level level, std::string_view channel, std::string& line) {
  line = redact(line);
  // A copy: the sink may replace itself while it writes.
  const Sink sink = state().sink;
  if (sink) sink(level, channel, line);
}

namespace {

bool isNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool endsPlainValue(char c) {
  return c == '&' || c == ',' || c == ';' || c == '}' || c == ']' || c == ' ' || c == '\t' ||
         c == '\n' || c == '\r';
}

}  // namespace

bool Log::isSecretName(std::string_view name) {
  static const char* const kWords[] = {"password",    "passwd",    "pass",   "token", "uid_hash",
                                       "hash",        "cookie",    "skey",   "salt",  "receipt",
                                       "credentials", "signature", "secret", "scc"};
  std::string lower;
  lower.reserve(name.size());
  for (char c : name) lower += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  for (const char* w : kWords) {
    // A match anywhere in the name counts: "accessToken" is caught by "token", and "compass" by
    // "pass" too.
    if (lower.find(w) != std::string::npos) return true;
  }
  return false;
}

// One pass over the line: a name, an optional closing quote, '=' or ':', then the value, which is
// replaced by "***". Linear in the length of the line, so a long record costs little.
std::string Log::redact(std::string_view line) {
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
    // The name is already copied and i stays just past it, so each `continue` from here on lets
    // the main loop copy what follows unchanged.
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
      // An unclosed quote runs to the end of the line: all of it is masked.
      valueEnd = close == std::string_view::npos ? n : close + 1;
    } else {
      while (valueEnd < n && !endsPlainValue(line[valueEnd])) ++valueEnd;
    }
    if (valueEnd == j) continue;
    // The separator is kept and the value dropped with its quotes: `token = abc, id=5` gives
    // `token = ***, id=5`, and `"hash":"ab"` gives `"hash":***`.
    out.append(line.substr(i, j - i));
    out += "***";
    i = valueEnd;
  }
  return out;
}

namespace {

constexpr std::size_t kTextLimit = 24;

// Appends the short form of v; stops adding once `out` is past `limit` (the caller cuts).
void shortInto(std::string& out, const Value& v, std::size_t limit, int depth) {
  if (out.size() > limit) return;
  switch (v.type()) {
    case Value::Type::String: {
      const std::string_view s = v.asString().view();
      out += '"';
      if (s.size() > kTextLimit) {
        std::size_t cut = kTextLimit;
        // Never in the middle of a UTF-8 sequence.
        while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;
        out.append(s.substr(0, cut));
        out += "...";
      } else {
        out.append(s);
      }
      out += '"';
      return;
    }
    case Value::Type::Bytes:
      out += "<" + std::to_string(v.asBytes().size()) + " bytes>";
      return;
    case Value::Type::List: {
      // Four levels are opened, depths 0 to 3; a fifth shows as a mark: [[[[[1]]]]] gives
      // [[[[[...]]]]].
      if (depth > 3) {
        out += "[...]";
        return;
      }
      out += '[';
      bool first = true;
      for (const Value& item : v.items()) {
        if (!first) out += ',';
        first = false;
        shortInto(out, item, limit, depth + 1);
        // Past the limit the brackets stay open, as shortForm() cuts the end off anyway.
        if (out.size() > limit) return;
      }
      out += ']';
      return;
    }
    case Value::Type::Map: {
      if (depth > 3) {
        out += "{...}";
        return;
      }
      out += '{';
      bool first = true;
      for (const auto& [k, item] : v.entries()) {
        if (!first) out += ',';
        first = false;
        out += k;
        out += ':';
        // Decided before the value is visited, so a secret map or list is masked whole, whatever
        // is nested in it.
        if (Log::isSecretName(k)) {
          out += "***";
        } else {
          shortInto(out, item, limit, depth + 1);
        }
        if (out.size() > limit) return;
      }
      out += '}';
      return;
    }
    default:
      out += toText(v);
  }
}

}  // namespace

std::string Log::shortForm(const Value& v, std::size_t limit) {
  std::string out;
  shortInto(out, v, limit, 0);
  if (out.size() > limit) {
    // out[limit] exists because out is longer. If it is a continuation byte, the cut moves back to
    // the start of its sequence: with limit 80 and a three-byte character at 79 to 81, 79 bytes
    // stay. The "..." comes on top of the limit.
    std::size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;
    out.resize(cut);
    out += "...";
  }
  return out;
}

std::string Log::fieldNames(const Value& v) {
  if (!v.isMap()) {
    switch (v.type()) {
      case Value::Type::List:
        return "list of " + std::to_string(v.size());
      case Value::Type::Undefined:
      case Value::Type::Null:
        return "nothing";
      default:
        return "a value";
    }
  }
  // Names alone, no values; an empty map gives an empty string.
  std::string out;
  for (const auto& [k, item] : v.entries()) {
    if (!out.empty()) out += ',';
    out += k;
  }
  return out;
}

}  // namespace vomp::core
