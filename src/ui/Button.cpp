/*
 * Turns touches into button states and a TRIGGERED event, and draws the skin, icon and label that
 * go with the state. Setters store a value and invalidate; draw() picks the texture, measures
 * label and icon, settles the size, centres the content and stretches the skin over the result.
 * touchId_ ties a press to one touch until it ends, is cancelled or the button is disabled, and
 * other touches are ignored meanwhile. State changes go through setState(), which turns every
 * state into Disabled while the button is not enabled.
 */
#include "ui/Button.h"

#include <algorithm>

#include "ui/Label.h"
#include "ui/UiContext.h"
#include "ui/UiEvents.h"

namespace vomp::ui {

// A selected button tries its own pictures first, and selectedUp comes before the plain picture of
// the state: pressed with no selectedDown it shows selectedUp, not down. Hover has no selected
// picture and takes the same way.
display::TexturePtr ButtonSkin::pick(ButtonState state, bool selected) const {
  auto plain = [&]() -> display::TexturePtr {
    switch (state) {
      case ButtonState::Hover:
        return hover ? hover : up;
      case ButtonState::Down:
        return down ? down : up;
      case ButtonState::Disabled:
        return disabled ? disabled : up;
      case ButtonState::Up:
        break;
    }
    return up;
  };
  if (selected) {
    if (state == ButtonState::Down && selectedDown) return selectedDown;
    if (state == ButtonState::Disabled && selectedDisabled) return selectedDisabled;
    if (selectedUp) return selectedUp;
  }
  return plain();
}

Button::Button() {
  labelFormat_.hAlign = display::HAlign::Center;
  field_ = display::TextField::create(0, 0, {}, labelFormat_);
  field_->setTouchable(false);
  addChild(field_);
  addEventListener(display::TouchEvent::TOUCH, [this](display::Event& e) {
    if (auto* te = dynamic_cast<display::TouchEvent*>(&e)) onTouch(*te);
  });
}

Button::~Button() = default;

void Button::initialize() {
  // The text measurer comes from the context, which exists only under a Root;
  // Component::validate() calls this once, when the context is first found.
  if (auto* ctx = context(); ctx && ctx->measure) field_->setMeasure(ctx->measure);
}

void Button::setLabel(std::string l) {
  if (l == label_) return;
  label_ = std::move(l);
  invalidate();
}

void Button::setSkin(ButtonSkin s) {
  skin_ = std::move(s);
  invalidate();
}

void Button::setSingleSkinTexture(display::TexturePtr t, std::optional<display::Rect> grid) {
  setSkin(ButtonSkin::single(std::move(t), grid));
}

void Button::setLabelFormat(display::TextFormat f) {
  labelFormat_ = std::move(f);
  invalidate();
}

void Button::setDisabledLabelColor(std::optional<std::uint32_t> c) {
  disabledColor_ = c;
  invalidate();
}

void Button::setDefaultIcon(display::DisplayObjectPtr icon) {
  if (icon == icon_) return;
  if (icon_) removeChild(icon_);
  icon_ = std::move(icon);
  if (icon_) {
    icon_->setTouchable(false);
    addChild(icon_);
  }
  invalidate();
}

void Button::setSelectedIcon(display::DisplayObjectPtr icon) {
  if (icon == selectedIcon_) return;
  if (selectedIcon_) removeChild(selectedIcon_);
  selectedIcon_ = std::move(icon);
  if (selectedIcon_) {
    selectedIcon_->setTouchable(false);
    addChild(selectedIcon_);
  }
  invalidate();
}

void Button::setIconFitBox(double w, double h) {
  iconBoxW_ = w;
  iconBoxH_ = h;
  invalidate();
}

void Button::setIconPosition(IconPosition p) {
  iconPosition_ = p;
  invalidate();
}

void Button::setGap(double g) {
  gap_ = g;
  invalidate();
}

void Button::setPadding(double top, double right, double bottom, double left) {
  padT_ = top;
  padR_ = right;
  padB_ = bottom;
  padL_ = left;
  invalidate();
}

void Button::setEnabled(bool e) {
  // Has to come before setState(), which reads isEnabled(): the other way round, enabling would
  // turn Up back into Disabled.
  Component::setEnabled(e);
  // Forgets a press in progress, so lifting the finger later does not trigger.
  if (!e) touchId_ = -1;
  setState(e ? ButtonState::Up : ButtonState::Disabled);
}

void Button::setState(ButtonState s) {
  if (!isEnabled()) s = ButtonState::Disabled;
  if (s == state_) return;
  state_ = s;
  invalidate();
}

void Button::touchCancelled(int touchId) {
  if (touchId != touchId_) return;
  // With the id cleared, the end of this touch no longer matches a press and raises nothing.
  touchId_ = -1;
  setState(ButtonState::Up);
}

void Button::trigger() {
  dispatchEventWith(events::TRIGGERED);
}

void Button::onTouch(display::TouchEvent& e) {
  if (!isEnabled()) return;
  if (touchId_ < 0) {
    if (const display::Touch* t = e.getTouch(this, display::TouchPhase::Began)) {
      touchId_ = t->id;
      setState(ButtonState::Down);
      return;
    }
    // No press is held here, so an event without a hovering touch on the button puts it back to
    // Up.
    const display::Touch* h = e.getTouch(this, display::TouchPhase::Hover);
    setState(h ? ButtonState::Hover : ButtonState::Up);
    return;
  }
  const display::Touch* t = nullptr;
  // Looked up by id among all touches of the event, so a finger that has slid off the button is
  // still followed.
  for (const auto& touch : e.touches())
    if (touch.id == touchId_ && touch.phase != display::TouchPhase::Stationary) t = &touch;
  if (!t) return;
  const display::Point p = t->location(*this);
  const bool inside = localBounds().contains(p);
  if (t->phase == display::TouchPhase::Moved) {
    // Sliding off lifts the button without ending the press; sliding back on presses it again.
    setState(inside ? ButtonState::Down : ButtonState::Up);
  } else if (t->phase == display::TouchPhase::Ended) {
    // The press is closed before trigger(), so a listener finds the button at rest and a state it
    // sets, such as disabled, is not overwritten afterwards.
    touchId_ = -1;
    setState(ButtonState::Up);
    // Kept alive by the dispatcher even when a listener drops the button.
    if (inside) trigger();
  }
}

void Button::draw() {
  // Skin for the state.
  const display::TexturePtr tex = skin_.pick(state_, selectedLook());
  if (tex) {
    // Created on first need and put at index 0, behind label and icons; without a texture it is
    // hidden and kept for the next one.
    if (!skinImage_) {
      skinImage_ = display::Image::create(tex);
      skinImage_->setTouchable(false);
      addChildAt(skinImage_, 0);
    }
    skinImage_->setTexture(tex);
    skinImage_->setScale9Grid(skin_.scale9Grid);
    skinImage_->setVisible(true);
  } else if (skinImage_) {
    skinImage_->setVisible(false);
  }

  // A copy, so the disabled colour never gets into labelFormat_.
  display::TextFormat f = labelFormat_;
  if (state_ == ButtonState::Disabled && disabledColor_) f.color = *disabledColor_;
  field_->setFormat(f);
  field_->setText(label_);
  // An earlier draw may have left a fixed width and a shrink floor; both are undone here so that
  // the label's natural size is measured.
  field_->setWordWrap(false);
  field_->setAutoSize(display::AutoSize::Both);
  field_->setShrinkFloor(0);
  field_->setVisible(!label_.empty());
  display::Rect text = label_.empty() ? display::Rect{} : measureText(*field_);

  // The icon of the moment; the other one is hidden.
  const bool useSelected = selectedLook() && selectedIcon_;
  if (icon_) icon_->setVisible(!useSelected);
  if (selectedIcon_) selectedIcon_->setVisible(useSelected);
  const display::DisplayObjectPtr shown = useSelected ? selectedIcon_ : icon_;
  double iconW = 0, iconH = 0;
  if (shown) {
    shown->setScale(1);
    const display::Rect natural = shown->getBounds(shown.get());
    // A 100 x 50 icon in a 40 x 40 box gets min(0.4, 0.8) = 0.4 and is drawn 40 x 20. A smaller
    // icon is enlarged in the same way.
    double s = 1;
    if (natural.width > 0 && natural.height > 0 && !std::isnan(iconBoxW_) && !std::isnan(iconBoxH_))
      s = std::min(iconBoxW_ / natural.width, iconBoxH_ / natural.height);
    shown->setScale(s);
    iconW = natural.width * s;
    iconH = natural.height * s;
  }
  const bool both = shown && !label_.empty();
  const bool row = iconPosition_ == IconPosition::Left || iconPosition_ == IconPosition::Right;
  // A button held to a width draws a label too long for it smaller, then cut with "…".
  const double limit = hasExplicitWidth() ? explicitWidth() : maxWidth();
  // A width of 200 with 10 of padding on each side, a 24 wide icon and a gap of 4 leaves the label
  // 152. An icon above or below takes no width from it. Without any limit the room is infinite and
  // the label is left alone.
  const double room = limit - padL_ - padR_ - (both && row ? iconW + gap_ : 0);
  if (!label_.empty() && std::isfinite(room) && room > 0 && text.width > room) {
    field_->setAutoSize(display::AutoSize::Vertical);
    field_->setWidth(room);
    field_->setShrinkFloor(textShrinkFloor(f.size));
    text = measureText(*field_);
  }
  // When only one of the two is there, the other measures zero, so the larger value is the size of
  // the one shown.
  const double contentW = both ? (row ? iconW + gap_ + text.width : std::max(iconW, text.width))
                               : std::max(iconW, text.width);
  const double contentH = both ? (row ? std::max(iconH, text.height) : iconH + gap_ + text.height)
                               : std::max(iconH, text.height);
  // A picture button (no grid) takes its picture's size; a nine-slice skin
  // only stretches round the content.
  double naturalW = 0, naturalH = 0;
  if (tex && !skin_.scale9Grid) {
    naturalW = tex->width();
    naturalH = tex->height();
  }
  setActualSize(std::max(naturalW, padL_ + padR_ + contentW),
                std::max(naturalH, padT_ + padB_ + contentH));

  // Read back because setActualSize() applies explicit sizes and limits to what was measured.
  const double w = actualWidth(), h = actualHeight();
  // Spare space is shared evenly inside the padding: width 200, padding 10 left and 30 right and
  // content 100 leave 60, so the content starts at 10 + 30 = 40.
  const double left = padL_ + (w - padL_ - padR_ - contentW) / 2;
  const double top = padT_ + (h - padT_ - padB_ - contentH) / 2;
  // Moves an object by its visible bounds, not its origin: an icon at x = 0 whose bounds begin at
  // -20 is set to x = 50 to appear at 30.
  auto put = [](const display::DisplayObjectPtr& o, double x, double y) {
    const display::Rect b = o->getBounds(o->parent());
    o->setPosition(o->x() + x - b.x, o->y() + y - b.y);
  };
  if (!both) {
    if (shown) put(shown, left + (contentW - iconW) / 2, top + (contentH - iconH) / 2);
    field_->setPosition(left + (contentW - text.width) / 2, top + (contentH - text.height) / 2);
  } else if (row) {
    const bool iconFirst = iconPosition_ == IconPosition::Left;
    const double iconX = iconFirst ? left : left + text.width + gap_;
    const double textX = iconFirst ? left + iconW + gap_ : left;
    put(shown, iconX, top + (contentH - iconH) / 2);
    field_->setPosition(textX, top + (contentH - text.height) / 2);
  } else {
    const bool iconFirst = iconPosition_ == IconPosition::Top;
    const double iconY = iconFirst ? top : top + text.height + gap_;
    const double textY = iconFirst ? top + iconH + gap_ : top;
    put(shown, left + (contentW - iconW) / 2, iconY);
    field_->setPosition(left + (contentW - text.width) / 2, textY);
  }
  if (skinImage_) {
    skinImage_->setPosition(0, 0);
    skinImage_->setWidth(w);
    skinImage_->setHeight(h);
  }
}

}  // namespace vomp::ui
