#pragma once

#include <string>

namespace vomp::platform {

// Short action sounds by name: the file "<sounds dir>/<name>.mp3".
class Sound {
 public:
  virtual ~Sound() = default;
  // Plays the sound once, then `loops` more times (negative: until stopped).
  // Each call plays on its own channel, overlapping what already plays.
  // Returns the channel, or -1 when nothing plays (no such file, no audio).
  virtual int play(const std::string& name, int loops = 0) = 0;
  virtual void stop(int channel) = 0;
  virtual void stopAll() = 0;
};

// Whether `name` may name a sound file: letters, digits, '_' and '-' only, so
// a name can never reach outside the sounds folder.
bool isSoundName(const std::string& name);

}  // namespace vomp::platform
