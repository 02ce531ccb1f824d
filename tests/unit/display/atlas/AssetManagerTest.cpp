/*
 * Checks loading of atlases from disk and of single images through a remote loader. Work is queued
 * or requested first, and the callbacks run only when the test advances the ManualScheduler, so
 * nothing is reported inside the call that started it. Failures arrive as data in the callback,
 * not as exceptions. Destroying the manager or cancelling a request silences its callback.
 */
#include "display/AssetManager.h"

#include <gtest/gtest.h>

#include "platform/ManualScheduler.h"
#include "unit/display/support/FakeRemoteImageLoader.h"
#include "unit/display/support/TestImages.h"

namespace vomp::display {
namespace {

using vomp::testing::TempDir;

// Writes a 64x32 image and an XML file beside it with one 32x32 entry. The XML names x.png, which
// does not exist: the manager is expected to take the image from the base name. A failed ASSERT
// leaves only this helper, not the calling test.
void writeAtlas(const TempDir& dir, const std::string& base, const std::string& name) {
  std::filesystem::create_directories(std::filesystem::path(dir.file(base)).parent_path());
  ASSERT_TRUE(
      vomp::testing::writePng(dir.file(base + ".png"), 64, 32, [](int, int) { return 0x336699u; }));
  vomp::testing::writeText(dir.file(base + ".xml"),
                           "<TextureAtlas imagePath=\"x.png\"><SubTexture name=\"" + name +
                               "\" x=\"0\" y=\"0\" width=\"32\" height=\"32\"/></TextureAtlas>");
}

TEST(AssetManager, LoadsAQueuedAtlasAndReportsOnALaterTurn) {
  TempDir dir;
  writeAtlas(dir, "assets/images/assets-2x-0", "table");
  platform::ManualScheduler clock;
  AssetManager assets(clock, dir.path());
  assets.setScaleFactor(2);
  assets.enqueueAtlas("assets/images/assets-2x-0");
  EXPECT_EQ(assets.queued(), 1u);
  int reports = 0;
  AssetManager::Result got;
  assets.loadQueue([&](const AssetManager::Result& r) {
    ++reports;
    got = r;
  });
  EXPECT_EQ(reports, 0);  // never within the call
  EXPECT_TRUE(assets.isLoading());
  // Runs the pending turn, and only then does the report arrive.
  clock.runPending();
  EXPECT_EQ(reports, 1);
  EXPECT_TRUE(got.ok);
  EXPECT_FALSE(assets.isLoading());
  auto t = assets.getTexture("table");
  ASSERT_TRUE(t);
  EXPECT_DOUBLE_EQ(t->width(), 16);  // 32 pixels at 2x
  EXPECT_EQ(t->source()->pixelWidth, 64);
  EXPECT_EQ(t->source()->path, dir.file("assets/images/assets-2x-0.png"));
  EXPECT_EQ(assets.getTexture("missing"), nullptr);
  EXPECT_EQ(assets.getTextureNames(), (std::vector<std::string>{"table"}));
}

TEST(AssetManager, MissingOrBrokenFilesAreReportedNotThrown) {
  TempDir dir;
  writeAtlas(dir, "good", "a");
  // Each broken base fails in its own way: absent has no files, nopng lacks the image, fakepng has
  // the wrong content and badxml does not parse. That makes the 4 errors expected below, one for
  // each.
  vomp::testing::writeText(dir.file("nopng.xml"), "<TextureAtlas/>");
  vomp::testing::writeText(dir.file("fakepng.xml"), "<TextureAtlas/>");
  vomp::testing::writeText(dir.file("fakepng.png"), "GIF89a not a png at all");
  vomp::testing::writeText(dir.file("badxml.xml"), "<TextureAtlas");
  std::filesystem::copy_file(dir.file("good.png"), dir.file("badxml.png"));
  platform::ManualScheduler clock;
  AssetManager assets(clock, dir.path());
  for (const char* b : {"absent", "nopng", "fakepng", "badxml", "good"}) assets.enqueueAtlas(b);
  AssetManager::Result got;
  assets.loadQueue([&](const AssetManager::Result& r) { got = r; });
  clock.runPending();
  EXPECT_FALSE(got.ok);
  EXPECT_EQ(got.errors.size(), 4u);
  EXPECT_TRUE(assets.getTexture("a"));  // the good one still loads
}

TEST(AssetManager, DyingBeforeTheReportSilencesIt) {
  platform::ManualScheduler clock;
  bool called = false;
  {
    AssetManager assets(clock, "/nonexistent");
    // called outlives the manager, so a report that came late would be seen and not write to a
    // dead variable.
    assets.loadQueue([&](const AssetManager::Result&) { called = true; });
  }
  clock.runPending();
  EXPECT_FALSE(called);
}

TEST(AssetManager, RemoteImagesOnlyOverHttp) {
  platform::ManualScheduler clock;
  AssetManager assets(clock, ".");
  std::string error;
  TexturePtr got;
  // No loader has been set yet, so the request must end in an error and not stay silent.
  auto noLoader =
      assets.loadRemoteImage("https://x/a.png", [&](TexturePtr t, const std::string& e) {
        got = t;
        error = e;
      });
  clock.runPending();
  EXPECT_FALSE(got);
  EXPECT_FALSE(error.empty());

  auto fake = std::make_shared<vomp::testing::FakeRemoteImageLoader>(clock);
  assets.setRemoteImageLoader(fake);
  // None of these may reach the loader, which the empty request list confirms: other schemes, a
  // plain path, a bare texture name and an http address without a host.
  for (const char* bad :
       {"file:///etc/passwd", "ftp://x/a.png", "/tmp/a.png", "hearts_14", "http://"}) {
    error.clear();
    auto h = assets.loadRemoteImage(bad, [&](TexturePtr, const std::string& e) { error = e; });
    clock.runPending();
    EXPECT_FALSE(error.empty()) << bad;
  }
  EXPECT_TRUE(fake->requests.empty());

  // The scheme is matched without regard to case.
  auto h = assets.loadRemoteImage("HTTPS://avatars.example/1.jpg",
                                  [&](TexturePtr t, const std::string& e) {
                                    got = t;
                                    error = e;
                                  });
  ASSERT_EQ(fake->requests.size(), 1u);
  // 2 x 2 pixels at 4 bytes each make the 16 bytes.
  auto tex = Texture::whole(TextureSource::pixels(2, 2, std::vector<std::uint8_t>(16, 255)));
  fake->respond(0, tex);
  // Set to a non-empty text so that finding it empty later proves the callback ran and passed no
  // error.
  error = "unset";
  clock.runPending();
  EXPECT_EQ(got, tex);
  EXPECT_TRUE(error.empty());

  // A cancelled request never calls back.
  bool late = false;
  auto c = assets.loadRemoteImage("http://a/b.png",
                                  [&](TexturePtr, const std::string&) { late = true; });
  c.cancel();
  // The fake answers request 1 even though it was cancelled, so the silence has to come from the
  // handle.
  fake->respond(1, tex);
  clock.runPending();
  EXPECT_FALSE(late);
}

TEST(AssetManager, PngSizeFromTheHeader) {
  TempDir dir;
  // Width and height differ so that swapping them would be noticed.
  ASSERT_TRUE(vomp::testing::writePng(dir.file("p.png"), 7, 3, [](int, int) { return 0u; }));
  int w = 0, h = 0;
  EXPECT_TRUE(readPngSize(dir.file("p.png"), w, h));
  EXPECT_EQ(w, 7);
  EXPECT_EQ(h, 3);
  // Starts like a PNG but ends before any size could be read.
  vomp::testing::writeText(dir.file("short.png"), "\x89PNG");
  EXPECT_FALSE(readPngSize(dir.file("short.png"), w, h));
  EXPECT_FALSE(readPngSize(dir.file("none.png"), w, h));
}

}  // namespace
}  // namespace vomp::display
