/*
 * Ties the two away buttons of the options view to the EXIT_TEMP and RESUME_TEMP notifications and
 * rewrites the view's texts on update_lang. onRegister stores the listener ids that onRemove needs
 * later, and with a null view these methods do nothing.
 */
#include "app/game/views/GameOptionsMediator.h"

#include "app/game/controllers/GamerCommand.h"
#include "app/game/models/L.h"
#include "ui/UiEvents.h"

namespace vomp::app {

GameOptionsMediator::GameOptionsMediator(mvc::Facade& facade, gameOptionsPtr view)
    : mvc::Mediator(facade, NAME), view_(std::move(view)) {}

GameOptionsMediator::~GameOptionsMediator() {
  // The button listeners capture this, so they must be gone before the mediator is; after an
  // earlier onRemove the ids are 0 and nothing is removed twice.
  onRemove();
}

std::vector<std::string> GameOptionsMediator::listNotificationInterests() const {
  return {"update_lang"};
}

void GameOptionsMediator::onRegister() {
  if (!view_) return;
  // The two away buttons swap places; nothing shows them in this client.
  exitId_ = view_->exitTemp->addEventListener(ui::events::TRIGGERED, [this](display::Event&) {
    view_->exitTemp->setVisible(false);
    view_->resumeTemp->setVisible(true);
    sendNotification(GamerCommand::EXIT_TEMP);
  });
  resumeId_ = view_->resumeTemp->addEventListener(ui::events::TRIGGERED, [this](display::Event&) {
    view_->resumeTemp->setVisible(false);
    view_->exitTemp->setVisible(true);
    sendNotification(GamerCommand::RESUME_TEMP);
  });
}

void GameOptionsMediator::onRemove() {
  if (!view_) return;
  // An id of 0 means no listener was added.
  if (exitId_) view_->exitTemp->removeEventListener(ui::events::TRIGGERED, exitId_);
  if (resumeId_) view_->resumeTemp->removeEventListener(ui::events::TRIGGERED, resumeId_);
  exitId_ = resumeId_ = 0;
}

void GameOptionsMediator::handleNotification(const mvc::Notification& note) {
  if (note.getName() != "update_lang" || !view_) return;
  view_->titleLabel->setText(L::s("lgameoptions"));
  view_->s1Label->setText(L::s("lalwayshelp"));
  view_->s2Label->setText(L::s("lalwaysfold"));
  view_->s3Label->setText(L::s("lalwaysfivesix"));
  view_->resumeTemp->setBlabel(L::s("bbacktogame"));
  view_->exitTemp->setBlabel(L::s("lgotemp"));
}

}  // namespace vomp::app
