// The whole client in an SDL window under an X server of its own, against the fake server: the
// forced Pellix page (drawn as controls by the headless web view) and then the log-in screen are
// filled in through the SDL event queue only (taps and typing), and each reaches the game
// network. The log-in screen, filled in, is kept as login-screen.png and checked by pixels.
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
#include "app/VompMobile.h"
#include "app/game/ApplicationFacade.h"
#include "app/game/models/ServiceProxy.h"
#include "app/game/views/components/SetGamerNickPopup.h"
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

bool networkStarted(app::VompMobile& c) {
  auto s = c.facade()->retrieve<app::ServiceProxy>(app::ServiceProxy::NAME);
  return s && s->fSocketOk && s->fFirstOk;
}

// One step waits for its condition, then acts once.
struct Step {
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

TEST(LoginWindow, PellixPageThenTheLogInScreenFilledInThroughTheEventQueue) {
  const std::string xvfbBin = vomp::testing::findProgram("Xvfb");
  if (xvfbBin.empty()) GTEST_SKIP() << "no Xvfb";
  test::FakeServer server;
  ASSERT_TRUE(server.ok()) << server.error();
  vomp::testing::Xvfb x;
  ASSERT_TRUE(x.start(xvfbBin));
  const fs::path home = fs::temp_directory_path() / ("vomp-login-win-" + std::to_string(getpid()));
  fs::remove_all(home);
  fs::create_directories(home / "data");
  fs::create_directories(home / "config");
  setenv("DISPLAY", x.display().c_str(), 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
  setenv("VOMP_WEB_HOST", server.url("").c_str(), 1);
  // The pages are drawn as controls by the headless view, so that taps reach their fields.
  setenv("VOMP_WEB_VIEW", "headless", 1);
  {
    auto storage = platform::Storage::open(platform::Storage::defaultPath());
    storage->data("settings").set("lang", "en");
    ASSERT_TRUE(storage->flush("settings"));
  }
  const std::string shot = std::string(VOMP_BINARY_DIR) + "/login-screen.png";
  fs::remove(shot);

  auto main = [](app::VompMobile& c) -> app::Main* { return c.main().get(); };
  auto pageView = [&](app::VompMobile& c) -> std::shared_ptr<app::HeadlessPageView> {
    app::Main* m = main(c);
    if (!m || !m->mainNavigator) return nullptr;
    auto b = std::dynamic_pointer_cast<app::BrowserView>(m->mainNavigator->activeScreen());
    if (!b) return nullptr;
    for (const auto& child : b->content()->children())
      if (auto v = std::dynamic_pointer_cast<app::HeadlessPageView>(child))
        return v->forms().empty() ? nullptr : v;
    return nullptr;
  };
  auto login = [&](app::VompMobile& c) -> std::shared_ptr<app::LoginView> {
    app::Main* m = main(c);
    if (!m || !m->mainNavigator) return nullptr;
    return std::dynamic_pointer_cast<app::LoginView>(m->mainNavigator->activeScreen());
  };
  auto field = [&](app::VompMobile& c, const std::string& name) -> ui::TextInputPtr {
    for (const auto& [n, input] : pageView(c)->forms()[0].inputs)
      if (n == name) return input;
    return nullptr;
  };
  auto always = [](app::VompMobile&) { return true; };
  bool pellixReached = false, emailReached = false, shotTaken = false;
  display::Rect okButton, emailField, popupRect;
  bool popupShot = false, pageShot = false;
  const std::string pellix = std::string(VOMP_BINARY_DIR) + "/login-pellix-page.png";
  const std::string popup = std::string(VOMP_BINARY_DIR) + "/login-name-popup.png";
  auto globalRect = [](const display::DisplayObject& o) {
    const display::Point a = o.localToGlobal({0, 0});
    return display::Rect{a.x, a.y, o.width(), o.height()};
  };

  std::vector<Step> steps = {
      {[&](app::VompMobile& c) { return pageView(c) != nullptr; },
       [&](app::ClientFrame& f) { tap(*field(f.client, "login")); }},
      {always, [](app::ClientFrame&) { type("player@example.com"); }},
      {[&](app::VompMobile& c) { return field(c, "login")->text() == "player@example.com"; },
       [&](app::ClientFrame& f) { tap(*field(f.client, "password")); }},
      {always, [](app::ClientFrame&) { type("secret12"); }},
      {[&](app::VompMobile& c) { return field(c, "password")->text() == "secret12"; },
       [&](app::ClientFrame& f) {
         pageShot = f.renderer.saveScreenshot(pellix);
         tap(*pageView(f.client)->forms()[0].submit);
       }},
      {[&](app::VompMobile& c) { return networkStarted(c); },
       [&](app::ClientFrame& f) {
         pellixReached = true;
         // The profile's log-out: the log-in screen follows.
         f.client.facade()->sendNotification(app::ApplicationFacade::START_AUTHORIZATION, {},
                                             "profile_login");
       }},
      // The guest button asks for a name; the pop-up is kept as a picture and cancelled.
      {[&](app::VompMobile& c) { return login(c) != nullptr; },
       [&](app::ClientFrame& f) { tap(*login(f.client)->button("guest")->button); }},
      {[&](app::VompMobile& c) { return login(c)->nickPopup() != nullptr; },
       [](app::ClientFrame&) { type("Вася"); }},
      {[&](app::VompMobile& c) { return login(c)->nickPopup()->nameInput()->text() == "Вася"; },
       [&](app::ClientFrame& f) {
         popupRect = globalRect(*login(f.client)->nickPopup());
         popupShot = f.renderer.saveScreenshot(popup);
         tap(*login(f.client)->nickPopup()->cancelButton());
       }},
      {[&](app::VompMobile& c) { return !login(c)->nickPopup(); },
       [&](app::ClientFrame& f) { tap(*login(f.client)->logininput); }},
      {always, [](app::ClientFrame&) { type("player@example.com"); }},
      {[&](app::VompMobile& c) { return login(c)->logininput->text() == "player@example.com"; },
       [&](app::ClientFrame& f) { tap(*login(f.client)->passinput); }},
      {always, [](app::ClientFrame&) { type("secret12"); }},
      {[&](app::VompMobile& c) { return login(c)->passinput->text() == "secret12"; },
       [&](app::ClientFrame& f) {
         okButton = globalRect(*login(f.client)->button("od")->button);
         emailField = globalRect(*login(f.client)->logininput);
         shotTaken = f.renderer.saveScreenshot(shot);
       }},
      {always, [&](app::ClientFrame& f) { tap(*login(f.client)->enterButton()); }},
      {[&](app::VompMobile& c) { return networkStarted(c) && !login(c); },
       [&](app::ClientFrame& f) {
         emailReached = true;
         f.runtime.quit();
       }},
  };
  std::size_t next = 0;
  auto hook = [&](app::ClientFrame& f) {
    if (f.frame > 3600) {
      ADD_FAILURE() << "stopped at step " << next;
      f.runtime.quit();
      return;
    }
    // A step acts on the frame after the one that drew what it waits for.
    if (next < steps.size() && steps[next].ready(f.client)) steps[next++].act(f);
  };
  std::string a0 = "vomp-mobile", a1 = "--app-dir", a2 = VOMP_SOURCE_DIR, a3 = "--software";
  char* argv[] = {a0.data(), a1.data(), a2.data(), a3.data(), nullptr};
  EXPECT_EQ(app::runClient(4, argv, hook), 0);
  EXPECT_TRUE(pellixReached);
  EXPECT_TRUE(emailReached);
  ASSERT_TRUE(shotTaken);
  ASSERT_TRUE(popupShot);
  ASSERT_TRUE(pageShot);

  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
  IMG_Init(IMG_INIT_PNG);
  {
    Picture p(shot);
    ASSERT_TRUE(p.rgb);
    // The first log-in turned the window sideways; the log-in screen after the log-out keeps it.
    ASSERT_EQ(p.rgb->w, 800);
    ASSERT_EQ(p.rgb->h, 480);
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
    const int r = (orange >> 16) & 0xFF, g = (orange >> 8) & 0xFF, b = orange & 0xFF;
    EXPECT_GT(r, 180) << std::hex << orange;
    EXPECT_GT(r, g);
    EXPECT_GT(g, b);
    // The typed address is drawn: dark text pixels on the field's light background.
    int dark = 0;
    for (int y = static_cast<int>(emailField.y); y < emailField.y + emailField.height; ++y) {
      for (int x = static_cast<int>(emailField.x); x < emailField.x + emailField.width; ++x) {
        const auto c = p.at(x, y);
        dark += ((c >> 16) & 0xFF) < 90 && ((c >> 8) & 0xFF) < 90 && (c & 0xFF) < 90;
      }
    }
    EXPECT_GT(dark, 80);
  }
  {
    // The pop-up stands on a panel of its own: its inside is lighter than the dimmed screen.
    Picture p(popup);
    ASSERT_TRUE(p.rgb);
    auto light = [&](int x, int y) {
      const auto c = p.at(x, y);
      return ((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF);
    };
    const int inside = light(static_cast<int>(popupRect.x + 6), static_cast<int>(popupRect.y + 6));
    const int outside =
        light(static_cast<int>(popupRect.x) - 20, static_cast<int>(popupRect.y) - 20);
    EXPECT_GT(popupRect.width, 100);
    EXPECT_NE(inside, outside);
  }
  IMG_Quit();
  SDL_Quit();
  unsetenv("VOMP_WEB_HOST");
  unsetenv("VOMP_WEB_VIEW");
  fs::remove_all(home);
}

}  // namespace
