/*
 * Plays a parsed script against the live display tree, working on at most one step in a frame.
 * load fills steps_, frame runs the step at next_, and afterDraw completes a screenshot step once
 * the picture is drawn. Taps, text and keys are only queued in SDL, so their effect shows after
 * the loop has polled them. A failure moves next_ past the last step, which ends the script, and
 * the host is then asked to quit.
 */
#include "app/ScriptDriver.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "display/Sprite.h"
#include "display/Stage.h"
#include "display/TextField.h"
#include "ui/Button.h"

namespace vomp::app {

namespace {

bool isNumber(const std::string& s) {
  // strtod stops at once on an empty string, where *end is also the terminator, so without this
  // check it would count as a number.
  if (s.empty()) return false;
  char* end = nullptr;
  std::strtod(s.c_str(), &end);
  return end && *end == '\0';
}

bool matches(const display::DisplayObject& o, const std::string& kind, const std::string& want) {
  if (kind == "name") return o.name() == want;
  if (const auto* t = dynamic_cast<const display::TextField*>(&o)) return t->text() == want;
  if (const auto* b = dynamic_cast<const ui::Button*>(&o)) return b->label() == want;
  return false;
}

void collect(const display::DisplayObjectPtr& o, const std::string& kind, const std::string& want,
             std::vector<display::DisplayObjectPtr>& out) {
  // A hidden object cuts off its whole subtree, and a match does not stop the descent, so nested
  // matches count separately for #N.
  if (!o->visible() || o->alpha() <= 0) return;
  if (matches(*o, kind, want)) out.push_back(o);
  if (const auto* s = dynamic_cast<const display::Sprite*>(o.get())) {
    for (const auto& c : s->children()) collect(c, kind, want, out);
  }
}

void push(SDL_Event e) {
  SDL_PushEvent(&e);
}

void tapAt(SDL_FPoint p) {
  const int x = static_cast<int>(std::lround(p.x)), y = static_cast<int>(std::lround(p.y));
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  push(e);
  for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event b{};
    b.type = type;
    b.button.button = SDL_BUTTON_LEFT;
    b.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    b.button.clicks = 1;
    b.button.x = x;
    b.button.y = y;
    push(b);
  }
}

// Text input events hold at most 31 bytes: longer text goes in pieces cut between code points.
void typeText(const std::string& text) {
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t n = std::min<std::size_t>(text.size() - at, sizeof(SDL_TextInputEvent::text) - 1);
    // Steps back while the next piece would begin inside a code point: 30 ASCII letters and a
    // two-byte letter give n = 31, then 30, and the letter goes whole in the second piece.
    while (n > 0 && at + n < text.size() &&
           (static_cast<unsigned char>(text[at + n]) & 0xC0) == 0x80)
      --n;
    // Text with no place to cut would keep n at 0 and loop forever, so the rest is dropped.
    if (n == 0) break;
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::memcpy(e.text.text, text.data() + at, n);
    push(e);
    at += n;
  }
}

bool pressKey(const std::string& name) {
  SDL_Keycode k = 0;
  if (name == "escape") k = SDLK_ESCAPE;
  if (name == "return") k = SDLK_RETURN;
  if (name == "backspace") k = SDLK_BACKSPACE;
  if (k == 0) return false;
  for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = k;
    push(e);
  }
  return true;
}

}  // namespace

std::vector<display::DisplayObjectPtr> ScriptDriver::find(const display::DisplayObject& root,
                                                          const std::string& selector) {
  std::string sel = selector;
  std::size_t index = 0;
  bool indexed = false;
  const auto hash = sel.rfind('#');
  // Only a numeric tail is an index. To find the words Room #5 themselves, write text:Room #5#0,
  // since the last # is the one taken off.
  if (hash != std::string::npos && hash + 1 < sel.size() && isNumber(sel.substr(hash + 1))) {
    index = static_cast<std::size_t>(std::atoi(sel.c_str() + hash + 1));
    indexed = true;
    sel.resize(hash);
  }
  const auto colon = sel.find(':');
  if (colon == std::string::npos) return {};
  const std::string kind = sel.substr(0, colon), want = sel.substr(colon + 1);
  if (kind != "text" && kind != "name") return {};
  std::vector<display::DisplayObjectPtr> out;
  if (const auto* s = dynamic_cast<const display::Sprite*>(&root)) {
    for (const auto& c : s->children()) collect(c, kind, want, out);
  }
  if (!indexed) return out;
  if (index >= out.size()) return {};
  return {out[index]};
}

bool ScriptDriver::load(const std::string& path, std::string* error) {
  std::ifstream in(path);
  if (!in) {
    if (error) *error = "cannot read " + path;
    return false;
  }
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    const auto start = line.find_first_not_of(' ');
    if (start == std::string::npos || line[start] == '#') continue;
    line = line.substr(start);
    Step s;
    s.line = number;
    const auto space = line.find(' ');
    s.verb = line.substr(0, space);
    s.arg = space == std::string::npos ? "" : line.substr(space + 1);
    if (s.verb == "wait" || s.verb == "gone") {
      const auto last = s.arg.rfind(' ');
      // A numeric last word is taken as the time limit: wait text:Level 3 looks for Level for 3
      // seconds, while wait text:Level 3 10 looks for Level 3 for 10.
      if (last != std::string::npos && isNumber(s.arg.substr(last + 1))) {
        s.seconds = std::atof(s.arg.c_str() + last + 1);
        s.arg.resize(last);
      }
    }
    const bool known = s.verb == "wait" || s.verb == "gone" || s.verb == "tap" ||
                       s.verb == "type" || s.verb == "key" || s.verb == "frames" ||
                       s.verb == "screenshot" || s.verb == "quit";
    const bool needsArg = s.verb != "quit";
    if (!known || (needsArg && s.arg.empty())) {
      if (error) *error = path + ":" + std::to_string(number) + ": not understood: " + line;
      return false;
    }
    steps_.push_back(std::move(s));
  }
  return true;
}

void ScriptDriver::fail(const Step& s, const std::string& why) {
  std::fprintf(stderr, "driver: line %d (%s %s): %s\n", s.line, s.verb.c_str(), s.arg.c_str(),
               why.c_str());
  failed_ = true;
  next_ = steps_.size();
}

void ScriptDriver::done() {
  ++next_;
  startedMs_ = -1;
  framesLeft_ = -1;
}

void ScriptDriver::frame(const display::Stage& stage, double nowMs, const Host& host) {
  if (finished() || !pendingShot_.empty()) {
    // Steps that return straight from fail get their quit here, one frame later.
    if (failed_ && host.quit) host.quit();
    return;
  }
  const Step& s = steps_[next_];
  if (startedMs_ < 0) startedMs_ = nowMs;
  const double waited = (nowMs - startedMs_) / 1000.0;
  if (s.verb == "wait" || s.verb == "gone") {
    const bool present = !find(stage, s.arg).empty();
    if (present == (s.verb == "wait")) {
      done();
    } else if (waited > s.seconds) {
      fail(s, s.verb == "wait" ? "nothing visible matches" : "still visible");
    }
  } else if (s.verb == "tap") {
    auto found = find(stage, s.arg);
    // A tap does not wait for its target, so a script puts a wait before it when the control may
    // appear later.
    if (found.empty()) return fail(s, "nothing visible matches");
    const display::Rect r = found.front()->getBounds(&stage);
    tapAt(host.toWindow(r.x + r.width / 2, r.y + r.height / 2));
    done();
  } else if (s.verb == "type") {
    typeText(s.arg);
    done();
  } else if (s.verb == "key") {
    if (!pressKey(s.arg)) return fail(s, "unknown key");
    done();
  } else if (s.verb == "frames") {
    if (framesLeft_ < 0) framesLeft_ = std::max(0, std::atoi(s.arg.c_str()));
    // With frames 2 the counter reads 2, 1 and 0 on three calls and the step ends on the third;
    // the next step runs on the fourth.
    if (framesLeft_-- == 0) done();
  } else if (s.verb == "screenshot") {
    // The step stays current, and the check at the top holds the script until afterDraw has taken
    // the picture.
    pendingShot_ = s.arg;
  } else if (s.verb == "quit") {
    done();
    if (host.quit) host.quit();
  }
  if (failed_ && host.quit) host.quit();
}

void ScriptDriver::afterDraw(const Host& host) {
  if (pendingShot_.empty()) return;
  const Step& s = steps_[next_];
  const std::string file = std::move(pendingShot_);
  // Must be empty before fail or done moves next_, or the next call could index steps_ with a
  // position past the end.
  pendingShot_.clear();
  if (!host.screenshot || !host.screenshot(file)) return fail(s, "cannot write the picture");
  done();
}

}  // namespace vomp::app
