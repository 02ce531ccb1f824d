#include "app/ClientMain.h"

#include <SDL.h>

#include <algorithm>
#include <boost/asio/io_context.hpp>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>

#include "app/AppServices.h"
#include "app/ScriptDriver.h"
#include "app/VompMobile.h"
#include "app/game/ApplicationFacade.h"
#include "app/game/views/ApplicationMediator.h"
#include "app/utils/D.h"
#include "display/FrameOutput.h"
#include "display/HttpRemoteImageLoader.h"
#include "display/PointerInput.h"
#include "display/SdlRenderer.h"
#include "display/Stage.h"
#include "display/TtfFonts.h"
#include "platform/AsioScheduler.h"
#include "platform/CurlHttpClient.h"
#include "platform/DeviceId.h"
#include "platform/LaunchOptions.h"
#include "platform/SdlRuntime.h"
#include "platform/SdlSound.h"
#include "platform/Settings.h"
#include "platform/Storage.h"
#include "platform/Vibration.h"
#include "platform/WebSocket.h"
#include "ui/MouseWheel.h"
#include "ui/TextInputSource.h"

namespace vomp::app {

namespace {

namespace d = vomp::display;
namespace p = vomp::platform;

void reportUncaught(VompMobile& client, const std::string& text) {
  D::error(text);
  if (ApplicationFacade* f = client.facade()) {
    if (auto m = f->retrieveMediatorAs<ApplicationMediator>(ApplicationMediator::NAME)) {
      m->reportUncaughtError(text);
    }
  }
}

}  // namespace

int runClient(int argc, char** argv) {
  p::LaunchOptions args;
  if (!args.parse(argc, argv, "vomp-mobile")) return 2;
  if (args.appDir.empty()) args.appDir = p::findAppDir();

  if (std::getenv("VOMP_LOG")) {
    D::setSink([](D::Level level, std::string_view channel, std::string_view line) {
      std::fprintf(stderr, "[%s]%s%.*s %.*s\n", D::levelName(level), channel.empty() ? "" : " ",
                   static_cast<int>(channel.size()), channel.data(), static_cast<int>(line.size()),
                   line.data());
    });
  }

  boost::asio::io_context io;
  p::AsioScheduler scheduler(io);

  p::Settings settings;
  settings.setDefault("web_host", core::Value("http://127.0.0.1:8080"));
  std::string settingsError;
  const std::string settingsPath = p::Settings::defaultPath();
  if (std::filesystem::exists(settingsPath) && !settings.loadFile(settingsPath, &settingsError)) {
    std::fprintf(stderr, "vomp-mobile: settings: %s\n", settingsError.c_str());
  }
  std::string storageError;
  auto storage = p::Storage::open(p::Storage::defaultPath(), &storageError);
  if (!storageError.empty())
    std::fprintf(stderr, "vomp-mobile: storage: %s\n", storageError.c_str());

  // "contentScale" overrides the display's density (VOMP_CONTENTSCALE in the environment).
  if (args.scale <= 0) args.scale = settings.getNumber("contentScale", 0);
  p::SdlRuntime::Options opts;
  opts.contentScale = args.scale;
  opts.softwareRenderer = args.software;
  p::SdlRuntime runtime(scheduler.clock(), opts);
  if (!runtime.ok()) {
    std::fprintf(stderr, "vomp-mobile: cannot open the window: %s\n", runtime.error().c_str());
    return 1;
  }
  runtime.onQuit = [&io] { io.stop(); };

  p::SdlSound sound(args.appDir + "/assets/sounds");
  p::CurlHttpClient http(io);
  p::BeastWebSocketFactory sockets(io);
  p::MachineDeviceId deviceId([&scheduler](std::function<void()> fn) { scheduler.post(fn); });
  AppServices services(scheduler, runtime, settings, *storage, http, sockets, &deviceId);
  d::HttpRemoteImageLoader images(http, scheduler);
  services.images = &images;
  services.sound = &sound;
  p::NoVibration vibration;
  services.vibration = &vibration;

  // A system font with Cyrillic unless the settings name one ("font", "boldFont").
  auto fonts = std::make_shared<d::TtfFonts>(
      settings.getString("font", d::TtfFonts::findSystemFont(false)),
      settings.getString("boldFont", d::TtfFonts::findSystemFont(true)));
  d::SdlRenderer renderer(runtime.renderer(), fonts);
  const auto size = runtime.stageSize();
  auto stage = d::Stage::create(size.width, size.height);

  auto pointer =
      runtime.pointer.connect([&](const p::PointerEvent& e) { d::dispatchPointer(*stage, e); });

  // Typing reaches the focused input through the toolkit's text source; Backspace and Enter
  // come as key presses.
  ui::TextInputSource textSource;
  textSource.onActiveChanged = [&runtime](bool on) { runtime.setTextInputActive(on); };
  runtime.setTextInputActive(false);
  auto typed = runtime.textInput.connect([&](const std::string& t) { textSource.type(t); });
  auto keys = runtime.keyDown.connect([&](int key) {
    if (!textSource.active()) return;
    if (key == SDLK_BACKSPACE) textSource.press(ui::EditKey::Backspace);
    if (key == SDLK_RETURN || key == SDLK_KP_ENTER) textSource.press(ui::EditKey::Enter);
  });
  auto wheel = runtime.wheel.connect([&](double x, double y, double dx, double dy) {
    ui::dispatchMouseWheel(*stage, x, y, dx, dy);
  });

  VompMobile::Options options;
  options.appDir = args.appDir;
  options.measure = fonts;
  options.textInput = &textSource;
  auto client = std::make_unique<VompMobile>(services, stage, options);
  client->start();

  d::FrameOutput output(renderer, runtime, args.screenshot, args.frames, "vomp-mobile");
  std::unique_ptr<ScriptDriver> driver;
  if (!args.script.empty()) {
    driver = std::make_unique<ScriptDriver>();
    std::string error;
    if (!driver->load(args.script, &error)) {
      std::fprintf(stderr, "vomp-mobile: %s\n", error.c_str());
      return 2;
    }
  }
  ScriptDriver::Host driverHost;
  driverHost.toWindow = [&](double x, double y) {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(runtime.window(), &ww, &wh);
    const auto size = runtime.stageSize();
    return SDL_FPoint{static_cast<float>(size.width > 0 ? x * ww / size.width : x),
                      static_cast<float>(size.height > 0 ? y * wh / size.height : y)};
  };
  driverHost.screenshot = [&](const std::string& file) { return renderer.saveScreenshot(file); };
  driverHost.quit = [&runtime] { runtime.quit(); };
  auto tick = scheduler.onFrame([&](double) {
    runtime.pumpEvents();
    if (runtime.quitRequested()) return;
    if (driver) driver->frame(*stage, static_cast<double>(scheduler.clock().nowMs()), driverHost);
    // Lay out now, so a change made this frame is drawn this frame.
    if (client->root()) client->root()->validateNow();
    renderer.render(*stage);
    if (driver) driver->afterDraw(driverHost);
    output.finish();
  });

  // An exception that escapes a handler is an uncaught error: it is reported (once the
  // application mediator exists) and the loop goes on, as the platform's own loop would.
  for (;;) {
    try {
      io.run();
      break;
    } catch (const std::exception& e) {
      reportUncaught(*client, std::string("ERROR ") + e.what() + " ");
    } catch (...) {
      reportUncaught(*client, "ERROR unknown ");
    }
    if (runtime.quitRequested()) break;
    io.restart();
  }
  tick.cancel();
  client.reset();
  storage->flushAll();
  if (driver && (driver->failed() || !driver->finished())) return 3;
  return output.failed() ? 1 : 0;
}

}  // namespace vomp::app
