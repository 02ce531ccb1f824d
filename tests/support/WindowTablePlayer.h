#pragma once

// One player at the window for the end-to-end table tests: picks the cards a question asks for,
// then presses the prompt's first enabled button, one tap at a time with a few frames between,
// as a person would.

#include <algorithm>
#include <memory>

#include "app/VompMobile.h"
#include "app/game/views/GamerMediator.h"
#include "app/game/views/TableMediator.h"
#include "app/game/views/components/GameAlert.h"
#include "app/game/views/components/Gamer.h"

#include "support/ClientWindow.h"

namespace vomp::testing {

inline std::shared_ptr<app::GamerMediator> playerControls(app::VompMobile& c) {
  return c.facade()->retrieveMediatorAs<app::GamerMediator>(app::GamerMediator::NAME);
}
inline std::shared_ptr<app::TableMediator> tableView(app::VompMobile& c) {
  return c.facade()->retrieveMediatorAs<app::TableMediator>(app::TableMediator::NAME);
}

// The prompt of the overlay, when one is open and shown.
inline app::GameAlert* openPromptOf(app::Gamer& g) {
  auto& a = g.alertInstance;
  return a && a->parent() == &g && a->visible() && g.visible() ? a.get() : nullptr;
}

struct WindowTablePlayer {
  int cooldown = 0;
  int taps = 0;
  int pause = 12;  // frames between two taps
  void frame(app::Gamer& g, const PixelScale& scale) {
    if (cooldown > 0) {
      --cooldown;
      return;
    }
    std::size_t wanted = 0;
    for (std::size_t i = 0; i < g.cardsImages.size(); ++i) {
      const auto mode = g.cardHandler(i);
      if (mode != app::Gamer::Select::None) wanted = mode == app::Gamer::Select::Two ? 2 : 1;
    }
    if (g.cardsPanel->visible() && g.selectedCardsIndexes.size() < wanted) {
      for (std::size_t i = 0; i < g.cardsImages.size(); ++i) {
        if (g.cardHandler(i) == app::Gamer::Select::None) continue;
        if (std::find(g.selectedCardsIndexes.begin(), g.selectedCardsIndexes.end(),
                      static_cast<int>(i)) != g.selectedCardsIndexes.end())
          continue;
        tap(*g.cardsImages[i], scale);
        ++taps;
        cooldown = pause;
        return;
      }
    }
    app::GameAlert* p = openPromptOf(g);
    if (!p) return;
    for (const auto& b : p->buttons()) {
      if (b->isEnabled() && b->visible()) {
        tap(*b, scale);
        ++taps;
        cooldown = pause;
        return;
      }
    }
  }
};

}  // namespace vomp::testing
