#pragma once

#include "mvc/Command.h"

namespace vomp::app {

// "startup": the models first, then the views, on the same notification.
class ApplicationStartupCommand : public mvc::MacroCommand {
 public:
  using MacroCommand::MacroCommand;

 protected:
  void initializeMacroCommand() override;
};

}  // namespace vomp::app
