#pragma once

#include <functional>
#include <map>
#include <string>

#include "core/Signal.h"
#include "platform/Clock.h"
#include "platform/PointerEvent.h"
#include "platform/Runtime.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace vomp::platform {

// The real Runtime: one SDL window (480 x 800 in portrait, 800 x 480 in
// landscape on the desktop, scaled down with its aspect kept where that and its
// frame do not fit the display's usable area) with its renderer. pumpEvents() turns SDL's events
// into lifecycle, resize, key and pointer signals on the loop's thread.
class SdlRuntime : public Runtime {
 public:
  struct Options {
    std::string title = "vomp-mobile";
    // Pixels per point; 0 takes it from the display (high-density drawable
    // and, on phones, the screen density). On the desktop the window grows by
    // it, so the stage stays 480 x 800 points; a scale asked for is taken as
    // it is, 0 fits the window to the screen.
    double contentScale = 0;
    bool hidden = false;
    bool softwareRenderer = false;
  };

  SdlRuntime(const Clock& clock, Options options);
  ~SdlRuntime() override;
  SdlRuntime(const SdlRuntime&) = delete;
  SdlRuntime& operator=(const SdlRuntime&) = delete;

  bool ok() const { return renderer_ != nullptr; }
  const std::string& error() const { return error_; }
  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }

  // Handles every pending SDL event and checks the user-idle threshold.
  void pumpEvents();
  bool quitRequested() const { return quit_; }

  StageSize stageSize() const override { return stage_; }
  StageSize nativeSize() const override;
  // The window's X11 id (0 under another video driver), for views that lie over it.
  unsigned long x11Window() const;
  double contentScale() const override { return scale_; }
  void setOrientation(Orientation o) override;
  Orientation orientation() const override { return orientation_; }
  std::string platformName() const override;
  std::string deviceLocale() const override;
  // Only http and https addresses go to the system browser.
  bool openURL(const std::string& url) override;
  void quit() override;
  void setUserIdleThreshold(double seconds) override { idleSeconds_ = seconds; }

  core::Signal<const PointerEvent&> pointer;
  // Composed UTF-8 text typed while text input is on (any keyboard layout).
  core::Signal<const std::string&> textInput;
  // Mouse wheel at a stage point: x, y, then the steps across and down.
  core::Signal<double, double, double, double> wheel;
  // The window must be drawn again: it was uncovered, shown or restored.
  core::Signal<> exposed;
  // Starts or stops text input (and with it a phone's on-screen keyboard).
  void setTextInputActive(bool active);
  // Runs once when quit() is first asked for; the loop's owner stops the loop.
  std::function<void()> onQuit;

 private:
  void handle(const SDL_Event& e);
  void userInput();
  void setActive(bool active);
  void updateStageSize(bool notify);
  // The zoom (at most 1) at which the window with a frame of that size fits the display's
  // usable area in either orientation.
  double fittedZoom(int display, int frameW, int frameH) const;
  // Shrinks the shown window, frame included, into the usable area of its display.
  void fitWindow();
  void refitForFrame();
  double toStageX(double windowX) const;
  double toStageY(double windowY) const;
  int fingerId(long long sdlFinger);

  const Clock& clock_;
  Options options_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::string error_;
  bool sdlVideo_ = false;
  double scale_ = 1;
  double zoom_ = 1;              // desktop window size per point
  bool fitZoom_ = false;         // the zoom follows the screen, not a setting
  int frameW_ = 0, frameH_ = 0;  // the window manager's frame the zoom was fitted with
  double pixelsPerUnit_ = 1;     // drawable pixels per window unit (high density)
  StageSize stage_{480, 800};
  StageSize native_;  // the window's pixels when the stage was last sized
  Orientation orientation_ = Orientation::Portrait;
  bool quit_ = false;
  bool active_ = true;
  bool idle_ = false;
  bool mouseDown_ = false;
  double idleSeconds_ = 0;
  std::int64_t lastInputMs_ = 0;
  std::map<long long, int> fingers_;
  int nextFinger_ = 1;
};

}  // namespace vomp::platform
