#include "platform/SdlSound.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/SoundRecorder.h"

namespace vomp::platform {
namespace {

// A short sine tone as 16-bit mono WAV. The mixer reads files by their
// content, so a WAV named ".mp3" plays as well as an MP3 does.
void writeTone(const std::string& path, double seconds) {
  const int rate = 22050;
  const int n = static_cast<int>(rate * seconds);
  std::vector<std::int16_t> pcm(n);
  // The amplitude of 8000 stays well inside 16 bits, and 0.1 radians a sample at 22050 Hz is a
  // tone of about 351 Hz.
  for (int i = 0; i < n; ++i) pcm[i] = static_cast<std::int16_t>(8000 * std::sin(i * 0.1));
  auto u32 = [](std::ofstream& o, std::uint32_t v) { o.write(reinterpret_cast<char*>(&v), 4); };
  auto u16 = [](std::ofstream& o, std::uint16_t v) { o.write(reinterpret_cast<char*>(&v), 2); };
  std::ofstream o(path, std::ios::binary);
  o << "RIFF";
  // The size counts what follows this field: 4 bytes for "WAVE", 24 for the format chunk, 8 for
  // the data header, then 2 a sample. Half a second is 11025 samples, so 36 + 22050.
  u32(o, 36 + n * 2);
  o << "WAVEfmt ";
  u32(o, 16);
  u16(o, 1);
  u16(o, 1);
  u32(o, rate);
  u32(o, rate * 2);
  u16(o, 2);
  u16(o, 16);
  o << "data";
  u32(o, n * 2);
  o.write(reinterpret_cast<const char*>(pcm.data()), n * 2);
}

class SdlSoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // mkdtemp replaces the X's in place, so this must be a writable array and not a pointer to a
    // literal.
    char tmpl[] = "/tmp/vomp-sound-XXXXXX";
    ASSERT_TRUE(mkdtemp(tmpl));
    dir = tmpl;
    // Two seconds is long enough for the first play to be still sounding when a test starts the
    // second.
    writeTone(dir + "/fishkiSound.mp3", 2);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::string dir;
};

TEST_F(SdlSoundTest, PlaysOverlappingOnSeparateChannels) {
  SdlSound sound(dir);
  if (!sound.audioOpen()) GTEST_SKIP() << "no audio device, not even the dummy one";
  const int a = sound.play("fishkiSound");
  const int b = sound.play("fishkiSound", 2);
  EXPECT_GE(a, 0);
  EXPECT_GE(b, 0);
  EXPECT_NE(a, b);
  EXPECT_EQ(sound.cachedCount(), 1u);  // decoded once
  sound.stop(a);
  sound.stop(-1);  // no such channel: nothing happens
  sound.stopAll();
}

TEST_F(SdlSoundTest, MissingOrUnsafeNamesAreSilent) {
  SdlSound sound(dir);
  if (!sound.audioOpen()) GTEST_SKIP() << "no audio device";
  // The last name is that of a file that exists: the extension is not part of a sound's name, so
  // giving it is refused.
  for (const char* name :
       {"noSuchSound", "", "../fishkiSound", "sub/fishkiSound", "fishki Sound", "fishkiSound.mp3"})
    EXPECT_EQ(sound.play(name), -1) << name;
  std::ofstream(dir + "/broken.mp3") << "not audio";
  // This name is valid and its file exists, so the -1 comes from the failed decoding.
  EXPECT_EQ(sound.play("broken"), -1);
}

TEST_F(SdlSoundTest, DecodesARealMp3WhenLameIsAround) {
  if (std::system("command -v lame >/dev/null 2>&1") != 0) GTEST_SKIP() << "no lame";
  const std::string wav = dir + "/tone.wav";
  writeTone(wav, 0.5);
  const std::string cmd = "lame --silent " + wav + " " + dir + "/cardsGetSound.mp3";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  SdlSound sound(dir);
  if (!sound.audioOpen()) GTEST_SKIP() << "no audio device";
  EXPECT_GE(sound.play("cardsGetSound"), 0);
}

TEST(SoundRecorder, RecordsPlaysAndStops) {
  SoundRecorder r;
  r.missing = {"gone"};
  EXPECT_EQ(r.play("youStepSound"), 0);
  // The recorder numbers channels by accepted plays, so this is 1. The two refused calls below
  // leave no entry, and the list stays at two.
  EXPECT_EQ(r.play("youStepSound", 3), 1);
  EXPECT_EQ(r.play("gone"), -1);
  EXPECT_EQ(r.play("../x"), -1);
  r.stop(1);
  ASSERT_EQ(r.plays.size(), 2u);
  EXPECT_EQ(r.plays[1].loops, 3);
  EXPECT_EQ(r.stopped, std::vector<int>{1});
}

TEST(Sound, SafeNames) {
  EXPECT_TRUE(isSoundName("cardsToWinnerSound"));
  EXPECT_TRUE(isSoundName("a-b_c9"));
  // Letters, digits, hyphen and underscore pass above; dots, slashes, spaces and non-ASCII letters
  // do not, which keeps a name from reaching outside the sound folder.
  for (const char* bad : {"", ".", "..", "a/b", "a\\b", "a.mp3", "a b", "Ж"})
    EXPECT_FALSE(isSoundName(bad)) << bad;
}

}  // namespace
}  // namespace vomp::platform
