/*
 * Places quads and sprites under known positions, scales, pivots and rotations, then compares the
 * reported points and bounds with values worked out by hand. The transform tests go through
 * localToGlobal, globalToLocal and getBounds, which have to agree with each other. The rest cover
 * the setters: what a width means for a leaf and for a container, how alpha is limited, and access
 * to properties by name.
 */
#include "display/DisplayObject.h"

#include <gtest/gtest.h>

#include "display/Quad.h"
#include "display/Sprite.h"
#include "display/Stage.h"

namespace vomp::display {
namespace {

void expectRect(const Rect& r, double x, double y, double w, double h) {
  EXPECT_NEAR(r.x, x, 1e-9);
  EXPECT_NEAR(r.y, y, 1e-9);
  EXPECT_NEAR(r.width, w, 1e-9);
  EXPECT_NEAR(r.height, h, 1e-9);
}

TEST(DisplayObject, BoundsAndLocalToGlobalUnderNestedScale) {
  auto stage = Stage::create(480, 800);
  auto outer = Sprite::create();
  outer->setPosition(100, 50);
  outer->setScale(2);
  auto inner = Sprite::create();
  inner->setPosition(10, 20);
  inner->setScaleX(0.5);
  inner->setScaleY(3);
  auto q = Quad::create(40, 10);
  q->setPosition(4, 2);
  inner->addChild(q);
  outer->addChild(inner);
  stage->addChild(outer);

  // x: 100 + 2 * (10 + 0.5 * (4 + u)); y: 50 + 2 * (20 + 3 * (2 + v)).
  const Point g = q->localToGlobal({0, 0});
  // With u = v = 0: 100 + 2 * (10 + 2) = 124 and 50 + 2 * (20 + 6) = 102.
  EXPECT_DOUBLE_EQ(g.x, 124);
  EXPECT_DOUBLE_EQ(g.y, 102);
  const Point g2 = q->localToGlobal({40, 10});
  EXPECT_DOUBLE_EQ(g2.x, 164);
  EXPECT_DOUBLE_EQ(g2.y, 162);
  const Point back = q->globalToLocal({164, 162});
  EXPECT_NEAR(back.x, 40, 1e-9);
  EXPECT_NEAR(back.y, 10, 1e-9);

  // The untransformed stage is the root, so a null target gives stage coordinates.
  expectRect(q->getBounds(nullptr), 124, 102, 40, 60);
  expectRect(q->getBounds(inner.get()), 4, 2, 40, 10);
  expectRect(inner->getBounds(outer.get()), 12, 26, 20, 30);
  expectRect(outer->getBounds(stage.get()), 124, 102, 40, 60);
  // Between siblings' spaces: the quad seen from a transformed sibling.
  auto sib = Sprite::create();
  sib->setPosition(24, 2);
  sib->setScale(0.5);
  stage->addChild(sib);
  // Stage bounds mapped back into the sibling: (124 - 24) / 0.5 = 200, (102 - 2) / 0.5 = 200, and
  // the size 40 x 60 doubles.
  expectRect(q->getBounds(sib.get()), 200, 200, 80, 120);
  EXPECT_DOUBLE_EQ(outer->width(), 40);
  EXPECT_DOUBLE_EQ(outer->height(), 60);
}

TEST(DisplayObject, PivotRotationAndMirroring) {
  auto q = Quad::create(20, 10);
  q->setPivot(10, 5);
  q->setPosition(100, 100);
  Point p = q->localToGlobal({10, 5});
  EXPECT_DOUBLE_EQ(p.x, 100);
  EXPECT_DOUBLE_EQ(p.y, 100);
  q->setScaleX(-1);  // mirrored around the pivot
  p = q->localToGlobal({0, 0});
  // The corner lies 10 left of the pivot; mirrored it lands 10 to the right, at 110.
  EXPECT_DOUBLE_EQ(p.x, 110);
  EXPECT_DOUBLE_EQ(p.y, 95);
  expectRect(q->getBounds(nullptr), 90, 95, 20, 10);
  q->setScaleX(1);
  q->setRotation(M_PI / 2);  // a quarter turn clockwise on screen
  // This point lies 10 to the right of the pivot, so the turn puts it 10 below, at (100, 110).
  p = q->localToGlobal({20, 5});
  EXPECT_NEAR(p.x, 100, 1e-9);
  EXPECT_NEAR(p.y, 110, 1e-9);
}

TEST(DisplayObject, WidthOfLeafResizesOfContainerScales) {
  auto q = Quad::create(20, 10);
  q->setScaleX(2);
  q->setWidth(100);
  EXPECT_DOUBLE_EQ(q->scaleX(), 2);
  EXPECT_DOUBLE_EQ(q->width(), 100);
  // A leaf keeps its scale and changes its own geometry: 100 / 2 = 50.
  EXPECT_DOUBLE_EQ(q->localBounds().width, 50);

  auto s = Sprite::create();
  auto child = Quad::create(20, 10);
  s->addChild(child);
  s->setWidth(60);
  s->setHeight(5);
  // A container has no size of its own, so the scale takes up the change: 60 / 20 = 3 and 5 / 10 =
  // 0.5.
  EXPECT_DOUBLE_EQ(s->scaleX(), 3);
  EXPECT_DOUBLE_EQ(s->scaleY(), 0.5);
  EXPECT_DOUBLE_EQ(child->width(), 20);  // the child itself is untouched
  auto empty = Sprite::create();
  empty->setWidth(50);  // nothing to scale
  EXPECT_DOUBLE_EQ(empty->scaleX(), 1);
}

TEST(DisplayObject, AlphaIsClamped) {
  auto q = Quad::create(1, 1);
  // NaN has to come out as fully opaque, not pass through.
  for (auto [in, out] : {std::pair{-1.0, 0.0}, {0.25, 0.25}, {3.0, 1.0}, {NAN, 1.0}}) {
    q->setAlpha(in);
    EXPECT_DOUBLE_EQ(q->alpha(), out) << in;
  }
}

TEST(DisplayObject, NamedPropertiesForTweens) {
  for (const char* name :
       {"x", "y", "scaleX", "scaleY", "pivotX", "pivotY", "rotation", "alpha", "width", "height"}) {
    // A fresh quad for each name, since width and scaleX would otherwise affect each other.
    auto q = Quad::create(20, 10);
    EXPECT_TRUE(q->setProperty(name, 0.5)) << name;
    double v = 0;
    EXPECT_TRUE(q->getProperty(name, v)) << name;
    EXPECT_NEAR(v, 0.5, 1e-9) << name;
  }
  auto q = Quad::create(20, 10);
  double v = 0;
  EXPECT_FALSE(q->getProperty("colour", v));
  EXPECT_FALSE(q->setProperty("colour", 1));
}

}  // namespace
}  // namespace vomp::display
