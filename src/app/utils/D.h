#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/Value.h"

namespace vomp::app {

// The debug log. Silent unless a sink is installed (the desktop launcher installs one when
// VOMP_LOG is set): a call with no sink returns before formatting anything, because logging sits
// on every socket frame. An argument that is costly to build can be passed as a callable
// returning it; it runs only when a sink listens. Lines pass through redact() before they reach
// the sink, so a record dumped whole does not leak its password, token or hash.
class D {
 public:
  enum class Level { Log, Info, Debug, Warn, Error, Fatal };
  using Sink = std::function<void(Level, std::string_view channel, std::string_view line)>;

  static void setSink(Sink sink) { sink_() = std::move(sink); }
  static bool enabled() { return static_cast<bool>(sink_()); }
  static const char* levelName(Level level);

  template <class... A>
  static void log(const A&... a) {
    write(Level::Log, {}, a...);
  }
  template <class... A>
  static void info(const A&... a) {
    write(Level::Info, {}, a...);
  }
  template <class... A>
  static void debug(const A&... a) {
    write(Level::Debug, {}, a...);
  }
  template <class... A>
  static void warn(const A&... a) {
    write(Level::Warn, {}, a...);
  }
  template <class... A>
  static void error(const A&... a) {
    write(Level::Error, {}, a...);
  }
  template <class... A>
  static void fatal(const A&... a) {
    write(Level::Fatal, {}, a...);
  }

  template <class... A>
  static void logch(std::string_view ch, const A&... a) {
    write(Level::Log, ch, a...);
  }
  template <class... A>
  static void infoch(std::string_view ch, const A&... a) {
    write(Level::Info, ch, a...);
  }
  template <class... A>
  static void debugch(std::string_view ch, const A&... a) {
    write(Level::Debug, ch, a...);
  }
  template <class... A>
  static void warnch(std::string_view ch, const A&... a) {
    write(Level::Warn, ch, a...);
  }
  template <class... A>
  static void errorch(std::string_view ch, const A&... a) {
    write(Level::Error, ch, a...);
  }
  template <class... A>
  static void fatalch(std::string_view ch, const A&... a) {
    write(Level::Fatal, ch, a...);
  }

  // A dump of the object's properties, one "name: value" per line.
  static void inspect(const core::Value& object, bool flag = true) { inspectch({}, object, flag); }
  static void inspectch(std::string_view channel, const core::Value& object, bool flag = true);

  // "name: value" for each property in enumeration order, joined by `separator`; "" when the
  // object or the separator is none (undefined or null), or the object has no properties.
  static std::string toString(const core::Value& object = core::Value(),
                              const core::Value& separator = core::Value("\n"));

  // Masks the values of secret-looking fields (password, token, uid_hash, hash, cookie, skey,
  // salt, receipt, credentials, signature) in "name=value", "name: value" and "\"name\":\"value\""
  // forms.
  static std::string redact(std::string_view line);

  // The console view's geometry and options. There is no console view, so these change nothing
  // and read back as 0 or false.
  static void x(double) {}
  static void y(double) {}
  static void width(double) {}
  static void height(double) {}
  static void commandLine(bool) {}
  static double x() { return 0; }
  static double y() { return 0; }
  static double width() { return 0; }
  static double height() { return 0; }
  static bool commandLine() { return false; }
  static void clear() {}

 private:
  static Sink& sink_();
  static void append(std::string& out, const core::Value& v);
  static void emit(Level level, std::string_view channel, std::string& line);

  template <class T>
  static core::Value text(const T& a) {
    if constexpr (std::is_invocable_v<const T&>) {
      return core::Value(a());
    } else {
      return core::Value(a);
    }
  }

  template <class... A>
  static void write(Level level, std::string_view channel, const A&... a) {
    if (!enabled()) return;
    std::string line;
    (append(line, text(a)), ...);
    emit(level, channel, line);
  }
};

}  // namespace vomp::app
