#pragma once

#include <string>
#include <vector>

#include "platform/Runtime.h"

namespace vomp::platform {

// A Runtime for tests and headless runs: every fact is a field, every request
// is recorded, and the fire* methods raise the events a device would.
class HeadlessRuntime : public Runtime {
 public:
  StageSize stageSize() const override { return size; }
  StageSize nativeSize() const override { return native.width > 0 ? native : size; }
  double contentScale() const override { return scale; }
  void setOrientation(Orientation o) override;
  Orientation orientation() const override { return orient; }
  std::string platformName() const override { return platform; }
  std::string manufacturer() const override { return maker.empty() ? platform : maker; }
  std::string deviceLocale() const override { return locale; }
  bool openURL(const std::string& url) override {
    openedUrls.push_back(url);
    return true;
  }
  void quit() override { quitCalled = true; }
  void setUserIdleThreshold(double seconds) override { idleThreshold = seconds; }

  void fireLifecycle(LifecycleEvent e) { lifecycle.emit(e); }
  void fireResize(int w, int h);
  // The window's pixels change while its stage keeps its points.
  void fireNativeResize(int w, int h);
  // Returns true when a listener consumed the key.
  bool fireBackKey();
  void fireKey(int code) { keyDown.emit(code); }
  void fireDeviceKey() { deviceKey.emit(); }

  StageSize size{480, 800};
  // The window's pixels when they differ from the stage's points (0 x 0: the same).
  StageSize native;
  double scale = 1;
  Orientation orient = Orientation::Portrait;
  std::string platform = "LNX";
  std::string maker;
  std::string locale = "en-US";
  std::vector<std::string> openedUrls;
  std::vector<Orientation> orientationRequests;
  bool quitCalled = false;
  double idleThreshold = 0;
  // When set, an orientation lock swaps width and height as a phone would.
  bool swapOnOrientation = true;
};

}  // namespace vomp::platform
