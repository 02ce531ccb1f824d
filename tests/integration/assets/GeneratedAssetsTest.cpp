// Checks what tools/make-assets wrote into assets/: every texture the client looks up is in
// both atlases with consistent geometry, and every sound file is there.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace {

// Reads the 2x and 3x atlases and the sound files from the source tree and checks them with the
// same libraries, SDL2_image and SDL2_mixer, that decode them here. atlas() loads the XML and the
// PNG of one scale and keeps the result, so tests in the same process share it. The texture tests
// compare the two scales with each other and with the image bounds; the sound test decodes each
// file and looks at its length and loudness.
const std::string kAssets = std::string(VOMP_SOURCE_DIR) + "/assets";

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
};

// A failed load is kept as data rather than reported here: parsed, parseError and a null image let
// each test decide how to fail. order and rects are filled from the same nodes, and a difference
// in their sizes reveals a repeated name.
struct Atlas {
  bool parsed = false;
  std::string parseError;
  std::string imagePath;
  std::vector<std::pair<std::string, Rect>> order;  // as listed, duplicates kept
  std::map<std::string, Rect> rects;
  std::shared_ptr<SDL_Surface> image;  // RGBA32
};

// References into a std::map stay valid when other keys are added, so a caller can hold the 2x and
// the 3x result at the same time.
const Atlas& atlas(int scale) {
  static std::map<int, Atlas> cache;
  auto it = cache.find(scale);
  if (it != cache.end()) return it->second;
  // The entry is made before loading, so a failed load is cached too and not tried again.
  Atlas& a = cache[scale];
  std::string base = kAssets + "/images/assets-" + std::to_string(scale) + "x-0";
  pugi::xml_document doc;
  pugi::xml_parse_result r = doc.load_file((base + ".xml").c_str());
  a.parsed = static_cast<bool>(r);
  a.parseError = r.description();
  pugi::xml_node root = doc.child("TextureAtlas");
  a.imagePath = root.attribute("imagePath").as_string();
  for (pugi::xml_node n : root.children("SubTexture")) {
    // A missing attribute becomes -1, which the later checks for x >= 0 and w > 0 reject; a
    // default of 0 would let a missing x or y pass as a real position.
    Rect rect{n.attribute("x").as_int(-1), n.attribute("y").as_int(-1),
              n.attribute("width").as_int(-1), n.attribute("height").as_int(-1)};
    a.order.emplace_back(n.attribute("name").as_string(), rect);
    // With a repeated name the last rectangle wins here, while order keeps both.
    a.rects[n.attribute("name").as_string()] = rect;
  }
  SDL_Surface* raw = IMG_Load((base + ".png").c_str());
  if (raw) {
    // After conversion each pixel is four bytes in the order R, G, B, A whatever the PNG held,
    // which maxAlpha relies on. The shared pointer frees the converted surface; the raw one is
    // freed by hand below.
    a.image.reset(SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    SDL_FreeSurface(raw);
  }
  return a;
}

// Largest alpha inside the rectangle: 0 means the texture was drawn empty.
int maxAlpha(const SDL_Surface& s, const Rect& r) {
  int best = 0;
  const auto* px = static_cast<const uint8_t*>(s.pixels);
  // A row takes pitch bytes, which may be more than 4 * w, and alpha is the fourth byte of a
  // pixel: with pitch 40, x 2 and y 1 the index is 40 + 8 + 3 = 51. Nothing is clipped here, so
  // the caller checks the edges first.
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x) best = std::max<int>(best, px[y * s.pitch + x * 4 + 3]);
  return best;
}

std::vector<std::string> textureNames() {
  std::vector<std::string> names;
  // Four suits with ranks 2 to 14 give 52 names, from diamonds_2 to hearts_14.
  for (const char* suit : {"diamonds", "spades", "clubs", "hearts"})
    for (int rank = 2; rank <= 14; ++rank)
      names.push_back(std::string(suit) + "_" + std::to_string(rank));
  const char* others[] = {
      // table pictures
      "rubashka", "table", "textCloud", "alert_back", "kolodainfobox", "heartsIcon", "clubsIcon",
      "spadesIcon", "diamondsIcon", "ginfoblock", "guest", "blackcircle", "backgreen", "backblue",
      "button_lock_up", "stat_vomp", "stat_fold", "stat_help", "stat_help5", "stat_help6",
      "stat_verto", "stat_vomptuz", "f1000000", "f100000", "f10000", "f1000", "f500", "f100", "f50",
      "f20", "f1", "freecloud", "alert_icon", "stars5",
      // account networks and the lobby top bar
      "vkicon", "okicon", "fbicon", "googleicon", "mailruicon", "pellixicon", "playing-cards-icon",
      "group-icon", "shop_pressed", "info_pressed", "settings_pressed", "exit_pressed",
      // start-up and theme
      "splash_background", "splash_logo", "background", "button-green-up", "button-green-down",
      "button-blue-up", "button-blue-down", "button-red-up", "button-red-down", "button-disabled",
      "top-bar-button-up", "top-bar-button-down", "top-bar-background", "lock-button-up",
      "lock-button-down", "unlock-button-up", "unlock-button-down", "check-up", "check-selected",
      "radio-up", "radio-selected", "toggle-track-on", "toggle-track-off", "toggle-thumb",
      "slider-track-min", "slider-track-max", "slider-thumb", "picker-button-up",
      "picker-button-down", "picker-arrow", "picker-list-background", "list-item-selected",
      "text-input-up", "text-input-focused", "header-background", "scroll-bar-thumb",
      "modal-backdrop", "panel-background", "back-button-up", "back-button-down", "page-left",
      "page-right", "sound-on", "sound-off"};
  names.insert(names.end(), std::begin(others), std::end(others));
  return names;
}

// Loops rather than one test per name: each test runs as its own process under CTest, and
// decoding both atlases for each of some hundred and fifty names would dominate the run.
TEST(GeneratedAssets, EveryTextureIsInBothAtlasesWithConsistentSize) {
  const Atlas& a2 = atlas(2);
  const Atlas& a3 = atlas(3);
  ASSERT_TRUE(a2.image && a3.image) << "atlas PNG missing or unreadable";
  for (const std::string& name : textureNames()) {
    SCOPED_TRACE(name);
    auto i2 = a2.rects.find(name);
    auto i3 = a3.rects.find(name);
    // These two must stop the test, since the iterators are dereferenced next.
    ASSERT_NE(i2, a2.rects.end()) << "missing from the 2x atlas";
    ASSERT_NE(i3, a3.rects.end()) << "missing from the 3x atlas";
    const Rect& r2 = i2->second;
    const Rect& r3 = i3->second;
    ASSERT_TRUE(r2.w > 0 && r2.h > 0);
    // 3x over 2x is 1.5, and odd sizes need room for rounding: a width of 33 gives 49.5, so 49 and
    // 50 both pass.
    EXPECT_NEAR(r3.w, r2.w * 1.5, 1.0);
    EXPECT_NEAR(r3.h, r2.h * 1.5, 1.0);
    // Asserted rather than expected, because maxAlpha below reads the pixels of these rectangles.
    ASSERT_LE(r2.x + r2.w, a2.image->w);
    ASSERT_LE(r2.y + r2.h, a2.image->h);
    ASSERT_LE(r3.x + r3.w, a3.image->w);
    ASSERT_LE(r3.y + r3.h, a3.image->h);
    EXPECT_GT(maxAlpha(*a2.image, r2), 0) << "blank at 2x";
    EXPECT_GT(maxAlpha(*a3.image, r3), 0) << "blank at 3x";
  }
}

TEST(GeneratedAssets, AtlasesParseAndPackWithoutOverlap) {
  for (int scale : {2, 3}) {
    SCOPED_TRACE("scale " + std::to_string(scale));
    const Atlas& a = atlas(scale);
    const Atlas& other = atlas(scale == 2 ? 3 : 2);
    ASSERT_TRUE(a.parsed) << a.parseError;
    EXPECT_EQ(a.imagePath, "assets-" + std::to_string(scale) + "x-0.png");
    ASSERT_TRUE(a.image);
    EXPECT_EQ(a.order.size(), a.rects.size()) << "a name is listed twice";
    for (size_t i = 0; i < a.order.size(); ++i) {
      const auto& [name, r] = a.order[i];
      // The outer loop visits both scales, so a name present in only one atlas is found from
      // whichever side has it.
      EXPECT_TRUE(other.rects.count(name)) << name << " is missing at the other scale";
      EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.w > 0 && r.h > 0) << name;
      EXPECT_LE(r.x + r.w, a.image->w) << name << " runs off the right edge";
      EXPECT_LE(r.y + r.h, a.image->h) << name << " runs off the bottom edge";
      // Starting at i + 1 compares each pair once and never a rectangle with itself.
      for (size_t j = i + 1; j < a.order.size(); ++j) {
        const auto& [otherName, q] = a.order[j];
        // Two rectangles are apart if one ends before the other begins on either axis. Touching
        // edges count as apart: x 0 with width 10 beside x 10 passes, beside x 9 it fails unless
        // the rows differ.
        bool apart = r.x + r.w <= q.x || q.x + q.w <= r.x || r.y + r.h <= q.y || q.y + q.h <= r.y;
        EXPECT_TRUE(apart) << name << " overlaps " << otherName;
      }
    }
  }
}

// Decodes through SDL2_mixer on the dummy audio driver, as the client would load it.
TEST(GeneratedAssets, EverySoundIsAShortMp3) {
  // Has to be set before SDL_Init, which picks the audio driver.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
  ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024), 0) << Mix_GetError();
  int rate = 0, channels = 0;
  Uint16 format = 0;
  // Asks for the format really opened, which may differ from the one requested. At 44100 Hz, mono,
  // 16 bits this gives 88200 bytes per second.
  Mix_QuerySpec(&rate, &format, &channels);
  const double bytesPerSecond = rate * channels * (SDL_AUDIO_BITSIZE(format) / 8);
  for (const char* name :
       {"youStepSound", "gamerVompSound", "gamerFoldSound", "gamerGameSound", "gamerVertoSound",
        "cardsToTableSound", "cardsToWinnerSound", "fishkiSound", "cardsGetSound"}) {
    SCOPED_TRACE(name);
    std::string path = kAssets + "/sounds/" + name + ".mp3";
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in.good()) << "file missing";
    std::vector<unsigned char> head(3, 0);
    in.read(reinterpret_cast<char*>(head.data()), 3);
    ASSERT_EQ(in.gcount(), 3);
    bool id3 = head[0] == 'I' && head[1] == 'D' && head[2] == '3';
    // An MPEG frame starts with eleven set bits: all of the first byte and the top three of the
    // second, so 0xFF 0xFB passes.
    bool frameSync = head[0] == 0xFF && (head[1] & 0xE0) == 0xE0;
    EXPECT_TRUE(id3 || frameSync) << "not MPEG audio";

    std::unique_ptr<Mix_Chunk, decltype(&Mix_FreeChunk)> chunk(Mix_LoadWAV(path.c_str()),
                                                               &Mix_FreeChunk);
    ASSERT_TRUE(chunk) << Mix_GetError();
    // Mix_LoadWAV converts the sound to the opened format, so its byte length can be divided by
    // that format's rate: 44100 bytes at 88200 per second are 0.5 s.
    double seconds = chunk->alen / bytesPerSecond;
    EXPECT_GT(seconds, 0.1);
    EXPECT_LT(seconds, 1.5) << "action sounds are short effects";
    // Not silence: some sample well above the noise floor.
    const auto* samples = reinterpret_cast<const int16_t*>(chunk->abuf);
    int peak = 0;
    // Two bytes make one sample. Widening to int first keeps the absolute value of -32768 in
    // range.
    for (Uint32 i = 0; i < chunk->alen / 2; ++i) peak = std::max(peak, std::abs(int{samples[i]}));
    EXPECT_GT(peak, 3000);
  }
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace
