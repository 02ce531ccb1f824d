#include "display/Image.h"

#include <gtest/gtest.h>

namespace vomp::display {
namespace {

TexturePtr texture(double w, double h, double scale = 1, std::optional<Rect> frame = {}) {
  auto src = TextureSource::file("x.png", 1024, 1024);
  return std::make_shared<Texture>(src, Rect{100, 200, w * scale, h * scale}, scale, frame);
}

TEST(Image, TakesTheTextureSizeInPoints) {
  auto img = Image::create(texture(40, 20, 2));
  EXPECT_DOUBLE_EQ(img->width(), 40);
  EXPECT_DOUBLE_EQ(img->height(), 20);
  auto trimmed = Image::create(texture(40, 20, 2, Rect{-4, -2, 90, 50}));
  EXPECT_DOUBLE_EQ(trimmed->width(), 45);
  EXPECT_DOUBLE_EQ(trimmed->height(), 25);
}

TEST(Image, StretchedAndWidthByAspect) {
  auto img = Image::create(texture(40, 20));
  img->setWidth(100);
  img->setHeight(10);
  EXPECT_DOUBLE_EQ(img->width(), 100);
  EXPECT_DOUBLE_EQ(img->scaleX(), 1);
  auto p = img->patches();
  ASSERT_EQ(p.size(), 1u);
  EXPECT_DOUBLE_EQ(p[0].dst.width, 100);
  EXPECT_DOUBLE_EQ(p[0].src.x, 100);
  img->setWidthKeepAspect(30);
  EXPECT_DOUBLE_EQ(img->height(), 15);
  img->setHeightKeepAspect(40);
  EXPECT_DOUBLE_EQ(img->width(), 80);
  img->readjustSize();
  EXPECT_DOUBLE_EQ(img->width(), 40);
}

TEST(Image, TrimmedTextureSitsInsideItsFrame) {
  // 40 x 20 of pixels inside a 50 x 30 frame, 4 from the left, 2 from the top.
  auto img = Image::create(texture(40, 20, 1, Rect{-4, -2, 50, 30}));
  img->setWidth(100);  // twice as wide
  auto p = img->patches();
  ASSERT_EQ(p.size(), 1u);
  EXPECT_DOUBLE_EQ(p[0].dst.x, 8);
  EXPECT_DOUBLE_EQ(p[0].dst.y, 2);
  EXPECT_DOUBLE_EQ(p[0].dst.width, 80);
  EXPECT_DOUBLE_EQ(p[0].dst.height, 20);
}

TEST(Image, NineSliceKeepsCornersAndStretchesTheMiddle) {
  // A 40 x 40 point texture at 2x, grid at 10,10 sized 25 x 25 (as the alert
  // panel uses: texture size - 15).
  auto img = Image::create(texture(40, 40, 2));
  img->setScale9Grid(Rect{10, 10, 25, 25});
  img->setWidth(200);
  img->setHeight(100);
  auto p = img->patches();
  ASSERT_EQ(p.size(), 9u);
  // Top-left corner: 10 x 10 points, from 20 x 20 pixels at the region's origin.
  EXPECT_DOUBLE_EQ(p[0].dst.width, 10);
  EXPECT_DOUBLE_EQ(p[0].dst.height, 10);
  EXPECT_DOUBLE_EQ(p[0].src.x, 100);
  EXPECT_DOUBLE_EQ(p[0].src.width, 20);
  // Centre stretches to what the corners leave: 200 - 10 - 5 by 100 - 10 - 5.
  EXPECT_DOUBLE_EQ(p[4].dst.x, 10);
  EXPECT_DOUBLE_EQ(p[4].dst.width, 185);
  EXPECT_DOUBLE_EQ(p[4].dst.height, 85);
  EXPECT_DOUBLE_EQ(p[4].src.width, 50);
  // Bottom-right corner: 5 x 5 points at the far end.
  EXPECT_DOUBLE_EQ(p[8].dst.x, 195);
  EXPECT_DOUBLE_EQ(p[8].dst.y, 95);
  EXPECT_DOUBLE_EQ(p[8].src.x, 100 + 70);
}

TEST(Image, NineSliceSmallerThanItsCornersShrinksThem) {
  auto img = Image::create(texture(40, 40));
  img->setScale9Grid(Rect{10, 10, 25, 25});
  img->setWidth(6);  // corners want 15
  double total = 0;
  for (const auto& p : img->patches())
    if (p.dst.y == 0) total += p.dst.width;
  EXPECT_DOUBLE_EQ(total, 6);
}

TEST(Image, NoTextureDrawsNothing) {
  auto img = Image::create(nullptr);
  EXPECT_TRUE(img->patches().empty());
  EXPECT_DOUBLE_EQ(img->width(), 0);
}

}  // namespace
}  // namespace vomp::display
