#pragma once

namespace vomp::app {

// Runs the whole client on the SDL platform: window, renderer, sound, network, loop.
//   vomp-mobile [--app-dir DIR] [--scale S] [--software] [--screenshot FILE.png --frames N]
// Returns the process exit code.
int runClient(int argc, char** argv);

}  // namespace vomp::app
