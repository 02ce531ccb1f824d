#pragma once

#include "mvc/Command.h"

namespace vomp::app {

// The nickname change: without a type it asks the web host for the new name (body: the name);
// "success" (body: the accepted name) stores it for the guest, shows it everywhere and tells the
// game server; "fail" (body: an error text) shows the text.
class UserSetNick : public mvc::Command {
 public:
  using mvc::Command::Command;
  void execute(const mvc::Notification& note) override;
};

}  // namespace vomp::app
