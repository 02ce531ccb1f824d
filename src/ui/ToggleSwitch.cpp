/*
 * Builds a two-state switch from two images and two text fields and flips it on a tap. The text
 * and texture setters just store a value and invalidate; draw() turns the stored state into
 * textures, sizes and positions. Taps reach setSelected() through onTouch(), so they raise CHANGE
 * just as calls from code do. The thumb's x is written by both draw() and a running tween, and
 * draw() leaves it alone until that tween completes.
 */
#include "ui/ToggleSwitch.h"

#include <algorithm>

#include "display/Juggler.h"
#include "ui/Label.h"
#include "ui/UiContext.h"
#include "ui/UiEvents.h"

namespace vomp::ui {

namespace {
constexpr double kSlideSeconds = 0.15;
}

ToggleSwitch::ToggleSwitch() {
  track_ = display::Image::create(nullptr);
  thumb_ = display::Image::create(nullptr);
  onField_ = display::TextField::create(0, 0);
  offField_ = display::TextField::create(0, 0);
  for (auto o : {display::DisplayObjectPtr(track_), display::DisplayObjectPtr(onField_),
                 display::DisplayObjectPtr(offField_), display::DisplayObjectPtr(thumb_)}) {
    o->setTouchable(false);
    addChild(o);
  }
  addEventListener(display::TouchEvent::TOUCH, [this](display::Event& e) {
    if (auto* te = dynamic_cast<display::TouchEvent*>(&e)) onTouch(*te);
  });
}

ToggleSwitch::~ToggleSwitch() {
  // The juggler was handed this tween too, and its callbacks hold a bare `this`.
  if (tween_) tween_->stop();
}

void ToggleSwitch::initialize() {
  if (auto* ctx = context(); ctx && ctx->measure) {
    onField_->setMeasure(ctx->measure);
    offField_->setMeasure(ctx->measure);
  }
}

double ToggleSwitch::thumbTarget() const {
  // With an actual width of 100 and a thumb 30 wide, on gives 70 and off gives 0; a thumb wider
  // than the switch stays at 0.
  const double tw = thumb_->getBounds(thumb_->parent()).width;
  return selected_ ? std::max(0.0, actualWidth() - tw) : 0;
}

void ToggleSwitch::setSelected(bool s, bool animate) {
  if (s == selected_) return;
  selected_ = s;
  invalidate();
  auto* ctx = context();
  // Two live tweens would both write thumbX_. The new one reads the current thumbX_, so a flip in
  // mid-slide carries on from there.
  if (tween_) tween_->stop();
  tween_.reset();
  // Until a draw has placed the thumb, thumbX_ is no valid start for a slide, so the change jumps
  // instead.
  if (animate && ctx && ctx->juggler && thumbPlaced_) {
    std::weak_ptr<const void> owner = weak_from_this();
    tween_ = display::Tween::create(owner, this, kSlideSeconds, "easeOut");
    tween_->animate(
        "thumbX", thumbTarget(), [this] { return thumbX_; },
        [this](double v) {
          thumbX_ = v;
          thumb_->setX(v);
        });
    ctx->juggler->add(tween_);
  } else {
    thumbPlaced_ = false;
  }
  dispatchEventWith(events::CHANGE);
}

void ToggleSwitch::setOnText(std::string t) {
  onText_ = std::move(t);
  invalidate();
}

void ToggleSwitch::setOffText(std::string t) {
  offText_ = std::move(t);
  invalidate();
}

void ToggleSwitch::setTextFormat(display::TextFormat f) {
  format_ = std::move(f);
  invalidate();
}

void ToggleSwitch::setTrackTextures(display::TexturePtr on, display::TexturePtr off,
                                    std::optional<display::Rect> grid) {
  trackOn_ = std::move(on);
  trackOff_ = std::move(off);
  grid_ = grid;
  invalidate();
}

void ToggleSwitch::setThumbTexture(display::TexturePtr t) {
  thumbTex_ = std::move(t);
  invalidate();
}

void ToggleSwitch::touchCancelled(int touchId) {
  if (touchId == touchId_) touchId_ = -1;
}

void ToggleSwitch::onTouch(display::TouchEvent& e) {
  if (!isEnabled()) return;
  if (touchId_ < 0) {
    if (const display::Touch* t = e.getTouch(this, display::TouchPhase::Began)) touchId_ = t->id;
    return;
  }
  for (const auto& t : e.touches()) {
    if (t.id != touchId_ || t.phase != display::TouchPhase::Ended) continue;
    // Cleared before the flip, so the switch is ready for a new touch whatever a CHANGE listener
    // does.
    touchId_ = -1;
    // A CHANGE listener may drop the last outside reference; this one keeps the switch alive until
    // the call returns.
    auto keep = shared_from_this();
    if (localBounds().contains(t.location(*this))) setSelected(!selected_, true);
    return;
  }
}

void ToggleSwitch::draw() {
  const display::TexturePtr track =
      selected_ ? (trackOn_ ? trackOn_ : trackOff_) : (trackOff_ ? trackOff_ : trackOn_);
  track_->setTexture(track);
  track_->setScale9Grid(grid_);
  track_->setVisible(track != nullptr);
  thumb_->setTexture(thumbTex_);
  thumb_->setVisible(thumbTex_ != nullptr);
  double thumbW = 0, thumbH = 0;
  if (thumbTex_) {
    // Scales in proportion: a 40 x 20 texture at explicit height 30 becomes 60 x 30.
    thumbH = hasExplicitHeight() ? explicitHeight() : thumbTex_->height();
    thumbW = thumbTex_->width() * (thumbTex_->height() > 0 ? thumbH / thumbTex_->height() : 1);
    thumb_->setWidth(thumbW);
    thumb_->setHeight(thumbH);
  }
  for (auto& [field, text] : {std::pair{onField_, onText_}, std::pair{offField_, offText_}}) {
    field->setFormat(format_);
    field->setText(text);
    // The previous draw left a fixed box here; the measuring below wants the text's own size.
    field->setAutoSize(display::AutoSize::Both);
  }
  // The wider text counts in both states, so flipping does not change the room kept for text.
  const double textW = std::max(measureText(*onField_).width, measureText(*offField_).width);
  const double trackW = track ? track->width() : 0, trackH = track ? track->height() : 0;
  setActualSize(std::max({trackW, thumbW + textW + 8}),
                std::max({trackH, thumbH, measureText(*onField_).height}));
  const double w = actualWidth(), h = actualHeight();
  track_->setPosition(0, 0);
  track_->setWidth(w);
  track_->setHeight(h);
  thumb_->setY((h - thumbH) / 2);
  // setSelected() invalidates as it starts a slide; without this test the draw that follows would
  // jump the thumb to its end.
  if (!tween_ || tween_->isComplete()) {
    thumbX_ = thumbTarget();
    thumb_->setX(thumbX_);
  }
  thumbPlaced_ = true;
  // The text of the state sits in the part the thumb leaves free.
  const double freeW = std::max(0.0, w - thumbW);
  for (auto& field : {onField_, offField_}) {
    field->setAutoSize(display::AutoSize::None);
    field->setWidth(freeW);
    field->setHeight(h);
    field->setHAlign(display::HAlign::Center);
    field->setVAlign(display::VAlign::Center);
  }
  // At width 100 and thumb 30, the on text spans 0 to 70 and the off text 30 to 100.
  onField_->setPosition(0, 0);
  offField_->setPosition(thumbW, 0);
  onField_->setVisible(selected_);
  offField_->setVisible(!selected_);
}

}  // namespace vomp::ui
