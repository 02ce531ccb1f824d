/*
 * Holds the geometry, masking, hit testing and named properties shared by what is drawn. Each
 * object's matrix maps its own space into its parent's, and chains of these matrices carry points
 * and bounds between objects. Setters report changes through markDirty, which climbs to the top of
 * the tree and notifies the root there. A mask is owned by the object it masks and points back to
 * it without owning it.
 */
#include "display/DisplayObject.h"

#include <cmath>

#include "display/Sprite.h"
#include "display/Stage.h"

namespace vomp::display {

// Values are clamped, so 1.5 gives 1 and -0.2 gives 0; NaN and infinities give 1.
void DisplayObject::setAlpha(double v) {
  assign(alpha_, std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 1.0);
}

DisplayObject::~DisplayObject() {
  // The mask may outlive this object, so its back pointer is cleared, but only if another object
  // has not taken the mask over since.
  if (mask_ && mask_->masking_ == this) mask_->masking_ = nullptr;
}

void DisplayObject::setMask(std::shared_ptr<DisplayObject> mask) {
  if (mask_ == mask) return;
  if (mask_ && mask_->masking_ == this) mask_->masking_ = nullptr;
  mask_ = std::move(mask);
  if (mask_) mask_->masking_ = this;
  markDirty();
}

void DisplayObject::markDirty() const {
  // A mask's change is a change of what it masks: the climb goes on from the masked object.
  // Bounded, so a mask that ends up masking its own tree cannot loop.
  const DisplayObject* root = this;
  for (int hops = 0; hops < 16; ++hops) {
    while (root->parent_) root = root->parent_;
    // masking_ is read only at the top of a tree, so a mask that has a parent reports through that
    // parent.
    if (!root->masking_) break;
    root = root->masking_;
  }
  root->onDrawnChange();
}

const DisplayObject* DisplayObject::parentSpace() const {
  return parent_;
}

// The scale is changed in proportion: with scaleX 0.5 and a current width of 50, setWidth(200)
// gives 0.5 * 200 / 50 = 2. A scale of 0 is first set to 1, as there would be no width to measure
// against. An object that still has no width keeps its scale.
void DisplayObject::setWidth(double w) {
  if (scaleX_ == 0) assign(scaleX_, 1.0);
  const double current = width();
  if (current > 0 && std::isfinite(w)) assign(scaleX_, scaleX_ * (w / current));
}

void DisplayObject::setHeight(double h) {
  if (scaleY_ == 0) assign(scaleY_, 1.0);
  const double current = height();
  if (current > 0 && std::isfinite(h)) assign(scaleY_, scaleY_ * (h / current));
}

Rect DisplayObject::getBounds(const DisplayObject* targetSpace) const {
  if (targetSpace == this) return localBounds();
  return transformTo(targetSpace).transform(localBounds());
}

Matrix DisplayObject::transformationMatrix() const {
  const double cs = std::cos(rotation_), sn = std::sin(rotation_);
  Matrix m;
  m.a = cs * scaleX_;
  m.b = sn * scaleX_;
  m.c = -sn * scaleY_;
  m.d = cs * scaleY_;
  // Places the pivot at (x, y). Unrotated, with x 100, pivotX 10 and scaleX 2, tx is 80, and the
  // local point 10 lands on 2 * 10 + 80 = 100.
  m.tx = x_ - (m.a * pivotX_ + m.c * pivotY_);
  m.ty = y_ - (m.b * pivotX_ + m.d * pivotY_);
  return m;
}

namespace {
// Includes the root's own matrix, so the result lies in the space outside the root.
Matrix toRoot(const DisplayObject* o) {
  Matrix m;
  for (const DisplayObject* p = o; p; p = p->parent()) m = p->transformationMatrix().after(m);
  return m;
}
}  // namespace

Matrix DisplayObject::transformTo(const DisplayObject* targetSpace) const {
  if (targetSpace == this) return Matrix{};
  const Matrix mine = toRoot(this);
  if (!targetSpace) return mine;
  // A direct ancestor is the common case; stop the walk there.
  Matrix m;
  for (const DisplayObject* p = this; p; p = p->parent()) {
    // Tested before multiplying, so the target's own matrix stays out of the result.
    if (p == targetSpace) return m;
    m = p->transformationMatrix().after(m);
  }
  // For any other target, goes out past the root and back in through the inverse of the target's
  // chain.
  return toRoot(targetSpace).inverted().after(mine);
}

std::shared_ptr<DisplayObject> DisplayObject::hitTest(Point local) {
  if (!visible_ || !touchable_) return nullptr;
  // The mask's matrix is read as lying in this object's space, so its inverse takes the point into
  // the mask's own space.
  if (mask_ && !mask_->containsPoint(mask_->transformationMatrix().inverted().apply(local)))
    return nullptr;
  if (!containsPoint(local)) return nullptr;
  return shared_from_this();
}

const DisplayObject* DisplayObject::root() const {
  const DisplayObject* r = this;
  while (r->parent_) r = r->parent_;
  return r;
}

Stage* DisplayObject::stage() const {
  // Null when the topmost object is not a Stage, that is, while this object is not on one.
  return dynamic_cast<Stage*>(const_cast<DisplayObject*>(root()));
}

void DisplayObject::removeFromParent() {
  // The temporary shared pointer keeps this object alive until removeChild returns, even if the
  // parent held the last other reference.
  if (parent_) parent_->removeChild(shared_from_this());
}

EventDispatcher* DisplayObject::bubbleParent() const {
  return parent_;
}

// "scale" answers scaleX alone. An unknown name returns false and leaves `out` untouched.
bool DisplayObject::getProperty(std::string_view n, double& out) const {
  if (n == "x")
    out = x_;
  else if (n == "y")
    out = y_;
  else if (n == "scaleX" || n == "scale")
    out = scaleX_;
  else if (n == "scaleY")
    out = scaleY_;
  else if (n == "pivotX")
    out = pivotX_;
  else if (n == "pivotY")
    out = pivotY_;
  else if (n == "rotation")
    out = rotation_;
  else if (n == "alpha")
    out = alpha_;
  else if (n == "width")
    out = width();
  else if (n == "height")
    out = height();
  else
    return false;
  return true;
}

// alpha, width and height go through their setters and so get their range checks; width and height
// end up as changes of scale.
bool DisplayObject::setProperty(std::string_view n, double v) {
  if (n == "x")
    assign(x_, v);
  else if (n == "y")
    assign(y_, v);
  else if (n == "scaleX")
    assign(scaleX_, v);
  else if (n == "scaleY")
    assign(scaleY_, v);
  else if (n == "scale")
    setScale(v);
  else if (n == "pivotX")
    assign(pivotX_, v);
  else if (n == "pivotY")
    assign(pivotY_, v);
  else if (n == "rotation")
    assign(rotation_, v);
  else if (n == "alpha")
    setAlpha(v);
  else if (n == "width")
    setWidth(v);
  else if (n == "height")
    setHeight(v);
  else
    return false;
  return true;
}

}  // namespace vomp::display
