#pragma once

#include <map>
#include <memory>

#include "display/Sprite.h"
#include "display/TouchEvent.h"

namespace vomp::display {

// The root of the drawn tree. It measures the screen in points and turns raw
// pointer input into touch events on the objects hit.
class Stage : public Sprite {
 public:
  static constexpr const char* RESIZE = "resize";  // data {width, height}
  static constexpr int kMouseId = 0;

  static std::shared_ptr<Stage> create(double width, double height) {
    return std::shared_ptr<Stage>(new Stage(width, height));
  }

  double stageWidth() const { return width_; }
  double stageHeight() const { return height_; }
  void setSize(double width, double height);
  std::uint32_t color() const { return color_; }
  void setColor(std::uint32_t rgb) { assign(color_, rgb); }

  // Whether a frame must draw: something drawn changed since the last takeRedraw(), the stage
  // was resized or its window lost its contents (invalidate()). A frame without it presents
  // nothing, so an idle screen costs almost nothing.
  bool needsRedraw() const { return redraw_; }
  bool takeRedraw() {
    const bool r = redraw_;
    redraw_ = false;
    return r;
  }
  // The window's contents were lost or must be drawn again (an expose).
  void invalidate() { redraw_ = true; }

  // The stage answers for points that hit nothing else.
  DisplayObjectPtr hitTest(Point local) override;
  Rect localBounds() const override { return Rect{0, 0, width_, height_}; }

  // Pointer input in stage coordinates. Each finger has its own id; the mouse
  // uses kMouseId. A moving or ending touch goes to the object it began on.
  void touchBegan(int id, double x, double y);
  void touchMoved(int id, double x, double y);
  void touchEnded(int id, double x, double y);
  // A mouse without a pressed button; the object it leaves learns of it by an
  // event whose hover touch is no longer on it.
  void hover(double x, double y);
  void hoverEnded();
  std::size_t activeTouches() const { return touches_.size(); }

 private:
  Stage(double w, double h) : width_(w), height_(h) {}
  void dispatchTouch(const Touch& changed, const DisplayObjectPtr& to);
  void onDrawnChange() const override { redraw_ = true; }
  double width_, height_;
  std::uint32_t color_ = 0x000000;
  // The first frame always draws.
  mutable bool redraw_ = true;
  std::map<int, Touch> touches_;
  std::optional<Touch> hover_;
};

using StagePtr = std::shared_ptr<Stage>;

}  // namespace vomp::display
