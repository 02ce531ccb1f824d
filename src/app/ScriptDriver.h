#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "display/DisplayObject.h"

namespace vomp::display {
class Stage;
}

namespace vomp::app {

// Drives the running client from a script, as a person would: it finds controls in the display
// tree and puts taps, typing and keys into the SDL event queue, so every input takes the same road
// as a real one. End-to-end tests and demos use it (`--script FILE`); one command a line:
//   wait SELECTOR [SECONDS]   until a visible object matches (10 s when not given)
//   gone SELECTOR [SECONDS]   until none matches
//   tap SELECTOR              press and release the left button at the object's centre
//   type TEXT                 text input, as the keyboard sends it
//   key escape|return|backspace
//   frames N                  let N frames pass
//   screenshot FILE           the stage as it stands after the next frame, as PNG
//   quit
// A selector is "text:WORDS" (a text field or a button showing exactly these words) or
// "name:NAME" (an object's name), optionally ending in "#N" for the N-th match (from 0) in drawing
// order. Lines starting with '#' are comments.
class ScriptDriver {
 public:
  struct Host {
    // Stage coordinates to window coordinates.
    std::function<SDL_FPoint(double x, double y)> toWindow;
    std::function<bool(const std::string& file)> screenshot;
    std::function<void()> quit;
  };

  // False with `error` set when the file cannot be read or a line is not understood.
  bool load(const std::string& path, std::string* error);

  // Once a frame, before drawing; `nowMs` is the loop's clock.
  void frame(const display::Stage& stage, double nowMs, const Host& host);
  // Once a frame, after drawing.
  void afterDraw(const Host& host);

  bool failed() const { return failed_; }
  bool finished() const { return next_ >= steps_.size(); }

  // The visible objects that match `selector` under `root`, in drawing order.
  static std::vector<display::DisplayObjectPtr> find(const display::DisplayObject& root,
                                                     const std::string& selector);

 private:
  struct Step {
    int line = 0;
    std::string verb, arg;
    double seconds = 10;
  };
  void fail(const Step& s, const std::string& why);
  void done();

  std::vector<Step> steps_;
  std::size_t next_ = 0;
  double startedMs_ = -1;
  int framesLeft_ = -1;
  std::string pendingShot_;
  bool failed_ = false;
};

}  // namespace vomp::app
