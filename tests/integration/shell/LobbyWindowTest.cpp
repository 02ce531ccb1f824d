// The lobby in an SDL window under an X server of its own, against the fake server, driven only
// through the SDL event queue: the forced Pellix page logs in, the lobby fills with table
// pictures, a filter check asks for a new list, the pages turn, the live refresh arrives, a tap on
// a table joins it, quick play joins, and the game picker switches to Kesta and back; after the
// profile's log-out an e-mail log-in opens the lobby of a free account. The lobby's screenshot is
// checked by pixels.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/ClientMain.h"
#include "app/Constants.h"
#include "app/VompMobile.h"
#include "app/game/ApplicationFacade.h"
#include "app/game/models/AuthProxy.h"
#include "app/game/models/GamerProxy.h"
#include "app/game/models/ServiceProxy.h"
#include "app/game/views/ApplicationMediator.h"
#include "app/game/views/TablesViewMediator.h"
#include "app/screens/BrowserView.h"
#include "app/screens/HeadlessPageView.h"
#include "app/screens/LoginView.h"
#include "app/screens/Main.h"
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

void tap(const display::DisplayObject& o) {
  const display::Point p = o.localToGlobal({o.width() / 2, o.height() / 2});
  for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = static_cast<int>(p.x);
    e.button.y = static_cast<int>(p.y);
    SDL_PushEvent(&e);
  }
}

void type(const std::string& text) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  std::strncpy(e.text.text, text.c_str(), sizeof(e.text.text) - 1);
  SDL_PushEvent(&e);
}

struct Step {
  const char* what;
  std::function<bool(app::VompMobile&)> ready;
  std::function<void(app::ClientFrame&)> act;
};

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
    const auto* row = static_cast<const std::uint8_t*>(rgb->pixels) + y * rgb->pitch;
    return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xFFFFFF;
  }
  SDL_Surface* rgb = nullptr;
};

std::shared_ptr<app::ServiceProxy> service(app::VompMobile& c) {
  return c.facade()->retrieve<app::ServiceProxy>(app::ServiceProxy::NAME);
}
std::shared_ptr<app::GamerProxy> gamer(app::VompMobile& c) {
  return c.facade()->retrieve<app::GamerProxy>(app::GamerProxy::NAME);
}
std::shared_ptr<app::TablesViewMediator> browser(app::VompMobile& c) {
  return c.facade()->retrieveMediatorAs<app::TablesViewMediator>(app::TablesViewMediator::NAME);
}
app::TablesTable* tables(app::VompMobile& c) {
  auto b = browser(c);
  return b ? b->table().get() : nullptr;
}
// The lobby is the active screen and no loading overlay covers it.
bool lobbyShown(app::VompMobile& c) {
  app::Main* m = c.main().get();
  auto shell =
      c.facade()->retrieveMediatorAs<app::ApplicationMediator>(app::ApplicationMediator::NAME);
  return m && m->mainNavigator && m->mainNavigator->activeScreen() == m->lobby && shell &&
         !shell->loadingOverlay();
}
// The lobby shows table pictures: the first page item has drawn a table.
std::shared_ptr<app::TableViewItem> firstPicture(app::VompMobile& c) {
  app::TablesTable* t = tables(c);
  if (!t || t->tables->itemCount() == 0) return nullptr;
  auto item = std::dynamic_pointer_cast<app::TableViewItem>(
      t->tables->rendererFor(t->tables->horizontalPageIndex()));
  return item && item->visible() && core::defined(item->table_id) ? item : nullptr;
}

TEST(LobbyWindow, FillsFiltersPagesRefreshesJoinsAndSwitchesGames) {
  const std::string xvfbBin = vomp::testing::findProgram("Xvfb");
  if (xvfbBin.empty()) GTEST_SKIP() << "no Xvfb";
  test::FakeServer server;
  ASSERT_TRUE(server.ok()) << server.error();
  vomp::testing::Xvfb x;
  ASSERT_TRUE(x.start(xvfbBin));
  const fs::path home = fs::temp_directory_path() / ("vomp-lobby-win-" + std::to_string(getpid()));
  fs::remove_all(home);
  fs::create_directories(home / "data");
  fs::create_directories(home / "config");
  setenv("DISPLAY", x.display().c_str(), 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
  setenv("VOMP_WEB_HOST", server.url("").c_str(), 1);
  // The Pellix page drawn as controls, so the event queue can fill it in.
  setenv("VOMP_WEB_VIEW", "headless", 1);
  {
    auto storage = platform::Storage::open(platform::Storage::defaultPath());
    storage->data("settings").set("lang", "en");
    ASSERT_TRUE(storage->flush("settings"));
  }
  const std::string shot = std::string(VOMP_BINARY_DIR) + "/lobby-window.png";
  fs::remove(shot);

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
  auto always = [](app::VompMobile&) { return true; };
  auto login = [&](app::VompMobile& c) -> std::shared_ptr<app::LoginView> {
    app::Main* m = c.main().get();
    if (!m || !m->mainNavigator) return nullptr;
    return std::dynamic_pointer_cast<app::LoginView>(m->mainNavigator->activeScreen());
  };
  const app::TableEntry* freeFirstVarsBefore = nullptr;
  bool freeLobby = false;

  bool shotTaken = false;
  display::Rect pageArea;
  const app::TableEntry* listBefore = nullptr;
  bool fullBefore = false;
  std::string vompFirstTable, kestaFirstTable;
  int pagesBefore = 0;

  std::vector<Step> steps = {
      {"the Pellix page", [&](app::VompMobile& c) { return pageView(c) != nullptr; },
       [&](app::ClientFrame& f) { tap(*field(f.client, "login")); }},
      {"typing the login", always, [](app::ClientFrame&) { type("player@example.com"); }},
      {"the password field",
       [&](app::VompMobile& c) { return field(c, "login")->text() == "player@example.com"; },
       [&](app::ClientFrame& f) { tap(*field(f.client, "password")); }},
      {"typing the password", always, [](app::ClientFrame&) { type("secret12"); }},
      {"sending the form",
       [&](app::VompMobile& c) { return field(c, "password")->text() == "secret12"; },
       [&](app::ClientFrame& f) { tap(*pageView(f.client)->forms()[0].submit); }},
      {"the lobby with table pictures",
       [&](app::VompMobile& c) { return lobbyShown(c) && firstPicture(c) != nullptr; },
       [&](app::ClientFrame& f) {
         app::TablesTable* t = tables(f.client);
         const display::Point a = t->tables->localToGlobal({0, 0});
         pageArea = {a.x, a.y, t->tables->width(), t->tables->height()};
         shotTaken = f.renderer.saveScreenshot(shot);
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
       [&](app::VompMobile& c) { return browser(c)->liveMerges() > 0; },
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
       [&](app::VompMobile& c) { return !gamer(c)->inGame() && lobbyShown(c) && firstPicture(c); },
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
      {"the log-in screen", [&](app::VompMobile& c) { return login(c) != nullptr; },
       [&](app::ClientFrame& f) { tap(*login(f.client)->logininput); }},
      {"typing the e-mail", always, [](app::ClientFrame&) { type("player@example.com"); }},
      {"the password input",
       [&](app::VompMobile& c) { return login(c)->logininput->text() == "player@example.com"; },
       [&](app::ClientFrame& f) { tap(*login(f.client)->passinput); }},
      {"typing the password again", always, [](app::ClientFrame&) { type("secret12"); }},
      {"entering", [&](app::VompMobile& c) { return login(c)->passinput->text() == "secret12"; },
       [&](app::ClientFrame& f) {
         freeFirstVarsBefore = service(f.client)->currentTables.empty()
                                   ? nullptr
                                   : service(f.client)->currentTables.front().get();
         tap(*login(f.client)->enterButton());
       }},
      {"the free account's lobby",
       [&](app::VompMobile& c) {
         auto auth = c.facade()->retrieve<app::AuthProxy>(app::AuthProxy::NAME);
         auto s = service(c);
         return !login(c) && auth && auth->isFreeGame() && lobbyShown(c) && firstPicture(c) &&
                !s->currentTables.empty() && s->currentTables.front().get() != freeFirstVarsBefore;
       },
       [&](app::ClientFrame& f) {
         freeLobby = true;
         f.runtime.quit();
       }},
  };
  std::size_t next = 0;
  auto hook = [&](app::ClientFrame& f) {
    if (f.frame > 60 * 90) {
      ADD_FAILURE() << "stopped waiting for " << steps[next].what;
      f.runtime.quit();
      return;
    }
    if (next < steps.size() && steps[next].ready(f.client)) steps[next++].act(f);
  };
  std::string a0 = "vomp-mobile", a1 = "--app-dir", a2 = VOMP_SOURCE_DIR, a3 = "--software";
  char* argv[] = {a0.data(), a1.data(), a2.data(), a3.data(), nullptr};
  EXPECT_EQ(app::runClient(4, argv, hook), 0);
  EXPECT_EQ(next, steps.size());
  EXPECT_GT(pagesBefore, 1);
  EXPECT_TRUE(freeLobby);
  ASSERT_TRUE(shotTaken);

  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
  IMG_Init(IMG_INIT_PNG);
  {
    Picture p(shot);
    ASSERT_TRUE(p.rgb);
    ASSERT_EQ(p.rgb->w, 800);
    ASSERT_EQ(p.rgb->h, 480);
    // The page area shows a table: the felt's green dominates its middle.
    int green = 0, samples = 0;
    const int cx = static_cast<int>(pageArea.x + pageArea.width / 2);
    const int cy = static_cast<int>(pageArea.y + pageArea.height / 2);
    for (int y = cy - 40; y <= cy + 40; y += 4) {
      for (int x = cx - 80; x <= cx + 80; x += 4) {
        const auto c = p.at(x, y);
        const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
        green += g > r + 20 && g > b + 20;
        ++samples;
      }
    }
    EXPECT_GT(green, samples / 4) << green << " of " << samples;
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
  IMG_Quit();
  SDL_Quit();
  unsetenv("VOMP_WEB_HOST");
  unsetenv("VOMP_WEB_VIEW");
  fs::remove_all(home);
}

}  // namespace
