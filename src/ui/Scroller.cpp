/*
 * Turns touches and wheel events on the owner into a clamped scroll position and reports changes
 * through onScroll. A touch is followed from Began to Ended; once it has moved far enough it
 * becomes a drag, and release() turns its last samples into a fling, a page turn or a plain stop.
 * Flings, page turns and scrollToPosition go through animateTo(), which runs one tween at a time
 * and writes through setScrollPosition(), so the range holds on every path. The owner must supply
 * view and content sizes first, since the range is zero until then.
 */
#include "ui/Scroller.h"

#include <algorithm>
#include <cmath>

#include "display/Juggler.h"
#include "ui/UiContext.h"
#include "ui/UiEvents.h"

namespace vomp::ui {

namespace {
// Only finger samples from this last stretch count towards the fling speed.
constexpr std::int64_t kVelocityWindowMs = 100;
constexpr double kStopVelocity = 0.02;  // points per ms
}  // namespace

// Both listeners capture this, so their ids are kept for the destructor to remove them from the
// owner.
Scroller::Scroller(Component& owner) : owner_(owner) {
  touchId_ = owner_.addEventListener(display::TouchEvent::TOUCH, [this](display::Event& e) {
    if (auto* te = dynamic_cast<display::TouchEvent*>(&e)) onTouch(*te);
  });
  wheelId_ =
      owner_.addEventListener(events::MOUSE_WHEEL, [this](display::Event& e) { onWheel(e); });
}

Scroller::~Scroller() {
  owner_.removeEventListener(display::TouchEvent::TOUCH, touchId_);
  owner_.removeEventListener(events::MOUSE_WHEEL, wheelId_);
  if (tween_) tween_->stop();
}

// Setting the position again clamps it to the new range: with content 500 and x 200, a view
// growing from 300 to 400 pulls x back to 100 and raises onScroll. During an animation this is
// skipped, and the tween's next write clamps instead.
void Scroller::setViewPort(double w, double h) {
  viewW_ = std::max(0.0, w);
  viewH_ = std::max(0.0, h);
  if (!animating_) setScrollPosition(x_, y_);
}

void Scroller::setContentSize(double w, double h) {
  contentW_ = std::max(0.0, w);
  contentH_ = std::max(0.0, h);
  if (!animating_) setScrollPosition(x_, y_);
}

double Scroller::maxScrollX() const {
  return std::max(0.0, contentW_ - viewW_);
}
double Scroller::maxScrollY() const {
  return std::max(0.0, contentH_ - viewH_);
}

bool Scroller::canScrollHorizontally() const {
  // On allows a drag even when the content fits, but the range is then zero and the position stays
  // at 0.
  return horizontalPolicy == Policy::On || (horizontalPolicy == Policy::Auto && maxScrollX() > 0);
}

bool Scroller::canScrollVertically() const {
  return verticalPolicy == Policy::On || (verticalPolicy == Policy::Auto && maxScrollY() > 0);
}

void Scroller::setScrollPosition(double x, double y) {
  // std::clamp would let NaN through, so non-finite input becomes 0 first.
  x = std::clamp(std::isfinite(x) ? x : 0, 0.0, maxScrollX());
  y = std::clamp(std::isfinite(y) ? y : 0, 0.0, maxScrollY());
  // onScroll is raised only for a real change, so repeated layout passes with the same sizes stay
  // silent.
  if (x == x_ && y == y_) return;
  x_ = x;
  y_ = y;
  if (onScroll) onScroll();
}

int Scroller::horizontalPageIndex() const {
  if (viewW_ <= 0) return 0;
  // Nearest page, with halves rounding up: x 250 in a view of 100 gives 3, then the clamp limits
  // it to the last page.
  return std::clamp(static_cast<int>(std::lround(x_ / viewW_)), 0,
                    std::max(0, horizontalPageCount() - 1));
}

int Scroller::verticalPageIndex() const {
  if (viewH_ <= 0) return 0;
  return std::clamp(static_cast<int>(std::lround(y_ / viewH_)), 0,
                    std::max(0, verticalPageCount() - 1));
}

int Scroller::horizontalPageCount() const {
  if (viewW_ <= 0) return 1;
  // A partly filled page counts: content 250 in a view of 100 makes 3 pages. The small subtraction
  // keeps rounding noise just above a whole number from adding an empty page.
  return std::max(1, static_cast<int>(std::ceil(contentW_ / viewW_ - 1e-9)));
}

int Scroller::verticalPageCount() const {
  if (viewH_ <= 0) return 1;
  return std::max(1, static_cast<int>(std::ceil(contentH_ / viewH_ - 1e-9)));
}

std::int64_t Scroller::nowMs() const {
  auto* ctx = owner_.context();
  // Without a scheduler, time is a counter that onTouch() advances by 16 per event of the tracked
  // touch, so speeds can still be computed.
  if (ctx && ctx->scheduler) return ctx->scheduler->nowMs();
  return fallbackMs_;
}

void Scroller::stopScrolling() {
  // Stopping does not raise onScrollComplete; callers that want it call finish() themselves.
  if (tween_) {
    tween_->stop();
    tween_.reset();
  }
  animating_ = false;
}

void Scroller::animateTo(double x, double y, double duration, const char* easing) {
  stopScrolling();
  x = std::clamp(x, 0.0, maxScrollX());
  y = std::clamp(y, 0.0, maxScrollY());
  auto* ctx = owner_.context();
  // With no time to spend, no juggler or nowhere to go, the scroll still completes, at once, so
  // onScrollComplete follows in either case.
  if (duration <= 0 || !ctx || !ctx->juggler || (x == x_ && y == y_)) {
    setScrollPosition(x, y);
    finish();
    return;
  }
  animating_ = true;
  std::weak_ptr<const void> owner = owner_.weak_from_this();
  tween_ = display::Tween::create(owner, this, duration, easing);
  // Each axis has its own setter that keeps the other axis where it is, so a diagonal step can
  // raise onScroll twice.
  tween_->animate(
      "scrollX", x, [this] { return x_; }, [this](double v) { setScrollPosition(v, y_); });
  tween_->animate(
      "scrollY", y, [this] { return y_; }, [this](double v) { setScrollPosition(x_, v); });
  tween_->onComplete([this] {
    // The state is cleared before finish() so that an onScrollComplete handler sees the scroller
    // at rest and can start another scroll.
    animating_ = false;
    tween_.reset();
    finish();
  });
  ctx->juggler->add(tween_);
}

void Scroller::scrollToPosition(double x, double y, double duration) {
  animateTo(x, y, duration, "easeOut");
}

void Scroller::scrollToPageIndex(int h, int v, double duration) {
  // The index is clamped here and the position again in animateTo(): with content 250 and a view
  // of 100, page 2 asks for 200 and stops at 150.
  h = std::clamp(h, 0, horizontalPageCount() - 1);
  v = std::clamp(v, 0, verticalPageCount() - 1);
  animateTo(h * viewW_, v * viewH_, duration < 0 ? pageThrowDuration : duration, "easeOut");
}

void Scroller::finish() {
  if (onScrollComplete) onScrollComplete();
}

void Scroller::onTouch(display::TouchEvent& e) {
  // One touch is tracked at a time; further fingers are ignored until release() sets the id back
  // to -1.
  if (activeTouch_ < 0) {
    const display::Touch* t = e.getTouch(&owner_, display::TouchPhase::Began);
    if (!t) return;
    activeTouch_ = t->id;
    start_ = t->location(owner_);
    // A touch catches a running fling or page turn where it is.
    if (animating_) stopScrolling();
    // Read after the animation is stopped, because the drag is measured from this position.
    startScroll_ = {x_, y_};
    dragging_ = false;
    samples_.clear();
    samples_.push_back({nowMs(), start_.x, start_.y});
    return;
  }
  const display::Touch* t = nullptr;
  for (const auto& touch : e.touches())
    if (touch.id == activeTouch_ && touch.phase != display::TouchPhase::Stationary) t = &touch;
  if (!t) return;
  fallbackMs_ += 16;
  const display::Point p = t->location(owner_);
  const double dx = p.x - start_.x, dy = p.y - start_.y;
  if (t->phase == display::TouchPhase::Moved) {
    if (!dragging_) {
      // Only an axis that can scroll may start the drag, so a vertical swipe over a horizontal
      // scroller leaves the touch to the control below it.
      const bool h = canScrollHorizontally() && std::abs(dx) >= minimumDragDistance;
      const bool v = canScrollVertically() && std::abs(dy) >= minimumDragDistance;
      if (!h && !v) return;
      dragging_ = true;
      // The control the touch began on must not act on it any more.
      if (auto target = t->target.lock()) {
        // Walks from the touched object up to, but not including, the owner, and cancels the touch
        // on each component on the way.
        for (display::DisplayObject* o = target.get(); o && o != &owner_; o = o->parent())
          if (auto* c = dynamic_cast<Component*>(o)) c->touchCancelled(activeTouch_);
      }
    }
    samples_.push_back({nowMs(), p.x, p.y});
    while (samples_.size() > 2 && samples_.back().ms - samples_.front().ms > kVelocityWindowMs)
      samples_.pop_front();
    // Computed from the start of the touch, not step by step: start scroll 100 and a finger moved
    // 20 to the left give 120.
    setScrollPosition(canScrollHorizontally() ? startScroll_.x - dx : x_,
                      canScrollVertically() ? startScroll_.y - dy : y_);
  } else if (t->phase == display::TouchPhase::Ended) {
    // The lift is a sample too, so a finger that rested longer than the window before lifting has
    // only this sample in it and gives speed 0.
    samples_.push_back({nowMs(), p.x, p.y});
    release();
  }
}

void Scroller::release() {
  activeTouch_ = -1;
  if (!dragging_) return;
  dragging_ = false;
  // Speed of the content (opposite to the finger) over the last moments.
  double vx = 0, vy = 0;
  if (samples_.size() >= 2) {
    const Sample& last = samples_.back();
    const Sample* first = &samples_.front();
    for (const auto& s : samples_)
      if (last.ms - s.ms <= kVelocityWindowMs) {
        first = &s;
        break;
      }
    // At least 1 ms, so samples with the same time do not divide by zero.
    const double dt = static_cast<double>(std::max<std::int64_t>(1, last.ms - first->ms));
    vx = -(last.x - first->x) / dt;
    vy = -(last.y - first->y) / dt;
  }
  if (!canScrollHorizontally()) vx = 0;
  if (!canScrollVertically()) vy = 0;
  if (snapToPages) {
    // A slow release goes to the nearest page, a fast one to the next page in its direction. At
    // position 120 with page 100, a fast forward throw gives 2 and a fast backward one gives 1.
    // The tolerance treats a position just off a boundary as on it.
    auto target = [&](double pos, double page, double v, int count) {
      if (page <= 0) return 0;
      const double at = pos / page;
      int idx = static_cast<int>(std::lround(at));
      if (v > minimumPageThrowVelocity)
        idx = static_cast<int>(std::floor(at + 1e-9)) + 1;
      else if (v < -minimumPageThrowVelocity)
        idx = static_cast<int>(std::ceil(at - 1e-9)) - 1;
      return std::clamp(idx, 0, count - 1);
    };
    scrollToPageIndex(target(x_, viewW_, vx, horizontalPageCount()),
                      target(y_, viewH_, vy, verticalPageCount()), pageThrowDuration);
    return;
  }
  const double speed = std::hypot(vx, vy);
  // This also keeps a speed of 0 out of the division below.
  if (speed < kStopVelocity) {
    finish();
    return;
  }
  // Velocity decays by decelerationRate per ms: the distance is the sum of the
  // geometric series, the time that until it drops below the stop speed.
  const double rate = std::clamp(decelerationRate, 0.5, 0.9999);
  // At rate 0.998 the reach is 499, so 1 point per ms travels 499 points in about 1950 ms.
  // animateTo() cuts the target at the edge, but the duration is not shortened for it.
  const double reach = rate / (1 - rate);
  const double ms = std::log(kStopVelocity / speed) / std::log(rate);
  animateTo(x_ + vx * reach, y_ + vy * reach, std::clamp(ms / 1000, 0.1, 3.0), "easeOut");
}

void Scroller::onWheel(display::Event& e) {
  const core::Value& d = e.data();
  const double dx = core::toNumber(d.get("deltaX")), dy = core::toNumber(d.get("deltaY"));
  if (snapToPages) {
    // One page per event, whatever the size of the delta.
    const int h = horizontalPageIndex() + (canScrollHorizontally() ? (dx > 0   ? 1
                                                                      : dx < 0 ? -1
                                                                               : 0)
                                                                   : 0);
    const int v = verticalPageIndex() + (canScrollVertically() ? (dy > 0   ? 1
                                                                  : dy < 0 ? -1
                                                                           : 0)
                                                               : 0);
    // A horizontal-only list takes the usual vertical wheel as paging.
    const int hv = !canScrollVertically() && dx == 0 && dy != 0
                       ? horizontalPageIndex() + (dy > 0 ? 1 : -1)
                       : h;
    scrollToPageIndex(hv, v);
  } else {
    double nx = x_, ny = y_;
    // The vertical wheel moves y if it can; otherwise it moves x, unless the event has a
    // horizontal delta of its own.
    if (canScrollVertically())
      ny += dy * wheelStep;
    else if (canScrollHorizontally() && dx == 0)
      nx += dy * wheelStep;
    if (canScrollHorizontally()) nx += dx * wheelStep;
    stopScrolling();
    setScrollPosition(nx, ny);
    finish();
  }
  e.stopPropagation();
}

}  // namespace vomp::ui
