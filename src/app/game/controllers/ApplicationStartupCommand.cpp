#include "app/game/controllers/ApplicationStartupCommand.h"

#include "app/game/controllers/ModelPrepCommand.h"
#include "app/game/controllers/ViewPrepCommand.h"

namespace vomp::app {

void ApplicationStartupCommand::initializeMacroCommand() {
  addSubCommand<ModelPrepCommand>();
  addSubCommand<ViewPrepCommand>();
}

}  // namespace vomp::app
