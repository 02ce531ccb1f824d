#pragma once

#include <string>
#include <vector>

namespace vomp::makeassets {

struct SoundJob {
  std::string name;
  std::vector<float> samples;  // mono, kSampleRate
};

// Writes each job as a WAV file under `workDirectory` and encodes it to
// `outDirectory/NAME.mp3` with the LAME command line (run directly, no shell), all jobs at
// once. Outputs are renamed into place only after LAME succeeds.
bool encodeSounds(const std::vector<SoundJob>& jobs, const std::string& lame,
                  const std::string& workDirectory, const std::string& outDirectory,
                  std::string& error);

}  // namespace vomp::makeassets
