/*
 * Connects the profile screen to the application. A notification hands the screen over, bind
 * attaches to its events and asks the service for the player's record, and UPDATE_CABINET then
 * makes fill write the texts, icon, avatar and counters. The screen's events travel the other way,
 * as notifications that start the log-in or carry a new nickname or avatar. Updates that come
 * before a screen is bound are dropped. The listener list belongs to the screen held in view_, so
 * bind changes both together.
 */
#include "app/game/views/CabinetMediator.h"

#include "app/AppServices.h"
#include "app/game/ApplicationFacade.h"
#include "app/game/models/AuthProxy.h"
#include "app/game/models/GamerProxy.h"
#include "app/game/models/L.h"
#include "app/game/models/ServiceProxy.h"
#include "app/game/models/vo/AuthData.h"
#include "app/screens/ProfileView.h"
#include "app/utils/Assets.h"
#include "app/utils/CurrencyFormatterEx.h"
#include "app/utils/NetIcon.h"
#include "mvc/Facade.h"
#include "ui/Screen.h"

namespace vomp::app {

using core::Value;

namespace {

// A counter as shown: its text, or "0" when the answer has none.
std::string counter(const Value& cabinet, const char* field) {
  // A missing field and one whose text is empty both give "0", so a line does not end in a bare
  // label; 12 gives "12".
  const Value v = cabinet.get(field);
  return core::defined(v) && !core::toText(v).empty() ? core::toText(v) : "0";
}

}  // namespace

CabinetMediator::CabinetMediator(mvc::Facade& facade) : mvc::Mediator(facade, NAME) {}

CabinetMediator::~CabinetMediator() {
  unlisten();
}

std::vector<std::string> CabinetMediator::listNotificationInterests() const {
  return {SET_VIEW_COMPONENT_CABINET, ServiceProxy::UPDATE_CABINET, ServiceProxy::UPDATE_LANG,
          ApplicationFacade::OPEN_CABINET};
}

void CabinetMediator::handleNotification(const mvc::Notification& note) {
  if (note.getName() == SET_VIEW_COMPONENT_CABINET) {
    std::shared_ptr<ProfileView> view;
    // The screen may arrive as the general screen pointer or as the profile type itself. A screen
    // of another kind fails the cast and leaves view null, and the current binding stays as it
    // was.
    if (const auto* screen = note.objectAs<ui::ScreenPtr>())
      view = std::dynamic_pointer_cast<ProfileView>(*screen);
    else if (const auto* profile = note.objectAs<std::shared_ptr<ProfileView>>())
      view = *profile;
    if (view) bind(std::move(view));
    return;
  }
  if (note.getName() == ServiceProxy::UPDATE_CABINET && view_) fill(note.getBody());
}

void CabinetMediator::onRemove() {
  unlisten();
}

void CabinetMediator::bind(std::shared_ptr<ProfileView> view) {
  // Must run before view_ changes: unlisten removes the stored ids from the screen view_ holds,
  // and the old screen's ids do not belong to the new one.
  unlisten();
  view_ = std::move(view);
  auto on = [this](const char* type, std::function<void(display::Event&)> fn) {
    listeners_.emplace_back(type, view_->addEventListener(type, std::move(fn)));
  };
  on(ProfileView::PROFILE_LOGIN_CLICKED, [this](display::Event&) {
    // One log-in step per binding: a second tap while it runs starts nothing.
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
      if (it->first != ProfileView::PROFILE_LOGIN_CLICKED) continue;
      view_->removeEventListener(it->first, it->second);
      // Erasing invalidates the iterator, hence the break; bind adds one entry of this type, so no
      // second one is missed.
      listeners_.erase(it);
      break;
    }
    sendNotification(ApplicationFacade::START_AUTHORIZATION, Value(), "profile_login");
  });
  on(ProfileView::USER_SET_NEW_NICK, [this](display::Event& e) {
    sendNotification(ApplicationFacade::USER_SET_NICK, Value(core::toText(e.data())));
  });
  on(ProfileView::USER_SET_NEW_AVATAR, [this](display::Event& e) {
    sendNotification(ApplicationFacade::USER_SET_AVATAR, Value(core::toText(e.data())));
  });
  auto auth = facade().retrieve<AuthProxy>(AuthProxy::NAME);
  view_->showChangeControls(auth && auth->getData()->network == "guest");
  if (auto* app = ApplicationFacade::of(facade())) {
    // A choice of source is offered when the picker has both a library and a camera; with no
    // picker the screen keeps its own setting.
    if (AppServices* services = app->services(); services && services->imagePicker)
      view_->setChooseSource(services->imagePicker->canBrowseLibrary() &&
                             services->imagePicker->canUseCamera());
  }
  // Asked last, once view_ is set, because handleNotification drops an UPDATE_CABINET that finds
  // no screen.
  if (auto service = facade().retrieve<ServiceProxy>(ServiceProxy::NAME)) service->getCabinetData();
}

void CabinetMediator::unlisten() {
  if (!view_) return;
  for (const auto& [type, id] : listeners_) view_->removeEventListener(type, id);
  listeners_.clear();
}

// Expects view_ to be set, which handleNotification checks. The network decides the account part:
// "guest" shows a text and the ls2 button label, a named network its icon, and an empty name the
// account's login. A missing AuthProxy counts as a guest, and a missing GamerProxy gives an empty
// name and avatar and a balance of 0.
void CabinetMediator::fill(const Value& body) {
  auto service = facade().retrieve<ServiceProxy>(ServiceProxy::NAME);
  // The record the notification carries is the session's own copy; without one, the copy kept.
  const Value cabinet = body.isMap() ? body : (service ? service->cabinet_data : Value::map());
  auto auth = facade().retrieve<AuthProxy>(AuthProxy::NAME);
  const std::string network = auth ? auth->getData()->network : "guest";
  ProfileView& v = *view_;

  if (network == "guest") {
    v.lbl2()->setVisible(true);
    v.lbl2()->setText(L::s("ls4"));
    v.sicon()->setVisible(false);
    v.loginButton()->setLabel(L::s("ls2"));
  } else if (!network.empty()) {
    v.lbl2()->setVisible(false);
    if (auto icon = netIconTexture(network)) v.sicon()->setTexture(Assets::getTexture(*icon));
    v.sicon()->setVisible(true);
    v.loginButton()->setLabel(L::s("ls3"));
  } else {
    v.lbl2()->setVisible(true);
    v.lbl2()->setText(auth ? auth->getData()->login : std::string());
    v.sicon()->setVisible(false);
    v.loginButton()->setLabel(L::s("ls3"));
  }
  v.lbl1()->setText(L::s("ls1"));

  auto gamer = facade().retrieve<GamerProxy>(GamerProxy::NAME);
  v.userName()->setText(gamer ? core::toText(gamer->userData.get("first_name")) : std::string());
  v.setAvatar(gamer ? gamer->avatarSrc() : std::string());
  v.balanceLine()->setText(L::s("lbalance") + " " +
                           CurrencyFormatterEx::formatRange(gamer ? gamer->balance() : 0,
                                                            CurrencyFormatterEx::currencySymbol,
                                                            false));
  v.gamesLine()->setText(L::s("lshopcount") + " " + counter(cabinet, "playcount"));
  v.moneyRateLine()->setText(L::s("lcabinetgrates") + " " + counter(cabinet, "moneyrate"));
  v.playRateLine()->setText(L::s("lcabinetmrates") + " " + counter(cabinet, "playrate"));
  // A level the server left out shows as 0, like the other counters.
  v.levelLine()->setText(L::s("lmylevel") + " " + counter(cabinet, "level"));
  v.invalidate();
}

}  // namespace vomp::app
