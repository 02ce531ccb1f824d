#pragma once

#include "mvc/Command.h"

namespace vomp::app {

// Registers every proxy of the client in its fixed order; the session proxy takes hold of the game
// state when it registers, so the game state comes first.
class ModelPrepCommand : public mvc::Command {
 public:
  using Command::Command;
  void execute(const mvc::Notification& note) override;
};

}  // namespace vomp::app
