// Both games end to end in an SDL window under an X server of its own, against the fake server's
// bot tables, driven only through the SDL event queue: the Pellix page logs in, quick play seats
// the player at a Vomp table, where every question is answered by taps on the real prompt buttons
// and cards (found through the display tree) until a whole hand has been paid out; Escape leaves
// while the automatic continue is still waiting, the game picker switches to Kesta, quick play
// seats the player again and a whole Kesta hand is played the same way. Screenshots of the deal,
// a prompt, a trick and the payout are checked by pixels; the server's log must show every move
// legal, each once, and nothing for the Vomp table after the player left it.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "app/Constants.h"
#include "app/VompMobile.h"
#include "app/game/ApplicationFacade.h"
#include "app/game/models/GamerProxy.h"
#include "app/game/models/ServiceProxy.h"
#include "app/game/views/GamerMediator.h"
#include "app/game/views/TableMediator.h"
#include "app/game/views/components/GameAlert.h"
#include "app/game/views/components/Gamer.h"
#include "app/screens/Main.h"
#include "core/Json.h"
#include "integration/http_amf/FakeServer.h"
#include "support/KeptOnFailure.h"

#include "support/ClientScreens.h"
#include "support/ClientWindow.h"
#include "support/Pixels.h"
#include "support/ServerLog.h"
#include "support/WindowTablePlayer.h"

namespace {

using namespace vomp;
using namespace vomp::testing;
using core::Value;

// A result note's light card.
bool noteCard(std::uint32_t c) {
  return lightGrey(c, 170);
}

std::shared_ptr<app::GamerMediator> controls(app::VompMobile& c) {
  return c.facade()->retrieveMediatorAs<app::GamerMediator>(app::GamerMediator::NAME);
}
std::shared_ptr<app::TableMediator> tableMediator(app::VompMobile& c) {
  return c.facade()->retrieveMediatorAs<app::TableMediator>(app::TableMediator::NAME);
}
// The lobby, with tables in its browser.
bool lobbyWithTables(app::VompMobile& c) {
  app::TablesTable* t = tables(c);
  return lobbyShown(c) && t && t->tables->itemCount() > 0;
}
bool seated(app::VompMobile& c) {
  app::Main* m = c.main().get();
  auto g = gamer(c);
  return g && g->inGame() && m && m->mainNavigator && m->mainNavigator->activeScreen() == m->game;
}

struct Shot {
  explicit Shot(std::string f) : file(std::move(f)) {}
  std::string file;
  bool taken = false;
  std::vector<display::Rect> areas;  // what the picture must show, in stage points
};

TEST(PlayWindow, AWholeVompHandAndAWholeKestaHandByTapsInTheWindow) {
  if (const auto why = ClientWindow::unavailable(); !why.empty()) GTEST_SKIP() << why;
  vomp::testing::KeptOnFailure kept;  // before the server, which writes its log until it stops
  const std::string logFile =
      kept.add(::testing::TempDir() + "vomp-play-window-" + std::to_string(getpid()) + ".log");
  test::FakeServer server({"--scenario", "pace=fast", "--log", logFile});
  ASSERT_TRUE(server.ok()) << server.error();
  ClientWindow window;
  ASSERT_EQ(window.start("play-win", server.url("")), "");
  auto shotFile = [](const std::string& name) {
    return ClientWindow::picture("play-window-" + name + ".png");
  };
  Shot deal(shotFile("deal")), prompt(shotFile("prompt")), trick(shotFile("trick")),
      payout(shotFile("payout"));
  PixelScale scale;  // set once the window exists
  display::Rect promptButton, feltArea;
  int steadyTrick = 0;  // frames the trick row has stood still

  // What the client sent, in order, as the server logs it: {action, selected}.
  std::vector<std::string> sent;
  bool recording = false;
  auto record = [&](app::VompMobile& c) {
    auto gm = controls(c);
    if (recording || !gm) return;
    recording = true;
    auto send = gm->calls.sendGamerAction;
    gm->calls.sendGamerAction = [&sent, send](const Value& move) {
      Value shown = Value::object({{"action", move.get("action")}});
      if (core::defined(move.get("selected")) && !move.get("selected").isNull())
        shown.set("selected", move.get("selected"));
      sent.push_back(core::toJson(shown));
      send(move);
    };
  };

  WindowTablePlayer player;
  std::string uid, vompTable, kestaTable;
  std::size_t kestaFirstMove = 0;  // index in `sent` of the first move at the Kesta table
  int kestaDoneFrame = -1;
  bool keyPassed = false, continuePendingAtLeave = false;
  int frameOfKey = 0;
  std::string phase = "log-in";
  int phaseFrame = 0;
  auto go = [&](const char* next, int frame) {
    phase = next;
    phaseFrame = frame;
  };

  // The per-table play: answers, screenshots, the whole hand, then leaving at the continue
  // question while its automatic answer still waits.
  auto play = [&](app::ClientFrame& f, bool vomp) {
    auto gm = controls(f.client);
    auto tm = tableMediator(f.client);
    auto gp = gamer(f.client);
    if (!gm || !tm || !gp) return;
    app::Gamer& g = *gm->gamer();
    app::GameTable& t = *tm->table();
    player.frame(g, scale);

    // The deal: the new hand on screen once the card backs have landed.
    if (vomp && !deal.taken && !t.ranimation && gp->gameStarted && !gp->newGame &&
        g.cardsPanel->visible() && g.cardsImages.size() >= 4 && !openPromptOf(g)) {
      for (const auto& card : g.cardsImages) deal.areas.push_back(card->getBounds(nullptr));
      const display::Rect felt = t.tablePicture()->getBounds(nullptr);
      feltArea = {felt.x + felt.width * 0.4, felt.y + felt.height * 0.55, felt.width * 0.2,
                  felt.height * 0.15};
      deal.taken = f.saveScreenshot(deal.file);
    }
    // A prompt, once its panel has been laid out.
    if (vomp && !prompt.taken) {
      if (app::GameAlert* p = openPromptOf(g); p && !p->buttons().empty() && p->width() > 0) {
        prompt.areas.push_back(p->getBounds(nullptr));
        promptButton = p->buttons()[0]->getBounds(nullptr);
        prompt.taken = f.saveScreenshot(prompt.file);
      }
    }
    // A trick: two cards or more in the row and nothing flying.
    if (!trick.taken) {
      const auto row = t.rowImages();
      bool still = row.size() >= 2 && !t.gatherRunning();
      for (const auto& r : row) still = still && r->visible() && r->alpha() >= 1;
      steadyTrick = still ? steadyTrick + 1 : 0;
      if (steadyTrick >= 20) {
        for (const auto& r : row) trick.areas.push_back(r->getBounds(nullptr));
        trick.taken = f.saveScreenshot(trick.file);
      }
    }
    // The payout: the result notes at the seats.
    if (!payout.taken) {
      std::vector<display::Rect> notes;
      for (const auto& [u, b] : t.gamersArray) {
        if (b && b->winNote() && b->winNote()->visible() && b->winNote()->parent() &&
            b->winNote()->width() > 0)
          notes.push_back(b->winNote()->getBounds(nullptr));
      }
      if (notes.size() >= 2) {
        payout.areas = notes;
        payout.taken = f.saveScreenshot(payout.file);
      }
    }
  };

  const auto started = std::chrono::steady_clock::now();
  auto hook = [&](app::ClientFrame& f) {
    app::VompMobile& c = f.client;
    if (f.frame == 1) scale = windowScale(f);
    if (std::chrono::steady_clock::now() - started > std::chrono::seconds(150)) {
      ADD_FAILURE() << "stopped in phase " << phase;
      f.runtime.quit();
      return;
    }
    record(c);
    const int since = f.frame - phaseFrame;
    if (phase == "log-in") {
      if (pageView(c) && since > 5) {
        tap(*pageField(c, "login"), scale);
        go("login typed", f.frame);
      }
    } else if (phase == "login typed") {
      if (since == 3) type(kPellixLogin);
      if (since > 6 && pageField(c, "login")->text() == kPellixLogin) {
        tap(*pageField(c, "password"), scale);
        go("password typed", f.frame);
      }
    } else if (phase == "password typed") {
      if (since == 3) type(kPellixPassword);
      if (since > 6 && pageField(c, "password")->text() == kPellixPassword) {
        tap(*pageView(c)->forms()[0].submit, scale);
        go("vomp lobby", f.frame);
      }
    } else if (phase == "vomp lobby") {
      if (lobbyWithTables(c) && app::Constants::CURRENT_GAME == "vomp" && since > 10) {
        uid = service(c)->uid();
        tap(*tables(c)->selects->qc, scale);
        go("vomp seat", f.frame);
      }
    } else if (phase == "vomp seat") {
      if (seated(c)) {
        vompTable = core::toText(service(c)->_game_id);
        // A key other than back passes the table by.
        key(SDLK_a);
        frameOfKey = f.frame;
        go("vomp play", f.frame);
      }
    } else if (phase == "vomp play") {
      if (f.frame - frameOfKey == 30) keyPassed = seated(c);
      play(f, true);
      auto gm = controls(c);
      // Paid out, pictures taken, the automatic continue waiting: leave now with the back key.
      if (gm && payout.taken && trick.taken && prompt.taken && deal.taken &&
          gm->gamer()->autoContinuePending()) {
        continuePendingAtLeave = true;
        key(SDLK_ESCAPE);
        go("back in the lobby", f.frame);
      }
    } else if (phase == "back in the lobby") {
      if (!gamer(c)->inGame() && lobbyWithTables(c) && since > 10) {
        tap(*c.main()->lobby->buttonHolder->gamepicker->buttonWithLabel()->button(), scale);
        go("game list", f.frame);
      }
    } else if (phase == "game list") {
      auto& p = *c.main()->lobby->buttonHolder->gamepicker;
      if (p.isOpen() && p.list()->rendererFor(1) != nullptr && since > 10) {
        tap(*p.list()->rendererFor(1), scale);
        go("kesta lobby", f.frame);
      }
    } else if (phase == "kesta lobby") {
      if (app::Constants::CURRENT_GAME == "kesta" && lobbyWithTables(c) && since > 30) {
        tap(*tables(c)->selects->qc, scale);
        go("kesta seat", f.frame);
      }
    } else if (phase == "kesta seat") {
      if (seated(c)) {
        kestaTable = core::toText(service(c)->_game_id);
        kestaFirstMove = sent.size();
        go("kesta play", f.frame);
      }
    } else if (phase == "kesta play") {
      play(f, false);
      // The hand is whole once it has been paid out and its continue question answered.
      const bool continued =
          std::find_if(sent.begin() + static_cast<std::ptrdiff_t>(kestaFirstMove), sent.end(),
                       [](const std::string& m) {
                         return m.find("\"continue_step\"") != std::string::npos;
                       }) != sent.end();
      if (continued && kestaDoneFrame < 0) kestaDoneFrame = f.frame;
      // A moment for the last move to reach the server.
      if (kestaDoneFrame >= 0 && f.frame - kestaDoneFrame > 30) {
        go("done", f.frame);
        f.runtime.quit();
      }
    }
  };
  EXPECT_EQ(ClientWindow::run(hook), 0);
  ASSERT_EQ(phase, "done");
  EXPECT_TRUE(keyPassed) << "a key other than back left the table";
  EXPECT_TRUE(continuePendingAtLeave);
  EXPECT_NE(vompTable, kestaTable);
  EXPECT_GT(player.taps, 0);

  // The server's log: every move legal, each once and in the order sent; after the player left
  // the Vomp table nothing more came for it, and nothing at all until the Kesta table asked.
  auto lines = serverLog(logFile);
  auto movesLogged = [&] {
    return std::count_if(lines.begin(), lines.end(), [&](const Value& v) {
      return core::toText(v.get("kind")) == "move" && core::toText(v.get("uid")) == uid;
    });
  };
  // The last answer may still be on its way to the server.
  for (int i = 0; i < 50 && movesLogged() < static_cast<long>(sent.size()); ++i) {
    usleep(100 * 1000);
    lines = serverLog(logFile);
  }
  std::vector<std::string> received;
  int exitAt = -1, kestaHandAt = -1, firstAfterExit = -1;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Value& v = lines[i];
    const std::string kind = core::toText(v.get("kind"));
    if (kind == "new hand" && core::toText(v.get("table")) == kestaTable && kestaHandAt < 0)
      kestaHandAt = static_cast<int>(i);
    if (kind != "move" || core::toText(v.get("uid")) != uid) continue;
    EXPECT_TRUE(core::truthy(v.get("legal"))) << core::toJson(v);
    Value move = Value::object({{"action", v.get("action")}});
    if (core::defined(v.get("selected"))) move.set("selected", v.get("selected"));
    received.push_back(core::toJson(move));
    if (exitAt >= 0 && firstAfterExit < 0) firstAfterExit = static_cast<int>(i);
    if (exitAt >= 0) {
      EXPECT_EQ(core::toText(v.get("game_id")), kestaTable) << core::toJson(v);
    }
    if (core::truthy(v.get("exit")) && core::toText(v.get("game_id")) == vompTable && exitAt < 0)
      exitAt = static_cast<int>(i);
  }
  EXPECT_EQ(received, sent);
  ASSERT_GE(exitAt, 0) << "the Vomp table was not left with the exit move";
  ASSERT_GE(firstAfterExit, 0);
  EXPECT_GT(firstAfterExit, kestaHandAt) << core::toJson(lines[firstAfterExit]);

  ASSERT_TRUE(deal.taken && prompt.taken && trick.taken && payout.taken);
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
  IMG_Init(IMG_INIT_PNG);
  {
    // The dealt hand: every card of the row shows its paper where the card lies.
    Picture p(deal.file);
    ASSERT_TRUE(p);
    ASSERT_FALSE(deal.areas.empty());
    // Between the seats the table's felt, so the cards are told from the table.
    EXPECT_GT(p.share(feltArea, felt, scale, 0), 0.8);
    for (const auto& r : deal.areas) EXPECT_GT(p.share(r, paper, scale), 0.4) << r.x << "," << r.y;
  }
  {
    // The prompt: its panel covers what the deal picture showed there, its button is drawn.
    Picture p(prompt.file), before(deal.file);
    const display::Rect r = prompt.areas.front();
    int changed = 0, all = 0;
    for (double fy = 0.1; fy < 0.95; fy += 0.1) {
      for (double fx = 0.1; fx < 0.95; fx += 0.1) {
        const display::Point at{r.x + r.width * fx, r.y + r.height * fy};
        changed += p.sample(at, scale) != before.sample(at, scale) ? 1 : 0;
        ++all;
      }
    }
    EXPECT_GT(changed, all / 2) << changed << " of " << all;
    EXPECT_GT(p.share(promptButton, buttonBlue, scale, 0.3), 0.4);
  }
  {
    // The trick: a card, not the felt, at each place of the row.
    Picture p(trick.file);
    for (const auto& r : trick.areas) {
      EXPECT_LT(p.share(r, felt, scale), 0.1) << r.x << "," << r.y;
      EXPECT_GT(p.share(r, paper, scale), 0.25) << r.x << "," << r.y;
    }
  }
  {
    // The payout: the result notes stand out from the felt at the seats.
    Picture p(payout.file);
    for (const auto& r : payout.areas)
      EXPECT_GT(p.share(r, noteCard, scale), 0.5) << r.x << "," << r.y;
  }
  IMG_Quit();
  SDL_Quit();
}

}  // namespace
