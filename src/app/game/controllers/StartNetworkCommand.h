#pragma once

#include "mvc/Command.h"

namespace vomp::app {

// Opens the game-server session for a server entry with the current log-in record.
class StartNetworkCommand : public mvc::Command {
 public:
  using Command::Command;
  void execute(const mvc::Notification& note) override;
};

}  // namespace vomp::app
