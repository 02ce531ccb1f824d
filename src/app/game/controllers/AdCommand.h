#pragma once

#include "mvc/Command.h"

namespace vomp::app {

// One rewarded view, step by step: "adview_request", "ad_delivered" and "adview_rewarded".
class AdCommand : public mvc::Command {
 public:
  using Command::Command;
  void execute(const mvc::Notification& note) override;
};

}  // namespace vomp::app
