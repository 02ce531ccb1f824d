#pragma once

#include <string>
#include <vector>

#include "platform/Sound.h"

namespace vomp::platform {

// Remembers what was asked of it, for tests. Names listed in `missing` play
// nothing, as a file that cannot load would.
class SoundRecorder : public Sound {
 public:
  struct Play {
    std::string name;
    int loops;
    int channel;
  };
  int play(const std::string& name, int loops = 0) override {
    if (!isSoundName(name)) return -1;
    for (const auto& m : missing)
      if (m == name) return -1;
    plays.push_back({name, loops, nextChannel});
    return nextChannel++;
  }
  void stop(int channel) override { stopped.push_back(channel); }
  void stopAll() override { ++stopAllCount; }

  std::vector<Play> plays;
  std::vector<int> stopped;
  std::vector<std::string> missing;
  int stopAllCount = 0;
  int nextChannel = 0;
};

}  // namespace vomp::platform
