// The real client with the WebKit page view under a window manager, on a screen too low for the
// 480 x 800 window and its frame, read off the X server: the forced Pellix page opens before the
// window manager frames the window and the window is fitted to the screen afterwards; the page's
// own X window must still lie exactly over the client area below its header, and again after a
// note shown over the page was closed and the page was shown anew.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "integration/http_amf/FakeServer.h"
#include "support/ClientScreens.h"
#include "support/ClientWindow.h"

#ifdef VOMP_HAVE_X11
#include "support/EngineProcesses.h"
#include "support/XScreen.h"
#endif

namespace {

using namespace vomp;
using namespace vomp::testing;

#if defined(VOMP_HAVE_WEBKIT) && defined(VOMP_HAVE_X11)
using Area = XScreen::Area;

std::string str(const Area& a) {
  std::ostringstream o;
  o << a.width << "x" << a.height << "+" << a.x << "+" << a.y;
  return o.str();
}
bool same(const Area& a, const Area& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// What the test saw of the page and the window it lies over.
struct Seen {
  Area page, wanted;
  bool pageShown = false;
  int windowWidth = 0, windowHeight = 0;
  bool framed = false;
};

// The page's X window against the client area below the page's header, both as the X server
// has them now.
Seen look(app::ClientFrame& f, XScreen& screen) {
  Seen s;
  int top = 0;
  SDL_GetWindowBordersSize(f.runtime.window(), &top, nullptr, nullptr, nullptr);
  s.framed = top > 0;
  SDL_GetWindowSize(f.runtime.window(), &s.windowWidth, &s.windowHeight);
  auto page = activeScreen<app::BrowserView>(f.client);
  Area client;
  if (!page || !screen.area(f.runtime.x11Window(), client)) return s;
  // The header's height in the window's pixels (none on the forced page).
  const double header =
      page->header() && page->header()->visible() ? page->header()->actualHeight() : 0;
  const int headerPx =
      f.stage.stageHeight() > 0
          ? static_cast<int>(std::floor(header * client.height / f.stage.stageHeight()))
          : 0;
  s.wanted = {client.x, client.y + headerPx, client.width, client.height - headerPx};
  // The page is the engine program's one shown window (the 1 x 1 check view aside).
  for (unsigned long w :
       screen.managedWindows(vomp::testing::engineProcesses(), f.runtime.x11Window())) {
    Area a;
    if (screen.area(w, a) && (a.width > 1 || a.height > 1)) {
      s.page = a;
      s.pageShown = true;
    }
  }
  return s;
}

// Waits (at most `seconds` after `from`) for the page to lie over the wanted area for a whole
// second on end; true when it did.
class Settled {
 public:
  bool operator()(const Seen& s) {
    const auto now = std::chrono::steady_clock::now();
    if (!(s.framed && s.pageShown && same(s.page, s.wanted))) {
      since_ = {};
      return false;
    }
    if (since_ == std::chrono::steady_clock::time_point{}) since_ = now;
    return now - since_ >= std::chrono::seconds(1);
  }

 private:
  std::chrono::steady_clock::time_point since_{};
};

// The client on a 1280 x 800 screen under openbox, `hook` run on every frame; "" when it ran, else
// why it could not.
std::string runOnLowScreen(const std::string& name, const std::vector<std::string>& scenario,
                           const std::function<void(app::ClientFrame&, XScreen&)>& hook) {
  if (const auto why = ClientWindow::unavailable(); !why.empty()) return why;
  const std::string wm = findProgram("openbox");
  if (wm.empty()) return "no openbox";
  test::FakeServer server(scenario);
  if (!server.ok()) return "the fake server did not start: " + server.error();
  ClientWindow window;
  window.setScreen("1280x800x24");
  // A stored language: a normal start, the forced page the first screen.
  if (const auto why = window.start(name, server.url(""), "en", /*headlessPages=*/false);
      !why.empty())
    return why;
  if (!window.startWindowManager(wm)) return "openbox did not start";
  XScreen screen(std::getenv("DISPLAY"));
  if (!screen.ok()) return "no X screen";
  EXPECT_EQ(ClientWindow::run([&](app::ClientFrame& f) { hook(f, screen); }), 0);
  return {};
}
#endif

TEST(PageGeometryWindow, TheForcedPageFitsTheClientAreaOfAWindowFittedAfterItOpened) {
#if !defined(VOMP_HAVE_WEBKIT) || !defined(VOMP_HAVE_X11)
  GTEST_SKIP() << "built without WebKitGTK or Xlib";
#else
  Seen last;
  bool settled = false;
  Settled settle;
  std::chrono::steady_clock::time_point loaded{};
  const auto started = std::chrono::steady_clock::now();
  const std::string skipped =
      runOnLowScreen("page-geometry", {}, [&](app::ClientFrame& f, XScreen& screen) {
        const auto now = std::chrono::steady_clock::now();
        auto page = activeScreen<app::BrowserView>(f.client);
        if (page && page->webView() && !page->webView()->currentUrl().empty() &&
            loaded == std::chrono::steady_clock::time_point{})
          loaded = now;
        last = look(f, screen);
        settled = loaded != std::chrono::steady_clock::time_point{} && settle(last);
        const bool late = loaded != std::chrono::steady_clock::time_point{}
                              ? now - loaded > std::chrono::seconds(15)
                              : now - started > std::chrono::seconds(90);
        if (settled || late) f.runtime.quit();
      });
  if (!skipped.empty()) GTEST_SKIP() << skipped;
  ASSERT_NE(loaded, std::chrono::steady_clock::time_point{}) << "the forced page never loaded";
  // The case this is about: the framed window did not fit at 480 x 800 and was made smaller.
  EXPECT_TRUE(last.framed);
  EXPECT_LT(last.windowHeight, 800);
  EXPECT_TRUE(settled) << "page " << (last.pageShown ? str(last.page) : "not shown")
                       << ", client area below the header " << str(last.wanted);
#endif
}

TEST(PageGeometryWindow, AfterANoteOverThePageClosesThePageIsBackOverTheClientArea) {
#if !defined(VOMP_HAVE_WEBKIT) || !defined(VOMP_HAVE_X11)
  GTEST_SKIP() << "built without WebKitGTK or Xlib";
#else
  std::string phase = "note over the page";
  Seen last;
  bool settled = false, noteClosed = false;
  Settled settle;
  std::chrono::steady_clock::time_point phaseStart = std::chrono::steady_clock::now();
  int noteFrames = 0;
  const std::string skipped =
      runOnLowScreen("page-geometry-note", {"--scenario", "update-optional"},
                     [&](app::ClientFrame& f, XScreen& screen) {
                       app::VompMobile& c = f.client;
                       const auto now = std::chrono::steady_clock::now();
                       last = look(f, screen);
                       if (phase == "note over the page") {
                         auto notes = notesShown(c);
                         auto page = activeScreen<app::BrowserView>(c);
                         if (now - phaseStart > std::chrono::seconds(90)) {
                           f.runtime.quit();
                           return;
                         }
                         if (notes.empty() || !page || !page->webView() ||
                             page->webView()->currentUrl().empty() || !last.framed)
                           return;
                         // The page has loaded behind the note, and the page window stepped aside.
                         if (++noteFrames < 30 || last.pageShown) return;
                         ASSERT_EQ(notes.back()->buttons().size(), 2u);
                         tap(*notes.back()->buttons()[1], windowScale(f));  // close
                         phase = "page back";
                         phaseStart = now;
                       } else if (phase == "page back") {
                         if (!notesShown(c).empty()) {
                           if (now - phaseStart > std::chrono::seconds(15)) f.runtime.quit();
                           return;
                         }
                         noteClosed = true;
                         settled = settle(last);
                         if (settled || now - phaseStart > std::chrono::seconds(15))
                           f.runtime.quit();
                       }
                     });
  if (!skipped.empty()) GTEST_SKIP() << skipped;
  ASSERT_TRUE(noteClosed) << "stopped in phase " << phase;
  EXPECT_LT(last.windowHeight, 800);
  EXPECT_TRUE(settled) << "page " << (last.pageShown ? str(last.page) : "not shown")
                       << ", client area below the header " << str(last.wanted);
#endif
}

}  // namespace
