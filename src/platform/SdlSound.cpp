#include "platform/SdlSound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#ifdef VOMP_HAVE_ALSA
#include <alsa/asoundlib.h>
#endif

#include "core/Log.h"

namespace vomp::platform {

namespace {

#ifdef VOMP_HAVE_ALSA
// ALSA prints every failed probe of a machine without a sound card on stderr itself, also from
// SDL's device-watching thread; its messages are dropped (they cannot reach the log from another
// thread), and the missing device is said once below.
void alsaQuiet(const char*, int, const char*, int, const char*, ...) {}
#endif

void quietAudioProbes() {
#ifdef VOMP_HAVE_ALSA
  snd_lib_error_set_handler(alsaQuiet);
#endif
}

}  // namespace

SdlSound::SdlSound(std::string soundsDir, int channels) : dir_(std::move(soundsDir)) {
  quietAudioProbes();
  sdlAudio_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (sdlAudio_) {
    Mix_Init(MIX_INIT_MP3);
    open_ = Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
  }
  if (!open_) {
    core::Log::info("SOUND",
                    "no sound device, the client runs silent:", std::string(SDL_GetError()));
    // Nothing will play: the audio layer goes, and with it SDL's thread that keeps looking for
    // devices.
    if (sdlAudio_) {
      Mix_Quit();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      sdlAudio_ = false;
    }
    return;
  }
  Mix_AllocateChannels(channels > 0 ? channels : 16);
  const char* driver = SDL_GetCurrentAudioDriver();
  core::Log::info("SOUND", "sound device open:", std::string(driver ? driver : "?"));
}

SdlSound::~SdlSound() {
  if (open_) Mix_HaltChannel(-1);
  for (auto& [n, c] : chunks_)
    if (c) Mix_FreeChunk(c);
  if (open_) Mix_CloseAudio();
  if (sdlAudio_) {
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

Mix_Chunk* SdlSound::chunk(const std::string& name) {
  if (auto it = chunks_.find(name); it != chunks_.end()) return it->second;
  const std::string path = (dir_.empty() || dir_.back() == '/' ? dir_ : dir_ + "/") + name + ".mp3";
  // The stream is closed here: the mixer's own close is skipped on some of its
  // error paths (a file that is not audio), which would leak it.
  Mix_Chunk* c = nullptr;
  if (SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb")) {
    c = Mix_LoadWAV_RW(rw, 0);
    SDL_RWclose(rw);
  }
  chunks_[name] = c;
  return c;
}

int SdlSound::play(const std::string& name, int loops) {
  if (!open_ || !isSoundName(name)) return -1;
  Mix_Chunk* c = chunk(name);
  if (!c) return -1;
  return Mix_PlayChannel(-1, c, loops < 0 ? -1 : loops);
}

void SdlSound::stop(int channel) {
  if (open_ && channel >= 0) Mix_HaltChannel(channel);
}

void SdlSound::stopAll() {
  if (open_) Mix_HaltChannel(-1);
}

}  // namespace vomp::platform
