// The client driven by a script through the SDL event queue: a first run answers the language
// screen with real taps, the choice is stored and the next screen (the server-list note, as nothing
// answers on the web host) speaks Russian; a wait for something that never shows fails
// the run.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Storage.h"

#include "support/ClientWindow.h"

namespace {

using vomp::testing::ClientWindow;

class ScriptDriver : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const auto why = ClientWindow::unavailable(); !why.empty()) GTEST_SKIP() << why;
    // A first run (no language stored) whose server list fails at once on the discard port.
    ASSERT_EQ(window_.start("driver", "http://127.0.0.1:9", "", false), "");
  }

  int run(const std::string& script) {
    const auto file = window_.home() / "script.txt";
    std::ofstream(file) << script;
    return ClientWindow::run({}, {"--script", file.string()});
  }

  ClientWindow window_;
};

TEST_F(ScriptDriver, TapsTheLanguageScreenAndTheChoiceIsStored) {
  const std::string shot = (window_.home() / "after.png").string();
  ASSERT_EQ(run("# first run\n"
                "wait text:Русский\n"
                "tap text:Русский\n"
                "frames 2\n"
                "tap text:OK\n"
                "wait text:Повторить 10\n"
                "screenshot " +
                shot + "\nquit\n"),
            0);
  EXPECT_TRUE(std::filesystem::exists(shot));
  auto storage = ClientWindow::storage();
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
