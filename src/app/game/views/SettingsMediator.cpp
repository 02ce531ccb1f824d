/*
 * Ties the settings screen to the stored sound, vibration and language choices while that screen
 * is open. A notification delivers the screen, which is bound until it completes, another one
 * replaces it, or the mediator is removed or destroyed. Switch changes go straight to the gamer
 * model. A language choice reloads the language data first and is then announced, and that
 * announcement also comes back here to refresh the bound screen.
 */
#include "app/game/views/SettingsMediator.h"

#include "app/Constants.h"
#include "app/game/models/GamerProxy.h"
#include "app/game/models/LangProxy.h"
#include "app/game/models/ServiceProxy.h"
#include "app/screens/SettingsView.h"
#include "mvc/Facade.h"
#include "ui/Screen.h"
#include "ui/ToggleSwitch.h"
#include "ui/UiEvents.h"

namespace vomp::app {

SettingsMediator::SettingsMediator(mvc::Facade& facade) : mvc::Mediator(facade, NAME) {}

SettingsMediator::~SettingsMediator() {
  unbind();
}

std::vector<std::string> SettingsMediator::listNotificationInterests() const {
  return {SET_VIEW_COMPONENT_SETTINGS, ServiceProxy::UPDATE_LANG};
}

void SettingsMediator::handleNotification(const mvc::Notification& note) {
  if (note.getName() == SET_VIEW_COMPONENT_SETTINGS) {
    const auto* screen = note.objectAs<ui::ScreenPtr>();
    // A screen of another type casts to null, which still releases the previous view and binds
    // nothing.
    if (screen) bind(std::dynamic_pointer_cast<SettingsView>(*screen));
    return;
  }
  if (note.getName() == ServiceProxy::UPDATE_LANG && view_) view_->updateLang();
}

void SettingsMediator::onRemove() {
  unbind();
}

void SettingsMediator::bind(std::shared_ptr<SettingsView> view) {
  // Releasing the old view first keeps listeners_ matched to a single view, since the ids in it
  // mean nothing to another dispatcher.
  unbind();
  if (!view) return;
  view_ = std::move(view);
  // The switches show the stored choices before anything listens, so showing them stores nothing.
  if (auto g = facade().retrieve<GamerProxy>(GamerProxy::NAME)) {
    view_->soundToogle()->setSelected(g->playActionSound());
    view_->vibroToogle()->setSelected(g->playActionVibro());
  }
  auto on = [this](const char* type, std::function<void(display::Event&)> fn) {
    listeners_.emplace_back(type, view_->addEventListener(type, std::move(fn)));
  };
  // Once the screen completes, its reference is dropped, so later language changes no longer reach
  // it.
  on(ui::events::COMPLETE, [this](display::Event&) { unbind(); });
  on(SettingsView::SET_SOUND, [this](display::Event& e) {
    if (auto g = facade().retrieve<GamerProxy>(GamerProxy::NAME))
      g->setPlayActionSound(core::truthy(e.data()));
  });
  on(SettingsView::SET_VIBRO, [this](display::Event& e) {
    if (auto g = facade().retrieve<GamerProxy>(GamerProxy::NAME))
      g->setPlayActionVibro(core::truthy(e.data()));
  });
  on(SettingsView::SET_LANG, [this](display::Event& e) { setLang(core::toText(e.data())); });
}

void SettingsMediator::unbind() {
  // Makes repeated calls harmless: completion, removal and the destructor may each arrive here,
  // and the move below leaves view_ null after the first.
  if (!view_) return;
  // The screen may be disposed while its complete event is still being delivered.
  auto view = std::move(view_);
  for (const auto& [type, id] : listeners_) view->removeEventListener(type, id);
  listeners_.clear();
}

void SettingsMediator::setLang(const std::string& lang) {
  if (lang.empty()) return;
  // A Pellix account keeps its own currency symbol in the new language.
  auto current = LangProxy::getInstance();
  // Read before the new language is set up, so the flag comes from the outgoing one; with no
  // current language it is false.
  const bool alternate = current && current->alternateSymbol;
  LangProxy::getInstance2(Constants::CURRENT_GAME, lang, alternate);
  LangProxy::setSavedLang(lang);
  if (auto service = facade().retrieve<ServiceProxy>(ServiceProxy::NAME))
    service->updateerrorStrs();
  // Sent last, so that receivers re-read their texts after the language and the service's error
  // strings have been updated.
  sendNotification(ServiceProxy::UPDATE_LANG);
}

}  // namespace vomp::app
