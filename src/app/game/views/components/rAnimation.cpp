/*
 * Moves four backs per receiver from the dealer's seat to the receiver's, fading them out on the
 * way. An object plays once: start() builds one parallel timeline, and its completion, rstop() or
 * an empty receiver list all lead to finish(), which clears up and calls onEnd.
 */
#include "app/game/views/components/rAnimation.h"

#include "display/Juggler.h"
#include "display/Tween.h"

namespace vomp::app {

rAnimation::~rAnimation() = default;

// An index outside the list falls back to the first seat, and an empty list to the origin.
display::Point rAnimation::place(int seat) const {
  if (seats_.empty()) return {0, 0};
  if (seat < 0 || seat >= static_cast<int>(seats_.size())) return seats_.front();
  return seats_[static_cast<std::size_t>(seat)];
}

void rAnimation::start(int dealer, const std::vector<int>& receivers, Done onEnd) {
  if (started_) return;
  started_ = true;
  onEnd_ = std::move(onEnd);
  const display::Point from = place(dealer);
  for (std::size_t i = 0; i < receivers.size() * 4; ++i) {
    auto back = RubashkaImage::create();
    back->setPosition(from.x, from.y);
    addChild(back);
    backs_.push_back(back);
  }
  if (receivers.empty()) {
    std::weak_ptr<display::DisplayObject> weak = weak_from_this();
    // Put off to the next frame, so onEnd does not run inside start().
    emptyEnd_ = juggler_.nextFrame([this, weak] {
      if (weak.lock()) finish();
    });
    return;
  }
  display::Timeline::Members moves;
  for (std::size_t k = 0; k < receivers.size(); ++k) {
    const display::Point to = place(receivers[k]);
    for (std::size_t j = 0; j < 4; ++j) {
      // Backs lie in fours by receiver: k = 1, j = 2 takes backs_[6].
      auto t = display::Tween::create(backs_[4 * k + j], kMoveSeconds[j], "easeOut");
      t->animate("x", to.x).animate("y", to.y);
      t->animate("alpha", 0);
      moves.push_back(t);
    }
  }
  timeline_ = display::Timeline::parallel(std::move(moves));
  std::weak_ptr<display::DisplayObject> weak = weak_from_this();
  timeline_->onComplete([this, weak] {
    if (weak.lock()) finish();
  });
  juggler_.add(timeline_);
}

void rAnimation::rstop() {
  if (!started_ || ended_) return;
  if (timeline_) juggler_.remove(timeline_);
  finish();
}

void rAnimation::finish() {
  if (ended_) return;
  ended_ = true;
  emptyEnd_.cancel();
  if (timeline_) juggler_.remove(timeline_);
  timeline_.reset();
  removeChildren();
  backs_.clear();
  seats_.clear();
  // Moved out and called last, when the state is already cleared; an rstop() from the callback
  // returns at once.
  Done cb = std::move(onEnd_);
  onEnd_ = nullptr;
  if (cb) cb();
}

}  // namespace vomp::app
