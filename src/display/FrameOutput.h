#pragma once

#include <SDL.h>

#include <cstdio>
#include <string>

#include "display/SdlRenderer.h"
#include "display/Stage.h"
#include "platform/SdlRuntime.h"

namespace vomp::display {

// Where a drawn frame goes: to the window, or, when a screenshot was asked for, into a PNG after
// the given number of frames, after which the program quits (the screenshot tests run this way).
class FrameOutput {
 public:
  FrameOutput(SdlRenderer& renderer, platform::SdlRuntime& runtime, std::string screenshot,
              int frames, const char* program)
      : renderer_(renderer),
        runtime_(runtime),
        screenshot_(std::move(screenshot)),
        frames_(frames),
        program_(program) {}

  // Draws and presents the frame when the stage needs it, so an unchanged screen costs nothing.
  // While a screenshot is pending every frame draws, so that the frame count runs.
  void frame(Stage& stage, bool counts = true) {
    if (!drawIfChanged(stage, renderer_)) {
      if (screenshot_.empty()) return;
      renderer_.render(stage);
    }
    finish(counts);
  }

  // Call after rendering. `counts` is false while the scene is not ready to be captured.
  void finish(bool counts = true) {
    if (!screenshot_.empty() && counts && ++drawn_ >= frames_) {
      if (!renderer_.saveScreenshot(screenshot_)) {
        std::fprintf(stderr, "%s: cannot write %s\n", program_, screenshot_.c_str());
        failed_ = true;
      }
      runtime_.quit();
      return;
    }
    SDL_RenderPresent(runtime_.renderer());
  }
  // True when a screenshot could not be written.
  bool failed() const { return failed_; }

 private:
  SdlRenderer& renderer_;
  platform::SdlRuntime& runtime_;
  std::string screenshot_;
  int frames_;
  const char* program_;
  int drawn_ = 0;
  bool failed_ = false;
};

}  // namespace vomp::display
