#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/Signal.h"
#include "display/FrameOutput.h"
#include "display/SdlRenderer.h"
#include "display/Stage.h"
#include "display/TtfFonts.h"
#include "platform/Clock.h"
#include "platform/LaunchOptions.h"
#include "platform/SdlRuntime.h"
#include "platform/Settings.h"

namespace vomp::display {

// What every desktop program opens before its own work: the SDL window at the content scale of
// the command line (else "contentScale" in the settings, else the display's), the fonts the
// settings name ("font", "boldFont"; a system font with Cyrillic otherwise), the renderer, and a
// stage of the window's size that receives the pointer. Frames go to the window or, when the
// command line asks for a screenshot, into that file after the given number of frames.
class DesktopWindow {
 public:
  // `onQuit` runs once when the window is closed (the loop's owner stops the loop).
  DesktopWindow(const platform::Clock& clock, const platform::LaunchOptions& args,
                const platform::Settings& settings, const char* program,
                std::function<void()> onQuit);
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  // False when the window could not be opened; the reason went to stderr.
  bool ok() const { return runtime_.ok(); }

  platform::SdlRuntime& runtime() { return runtime_; }
  const std::shared_ptr<TtfFonts>& fonts() const { return fonts_; }
  const StagePtr& stage() const { return stage_; }

  // Handles the pending window events; false once the window is closing.
  bool pumpEvents();
  // Draws and presents the frame only when something on the stage changed, was resized or the
  // window was uncovered, so an idle screen costs almost nothing; answers whether it presented.
  // `counts` is false while the scene is not ready to be captured by a screenshot.
  bool drawChangedFrame(bool counts = true) { return output_ && output_->frame(*stage_, counts); }
  // The stage as it stands, rendered on demand into a PNG (not presented).
  bool saveScreenshot(const std::string& path) {
    return output_ && output_->saveScreenshot(*stage_, path);
  }
  SdlRenderer& renderer() { return *renderer_; }
  // True when a screenshot was asked for and could not be written.
  bool failed() const { return output_ && output_->failed(); }

 private:
  static platform::SdlRuntime::Options runtimeOptions(const platform::LaunchOptions& args,
                                                      const platform::Settings& settings);

  platform::SdlRuntime runtime_;
  std::shared_ptr<TtfFonts> fonts_;
  std::unique_ptr<SdlRenderer> renderer_;
  StagePtr stage_;
  std::unique_ptr<FrameOutput> output_;
  core::Subscription pointer_;
  core::Subscription exposed_;
};

}  // namespace vomp::display
