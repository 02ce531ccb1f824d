#pragma once

#include <string>

namespace vomp::platform {

// What the desktop programs take on their command line:
//   [--app-dir DIR] [--scale S] [--software] [--screenshot FILE --frames N] [--script FILE]
struct LaunchOptions {
  std::string appDir;      // the folder that holds "assets"; found when empty
  std::string screenshot;  // write a PNG after `frames` frames, then quit
  int frames = 30;
  std::string script;     // a script of taps, typing and checks that drives the program
  double scale = 0;       // content scale; 0 leaves it to the display or the settings
  bool software = false;  // SDL's software renderer

  // False (after printing the usage line for `program`) on an unknown or incomplete option.
  bool parse(int argc, char** argv, const char* program);
};

// The folder that holds "assets/": the current one, or the executable's or one of its parents
// (a build tree sits below the sources).
std::string findAppDir();

}  // namespace vomp::platform
