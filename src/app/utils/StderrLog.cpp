#include "app/utils/StderrLog.h"

#include <cstdio>
#include <string_view>

#include "app/utils/D.h"

namespace vomp::app {

StderrLog::StderrLog(const char* mode) : start_(clock_.nowMs()) {
  const std::string_view m = mode ? mode : "";
  if (m.empty() || m == "0") return;
  on_ = true;
  D::setSink(
      [this](D::Level level, std::string_view channel, std::string_view line) {
        const long long ms = clock_.nowMs() - start_;
        // One write per line, so lines of the log never interleave with other output mid-line.
        std::fprintf(stderr, "%7lld %-5s %.*s %.*s\n", ms, D::levelName(level),
                     static_cast<int>(channel.empty() ? 1 : channel.size()),
                     channel.empty() ? "-" : channel.data(), static_cast<int>(line.size()),
                     line.data());
      },
      m == "debug");
}

StderrLog::~StderrLog() {
  if (on_) D::setSink(nullptr);
}

}  // namespace vomp::app
