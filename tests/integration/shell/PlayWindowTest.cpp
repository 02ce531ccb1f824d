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
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/ClientMain.h"
#include "app/Constants.h"
#include "app/VompMobile.h"
#include "app/game/ApplicationFacade.h"
#include "app/game/models/GamerProxy.h"
#include "app/game/models/ServiceProxy.h"
#include "app/game/views/ApplicationMediator.h"
#include "app/game/views/GamerMediator.h"
#include "app/game/views/TableMediator.h"
#include "app/game/views/TablesViewMediator.h"
#include "app/game/views/components/GameAlert.h"
#include "app/game/views/components/Gamer.h"
#include "app/screens/BrowserView.h"
#include "app/screens/HeadlessPageView.h"
#include "app/screens/Main.h"
#include "core/Json.h"
#include "display/SdlRenderer.h"
#include "display/Stage.h"
#include "integration/http_amf/FakeServer.h"
#include "platform/SdlRuntime.h"
#include "platform/Storage.h"
#include "ui/TextInput.h"

#include "support/Xvfb.h"

namespace {

namespace fs = std::filesystem;
using namespace vomp;
using core::Value;

// Window points per stage point, set once the window exists.
double scaleX = 1, scaleY = 1;

void pushTap(double x, double y) {
  for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = static_cast<int>(x * scaleX);
    e.button.y = static_cast<int>(y * scaleY);
    SDL_PushEvent(&e);
  }
}
void tap(const display::DisplayObject& o) {
  const display::Rect b = o.getBounds(nullptr);
  pushTap(b.x + b.width / 2, b.y + b.height / 2);
}
void key(SDL_Keycode k) {
  for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = k;
    SDL_PushEvent(&e);
  }
}
void type(const std::string& text) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  std::strncpy(e.text.text, text.c_str(), sizeof(e.text.text) - 1);
  SDL_PushEvent(&e);
}

struct Picture {
  explicit Picture(const std::string& path) {
    if (SDL_Surface* s = IMG_Load(path.c_str())) {
      rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB888, 0);
      SDL_FreeSurface(s);
    }
  }
  ~Picture() {
    if (rgb) SDL_FreeSurface(rgb);
  }
  std::uint32_t at(int x, int y) const {
    x = std::clamp(x, 0, rgb->w - 1);
    y = std::clamp(y, 0, rgb->h - 1);
    const auto* row = static_cast<const std::uint8_t*>(rgb->pixels) + y * rgb->pitch;
    return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xFFFFFF;
  }
  // Share of a grid of samples inside `r` (stage points) that `pred` accepts.
  template <class P>
  double share(const display::Rect& r, P pred, double inset = 0.15) const {
    int yes = 0, all = 0;
    for (double fy = inset; fy <= 1 - inset + 1e-9; fy += (1 - 2 * inset) / 6) {
      for (double fx = inset; fx <= 1 - inset + 1e-9; fx += (1 - 2 * inset) / 6) {
        const auto c = at(static_cast<int>((r.x + r.width * fx) * scaleX),
                          static_cast<int>((r.y + r.height * fy) * scaleY));
        yes += pred(c) ? 1 : 0;
        ++all;
      }
    }
    return all ? static_cast<double>(yes) / all : 0;
  }
  SDL_Surface* rgb = nullptr;
};

int red(std::uint32_t c) {
  return (c >> 16) & 0xFF;
}
int green(std::uint32_t c) {
  return (c >> 8) & 0xFF;
}
int blue(std::uint32_t c) {
  return c & 0xFF;
}
// The table's felt: green well above red and blue.
bool felt(std::uint32_t c) {
  return green(c) > red(c) + 20 && green(c) > blue(c) + 20;
}
// A card face's paper: light and grey.
bool paper(std::uint32_t c) {
  return red(c) > 190 && green(c) > 190 && blue(c) > 190;
}

// The prompt buttons' blue.
bool buttonBlue(std::uint32_t c) {
  return blue(c) > red(c) + 60 && blue(c) > green(c) + 20;
}
// A result note's light card.
bool light(std::uint32_t c) {
  return red(c) > 170 && green(c) > 170 && blue(c) > 170;
}

std::shared_ptr<app::ServiceProxy> service(app::VompMobile& c) {
  return c.facade()->retrieve<app::ServiceProxy>(app::ServiceProxy::NAME);
}
std::shared_ptr<app::GamerProxy> gamerProxy(app::VompMobile& c) {
  return c.facade()->retrieve<app::GamerProxy>(app::GamerProxy::NAME);
}
std::shared_ptr<app::GamerMediator> controls(app::VompMobile& c) {
  return c.facade()->retrieveMediatorAs<app::GamerMediator>(app::GamerMediator::NAME);
}
std::shared_ptr<app::TableMediator> tableMediator(app::VompMobile& c) {
  return c.facade()->retrieveMediatorAs<app::TableMediator>(app::TableMediator::NAME);
}
app::TablesTable* tables(app::VompMobile& c) {
  auto b = c.facade()->retrieveMediatorAs<app::TablesViewMediator>(app::TablesViewMediator::NAME);
  return b ? b->table().get() : nullptr;
}
bool lobbyShown(app::VompMobile& c) {
  app::Main* m = c.main().get();
  auto shell =
      c.facade()->retrieveMediatorAs<app::ApplicationMediator>(app::ApplicationMediator::NAME);
  app::TablesTable* t = tables(c);
  return m && m->mainNavigator && m->mainNavigator->activeScreen() == m->lobby && shell &&
         !shell->loadingOverlay() && t && t->tables->itemCount() > 0;
}
bool seated(app::VompMobile& c) {
  app::Main* m = c.main().get();
  auto g = gamerProxy(c);
  return g && g->inGame() && m && m->mainNavigator && m->mainNavigator->activeScreen() == m->game;
}

// The prompt of the overlay, when one is open and shown.
app::GameAlert* openPrompt(app::Gamer& g) {
  auto& a = g.alertInstance;
  return a && a->parent() == &g && a->visible() && g.visible() ? a.get() : nullptr;
}

// One player at the window: picks the cards a question asks for, then presses the prompt's first
// enabled button, one tap at a time with a few frames between, as a person would.
struct TablePlayer {
  int cooldown = 0;
  int taps = 0;
  void frame(app::Gamer& g) {
    if (cooldown > 0) {
      --cooldown;
      return;
    }
    std::size_t wanted = 0;
    for (std::size_t i = 0; i < g.cardsImages.size(); ++i) {
      const auto mode = g.cardHandler(i);
      if (mode != app::Gamer::Select::None) wanted = mode == app::Gamer::Select::Two ? 2 : 1;
    }
    if (g.cardsPanel->visible() && g.selectedCardsIndexes.size() < wanted) {
      for (std::size_t i = 0; i < g.cardsImages.size(); ++i) {
        if (g.cardHandler(i) == app::Gamer::Select::None) continue;
        if (std::find(g.selectedCardsIndexes.begin(), g.selectedCardsIndexes.end(),
                      static_cast<int>(i)) != g.selectedCardsIndexes.end())
          continue;
        tap(*g.cardsImages[i]);
        ++taps;
        cooldown = 12;
        return;
      }
    }
    app::GameAlert* p = openPrompt(g);
    if (!p) return;
    for (const auto& b : p->buttons()) {
      if (b->isEnabled() && b->visible()) {
        tap(*b);
        ++taps;
        cooldown = 12;
        return;
      }
    }
  }
};

struct Shot {
  explicit Shot(std::string f) : file(std::move(f)) {}
  std::string file;
  bool taken = false;
  std::vector<display::Rect> areas;  // what the picture must show, in stage points
};

std::vector<Value> logLines(const std::string& file) {
  std::vector<Value> out;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    Value v;
    if (core::parseJson(line, v) && v.isMap()) out.push_back(v);
  }
  return out;
}

TEST(PlayWindow, AWholeVompHandAndAWholeKestaHandByTapsInTheWindow) {
  const std::string xvfbBin = vomp::testing::findProgram("Xvfb");
  if (xvfbBin.empty()) GTEST_SKIP() << "no Xvfb";
  const std::string logFile =
      ::testing::TempDir() + "vomp-play-window-" + std::to_string(getpid()) + ".log";
  fs::remove(logFile);
  test::FakeServer server({"--scenario", "pace=fast", "--log", logFile});
  ASSERT_TRUE(server.ok()) << server.error();
  vomp::testing::Xvfb x;
  ASSERT_TRUE(x.start(xvfbBin));
  const fs::path home = fs::temp_directory_path() / ("vomp-play-win-" + std::to_string(getpid()));
  fs::remove_all(home);
  fs::create_directories(home / "data");
  fs::create_directories(home / "config");
  setenv("DISPLAY", x.display().c_str(), 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
  setenv("VOMP_WEB_HOST", server.url("").c_str(), 1);
  setenv("VOMP_WEB_VIEW", "headless", 1);
  {
    auto storage = platform::Storage::open(platform::Storage::defaultPath());
    storage->data("settings").set("lang", "en");
    ASSERT_TRUE(storage->flush("settings"));
  }
  auto shotFile = [](const char* name) {
    const std::string f = std::string(VOMP_BINARY_DIR) + "/play-window-" + name + ".png";
    fs::remove(f);
    return f;
  };
  Shot deal(shotFile("deal")), prompt(shotFile("prompt")), trick(shotFile("trick")),
      payout(shotFile("payout"));
  display::Rect promptButton, feltArea;
  int steadyTrick = 0;  // frames the trick row has stood still

  auto pageView = [&](app::VompMobile& c) -> std::shared_ptr<app::HeadlessPageView> {
    app::Main* m = c.main().get();
    if (!m || !m->mainNavigator) return nullptr;
    auto b = std::dynamic_pointer_cast<app::BrowserView>(m->mainNavigator->activeScreen());
    if (!b) return nullptr;
    for (const auto& child : b->content()->children())
      if (auto v = std::dynamic_pointer_cast<app::HeadlessPageView>(child))
        return v->forms().empty() ? nullptr : v;
    return nullptr;
  };
  auto field = [&](app::VompMobile& c, const std::string& name) -> ui::TextInputPtr {
    for (const auto& [n, input] : pageView(c)->forms()[0].inputs)
      if (n == name) return input;
    return nullptr;
  };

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

  TablePlayer player;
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
    auto gp = gamerProxy(f.client);
    if (!gm || !tm || !gp) return;
    app::Gamer& g = *gm->gamer();
    app::GameTable& t = *tm->table();
    player.frame(g);

    // The deal: the new hand on screen once the card backs have landed.
    if (vomp && !deal.taken && !t.ranimation && gp->gameStarted && !gp->newGame &&
        g.cardsPanel->visible() && g.cardsImages.size() >= 4 && !openPrompt(g)) {
      for (const auto& card : g.cardsImages) deal.areas.push_back(card->getBounds(nullptr));
      const display::Rect felt = t.tablePicture()->getBounds(nullptr);
      feltArea = {felt.x + felt.width * 0.4, felt.y + felt.height * 0.55, felt.width * 0.2,
                  felt.height * 0.15};
      deal.taken = f.renderer.saveScreenshot(deal.file);
    }
    // A prompt, once its panel has been laid out.
    if (vomp && !prompt.taken) {
      if (app::GameAlert* p = openPrompt(g); p && !p->buttons().empty() && p->width() > 0) {
        prompt.areas.push_back(p->getBounds(nullptr));
        promptButton = p->buttons()[0]->getBounds(nullptr);
        prompt.taken = f.renderer.saveScreenshot(prompt.file);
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
        trick.taken = f.renderer.saveScreenshot(trick.file);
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
        payout.taken = f.renderer.saveScreenshot(payout.file);
      }
    }
  };

  const auto started = std::chrono::steady_clock::now();
  auto hook = [&](app::ClientFrame& f) {
    app::VompMobile& c = f.client;
    if (f.frame == 1) {
      int ww = 0, wh = 0;
      SDL_GetWindowSize(f.runtime.window(), &ww, &wh);
      scaleX = f.stage.stageWidth() > 0 ? ww / f.stage.stageWidth() : 1;
      scaleY = f.stage.stageHeight() > 0 ? wh / f.stage.stageHeight() : 1;
    }
    if (std::chrono::steady_clock::now() - started > std::chrono::seconds(150)) {
      ADD_FAILURE() << "stopped in phase " << phase;
      f.runtime.quit();
      return;
    }
    record(c);
    const int since = f.frame - phaseFrame;
    if (phase == "log-in") {
      if (pageView(c) && since > 5) {
        tap(*field(c, "login"));
        go("login typed", f.frame);
      }
    } else if (phase == "login typed") {
      if (since == 3) type("player@example.com");
      if (since > 6 && field(c, "login")->text() == "player@example.com") {
        tap(*field(c, "password"));
        go("password typed", f.frame);
      }
    } else if (phase == "password typed") {
      if (since == 3) type("secret12");
      if (since > 6 && field(c, "password")->text() == "secret12") {
        tap(*pageView(c)->forms()[0].submit);
        go("vomp lobby", f.frame);
      }
    } else if (phase == "vomp lobby") {
      if (lobbyShown(c) && app::Constants::CURRENT_GAME == "vomp" && since > 10) {
        uid = service(c)->uid();
        tap(*tables(c)->selects->qc);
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
      if (!gamerProxy(c)->inGame() && lobbyShown(c) && since > 10) {
        tap(*c.main()->lobby->buttonHolder->gamepicker->buttonWithLabel()->button());
        go("game list", f.frame);
      }
    } else if (phase == "game list") {
      auto& p = *c.main()->lobby->buttonHolder->gamepicker;
      if (p.isOpen() && p.list()->rendererFor(1) != nullptr && since > 10) {
        tap(*p.list()->rendererFor(1));
        go("kesta lobby", f.frame);
      }
    } else if (phase == "kesta lobby") {
      if (app::Constants::CURRENT_GAME == "kesta" && lobbyShown(c) && since > 30) {
        tap(*tables(c)->selects->qc);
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
  std::string a0 = "vomp-mobile", a1 = "--app-dir", a2 = VOMP_SOURCE_DIR, a3 = "--software";
  char* argv[] = {a0.data(), a1.data(), a2.data(), a3.data(), nullptr};
  EXPECT_EQ(app::runClient(4, argv, hook), 0);
  ASSERT_EQ(phase, "done");
  EXPECT_TRUE(keyPassed) << "a key other than back left the table";
  EXPECT_TRUE(continuePendingAtLeave);
  EXPECT_NE(vompTable, kestaTable);
  EXPECT_GT(player.taps, 0);

  // The server's log: every move legal, each once and in the order sent; after the player left
  // the Vomp table nothing more came for it, and nothing at all until the Kesta table asked.
  auto lines = logLines(logFile);
  auto movesLogged = [&] {
    return std::count_if(lines.begin(), lines.end(), [&](const Value& v) {
      return core::toText(v.get("kind")) == "move" && core::toText(v.get("uid")) == uid;
    });
  };
  // The last answer may still be on its way to the server.
  for (int i = 0; i < 50 && movesLogged() < static_cast<long>(sent.size()); ++i) {
    usleep(100 * 1000);
    lines = logLines(logFile);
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
    ASSERT_TRUE(p.rgb);
    ASSERT_FALSE(deal.areas.empty());
    // Between the seats the table's felt, so the cards are told from the table.
    EXPECT_GT(p.share(feltArea, felt, 0), 0.8);
    for (const auto& r : deal.areas) EXPECT_GT(p.share(r, paper), 0.4) << r.x << "," << r.y;
  }
  {
    // The prompt: its panel covers what the deal picture showed there, its button is drawn.
    Picture p(prompt.file), before(deal.file);
    const display::Rect r = prompt.areas.front();
    int changed = 0, all = 0;
    for (double fy = 0.1; fy < 0.95; fy += 0.1) {
      for (double fx = 0.1; fx < 0.95; fx += 0.1) {
        const int px = static_cast<int>((r.x + r.width * fx) * scaleX);
        const int py = static_cast<int>((r.y + r.height * fy) * scaleY);
        changed += p.at(px, py) != before.at(px, py) ? 1 : 0;
        ++all;
      }
    }
    EXPECT_GT(changed, all / 2) << changed << " of " << all;
    EXPECT_GT(p.share(promptButton, buttonBlue, 0.3), 0.4);
  }
  {
    // The trick: a card, not the felt, at each place of the row.
    Picture p(trick.file);
    for (const auto& r : trick.areas) {
      EXPECT_LT(p.share(r, felt), 0.1) << r.x << "," << r.y;
      EXPECT_GT(p.share(r, paper), 0.25) << r.x << "," << r.y;
    }
  }
  {
    // The payout: the result notes stand out from the felt at the seats.
    Picture p(payout.file);
    for (const auto& r : payout.areas) EXPECT_GT(p.share(r, light), 0.5) << r.x << "," << r.y;
  }
  IMG_Quit();
  SDL_Quit();
  unsetenv("VOMP_WEB_HOST");
  unsetenv("VOMP_WEB_VIEW");
  fs::remove_all(home);
}

}  // namespace
