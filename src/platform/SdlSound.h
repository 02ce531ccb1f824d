#pragma once

#include <map>
#include <string>

#include "platform/Sound.h"

struct Mix_Chunk;

namespace vomp::platform {

// Sound on SDL2_mixer. Decoded sounds stay cached by name; a file that cannot
// be loaded is remembered as silent. Without an audio device every play is
// silent too, and nothing else changes.
class SdlSound : public Sound {
 public:
  explicit SdlSound(std::string soundsDir, int channels = 16);
  ~SdlSound() override;
  SdlSound(const SdlSound&) = delete;
  SdlSound& operator=(const SdlSound&) = delete;

  bool audioOpen() const { return open_; }
  int play(const std::string& name, int loops = 0) override;
  void stop(int channel) override;
  void stopAll() override;
  std::size_t cachedCount() const { return chunks_.size(); }

 private:
  Mix_Chunk* chunk(const std::string& name);
  std::string dir_;
  bool sdlAudio_ = false;
  bool open_ = false;
  std::map<std::string, Mix_Chunk*> chunks_;
};

}  // namespace vomp::platform
