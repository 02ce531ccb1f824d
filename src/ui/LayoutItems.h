#pragma once

#include "display/DisplayObject.h"
#include "ui/Component.h"

namespace vomp::ui::layoutitems {

// Sizes and places any display object the same way: controls by their size,
// other objects by their bounds in the parent.
inline Component* asComponent(const display::DisplayObjectPtr& o) {
  return dynamic_cast<Component*>(o.get());
}

inline bool included(const display::DisplayObjectPtr& o) {
  auto* c = asComponent(o);
  return !c || c->includeInLayout();
}

inline const LayoutData* dataOf(const display::DisplayObjectPtr& o) {
  auto* c = asComponent(o);
  return c ? &c->layoutData() : nullptr;
}

inline double width(const display::DisplayObjectPtr& o) {
  if (auto* c = asComponent(o)) {
    c->validate();
    return c->actualWidth() * std::abs(c->scaleX());
  }
  return o->getBounds(o->parent()).width;
}

inline double height(const display::DisplayObjectPtr& o) {
  if (auto* c = asComponent(o)) {
    c->validate();
    return c->actualHeight() * std::abs(c->scaleY());
  }
  return o->getBounds(o->parent()).height;
}

inline void setWidth(const display::DisplayObjectPtr& o, double w) {
  if (auto* c = asComponent(o)) {
    c->setWidth(c->scaleX() != 0 ? w / std::abs(c->scaleX()) : w);
    c->validate();
  } else {
    o->setWidth(w);
  }
}

inline void setHeight(const display::DisplayObjectPtr& o, double h) {
  if (auto* c = asComponent(o)) {
    c->setHeight(c->scaleY() != 0 ? h / std::abs(c->scaleY()) : h);
    c->validate();
  } else {
    o->setHeight(h);
  }
}

// Moves the object so that its bounds start at (x, y) in the parent.
inline void place(const display::DisplayObjectPtr& o, double x, double y) {
  if (asComponent(o) && o->rotation() == 0 && o->scaleX() >= 0 && o->scaleY() >= 0) {
    o->setPosition(x + o->pivotX() * o->scaleX(), y + o->pivotY() * o->scaleY());
    return;
  }
  const display::Rect b = o->getBounds(o->parent());
  o->setPosition(o->x() + (x - b.x), o->y() + (y - b.y));
}

}  // namespace vomp::ui::layoutitems
