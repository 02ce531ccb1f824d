#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ui/Alert.h"

namespace vomp::app {

// An outsider asks to join the locked table: the outsider's picture address, name, level and
// balance (empty where the game hides balances), with a yes and a no button.
class EnterGameRequestDialog {
 public:
  struct Data {
    std::string title;
    std::string avatarUrl;
    std::string name;
    std::string level;
    std::string balance;
    std::string yesLabel;
    std::string noLabel;
  };

  // The dialog: the title, then name, level and (when not empty) balance on their own lines.
  static ui::AlertPtr create(const Data& data, std::function<void()> yes, std::function<void()> no);
};

}  // namespace vomp::app
