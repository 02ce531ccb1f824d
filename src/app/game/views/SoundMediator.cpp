/*
 * Turns each action-sound request into at most one vibration and one sound. Both are gated by
 * preferences read from the gamer proxy at the moment of the request, so a changed setting applies
 * from the next request on.
 */
#include "app/game/views/SoundMediator.h"

#include "app/game/ApplicationFacade.h"
#include "app/game/models/GamerProxy.h"
#include "mvc/Facade.h"
#include "platform/Sound.h"
#include "platform/Vibration.h"

namespace vomp::app {

SoundMediator::SoundMediator(mvc::Facade& facade, platform::Sound* sound,
                             platform::Vibration* vibration)
    : mvc::Mediator(facade, NAME), sound_(sound), vibration_(vibration) {}

std::vector<std::string> SoundMediator::listNotificationInterests() const {
  return {ApplicationFacade::PLAY_ACTION_SOUND, ApplicationFacade::PLAY_MUSIC_SOUND,
          ApplicationFacade::STOP_MUSIC_SOUND};
}

void SoundMediator::handleNotification(const mvc::Notification& note) {
  // The music requests stay silent: the client has no background music.
  if (note.getName() != ApplicationFacade::PLAY_ACTION_SOUND) return;
  // Vibration has its own preference and does not look at the sound name, so a player who has
  // muted the sounds still feels the turn.
  vibrateForTurn();
  playActionSound(note.getType());
}

void SoundMediator::playActionSound(const std::string& name) {
  auto gamer = facade().retrieve<GamerProxy>(GamerProxy::NAME);
  if (!sound_ || !gamer || !gamer->playActionSound()) return;
  // Only plain names reach the sounds folder; a file that does not load plays nothing.
  if (!platform::isSoundName(name)) return;
  sound_->play(name);
}

void SoundMediator::vibrateForTurn() {
  auto gamer = facade().retrieve<GamerProxy>(GamerProxy::NAME);
  if (!vibration_ || !gamer || !gamer->playActionVibro()) return;
  // The empty check keeps two ids that are both still unset from comparing equal and passing for
  // the local player's turn.
  const bool myTurn = !gamer->nextStepper.empty() && gamer->nextStepper == gamer->gamerUid;
  if (!myTurn) return;
  vibration_->vibrate(2, kPulseMs);
}

}  // namespace vomp::app
