#pragma once

#include <memory>
#include <string>

#include "ui/Button.h"

namespace vomp::app {

// A plain button of the table with a number of its own: a prompt gives each of its buttons its
// position in the prompt's list.
class GameSimpleButton : public ui::Button {
 public:
  static std::shared_ptr<GameSimpleButton> create(std::string label = {}) {
    auto b = std::shared_ptr<GameSimpleButton>(new GameSimpleButton());
    b->setLabel(std::move(label));
    return b;
  }

  int index = 0;
  void setBlabel(std::string text) { setLabel(std::move(text)); }

 protected:
  GameSimpleButton() = default;
};

using GameSimpleButtonPtr = std::shared_ptr<GameSimpleButton>;

}  // namespace vomp::app
