/*
 * Tests the picture codec on images built in memory and the desktop picker on files in a scratch
 * folder. The helper makes solid-colour PNG bytes, which go through decode, scale, JPEG encode and
 * decode again, or to disk for the picker to read back. The picker's dialog is a lambda that
 * returns a path, and its answer waits until the manual scheduler is advanced.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/DesktopImagePicker.h"
#include "platform/ManualScheduler.h"
#include "platform/PictureCodec.h"

namespace {

namespace fs = std::filesystem;
using vomp::platform::DesktopImagePicker;
using vomp::platform::ImagePicker;
using vomp::platform::Picture;

// A PNG of w x h in memory, every pixel `rgba`.
std::string png(int w, int h, Uint32 rgba) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  // The colour is packed as 0xRRGGBBAA: 0xC02020FF gives red 0xC0, green 0x20, blue 0x20, alpha
  // 0xFF.
  SDL_FillRect(
      s, nullptr,
      SDL_MapRGBA(s->format, rgba >> 24, (rgba >> 16) & 255, (rgba >> 8) & 255, rgba & 255));
  std::string out(static_cast<std::size_t>(w) * h * 4 + 4096, '\0');
  // The stream writes straight into the string's memory and cannot grow it, so the string must
  // have its full size beforehand: 32 x 24 gets 3072 + 4096 bytes.
  SDL_RWops* rw = SDL_RWFromMem(out.data(), static_cast<int>(out.size()));
  IMG_SavePNG_RW(s, rw, 0);
  // The write position is the PNG's length. It can be read here because the save was told, with 0,
  // not to close the stream.
  out.resize(static_cast<std::size_t>(SDL_RWtell(rw)));
  SDL_RWclose(rw);
  SDL_FreeSurface(s);
  return out;
}

TEST(PictureCodec, DecodesScalesAndWritesAJpegThatDecodesAgain) {
  const Picture p = vomp::platform::decodePicture(png(32, 24, 0xC02020FF));
  ASSERT_TRUE(p);
  EXPECT_EQ(p.width(), 32);
  EXPECT_EQ(p.height(), 24);
  const Picture big = vomp::platform::scalePicture(p, 64, 48);
  ASSERT_TRUE(big);
  const auto jpeg = vomp::platform::encodeJpeg(big, 70);
  ASSERT_TRUE(jpeg);
  EXPECT_EQ(jpeg->substr(0, 3), std::string("\xFF\xD8\xFF"));
  const Picture back = vomp::platform::decodePicture(*jpeg);
  ASSERT_TRUE(back);
  EXPECT_EQ(back.width(), 64);
  EXPECT_EQ(back.height(), 48);
  // The colour survives the round trip, within JPEG's loss.
  Uint8 r = 0, g = 0, b = 0;
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(back.surface(), SDL_PIXELFORMAT_RGB24, 0);
  // Rows are `pitch` bytes apart, which may include padding, and RGB24 takes 3 bytes a pixel, so
  // this is pixel (30, 20).
  const auto* px = static_cast<const Uint8*>(rgb->pixels) + 20 * rgb->pitch + 30 * 3;
  r = px[0], g = px[1], b = px[2];
  SDL_FreeSurface(rgb);
  EXPECT_NEAR(r, 0xC0, 12);
  EXPECT_NEAR(g, 0x20, 12);
  EXPECT_NEAR(b, 0x20, 12);
}

TEST(PictureCodec, WhatIsNoPictureDecodesToNothing) {
  // The 20 bytes kept of the real PNG hold its signature but break off inside the first chunk, so
  // a check of the signature alone would not be enough.
  for (const std::string& bytes :
       {std::string(), std::string("not a picture"), png(4, 4, 0xFFFFFFFF).substr(0, 20)})
    EXPECT_FALSE(vomp::platform::decodePicture(bytes));
  EXPECT_FALSE(vomp::platform::encodeJpeg(Picture(), 70));
}

TEST(DesktopImagePicker, ReadsOnlyPictureFilesAndAnswersLater) {
  const fs::path dir = fs::temp_directory_path() / ("vomp-picker-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const std::string bytes = png(8, 8, 0x00FF00FF);
  // The temporary stream closes at the end of the statement, so the bytes are on disk before the
  // picker reads them. The upper-case extension must match as well.
  std::ofstream(dir / "a.PNG", std::ios::binary) << bytes;
  std::ofstream(dir / "a.txt") << "hello";
  std::ofstream(dir / "empty.jpg");
  struct Case {
    std::string path;
    ImagePicker::Result::Kind kind;
  };
  using K = ImagePicker::Result::Kind;
  for (const Case& c :
       {Case{(dir / "a.PNG").string(), K::Picture}, Case{"", K::Cancel},
        Case{(dir / "a.txt").string(), K::Error}, Case{(dir / "empty.jpg").string(), K::Error},
        Case{(dir / "missing.png").string(), K::Error}}) {
    vomp::platform::ManualScheduler scheduler;
    DesktopImagePicker picker(scheduler, [&] { return c.path; });
    EXPECT_FALSE(picker.canBrowseLibrary());
    EXPECT_FALSE(picker.canUseCamera());
    bool answered = false;
    picker.pickFile("Images (*.jpg, *.jpeg, *.png)", "*.jpg;*.jpeg;*.png",
                    [&](const ImagePicker::Result& r) {
                      answered = true;
                      EXPECT_EQ(r.kind, c.kind) << c.path;
                      if (c.kind == K::Picture) {
                        EXPECT_EQ(r.bytes, bytes);
                      }
                    });
    // The callback must not run inside pickFile, even for a cancel or an error.
    EXPECT_FALSE(answered);
    scheduler.advance(1);
    EXPECT_TRUE(answered) << c.path;
  }
  fs::remove_all(dir);
}

}  // namespace
