#pragma once

#include "app/game/models/vo/PlayNames.h"
#include "core/Value.h"
#include "mvc/Command.h"

namespace vomp::app {

class GamerProxy;

// Runs for every "gamer_command": routes a public record by its step and a private record by its
// action list into "game_action" (table-wide) and "gamer_action" (the local player's hand and
// prompts), and passes chat lines on. The vocabulary of play (PlayNames) is reachable through it
// under the names the table components use, GamerCommand::GAME_ACTION and the rest.
class GamerCommand : public mvc::Command, public PlayNames {
 public:
  // Delay of the hand that follows a helicopter offer.
  static constexpr double kVertoletHandDelay = 0.2;

  using Command::Command;
  void execute(const mvc::Notification& note) override;

 private:
  void routePublic(const core::Value& record, GamerProxy& gp);
  void routePrivate(const core::Value& record, GamerProxy* gp);
  void routeAction(const std::string& action, const core::Value& record, GamerProxy* gp);
};

}  // namespace vomp::app
