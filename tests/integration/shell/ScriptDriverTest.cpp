// The client driven by a script through the SDL event queue: a first run answers the language
// screen with real taps, the choice is stored and the next screen (the server-list note, as nothing
// answers on the web host) speaks Russian; a wait for something that never shows fails
// the run.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/ClientMain.h"
#include "platform/Storage.h"

#include "support/Xvfb.h"

namespace {

namespace fs = std::filesystem;

using vomp::testing::findProgram;
using vomp::testing::Xvfb;

class ScriptDriver : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string bin = findProgram("Xvfb");
    if (bin.empty()) GTEST_SKIP() << "no Xvfb";
    ASSERT_TRUE(x_.start(bin));
    home_ = fs::temp_directory_path() / ("vomp-driver-" + std::to_string(getpid()));
    fs::remove_all(home_);
    fs::create_directories(home_ / "data");
    fs::create_directories(home_ / "config");
    setenv("DISPLAY", x_.display().c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("XDG_DATA_HOME", (home_ / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home_ / "config").c_str(), 1);
    setenv("VOMP_WEB_HOST", "http://127.0.0.1:9", 1);
  }
  void TearDown() override { fs::remove_all(home_); }

  int run(const std::string& script) {
    const fs::path file = home_ / "script.txt";
    std::ofstream(file) << script;
    std::string a0 = "vomp-mobile", a1 = "--app-dir", a2 = VOMP_SOURCE_DIR, a3 = "--software",
                a4 = "--script", a5 = file.string();
    char* argv[] = {a0.data(), a1.data(), a2.data(), a3.data(), a4.data(), a5.data(), nullptr};
    return vomp::app::runClient(6, argv);
  }

  Xvfb x_;
  fs::path home_;
};

TEST_F(ScriptDriver, TapsTheLanguageScreenAndTheChoiceIsStored) {
  const std::string shot = (home_ / "after.png").string();
  ASSERT_EQ(run("# first run\n"
                "wait text:Русский\n"
                "tap text:Русский\n"
                "frames 2\n"
                "tap text:OK\n"
                "wait text:Повторить 10\n"
                "screenshot " +
                shot + "\nquit\n"),
            0);
  EXPECT_TRUE(fs::exists(shot));
  auto storage = vomp::platform::Storage::open(vomp::platform::Storage::defaultPath());
  EXPECT_EQ(vomp::core::toText(storage->data("settings").get("lang")), "ru");
}

TEST_F(ScriptDriver, AWaitThatNeverEndsFailsTheRun) {
  EXPECT_EQ(run("wait text:No such words anywhere 0.5\nquit\n"), 3);
  EXPECT_EQ(run("tap name:nothing-by-this-name\n"), 3);
}

TEST_F(ScriptDriver, ALineItDoesNotKnowStopsBeforeStarting) {
  EXPECT_EQ(run("jump text:OK\n"), 2);
}

}  // namespace
