#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/Value.h"

namespace vomp::core {

// The one debug log of the process, under every layer so that the transports, the toolkit and
// the client tell one story in one place (the client's facade over it is app::D). Silent until a
// sink is installed: a call with no sink, or a debug line while only info is wanted, returns
// before it formats anything, because logging sits on every socket frame. An argument that is
// costly to build can be passed as a callable returning it; it runs only when the line is
// written. Every line passes through redact() before it reaches the sink.
class Log {
 public:
  enum class Level { Log, Info, Debug, Warn, Error, Fatal };
  using Sink = std::function<void(Level, std::string_view channel, std::string_view line)>;

  // withDebug: whether Debug lines are written too (each record's step, answers' field names).
  static void setSink(Sink sink, bool withDebug = true);
  static bool enabled() { return static_cast<bool>(state().sink); }
  static bool enabled(Level level) {
    return enabled() && (level != Level::Debug || state().withDebug);
  }
  static const char* levelName(Level level);

  template <class... A>
  static void write(Level level, std::string_view channel, const A&... a) {
    if (!enabled(level)) return;
    std::string line;
    (append(line, text(a)), ...);
    emit(level, channel, line);
  }
  template <class... A>
  static void info(std::string_view channel, const A&... a) {
    write(Level::Info, channel, a...);
  }
  template <class... A>
  static void debug(std::string_view channel, const A&... a) {
    write(Level::Debug, channel, a...);
  }
  template <class... A>
  static void warn(std::string_view channel, const A&... a) {
    write(Level::Warn, channel, a...);
  }
  template <class... A>
  static void error(std::string_view channel, const A&... a) {
    write(Level::Error, channel, a...);
  }

  // The line as the sink gets it: redacted, then handed over.
  static void emit(Level level, std::string_view channel, std::string& line);

  // Masks the values of secret-looking fields (password, token, uid_hash, hash, cookie, skey,
  // salt, receipt, credentials, signature, scc) in "name=value", "name: value" and
  // "\"name\":\"value\"" forms.
  static std::string redact(std::string_view line);
  // Whether a field of that name holds a secret (by the words redact() looks for).
  static bool isSecretName(std::string_view name);

  // A record in a few characters for a log line: compact JSON-like text with the values of
  // secret fields masked, long texts cut and the whole cut at about `limit` characters.
  static std::string shortForm(const Value& v, std::size_t limit = 80);
  // The field names of a map ("a,b,c"), or its kind for anything else.
  static std::string fieldNames(const Value& v);

 private:
  struct State {
    Sink sink;
    bool withDebug = true;
  };
  static State& state();
  static void append(std::string& out, const Value& v);

  template <class T>
  static Value text(const T& a) {
    if constexpr (std::is_invocable_v<const T&>) {
      return Value(a());
    } else {
      return Value(a);
    }
  }
};

}  // namespace vomp::core
