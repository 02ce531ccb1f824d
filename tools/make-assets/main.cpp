// make-assets: draws every texture of the client at 2x and 3x, packs each scale into one
// atlas (PNG plus Starling-style XML) and synthesises every sound as an MP3 through LAME.
//
//   make-assets --out ASSETS_DIR --work WORK_DIR --fonts FONT_DIR --lame LAME_PATH [--when-stale]
//
// Writes ASSETS_DIR/images/assets-{2x,3x}-0.{png,xml} and ASSETS_DIR/sounds/NAME.mp3, then
// the stamp ASSETS_DIR/images/.generated last. With --when-stale it does nothing when every
// output exists and the stamp is newer than this program, so the build can run it every time
// and the work happens only after the generator changed or a file went missing.
#include <SDL2/SDL.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "AssetTable.h"
#include "AtlasWriter.h"
#include "Fonts.h"
#include "SoundEncoder.h"

namespace {

struct Options {
  std::string out, work, fonts, lame;
  bool whenStale = false;
};

bool parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    std::string key = argv[i];
    if (key == "--when-stale") {
      o.whenStale = true;
      continue;
    }
    if (i + 1 >= argc) return false;
    std::string value = argv[++i];
    if (key == "--out")
      o.out = value;
    else if (key == "--work")
      o.work = value;
    else if (key == "--fonts")
      o.fonts = value;
    else if (key == "--lame")
      o.lame = value;
    else
      return false;
  }
  return !o.out.empty() && !o.work.empty() && !o.fonts.empty() && !o.lame.empty();
}

std::vector<std::string> outputs(const std::string& out) {
  std::vector<std::string> files;
  for (const char* base : {"assets-2x-0", "assets-3x-0"})
    for (const char* ext : {".png", ".xml"}) files.push_back(out + "/images/" + base + ext);
  for (const auto& s : vomp::makeassets::soundTable())
    files.push_back(out + "/sounds/" + s.name + ".mp3");
  return files;
}

bool upToDate(const std::string& out) {
  namespace fs = std::filesystem;
  std::error_code ec;
  auto stamp = fs::last_write_time(out + "/images/.generated", ec);
  if (ec) return false;
  auto self = fs::last_write_time("/proc/self/exe", ec);
  if (ec || self > stamp) return false;
  for (const auto& f : outputs(out))
    if (!fs::exists(f, ec)) return false;
  return true;
}

int fail(const std::string& message) {
  std::fprintf(stderr, "make-assets: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace vomp::makeassets;
  Options opt;
  if (!parse(argc, argv, opt))
    return fail("usage: make-assets --out DIR --work DIR --fonts DIR --lame PATH [--when-stale]");
  if (opt.whenStale && upToDate(opt.out)) return 0;
  auto started = std::chrono::steady_clock::now();
  std::error_code ec;
  for (const auto& dir : {opt.out + "/images", opt.out + "/sounds", opt.work}) {
    std::filesystem::create_directories(dir, ec);
    if (ec) return fail(dir + ": " + ec.message());
  }
  std::filesystem::remove(opt.out + "/images/.generated", ec);

  // Samples are synthesised up front; LAME encodes them all at once at the end.
  std::vector<SoundJob> jobs;
  for (const auto& s : soundTable()) jobs.push_back({s.name, s.synthesize()});

  Fonts fonts(opt.fonts);
  const auto table = textureTable();
  std::set<std::string> seen;
  for (const auto& spec : table)
    if (!seen.insert(spec.name).second) return fail("texture listed twice: " + spec.name);
  for (float scale : {2.0f, 3.0f}) {
    std::vector<std::unique_ptr<Canvas>> canvases;
    std::vector<AtlasEntry> entries;
    for (const auto& spec : table) {
      canvases.push_back(std::make_unique<Canvas>(spec.width, spec.height, scale));
      spec.draw(*canvases.back(), fonts);
      entries.push_back({spec.name, canvases.back().get()});
    }
    if (!fonts.error().empty()) return fail(fonts.error());
    std::string error;
    std::string base = scale == 2.0f ? "assets-2x-0" : "assets-3x-0";
    if (!writeAtlas(entries, opt.out + "/images", base, error)) return fail(error);
  }

  std::string error;
  if (!encodeSounds(jobs, opt.lame, opt.work, opt.out + "/sounds", error)) return fail(error);
  {
    std::ofstream stamp(opt.out + "/images/.generated", std::ios::trunc);
    stamp << table.size() << " textures, " << jobs.size() << " sounds\n";
  }
  double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("make-assets: %zu textures at 2x and 3x, %zu sounds in %.1f s\n", table.size(),
              jobs.size(), seconds);
  return 0;
}
