/*
 * Turns command-line arguments into option fields and looks for the directory that holds
 * assets/images. Parsing stops at the first argument it cannot use; options read before it keep
 * their values.
 */
#include "platform/LaunchOptions.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace vomp::platform {

bool LaunchOptions::parse(int argc, char** argv, const char* program) {
  for (int i = 1; i < argc; ++i) {
    const std::string k = argv[i];
    // Takes the next argument whatever it looks like: "--script --software" reads "--software" as
    // the file. With none left, the option falls through to the usage text.
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string v;
    if (k == "--app-dir" && value(appDir)) continue;
    if (k == "--screenshot" && value(screenshot)) continue;
    if (k == "--script" && value(script)) continue;
    if (k == "--frames" && value(v)) {
      // atoi gives 0 for text, which becomes 1 here.
      frames = std::max(1, std::atoi(v.c_str()));
      continue;
    }
    if (k == "--scale" && value(v)) {
      scale = std::atof(v.c_str());
      continue;
    }
    if (k == "--software") {
      software = true;
      continue;
    }
    std::fprintf(stderr,
                 "usage: %s [--app-dir DIR] [--scale S] [--software] [--screenshot FILE --frames "
                 "N] [--script FILE]\n",
                 program);
    return false;
  }
  return true;
}

std::string findAppDir() {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (fs::is_directory("assets/images", ec)) return ".";
  if (char* base = SDL_GetBasePath()) {
    fs::path dir = base;
    SDL_free(base);
    // SDL's base path ends in a separator, which the first parent_path() merely strips:
    // /opt/app/bin/ is tried twice, then /opt/app, /opt and /.
    for (int up = 0; up < 5 && !dir.empty(); ++up) {
      if (fs::is_directory(dir / "assets" / "images", ec)) return dir.string();
      dir = dir.parent_path();
    }
  }
  return ".";
}

}  // namespace vomp::platform
