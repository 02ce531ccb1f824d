// The whole client in an SDL window under an X server of its own, against the fake server: the
// forced Pellix page (drawn as controls by the headless web view) and then the log-in screen are
// filled in through the SDL event queue only (taps and typing), and each reaches the game
// network. The log-in screen, filled in, is kept as login-screen.png and checked by pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/VompMobile.h"
#include "app/game/ApplicationFacade.h"
#include "app/game/models/L.h"
#include "app/game/models/ServiceProxy.h"
#include "app/game/views/components/SelectBlock.h"
#include "app/game/views/components/SetGamerNickPopup.h"
#include "app/screens/LoginView.h"
#include "app/screens/Main.h"
#include "app/screens/MainView.h"
#include "integration/http_amf/FakeServer.h"

#include "support/ClientScreens.h"
#include "support/ClientWindow.h"
#include "support/Pixels.h"

namespace {

using namespace vomp;
using namespace vomp::testing;

bool networkStarted(app::VompMobile& c) {
  auto s = service(c);
  return s && s->fSocketOk && s->fFirstOk;
}

TEST(LoginWindow, PellixPageThenTheLogInScreenFilledInThroughTheEventQueue) {
  if (const auto why = ClientWindow::unavailable(); !why.empty()) GTEST_SKIP() << why;
  test::FakeServer server;
  ASSERT_TRUE(server.ok()) << server.error();
  ClientWindow window;
  ASSERT_EQ(window.start("login-win", server.url("")), "");
  const std::string shot = ClientWindow::picture("login-screen.png");
  auto login = [](app::VompMobile& c) { return activeScreen<app::LoginView>(c); };
  auto field = [](app::VompMobile& c, const std::string& name) { return pageField(c, name); };
  auto always = [](app::VompMobile&) { return true; };
  bool pellixReached = false, emailReached = false, shotTaken = false;
  display::Rect okButton, emailField, popupRect;
  bool popupShot = false, pageShot = false;
  const std::string pellix = ClientWindow::picture("login-pellix-page.png");
  const std::string popup = ClientWindow::picture("login-name-popup.png");

  std::vector<ClientStep> steps = {
      {"the Pellix page", [&](app::VompMobile& c) { return pageView(c) != nullptr; },
       [&](app::ClientFrame& f) { tap(*field(f.client, "login")); }},
      {"typing the login", always, [](app::ClientFrame&) { type("player@example.com"); }},
      {"the password field",
       [&](app::VompMobile& c) { return field(c, "login")->text() == "player@example.com"; },
       [&](app::ClientFrame& f) { tap(*field(f.client, "password")); }},
      {"typing the password", always, [](app::ClientFrame&) { type("secret12"); }},
      {"sending the form",
       [&](app::VompMobile& c) { return field(c, "password")->text() == "secret12"; },
       [&](app::ClientFrame& f) {
         pageShot = f.saveScreenshot(pellix);
         tap(*pageView(f.client)->forms()[0].submit);
       }},
      {"the game network", [&](app::VompMobile& c) { return networkStarted(c); },
       [&](app::ClientFrame& f) {
         pellixReached = true;
         // The profile's log-out: the log-in screen follows.
         f.client.facade()->sendNotification(app::ApplicationFacade::START_AUTHORIZATION, {},
                                             "profile_login");
       }},
      // The guest button asks for a name; the pop-up is kept as a picture and cancelled.
      {"the log-in screen", [&](app::VompMobile& c) { return login(c) != nullptr; },
       [&](app::ClientFrame& f) { tap(*login(f.client)->button("guest")->button); }},
      {"the name pop-up", [&](app::VompMobile& c) { return login(c)->nickPopup() != nullptr; },
       [](app::ClientFrame&) { type("Вася"); }},
      {"the name typed",
       [&](app::VompMobile& c) { return login(c)->nickPopup()->nameInput()->text() == "Вася"; },
       [&](app::ClientFrame& f) {
         popupRect = globalRect(*login(f.client)->nickPopup());
         popupShot = f.saveScreenshot(popup);
         tap(*login(f.client)->nickPopup()->cancelButton());
       }},
  };
  steps = then(std::move(steps),
               logInScreenSteps(
                   "the pop-up closed", [&](app::VompMobile& c) { return !login(c)->nickPopup(); },
                   "the log-in screen filled in",
                   [&](app::ClientFrame& f) {
                     okButton = globalRect(*login(f.client)->button("od")->button);
                     emailField = globalRect(*login(f.client)->logininput);
                     shotTaken = f.saveScreenshot(shot);
                   }));
  steps = then(
      std::move(steps),
      {
          {"entering", always, [&](app::ClientFrame& f) { tap(*login(f.client)->enterButton()); }},
          {"the e-mail account's network",
           [&](app::VompMobile& c) { return networkStarted(c) && !login(c); },
           [&](app::ClientFrame& f) {
             emailReached = true;
             f.runtime.quit();
           }},
      });
  ClientSteps run(std::move(steps), 3600);
  EXPECT_EQ(ClientWindow::run([&](app::ClientFrame& f) { run(f); }), 0);
  EXPECT_TRUE(run.finished()) << run.waitingFor();
  EXPECT_TRUE(pellixReached);
  EXPECT_TRUE(emailReached);
  ASSERT_TRUE(shotTaken);
  ASSERT_TRUE(popupShot);
  ASSERT_TRUE(pageShot);

  {
    Picture p(shot);
    ASSERT_TRUE(p);
    // The first log-in turned the window sideways; the log-in screen after the log-out keeps it.
    ASSERT_EQ(p.width(), 800);
    ASSERT_EQ(p.height(), 480);
    // The screen has drawn controls: many colours across its middle band, and the typed text
    // differs from the field's own background.
    std::vector<std::uint32_t> colours;
    for (int y = 100; y < 400; y += 7) {
      for (int x = 20; x < 780; x += 7) {
        const auto c = p.at(x, y);
        if (std::find(colours.begin(), colours.end(), c) == colours.end()) colours.push_back(c);
      }
    }
    EXPECT_GT(colours.size(), 8u);
    // The Odnoklassniki button shows its orange picture near its left edge.
    const auto orange = p.at(static_cast<int>(okButton.x + okButton.width * 0.12),
                             static_cast<int>(okButton.y + okButton.height / 2));
    EXPECT_GT(red(orange), 180) << std::hex << orange;
    EXPECT_GT(red(orange), green(orange));
    EXPECT_GT(green(orange), blue(orange));
    // The typed address is drawn: dark text pixels on the field's light background.
    int dark = 0;
    for (int y = static_cast<int>(emailField.y); y < emailField.y + emailField.height; ++y) {
      for (int x = static_cast<int>(emailField.x); x < emailField.x + emailField.width; ++x) {
        const auto c = p.at(x, y);
        dark += red(c) < 90 && green(c) < 90 && blue(c) < 90;
      }
    }
    EXPECT_GT(dark, 80);
  }
  {
    // The pop-up stands on a panel of its own: its inside is lighter than the dimmed screen.
    Picture p(popup);
    ASSERT_TRUE(p);
    auto light = [&](int x, int y) {
      const auto c = p.at(x, y);
      return red(c) + green(c) + blue(c);
    };
    const int inside = light(static_cast<int>(popupRect.x + 6), static_cast<int>(popupRect.y + 6));
    const int outside =
        light(static_cast<int>(popupRect.x) - 20, static_cast<int>(popupRect.y) - 20);
    EXPECT_GT(popupRect.width, 100);
    EXPECT_NE(inside, outside);
  }
}

// A wrong password on the forced page: its note's OK leaves the lobby, sideways, without an
// account. Its exit button asks to close the application; its quick play button opens the log-in
// screen, which logs in to the lobby with tables. All through the SDL event queue.
TEST(LoginWindow, AWrongPasswordLeavesALobbyToLogInAgainFrom) {
  if (const auto why = ClientWindow::unavailable(); !why.empty()) GTEST_SKIP() << why;
  test::FakeServer server;
  ASSERT_TRUE(server.ok()) << server.error();
  ClientWindow window;
  ASSERT_EQ(window.start("login-again", server.url("")), "");
  auto login = [](app::VompMobile& c) { return activeScreen<app::LoginView>(c); };
  auto field = [](app::VompMobile& c, const std::string& name) { return pageField(c, name); };
  auto always = [](app::VompMobile&) { return true; };
  auto bar = [](app::VompMobile& c) { return c.main()->lobby->buttonHolder; };
  auto noNotes = [](app::VompMobile& c) { return lobbyShown(c) && notesShown(c).empty(); };
  int windowW = 0, windowH = 0;
  bool reached = false;

  std::vector<ClientStep> steps = {
      {"the Pellix page", [&](app::VompMobile& c) { return pageView(c) != nullptr; },
       [&](app::ClientFrame& f) { tap(*field(f.client, "login")); }},
      {"typing the login", always, [](app::ClientFrame&) { type(kPellixLogin); }},
      {"the password field",
       [&](app::VompMobile& c) { return field(c, "login")->text() == kPellixLogin; },
       [&](app::ClientFrame& f) { tap(*field(f.client, "password")); }},
      {"typing a wrong password", always, [](app::ClientFrame&) { type("wrong"); }},
      {"sending the form",
       [&](app::VompMobile& c) { return field(c, "password")->text() == "wrong"; },
       [&](app::ClientFrame& f) { tap(*pageView(f.client)->forms()[0].submit); }},
      {"the failure note",
       [](app::VompMobile& c) {
         return noteWith(c, app::L::s("ls26") + " Wrong e-mail or password") != nullptr;
       },
       [](app::ClientFrame& f) {
         auto note = noteWith(f.client, app::L::s("ls26") + " Wrong e-mail or password");
         tap(*note->buttons()[0], windowScale(f));
       }},
      {"the lobby without an account", noNotes,
       [&](app::ClientFrame& f) {
         SDL_GetWindowSize(f.runtime.window(), &windowW, &windowH);
         tap(*bar(f.client)->exit->button(), windowScale(f));
       }},
      {"the exit question",
       [](app::VompMobile& c) { return noteWith(c, app::L::s("ls6")) != nullptr; },
       [](app::ClientFrame& f) {
         tap(*noteWith(f.client, app::L::s("ls6"))->buttons().at(1), windowScale(f));
       }},
      {"the lobby again", noNotes,
       [&](app::ClientFrame& f) {
         tap(*f.client.main()->lobby->table->selects->qc, windowScale(f));
       }},
  };
  steps =
      then(std::move(steps),
           logInScreenSteps(
               "the log-in screen", [&](app::VompMobile& c) { return login(c) != nullptr; },
               "the log-in screen filled in",
               [&](app::ClientFrame& f) { tap(*login(f.client)->enterButton(), windowScale(f)); }));
  steps = then(std::move(steps), {{"the lobby with tables",
                                   [&](app::VompMobile& c) {
                                     auto s = service(c);
                                     return !login(c) && networkStarted(c) && lobbyShown(c) &&
                                            !s->currentTables.empty();
                                   },
                                   [&](app::ClientFrame& f) {
                                     reached = true;
                                     f.runtime.quit();
                                   }}});
  ClientSteps run(std::move(steps), 3600);
  EXPECT_EQ(ClientWindow::run([&](app::ClientFrame& f) { run(f); }), 0);
  EXPECT_TRUE(run.finished()) << run.waitingFor();
  EXPECT_TRUE(reached);
  EXPECT_EQ(windowW, 800);
  EXPECT_EQ(windowH, 480);
}

}  // namespace
