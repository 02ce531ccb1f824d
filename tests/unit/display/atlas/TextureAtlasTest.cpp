/*
 * Checks how TextureAtlas turns XML into named textures over one shared image. parse() takes the
 * text, the image source and a scale, and returns null with an error when the document itself is
 * wrong. A single bad entry is only skipped and counted, so the rest of the atlas stays usable.
 */
#include "display/TextureAtlas.h"

#include <gtest/gtest.h>

namespace vomp::display {
namespace {

const char* kAtlas = R"(<?xml version="1.0" encoding="utf-8"?>
<TextureAtlas imagePath="assets-2x-0.png">
  <SubTexture name="hearts_14" x="0" y="0" width="48" height="64"/>
  <SubTexture name="hearts_2" x="48" y="0" width="48" height="64"
              frameX="-2" frameY="-4" frameWidth="52" frameHeight="72"/>
  <SubTexture name="table" x="0" y="64" width="200" height="100"/>
</TextureAtlas>)";

// The size given here is the bound that entries are checked against.
std::shared_ptr<TextureSource> image() {
  return TextureSource::file("atlas.png", 256, 256);
}

TEST(TextureAtlas, ReadsSubTexturesInPoints) {
  std::string err;
  // At scale 2 the 48x64 pixel entry measures 24x32 points.
  auto atlas = TextureAtlas::parse(kAtlas, image(), 2, &err);
  ASSERT_TRUE(atlas) << err;
  EXPECT_EQ(atlas->size(), 3u);
  EXPECT_EQ(atlas->imagePath(), "assets-2x-0.png");
  auto card = atlas->getTexture("hearts_14");
  ASSERT_TRUE(card);
  EXPECT_DOUBLE_EQ(card->width(), 24);
  EXPECT_DOUBLE_EQ(card->height(), 32);
  EXPECT_DOUBLE_EQ(card->region().x, 0);
  EXPECT_FALSE(card->frame());
  auto trimmed = atlas->getTexture("hearts_2");
  ASSERT_TRUE(trimmed && trimmed->frame());
  // The frame keeps the file's own numbers, so x is -2 and not -1, while width and height are
  // scaled. They come from the frame and not the region: 52 / 2 = 26 and 72 / 2 = 36.
  EXPECT_DOUBLE_EQ(trimmed->frame()->x, -2);
  EXPECT_DOUBLE_EQ(trimmed->width(), 26);
  EXPECT_DOUBLE_EQ(trimmed->height(), 36);
  EXPECT_EQ(atlas->names("hearts_"), (std::vector<std::string>{"hearts_14", "hearts_2"}));
}

TEST(TextureAtlas, MissingNameAnswersNone) {
  auto atlas = TextureAtlas::parse(kAtlas, image(), 1);
  ASSERT_TRUE(atlas);
  // Names match exactly, including case, and the image's file name is not a texture name.
  for (const char* name : {"hearts_15", "", "HEARTS_14", "../hearts_14", "assets-2x-0.png"})
    EXPECT_EQ(atlas->getTexture(name), nullptr) << name;
}

TEST(TextureAtlas, RejectsWhatIsNotAnAtlas) {
  // The root element itself must be TextureAtlas, so one nested in another element is refused.
  for (const char* xml :
       {"", "<TextureAtlas", "<Other/>", "not xml at all", "<a><TextureAtlas/></a>"}) {
    std::string err;
    EXPECT_FALSE(TextureAtlas::parse(xml, image(), 1, &err)) << xml;
    EXPECT_FALSE(err.empty());
  }
  // An atlas without entries is valid, unlike the inputs above.
  auto empty = TextureAtlas::parse("<TextureAtlas/>", image(), 1);
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->size(), 0u);
}

TEST(TextureAtlas, SkipsImpossibleEntries) {
  struct Case {
    const char* attrs;
    bool kept;
  };
  // The bounds case starts at 250 and is 10 wide, reaching 260 in an image 256 wide. A frame needs
  // both frameWidth and frameHeight, each above zero: one alone or a zero drops the entry, whereas
  // a lone frameX leaves it as an entry without a frame.
  const Case cases[] = {
      {R"(name="ok" x="1" y="2" width="3" height="4")", true},
      {R"(name="fractions" x="1.5" y="2" width="3.25" height="4")", true},
      {R"(x="1" y="2" width="3" height="4")", false},               // no name
      {R"(name="n" x="1" y="2" width="3")", false},                 // no height
      {R"(name="n" x="-1" y="2" width="3" height="4")", false},     // negative
      {R"(name="n" x="1px" y="2" width="3" height="4")", false},    // not a number
      {R"(name="n" x="nan" y="2" width="3" height="4")", false},    // not finite
      {R"(name="n" x="1e300" y="2" width="3" height="4")", false},  // absurd
      {R"(name="n" x="250" y="0" width="10" height="4")", false},   // past the image
      {R"(name="n" x="0" y="0" width="3" height="4" frameX="-1")",
       true},  // offset alone is ignored
      {R"(name="n" x="0" y="0" width="3" height="4" frameWidth="5")", false},  // half a frame
      {R"(name="n" x="0" y="0" width="3" height="4" frameWidth="0" frameHeight="5")", false},
  };
  for (const auto& c : cases) {
    const std::string xml =
        std::string("<TextureAtlas><SubTexture ") + c.attrs + "/></TextureAtlas>";
    auto atlas = TextureAtlas::parse(xml, image(), 1);
    // Parsing succeeds even when the only entry is skipped.
    ASSERT_TRUE(atlas) << c.attrs;
    EXPECT_EQ(atlas->size(), c.kept ? 1u : 0u) << c.attrs;
    EXPECT_EQ(atlas->skipped(), c.kept ? 0u : 1u) << c.attrs;
  }
}

TEST(TextureAtlas, LaterEntryOfANameWins) {
  auto atlas = TextureAtlas::parse(
      R"(<TextureAtlas><SubTexture name="a" x="0" y="0" width="1" height="1"/>
         <SubTexture name="a" x="5" y="0" width="1" height="1"/></TextureAtlas>)",
      image(), 1);
  ASSERT_TRUE(atlas);
  // The two entries differ only in x, so 5 shows that the second replaced the first.
  EXPECT_DOUBLE_EQ(atlas->getTexture("a")->region().x, 5);
}

}  // namespace
}  // namespace vomp::display
