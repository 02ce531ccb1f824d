// Opens the window and runs the loop. Until the application shell takes the
// stage over, it shows a small scene that exercises the display: the table
// picture, a nine-slice panel with Cyrillic text, a card and the turn timer's
// fan over a glowing picture.
//
//   vomp-scene [--app-dir DIR] [--scale S] [--software]
//               [--screenshot FILE.png --frames N]

#include <SDL.h>

#include <boost/asio/io_context.hpp>
#include <cstdio>
#include <memory>
#include <string>

#include "display/AssetManager.h"
#include "display/DesktopWindow.h"
#include "display/FanMask.h"
#include "display/Image.h"
#include "display/Juggler.h"
#include "display/Quad.h"
#include "display/TextField.h"
#include "platform/AsioScheduler.h"
#include "platform/LaunchOptions.h"
#include "platform/SdlRuntime.h"
#include "platform/Settings.h"

namespace {

namespace d = vomp::display;
namespace p = vomp::platform;

d::DisplayObjectPtr picture(const d::AssetManager& assets, const std::string& name,
                            std::uint32_t fallback, double w, double h) {
  if (auto t = assets.getTexture(name)) {
    auto img = d::Image::create(t);
    img->setWidth(w);
    img->setHeight(h);
    return img;
  }
  return d::Quad::create(w, h, fallback);
}

void buildScene(d::Stage& stage, const d::AssetManager& assets, d::Juggler& juggler,
                const std::shared_ptr<d::TextMeasure>& fonts) {
  const double W = stage.stageWidth(), H = stage.stageHeight();
  stage.addChild(picture(assets, "table", 0x0B6623, W, H));

  auto panel = picture(assets, "alert_back", 0xEEEEEE, W - 80, 160);
  if (auto img = std::dynamic_pointer_cast<d::Image>(panel)) {
    const double tw = img->texture()->width(), th = img->texture()->height();
    img->setScale9Grid(d::Rect{10, 10, tw - 15, th - 15});
  }
  panel->setPosition(40, 40);
  stage.addChild(panel);

  d::TextFormat f;
  f.size = 28;
  f.bold = true;
  f.color = 0xFFFFFF;
  auto text = d::TextField::create(W - 120, 120, "Привет, стол! Ход игрока", f, fonts);
  text->setPosition(60, 60);
  stage.addChild(text);

  auto card = picture(assets, "hearts_14", 0xCC0000, 72, 96);
  card->setPosition(60, 460);
  stage.addChild(card);

  // The turn timer: a picture under its fan, with a glow.
  const double side = 120;
  auto timer = picture(assets, "backgreen", 0x05C02D, side, side);
  timer->setPosition((W - side) / 2, 300);
  auto fan = d::FanMask::create(side, side);
  fan->setValue(25);
  timer->setMask(fan);
  timer->setGlow(d::Glow{0x05FF2D, 1, 6});
  stage.addChild(timer);
  auto sweep = d::Tween::create(fan, 30);
  sweep->animate("value", 100).setRepeatCount(0);
  juggler.add(sweep);
}

}  // namespace

int main(int argc, char** argv) {
  p::LaunchOptions args;
  args.frames = 10;
  if (!args.parse(argc, argv, "vomp-scene")) return 2;
  if (args.appDir.empty()) args.appDir = p::findAppDir();

  // "contentScale", "font" and "boldFont" in the settings (VOMP_CONTENTSCALE, VOMP_FONT... in
  // the environment) choose the window's density and the text's font files.
  p::Settings settings;
  settings.loadFile(p::Settings::defaultPath());

  boost::asio::io_context io;
  p::AsioScheduler scheduler(io);
  d::DesktopWindow window(scheduler.clock(), args, settings, "vomp-scene", [&io] { io.stop(); });
  if (!window.ok()) return 1;
  p::SdlRuntime& runtime = window.runtime();
  const auto& stage = window.stage();
  const auto& fonts = window.fonts();
  d::Juggler juggler(scheduler);
  auto resized =
      runtime.resized.connect([&](p::StageSize s) { stage->setSize(s.width, s.height); });

  // The atlas for the screen's density: 3x above a content scale of 1, else 2x.
  d::AssetManager assets(scheduler, args.appDir);
  const bool hiDensity = runtime.contentScale() > 1;
  assets.setScaleFactor(hiDensity ? runtime.contentScale() : 2);
  assets.enqueueAtlas(hiDensity ? "assets/images/assets-3x-0" : "assets/images/assets-2x-0");
  bool ready = false;
  assets.loadQueue([&](const d::AssetManager::Result& r) {
    for (const auto& e : r.errors) std::fprintf(stderr, "vomp-scene: %s\n", e.c_str());
    buildScene(*stage, assets, juggler, fonts);
    ready = true;
  });

  auto tick = scheduler.onFrame([&](double) {
    if (window.pumpEvents()) window.drawChangedFrame(ready);
  });

  io.run();
  return window.failed() ? 1 : 0;
}
