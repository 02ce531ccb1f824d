// The real client with the WebKit page view under an X server of its own, read off the X screen
// itself: the optional update note comes up while the forced Pellix page is open; the page window
// lies above the client's, so while the note is up the page steps aside and the note is on the
// screen as the client drew it; closed by a tap on its close button, the page is back.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "integration/http_amf/FakeServer.h"
#include "support/ClientScreens.h"
#include "support/ClientWindow.h"

#ifdef VOMP_HAVE_X11
#include "support/XScreen.h"
#endif

namespace {

using namespace vomp;
using namespace vomp::testing;

constexpr std::uint32_t kPage = 0xF3F4F7;  // the fake server's page background

#ifdef VOMP_HAVE_X11
// The drawn frame's pixel at a window point (the hook runs between drawing and presenting).
std::uint32_t drawnPixel(app::ClientFrame& f, int x, int y) {
  SDL_Rect r{x, y, 1, 1};
  Uint32 p = 0;
  if (SDL_RenderReadPixels(f.runtime.renderer(), &r, SDL_PIXELFORMAT_RGB888, &p, 4) != 0) return 0;
  return p & 0xFFFFFF;
}
#endif

TEST(PageNoteWindow, ANoteShownOverTheWebKitPageIsOnTheScreenAndCanBeClosed) {
#if !defined(VOMP_HAVE_WEBKIT) || !defined(VOMP_HAVE_X11)
  GTEST_SKIP() << "built without WebKitGTK or Xlib";
#else
  if (const auto why = ClientWindow::unavailable(); !why.empty()) GTEST_SKIP() << why;
  test::FakeServer server({"--scenario", "update-optional"});
  ASSERT_TRUE(server.ok()) << server.error();
  ClientWindow window;
  ASSERT_EQ(window.start("page-note", server.url(""), "en", /*headlessPages=*/false), "");
  XScreen screen(std::getenv("DISPLAY"));
  ASSERT_TRUE(screen.ok());

  std::string phase = "note over the page";
  int phaseFrame = 0;
  bool noteOnScreen = false, pageHidden = false, pageBack = false;
  PixelScale scale;
  std::shared_ptr<ui::Alert> note;
  int checks = 0;
  const auto started = std::chrono::steady_clock::now();
  auto hook = [&](app::ClientFrame& f) {
    app::VompMobile& c = f.client;
    if (f.frame == 1) scale = windowScale(f);
    if (std::chrono::steady_clock::now() - started > std::chrono::seconds(90)) {
      ADD_FAILURE() << "stopped in phase " << phase;
      f.runtime.quit();
      return;
    }
    auto page = activeScreen<app::BrowserView>(c);
    int wx = 0, wy = 0, ww = 0, wh = 0;
    SDL_GetWindowPosition(f.runtime.window(), &wx, &wy);
    SDL_GetWindowSize(f.runtime.window(), &ww, &wh);
    // A point of the page's area well below where any note lies.
    const int px = ww / 2, py = wh - 20;
    if (phase == "note over the page") {
      auto notes = notesShown(c);
      if (notes.empty() || !page || !page->webView() || page->webView()->currentUrl().empty())
        return;
      if (f.frame - phaseFrame < 30) return;  // the page has painted, the note settled
      note = notes.back();
      const display::Rect b = note->getBounds(nullptr);
      const int nx = static_cast<int>((b.x + b.width / 2) * scale.x);
      const int ny = static_cast<int>((b.y + b.height / 2) * scale.y);
      // What the client drew is what the screen shows: at the note's middle and in the page's
      // area below it (no page window over them).
      noteOnScreen = near(screen.pixel(wx + nx, wy + ny), drawnPixel(f, nx, ny), 10) &&
                     !near(screen.pixel(wx + nx, wy + ny), kPage, 6);
      pageHidden = near(screen.pixel(wx + px, wy + py), drawnPixel(f, px, py), 10) &&
                   !near(screen.pixel(wx + px, wy + py), kPage, 6);
      if ((noteOnScreen && pageHidden) || ++checks > 200) {
        ASSERT_EQ(note->buttons().size(), 2u);
        tap(*note->buttons()[1], scale);  // close
        phase = "page back";
        phaseFrame = f.frame;
      }
    } else if (phase == "page back") {
      if (!notesShown(c).empty()) return;
      pageBack = near(screen.pixel(wx + px, wy + py), kPage, 6);
      if (pageBack || f.frame - phaseFrame > 600) {
        phase = "done";
        f.runtime.quit();
      }
    }
  };
  EXPECT_EQ(ClientWindow::run(hook), 0);
  EXPECT_EQ(phase, "done");
  EXPECT_TRUE(noteOnScreen) << "the note is hidden under the page";
  EXPECT_TRUE(pageHidden) << "the page stayed over the client while the note was up";
  EXPECT_TRUE(pageBack) << "the page did not come back after the note was closed";
#endif
}

}  // namespace
