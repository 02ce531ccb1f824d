/*
 * Runs a timed sweep of one value from near 0 to 100 and passes it to a fan mask over a glowing
 * picture. A green phase can lead into a red one, and both go through runPhase. The juggler's
 * tween reaches the value by name through getProperty and setProperty, so each step ends in
 * setValue.
 */
#include "app/game/views/components/animatedTimer.h"

#include <algorithm>
#include <cmath>

#include "app/utils/Assets.h"

namespace vomp::app {

animatedTimer::animatedTimer(const TableEnv& env) : env_(env) {
  picture_ = display::Image::create(Assets::getTexture("backgreen"));
  picture_->setTouchable(false);
  fan_ = display::FanMask::create(picture_->width(), picture_->height());
  picture_->setMask(fan_);
  addChild(picture_);
  setTouchable(false);
  setVisible(false);
  setGlowColor(kGreen);
  setValue(0);
}

animatedTimer::~animatedTimer() = default;

void animatedTimer::setSizes(int width, int height) {
  picture_->setPosition(-1, -1);
  picture_->setWidth(width + 2);
  picture_->setHeight(height + 2);
  fan_->setPictureSize(width + 2, height + 2);
}

// 130 becomes 100 and -5 becomes 0, but NaN and both infinities become 0.
void animatedTimer::setValue(double v) {
  value_ = std::isfinite(v) ? std::clamp(v, 0.0, 100.0) : 0.0;
  fan_->setValue(value_);
}

bool animatedTimer::getProperty(std::string_view name, double& out) const {
  if (name == "value") {
    out = value_;
    return true;
  }
  return Sprite::getProperty(name, out);
}

bool animatedTimer::setProperty(std::string_view name, double v) {
  if (name == "value") {
    setValue(v);
    return true;
  }
  return Sprite::setProperty(name, v);
}

void animatedTimer::setGlowColor(std::uint32_t rgb) {
  picture_->setGlow(display::Glow{rgb, 1, 3});
}

void animatedTimer::cancelPhase() {
  if (sweep_ && env_.juggler) env_.juggler->remove(sweep_);
  sweep_.reset();
}

// Without a juggler, or when seconds is zero, negative or NaN, the phase ends inside this call, so
// atEnd may run before start() returns.
void animatedTimer::runPhase(double seconds, std::function<void()> atEnd) {
  if (!env_.juggler || !(seconds > 0)) {
    setValue(100);
    atEnd();
    return;
  }
  sweep_ = display::Tween::create(
      std::static_pointer_cast<display::DisplayObject>(shared_from_this()), seconds, "linear");
  sweep_->animate("value", 100);
  std::weak_ptr<display::DisplayObject> weak = weak_from_this();
  sweep_->onComplete([weak, atEnd = std::move(atEnd)] {
    if (weak.lock()) atEnd();
  });
  env_.juggler->add(sweep_);
}

// With start(10, cb, true, 10), green lasts 10 seconds and sends TIMER_END, red lasts 10 more and
// sends TIMER_EXIT_END, and only then does cb run.
void animatedTimer::start(double seconds, Done onEnd, bool withExit, double exitSeconds) {
  cancelPhase();
  // In the background the old glow stays: replacing it needs the drawing resources.
  if (env_.active()) setGlowColor(kGreen);
  exit_ = false;
  running_ = true;
  setVisible(true);
  setValue(1);
  runPhase(seconds, [this, onEnd = std::move(onEnd), withExit, exitSeconds]() mutable {
    // Dropped first, so that cancelPhase() in startExit() finds no sweep to remove.
    sweep_.reset();
    running_ = false;
    dispatchEventWith(TIMER_END, false);
    setVisible(false);
    if (withExit && exitSeconds != 0) {
      startExit(exitSeconds, std::move(onEnd));
    } else if (onEnd) {
      onEnd();
    }
  });
}

void animatedTimer::startExit(double seconds, Done onEnd) {
  if (env_.active()) setGlowColor(kRed);
  running_ = true;
  exit_ = true;
  setVisible(true);
  cancelPhase();
  setValue(0);
  runPhase(seconds, [this, onEnd = std::move(onEnd)] {
    sweep_.reset();
    running_ = false;
    dispatchEventWith(TIMER_EXIT_END, true);
    setVisible(false);
    if (onEnd) onEnd();
  });
}

// A stopped phase sends no event and never calls its onEnd.
void animatedTimer::astop() {
  cancelPhase();
  running_ = false;
  setVisible(false);
}

}  // namespace vomp::app
