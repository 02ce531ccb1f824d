/*
 * Sizes a container from its children, through a Layout when one is set, or else from their
 * farthest right and bottom edges. Setters and direct children coming or going invalidate it.
 * draw() then runs the layout, keeps the content size and stretches the background to the final
 * size.
 */
#include "ui/LayoutGroup.h"

#include <algorithm>

namespace vomp::ui {

LayoutGroup::LayoutGroup() {
  setFillsHitArea(false);
  // A child coming or going changes the layout.
  auto onChildChange = [this](display::Event& e) {
    auto* t = dynamic_cast<display::DisplayObject*>(e.target());
    // An event whose target sits deeper in the tree is ignored.
    if (t && t->parent() == this) invalidate();
  };
  addEventListener(display::DisplayObject::ADDED, onChildChange);
  addEventListener(display::DisplayObject::REMOVED, onChildChange);
}

void LayoutGroup::setLayout(LayoutPtr layout) {
  layout_ = std::move(layout);
  invalidate();
}

void LayoutGroup::setBackgroundSkin(display::DisplayObjectPtr skin) {
  if (skin == background_) return;
  if (background_) removeChild(background_);
  background_ = std::move(skin);
  if (background_) {
    addChildAt(background_, 0);
    background_->setTouchable(true);
  }
  invalidate();
}

std::vector<display::DisplayObjectPtr> LayoutGroup::layoutItems() const {
  std::vector<display::DisplayObjectPtr> items;
  for (auto& c : children())
    if (c != background_) items.push_back(c);
  return items;
}

void LayoutGroup::draw() {
  // The minimum is applied here too, so the layout fills the same box that setActualSize settles
  // on; NaN leaves the side to the content.
  const double w = hasExplicitWidth() ? std::max(explicitWidth(), minWidth()) : NAN;
  const double h = hasExplicitHeight() ? std::max(explicitHeight(), minHeight()) : NAN;
  auto items = layoutItems();
  if (layout_) {
    content_ = layout_->layout(items, w, h);
  } else {
    content_ = {};
    for (auto& o : items) {
      // Validated first, so that the bounds read next are up to date.
      if (auto* c = dynamic_cast<Component*>(o.get())) c->validate();
      const display::Rect b = o->getBounds(this);
      // Measured from 0: a child at x 10 and 50 wide gives 60, and one wholly left of 0 adds
      // nothing.
      content_.contentWidth = std::max(content_.contentWidth, b.right());
      content_.contentHeight = std::max(content_.contentHeight, b.bottom());
    }
  }
  setActualSize(content_.contentWidth, content_.contentHeight);
  if (background_) {
    background_->setPosition(0, 0);
    background_->setWidth(actualWidth());
    background_->setHeight(actualHeight());
  }
}

}  // namespace vomp::ui
