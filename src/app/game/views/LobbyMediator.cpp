/*
 * Links the lobby view to the game in both directions. View events arrive through listeners added
 * on registration and leave as a change-game notification or a share request. In the other
 * direction, a language change makes the view reload its texts, while the other two notifications
 * rewrite the balance from the gamer model. The stored listener ids are what removal needs to
 * detach them again.
 */
#include "app/game/views/LobbyMediator.h"

#include "app/AppServices.h"
#include "app/game/ApplicationFacade.h"
#include "app/game/models/GamerProxy.h"
#include "app/game/models/L.h"
#include "app/utils/CurrencyFormatterEx.h"
#include "app/utils/D.h"

namespace vomp::app {

LobbyMediator::LobbyMediator(mvc::Facade& facade, MainViewPtr view)
    : Mediator(facade, NAME), view_(std::move(view)) {}

LobbyMediator::~LobbyMediator() {
  // Detaches here as well, because the listeners capture this and the shared view can outlive the
  // mediator.
  onRemove();
}

std::vector<std::string> LobbyMediator::listNotificationInterests() const {
  return {ApplicationFacade::OPEN_LOBBY, GamerProxy::SET_BALANCE, "update_lang"};
}

void LobbyMediator::onRegister() {
  // A non-empty list means already registered; adding the listeners again would make one click
  // share twice.
  if (!view_ || !listeners_.empty()) return;
  listeners_.emplace_back(
      ButtonBar::CHANGE_GAME,
      view_->addEventListener(ButtonBar::CHANGE_GAME, [this](display::Event& e) {
        sendNotification(ApplicationFacade::CHANGE_GAME_COMMAND, e.data());
      }));
  listeners_.emplace_back(
      ButtonBar::SHARE_CLICKED,
      view_->addEventListener(ButtonBar::SHARE_CLICKED, [this](display::Event&) { share(); }));
}

void LobbyMediator::onRemove() {
  if (view_)
    for (const auto& [type, id] : listeners_) view_->removeEventListener(type, id);
  listeners_.clear();
}

std::string LobbyMediator::balanceText(double balance, const std::string& symbol) {
  // Always number then symbol here, whatever the money text's own order says.
  return core::toText(core::Value(balance)) + symbol;
}

void LobbyMediator::handleNotification(const mvc::Notification& note) {
  const std::string& name = note.getName();
  if (name == "update_lang") {
    if (view_) view_->updateLang();
    return;
  }
  // "open_lobby" and "set_balance".
  auto gamer = facade().retrieve<GamerProxy>(GamerProxy::NAME);
  // Nothing is queued when a part is absent, since each later notification writes the whole
  // balance afresh.
  if (!gamer || !view_ || !view_->buttonHolder) return;
  view_->buttonHolder->avatar_holder->setBalance(
      balanceText(gamer->balance(), CurrencyFormatterEx::currencySymbol));
}

void LobbyMediator::share() {
  auto* app = ApplicationFacade::of(facade());
  AppServices* services = app ? app->services() : nullptr;
  if (!services) return;
  // The link is the fixed address of the web host: nothing of the user goes into it.
  const std::string link = services->settings.getString("web_host") + SHARE_PATH;
  // A missing share service and a share that reports failure end in the same warning.
  if (!services->share || !services->share->share(L::s("lsharestring"), link)) {
    D::warn("LobbyMediator: nothing to share with on this platform");
  }
}

}  // namespace vomp::app
