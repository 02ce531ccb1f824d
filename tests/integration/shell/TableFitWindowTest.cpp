// The table in an SDL window under an X server of its own, in English and in Russian, against
// the fake server's bot tables, driven only through the SDL event queue: quick play seats the
// player at a Vomp table, whose prompts are answered by taps until the hand is paid out. At the
// payout, at the phone's landscape and portrait sizes and at the tablet sizes, every name, result
// note and revealed card shows inside the window, none over another or under the pot, and the
// notes' captions read dark on their light picture. Then the back key leaves, the game picker
// switches to Kesta and quick play seats the player again, where a speech cloud leaves every name
// showing. Each check reads a screenshot at the places the display tree gives.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/Constants.h"
#include "app/VompMobile.h"
#include "app/game/models/GamerProxy.h"
#include "app/game/views/components/GameTable.h"
#include "app/game/views/components/gamerInfoBlock.h"
#include "app/screens/Main.h"
#include "integration/http_amf/FakeServer.h"

#include "support/ClientScreens.h"
#include "support/ClientWindow.h"
#include "support/Pixels.h"
#include "support/TextFit.h"
#include "support/WindowTablePlayer.h"

namespace {

using namespace vomp;
using namespace vomp::testing;

bool seatedAt(app::VompMobile& c) {
  app::Main* m = c.main().get();
  auto g = gamer(c);
  return g && g->inGame() && m && m->mainNavigator && m->mainNavigator->activeScreen() == m->game;
}

bool lobbyWithPictures(app::VompMobile& c) {
  app::TablesTable* t = tables(c);
  return lobbyShown(c) && t && t->tables->itemCount() > 0;
}

bool overlap(const display::Rect& a, const display::Rect& b) {
  return a.x < b.right() - 0.5 && b.x < a.right() - 0.5 && a.y < b.bottom() - 0.5 &&
         b.y < a.bottom() - 0.5;
}

// Perceived brightness, 0 to 255.
int luma(std::uint32_t c) {
  return (299 * red(c) + 587 * green(c) + 114 * blue(c)) / 1000;
}

// The strongest difference in brightness between the text's letters and its ground (the
// commonest colour of its box).
int contrast(const Picture& shot, const display::TextField& f, const PixelScale& scale) {
  const display::Rect b = f.getBounds(nullptr);
  const display::Rect r{b.x * scale.x, b.y * scale.y, b.width * scale.x, b.height * scale.y};
  std::map<std::uint32_t, int> counts;
  for (int y = static_cast<int>(r.y); y < static_cast<int>(r.bottom()); ++y)
    for (int x = static_cast<int>(r.x); x < static_cast<int>(r.right()); ++x)
      ++counts[shot.at(x, y)];
  std::uint32_t ground = 0;
  int most = -1;
  for (const auto& [c, n] : counts) {
    if (n > most) {
      most = n;
      ground = c;
    }
  }
  int best = 0;
  for (int y = static_cast<int>(r.y); y < static_cast<int>(r.bottom()); ++y)
    for (int x = static_cast<int>(r.x); x < static_cast<int>(r.right()); ++x)
      best = std::max(best, std::abs(luma(shot.at(x, y)) - luma(ground)));
  return best;
}

// A payout on show: two result notes or more, done blinking, and revealed cards (a hand without
// them is played on to the next).
bool paidOutWithCards(app::GameTable& t) {
  int notes = 0, rows = 0;
  for (const auto& [uid, b] : t.gamersArray) {
    if (!b || !b->parent()) continue;
    if (b->blinking()) return false;
    if (b->winNote()->visible() && b->winNote()->width() > 0) ++notes;
    if (b->cardsPanel() && b->cardsPanel()->visible() && b->cardsPanel()->alpha() >= 1 &&
        b->cardsPanel()->numChildren() > 0)
      ++rows;
  }
  return notes >= 2 && rows > 0;
}

void checkPayout(app::ClientFrame& f, app::GameTable& t, const Picture& shot,
                 const std::string& at) {
  const PixelScale scale = windowScale(f);
  const display::Rect window{0, 0, static_cast<double>(f.stage.stageWidth()),
                             static_cast<double>(f.stage.stageHeight())};
  std::vector<std::pair<std::string, display::Rect>> pieces;
  int cards = 0;
  for (const auto& [uid, b] : t.gamersArray) {
    if (!b || !b->parent()) continue;
    const std::string seat = at + " seat " + std::to_string(b->index);
    if (b->nameLabel()->visible()) {
      expectWholeText(shot, seat + " name", *b->nameLabel()->textField(), scale);
      pieces.push_back({seat + " name", b->nameLabel()->getBounds(nullptr)});
    }
    if (!b->winNote()->visible()) continue;
    expectInside(seat + " note", *b->winNote(), window);
    pieces.push_back({seat + " note", b->winNote()->getBounds(nullptr)});
    for (const auto& line :
         {b->winNote()->f1, b->winNote()->f2, b->winNote()->f3, b->winNote()->f4}) {
      if (line->text().empty()) continue;
      expectWholeText(shot, seat + " note", *line->textField(), scale);
      EXPECT_GT(contrast(shot, *line->textField(), scale), 100)
          << seat << " note \"" << line->text() << "\" is hard to read";
    }
    const auto& row = b->cardsPanel();
    if (!row || !row->visible() || row->alpha() < 1) continue;
    pieces.push_back({seat + " cards", row->getBounds(nullptr)});
    for (std::size_t i = 0; i < row->numChildren(); ++i) {
      const auto& card = *row->getChildAt(i);
      expectInside(seat + " card " + std::to_string(i), card, window);
      // The card's face at its left edge, where the next card does not cover it.
      display::Rect face = card.getBounds(nullptr);
      if (i + 1 < row->numChildren())
        face.width = row->getChildAt(i + 1)->getBounds(nullptr).x - face.x;
      EXPECT_GT(shot.share(face, paper, scale, 0.2), 0.3) << seat << " card " << i;
      ++cards;
    }
  }
  EXPECT_GT(cards, 0) << at << " no revealed cards";
  // The way out stands in the window with its caption whole.
  if (auto gm = playerControls(f.client)) {
    const auto& exit = *gm->gamer()->exitButton;
    expectInside(at + " exit", exit, window);
    expectWholeText(shot, at + " exit \"" + exit.label() + "\"", *exit.labelField(), scale);
  }
  expectWholeText(shot, at + " pot", *t.bankLabel()->textField(), scale);
  pieces.push_back({at + " pot", t.bankLabel()->getBounds(nullptr)});
  for (std::size_t i = 0; i < pieces.size(); ++i)
    for (std::size_t j = i + 1; j < pieces.size(); ++j)
      EXPECT_FALSE(overlap(pieces[i].second, pieces[j].second))
          << pieces[i].first << " and " << pieces[j].first;
}

// A speech cloud up: every name still shows.
void checkCloud(app::ClientFrame& f, app::GameTable& t, const Picture& shot,
                const std::string& at) {
  const PixelScale scale = windowScale(f);
  int clouds = 0;
  for (const auto& [uid, b] : t.gamersArray) {
    if (!b || !b->parent() || !b->nameLabel()->visible()) continue;
    const std::string seat = at + " seat " + std::to_string(b->index);
    expectWholeText(shot, seat + " name", *b->nameLabel()->textField(), scale);
    for (const auto& [other, o] : t.gamersArray) {
      if (!o || !o->sayCloud()->visible() || o->sayCloud()->alpha() <= 0) continue;
      ++clouds;
      EXPECT_FALSE(overlap(b->nameLabel()->getBounds(nullptr), o->sayCloud()->getBounds(nullptr)))
          << seat << " name under the cloud of seat " << o->index;
    }
  }
  EXPECT_GT(clouds, 0) << at;
}

bool cloudUp(app::GameTable& t) {
  for (const auto& [uid, b] : t.gamersArray)
    if (b && b->parent() && b->sayCloud()->visible() && b->sayCloud()->alpha() >= 1) return true;
  return false;
}

void run(const std::string& lang) {
  if (const auto why = ClientWindow::unavailable(); !why.empty()) GTEST_SKIP() << why;
  test::FakeServer server({"--scenario", "pace=fast"});
  ASSERT_TRUE(server.ok()) << server.error();
  ClientWindow window;
  ASSERT_EQ(window.start("table-fit-" + lang, server.url(""), lang), "");
  // The client starts in Vomp, as a new process does, whatever game an earlier run ended in.
  app::Constants::CURRENT_GAME = "vomp";
  auto picture = [&lang](const std::string& what) {
    return ClientWindow::picture("table-fit-" + lang + "-" + what + ".png");
  };

  ClientSteps login(then(pellixLogInSteps(),
                         {{"quick play", [](app::VompMobile&) { return true; },
                           [](app::ClientFrame& f) { tap(*tables(f.client)->selects->qc); }}}),
                    60 * 60);
  WindowTablePlayer player;
  std::string phase = "log-in";
  int since = 0;
  std::size_t size = 0;
  int payoutsChecked = 0;
  bool vompCloudChecked = false, kestaCloudChecked = false;
  auto go = [&](const char* next) {
    phase = next;
    since = 0;
  };
  const auto started = std::chrono::steady_clock::now();
  auto hook = [&](app::ClientFrame& f) {
    app::VompMobile& c = f.client;
    if (std::chrono::steady_clock::now() - started > std::chrono::seconds(150)) {
      ADD_FAILURE() << "stopped in phase " << phase;
      f.runtime.quit();
      return;
    }
    ++since;
    if (phase == "log-in") {
      login(f);
      if (login.finished() && seatedAt(c)) go("vomp play");
      return;
    }
    // A note the server sends on the way (a new level, say) is closed by its first button, as a
    // player would, before anything else is looked at.
    if (const auto notes = notesShown(c); !notes.empty()) {
      if (since % 15 == 0 && !notes.back()->buttons().empty())
        tap(*notes.back()->buttons()[0], windowScale(f));
      return;
    }
    auto gm = playerControls(c);
    auto tm = tableView(c);
    app::GameTable* t = tm ? tm->table().get() : nullptr;
    if (phase == "vomp play" && gm && t) {
      // At a payout with revealed cards the continue question waits, so that the notes and
      // cards stay up while they are looked at; any other payout is continued.
      bool cardsUp = false;
      for (const auto& [uid, b] : t->gamersArray) {
        cardsUp = cardsUp || (b && b->winNote()->visible() && b->cardsPanel() &&
                              b->cardsPanel()->visible() && b->cardsPanel()->numChildren() > 0);
      }
      if (!cardsUp) player.frame(*gm->gamer(), windowScale(f));
      if (!vompCloudChecked && cloudUp(*t) && since > 30) {
        const std::string shot = picture("vomp-cloud");
        ASSERT_TRUE(f.saveScreenshot(shot));
        checkCloud(f, *t, Picture(shot), lang + " Vomp");
        vompCloudChecked = true;
      }
      if (paidOutWithCards(*t)) {
        SDL_SetWindowSize(f.runtime.window(), kFitSizes[size].w, kFitSizes[size].h);
        go("payout");
      }
    } else if (phase == "payout" && t) {
      // A payout that ends before every size is seen: the next one shows the sizes left.
      if (!paidOutWithCards(*t)) {
        go("vomp play");
        return;
      }
      const WindowSize s = kFitSizes[size];
      if (f.stage.stageWidth() != s.w || f.stage.stageHeight() != s.h || since < 10) return;
      const std::string shot = picture("payout-" + s.name());
      ASSERT_TRUE(f.saveScreenshot(shot));
      checkPayout(f, *t, Picture(shot), lang + " " + s.name());
      ++payoutsChecked;
      if (++size < std::size(kFitSizes)) {
        SDL_SetWindowSize(f.runtime.window(), kFitSizes[size].w, kFitSizes[size].h);
        since = 0;
      } else {
        SDL_SetWindowSize(f.runtime.window(), kFitSizes[0].w, kFitSizes[0].h);
        key(SDLK_ESCAPE);
        go("back in the lobby");
      }
    } else if (phase == "back in the lobby") {
      if (!gamer(c)->inGame() && lobbyWithPictures(c) && since > 10) {
        tap(*c.main()->lobby->buttonHolder->gamepicker->buttonWithLabel()->button(),
            windowScale(f));
        go("game list");
      }
    } else if (phase == "game list") {
      auto& p = *c.main()->lobby->buttonHolder->gamepicker;
      if (p.isOpen() && p.list()->rendererFor(1) != nullptr && since > 10) {
        tap(*p.list()->rendererFor(1), windowScale(f));
        go("kesta lobby");
      }
    } else if (phase == "kesta lobby") {
      if (app::Constants::CURRENT_GAME == "kesta" && lobbyWithPictures(c) && since > 30) {
        tap(*tables(c)->selects->qc, windowScale(f));
        go("kesta seat");
      }
    } else if (phase == "kesta seat") {
      if (seatedAt(c)) go("kesta play");
    } else if (phase == "kesta play" && gm && t) {
      player.frame(*gm->gamer(), windowScale(f));
      if (cloudUp(*t) && since > 30) {
        const std::string shot = picture("kesta-cloud");
        ASSERT_TRUE(f.saveScreenshot(shot));
        checkCloud(f, *t, Picture(shot), lang + " Kesta");
        kestaCloudChecked = true;
        go("done");
        f.runtime.quit();
      }
    }
  };
  EXPECT_EQ(ClientWindow::run(hook), 0);
  EXPECT_EQ(phase, "done");
  EXPECT_EQ(payoutsChecked, static_cast<int>(std::size(kFitSizes)));
  EXPECT_TRUE(vompCloudChecked);
  EXPECT_TRUE(kestaCloudChecked);
}

TEST(TableFitWindow, PayoutAndSpeechCloudsShowEveryNameNoteAndCardInEnglish) {
  run("en");
}

TEST(TableFitWindow, PayoutAndSpeechCloudsShowEveryNameNoteAndCardInRussian) {
  run("ru");
}

}  // namespace
