/*
 * Opens the window and builds on it, in order, the fonts, the renderer, the stage and the frame
 * output, then connects pointer and exposure signals to the stage. If the window fails to open,
 * construction stops early and the members after the runtime stay empty. The owner checks ok()
 * before using them.
 */
#include "display/DesktopWindow.h"

#include <cstdio>

#include "display/PointerInput.h"

namespace vomp::display {

platform::SdlRuntime::Options DesktopWindow::runtimeOptions(const platform::LaunchOptions& args,
                                                            const platform::Settings& settings) {
  platform::SdlRuntime::Options opts;
  // 0 leaves the scale to the display.
  opts.contentScale = args.scale > 0 ? args.scale : settings.getNumber("contentScale", 0);
  opts.softwareRenderer = args.software;
  return opts;
}

DesktopWindow::DesktopWindow(const platform::Clock& clock, const platform::LaunchOptions& args,
                             const platform::Settings& settings, const char* program,
                             std::function<void()> onQuit)
    : runtime_(clock, runtimeOptions(args, settings)) {
  if (!runtime_.ok()) {
    std::fprintf(stderr, "%s: cannot open the window: %s\n", program, runtime_.error().c_str());
    return;
  }
  runtime_.onQuit = std::move(onQuit);
  fonts_ =
      std::make_shared<TtfFonts>(settings.getString("font", TtfFonts::findSystemFont(false)),
                                 settings.getString("boldFont", TtfFonts::findSystemFont(true)));
  renderer_ = std::make_unique<SdlRenderer>(runtime_.renderer(), fonts_);
  const auto size = runtime_.stageSize();
  stage_ = Stage::create(size.width, size.height);
  output_ =
      std::make_unique<FrameOutput>(*renderer_, runtime_, args.screenshot, args.frames, program);
  // The handlers hold a plain pointer to the stage. Both subscriptions are declared after stage_,
  // so they are destroyed before it.
  pointer_ = runtime_.pointer.connect(
      [stage = stage_.get()](const platform::PointerEvent& e) { dispatchPointer(*stage, e); });
  exposed_ = runtime_.exposed.connect([stage = stage_.get()] { stage->invalidate(); });
}

bool DesktopWindow::pumpEvents() {
  // Events are handled before the flag is read, so a quit they raise shows in this call's answer.
  runtime_.pumpEvents();
  return !runtime_.quitRequested();
}

}  // namespace vomp::display
