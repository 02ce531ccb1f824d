#pragma once

#include <functional>
#include <string>

#include "core/Signal.h"

namespace vomp::platform {

enum class Orientation { Portrait, Landscape };

enum class LifecycleEvent { Activate, Deactivate, Suspend, Exiting, UserIdle, UserPresent };

struct StageSize {
  int width = 0;
  int height = 0;
};

// The application runtime: lifecycle, back key, stage size and orientation,
// density, platform facts and the system browser. The SDL window is the real
// one; HeadlessRuntime is driven by tests.
class Runtime {
 public:
  virtual ~Runtime() = default;

  virtual StageSize stageSize() const = 0;
  // The window in its own pixels, the units a native view over it is placed in; the stage's
  // points where the two are one.
  virtual StageSize nativeSize() const { return stageSize(); }
  virtual double contentScale() const = 0;
  virtual void setOrientation(Orientation o) = 0;
  virtual Orientation orientation() const = 0;
  // "IOS", "AND", "WIN", "LNX", "MAC"...
  virtual std::string platformName() const = 0;
  virtual std::string manufacturer() const { return platformName(); }
  // Language tag of the device, e.g. "ru-RU" or "en-US".
  virtual std::string deviceLocale() const = 0;
  virtual bool openURL(const std::string& url) = 0;
  virtual void quit() = 0;
  virtual void setUserIdleThreshold(double seconds) = 0;

  core::Signal<LifecycleEvent> lifecycle;
  core::Signal<StageSize> resized;
  // The window's own pixel size changed (nativeSize()), also when its stage's points stayed the
  // same (a desktop window fitted to the screen shows the same points larger or smaller): what
  // lies over the window in its pixels is placed again.
  core::Signal<StageSize> nativeResized;
  core::Signal<int /*orientation change*/> orientationChanged;
  // Back-key listeners run in order; the platform acts only when none consumed it
  // (`consumed` is set by a listener that handled the key).
  core::Signal<bool& /*consumed*/> backKey;
  // A key of the device itself other than back (menu, search, home, volume): at a table every key
  // of the device leaves the table. A desktop keyboard's typing keys are not the device's.
  core::Signal<> deviceKey;
  // Any other key press (SDL key code): Backspace and Enter for the focused input.
  core::Signal<int> keyDown;
  core::Signal<const std::string& /*message*/> uncaughtError;
};

}  // namespace vomp::platform
