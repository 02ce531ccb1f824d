#pragma once

#include "mvc/Command.h"

namespace vomp::app {

// Points the client at one game and one account kind: the orientation, the texts and currency
// symbol of the account kind, the server entry, and a fresh network start.
class ChangeGameCommand : public mvc::Command {
 public:
  using Command::Command;
  // Body: the game code ("vomp" or "kesta") as text.
  void execute(const mvc::Notification& note) override;
};

}  // namespace vomp::app
