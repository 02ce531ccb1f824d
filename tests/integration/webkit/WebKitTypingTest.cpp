// The real client with the WebKit page view under an X server of its own, worked only through
// XTest as a fast typist works it: the e-mail typed into the forced Pellix page a letter every
// 15 ms, the password field clicked the moment the last letter is typed, the password typed and
// sent with Return. Every letter must land in the field it was typed into: the fake server is sent
// exactly the e-mail typed, and the log-in (which needs the exact password) goes through.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "app/screens/BrowserView.h"
#include "integration/http_amf/FakeServer.h"
#include "support/ClientScreens.h"
#include "support/ClientWindow.h"
#include "support/ServerLog.h"

#ifdef VOMP_HAVE_X11
#include "support/PageTypist.h"
#include "support/XScreen.h"
#endif

namespace {

using namespace vomp;
using namespace vomp::testing;

// A letter every 15 ms: faster than a frame, as a fast typist or a typing tool sends them.
constexpr int kPauseMs = 15;

TEST(WebKitTyping, FastTypingThenAClickAtOnceLeavesEveryLetterInItsField) {
#if !defined(VOMP_HAVE_WEBKIT) || !defined(VOMP_HAVE_X11)
  GTEST_SKIP() << "built without WebKitGTK or Xlib";
#else
  if (const auto why = ClientWindow::unavailable(); !why.empty()) GTEST_SKIP() << why;
  const std::string logFile = "/tmp/vomp-wk-typing-" + std::to_string(getpid()) + ".log";
  std::remove(logFile.c_str());
  test::FakeServer server({"--log", logFile});
  ASSERT_TRUE(server.ok()) << server.error();
  ClientWindow window;
  ASSERT_EQ(window.start("wk-typing", server.url(""), "en", /*headlessPages=*/false), "");
  const std::string display = std::getenv("DISPLAY");
  // A person's desktop has a window manager: it gives the page window the keyboard on a click.
  if (!startDesktopWindowManager(findProgram("openbox"))) GTEST_SKIP() << "no openbox";
  XScreen screen(display);
  ASSERT_TRUE(screen.ok());

  std::string phase = "the page";
  bool loggedIn = false;
  std::thread typist;
  const auto started = std::chrono::steady_clock::now();
  auto hook = [&](app::ClientFrame& f) {
    app::VompMobile& c = f.client;
    if (std::chrono::steady_clock::now() - started > std::chrono::seconds(90)) {
      ADD_FAILURE() << "stopped in phase " << phase;
      f.runtime.quit();
      return;
    }
    if (phase == "the page") {
      auto page = activeScreen<app::BrowserView>(c);
      if (!page || !page->webView() || page->webView()->currentUrl().empty()) return;
      int cx = 0, cy = 0, w = 0, h = 0;
      if (!screen.origin(f.runtime.x11Window(), cx, cy)) return;
      SDL_GetWindowSize(f.runtime.window(), &w, &h);
      const auto rows = inputRows(screen, cx + w / 2, cy, h);
      if (rows.size() < 2) return;  // not painted yet
      phase = "typing";
      typist =
          typeLogIn(display, cx + w / 2, rows[0], rows[1], kPellixLogin, kPellixPassword, kPauseMs);
    } else if (phase == "typing") {
      auto s = service(c);
      if (s && s->fSocketOk && s->fFirstOk) {
        loggedIn = true;
        phase = "done";
        f.runtime.quit();
      } else if (!notesShown(c).empty()) {
        phase = "refused";
        f.runtime.quit();
      }
    }
  };
  EXPECT_EQ(ClientWindow::run(hook), 0);
  if (typist.joinable()) typist.join();
  const auto sent = serverEvents(logFile, "pellix-login");
  std::remove(logFile.c_str());
  ASSERT_FALSE(sent.empty()) << "the form was never sent (phase " << phase << ")";
  EXPECT_EQ(core::toText(sent.back().get("login")), kPellixLogin)
      << "letters of the e-mail landed elsewhere";
  EXPECT_TRUE(loggedIn) << "the log-in did not go through (phase " << phase
                        << "): the password field did not hold exactly the password";
#endif
}

}  // namespace
