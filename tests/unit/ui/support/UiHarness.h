/*
 * Sets up a UI tree for tests on a 480 by 800 stage, where time stands still until the scheduler
 * is advanced, as frame and drag do. The juggler and the context share that one scheduler, and
 * touches go straight to the stage, so a test acts, lays out and then reads the result.
 */
#pragma once

#include <memory>

#include "display/Juggler.h"
#include "display/Stage.h"
#include "display/TextMeasure.h"
#include "platform/ManualScheduler.h"
#include "ui/Component.h"
#include "ui/PopUpManager.h"
#include "ui/Root.h"
#include "ui/TextInputSource.h"
#include "ui/UiContext.h"

namespace vomp::ui::testing {

// A stage with a Root on a manual clock, and synthetic fingers.
struct UiHarness {
  // Declared before the members that use it, so it is built first and destroyed last.
  platform::ManualScheduler scheduler;
  display::Juggler juggler{scheduler};
  TextInputSource text;
  display::StagePtr stage = display::Stage::create(480, 800);
  RootPtr root;

  explicit UiHarness(Theme* theme = nullptr) {
    UiContext c;
    c.scheduler = &scheduler;
    c.juggler = &juggler;
    c.theme = theme;
    c.measure = std::make_shared<display::ApproximateTextMeasure>();
    c.textInput = &text;
    root = Root::create(c);
    root->attachTo(stage);
  }

  void frame(std::int64_t ms = 17) { scheduler.advance(ms); }
  void layout() { root->validateNow(); }

  display::Point centre(const display::DisplayObject& o) {
    const display::Rect b = o.getBounds(nullptr);
    return {b.x + b.width / 2, b.y + b.height / 2};
  }
  void tap(const display::DisplayObject& o, int id = 1) {
    // centre reads the bounds, so they must be current; the second pass settles what the touch
    // changed.
    layout();
    const display::Point p = centre(o);
    stage->touchBegan(id, p.x, p.y);
    stage->touchEnded(id, p.x, p.y);
    layout();
  }
  // A drag from `from` by (dx, dy) in `steps` moves, each `msPerStep` apart.
  void drag(display::Point from, double dx, double dy, int steps = 5, std::int64_t msPerStep = 16,
            int id = 1) {
    stage->touchBegan(id, from.x, from.y);
    for (int i = 1; i <= steps; ++i) {
      scheduler.advance(msPerStep);
      // With dx 100 and 5 steps the moves land at 20, 40, 60, 80 and 100, so the last one is
      // already at the end point.
      stage->touchMoved(id, from.x + dx * i / steps, from.y + dy * i / steps);
    }
    stage->touchEnded(id, from.x + dx, from.y + dy);
  }
};

}  // namespace vomp::ui::testing
