#pragma once

#include <cstdint>
#include <memory>

#include "display/DisplayObject.h"

namespace vomp::display {

// A filled rectangle of one colour.
class Quad : public DisplayObject {
 public:
  static std::shared_ptr<Quad> create(double w, double h, std::uint32_t rgb = 0xFFFFFF) {
    return std::shared_ptr<Quad>(new Quad(w, h, rgb));
  }
  std::uint32_t color() const { return color_; }
  void setColor(std::uint32_t rgb) { assign(color_, rgb); }
  void setWidth(double w) override;
  void setHeight(double h) override;
  Rect localBounds() const override { return Rect{0, 0, w_, h_}; }

 protected:
  Quad(double w, double h, std::uint32_t rgb) : w_(w), h_(h), color_(rgb) {}

 private:
  double w_, h_;
  std::uint32_t color_;
};

// Leaf objects with a size of their own keep their scale when resized; the
// size asked for is in the parent's units, so it is divided by the scale.
double unscaledSize(double wanted, double scale);

}  // namespace vomp::display
