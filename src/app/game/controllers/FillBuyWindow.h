#pragma once

#include "mvc/Command.h"

namespace vomp::app {

// The shop's loads and taps: type "BUY" with a product id (or "ad") as body handles a tile tap;
// any other type loads the category of that name.
class FillBuyWindow : public mvc::Command {
 public:
  using Command::Command;
  void execute(const mvc::Notification& note) override;
};

}  // namespace vomp::app
