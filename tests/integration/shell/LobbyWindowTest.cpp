// The lobby in an SDL window under an X server of its own, against the fake server, driven only
// through the SDL event queue: the forced Pellix page logs in, the lobby fills with table
// pictures, a filter check asks for a new list, the pages turn, the live refresh arrives, a tap on
// a table joins it, quick play joins, and the game picker switches to Kesta and back; after the
// profile's log-out an e-mail log-in opens the lobby of a free account. The lobby's screenshot is
// checked by pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/Constants.h"
#include "app/VompMobile.h"
#include "app/game/ApplicationFacade.h"
#include "app/game/models/AuthProxy.h"
#include "app/game/models/GamerProxy.h"
#include "app/game/models/ServiceProxy.h"
#include "app/game/views/TablesViewMediator.h"
#include "app/screens/LoginView.h"
#include "app/screens/Main.h"
#include "integration/http_amf/FakeServer.h"

#include "support/ClientScreens.h"
#include "support/ClientWindow.h"
#include "support/Pixels.h"

namespace {

using namespace vomp;
using namespace vomp::testing;

// The lobby shows table pictures: the first page item has drawn a table.
std::shared_ptr<app::TableViewItem> firstPicture(app::VompMobile& c) {
  app::TablesTable* t = tables(c);
  if (!t || t->tables->itemCount() == 0) return nullptr;
  auto item = std::dynamic_pointer_cast<app::TableViewItem>(
      t->tables->rendererFor(t->tables->horizontalPageIndex()));
  return item && item->visible() && core::defined(item->table_id) ? item : nullptr;
}

TEST(LobbyWindow, FillsFiltersPagesRefreshesJoinsAndSwitchesGames) {
  if (const auto why = ClientWindow::unavailable(); !why.empty()) GTEST_SKIP() << why;
  test::FakeServer server;
  ASSERT_TRUE(server.ok()) << server.error();
  ClientWindow window;
  ASSERT_EQ(window.start("lobby-win", server.url("")), "");
  const std::string shot = ClientWindow::picture("lobby-window.png");

  auto login = [](app::VompMobile& c) { return activeScreen<app::LoginView>(c); };
  const app::TableEntry* freeFirstVarsBefore = nullptr;
  bool freeLobby = false;

  bool shotTaken = false;
  display::Rect pageArea;
  const app::TableEntry* listBefore = nullptr;
  bool fullBefore = false;
  std::string vompFirstTable, kestaFirstTable;
  int pagesBefore = 0;

  std::vector<ClientStep> steps = then(
      pellixLogInSteps(),
      {
          {"the lobby with table pictures",
           [&](app::VompMobile& c) { return lobbyShown(c) && firstPicture(c) != nullptr; },
           [&](app::ClientFrame& f) {
             app::TablesTable* t = tables(f.client);
             const display::Point a = t->tables->localToGlobal({0, 0});
             pageArea = {a.x, a.y, t->tables->width(), t->tables->height()};
             shotTaken = f.saveScreenshot(shot);
             vompFirstTable = core::toText(firstPicture(f.client)->table_id);
             pagesBefore = t->tables->horizontalPageCount();
             listBefore = service(f.client)->currentTables.front().get();
             fullBefore = service(f.client)->tableFilterParams.show_full;
             // A filter: the full-tables check flips (the Pellix account starts with it ticked).
             tap(*t->selects->fullCheckbox);
           }},
          {"a new list for the filter",
           [&](app::VompMobile& c) {
             auto s = service(c);
             return s->tableFilterParams.show_full != fullBefore && !s->currentTables.empty() &&
                    s->currentTables.front().get() != listBefore && lobbyShown(c);
           },
           [&](app::ClientFrame& f) {
             EXPECT_EQ(tables(f.client)->selects->fullCheckbox->isSelected(), !fullBefore);
             listBefore = service(f.client)->currentTables.front().get();
             tap(*tables(f.client)->selects->fullCheckbox);
           }},
          {"the list as it was",
           [&](app::VompMobile& c) {
             auto s = service(c);
             return s->tableFilterParams.show_full == fullBefore && !s->currentTables.empty() &&
                    s->currentTables.front().get() != listBefore && lobbyShown(c) &&
                    tables(c)->tables->horizontalPageCount() == pagesBefore;
           },
           [&](app::ClientFrame& f) { tap(*tables(f.client)->rightButton); }},
          {"the next page",
           [&](app::VompMobile& c) {
             return tables(c)->tables->horizontalPageIndex() == 1 &&
                    !tables(c)->tables->scroller().isScrolling();
           },
           [&](app::ClientFrame& f) {
             EXPECT_TRUE(tables(f.client)->leftButton->isEnabled());
             tap(*tables(f.client)->leftButton);
           }},
          {"back on the first page",
           [&](app::VompMobile& c) {
             return tables(c)->tables->horizontalPageIndex() == 0 &&
                    !tables(c)->tables->scroller().isScrolling();
           },
           [&](app::ClientFrame& f) { EXPECT_FALSE(tables(f.client)->leftButton->isEnabled()); }},
          {"the live refresh",
           // The 15 s refresh: the server answers the shown tables' ids with their seats and banks.
           [&](app::VompMobile& c) { return tablesBrowser(c)->liveMerges() > 0; },
           [&](app::ClientFrame& f) { tap(*firstPicture(f.client)->startButton); }},
          {"seated at the tapped table",
           [&](app::VompMobile& c) {
             return gamer(c)->inGame() && core::toText(service(c)->_game_id) == vompFirstTable;
           },
           [&](app::ClientFrame& f) { service(f.client)->exitFromTable(); }},
          {"back in the lobby",
           [&](app::VompMobile& c) { return !gamer(c)->inGame() && lobbyShown(c); },
           [&](app::ClientFrame& f) { tap(*tables(f.client)->selects->qc); }},
          {"seated by quick play", [&](app::VompMobile& c) { return gamer(c)->inGame(); },
           [&](app::ClientFrame& f) { service(f.client)->exitFromTable(); }},
          {"the lobby again",
           [&](app::VompMobile& c) {
             return !gamer(c)->inGame() && lobbyShown(c) && firstPicture(c);
           },
           [&](app::ClientFrame& f) {
             tap(*f.client.main()->lobby->buttonHolder->gamepicker->buttonWithLabel()->button());
           }},
          {"the game list",
           [&](app::VompMobile& c) {
             auto& p = *c.main()->lobby->buttonHolder->gamepicker;
             return p.isOpen() && p.list()->rendererFor(1) != nullptr;
           },
           [&](app::ClientFrame& f) {
             tap(*f.client.main()->lobby->buttonHolder->gamepicker->list()->rendererFor(1));
           }},
          {"the Kesta lobby",
           [&](app::VompMobile& c) {
             return app::Constants::CURRENT_GAME == "kesta" && firstPicture(c) &&
                    core::toText(firstPicture(c)->table_id) != vompFirstTable;
           },
           [&](app::ClientFrame& f) {
             kestaFirstTable = core::toText(firstPicture(f.client)->table_id);
             tap(*f.client.main()->lobby->buttonHolder->gamepicker->buttonWithLabel()->button());
           }},
          {"the game list again",
           [&](app::VompMobile& c) {
             auto& p = *c.main()->lobby->buttonHolder->gamepicker;
             return p.isOpen() && p.list()->rendererFor(0) != nullptr;
           },
           [&](app::ClientFrame& f) {
             tap(*f.client.main()->lobby->buttonHolder->gamepicker->list()->rendererFor(0));
           }},
          {"the Vomp lobby again",
           [&](app::VompMobile& c) {
             return app::Constants::CURRENT_GAME == "vomp" && firstPicture(c) &&
                    core::toText(firstPicture(c)->table_id) != kestaFirstTable;
           },
           [&](app::ClientFrame& f) {
             // The profile's log-out leads to the log-in screen; an e-mail account is a free one.
             f.client.facade()->sendNotification(app::ApplicationFacade::START_AUTHORIZATION, {},
                                                 "profile_login");
           }},
      });
  steps = then(
      std::move(steps),
      logInScreenSteps(
          "the log-in screen", [&](app::VompMobile& c) { return login(c) != nullptr; }, "entering",
          [&](app::ClientFrame& f) {
            freeFirstVarsBefore = service(f.client)->currentTables.empty()
                                      ? nullptr
                                      : service(f.client)->currentTables.front().get();
            tap(*login(f.client)->enterButton());
          }));
  steps = then(std::move(steps),
               {
                   {"the free account's lobby",
                    [&](app::VompMobile& c) {
                      auto auth = c.facade()->retrieve<app::AuthProxy>(app::AuthProxy::NAME);
                      auto s = service(c);
                      return !login(c) && auth && auth->isFreeGame() && lobbyShown(c) &&
                             firstPicture(c) && !s->currentTables.empty() &&
                             s->currentTables.front().get() != freeFirstVarsBefore;
                    },
                    [&](app::ClientFrame& f) {
                      freeLobby = true;
                      f.runtime.quit();
                    }},
               });
  ClientSteps run(std::move(steps), 60 * 90);
  EXPECT_EQ(ClientWindow::run([&](app::ClientFrame& f) { run(f); }), 0);
  EXPECT_TRUE(run.finished()) << run.waitingFor();
  EXPECT_GT(pagesBefore, 1);
  EXPECT_TRUE(freeLobby);
  ASSERT_TRUE(shotTaken);

  {
    Picture p(shot);
    ASSERT_TRUE(p);
    ASSERT_EQ(p.width(), 800);
    ASSERT_EQ(p.height(), 480);
    // The page area shows a table: the felt's green dominates its middle.
    int feltSamples = 0, samples = 0;
    const int cx = static_cast<int>(pageArea.x + pageArea.width / 2);
    const int cy = static_cast<int>(pageArea.y + pageArea.height / 2);
    for (int y = cy - 40; y <= cy + 40; y += 4) {
      for (int x = cx - 80; x <= cx + 80; x += 4) {
        feltSamples += felt(p.at(x, y));
        ++samples;
      }
    }
    EXPECT_GT(feltSamples, samples / 4) << feltSamples << " of " << samples;
    // The top bar and the filter column draw many colours (icons, captions, controls).
    std::vector<std::uint32_t> colours;
    for (int y = 5; y < 470; y += 9) {
      for (int x = 5; x < static_cast<int>(pageArea.x); x += 9) {
        const auto c = p.at(x, y);
        if (std::find(colours.begin(), colours.end(), c) == colours.end()) colours.push_back(c);
      }
    }
    EXPECT_GT(colours.size(), 8u);
  }
}

}  // namespace
