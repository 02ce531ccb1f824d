#pragma once

#include "mvc/Command.h"

namespace vomp::app {

// Loads the first texts and waits on the root view: "assets_complete" builds the navigator and,
// on a first run, asks for the language; the settled language registers the application mediator
// and sends "update_lang".
class ViewPrepCommand : public mvc::Command {
 public:
  using Command::Command;
  void execute(const mvc::Notification& note) override;
};

}  // namespace vomp::app
