/*
 * Runs two steps on one timeline: the cards slide together, then fly to the target, each step
 * lasting `phase`. What the end needs sits in a shared state that the completion handler holds, so
 * it works after the caller drops the object.
 */
#include "app/game/views/components/CardsToWinUserAnimation.h"

#include "display/Sprite.h"
#include "display/Tween.h"

namespace vomp::app {

std::shared_ptr<CardsToWinUserAnimation> CardsToWinUserAnimation::create(
    const TableEnv& env, const std::vector<display::DisplayObjectPtr>* cards, double x, double y,
    Done onEnd, int gather, double phase) {
  auto a = std::shared_ptr<CardsToWinUserAnimation>(new CardsToWinUserAnimation());
  if (!cards || cards->empty()) {
    a->state_->finished = true;
    return a;
  }
  a->state_->cards = *cards;
  a->state_->onEnd = std::move(onEnd);
  a->begin(env, x, y, gather, phase);
  return a;
}

void CardsToWinUserAnimation::begin(const TableEnv& env, double x, double y, int gather,
                                    double phase) {
  auto& cards = state_->cards;
  env.send(PLAY_ACTION_SOUND, core::Value(), SOUND_TYPE);
  // With four cards, -1 or 4 falls back to the last card, which is not raised. A valid index also
  // brings its card to the front.
  const bool byPosition = gather >= 0 && gather < static_cast<int>(cards.size());
  const display::DisplayObjectPtr g =
      byPosition ? cards[static_cast<std::size_t>(gather)] : cards.back();
  if (byPosition && g) {
    if (display::Sprite* parent = g->parent()) parent->raiseToTop(g);
  }
  // If the gather card is null, the cards slide straight to the target.
  const double gx = g ? g->x() : x, gy = g ? g->y() : y;
  display::Timeline::Members slide, fly;
  for (const auto& c : cards) {
    if (!c) continue;
    auto t1 = display::Tween::create(c, phase, "easeOut");
    t1->animate("x", gx).animate("y", gy);
    slide.push_back(t1);
    auto t2 = display::Tween::create(c, phase, "easeIn");
    t2->animate("x", x).animate("y", y);
    fly.push_back(t2);
  }
  auto timeline = display::Timeline::series(
      {display::Timeline::parallel(std::move(slide)), display::Timeline::parallel(std::move(fly))});
  timeline->onComplete([state = state_] {
    if (state->finished) return;
    state->finished = true;
    for (const auto& c : state->cards)
      if (c) c->setVisible(false);
    // The callback is moved out before it runs, so whatever it captured is freed once it returns
    // and the state cannot call it twice.
    Done cb = std::move(state->onEnd);
    state->onEnd = nullptr;
    if (cb) cb();
  });
  if (env.juggler) {
    env.juggler->add(timeline);
  } else {
    // Nothing would advance the timeline without a juggler, so it is ended here.
    timeline->stop(true);
  }
}

}  // namespace vomp::app
