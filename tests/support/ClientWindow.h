#pragma once

// The whole client (runClient) in an SDL window under an X server of its own, for the end-to-end
// window tests: a private home for its stores, the web host it talks to, input through the SDL
// event queue, and a list of steps that each wait for a state of the display tree and then act.

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/ClientMain.h"
#include "app/VompMobile.h"
#include "display/DisplayObject.h"
#include "display/Geometry.h"
#include "display/SdlRenderer.h"
#include "display/Stage.h"
#include "platform/SdlRuntime.h"
#include "platform/Storage.h"

#include "support/Pixels.h"
#include "support/Xvfb.h"

namespace vomp::testing {

// The window's points per stage point.
inline PixelScale windowScale(app::ClientFrame& f) {
  int w = 0, h = 0;
  SDL_GetWindowSize(f.runtime.window(), &w, &h);
  return {f.stage.stageWidth() > 0 ? w / f.stage.stageWidth() : 1,
          f.stage.stageHeight() > 0 ? h / f.stage.stageHeight() : 1};
}

// A press and release of the left button at the centre of the object's box on the stage, in
// window points by `scale`.
inline void tap(const display::DisplayObject& o, const PixelScale& scale = {}) {
  const display::Rect b = o.getBounds(nullptr);
  for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = static_cast<int>((b.x + b.width / 2) * scale.x);
    e.button.y = static_cast<int>((b.y + b.height / 2) * scale.y);
    SDL_PushEvent(&e);
  }
}

// Text as the keyboard sends it.
inline void type(const std::string& text) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  std::strncpy(e.text.text, text.c_str(), sizeof(e.text.text) - 1);
  SDL_PushEvent(&e);
}

// A key pressed and released, `times` over.
inline void key(SDL_Keycode k, int times = 1) {
  for (int i = 0; i < times; ++i) {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
      SDL_Event e{};
      e.type = type;
      e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.key.keysym.sym = k;
      SDL_PushEvent(&e);
    }
  }
}

// The object's box in stage (and window) coordinates.
inline display::Rect globalRect(const display::DisplayObject& o) {
  const display::Point a = o.localToGlobal({0, 0});
  return display::Rect{a.x, a.y, o.width(), o.height()};
}

// A step waits for its condition, then acts once, on the frame after the one that drew what it
// waited for.
struct ClientStep {
  std::string what;
  std::function<bool(app::VompMobile&)> ready;
  std::function<void(app::ClientFrame&)> act;
};

// Runs the steps as the client's frame hook; a step that does not come within `maxFrames` fails
// the test and ends the run.
class ClientSteps {
 public:
  ClientSteps(std::vector<ClientStep> steps, int maxFrames)
      : steps_(std::move(steps)), maxFrames_(maxFrames) {}

  void operator()(app::ClientFrame& f) {
    if (f.frame > maxFrames_) {
      if (!timedOut_) ADD_FAILURE() << "stopped waiting for " << waitingFor();
      timedOut_ = true;
      f.runtime.quit();
      return;
    }
    if (next_ < steps_.size() && steps_[next_].ready(f.client)) steps_[next_++].act(f);
  }
  bool finished() const { return next_ == steps_.size(); }
  std::string waitingFor() const { return finished() ? "nothing" : steps_[next_].what; }

 private:
  std::vector<ClientStep> steps_;
  int maxFrames_;
  std::size_t next_ = 0;
  bool timedOut_ = false;
};

// The X server, the home folders (XDG data and config) and the environment the client reads.
class ClientWindow {
 public:
  ClientWindow() = default;
  ClientWindow(const ClientWindow&) = delete;
  ClientWindow& operator=(const ClientWindow&) = delete;
  ~ClientWindow() {
    unsetenv("VOMP_WEB_HOST");
    unsetenv("VOMP_WEB_VIEW");
    if (!home_.empty()) std::filesystem::remove_all(home_);
  }

  // Whether the window tests can run here: "" when they can, else why not (for GTEST_SKIP).
  static std::string unavailable() {
    return findProgram("Xvfb").empty() ? "no Xvfb" : std::string();
  }

  // Starts the X server and points the client at `webHost`, with web pages drawn as controls
  // (so taps reach their fields) when `headlessPages`; `lang` is stored as the chosen language
  // unless empty. "" when ready.
  std::string start(const std::string& name, const std::string& webHost,
                    const std::string& lang = "en", bool headlessPages = true) {
    if (!x_.start(findProgram("Xvfb"), screen_)) return "Xvfb did not start";
    home_ =
        std::filesystem::temp_directory_path() / ("vomp-" + name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(home_);
    std::filesystem::create_directories(home_ / "data");
    std::filesystem::create_directories(home_ / "config");
    setenv("DISPLAY", x_.display().c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("XDG_DATA_HOME", (home_ / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home_ / "config").c_str(), 1);
    setenv("VOMP_WEB_HOST", webHost.c_str(), 1);
    if (headlessPages) setenv("VOMP_WEB_VIEW", "headless", 1);
    if (!lang.empty()) {
      auto storage = platform::Storage::open(platform::Storage::defaultPath());
      storage->data("settings").set("lang", lang);
      if (!storage->flush("settings")) return "the language could not be stored";
    }
    return {};
  }

  // The X server's screen (WIDTHxHEIGHTxDEPTH) for the next start.
  void setScreen(std::string screen) { screen_ = std::move(screen); }
  // Once started: a window manager (the binary's path) frames the client's window.
  bool startWindowManager(const std::string& binary) const {
    return !x_.display().empty() && x_.startWindowManager(binary);
  }

  // The client's own stores, as the next start would find them.
  static std::unique_ptr<platform::Storage> storage() {
    return platform::Storage::open(platform::Storage::defaultPath());
  }

  // A picture's path in the build folder, where it is kept so the look can be judged.
  static std::string picture(const std::string& file) {
    const std::string path = std::string(VOMP_BINARY_DIR) + "/" + file;
    std::filesystem::remove(path);
    return path;
  }

  // runClient with the source tree's assets, the software renderer and `extra` arguments.
  static int run(const app::ClientFrameHook& hook, std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"vomp-mobile", "--app-dir", VOMP_SOURCE_DIR, "--software"};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    return hook ? app::runClient(static_cast<int>(args.size()), argv.data(), hook)
                : app::runClient(static_cast<int>(args.size()), argv.data());
  }

  const std::filesystem::path& home() const { return home_; }

 private:
  Xvfb x_;
  std::string screen_ = "1024x1024x24";
  std::filesystem::path home_;
};

}  // namespace vomp::testing
