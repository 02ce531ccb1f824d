#pragma once

#include <memory>

#include "ui/Screen.h"

namespace vomp::app {

// The table screen: an empty screen with an anchor layout; the application mediator places the
// table area and the local player's panel on it. The back key belongs to the player's controls.
class GameView : public ui::Screen {
 public:
  static std::shared_ptr<GameView> create() {
    auto v = std::shared_ptr<GameView>(new GameView());
    v->build();
    return v;
  }

 protected:
  GameView() = default;

 private:
  void build();
};

using GameViewPtr = std::shared_ptr<GameView>;

}  // namespace vomp::app
