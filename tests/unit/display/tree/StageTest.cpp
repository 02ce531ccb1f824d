/*
 * Checks that a stage reports its new size to RESIZE listeners and is itself the hit when no child
 * is.
 */
#include "display/Stage.h"

#include <gtest/gtest.h>

namespace vomp::display {
namespace {

TEST(Stage, ResizeTellsListenersTheNewSize) {
  auto stage = Stage::create(480, 800);
  core::Value got;
  stage->addEventListener(Stage::RESIZE, [&](Event& e) { got = e.data(); });
  // The event data carries width and height, read back below by key.
  stage->setSize(800, 480);
  EXPECT_DOUBLE_EQ(stage->stageWidth(), 800);
  EXPECT_EQ(core::toInt(got.get("width")), 800);
  EXPECT_EQ(core::toInt(got.get("height")), 480);
  EXPECT_DOUBLE_EQ(stage->localBounds().height, 480);
}

TEST(Stage, AnEmptyStageAnswersTouchesItself) {
  auto stage = Stage::create(100, 100);
  EXPECT_EQ(stage->hitTest({50, 50}), stage);
  EXPECT_TRUE(stage->onStage());
}

}  // namespace
}  // namespace vomp::display
