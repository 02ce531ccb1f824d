/*
 * Renders small stages through SdlRenderer into an in-memory surface and checks the resulting
 * pixels, along with the text cache and draw call counters. The fixture builds the surface, an SDL
 * software renderer on it, the fonts, the renderer under test and a 200 x 200 stage; a test adds
 * objects to the stage, renders and samples points. Colours are compared per channel with a
 * tolerance, because blending and scaling need not give exact values. Tests that draw text skip
 * themselves when no system font was found. The visiblePart test is a plain table test and needs
 * no fixture.
 */
#include "display/SdlRenderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>

#include "display/FanMask.h"
#include "display/Image.h"
#include "display/Quad.h"
#include "display/Sprite.h"
#include "display/Stage.h"
#include "display/TextField.h"
#include "unit/display/support/TestImages.h"

namespace vomp::display {
namespace {

using vomp::testing::near;

// Draws into a plain surface with SDL's software renderer: no window, no display.
class SdlRendererTest : public ::testing::Test {
 protected:
  // The order matters: the SDL renderer needs the surface, and SdlRenderer needs both the SDL
  // renderer and the fonts. A failed ASSERT leaves the later members null, which is why TearDown
  // checks the SDL pointers.
  void SetUp() override {
    surface = SDL_CreateRGBSurfaceWithFormat(0, 200, 200, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_TRUE(surface);
    sdl = SDL_CreateSoftwareRenderer(surface);
    ASSERT_TRUE(sdl) << SDL_GetError();
    fonts = std::make_shared<TtfFonts>(TtfFonts::findSystemFont(false));
    renderer = std::make_unique<SdlRenderer>(sdl, fonts);
    stage = Stage::create(200, 200);
  }
  void TearDown() override {
    // Teardown runs against the order of creation. SdlRenderer goes before the SDL renderer it was
    // given, and that goes before the surface it draws into.
    renderer.reset();
    if (sdl) SDL_DestroyRenderer(sdl);
    if (surface) SDL_FreeSurface(surface);
  }
  std::uint32_t at(int x, int y) {
    // The whole stage is drawn again for each sample, so a change made just before the call is
    // already visible. Tests that scan many pixels render once and read the surface directly
    // instead.
    renderer->render(*stage);
    return vomp::testing::pixelAt(surface, x, y);
  }
  // w x h pixels, colour by position.
  static TexturePtr tex(int w, int h, const std::function<std::uint32_t(int, int)>& rgb,
                        double scale = 1) {
    // Four bytes per pixel in the order R, G, B, A. The width is widened first so that the product
    // is computed in size_t rather than int.
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const auto c = rgb(x, y);
        auto* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
        p[0] = (c >> 16) & 0xFF;
        p[1] = (c >> 8) & 0xFF;
        p[2] = c & 0xFF;
        p[3] = 255;
      }
    return Texture::whole(TextureSource::pixels(w, h, std::move(px)), scale);
  }

  SDL_Surface* surface = nullptr;
  SDL_Renderer* sdl = nullptr;
  std::shared_ptr<TtfFonts> fonts;
  std::unique_ptr<SdlRenderer> renderer;
  StagePtr stage;
};

TEST_F(SdlRendererTest, QuadsWithAlphaOverTheStageColour) {
  stage->setColor(0x000080);
  auto q = Quad::create(50, 50, 0xFF0000);
  q->setPosition(10, 10);
  stage->addChild(q);
  auto half = Quad::create(50, 50, 0xFFFFFF);
  half->setPosition(100, 10);
  half->setAlpha(0.5);
  stage->addChild(half);
  EXPECT_TRUE(near(at(30, 30), 0xFF0000));
  EXPECT_TRUE(near(at(5, 5), 0x000080));
  // Half white over 0x000080 gives about 0x80 in red and green, and halfway from 0x80 to 0xFF,
  // about 0xC0, in blue.
  EXPECT_TRUE(near(at(120, 30), 0x8080C0, 12));
  q->setVisible(false);
  EXPECT_TRUE(near(at(30, 30), 0x000080));
}

TEST_F(SdlRendererTest, ImagesStretchMirrorAndTint) {
  // Left half red, right half blue.
  auto t = tex(20, 10, [](int x, int) { return x < 10 ? 0xFF0000u : 0x0000FFu; });
  auto img = Image::create(t);
  img->setWidth(100);
  img->setHeight(50);
  stage->addChild(img);
  EXPECT_TRUE(near(at(20, 20), 0xFF0000));
  EXPECT_TRUE(near(at(80, 20), 0x0000FF));
  // Flipping about the left edge moves the image to -100..0, and x = 100 brings it back to 0..100.
  // The samples at 20 and 80 also rely on the width of 100 surviving the new scale.
  img->setScaleX(-1);  // mirrored about its left edge: put it back in view
  img->setX(100);
  EXPECT_TRUE(near(at(20, 20), 0x0000FF));
  EXPECT_TRUE(near(at(80, 20), 0xFF0000));
  // A white picture shows the tint colour unchanged, so the expected pixel is the tint itself.
  auto white = Image::create(tex(4, 4, [](int, int) { return 0xFFFFFFu; }));
  white->setPosition(150, 150);
  white->setWidth(40);
  white->setHeight(40);
  white->setColor(0x00FF00);
  stage->addChild(white);
  EXPECT_TRUE(near(at(170, 170), 0x00FF00));
}

TEST_F(SdlRendererTest, NineSliceKeepsItsBorder) {
  // 40 x 40 at 2x (20 x 20 points): a 10-pixel red ring (5 points) round white.
  auto t = tex(
      40, 40,
      [](int x, int y) { return (x < 10 || y < 10 || x >= 30 || y >= 30) ? 0xFF0000u : 0xFFFFFFu; },
      2);
  auto img = Image::create(t);
  // The grid is in points, not pixels: the middle runs from 5 to 15 of 20 points. In the 180 x 100
  // box at (10, 10) the right border then covers x 185 to 190 and the bottom one y 105 to 110, so
  // (187, 107) lies in the corner.
  img->setScale9Grid(Rect{5, 5, 10, 10});
  img->setWidth(180);
  img->setHeight(100);
  img->setPosition(10, 10);
  stage->addChild(img);
  EXPECT_TRUE(near(at(12, 60), 0xFF0000));   // left border, 2 points in
  EXPECT_TRUE(near(at(20, 60), 0xFFFFFF));   // 10 points in: already inside
  EXPECT_TRUE(near(at(100, 12), 0xFF0000));  // top border
  EXPECT_TRUE(near(at(100, 60), 0xFFFFFF));
  EXPECT_TRUE(near(at(187, 107), 0xFF0000));  // bottom-right corner
  // Without the grid the ring would stretch to 45 points on each side.
  img->setScale9Grid(std::nullopt);
  EXPECT_TRUE(near(at(20, 60), 0xFF0000));
}

TEST_F(SdlRendererTest, FanMaskWipesClockwiseFromTwelve) {
  auto img = Image::create(tex(8, 8, [](int, int) { return 0x00FF00u; }));
  img->setWidth(100);
  img->setHeight(100);
  img->setPosition(50, 50);
  auto fan = FanMask::create(100, 100);
  // The image is centred on (100, 100), and the samples below sit one in each quarter. A value of
  // 25 removes the first quarter clockwise from the top; 75 leaves only the one at upper left.
  fan->setValue(25);
  img->setMask(fan);
  stage->addChild(img);
  EXPECT_TRUE(near(at(130, 70), 0x000000));   // 1:30, wiped
  EXPECT_TRUE(near(at(130, 130), 0x00FF00));  // 4:30
  EXPECT_TRUE(near(at(70, 130), 0x00FF00));   // 7:30
  EXPECT_TRUE(near(at(70, 70), 0x00FF00));    // 10:30
  fan->setValue(75);
  EXPECT_TRUE(near(at(70, 130), 0x000000));
  EXPECT_TRUE(near(at(70, 70), 0x00FF00));
}

TEST_F(SdlRendererTest, GlowTintsAroundTheShape) {
  auto q = Quad::create(40, 40, 0x000000);
  q->setPosition(80, 80);
  q->setGlow(Glow{0xFF0000, 1, 6});
  stage->setColor(0x000000);
  stage->addChild(q);
  // The glow fades with distance, so red is only required to pass a threshold, while low blue
  // shows that the tint is not grey. The quad covers x 80 to 120, which puts the far sample at x =
  // 40 well out of reach.
  const std::uint32_t outside = at(76, 100);  // 4 points left of the quad
  EXPECT_GT((outside >> 16) & 0xFF, 60u);
  EXPECT_LT(outside & 0xFF, 20u);
  EXPECT_TRUE(near(at(100, 100), 0x000000));  // the shape itself covers its glow
  EXPECT_TRUE(near(at(40, 100), 0x000000));   // far away: nothing
}

TEST_F(SdlRendererTest, CyrillicTextIsDrawnInItsColour) {
  if (!fonts->ok()) GTEST_SKIP() << "no system font";
  TextFormat f;
  f.size = 24;
  f.color = 0xFFFF00;
  auto t = TextField::create(200, 40, "Жжжж", f, fonts);
  stage->addChild(t);
  // Rendered once and then read directly, since at() would redraw the stage for each of the 8000
  // pixels.
  renderer->render(*stage);
  // Glyph shapes depend on the font found, so yellow pixels are counted rather than looked for at
  // fixed places.
  int yellow = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 200; ++x)
      if (near(vomp::testing::pixelAt(surface, x, y), 0xFFFF00, 40)) ++yellow;
  EXPECT_GT(yellow, 100);
  EXPECT_EQ(renderer->cachedTextCount(), 1u);
  renderer->render(*stage);
  EXPECT_EQ(renderer->cachedTextCount(), 1u);  // drawn again from the cache
  // Nothing spills below the box.
  for (int y = 45; y < 200; ++y)
    for (int x = 0; x < 200; ++x) ASSERT_TRUE(near(vomp::testing::pixelAt(surface, x, y), 0));
}

TEST_F(SdlRendererTest, TextCacheIsBounded) {
  if (!fonts->ok()) GTEST_SKIP() << "no system font";
  // Ten different texts pass through a cache of three. Ending at exactly 3 shows that old entries
  // are dropped and that the cache is still being used.
  renderer->setTextCacheLimit(3);
  auto t = TextField::create(200, 40, "", TextFormat{}, fonts);
  stage->addChild(t);
  for (int i = 0; i < 10; ++i) {
    t->setText("line " + std::to_string(i));
    renderer->render(*stage);
  }
  EXPECT_EQ(renderer->cachedTextCount(), 3u);
}

// A text of any length costs textures for what its box shows only: the lines inside the box,
// none wider than the screen.
TEST_F(SdlRendererTest, LongTextMakesTexturesOnlyForWhatShows) {
  if (!fonts->ok()) GTEST_SKIP() << "no system font";
  std::string words;
  while (words.size() < 1000000) words += "server text ";
  TextFormat f;
  f.size = 16;
  f.color = 0xFFFFFF;
  auto t = TextField::create(200, 40, words, f, fonts);
  stage->addChild(t);
  // Guards the test itself: with so many lines laid out, a renderer that made a texture for each
  // would far exceed the limit of 3 below.
  ASSERT_GT(t->lines().size(), 1000u);
  renderer->render(*stage);
  EXPECT_LE(renderer->cachedTextCount(), 3u);
  // One endless line: drawn, cut to the screen.
  t->setWordWrap(false);
  // With wrapping off, the box no longer breaks the text, so the cut has to come from the
  // renderer.
  t->setText(std::string(100000, 'x'));
  renderer->render(*stage);
  int lit = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 200; ++x) lit += !near(vomp::testing::pixelAt(surface, x, y), 0);
  EXPECT_GT(lit, 300);
}

TEST(SdlRendererVisiblePart, ALineWiderThanTheScreenIsCutOnCodePoints) {
  struct Case {
    const char* name;
    std::string line;
    double x, width, boxX, widest;
    std::string text;
  };
  const std::string ru = "жжжжжжжжжж";  // 10 code points, 20 bytes
  const Case cases[] = {
      {"fits", "abcdefghij", 0, 100, 0, 200, "abcdefghij"},
      {"no limit", "abcdefghij", 0, 100, 0, 0, "abcdefghij"},
      {"cut at the start", "abcdefghij", 0, 100, 0, 35, "abcd"},
      {"from the box edge", "abcdefghij", -50, 100, 0, 25, "fgh"},
      {"cyrillic", ru, 0, 100, 0, 35, "жжжж"},
      {"box past the end", "abcdefghij", -200, 100, 0, 30, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Rect box{c.boxX, 0, 200, 20};
    const auto part = SdlRenderer::visiblePart(c.line, c.x, c.width, box, c.widest);
    EXPECT_EQ(part.text, c.text);
    // Rounding up may exceed the limit by at most one code point, which is a tenth of the width in
    // these cases: 40 against 35 + 10.
    if (c.widest > 0 && c.width > c.widest) {
      EXPECT_LE(part.width, c.widest + c.width / 10);
    }
  }
}

TEST_F(SdlRendererTest, TextCacheIsBoundedByBytes) {
  if (!fonts->ok()) GTEST_SKIP() << "no system font";
  TextFormat f;
  f.size = 24;
  f.color = 0xFFFFFF;
  auto t = TextField::create(200, 40, "", f, fonts);
  stage->addChild(t);
  t->setText("first");
  renderer->render(*stage);
  // The weight of a line depends on the font, so the limit is derived from a measured entry
  // instead of a fixed number of bytes.
  const std::size_t one = renderer->cachedTextBytes();
  ASSERT_GT(one, 0u);
  // Room for about three lines of that weight, whatever the count allows.
  renderer->setTextCacheByteLimit(one * 3 + one / 2);
  for (int i = 0; i < 20; ++i) {
    t->setText("line " + std::to_string(i % 10));
    renderer->render(*stage);
    ASSERT_LE(renderer->cachedTextBytes(), one * 3 + one / 2);
  }
  // The texts differ slightly in weight from the measured one, so the count is only bounded to
  // between 2 and 4.
  EXPECT_GE(renderer->cachedTextCount(), 2u);
  EXPECT_LE(renderer->cachedTextCount(), 4u);
  // The line drawn last is still drawn in full after the evictions.
  int lit = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 200; ++x)
      if (!near(vomp::testing::pixelAt(surface, x, y), 0, 40)) ++lit;
  EXPECT_GT(lit, 50);
}

// Drawn at a scale between whole pixel sizes, a line takes no more room than it was measured to
// take, so a box that holds the measured line holds the drawn one.
TEST_F(SdlRendererTest, ALineIsDrawnNoWiderThanItWasMeasuredAtAnyScale) {
  if (!fonts->ok()) GTEST_SKIP() << "no system font";
  TextFormat f;
  f.size = 14;
  f.color = 0xFFFFFF;
  f.hAlign = HAlign::Left;
  // At size 14 these scales ask for 13.58, 14, 14.56 and 12.6 pixels, so the fractional part falls
  // on both sides of a half.
  for (const double scale : {0.97, 1.0, 1.04, 0.9}) {
    SCOPED_TRACE(scale);
    auto t = TextField::create(190, 30, "Wrong e-mail or password", f, fonts);
    auto holder = Sprite::create();
    holder->setScale(scale);
    holder->addChild(t);
    // The previous scale's text must go first, or its pixels would widen the span measured below.
    stage->removeChildren();
    stage->addChild(holder);
    renderer->render(*stage);
    ASSERT_EQ(t->lines().size(), 1u);
    const auto& line = t->lines()[0];
    // Finds the leftmost and rightmost lit columns. The outer loop walks x, and a column is left
    // at its first lit pixel. The tolerance of 60 ignores faint antialiased edges.
    int first = -1, last = -1;
    for (int x = 0; x < 200; ++x)
      for (int y = 0; y < 30; ++y)
        if (!near(vomp::testing::pixelAt(surface, x, y), 0, 60)) {
          if (first < 0) first = x;
          last = x;
          break;
        }
    ASSERT_GE(first, 0) << "nothing drawn";
    // The measured width is in unscaled points, so it is scaled before comparing. The 2 extra
    // points leave room for edge pixels.
    EXPECT_LE(last - first + 1, (line.width + 2) * scale) << line.width;
  }
}

TEST_F(SdlRendererTest, ScreenshotWritesAReadablePng) {
  auto q = Quad::create(200, 200, 0x123456);
  stage->addChild(q);
  renderer->render(*stage);
  vomp::testing::TempDir dir;
  ASSERT_TRUE(renderer->saveScreenshot(dir.file("shot.png")));
  // The file is decoded again to prove that it is a valid PNG. PNG is lossless, hence the small
  // tolerance of 2, and the loaded surface has to be freed here.
  SDL_Surface* back = IMG_Load(dir.file("shot.png").c_str());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->w, 200);
  EXPECT_TRUE(near(vomp::testing::pixelAt(back, 10, 10), 0x123456, 2));
  SDL_FreeSurface(back);
}

}  // namespace
}  // namespace vomp::display

namespace vomp::display {
namespace {

TEST_F(SdlRendererTest, ConsecutivePiecesOfOneTextureGoOutAsOneCall) {
  // Two regions of one picture, as two images of an atlas.
  auto sheet = tex(20, 10, [](int x, int) { return x < 10 ? 0xFF0000u : 0x00FF00u; });
  // Both textures share one source and differ only in region. That shared source is what lets
  // their images go out in a single call.
  auto red = std::make_shared<Texture>(sheet->source(), Rect{0, 0, 10, 10}, 1);
  auto green = std::make_shared<Texture>(sheet->source(), Rect{10, 0, 10, 10}, 1);
  auto other = tex(10, 10, [](int, int) { return 0x0000FFu; });
  auto place = [&](TexturePtr t, double x) {
    auto img = Image::create(std::move(t));
    img->setPosition(x, 20);
    img->setWidth(20);
    img->setHeight(20);
    stage->addChild(img);
    return img;
  };
  place(red, 0);
  place(green, 30);
  place(red, 60);
  struct Step {
    const char* what;
    std::function<void()> change;
    int calls;
  } steps[] = {
      {"three images of one sheet", [] {}, 1},
      {"a picture of another source in between", [&] { place(other, 90); }, 2},
      {"back to the sheet", [&] { place(green, 120); }, 3},
      {"a fill after it", [&] { stage->addChild(Quad::create(5, 5, 0xFFFFFF)); }, 4},
      {"another fill joins it", [&] { stage->addChild(Quad::create(5, 5, 0x000000)); }, 4},
  };
  // The changes add up on the same stage, while the count covers just the latest render. Drawing
  // order must be kept, so the green image placed after the other picture cannot join the first
  // batch and costs a third call. The two fills share the fourth even though their colours differ.
  for (const auto& s : steps) {
    s.change();
    renderer->render(*stage);
    EXPECT_EQ(renderer->drawCalls(), s.calls) << s.what;
  }
  // The batched pieces land where each image stands, in the right order.
  renderer->render(*stage);
  EXPECT_TRUE(near(vomp::testing::pixelAt(surface, 10, 30), 0xFF0000));
  EXPECT_TRUE(near(vomp::testing::pixelAt(surface, 40, 30), 0x00FF00));
  EXPECT_TRUE(near(vomp::testing::pixelAt(surface, 70, 30), 0xFF0000));
  EXPECT_TRUE(near(vomp::testing::pixelAt(surface, 100, 30), 0x0000FF));
  // Both fills lie at the origin, so black here means the later one still covers the earlier one
  // inside their shared call.
  EXPECT_TRUE(near(vomp::testing::pixelAt(surface, 2, 2), 0x000000));

  // Recording only: the same count, nothing drawn.
  stage->removeChildren();
  stage->setColor(0x000000);
  place(red, 0);
  renderer->setRecordOnly(true);
  renderer->render(*stage);
  EXPECT_EQ(renderer->drawCalls(), 1);
  // This point was red after the previous render, so black also requires the surface to have been
  // cleared, not merely left alone.
  EXPECT_TRUE(near(vomp::testing::pixelAt(surface, 10, 30), 0x000000));
}

}  // namespace
}  // namespace vomp::display
