/*
 * Checks the size an avatar is scaled to and that encoding yields a JPEG of that size, or nothing
 * for unreadable input.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "app/utils/AvatarPicture.h"
#include "platform/PictureCodec.h"

namespace {

using vomp::app::AvatarPicture;
using Size = AvatarPicture::Size;

TEST(AvatarPicture, EveryPictureTouchesSixFortyByFourEighty) {
  struct Case {
    Size in, out;
  };
  // The smaller of 640 / width and 480 / height scales both sides, enlarging small pictures too.
  // Fractions are cut, so 3000 x 2000 gives 640 x 426, but a side never falls to 0: 1 x 960 keeps
  // width 1. An empty input gives 0 x 0.
  for (const Case& c :
       {Case{{320, 240}, {640, 480}}, Case{{1280, 480}, {640, 240}}, Case{{1, 960}, {1, 480}},
        Case{{640, 480}, {640, 480}}, Case{{3000, 2000}, {640, 426}}, Case{{100, 100}, {480, 480}},
        Case{{7, 3}, {640, 274}}, Case{{0, 10}, {0, 0}}})
    EXPECT_EQ(AvatarPicture::scaledSize(c.in.width, c.in.height), c.out)
        << c.in.width << "x" << c.in.height;
}

TEST(AvatarPicture, EncodesAPictureAsAJpegOfTheScaledSize) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 320, 240, 32, SDL_PIXELFORMAT_RGBA32);
  std::string png(320 * 240 * 4 + 4096, '\0');
  SDL_RWops* rw = SDL_RWFromMem(png.data(), static_cast<int>(png.size()));
  ASSERT_EQ(IMG_SavePNG_RW(s, rw, 0), 0);
  png.resize(static_cast<std::size_t>(SDL_RWtell(rw)));
  SDL_RWclose(rw);
  SDL_FreeSurface(s);
  const auto jpeg = AvatarPicture::encode(png);
  ASSERT_TRUE(jpeg);
  const auto back = vomp::platform::decodePicture(*jpeg);
  EXPECT_EQ(back.width(), 640);
  EXPECT_EQ(back.height(), 480);
  EXPECT_FALSE(AvatarPicture::encode("garbage"));
}

}  // namespace
