/*
 * Turns synthesised samples into MP3 files by writing a WAV per job and starting one encoder
 * process for it. A first loop starts the processes without waiting; a second collects them and
 * renames each finished output.
 */
#include "SoundEncoder.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "SoundSynth.h"

extern char** environ;

namespace vomp::makeassets {

namespace {
void put16(std::ofstream& out, uint16_t v) {
  // Low byte first, as WAV requires, whatever the byte order of the host.
  char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
  out.write(b, 2);
}
void put32(std::ofstream& out, uint32_t v) {
  put16(out, static_cast<uint16_t>(v & 0xFFFF));
  put16(out, static_cast<uint16_t>(v >> 16));
}

bool writeWav(const std::string& path, const std::vector<float>& samples) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 100 samples give 200 data bytes, a size of 236
  // and a file of 244.
  put32(out, 36 + bytes);
  out.write("WAVEfmt ", 8);
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, 1);  // mono
  put32(out, kSampleRate);
  put32(out, kSampleRate * 2);
  put16(out, 2);
  put16(out, 16);
  out.write("data", 4);
  put32(out, bytes);
  for (float s : samples) {
    // Clamping comes before scaling, since a sample beyond 1 would not fit in 16 bits.
    auto v = static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    put16(out, static_cast<uint16_t>(v));
  }
  return out.good();
}
}  // namespace

bool encodeSounds(const std::vector<SoundJob>& jobs, const std::string& lame,
                  const std::string& workDirectory, const std::string& outDirectory,
                  std::string& error) {
  struct Running {
    pid_t pid;
    std::string tmp, target;
  };
  std::vector<Running> running;
  bool ok = true;
  for (const auto& job : jobs) {
    std::string wav = workDirectory + "/" + job.name + ".wav";
    std::string target = outDirectory + "/" + job.name + ".mp3";
    // Beside the target, so the rename need not cross file systems; the process id keeps
    // concurrent runs apart.
    std::string tmp = target + "." + std::to_string(getpid()) + ".tmp";
    if (!writeWav(wav, job.samples)) {
      error = wav + ": cannot write";
      ok = false;
      break;
    }
    // Mono, 96 kbit/s constant rate: small files that every decoder plays.
    std::vector<std::string> args = {lame, "--quiet", "--noreplaygain", "-m", "m", "-b", "96",
                                     wav,  tmp};
    std::vector<char*> argv;
    // These pointers refer into args, which must not change or go away before the spawn.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, lame.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
      error = lame + ": cannot start";
      ok = false;
      break;
    }
    running.push_back({pid, tmp, target});
  }
  // Also runs after an early break, so children already started are still waited for and their
  // good outputs kept.
  for (const auto& r : running) {
    int status = 0;
    if (waitpid(r.pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      if (ok) error = r.target + ": lame failed";
      ok = false;
      continue;
    }
    std::error_code ec;
    std::filesystem::rename(r.tmp, r.target, ec);
    if (ec) {
      error = r.target + ": " + ec.message();
      ok = false;
    }
  }
  return ok;
}

}  // namespace vomp::makeassets
