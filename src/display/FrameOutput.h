#pragma once

#include <SDL.h>

#include <cstdio>
#include <string>

#include "display/Renderer.h"
#include "display/SdlRenderer.h"
#include "display/Stage.h"
#include "platform/SdlRuntime.h"

namespace vomp::display {

// Where a frame goes: to the window, only when the stage changed, so an unchanged screen costs
// nothing. When a screenshot was asked for, the given number of frames later the stage as it
// stands is rendered into a PNG and the program quits (the screenshot tests run this way); the
// frames in between draw exactly as any other run's.
class FrameOutput {
 public:
  FrameOutput(SdlRenderer& renderer, platform::SdlRuntime& runtime, std::string screenshot,
              int frames, const char* program)
      : renderer_(renderer),
        runtime_(runtime),
        screenshot_(std::move(screenshot)),
        frames_(frames),
        program_(program) {}

  // Once a frame: draws and presents it when the stage needs it; answers whether it presented.
  // `counts` is false while the scene is not ready to be captured by a screenshot.
  bool frame(Stage& stage, bool counts = true) {
    if (!screenshot_.empty() && counts && ++counted_ >= frames_) {
      if (!saveScreenshot(stage, screenshot_)) {
        std::fprintf(stderr, "%s: cannot write %s\n", program_, screenshot_.c_str());
        failed_ = true;
      }
      screenshot_.clear();
      runtime_.quit();
      return false;
    }
    if (!drawIfChanged(stage, renderer_)) return false;
    SDL_RenderPresent(runtime_.renderer());
    return true;
  }

  // Renders the stage as it stands, changed or not, and writes it as PNG without presenting it:
  // what the next presented frame shows. The stage keeps its own change mark.
  bool saveScreenshot(Stage& stage, const std::string& path) {
    renderer_.render(stage);
    return renderer_.saveScreenshot(path);
  }

  // True when a screenshot could not be written.
  bool failed() const { return failed_; }

 private:
  SdlRenderer& renderer_;
  platform::SdlRuntime& runtime_;
  std::string screenshot_;
  int frames_;
  const char* program_;
  int counted_ = 0;
  bool failed_ = false;
};

}  // namespace vomp::display
