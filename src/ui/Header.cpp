/*
 * Lays out a bar with items packed in from both edges and the title between them. The setters swap
 * children or spacing and invalidate. draw() then takes the height from the tallest part and
 * places the left items, the right items and last the title, which needs the limits those two rows
 * leave.
 */
#include "ui/Header.h"

#include <algorithm>

#include "ui/LayoutItems.h"

namespace vomp::ui {

namespace li = layoutitems;

Header::Header() {
  title_ = Label::create();
  title_->setTouchable(false);
  title_->setStyledByParent(true);
  addChild(title_);
}

void Header::setLeftItems(std::vector<display::DisplayObjectPtr> items) {
  for (auto& o : left_) o->removeFromParent();
  left_ = std::move(items);
  for (auto& o : left_) addChild(o);
  invalidate();
}

void Header::setRightItems(std::vector<display::DisplayObjectPtr> items) {
  for (auto& o : right_) o->removeFromParent();
  right_ = std::move(items);
  for (auto& o : right_) addChild(o);
  invalidate();
}

void Header::setBackgroundSkin(display::DisplayObjectPtr skin) {
  if (background_) removeChild(background_);
  background_ = std::move(skin);
  if (background_) addChildAt(background_, 0);
  invalidate();
}

void Header::setPadding(double p) {
  padding_ = p;
  invalidate();
}

void Header::setGap(double g) {
  gap_ = g;
  invalidate();
}

void Header::draw() {
  double itemsH = li::height(title_);
  for (auto& o : left_) itemsH = std::max(itemsH, li::height(o));
  for (auto& o : right_) itemsH = std::max(itemsH, li::height(o));
  // The measured width is 0, so the bar is as wide as its explicit or minimum width makes it.
  setActualSize(0, itemsH + 2 * padding_);
  const double w = actualWidth(), h = actualHeight();
  // Height 0: collapsed, nothing of it is seen or touched.
  setVisible(h > 0);
  if (background_) {
    background_->setPosition(0, 0);
    background_->setWidth(w);
    background_->setHeight(h);
  }
  double x = padding_;
  for (auto& o : left_) {
    li::place(o, x, (h - li::height(o)) / 2);
    x += li::width(o) + gap_;
  }
  double rx = w - padding_;
  for (auto& o : right_) {
    rx -= li::width(o);
    li::place(o, rx, (h - li::height(o)) / 2);
    rx -= gap_;
  }
  // Centred on the bar; pushed aside only when it would cover a side item.
  const double tw = li::width(title_);
  double tx = (w - tw) / 2;
  if (tx < x) tx = x;
  // With w 200, x 40, rx 120 and tw 70, the centred title would run from 65 to 135, so it moves to
  // max(40, 120 - 70) = 50.
  if (tx + tw > rx) tx = std::max(x, rx - tw);
  li::place(title_, tx, (h - li::height(title_)) / 2);
}

}  // namespace vomp::ui
