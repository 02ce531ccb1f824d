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
#include "app/game/views/ApplicationMediator.h"
#include "app/game/views/GamerMediator.h"
#include "app/game/views/TablesViewMediator.h"
#include "app/game/views/components/FreeCloud.h"
#include "app/game/views/components/Gamer.h"
#include "app/game/views/components/PickerListForGameselect.h"
#include "app/game/views/components/gamerInfoBlock.h"
#include "app/screens/LoginView.h"
#include "app/screens/Main.h"
#include "integration/http_amf/FakeServer.h"
#include "ui/PopUpManager.h"

#include "support/ClientScreens.h"
#include "support/ClientWindow.h"
#include "support/Pixels.h"
#include "support/ScreenProbes.h"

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

// A press and release of the left button at a point of the stage.
void tapAt(app::ClientFrame& f, double x, double y) {
  const PixelScale scale = windowScale(f);
  for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = static_cast<int>(x * scale.x);
    e.button.y = static_cast<int>(y * scale.y);
    SDL_PushEvent(&e);
  }
}

// The open game picker is left without a choice: Escape closes it, and so does a click beside the
// list, with no "Close application?" on top; only the next Escape asks that. Checked by pixels:
// the list and the dimmed lobby show while it is open, and the lobby as it was once it closed.
TEST(LobbyWindow, EscapeOrAClickBesideClosesTheGamePickerFirst) {
  if (const auto why = ClientWindow::unavailable(); !why.empty()) GTEST_SKIP() << why;
  test::FakeServer server;
  ASSERT_TRUE(server.ok()) << server.error();
  ClientWindow window;
  ASSERT_EQ(window.start("picker-win", server.url("")), "");
  const std::string before = ClientWindow::picture("picker-before.png");
  const std::string open = ClientWindow::picture("picker-open.png");
  const std::string escaped = ClientWindow::picture("picker-escaped.png");
  const std::string clicked = ClientWindow::picture("picker-clicked.png");
  const std::string exit = ClientWindow::picture("picker-exit-dialog.png");
  auto picker = [](app::VompMobile& c) -> app::PickerListForGameselect& {
    return *c.main()->lobby->buttonHolder->gamepicker;
  };
  auto exitDialog = [](app::VompMobile& c) {
    auto m =
        c.facade()->retrieveMediatorAs<app::ApplicationMediator>(app::ApplicationMediator::NAME);
    return m ? m->exitDialog() : nullptr;
  };
  auto popUps = [](app::VompMobile& c) { return c.root()->popUps().popUpCount(); };
  int shots = 0;
  display::Rect list, dialog;
  std::string game;
  std::vector<ClientStep> steps = then(
      pellixLogInSteps(),
      {
          {"the lobby with table pictures",
           [&](app::VompMobile& c) { return lobbyShown(c) && firstPicture(c) != nullptr; },
           [&](app::ClientFrame& f) {
             shots += f.saveScreenshot(before);
             game = app::Constants::CURRENT_GAME;
             tap(*picker(f.client).buttonWithLabel()->button());
           }},
          {"the game list",
           [&](app::VompMobile& c) {
             return picker(c).isOpen() && picker(c).list()->rendererFor(1) != nullptr;
           },
           [&](app::ClientFrame& f) {
             list = globalRect(*picker(f.client).list());
             shots += f.saveScreenshot(open);
             key(SDLK_ESCAPE);
           }},
          {"the list closed by Escape", [&](app::VompMobile& c) { return !picker(c).isOpen(); },
           [&](app::ClientFrame& f) {
             EXPECT_EQ(popUps(f.client), 0u);
             EXPECT_FALSE(exitDialog(f.client));
             shots += f.saveScreenshot(escaped);
             tap(*picker(f.client).buttonWithLabel()->button());
           }},
          {"the game list again", [&](app::VompMobile& c) { return picker(c).isOpen(); },
           [&](app::ClientFrame& f) {
             // The bottom left corner: the dimmed lobby, far from the list.
             tapAt(f, 4, f.stage.stageHeight() - 4);
           }},
          {"the list closed by a click beside it",
           [&](app::VompMobile& c) { return !picker(c).isOpen(); },
           [&](app::ClientFrame& f) {
             EXPECT_EQ(popUps(f.client), 0u);
             EXPECT_EQ(app::Constants::CURRENT_GAME, game);
             shots += f.saveScreenshot(clicked);
             key(SDLK_ESCAPE);
           }},
          {"the exit dialog", [&](app::VompMobile& c) { return exitDialog(c) != nullptr; },
           [&](app::ClientFrame& f) {
             dialog = globalRect(*exitDialog(f.client));
             shots += f.saveScreenshot(exit);
             // Cancel: the test ends the run itself.
             exitDialog(f.client)->pressButton(1);
             f.runtime.quit();
           }},
      });
  ClientSteps run(std::move(steps), 60 * 60);
  EXPECT_EQ(ClientWindow::run([&](app::ClientFrame& f) { run(f); }), 0);
  EXPECT_TRUE(run.finished()) << run.waitingFor();
  ASSERT_EQ(shots, 5);

  Picture b(before), o(open), e(escaped), c(clicked), x(exit);
  ASSERT_TRUE(b && o && e && c && x);
  ASSERT_GT(list.width, 20);
  ASSERT_GT(list.height, 20);
  // The bottom strip of the window, away from the list: dimmed under the open list's backdrop.
  const display::Rect strip{0, b.height() - 40.0, b.width() * 1.0, 30};
  const auto dimmed = [&](const Picture& p) {
    long sum = 0, was = 0;
    for (int y = static_cast<int>(strip.y); y < strip.y + strip.height; y += 3)
      for (int xx = 0; xx < b.width(); xx += 3) {
        sum += brightness(p.at(xx, y));
        was += brightness(b.at(xx, y));
      }
    return sum < was * 3 / 4;
  };
  const int area = static_cast<int>(list.width * list.height);
  EXPECT_GT(o.countChanged(b, list), area / 3) << "the list shows";
  EXPECT_TRUE(dimmed(o));
  for (const Picture* closed : {&e, &c}) {
    EXPECT_LT(closed->countChanged(b, list), area / 10) << "the lobby shows where the list was";
    EXPECT_FALSE(dimmed(*closed));
  }
  EXPECT_GT(x.countChanged(c, dialog), static_cast<int>(dialog.width * dialog.height) / 3);
  EXPECT_TRUE(dimmed(x));
}

// The player leaves a table in the middle of a hand with the back key; the bots play on slowly.
// Back in the lobby, the table he left shows his seat free: no seat block of his, a free-seat
// mark with its caption at every free place (the captions checked by pixels where the display
// tree puts them).
TEST(LobbyWindow, ASeatLeftMidHandIsFreeBackInTheLobby) {
  if (const auto why = ClientWindow::unavailable(); !why.empty()) GTEST_SKIP() << why;
  test::FakeServer server({"--scenario", "pace=fast,bot-delay=1500"});
  ASSERT_TRUE(server.ok()) << server.error();
  ClientWindow window;
  ASSERT_EQ(window.start("left-seat-win", server.url("")), "");
  const std::string shot = ClientWindow::picture("lobby-left-seat.png");
  auto controls = [](app::VompMobile& c) {
    return c.facade()->retrieveMediatorAs<app::GamerMediator>(app::GamerMediator::NAME);
  };
  std::string table, uid;
  const app::TableEntry* listAtTable = nullptr;
  bool shotTaken = false;
  int seatsShown = 0;
  std::vector<display::Rect> freeMarks;
  std::vector<std::string> seatedUids;
  std::vector<display::Rect> freeCaptions;
  std::vector<ClientStep> steps = then(
      pellixLogInSteps(),
      {
          {"the lobby with table pictures",
           [&](app::VompMobile& c) { return lobbyShown(c) && firstPicture(c) != nullptr; },
           [&](app::ClientFrame& f) {
             table = core::toText(firstPicture(f.client)->table_id);
             uid = gamer(f.client)->gamerUid;
             tap(*firstPicture(f.client)->startButton);
           }},
          {"dealt into a hand at the table",
           [&](app::VompMobile& c) {
             auto gm = controls(c);
             return gamer(c)->inGame() && core::toText(service(c)->_game_id) == table && gm &&
                    gm->gamer() && gm->gamer()->cardsImages.size() >= 4;
           },
           [&](app::ClientFrame& f) {
             listAtTable = service(f.client)->currentTables.empty()
                               ? nullptr
                               : service(f.client)->currentTables.front().get();
             key(SDLK_ESCAPE);  // any key at a table leaves it
           }},
          {"back in the lobby with a new list",
           [&](app::VompMobile& c) {
             auto s = service(c);
             auto item = firstPicture(c);
             return !gamer(c)->inGame() && lobbyShown(c) && !s->currentTables.empty() &&
                    s->currentTables.front().get() != listAtTable && item &&
                    core::toText(item->table_id) == table && notesShown(c).empty();
           },
           [&](app::ClientFrame& f) {
             auto item = firstPicture(f.client);
             seatsShown = static_cast<int>(item->currentAvatars.size());
             for (std::size_t i = 0; i < item->currentAvatars.size(); ++i) {
               const auto& mark = item->currentAvatars[i];
               if (auto block = std::dynamic_pointer_cast<app::gamerInfoBlock>(mark)) {
                 seatedUids.push_back(block->uid);
               } else if (std::dynamic_pointer_cast<app::FreeCloud>(mark) && item->captionAt(i)) {
                 freeMarks.push_back(mark->getBounds(nullptr));
                 freeCaptions.push_back(item->captionAt(i)->getBounds(nullptr));
               }
             }
             shotTaken = f.saveScreenshot(shot);
             f.runtime.quit();
           }},
      });
  ClientSteps run(std::move(steps), 60 * 60);
  EXPECT_EQ(ClientWindow::run([&](app::ClientFrame& f) { run(f); }), 0);
  EXPECT_TRUE(run.finished()) << run.waitingFor();
  ASSERT_TRUE(shotTaken);
  EXPECT_FALSE(uid.empty());
  EXPECT_EQ(std::count(seatedUids.begin(), seatedUids.end(), uid), 0) << "his seat block stays";
  // The table had two bots and him; two seats of four are free again.
  EXPECT_EQ(seatsShown, 4);
  EXPECT_EQ(seatedUids.size(), 2u);
  ASSERT_EQ(freeMarks.size(), 2u);
  Picture p(shot);
  ASSERT_TRUE(p);
  // Each free place shows its caption, drawn over the cloud.
  for (const auto& caption : freeCaptions) expectText(p, "a free seat's caption", caption, 15);
}

}  // namespace
