#pragma once

#include <memory>
#include <vector>

#include "display/DisplayObject.h"

namespace vomp::display {

// A container with ordered children: the first child is drawn first (bottom),
// the last on top.
class Sprite : public DisplayObject {
 public:
  static std::shared_ptr<Sprite> create() { return std::shared_ptr<Sprite>(new Sprite()); }
  ~Sprite() override;

  // Adds on top. A child that has a parent moves here. False for a null child,
  // the container itself or one of its ancestors.
  bool addChild(const DisplayObjectPtr& child);
  // index is clamped to 0..numChildren().
  bool addChildAt(const DisplayObjectPtr& child, std::size_t index);
  bool removeChild(const DisplayObjectPtr& child);
  DisplayObjectPtr removeChildAt(std::size_t index);
  void removeChildren();
  bool contains(const DisplayObject* o) const;  // itself or a descendant
  std::size_t numChildren() const { return children_.size(); }
  DisplayObjectPtr getChildAt(std::size_t index) const;
  DisplayObjectPtr getChildByName(std::string_view name) const;
  // -1 when not a child.
  int getChildIndex(const DisplayObject* child) const;
  void setChildIndex(const DisplayObjectPtr& child, std::size_t index);
  void raiseToTop(const DisplayObjectPtr& child);
  const std::vector<DisplayObjectPtr>& children() const { return children_; }

  Rect localBounds() const override;
  Rect getBounds(const DisplayObject* targetSpace) const override;
  DisplayObjectPtr hitTest(Point local) override;
  bool containsPoint(Point local) const override;

 protected:
  Sprite() = default;

 private:
  std::vector<DisplayObjectPtr> children_;
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace vomp::display
