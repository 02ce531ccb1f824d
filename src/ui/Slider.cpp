/*
 * Maps a value to a thumb position and touches back to a value. Every value passes through
 * setValue(), which normalizes it, stores it and raises CHANGE; draw() then places the thumb and
 * splits the track from the stored value. valueAt() is the inverse of the placement in draw(), so
 * both must use the same thumb width and travel.
 */
#include "ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "ui/UiEvents.h"

namespace vomp::ui {

namespace {
// Ping-pong between handlers that keep setting different values ends here.
constexpr int kMaxRedispatch = 8;
}  // namespace

// The thumb is added last so that it is drawn over both tracks.
Slider::Slider() {
  minTrack_ = display::Image::create(nullptr);
  maxTrack_ = display::Image::create(nullptr);
  thumb_ = display::Image::create(nullptr);
  for (auto o : {minTrack_, maxTrack_, thumb_}) {
    o->setTouchable(false);
    addChild(o);
  }
  addEventListener(display::TouchEvent::TOUCH, [this](display::Event& e) {
    if (auto* te = dynamic_cast<display::TouchEvent*>(&e)) onTouch(*te);
  });
}

// Steps count from the minimum, not from zero: minimum 5 and step 10 turn 17 into 15. Clamping
// comes last, so with maximum 30 an input of 30 rounds to 35 and ends at 30, off the grid but
// reachable. A minimum above the maximum is accepted.
double Slider::normalize(double v) const {
  if (!std::isfinite(v)) v = min_;
  const double lo = std::min(min_, max_), hi = std::max(min_, max_);
  if (step_ > 0) v = min_ + std::round((v - min_) / step_) * step_;
  return std::clamp(v, lo, hi);
}

void Slider::setMinimum(double v) {
  // The value is fitted to the new range at once and may raise CHANGE. Moving 0..1 to 10..20 with
  // value 0.5 gives 1 after the minimum and 10 after the maximum.
  min_ = v;
  invalidate();
  setValue(value_);
}

void Slider::setMaximum(double v) {
  max_ = v;
  invalidate();
  setValue(value_);
}

void Slider::setStep(double v) {
  step_ = v > 0 ? v : 0;
  setValue(value_);
}

void Slider::setValue(double v) {
  v = normalize(v);
  if (v == value_) return;
  value_ = v;
  invalidate();
  // A call from inside a CHANGE handler only stores its value and asks the running loop for
  // another round.
  if (dispatching_) {
    again_ = true;
    return;
  }
  dispatching_ = true;
  // Holds the slider alive if a handler drops the last other reference to it.
  auto keep = weak_from_this().lock();
  int rounds = 0;
  // At most 8 rounds for one outer call; after that the last value stays without a further CHANGE.
  do {
    again_ = false;
    dispatchEventWith(events::CHANGE);
  } while (again_ && ++rounds < kMaxRedispatch);
  again_ = false;
  dispatching_ = false;
}

void Slider::setTrackTextures(display::TexturePtr minTrack, display::TexturePtr maxTrack,
                              std::optional<display::Rect> grid) {
  minTrack_->setTexture(std::move(minTrack));
  // Without its own texture the right part shares the left one's, which must therefore be set
  // first.
  maxTrack_->setTexture(maxTrack ? std::move(maxTrack) : minTrack_->texture());
  grid_ = grid;
  invalidate();
}

void Slider::setThumbTexture(display::TexturePtr t) {
  thumb_->setTexture(std::move(t));
  thumb_->readjustSize();
  invalidate();
}

void Slider::touchCancelled(int touchId) {
  if (touchId == touchId_) touchId_ = -1;
}

double Slider::valueAt(double x) const {
  // x is where the thumb's centre should be: width 200 and thumb 20 leave a travel of 180, so x
  // 100 gives ratio 0.5.
  const double tw = thumb_->width();
  const double range = std::max(1.0, actualWidth() - tw);
  const double ratio = std::clamp((x - tw / 2) / range, 0.0, 1.0);
  return min_ + ratio * (max_ - min_);
}

void Slider::onTouch(display::TouchEvent& e) {
  if (!isEnabled()) return;
  if (touchId_ < 0) {
    const display::Touch* t = e.getTouch(this, display::TouchPhase::Began);
    if (!t) return;
    touchId_ = t->id;
    const display::Point p = t->location(*this);
    const display::Rect tb = thumb_->getBounds(this);
    draggingThumb_ = tb.contains(p);
    if (draggingThumb_) {
      // Remembers where the thumb was grabbed, so it does not jump to centre itself under the
      // finger.
      grabOffset_ = p.x - (tb.x + tb.width / 2);
    } else {
      // Towards the touch by one page (or straight there without a page).
      const double target = valueAt(p.x);
      // The page falls back to the step. From 20 with page 10, a tap at 50 gives 30, and a tap at
      // 25 stops at 25 rather than passing the touch.
      const double pg = page_ > 0 ? page_ : (step_ > 0 ? step_ : 0);
      if (pg <= 0)
        setValue(target);
      else if (target > value_)
        setValue(std::min(target, value_ + pg));
      else if (target < value_)
        setValue(std::max(target, value_ - pg));
    }
    return;
  }
  for (const auto& t : e.touches()) {
    if (t.id != touchId_ || t.phase == display::TouchPhase::Stationary) continue;
    if (draggingThumb_ &&
        (t.phase == display::TouchPhase::Moved || t.phase == display::TouchPhase::Ended))
      setValue(valueAt(t.location(*this).x - grabOffset_));
    if (t.phase == display::TouchPhase::Ended) touchId_ = -1;
    return;
  }
}

void Slider::draw() {
  const double tw = thumb_->texture() ? thumb_->width() : 0;
  const double th = thumb_->texture() ? thumb_->height() : 0;
  const double trackH = minTrack_->texture() ? minTrack_->texture()->height() : 0;
  setActualSize(std::max(tw * 4, 100.0), std::max(th, trackH));
  const double w = actualWidth(), h = actualHeight();
  // An empty range puts the thumb at the left end instead of dividing by zero.
  const double ratio = max_ != min_ ? (value_ - min_) / (max_ - min_) : 0;
  const double thumbX = std::clamp(ratio, 0.0, 1.0) * std::max(0.0, w - tw);
  thumb_->setPosition(thumbX, (h - th) / 2);
  // The filled part runs up to the thumb's centre.
  const double split = thumbX + tw / 2;
  for (auto& img : {minTrack_, maxTrack_}) {
    img->setScale9Grid(grid_);
    img->setVisible(img->texture() != nullptr);
    img->setHeight(trackH);
    img->setY((h - trackH) / 2);
  }
  // With width 200, thumb 20 and ratio 0.5 the split is at 100, and each track part is 100 wide.
  minTrack_->setX(0);
  minTrack_->setWidth(split);
  maxTrack_->setX(split);
  maxTrack_->setWidth(std::max(0.0, w - split));
}

}  // namespace vomp::ui
