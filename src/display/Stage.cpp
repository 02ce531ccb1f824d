/*
 * Turns pointer input into touch events and remembers the state between calls. touches_ holds the
 * pressed pointers by id, each with the target found when it began, and hover_ holds the last
 * position of an unpressed mouse. Targets are held weakly, so a pending touch does not keep a
 * removed object alive. State is updated before listeners run, since they may call back into the
 * stage.
 */
#include "display/Stage.h"

namespace vomp::display {

void Stage::setSize(double width, double height) {
  width_ = width;
  height_ = height;
  redraw_ = true;
  dispatchEventWith(RESIZE, false, core::Value::object({{"width", width}, {"height", height}}));
}

DisplayObjectPtr Stage::hitTest(Point local) {
  if (!visible() || !touchable()) return nullptr;
  if (auto hit = Sprite::hitTest(local)) return hit;
  return shared_from_this();
}

void Stage::dispatchTouch(const Touch& changed, const DisplayObjectPtr& to) {
  // A target that left this stage since the touch began hears nothing more.
  if (!to || to->stage() != this) return;
  // The changed touch comes first; the others follow as stationary copies, leaving the stored
  // phases alone.
  std::vector<Touch> list{changed};
  for (const auto& [id, t] : touches_) {
    if (id == changed.id) continue;
    Touch other = t;
    other.phase = TouchPhase::Stationary;
    list.push_back(other);
  }
  TouchEvent e(std::move(list));
  to->dispatchEvent(e);
}

void Stage::touchBegan(int id, double x, double y) {
  // A press ends the hover without an event, so the next hover starts with no previous position.
  if (id == kMouseId) hover_.reset();
  Touch t;
  t.id = id;
  t.phase = TouchPhase::Began;
  t.globalX = t.previousGlobalX = x;
  t.globalY = t.previousGlobalY = y;
  auto target = hitTest({x, y});
  t.target = target;
  touches_[id] = t;
  dispatchTouch(t, target);
}

void Stage::touchMoved(int id, double x, double y) {
  auto it = touches_.find(id);
  if (it == touches_.end()) return;
  Touch& t = it->second;
  t.previousGlobalX = t.globalX;
  t.previousGlobalY = t.globalY;
  t.globalX = x;
  t.globalY = y;
  t.phase = TouchPhase::Moved;
  // A copy, because a listener may end this touch and erase the map entry that t refers to.
  const Touch copy = t;
  dispatchTouch(copy, copy.target.lock());
}

void Stage::touchEnded(int id, double x, double y) {
  auto it = touches_.find(id);
  if (it == touches_.end()) return;
  Touch t = it->second;
  // Erased before the dispatch, so activeTouches() no longer counts it when listeners run.
  touches_.erase(it);
  t.previousGlobalX = t.globalX;
  t.previousGlobalY = t.globalY;
  t.globalX = x;
  t.globalY = y;
  t.phase = TouchPhase::Ended;
  dispatchTouch(t, t.target.lock());
}

void Stage::hover(double x, double y) {
  if (touches_.count(kMouseId)) return;  // a pressed mouse moves, it does not hover
  Touch t;
  t.id = kMouseId;
  t.phase = TouchPhase::Hover;
  t.previousGlobalX = hover_ ? hover_->globalX : x;
  t.previousGlobalY = hover_ ? hover_->globalY : y;
  t.globalX = x;
  t.globalY = y;
  auto target = hitTest({x, y});
  t.target = target;
  DisplayObjectPtr old = hover_ ? hover_->target.lock() : nullptr;
  hover_ = t;
  // Going from A to B, A is told first, with a touch that already names B as its target.
  if (old && old != target) dispatchTouch(t, old);
  dispatchTouch(t, target);
}

void Stage::hoverEnded() {
  if (!hover_) return;
  Touch t = *hover_;
  hover_.reset();
  // Locked before the reset below, which would lose the object to notify.
  DisplayObjectPtr old = t.target.lock();
  t.target.reset();
  dispatchTouch(t, old);
}

}  // namespace vomp::display
