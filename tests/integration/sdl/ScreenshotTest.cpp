// Runs the real binary under Xvfb on a test atlas and checks the screenshot's
// pixels: the atlas picture, the nine-slice panel, Cyrillic text and the
// turn timer's fan with its glow.

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/Xvfb.h"
#include "unit/display/support/TestImages.h"

extern char** environ;

namespace {

using vomp::testing::findProgram;
using vomp::testing::near;
using vomp::testing::pixelAt;
using vomp::testing::TempDir;
using vomp::testing::Xvfb;

constexpr std::uint32_t kTable = 0x804020;
constexpr std::uint32_t kBorder = 0xFF0000;
constexpr std::uint32_t kPanel = 0x202060;
constexpr std::uint32_t kCard = 0xFF00FF;
constexpr std::uint32_t kTimer = 0x00E000;

pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv,
            posix_spawn_file_actions_t* actions = nullptr) {
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  std::vector<std::string> envStore;
  for (char** e = environ; *e; ++e) {
    const std::string kv = *e;
    bool overridden = false;
    for (const auto& x : extraEnv)
      if (kv.rfind(x.substr(0, x.find('=') + 1), 0) == 0) overridden = true;
    if (!overridden) envStore.push_back(kv);
  }
  for (const auto& x : extraEnv) envStore.push_back(x);
  std::vector<char*> env;
  for (auto& s : envStore) env.push_back(s.data());
  env.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawn(&pid, args[0], actions, nullptr, args.data(), env.data()) != 0) return -1;
  return pid;
}

// Waits for a child for up to `seconds`; -1 when it did not end in time.
int waitFor(pid_t pid, double seconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < until) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return -1;
}

// 2x atlas: table, the alert panel (a red border of 10 points left and top and
// 5 right and bottom, matching its grid, round a dark blue middle), a card and
// the timer picture.
void writeAtlas(const TempDir& dir) {
  const std::string base = dir.file("assets/images/assets-2x-0");
  std::filesystem::create_directories(dir.file("assets/images"));
  ASSERT_TRUE(vomp::testing::writePng(base + ".png", 256, 256, [](int x, int y) -> std::uint32_t {
    if (y < 80 && x < 80) {  // alert_back: 40 x 40 points
      const int px = x / 2, py = y / 2;
      return (px < 10 || py < 10 || px >= 35 || py >= 35) ? kBorder : kPanel;
    }
    if (y < 80 && x < 160) return kCard;
    if (y < 80) return kTimer;
    return kTable;
  }));
  vomp::testing::writeText(base + ".xml", R"(<TextureAtlas imagePath="assets-2x-0.png">
  <SubTexture name="alert_back" x="0" y="0" width="80" height="80"/>
  <SubTexture name="hearts_14" x="80" y="0" width="80" height="80"/>
  <SubTexture name="backgreen" x="160" y="0" width="80" height="80"/>
  <SubTexture name="table" x="0" y="100" width="100" height="100"/>
</TextureAtlas>)");
}

TEST(SdlScreenshot, RealWindowDrawsTheScene) {
  const std::string xvfbBin = findProgram("Xvfb");
  if (xvfbBin.empty()) GTEST_SKIP() << "no Xvfb";
  const std::string app = std::string(VOMP_BINARY_DIR) + "/tools/scene-demo/vomp-scene";
  ASSERT_EQ(access(app.c_str(), X_OK), 0) << "build vomp-scene first: " << app;
  Xvfb x;
  ASSERT_TRUE(x.start(xvfbBin));
  TempDir dir;
  writeAtlas(dir);
  const std::string shot = dir.file("shot.png");
  const pid_t pid =
      spawn({app, "--app-dir", dir.path(), "--scale", "1", "--screenshot", shot, "--frames", "5"},
            {"DISPLAY=" + x.display(), "SDL_AUDIODRIVER=dummy"});
  ASSERT_GT(pid, 0);
  const int rc = waitFor(pid, 60);
  if (rc < 0) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  ASSERT_EQ(rc, 0);

  SDL_Surface* png = IMG_Load(shot.c_str());
  ASSERT_TRUE(png) << IMG_GetError();
  EXPECT_EQ(png->w, 480);
  EXPECT_EQ(png->h, 800);
  auto at = [&](int px, int py) { return pixelAt(png, px, py); };
  // The table fills the stage.
  EXPECT_TRUE(near(at(5, 790), kTable));
  EXPECT_TRUE(near(at(470, 250), kTable));
  // The panel at (40, 40), 400 x 160, cut by its grid: the left border stays 10
  // points wide (a plain stretch would make it 100).
  EXPECT_TRUE(near(at(44, 150), kBorder));
  EXPECT_TRUE(near(at(55, 150), kPanel));
  EXPECT_TRUE(near(at(240, 45), kBorder));
  EXPECT_TRUE(near(at(437, 150), kBorder));
  // White Cyrillic text on the panel.
  int white = 0;
  for (int py = 60; py < 180; ++py)
    for (int px = 60; px < 420; ++px)
      if (near(at(px, py), 0xFFFFFF, 60)) ++white;
  EXPECT_GT(white, 300);
  // The card picture at (60, 460), 72 x 96.
  EXPECT_TRUE(near(at(96, 508), kCard));
  // The timer at (180, 300), 120 x 120: a quarter wiped from 12 o'clock clockwise.
  EXPECT_TRUE(near(at(210, 390), kTimer));  // lower left
  EXPECT_TRUE(near(at(270, 390), kTimer));  // lower right
  EXPECT_TRUE(near(at(210, 330), kTimer));  // upper left
  EXPECT_TRUE(near(at(275, 325), kTable));  // upper right: wiped
  // Its green glow shows just outside the picture's left edge.
  const std::uint32_t halo = at(176, 380);
  EXPECT_GT(static_cast<int>((halo >> 8) & 0xFF), 0x40 + 30);
  SDL_FreeSurface(png);
}

}  // namespace
