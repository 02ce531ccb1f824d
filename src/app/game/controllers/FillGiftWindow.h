#pragma once

#include "mvc/Command.h"

namespace vomp::app {

// Keeps the gift's recipient (the body) on the application mediator and loads the category named
// by the type.
class FillGiftWindow : public mvc::Command {
 public:
  using Command::Command;
  void execute(const mvc::Notification& note) override;
};

}  // namespace vomp::app
