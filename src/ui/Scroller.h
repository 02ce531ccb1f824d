#pragma once

#include <deque>
#include <functional>
#include <memory>

#include "display/TouchEvent.h"
#include "display/Tween.h"
#include "ui/Component.h"

namespace vomp::ui {

// The scrolling behaviour shared by scroll containers and lists: dragging
// with a touch or the mouse, flinging with deceleration, snapping to pages,
// the mouse wheel, and animated scrolls on the context's juggler. It only
// keeps the scroll position; its owner moves its content on onScroll.
class Scroller {
 public:
  enum class Policy { Auto, On, Off };
  static constexpr double kNormalDeceleration = 0.998;
  static constexpr double kFastDeceleration = 0.99;

  explicit Scroller(Component& owner);
  ~Scroller();
  Scroller(const Scroller&) = delete;
  Scroller& operator=(const Scroller&) = delete;

  // Auto scrolls a side only when the content is larger than the view; On
  // lets the user drag it always; Off never.
  Policy horizontalPolicy = Policy::Auto;
  Policy verticalPolicy = Policy::Auto;
  bool snapToPages = false;
  // Per millisecond, the share of the fling speed kept.
  double decelerationRate = kNormalDeceleration;
  double pageThrowDuration = 0.5;
  // How far a touch moves before it becomes a drag (points).
  double minimumDragDistance = 6;
  // Fling speed (points per ms) above which a release turns the page.
  double minimumPageThrowVelocity = 0.3;
  // Points per wheel step.
  double wheelStep = 40;

  void setViewPort(double w, double h);
  void setContentSize(double w, double h);
  double viewWidth() const { return viewW_; }
  double viewHeight() const { return viewH_; }
  double scrollX() const { return x_; }
  double scrollY() const { return y_; }
  double maxScrollX() const;
  double maxScrollY() const;
  // Immediate; clamped.
  void setScrollPosition(double x, double y);
  void scrollToPosition(double x, double y, double duration);
  // duration < 0: pageThrowDuration.
  void scrollToPageIndex(int horizontal, int vertical, double duration = -1);
  void stopScrolling();

  int horizontalPageIndex() const;
  int verticalPageIndex() const;
  int horizontalPageCount() const;
  int verticalPageCount() const;
  bool isDragging() const { return dragging_; }
  bool isScrolling() const { return dragging_ || animating_; }
  bool canScrollHorizontally() const;
  bool canScrollVertically() const;

  std::function<void()> onScroll;
  std::function<void()> onScrollComplete;

 private:
  struct Sample {
    std::int64_t ms;
    double x, y;
  };
  void onTouch(display::TouchEvent& e);
  void onWheel(display::Event& e);
  void release();
  void animateTo(double x, double y, double duration, const char* easing);
  void finish();
  std::int64_t nowMs() const;
  Component& owner_;
  display::EventDispatcher::ListenerId touchId_ = 0, wheelId_ = 0;
  double viewW_ = 0, viewH_ = 0, contentW_ = 0, contentH_ = 0;
  double x_ = 0, y_ = 0;
  int activeTouch_ = -1;
  display::Point start_{}, startScroll_{};
  bool dragging_ = false, animating_ = false;
  std::deque<Sample> samples_;
  std::shared_ptr<display::Tween> tween_;
  std::int64_t fallbackMs_ = 0;
};

}  // namespace vomp::ui
