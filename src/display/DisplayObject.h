#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "display/Event.h"
#include "display/Geometry.h"

namespace vomp::display {

class Sprite;
class Stage;

// Whether setting `next` over `current` changes nothing: equal values, or two NaNs (a NaN equals
// nothing, itself included, so a plain comparison would report a change on every call).
template <class T>
bool sameValue(const T& current, const T& next) {
  if constexpr (std::is_floating_point_v<T>)
    return current == next || (std::isnan(current) && std::isnan(next));
  else
    return current == next;
}

// A soft halo of one colour drawn under an object's shape (the turn timer's
// green or red ring).
struct Glow {
  std::uint32_t color = 0xFFFFFF;  // 0xRRGGBB
  double strength = 1;             // 0..1, opacity of the halo
  double blur = 4;                 // reach in points
  bool operator==(const Glow&) const = default;
};

// A node of the display tree. Parents own their children through shared_ptr;
// the parent link is a plain pointer that the parent clears when it lets go.
class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
 public:
  static constexpr const char* ADDED = "added";
  static constexpr const char* REMOVED = "removed";
  static constexpr const char* ADDED_TO_STAGE = "addedToStage";
  static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";

  ~DisplayObject() override;

  double x() const { return x_; }
  double y() const { return y_; }
  void setX(double v) { assign(x_, v); }
  void setY(double v) { assign(y_, v); }
  void setPosition(double x, double y) {
    assign(x_, x);
    assign(y_, y);
  }
  double scaleX() const { return scaleX_; }
  double scaleY() const { return scaleY_; }
  void setScaleX(double v) { assign(scaleX_, v); }
  void setScaleY(double v) { assign(scaleY_, v); }
  void setScale(double v) {
    assign(scaleX_, v);
    assign(scaleY_, v);
  }
  double pivotX() const { return pivotX_; }
  double pivotY() const { return pivotY_; }
  void setPivotX(double v) { assign(pivotX_, v); }
  void setPivotY(double v) { assign(pivotY_, v); }
  void setPivot(double x, double y) {
    assign(pivotX_, x);
    assign(pivotY_, y);
  }
  // Radians, clockwise on screen.
  double rotation() const { return rotation_; }
  void setRotation(double v) { assign(rotation_, v); }
  double alpha() const { return alpha_; }
  void setAlpha(double v);
  bool visible() const { return visible_; }
  void setVisible(bool v) { assign(visible_, v); }
  bool touchable() const { return touchable_; }
  void setTouchable(bool v) { touchable_ = v; }
  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }

  // Size in the parent's coordinates. Objects with a size of their own (quads,
  // images, text) change that size; containers change their scale instead.
  double width() const { return getBounds(parentSpace()).width; }
  double height() const { return getBounds(parentSpace()).height; }
  virtual void setWidth(double w);
  virtual void setHeight(double h);

  // The object's own rectangle, in its own coordinates.
  virtual Rect localBounds() const = 0;
  // Bounds in the coordinates of `targetSpace` (nullptr: the root's, i.e. global).
  virtual Rect getBounds(const DisplayObject* targetSpace) const;

  // Local to parent.
  Matrix transformationMatrix() const;
  // Local to `targetSpace` (nullptr: global).
  Matrix transformTo(const DisplayObject* targetSpace) const;
  Point localToGlobal(Point local) const { return transformTo(nullptr).apply(local); }
  Point globalToLocal(Point global) const { return transformTo(nullptr).inverted().apply(global); }

  // The topmost touchable, visible object under `local` (this object's
  // coordinates), or null.
  virtual std::shared_ptr<DisplayObject> hitTest(Point local);
  // Whether `local` lies on this object's shape; masks use it too.
  virtual bool containsPoint(Point local) const { return localBounds().contains(local); }

  Sprite* parent() const { return parent_; }
  const DisplayObject* root() const;
  Stage* stage() const;
  bool onStage() const { return stage() != nullptr; }
  void removeFromParent();

  // A shape in this object's own coordinates; only the part of the object that
  // lies on the shape is drawn and touchable. The mask is not part of the tree, but a change
  // of its shape (the turn timer's fan emptying) marks the stage of the object it masks.
  void setMask(std::shared_ptr<DisplayObject> mask);
  const std::shared_ptr<DisplayObject>& mask() const { return mask_; }
  void setGlow(std::optional<Glow> g) {
    if (glow_ == g) return;
    glow_ = g;
    markDirty();
  }
  const std::optional<Glow>& glow() const { return glow_; }

  // Numeric properties by name, for tweens: "x", "y", "scaleX", "scaleY",
  // "scale", "pivotX", "pivotY", "rotation", "alpha", "width", "height" and
  // whatever a subclass adds. False for an unknown name.
  virtual bool getProperty(std::string_view name, double& out) const;
  virtual bool setProperty(std::string_view name, double value);

  // Says that what this object shows changed, so that the stage it is on draws the next frame.
  // Every setter of drawn state calls it; off stage it does nothing (joining the stage marks).
  void markDirty() const;

 protected:
  DisplayObject() = default;
  EventDispatcher* bubbleParent() const override;
  std::shared_ptr<const void> keepAlive() const override { return weak_from_this().lock(); }
  const DisplayObject* parentSpace() const;
  // Called on the root of a tree in which something drawn changed; the stage keeps the mark.
  virtual void onDrawnChange() const {}
  // Sets a field of drawn state, marking the change.
  template <class T>
  void assign(T& field, const T& value) {
    if (sameValue(field, value)) return;
    field = value;
    markDirty();
  }

 private:
  friend class Sprite;
  Sprite* parent_ = nullptr;
  // The object this one masks, while it does; cleared when it lets go.
  const DisplayObject* masking_ = nullptr;
  double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, pivotX_ = 0, pivotY_ = 0, rotation_ = 0;
  double alpha_ = 1;
  bool visible_ = true;
  bool touchable_ = true;
  std::string name_;
  std::shared_ptr<DisplayObject> mask_;
  std::optional<Glow> glow_;
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

}  // namespace vomp::display
