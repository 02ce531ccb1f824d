/*
 * Checks how a sprite orders, adopts and releases its children, and how that changes their parent
 * and stage. Children are listed from bottom to top, and an object has one parent at a time, so
 * adding it elsewhere moves it. Joining or leaving a stage is announced to the whole subtree, not
 * just to the object that was added or removed.
 */
#include "display/Sprite.h"

#include <gtest/gtest.h>

#include "display/Quad.h"
#include "display/Stage.h"

namespace vomp::display {
namespace {

// Joins the child names from bottom to top, so "cab" has c at index 0.
std::string order(const Sprite& s) {
  std::string out;
  for (auto& c : s.children()) out += c->name();
  return out;
}

DisplayObjectPtr named(const char* n) {
  auto q = Quad::create(1, 1);
  q->setName(n);
  return q;
}

TEST(Sprite, OrderedChildren) {
  auto s = Sprite::create();
  auto a = named("a"), b = named("b"), c = named("c"), d = named("d");
  s->addChild(a);
  s->addChild(b);
  s->addChildAt(c, 0);
  s->addChildAt(d, 99);  // clamped to the top
  EXPECT_EQ(order(*s), "cabd");
  s->raiseToTop(a);
  EXPECT_EQ(order(*s), "cbda");
  // The index counts after the child is taken out: "cbda" without a is "cbd", and a at 1 gives
  // "cabd".
  s->setChildIndex(a, 1);
  EXPECT_EQ(order(*s), "cabd");
  EXPECT_EQ(s->getChildIndex(b.get()), 2);
  EXPECT_EQ(s->getChildByName("d"), d);
  EXPECT_TRUE(s->removeChild(b));
  EXPECT_FALSE(s->removeChild(b));
  EXPECT_EQ(b->parent(), nullptr);
  EXPECT_EQ(order(*s), "cad");
  EXPECT_EQ(s->removeChildAt(0), c);
  // Unlike adding, removing at an index out of range is not clamped and returns null.
  EXPECT_EQ(s->removeChildAt(9), nullptr);
  s->removeChildren();
  EXPECT_EQ(s->numChildren(), 0u);
}

TEST(Sprite, AddingMovesFromTheOldParentAndRefusesCycles) {
  auto p1 = Sprite::create(), p2 = Sprite::create();
  auto child = Sprite::create();
  p1->addChild(child);
  p2->addChild(child);
  EXPECT_EQ(p1->numChildren(), 0u);
  EXPECT_EQ(child->parent(), p2.get());
  EXPECT_FALSE(child->addChild(p2));  // p2 is an ancestor
  EXPECT_FALSE(child->addChild(child));
  EXPECT_FALSE(child->addChild(nullptr));
  p2->addChild(child);  // already there: stays, moves to the top
  EXPECT_EQ(p2->numChildren(), 1u);
}

TEST(Sprite, ChildrenOutliveOrForgetTheirParent) {
  auto child = Quad::create(1, 1);
  {
    auto s = Sprite::create();
    s->addChild(child);
  }
  // The sprite has to clear this link as it is destroyed, or the surviving child would point at
  // freed memory.
  EXPECT_EQ(child->parent(), nullptr);
  EXPECT_EQ(child->stage(), nullptr);
}

TEST(Sprite, StageEventsReachEveryDescendant) {
  auto stage = Stage::create(100, 100);
  auto branch = Sprite::create();
  auto leaf = Quad::create(1, 1);
  branch->addChild(leaf);
  int added = 0, removed = 0, leafAdded = 0;
  branch->addEventListener(DisplayObject::ADDED_TO_STAGE, [&](Event&) { ++added; });
  leaf->addEventListener(DisplayObject::ADDED_TO_STAGE, [&](Event&) { ++leafAdded; });
  leaf->addEventListener(DisplayObject::REMOVED_FROM_STAGE, [&](Event&) { ++removed; });
  auto off = Sprite::create();
  off->addChild(branch);  // not on a stage: nothing
  EXPECT_EQ(added, 0);
  stage->addChild(off);
  // Staying at 1 also shows that the leaf's own event does not bubble to branch.
  EXPECT_EQ(added, 1);
  EXPECT_EQ(leafAdded, 1);
  EXPECT_TRUE(leaf->onStage());
  off->removeFromParent();
  EXPECT_EQ(removed, 1);
  EXPECT_FALSE(leaf->onStage());
}

}  // namespace
}  // namespace vomp::display
