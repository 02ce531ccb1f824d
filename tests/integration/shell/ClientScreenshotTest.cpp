// Runs the whole client in an SDL window under an X server of its own, twice: a first run (no
// language stored) must show the language screen, a later run the lobby behind the loading splash
// with the server-list failure note (nothing answers on the configured web host). The pictures are
// kept in the build dir (client-first-run.png, client-stored-lang.png) so the look can be judged.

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

#include "app/ClientMain.h"
#include "platform/Storage.h"

#include "support/Xvfb.h"

namespace {

namespace fs = std::filesystem;

using vomp::testing::findProgram;
using vomp::testing::Xvfb;

struct Picture {
  explicit Picture(const std::string& path) {
    if (SDL_Surface* s = IMG_Load(path.c_str())) {
      rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB888, 0);
      SDL_FreeSurface(s);
    }
  }
  ~Picture() {
    if (rgb) SDL_FreeSurface(rgb);
  }
  std::uint32_t at(int x, int y) const {
    const auto* row = static_cast<const std::uint8_t*>(rgb->pixels) + y * rgb->pitch;
    return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xFFFFFF;
  }
  SDL_Surface* rgb = nullptr;
};

int runOnce(const std::string& screenshot) {
  std::string a0 = "vomp-mobile", a1 = "--app-dir", a2 = VOMP_SOURCE_DIR, a3 = "--software",
              a4 = "--screenshot", a5 = screenshot, a6 = "--frames", a7 = "40";
  char* argv[] = {a0.data(), a1.data(), a2.data(), a3.data(), a4.data(),
                  a5.data(), a6.data(), a7.data(), nullptr};
  return vomp::app::runClient(8, argv);
}

// Share of the pixels of `a` and `b` that differ.
double difference(const Picture& a, const Picture& b) {
  int differ = 0, all = 0;
  for (int y = 0; y < a.rgb->h; y += 4) {
    for (int x = 0; x < a.rgb->w; x += 4) {
      ++all;
      differ += a.at(x, y) != b.at(x, y);
    }
  }
  return all ? static_cast<double>(differ) / all : 0;
}

TEST(ClientScreenshot, FirstRunAsksForTheLanguageLaterRunShowsTheSplash) {
  const std::string xvfbBin = findProgram("Xvfb");
  if (xvfbBin.empty()) GTEST_SKIP() << "no Xvfb";
  Xvfb x;
  ASSERT_TRUE(x.start(xvfbBin));
  const fs::path home = fs::temp_directory_path() / ("vomp-shell-" + std::to_string(getpid()));
  fs::remove_all(home);
  fs::create_directories(home / "data");
  fs::create_directories(home / "config");
  setenv("DISPLAY", x.display().c_str(), 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
  // Nothing listens on the discard port: the server list fails at once.
  setenv("VOMP_WEB_HOST", "http://127.0.0.1:9", 1);

  const std::string first = std::string(VOMP_BINARY_DIR) + "/client-first-run.png";
  const std::string later = std::string(VOMP_BINARY_DIR) + "/client-stored-lang.png";
  ASSERT_EQ(runOnce(first), 0);
  {
    auto storage = vomp::platform::Storage::open(vomp::platform::Storage::defaultPath());
    EXPECT_FALSE(vomp::core::defined(storage->data("settings").get("lang")));
    storage->data("settings").set("lang", "en");
    ASSERT_TRUE(storage->flush("settings"));
  }
  ASSERT_EQ(runOnce(later), 0);

  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
  IMG_Init(IMG_INIT_PNG);
  {
    Picture a(first), b(later);
    ASSERT_TRUE(a.rgb);
    ASSERT_TRUE(b.rgb);
    EXPECT_EQ(a.rgb->w, 480);
    EXPECT_EQ(a.rgb->h, 800);
    // The language screen has a header bar across the top; the splash has none, so the top row
    // is one colour on the first picture and the two pictures differ there and elsewhere.
    EXPECT_EQ(a.at(5, 5), a.at(470, 5));
    EXPECT_NE(a.at(240, 5), b.at(240, 5));
    EXPECT_GT(difference(a, b), 0.3);
  }
  IMG_Quit();
  SDL_Quit();
  fs::remove_all(home);
}

}  // namespace
