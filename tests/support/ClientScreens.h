#pragma once

// What the end-to-end window tests look for in the running client: the active screen, the
// Pellix page of the forced log-in and its fields, the lobby without a loading overlay and its
// table browser, the notes on screen; and the steps that log the known account in, from start-up
// through the Pellix page or on the log-in screen.

#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/ScriptDriver.h"
#include "app/VompMobile.h"
#include "app/game/ApplicationFacade.h"
#include "app/game/models/GamerProxy.h"
#include "app/game/models/ServiceProxy.h"
#include "app/game/views/ApplicationMediator.h"
#include "app/game/views/TablesViewMediator.h"
#include "app/game/views/components/ShopItemRendererItem.h"
#include "app/screens/BrowserView.h"
#include "app/screens/HeadlessPageView.h"
#include "app/screens/LoginView.h"
#include "app/screens/Main.h"
#include "app/screens/ShopView.h"
#include "display/Stage.h"
#include "ui/Alert.h"
#include "ui/TextInput.h"

#include "support/ClientWindow.h"

namespace vomp::testing {

// The fake server's known account, for the Pellix page and the e-mail log-in alike.
inline constexpr const char* kPellixLogin = "player@example.com";
inline constexpr const char* kPellixPassword = "secret12";

inline std::shared_ptr<app::ServiceProxy> service(app::VompMobile& c) {
  return c.facade()->retrieve<app::ServiceProxy>(app::ServiceProxy::NAME);
}
inline std::shared_ptr<app::GamerProxy> gamer(app::VompMobile& c) {
  return c.facade()->retrieve<app::GamerProxy>(app::GamerProxy::NAME);
}

// The navigator's active screen when it is a T, else null.
template <class T>
std::shared_ptr<T> activeScreen(app::VompMobile& c) {
  app::Main* m = c.main().get();
  if (!m || !m->mainNavigator) return nullptr;
  return std::dynamic_pointer_cast<T>(m->mainNavigator->activeScreen());
}

inline bool loadingShown(app::VompMobile& c) {
  auto shell =
      c.facade()->retrieveMediatorAs<app::ApplicationMediator>(app::ApplicationMediator::NAME);
  return !shell || shell->loadingOverlay() != nullptr;
}

// The lobby is the active screen and no loading overlay covers it.
inline bool lobbyShown(app::VompMobile& c) {
  app::Main* m = c.main().get();
  return m && m->mainNavigator && m->mainNavigator->activeScreen() == m->lobby && !loadingShown(c);
}

inline std::shared_ptr<app::TablesViewMediator> tablesBrowser(app::VompMobile& c) {
  return c.facade()->retrieveMediatorAs<app::TablesViewMediator>(app::TablesViewMediator::NAME);
}
// The lobby's table browser, once it exists.
inline app::TablesTable* tables(app::VompMobile& c) {
  auto b = tablesBrowser(c);
  return b ? b->table().get() : nullptr;
}

// The headless web view of the active page screen, once its page has a form.
inline std::shared_ptr<app::HeadlessPageView> pageView(app::VompMobile& c) {
  auto b = activeScreen<app::BrowserView>(c);
  if (!b) return nullptr;
  for (const auto& child : b->content()->children())
    if (auto v = std::dynamic_pointer_cast<app::HeadlessPageView>(child))
      return v->forms().empty() ? nullptr : v;
  return nullptr;
}

// A field of the page's first form by its name.
inline ui::TextInputPtr pageField(app::VompMobile& c, const std::string& name) {
  auto page = pageView(c);
  if (!page) return nullptr;
  for (const auto& [n, input] : page->forms()[0].inputs)
    if (n == name) return input;
  return nullptr;
}

// The visible objects of type T on the stage, in drawing order.
template <class T>
std::vector<std::shared_ptr<T>> shownOnStage(app::VompMobile& c) {
  std::vector<std::shared_ptr<T>> out;
  std::function<void(const display::DisplayObjectPtr&)> walk =
      [&](const display::DisplayObjectPtr& o) {
        if (!o || !o->visible()) return;
        if (auto t = std::dynamic_pointer_cast<T>(o)) out.push_back(t);
        if (auto s = std::dynamic_pointer_cast<display::Sprite>(o))
          for (const auto& child : s->children()) walk(child);
      };
  if (display::Stage* s = c.main() ? c.main()->stage() : nullptr)
    for (const auto& child : s->children()) walk(child);
  return out;
}

// The notes (dialogs with a title) on screen, oldest first.
inline std::vector<std::shared_ptr<ui::Alert>> notesShown(app::VompMobile& c) {
  auto all = shownOnStage<ui::Alert>(c);
  std::erase_if(all, [](const std::shared_ptr<ui::Alert>& a) { return a->title().empty(); });
  return all;
}

// The newest dialog whose message is `message`, or null.
inline std::shared_ptr<ui::Alert> noteWith(app::VompMobile& c, const std::string& message) {
  auto notes = shownOnStage<ui::Alert>(c);
  for (auto it = notes.rbegin(); it != notes.rend(); ++it)
    if ((*it)->message() == message) return *it;
  return nullptr;
}

// From start-up to the lobby: the forced Pellix page is filled in and sent by taps and typing,
// and the lobby shows its tables.
inline std::vector<ClientStep> pellixLogInSteps() {
  auto always = [](app::VompMobile&) { return true; };
  return {
      {"the Pellix page", [](app::VompMobile& c) { return pageField(c, "login") != nullptr; },
       [](app::ClientFrame& f) { tap(*pageField(f.client, "login")); }},
      {"typing the login", always, [](app::ClientFrame&) { type(kPellixLogin); }},
      {"the password field",
       [](app::VompMobile& c) { return pageField(c, "login")->text() == kPellixLogin; },
       [](app::ClientFrame& f) { tap(*pageField(f.client, "password")); }},
      {"typing the password", always, [](app::ClientFrame&) { type(kPellixPassword); }},
      {"sending the form",
       [](app::VompMobile& c) { return pageField(c, "password")->text() == kPellixPassword; },
       [](app::ClientFrame& f) { tap(*pageView(f.client)->forms()[0].submit); }},
      {"the lobby",
       [](app::VompMobile& c) {
         auto s = service(c);
         return lobbyShown(c) && s && !s->currentTables.empty() && notesShown(c).empty();
       },
       [](app::ClientFrame&) {}},
  };
}

// On the log-in screen once `shown` holds (`what`): the known account's address and password
// typed into its fields by taps and typing; `filledIn` acts once both show them.
inline std::vector<ClientStep> logInScreenSteps(const std::string& what,
                                                std::function<bool(app::VompMobile&)> shown,
                                                const std::string& filledWhat,
                                                std::function<void(app::ClientFrame&)> filledIn) {
  auto always = [](app::VompMobile&) { return true; };
  auto screen = [](app::VompMobile& c) { return activeScreen<app::LoginView>(c); };
  return {
      {what, std::move(shown), [=](app::ClientFrame& f) { tap(*screen(f.client)->logininput); }},
      {"typing the e-mail", always, [](app::ClientFrame&) { type(kPellixLogin); }},
      {"the password input",
       [=](app::VompMobile& c) { return screen(c)->logininput->text() == kPellixLogin; },
       [=](app::ClientFrame& f) { tap(*screen(f.client)->passinput); }},
      {"typing the password", always, [](app::ClientFrame&) { type(kPellixPassword); }},
      {filledWhat,
       [=](app::VompMobile& c) { return screen(c)->passinput->text() == kPellixPassword; },
       std::move(filledIn)},
  };
}

// `first`, then `more`, as one run.
inline std::vector<ClientStep> then(std::vector<ClientStep> first, std::vector<ClientStep> more) {
  first.insert(first.end(), std::make_move_iterator(more.begin()),
               std::make_move_iterator(more.end()));
  return first;
}

// From the lobby of the Pellix account to the lobby of an e-mail account (a free one, with the
// shop of its own): the profile's log-out leads to the log-in screen, which is filled in by taps
// and typing.
inline std::vector<ClientStep> emailLogInSteps() {
  auto login = [](app::VompMobile& c) { return activeScreen<app::LoginView>(c); };
  return then(
      then({{"the profile's log-out", [](app::VompMobile&) { return true; },
             [](app::ClientFrame& f) {
               f.client.facade()->sendNotification(app::ApplicationFacade::START_AUTHORIZATION, {},
                                                   "profile_login");
             }}},
           logInScreenSteps(
               "the log-in screen", [=](app::VompMobile& c) { return login(c) != nullptr; },
               "entering", [=](app::ClientFrame& f) { tap(*login(f.client)->enterButton()); })),
      {{"the e-mail account's lobby",
        [=](app::VompMobile& c) {
          auto s = service(c);
          return !login(c) && lobbyShown(c) && s && !s->currentTables.empty() &&
                 notesShown(c).empty();
        },
        [](app::ClientFrame&) {}}});
}

// The tile of the first chip item of the shop on screen (the video tile, when there is one, is not
// for sale); null while the shop or its tiles are not there.
inline std::shared_ptr<app::ShopItemRendererItem> chipTile(app::VompMobile& c) {
  auto s = activeScreen<app::ShopView>(c);
  if (!s) return nullptr;
  const core::Value items = s->list()->dataProvider();
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (core::toText(items.at(i).get("id")) == "ad") continue;
    auto tile =
        std::dynamic_pointer_cast<app::ShopItemRendererItem>(s->list()->rendererFor(int(i)));
    if (tile && tile->button() && tile->button()->visible()) return tile;
  }
  return nullptr;
}

}  // namespace vomp::testing
