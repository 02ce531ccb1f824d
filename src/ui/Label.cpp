/*
 * Draws one text in a display text field, sized to the text or to a limited width. The setters
 * store values and invalidate. draw() pushes them to the field, measures it, settles the control's
 * size and then fixes the field to the box inside the padding.
 */
#include "ui/Label.h"

#include <algorithm>

#include "display/Stage.h"
#include "ui/UiContext.h"

namespace vomp::ui {

Label::Label() {
  format_.hAlign = display::HAlign::Left;
  field_ = display::TextField::create(0, 0, {}, format_);
  field_->setTouchable(false);
  addChild(field_);
}

// The measure function comes from the context, which a label has only once it is under a Root, so
// the constructor cannot set it.
void Label::initialize() {
  if (auto* ctx = context(); ctx && ctx->measure) field_->setMeasure(ctx->measure);
}

void Label::setText(std::string t) {
  if (t == text_) return;
  text_ = std::move(t);
  invalidate();
}

void Label::setWordWrap(bool w) {
  wrap_ = w;
  invalidate();
}

void Label::setTextFormat(display::TextFormat f) {
  format_ = std::move(f);
  invalidate();
}

void Label::setTextAlign(display::HAlign a) {
  align_ = a;
  invalidate();
}

void Label::setBackgroundSkin(display::DisplayObjectPtr skin) {
  if (background_) removeChild(background_);
  background_ = std::move(skin);
  if (background_) addChildAt(background_, 0);
  invalidate();
}

void Label::setPadding(double top, double right, double bottom, double left) {
  padT_ = top;
  padR_ = right;
  padB_ = bottom;
  padL_ = left;
  invalidate();
}

// At least one line high, so a label with no text keeps its height.
display::Rect measureText(display::TextField& field) {
  const display::Rect b = field.localBounds();
  return {0, 0, b.width, std::max(b.height, field.lineHeight())};
}

// 70% of the size, at least 7, but not above the size itself: 20 gives 14, 8 gives 7 and 5 stays
// 5.
double textShrinkFloor(double size) {
  return std::min(size, std::max(7.0, size * 0.7));
}

void Label::draw() {
  display::TextFormat f = format_;
  if (align_) f.hAlign = *align_;
  field_->setFormat(f);
  field_->setText(text_);
  // Undoes the floor that fixedWidth set in an earlier draw, or the free measuring below would
  // still run with it.
  field_->setShrinkFloor(0);
  const double padH = padL_ + padR_, padV = padT_ + padB_;
  auto fixedWidth = [&](double w) {
    field_->setWordWrap(wrap_);
    field_->setShrinkFloor(textShrinkFloor(f.size));
    field_->setAutoSize(display::AutoSize::Vertical);
    field_->setWidth(std::max(0.0, w - padH));
  };
  if (hasExplicitWidth()) {
    fixedWidth(explicitWidth());
  } else {
    field_->setWordWrap(false);
    field_->setAutoSize(display::AutoSize::Both);
    // The text is measured unwrapped first and laid out again at the maximum width only when it
    // passes it.
    if (measureText(*field_).width + padH > maxWidth()) fixedWidth(maxWidth());
  }
  const display::Rect text = measureText(*field_);
  double w = text.width + padH, h = text.height + padV;
  // However long a text from outside is, the label is no larger than the screen; the text is
  // cut at its edges.
  if (const display::Stage* st = stage(); st && st->stageWidth() > 0 && st->stageHeight() > 0) {
    if (!hasExplicitWidth()) w = std::min(w, st->stageWidth());
    h = std::min(h, st->stageHeight());
  }
  setActualSize(w, h);
  // Then the text sits in the final box, aligned there by its format.
  field_->setAutoSize(display::AutoSize::None);
  // Reads the actual size rather than w and h, as explicit sides and minimums may have changed
  // them.
  field_->setWidth(std::max(0.0, actualWidth() - padH));
  field_->setHeight(std::max(0.0, actualHeight() - padV));
  field_->setPosition(padL_, padT_);
  if (background_) {
    background_->setPosition(0, 0);
    background_->setWidth(actualWidth());
    background_->setHeight(actualHeight());
  }
}

}  // namespace vomp::ui
