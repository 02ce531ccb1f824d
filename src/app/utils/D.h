#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/Log.h"
#include "core/Value.h"

namespace vomp::app {

// The debug log, the client's face of core::Log (the transports and the toolkit write to the same
// log). Silent unless a sink is installed (the desktop launcher installs one when VOMP_LOG is
// set): a call with no sink returns before formatting anything, because logging sits on every
// socket frame. An argument that is costly to build can be passed as a callable returning it; it
// runs only when a sink listens. Lines pass through redact() before they reach the sink, so a
// record dumped whole does not leak its password, token or hash.
class D {
 public:
  using Level = core::Log::Level;
  using Sink = core::Log::Sink;

  // withDebug: whether Debug lines are written too.
  static void setSink(Sink sink, bool withDebug = true) {
    core::Log::setSink(std::move(sink), withDebug);
  }
  static bool enabled() { return core::Log::enabled(); }
  static const char* levelName(Level level) { return core::Log::levelName(level); }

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

  // One line at a level chosen at run time.
  template <class... A>
  static void writech(Level level, std::string_view ch, const A&... a) {
    write(level, ch, a...);
  }

  // A dump of the object's properties, one "name: value" per line.
  static void inspect(const core::Value& object, bool flag = true) { inspectch({}, object, flag); }
  static void inspectch(std::string_view channel, const core::Value& object, bool flag = true);

  // "name: value" for each property in enumeration order, joined by `separator`; "" when the
  // object or the separator is none (undefined or null), or the object has no properties.
  static std::string toString(const core::Value& object = core::Value(),
                              const core::Value& separator = core::Value("\n"));

  // Masks the values of secret-looking fields in "name=value", "name: value" and
  // "\"name\":\"value\"" forms (see core::Log::redact).
  static std::string redact(std::string_view line) { return core::Log::redact(line); }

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
  template <class... A>
  static void write(Level level, std::string_view channel, const A&... a) {
    core::Log::write(level, channel, a...);
  }
};

}  // namespace vomp::app
