// One frame of a full six-seat table in the middle of a hand: every seat with name, avatar,
// balance and a chat line, a running turn timer, a trick row and chips flying to the bank. It
// times the frame's own work (moving the clock, the layout pass and building the draw list with
// a renderer that batches and counts its geometry but sends none of it) and counts the geometry
// calls; then, for comparison, the same frames drawn in full by SDL's software renderer.
//
//   table_frame_bench [frames]

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/game/views/components/GameTable.h"
#include "app/utils/Assets.h"
#include "app/utils/CurrencyFormatterEx.h"
#include "display/AssetManager.h"
#include "display/Image.h"
#include "display/Juggler.h"
#include "display/SdlRenderer.h"
#include "display/Stage.h"
#include "display/TtfFonts.h"
#include "platform/ManualScheduler.h"
#include "support/TableScene.h"
#include "ui/MainTheme.h"
#include "ui/Root.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace app = vomp::app;
namespace d = vomp::display;

struct Figures {
  double meanUs = 0, p50Us = 0, p95Us = 0, maxUs = 0;
  int maxCalls = 0;
  int maxPieces = 0;
};

Figures summarise(std::vector<double> us, int maxCalls, int maxPieces) {
  Figures f;
  std::sort(us.begin(), us.end());
  for (double u : us) f.meanUs += u;
  f.meanUs /= static_cast<double>(us.size());
  f.p50Us = us[us.size() / 2];
  f.p95Us = us[us.size() * 95 / 100];
  f.maxUs = us.back();
  f.maxCalls = maxCalls;
  f.maxPieces = maxPieces;
  return f;
}

}  // namespace

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::max(100, std::atoi(argv[1])) : 3000;
  const std::string regular = d::TtfFonts::findSystemFont(false);
  if (regular.empty()) {
    std::fprintf(stderr, "table_frame_bench: no system font\n");
    return 1;
  }
  IMG_Init(IMG_INIT_PNG);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 800, 480, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (!sdl) {
    std::fprintf(stderr, "table_frame_bench: no software renderer: %s\n", SDL_GetError());
    return 1;
  }
  int status = 0;
  {
    auto fonts = std::make_shared<d::TtfFonts>(regular, d::TtfFonts::findSystemFont(true));
    vomp::platform::ManualScheduler scheduler;
    d::Juggler juggler(scheduler);
    d::AssetManager assets(scheduler, VOMP_SOURCE_DIR);
    assets.setScaleFactor(2);
    assets.enqueueAtlas("assets/images/assets-2x-0");
    vomp::ui::MainTheme theme(std::string(VOMP_SOURCE_DIR) + "/assets", assets);
    for (int i = 0; i < 20 && !theme.isLoaded(); ++i) scheduler.advance(50);
    if (!theme.isLoaded() || !theme.missingTextures().empty()) {
      std::fprintf(stderr, "table_frame_bench: the atlas did not load (build the assets first)\n");
      return 1;
    }
    app::Assets::assetsManager() = &assets;
    app::CurrencyFormatterEx::currencySymbol = "$";

    vomp::ui::UiContext ctx;
    ctx.scheduler = &scheduler;
    ctx.juggler = &juggler;
    ctx.theme = &theme;
    ctx.measure = fonts;
    auto stage = d::Stage::create(800, 480);
    auto background = d::Image::create(theme.backgroundSkinTexture());
    background->setWidth(800);
    background->setHeight(480);
    stage->addChild(background);
    auto root = vomp::ui::Root::create(ctx);
    root->attachTo(stage);
    app::TableEnv env;
    env.juggler = &juggler;
    auto table = app::GameTable::create(env);
    root->addChild(table);
    table->setSize(800, 480);
    vomp::testing::TableScene::fill(*table);
    d::SdlRenderer renderer(sdl, fonts);

    // Keeps the hand going: new chat lines before the old fade, new chips as the last land,
    // the turn passing on before the timer runs out.
    int frame = 0;
    auto keepGoing = [&] {
      ++frame;
      if (frame % 240 == 0) vomp::testing::TableScene::chat(*table);
      if (table->stm->flyingCount() == 0) vomp::testing::TableScene::flyChips(*table);
      if (frame % 1200 == 0) table->setNextGamer(vomp::testing::TableScene::kStepper);
    };
    auto run = [&](bool recordOnly, int n) {
      renderer.setRecordOnly(recordOnly);
      std::vector<double> us;
      int maxCalls = 0, maxPieces = 0;
      for (int i = 0; i < n; ++i) {
        keepGoing();
        const auto t0 = Clock::now();
        scheduler.advance(16);
        root->validateNow();
        renderer.render(*stage);
        const auto t1 = Clock::now();
        us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        maxCalls = std::max(maxCalls, renderer.drawCalls());
        maxPieces = std::max(maxPieces, renderer.geometryPieces());
      }
      return summarise(std::move(us), maxCalls, maxPieces);
    };
    run(false, 60);  // warm the texture and text caches
    const Figures own = run(true, frames);
    const Figures full = run(false, std::max(100, frames / 10));

    std::printf("six-seat table mid-hand, %d frames of 16 ms, 800 x 480\n", frames);
    std::printf("own work per frame: mean %.1f us, p50 %.1f us, p95 %.1f us, max %.1f us\n",
                own.meanUs, own.p50Us, own.p95Us, own.maxUs);
    std::printf("geometry calls per frame: %d (max), from %d pieces of geometry\n", own.maxCalls,
                own.maxPieces);
    std::printf("with SDL's software drawing: mean %.1f us, p95 %.1f us\n", full.meanUs,
                full.p95Us);
    const bool cpuMet = own.p95Us < 1000;
    const bool callsMet = own.maxCalls < 60;
    std::printf("goal: own work < 1 ms per frame (p95): %s\n", cpuMet ? "met" : "NOT met");
    std::printf("goal: < 60 draw calls: %s\n", callsMet ? "met" : "NOT met");
    status = cpuMet && callsMet ? 0 : 1;
    app::Assets::assetsManager() = nullptr;
  }
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(surface);
  IMG_Quit();
  return status;
}
