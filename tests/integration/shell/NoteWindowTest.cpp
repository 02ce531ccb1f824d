// The whole client in an SDL window under an X server of its own, against the fake server: a
// server's note of a megabyte arrives at the table. The dialog fits the window with its OK on
// screen (checked by pixels), the OK closes it, and the player is still at the table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/VompMobile.h"
#include "app/game/views/ApplicationMediator.h"
#include "app/screens/Main.h"
#include "core/Text.h"
#include "integration/http_amf/FakeServer.h"

#include "support/ClientScreens.h"
#include "support/ClientWindow.h"
#include "support/Pixels.h"

namespace {

using namespace vomp;
using namespace vomp::testing;

constexpr const char* kServerText = "Сообщение сервера";

std::shared_ptr<ui::Alert> serverNote(app::VompMobile& c) {
  for (const auto& a : shownOnStage<ui::Alert>(c))
    if (a->message().starts_with(kServerText)) return a;
  return nullptr;
}

bool seated(app::VompMobile& c) {
  app::Main* m = c.main().get();
  auto g = gamer(c);
  return g && g->inGame() && m && m->mainNavigator && m->mainNavigator->activeScreen() == m->game;
}

TEST(NoteWindow, AMegabyteServerNoteFitsTheWindowAndItsOkClosesIt) {
  if (const auto why = ClientWindow::unavailable(); !why.empty()) GTEST_SKIP() << why;
  test::FakeServer server({"--scenario", "pace=fast,long-message=1000000"});
  ASSERT_TRUE(server.ok()) << server.error();
  ClientWindow window;
  ASSERT_EQ(window.start("note-win", server.url("")), "");
  const std::string shot = ClientWindow::picture("note-window.png");
  display::Rect box, ok;
  std::size_t shownChars = 0;
  bool shotTaken = false, closed = false;

  auto steps =
      then(pellixLogInSteps(),
           {
               {"quick play", [](app::VompMobile&) { return true; },
                [](app::ClientFrame& f) { tap(*tables(f.client)->selects->qc, windowScale(f)); }},
               {"the server's note at the table",
                [](app::VompMobile& c) { return seated(c) && serverNote(c) != nullptr; },
                [&](app::ClientFrame& f) {
                  auto note = serverNote(f.client);
                  box = globalRect(*note);
                  ok = globalRect(*note->buttons().at(0));
                  shownChars = core::utf8Length(note->messageLabel()->text());
                  shotTaken = f.saveScreenshot(shot);
                  tap(*note->buttons().at(0), windowScale(f));
                }},
               {"the note closed", [](app::VompMobile& c) { return !serverNote(c) && seated(c); },
                [&](app::ClientFrame& f) {
                  closed = true;
                  f.runtime.quit();
                }},
           });
  ClientSteps run(std::move(steps), 3600);
  EXPECT_EQ(ClientWindow::run([&](app::ClientFrame& f) { run(f); }), 0);
  EXPECT_TRUE(run.finished()) << run.waitingFor();
  EXPECT_TRUE(closed);
  // The box and its OK lie inside the sideways window; the text is cut to the longest note.
  EXPECT_GE(box.y, 0);
  EXPECT_LE(box.y + box.height, 480);
  EXPECT_GE(box.x, 0);
  EXPECT_LE(box.x + box.width, 800);
  EXPECT_GE(ok.y, 0);
  EXPECT_LE(ok.y + ok.height, 480);
  EXPECT_GT(shownChars, 10u);
  EXPECT_LE(shownChars, static_cast<std::size_t>(app::ApplicationMediator::kNoteMaxChars) + 1);
  ASSERT_TRUE(shotTaken);
  Picture p(shot);
  ASSERT_TRUE(p);
  ASSERT_EQ(p.width(), 800);
  ASSERT_EQ(p.height(), 480);
  // The OK is drawn where it stands: the green button's face near its left and right ends.
  int green = 0;
  for (double share : {0.1, 0.15, 0.85, 0.9}) {
    const auto c =
        p.at(static_cast<int>(ok.x + ok.width * share), static_cast<int>(ok.y + ok.height / 2));
    green += vomp::testing::green(c) > red(c) + 20 && vomp::testing::green(c) > blue(c) + 20;
  }
  EXPECT_GE(green, 3);
}

}  // namespace
