#pragma once

// A window for the tests that draw a scene of views: a private X server, an SDL window with the
// software renderer, the system fonts, the real atlas and theme on a manual clock, and a stage
// with the theme's background under a Root that carries the UI context.

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/utils/Assets.h"
#include "display/AssetManager.h"
#include "display/Image.h"
#include "display/Juggler.h"
#include "display/SdlRenderer.h"
#include "display/Stage.h"
#include "display/TtfFonts.h"
#include "platform/ManualScheduler.h"
#include "ui/MainTheme.h"
#include "ui/Root.h"
#include "ui/TextInputSource.h"
#include "ui/UiContext.h"

#include "support/Xvfb.h"

namespace vomp::testing {

class SceneWindow {
 public:
  SceneWindow() = default;
  SceneWindow(const SceneWindow&) = delete;
  SceneWindow& operator=(const SceneWindow&) = delete;
  ~SceneWindow() {
    if (app::Assets::assetsManager() == assets.get()) app::Assets::assetsManager() = nullptr;
    renderer.reset();
    root.reset();
    stage.reset();
    theme.reset();
    assets.reset();
    fonts.reset();
    if (sdl) SDL_DestroyRenderer(sdl);
    if (window) SDL_DestroyWindow(window);
    if (sdlStarted_) {
      IMG_Quit();
      SDL_Quit();
    }
  }

  // "" when the scene tests can run here, else why not (for GTEST_SKIP).
  static std::string unavailable() {
    if (findProgram("Xvfb").empty()) return "no Xvfb";
    if (display::TtfFonts::findSystemFont(false).empty()) return "no system font";
    return {};
  }

  // Everything up to an empty stage of `width` x `height` that the theme has styled; "" when
  // ready, else what failed.
  std::string open(const char* title, int width, int height) {
    if (!x_.start(findProgram("Xvfb"))) return "Xvfb did not start";
    setenv("DISPLAY", x_.display().c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return SDL_GetError();
    sdlStarted_ = true;
    IMG_Init(IMG_INIT_PNG);
    window = SDL_CreateWindow(title, 0, 0, width, height, 0);
    if (!window) return SDL_GetError();
    sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!sdl) return SDL_GetError();
    fonts = std::make_shared<display::TtfFonts>(display::TtfFonts::findSystemFont(false),
                                                display::TtfFonts::findSystemFont(true));
    if (!fonts->ok()) return "the fonts did not load";
    assets = std::make_unique<display::AssetManager>(scheduler, VOMP_SOURCE_DIR);
    assets->setScaleFactor(2);
    assets->enqueueAtlas("assets/images/assets-2x-0");
    theme = std::make_unique<ui::MainTheme>(std::string(VOMP_SOURCE_DIR) + "/assets", *assets);
    for (int i = 0; i < 20 && !theme->isLoaded(); ++i) scheduler.advance(50);
    if (!theme->isLoaded()) return "the theme did not load";
    app::Assets::assetsManager() = assets.get();
    ctx.scheduler = &scheduler;
    ctx.juggler = &juggler;
    ctx.theme = theme.get();
    ctx.measure = fonts;
    ctx.textInput = &text;
    stage = display::Stage::create(width, height);
    auto background = display::Image::create(theme->backgroundSkinTexture());
    background->setWidth(width);
    background->setHeight(height);
    stage->addChild(background);
    root = ui::Root::create(ctx);
    root->attachTo(stage);
    renderer = std::make_unique<display::SdlRenderer>(sdl, fonts);
    return {};
  }

  // Draws the stage and keeps it in the build folder as `file`; the path, or "" when it could
  // not be written.
  std::string draw(const std::string& file) {
    renderer->render(*stage);
    const std::string path = std::string(VOMP_BINARY_DIR) + "/" + file;
    return renderer->saveScreenshot(path) ? path : std::string();
  }

  platform::ManualScheduler scheduler;
  display::Juggler juggler{scheduler};
  std::shared_ptr<display::TtfFonts> fonts;
  std::unique_ptr<display::AssetManager> assets;
  std::unique_ptr<ui::MainTheme> theme;
  ui::TextInputSource text;
  ui::UiContext ctx;
  display::StagePtr stage;
  std::shared_ptr<ui::Root> root;
  SDL_Window* window = nullptr;
  SDL_Renderer* sdl = nullptr;
  std::unique_ptr<display::SdlRenderer> renderer;

 private:
  Xvfb x_;
  bool sdlStarted_ = false;
};

}  // namespace vomp::testing
