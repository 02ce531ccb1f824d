#include "app/ClientMain.h"

#include <SDL.h>

#include <boost/asio/io_context.hpp>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/AppServices.h"
#include "app/Constants.h"
#include "app/ScriptDriver.h"
#include "app/UncaughtGuard.h"
#include "app/VompMobile.h"
#include "app/game/ApplicationFacade.h"
#include "app/game/views/ApplicationMediator.h"
#include "app/utils/D.h"
#include "app/utils/StderrLog.h"
#include "core/Signal.h"
#include "display/DesktopWindow.h"
#include "display/HttpRemoteImageLoader.h"
#include "platform/AsioScheduler.h"
#include "platform/CurlHttpClient.h"
#include "platform/DesktopImagePicker.h"
#include "platform/DeviceId.h"
#include "platform/HeadlessWebView.h"
#include "platform/LaunchOptions.h"
#include "platform/RewardedAdsSimulator.h"
#include "platform/SandboxStore.h"
#include "platform/SdlRuntime.h"
#include "platform/SdlSound.h"
#include "platform/Settings.h"
#include "platform/Storage.h"
#include "platform/Vibration.h"
#include "platform/WebKitWebView.h"
#include "platform/WebSocket.h"
#include "ui/MouseWheel.h"
#include "ui/PopUpManager.h"
#include "ui/Root.h"
#include "ui/TextInputSource.h"

namespace vomp::app {

namespace {

namespace d = vomp::display;
namespace p = vomp::platform;

constexpr const char* kProgram = "vomp-mobile";

// Set-up: the settings and the local stores.

p::Settings loadSettings() {
  p::Settings settings;
  settings.setDefault(Constants::WEB_HOST_SETTING, core::Value("http://127.0.0.1:8080"));
  std::string error;
  const std::string path = p::Settings::defaultPath();
  if (std::filesystem::exists(path) && !settings.loadFile(path, &error)) {
    std::fprintf(stderr, "%s: settings: %s\n", kProgram, error.c_str());
  }
  return settings;
}

std::unique_ptr<p::Storage> openStorage() {
  std::string error;
  auto storage = p::Storage::open(p::Storage::defaultPath(), &error);
  if (!error.empty()) std::fprintf(stderr, "%s: storage: %s\n", kProgram, error.c_str());
  return storage;
}

// The script that drives the client (--script); null without one. False when it cannot be read.
bool loadScript(const std::string& path, std::unique_ptr<ScriptDriver>& driver) {
  if (path.empty()) return true;
  driver = std::make_unique<ScriptDriver>();
  std::string error;
  if (driver->load(path, &error)) return true;
  std::fprintf(stderr, "%s: %s\n", kProgram, error.c_str());
  return false;
}

// Input wiring: typing reaches the focused input through the toolkit's text source (Backspace
// and Enter come as key presses), the wheel scrolls what is under the pointer.
std::vector<core::Subscription> wireInput(p::SdlRuntime& runtime, ui::TextInputSource& text,
                                          d::Stage& stage) {
  text.onActiveChanged = [&runtime](bool on) { runtime.setTextInputActive(on); };
  runtime.setTextInputActive(false);
  std::vector<core::Subscription> wired;
  wired.push_back(runtime.textInput.connect([&text](const std::string& t) { text.type(t); }));
  wired.push_back(runtime.keyDown.connect([&text](int key) {
    if (!text.active()) return;
    if (key == SDLK_BACKSPACE) text.press(ui::EditKey::Backspace);
    if (key == SDLK_RETURN || key == SDLK_KP_ENTER) text.press(ui::EditKey::Enter);
  }));
  wired.push_back(runtime.wheel.connect([&stage](double x, double y, double dx, double dy) {
    ui::dispatchMouseWheel(stage, x, y, dx, dy);
  }));
  return wired;
}

// The loop.

// What the script driver acts on: the window's events, its frames and its end.
ScriptDriver::Host scriptHost(d::DesktopWindow& window) {
  ScriptDriver::Host host;
  host.toWindow = [&window](double x, double y) {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window.runtime().window(), &ww, &wh);
    const auto size = window.runtime().stageSize();
    return SDL_FPoint{static_cast<float>(size.width > 0 ? x * ww / size.width : x),
                      static_cast<float>(size.height > 0 ? y * wh / size.height : y)};
  };
  host.screenshot = [&window](const std::string& file) { return window.saveScreenshot(file); };
  host.quit = [&window] { window.runtime().quit(); };
  return host;
}

void runLoop(boost::asio::io_context& io, p::AsioScheduler& scheduler, d::DesktopWindow& window,
             VompMobile& client, ScriptDriver* driver, const ClientFrameHook& afterFrame) {
  const ScriptDriver::Host host = scriptHost(window);
  int frames = 0;
  long long presented = 0;
  auto tick = scheduler.onFrame([&](double) {
    if (!window.pumpEvents()) return;
    if (driver)
      driver->frame(*window.stage(), static_cast<double>(scheduler.clock().nowMs()), host);
    // Lay out now, so a change made this frame is drawn this frame.
    if (client.root()) client.root()->validateNow();
    // Scripted, watched and screenshot runs draw exactly as a player's run: only a frame in which
    // something changed is presented; their pictures render the stage on demand.
    if (window.drawChangedFrame()) {
      D::debugch("FRAME", [&] {
        return std::to_string(++presented) + " at " + std::to_string(scheduler.clock().nowMs());
      });
    }
    if (driver) driver->afterDraw(host);
    if (afterFrame) {
      ClientFrame f{client,
                    *window.stage(),
                    window.renderer(),
                    window.runtime(),
                    ++frames,
                    [&window](const std::string& file) { return window.saveScreenshot(file); }};
      afterFrame(f);
    }
  });
  runGuarded(io, client, [&window] { return window.runtime().quitRequested(); });
}

// The desktop's store is a local sandbox; see the store_* settings.
p::SandboxStore::Options storeOptions(const p::Settings& settings, const std::string& platform,
                                      const std::string& appDir) {
  p::SandboxStore::Options o;
  const std::string flavour = settings.getString("store_flavour", platform == "IOS" ? "ios" : "gp");
  o.flavour = flavour == "ios" ? p::Store::Flavour::AppStore : p::Store::Flavour::GooglePlay;
  std::string error;
  o.products = p::SandboxStore::loadProducts(
      settings.getString("store_products", appDir + "/assets/store/products.json"), &error);
  if (!error.empty()) std::fprintf(stderr, "%s: store products: %s\n", kProgram, error.c_str());
  o.signingKey = settings.getString("store_signing_key", o.signingKey);
  o.faults = p::SandboxStore::Faults::parse(settings.getString("store_faults"));
  return o;
}

// The desktop's rewarded videos come from a simulator; see the ads_* settings.
p::RewardedAdsSimulator::Options adOptions(const p::Settings& settings) {
  p::RewardedAdsSimulator::Options o;
  o.loadSeconds = settings.getNumber("ads_load_seconds", o.loadSeconds);
  o.watchSeconds = settings.getNumber("ads_watch_seconds", o.watchSeconds);
  o.completeState = settings.getString("ads_complete_state", o.completeState);
  o.failLoad = settings.getBool("ads_fail", false);
  return o;
}

}  // namespace

int runClient(int argc, char** argv) {
  return runClient(argc, argv, nullptr);
}

int runClient(int argc, char** argv, const ClientFrameHook& afterFrame) {
  p::LaunchOptions args;
  if (!args.parse(argc, argv, kProgram)) return 2;
  if (args.appDir.empty()) args.appDir = p::findAppDir();
  const StderrLog log(std::getenv("VOMP_LOG"));
  std::unique_ptr<ScriptDriver> driver;
  if (!loadScript(args.script, driver)) return 2;

  boost::asio::io_context io;
  p::AsioScheduler scheduler(io);
  p::Settings settings = loadSettings();
  auto storage = openStorage();
  d::DesktopWindow window(scheduler.clock(), args, settings, kProgram, [&io] { io.stop(); });
  if (!window.ok()) return 1;
  D::infoch("SHELL", "window open on", window.runtime().platformName());

  p::SdlSound sound(args.appDir + "/assets/sounds");
  p::CurlHttpClient http(io);
  p::BeastWebSocketFactory sockets(io);
  p::MachineDeviceId deviceId([&scheduler](std::function<void()> fn) { scheduler.post(fn); });
  AppServices services(scheduler, window.runtime(), settings, *storage, http, sockets, &deviceId);
  d::HttpRemoteImageLoader images(http, scheduler);
  services.images = &images;
  services.sound = &sound;
  p::NoVibration vibration;
  services.vibration = &vibration;
  p::SandboxStore store(scheduler, *storage,
                        storeOptions(settings, window.runtime().platformName(), args.appDir));
  services.store = &store;
  p::RewardedAdsSimulator ads(scheduler, adOptions(settings));
  services.ads = &ads;
  // People log in through a real engine where one is built ("web_view": "webkit", the default);
  // "headless" loads pages through the client's own HTTP stack and draws their forms as controls.
  // The engine loads when the first page opens in it; when it cannot, the pages are headless.
  p::HeadlessWebViewFactory headlessViews(http);
  services.webViews = &headlessViews;
#ifdef VOMP_HAVE_WEBKIT
  std::unique_ptr<p::WebKitWebViewFactory> webkitViews;
  if (settings.getString("web_view", "webkit") == "webkit") {
    p::SdlRuntime* runtime = &window.runtime();
    p::WebKitWebViewFactory::Options o;
    o.clientWindow = [runtime] { return runtime->x11Window(); };
    o.io = &io;
    o.fallback = &headlessViews;
    o.failed = [](const std::string& why) {
      std::fprintf(stderr, "%s: web view: %s\n", kProgram, why.c_str());
    };
    webkitViews = std::make_unique<p::WebKitWebViewFactory>(scheduler, std::move(o));
    services.webViews = webkitViews.get();
  }
#endif
  p::ClipboardShare share;
  services.share = &share;
  // A desktop picks the avatar from a picture file named by "avatar_file" (VOMP_AVATAR_FILE).
  p::DesktopImagePicker picker(scheduler,
                               [&settings] { return settings.getString("avatar_file", ""); });
  services.imagePicker = &picker;

  ui::TextInputSource textSource;
  const auto input = wireInput(window.runtime(), textSource, *window.stage());

  VompMobile::Options options;
  options.appDir = args.appDir;
  options.measure = window.fonts();
  options.textInput = &textSource;
  auto client = std::make_unique<VompMobile>(services, window.stage(), options);
#ifdef VOMP_HAVE_WEBKIT
  // The page windows lie above the client's own: a note the client shows while a page is up
  // would be hidden under it, so the page steps aside until the notes are answered.
  if (webkitViews) {
    webkitViews->setCoveredWhile([c = client.get()] {
      ui::Root* root = c->root().get();
      return root && root->popUps().popUpCount() > 0;
    });
  }
#endif
  client->start();

  runLoop(io, scheduler, window, *client, driver.get(), afterFrame);
#ifdef VOMP_HAVE_WEBKIT
  if (webkitViews) webkitViews->setCoveredWhile(nullptr);
#endif
  client.reset();
  storage->flushAll();
  if (driver && (driver->failed() || !driver->finished())) return 3;
  return window.failed() ? 1 : 0;
}

}  // namespace vomp::app
