/*
 * Holds children in draw order through shared pointers, while each child points back with a raw
 * parent_ that is set and cleared together with the list. A move between containers is a removal
 * followed by an insertion; a move inside one is a reorder without events. ADDED goes out once the
 * child is linked and REMOVED while it still is, so listeners can look at the parent in both
 * cases. Bounds and point tests recurse into the children.
 */
#include "display/Sprite.h"

#include <algorithm>

#include "display/Stage.h"

namespace vomp::display {

namespace {
// Tells `o` and all below it that they joined or left the stage.
void broadcast(const DisplayObjectPtr& o, const char* type) {
  o->dispatchEventWith(type);
  if (auto* s = dynamic_cast<Sprite*>(o.get())) {
    // A copy, because listeners may add or remove children while the loop runs.
    auto snapshot = s->children();
    for (auto& c : snapshot) broadcast(c, type);
  }
}
}  // namespace

Sprite::~Sprite() {
  // Children can outlive the container through other shared pointers, and their raw parent_ would
  // then dangle.
  for (auto& c : children_) c->parent_ = nullptr;
}

bool Sprite::addChild(const DisplayObjectPtr& child) {
  return addChildAt(child, children_.size());
}

bool Sprite::addChildAt(const DisplayObjectPtr& child, std::size_t index) {
  if (!child || child.get() == this) return false;
  // Refuses a child that is an ancestor of this container, which would close the tree into a loop.
  if (auto* asSprite = dynamic_cast<Sprite*>(child.get()); asSprite && asSprite->contains(this))
    return false;
  DisplayObjectPtr keep = child;
  if (child->parent_ == this) {
    setChildIndex(child, index);
    return true;
  }
  if (child->parent_) child->parent_->removeChild(child);
  // Clamped after the removal, whose listeners may have changed the length of this list.
  index = std::min(index, children_.size());
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), child);
  child->parent_ = this;
  markDirty();
  child->dispatchEventWith(ADDED, true);
  // A subtree built off stage hears this later, when its top is attached to something on stage.
  if (onStage()) broadcast(child, ADDED_TO_STAGE);
  return true;
}

bool Sprite::removeChild(const DisplayObjectPtr& child) {
  const int i = getChildIndex(child.get());
  if (i < 0) return false;
  removeChildAt(static_cast<std::size_t>(i));
  return true;
}

DisplayObjectPtr Sprite::removeChildAt(std::size_t index) {
  if (index >= children_.size()) return nullptr;
  DisplayObjectPtr child = children_[index];
  child->dispatchEventWith(REMOVED, true);
  if (onStage()) broadcast(child, REMOVED_FROM_STAGE);
  // Listeners may have moved things around; remove by identity.
  auto it = std::find(children_.begin(), children_.end(), child);
  // A listener may already have removed or moved the child; then its new parent_ must stay.
  if (it != children_.end() && child->parent_ == this) {
    children_.erase(it);
    child->parent_ = nullptr;
    markDirty();
  }
  return child;
}

void Sprite::removeChildren() {
  while (!children_.empty()) removeChildAt(children_.size() - 1);
}

bool Sprite::contains(const DisplayObject* o) const {
  for (; o; o = o->parent())
    if (o == this) return true;
  return false;
}

DisplayObjectPtr Sprite::getChildAt(std::size_t index) const {
  return index < children_.size() ? children_[index] : nullptr;
}

DisplayObjectPtr Sprite::getChildByName(std::string_view name) const {
  for (auto& c : children_)
    if (c->name() == name) return c;
  return nullptr;
}

int Sprite::getChildIndex(const DisplayObject* child) const {
  for (std::size_t i = 0; i < children_.size(); ++i)
    if (children_[i].get() == child) return static_cast<int>(i);
  return -1;
}

void Sprite::setChildIndex(const DisplayObjectPtr& child, std::size_t index) {
  const int old = getChildIndex(child.get());
  if (old < 0) return;
  DisplayObjectPtr keep = child;
  children_.erase(children_.begin() + old);
  // Clamped after the erase: raising A in A, B, C asks for 3, gets 2 and leaves B, C, A.
  index = std::min(index, children_.size());
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), keep);
  if (static_cast<std::size_t>(old) != index) markDirty();
}

void Sprite::raiseToTop(const DisplayObjectPtr& child) {
  setChildIndex(child, children_.size());
}

Rect Sprite::localBounds() const {
  return getBounds(this);
}

Rect Sprite::getBounds(const DisplayObject* targetSpace) const {
  Rect r;
  bool any = false;
  for (auto& c : children_) {
    const Rect b = c->getBounds(targetSpace);
    r = any ? r.united(b) : b;
    any = true;
  }
  // Without children the result is a rectangle of no size at this container's origin in the target
  // space.
  if (!any) {
    const Point p = transformTo(targetSpace).apply({0, 0});
    return Rect{p.x, p.y, 0, 0};
  }
  return r;
}

DisplayObjectPtr Sprite::hitTest(Point local) {
  if (!visible() || !touchable()) return nullptr;
  // The mask's matrix maps into this container's space, so its inverse takes the point into the
  // mask's own.
  if (mask() && !mask()->containsPoint(mask()->transformationMatrix().inverted().apply(local)))
    return nullptr;
  // Backwards, so the child drawn on top wins. The container does not return itself; empty space
  // gives null.
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    const DisplayObjectPtr& c = *it;
    if (auto hit = c->hitTest(c->transformationMatrix().inverted().apply(local))) return hit;
  }
  return nullptr;
}

// Purely geometric: unlike hitTest, it does not consult this container's visible, touchable or
// mask.
bool Sprite::containsPoint(Point local) const {
  for (auto& c : children_)
    if (c->containsPoint(c->transformationMatrix().inverted().apply(local))) return true;
  return false;
}

}  // namespace vomp::display
