#pragma once

#include <functional>
#include <string>

namespace vomp::display {
class SdlRenderer;
class Stage;
}  // namespace vomp::display
namespace vomp::platform {
class SdlRuntime;
}

namespace vomp::app {

class VompMobile;

// What a window test sees of the running client once a frame, after the frame was presented (or
// not, when nothing changed): it may push SDL events, read the display tree, take a screenshot of
// the stage as it stands or quit through the runtime.
struct ClientFrame {
  VompMobile& client;
  display::Stage& stage;
  display::SdlRenderer& renderer;
  platform::SdlRuntime& runtime;
  int frame;
  // Renders the current stage on demand into a PNG; false when it cannot be written.
  std::function<bool(const std::string& file)> saveScreenshot;
};
using ClientFrameHook = std::function<void(ClientFrame&)>;

// Runs the whole client on the SDL platform: window, renderer, sound, network, loop.
//   vomp-mobile [--app-dir DIR] [--scale S] [--software] [--screenshot FILE.png --frames N]
// Returns the process exit code.
int runClient(int argc, char** argv);
int runClient(int argc, char** argv, const ClientFrameHook& afterFrame);

}  // namespace vomp::app
