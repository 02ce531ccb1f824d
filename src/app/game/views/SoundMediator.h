#pragma once

#include <string>
#include <vector>

#include "mvc/Mediator.h"

namespace vomp::platform {
class Sound;
class Vibration;
}  // namespace vomp::platform

namespace vomp::app {

// Plays the short action sounds the table asks for by name, while the player keeps sound on. Each
// request plays on its own, overlapping what still plays. There is no background music, so the
// music requests do nothing. With a vibration motor and vibration on, a request made while the
// local player is next to move also gives two short pulses.
class SoundMediator : public mvc::Mediator {
 public:
  static constexpr const char* NAME = "SoundMediator";
  static constexpr int kPulseMs = 30;

  // Without `sound`, nothing plays; without `vibration`, nothing vibrates.
  SoundMediator(mvc::Facade& facade, platform::Sound* sound, platform::Vibration* vibration);

  std::vector<std::string> listNotificationInterests() const override;
  void handleNotification(const mvc::Notification& note) override;

 private:
  void playActionSound(const std::string& name);
  void vibrateForTurn();

  platform::Sound* sound_;
  platform::Vibration* vibration_;
};

}  // namespace vomp::app
