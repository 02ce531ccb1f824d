// Runs the whole client in an SDL window under an X server of its own, twice: a first run (no
// language stored) must show the language screen, a later run the lobby behind the loading splash
// with the server-list failure note (nothing answers on the configured web host). The pictures are
// kept in the build dir (client-first-run.png, client-stored-lang.png) so the look can be judged.

#include <gtest/gtest.h>

#include <string>

#include "platform/Storage.h"

#include "support/ClientWindow.h"
#include "support/Pixels.h"

namespace {

using vomp::testing::ClientWindow;
using vomp::testing::Picture;

int runOnce(const std::string& screenshot) {
  return ClientWindow::run({}, {"--screenshot", screenshot, "--frames", "40"});
}

// Share of the pixels of `a` and `b` that differ.
double difference(const Picture& a, const Picture& b) {
  int differ = 0, all = 0;
  for (int y = 0; y < a.height(); y += 4) {
    for (int x = 0; x < a.width(); x += 4) {
      ++all;
      differ += a.at(x, y) != b.at(x, y);
    }
  }
  return all ? static_cast<double>(differ) / all : 0;
}

TEST(ClientScreenshot, FirstRunAsksForTheLanguageLaterRunShowsTheSplash) {
  if (const auto why = ClientWindow::unavailable(); !why.empty()) GTEST_SKIP() << why;
  ClientWindow window;
  // Nothing listens on the discard port: the server list fails at once. No language is stored.
  ASSERT_EQ(window.start("shell", "http://127.0.0.1:9", "", false), "");

  const std::string first = ClientWindow::picture("client-first-run.png");
  const std::string later = ClientWindow::picture("client-stored-lang.png");
  ASSERT_EQ(runOnce(first), 0);
  {
    auto storage = ClientWindow::storage();
    EXPECT_FALSE(vomp::core::defined(storage->data("settings").get("lang")));
    storage->data("settings").set("lang", "en");
    ASSERT_TRUE(storage->flush("settings"));
  }
  ASSERT_EQ(runOnce(later), 0);

  {
    Picture a(first), b(later);
    ASSERT_TRUE(a);
    ASSERT_TRUE(b);
    EXPECT_EQ(a.width(), 480);
    EXPECT_EQ(a.height(), 800);
    // The language screen has a header bar across the top; the splash has none, so the top row
    // is one colour on the first picture and the two pictures differ there and elsewhere.
    EXPECT_EQ(a.at(5, 5), a.at(470, 5));
    EXPECT_NE(a.at(240, 5), b.at(240, 5));
    EXPECT_GT(difference(a, b), 0.3);
  }
}

}  // namespace
