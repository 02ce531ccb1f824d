/*
 * Owns the SDL window and renderer and turns SDL's events into the runtime's signals. The
 * constructor settles the zoom and the scale, from which updateStageSize() derives the stage in
 * points; later size, frame and orientation changes pass through it again. pumpEvents() drains the
 * queue into handle(), which converts positions to stage points and emits, and then checks whether
 * the user has gone idle. On a desktop the window is sized from the stage and shrunk to fit the
 * screen, while on a phone the stage follows the window and the display density.
 */
#include "platform/SdlRuntime.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace vomp::platform {

namespace {
// The stage in points: 480 x 800 in portrait, swapped in landscape. On the desktop these are
// multiplied by zoom_ to get the window size.
constexpr int kShortSide = 480;
constexpr int kLongSide = 800;

// The keys a phone or tablet has of its own besides back, as SDL reports them.
bool isDeviceKey(SDL_Keycode k) {
  switch (k) {
    case SDLK_MENU:
    case SDLK_APPLICATION:
    case SDLK_AC_SEARCH:
    case SDLK_AC_HOME:
    case SDLK_VOLUMEUP:
    case SDLK_VOLUMEDOWN:
    case SDLK_MUTE:
    case SDLK_AUDIOMUTE:
      return true;
    default:
      return false;
  }
}

bool onPhone() {
  const std::string p = SDL_GetPlatform();
  return p == "Android" || p == "iOS";
}

// "ru_RU.UTF-8" -> "ru-RU"; "C" and "POSIX" say nothing.
std::string localeFromEnv() {
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    if (!v || !*v) continue;
    std::string s(v);
    // Cuts the encoding and the modifier: "sr_RS@latin" becomes "sr_RS". A value such as ".UTF-8"
    // is empty after this and the next variable is tried.
    s = s.substr(0, s.find_first_of(".@"));
    if (s == "C" || s == "POSIX" || s.empty()) continue;
    std::replace(s.begin(), s.end(), '_', '-');
    return s;
  }
  return {};
}
}  // namespace

// A failed step stores SDL's message in error_ and returns early, leaving the later pointers
// unset; the other methods and the destructor therefore test window_ and renderer_ where they may
// be missing.
SdlRuntime::SdlRuntime(const Clock& clock, Options options)
    : clock_(clock), options_(std::move(options)) {
  lastInputMs_ = clock_.nowMs();
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  // Real touches and the real mouse only: no synthetic copies of one as the other.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error_ = SDL_GetError();
    return;
  }
  // Tells the destructor that there is a subsystem start to balance.
  sdlVideo_ = true;
  // On the desktop the window shows the phone's 480 x 800 points; a content
  // scale asked for by setting makes the window that many times larger.
  const double k = options_.contentScale > 0 && std::isfinite(options_.contentScale)
                       ? std::clamp(options_.contentScale, 0.25, 8.0)
                       : 1.0;
  // k is the requested scale held within 0.25 to 8, so 20 becomes 8, while zero, negative or
  // non-finite values become 1. A phone's window has a size of its own, so zoom_ stays 1 there.
  zoom_ = onPhone() ? 1 : k;
  // An explicitly requested scale is kept even if the window is then larger than the screen.
  fitZoom_ = !onPhone() && !(options_.contentScale > 0);
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options_.hidden) flags |= SDL_WINDOW_HIDDEN;
  // There is no window to ask yet, so this first guess takes display 0 and no frame.
  if (fitZoom_) zoom_ = fittedZoom(0, 0, 0);
  window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             static_cast<int>(std::lround(kShortSide * zoom_)),
                             static_cast<int>(std::lround(kLongSide * zoom_)), flags);
  if (!window_) {
    error_ = SDL_GetError();
    return;
  }
  // Once shown, the window manager's frame is known: the frame has to fit on the screen too.
  if (fitZoom_) fitWindow();
  if (options_.softwareRenderer) {
    // Left to itself SDL backs a software renderer's window with a GL texture, which brings the
    // whole GL stack (and a software GL's compiler) into the process; the X server's shared
    // memory images need none of it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  } else {
    renderer_ =
        SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  }
  // Reached for a requested software renderer and also when the accelerated one could not be made.
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    error_ = SDL_GetError();
    return;
  }
  int ww = 0, wh = 0, pw = 0, ph = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GetRendererOutputSize(renderer_, &pw, &ph);
  // Output pixels per window unit: a 480 unit wide window with a 960 pixel output gives 2. With a
  // zoom of 0.5 the scale is then 1 pixel per point.
  pixelsPerUnit_ = ww > 0 && pw > 0 ? static_cast<double>(pw) / ww : 1;
  scale_ = pixelsPerUnit_ * zoom_;
  float ddpi = 0;
  // On a phone the density replaces that scale: 320 dpi gives 320 / 160 = 2, and a value below 160
  // is raised to 1. If the density cannot be read, the scale from above stands.
  if (onPhone()) {
    if (options_.contentScale > 0) {
      scale_ = k;
    } else if (SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) {
      scale_ = std::max(1.0, ddpi / 160.0);
    }
  }
  // Fills in the first sizes without signals, since nobody can have connected yet.
  updateStageSize(false);
}

// The renderer belongs to the window, so it goes first, and the subsystems go last.
SdlRuntime::~SdlRuntime() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (sdlVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Measures the long side against the shorter usable side, so either orientation fits. With 1366 x
// 728 usable and a 2 x 30 frame, min(1364, 698) / 800 gives 0.8725. Without usable bounds, or with
// a frame that fills them, the answer is 1.
double SdlRuntime::fittedZoom(int display, int frameW, int frameH) const {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(display, &usable) != 0 || usable.w <= frameW || usable.h <= frameH)
    return 1;
  // Never larger than one window unit per point; one zoom for both orientations, so the lock
  // turning the window does not change the size of what it shows.
  return std::min(1.0,
                  static_cast<double>(std::min(usable.w - frameW, usable.h - frameH)) / kLongSide);
}

void SdlRuntime::fitWindow() {
  int top = 0, left = 0, bottom = 0, right = 0;
  if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0)
    top = left = bottom = right = 0;
  // Stored before the early return below, because refitForFrame() compares against these to see
  // whether the frame is new.
  frameW_ = left + right;
  frameH_ = top + bottom;
  // SDL reports a failed lookup as a negative index; display 0 is used then.
  const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
  // Only ever shrinks. A zoom of 0.91 guessed without a frame drops to 0.8725 once a 30 unit title
  // bar is known, but a frame that gets thinner does not enlarge the window.
  const double z = std::min(zoom_, fittedZoom(display, frameW_, frameH_));
  if (z == zoom_) return;
  zoom_ = z;
  // Has to change along with zoom_: the stage is the window size times pixelsPerUnit_ / scale_,
  // and the points would shift if only one of the two moved.
  scale_ = pixelsPerUnit_ * zoom_;
  const bool landscape = orientation_ == Orientation::Landscape;
  const int w = static_cast<int>(std::lround((landscape ? kLongSide : kShortSide) * z));
  const int h = static_cast<int>(std::lround((landscape ? kShortSide : kLongSide) * z));
  SDL_SetWindowSize(window_, w, h);
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(display, &usable) == 0) {
    // Centred in the usable area with its frame inside it.
    SDL_SetWindowPosition(window_, usable.x + left + (usable.w - left - right - w) / 2,
                          usable.y + top + (usable.h - top - bottom - h) / 2);
  }
}

void SdlRuntime::refitForFrame() {
  // The window manager may frame the window only after it was shown: fit again once the frame is
  // known (or changes), and leave the user's own resizing alone otherwise.
  int top = 0, left = 0, bottom = 0, right = 0;
  if (!window_ || SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0) return;
  // This runs on each window event while fitting is on, so an unchanged frame must end it here;
  // otherwise a user's resize would be undone.
  if (left + right == frameW_ && top + bottom == frameH_) return;
  fitWindow();
  updateStageSize(true);
}

// Converts window units to points. At zoom 0.5 and one pixel per unit the factor is 2, so a 240 x
// 400 window is a 480 x 800 stage.
void SdlRuntime::updateStageSize(bool notify) {
  int ww = 0, wh = 0;
  if (window_) SDL_GetWindowSize(window_, &ww, &wh);
  const double k = pixelsPerUnit_ / scale_;
  const StageSize s{static_cast<int>(std::lround(ww * k)), static_cast<int>(std::lround(wh * k))};
  // A window without a usable size keeps the last good stage, so the stage is not replaced by
  // zeros.
  if (s.width <= 0 || s.height <= 0) return;
  const bool changed = s.width != stage_.width || s.height != stage_.height;
  // Fitted to the screen, the window may show the same points in other pixels: the views over
  // it are placed in pixels, so they hear of that too.
  const bool nativeChanged = ww != native_.width || wh != native_.height;
  // Both sizes are stored before either signal goes out, so a listener of one already reads the
  // new value of the other.
  stage_ = s;
  native_ = {ww, wh};
  if (notify && changed) resized.emit(stage_);
  if (notify && nativeChanged) nativeResized.emit(native_);
}

// Asks the window directly instead of using the remembered size, and falls back to the stage's
// points when there is no window or it reports zero.
StageSize SdlRuntime::nativeSize() const {
  int ww = 0, wh = 0;
  if (window_) SDL_GetWindowSize(window_, &ww, &wh);
  return ww > 0 && wh > 0 ? StageSize{ww, wh} : stage_;
}

unsigned long SdlRuntime::x11Window() const {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  // SDL checks this version before filling the struct, so it must be set ahead of the query.
  SDL_VERSION(&info.version);
  if (window_ && SDL_GetWindowWMInfo(window_, &info) && info.subsystem == SDL_SYSWM_X11)
    return static_cast<unsigned long>(info.info.x11.window);
#endif
  return 0;
}

// Mouse positions come in window units: x = 120 in a 240 wide window over a 480 wide stage is 240.
// A zero width returns the input unchanged and avoids the division.
double SdlRuntime::toStageX(double windowX) const {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  return ww > 0 ? windowX * stage_.width / ww : windowX;
}

double SdlRuntime::toStageY(double windowY) const {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  return wh > 0 ? windowY * stage_.height / wh : windowY;
}

// Gives SDL's finger id a small number for as long as the finger is down. The entry is erased when
// the finger lifts, so the next touch gets a fresh number even if SDL reuses its id.
int SdlRuntime::fingerId(long long sdlFinger) {
  auto it = fingers_.find(sdlFinger);
  if (it != fingers_.end()) return it->second;
  return fingers_[sdlFinger] = nextFinger_++;
}

void SdlRuntime::setOrientation(Orientation o) {
  if (o == orientation_) return;
  orientation_ = o;
  SDL_SetHint(SDL_HINT_ORIENTATIONS,
              o == Orientation::Landscape ? "LandscapeLeft LandscapeRight" : "Portrait");
  if (window_ && !onPhone()) {
    const int w = o == Orientation::Landscape ? kLongSide : kShortSide;
    const int h = o == Orientation::Landscape ? kShortSide : kLongSide;
    SDL_SetWindowSize(window_, static_cast<int>(std::lround(w * zoom_)),
                      static_cast<int>(std::lround(h * zoom_)));
  }
  // Updates quietly because resized is emitted below in any case, after orientationChanged;
  // listeners of resized can rely on the new orientation.
  updateStageSize(false);
  orientationChanged.emit(static_cast<int>(o));
  resized.emit(stage_);
}

// A platform without a short name here is returned under SDL's own name.
std::string SdlRuntime::platformName() const {
  const std::string p = SDL_GetPlatform();
  if (p == "Linux") return "LNX";
  if (p == "Windows") return "WIN";
  if (p == "Mac OS X") return "MAC";
  if (p == "Android") return "AND";
  if (p == "iOS") return "IOS";
  return p;
}

// Tries SDL's first preferred locale, then the environment, then "en-US". Language "pt" with
// country "BR" gives "pt-BR"; without a country it is just "pt".
std::string SdlRuntime::deviceLocale() const {
  if (SDL_Locale* list = SDL_GetPreferredLocales()) {
    std::string out;
    if (list[0].language) {
      out = list[0].language;
      if (list[0].country) out += std::string("-") + list[0].country;
    }
    // The text was copied into `out` above, since the entries become invalid once the list is
    // freed.
    SDL_free(list);
    if (!out.empty()) return out;
  }
  const std::string env = localeFromEnv();
  return env.empty() ? "en-US" : env;
}

// Only http and https pass, in any letter case. "://" must follow the scheme directly, so
// "mailto:x", "http:x" and text without a colon all return false before SDL is asked.
bool SdlRuntime::openURL(const std::string& url) {
  std::string scheme = url.substr(0, url.find(':'));
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if ((scheme != "http" && scheme != "https") || url.find("://") != scheme.size()) return false;
  return SDL_OpenURL(url.c_str()) == 0;
}

void SdlRuntime::quit() {
  if (quit_) return;
  // Set before the callback, so a quit() from inside onQuit does nothing; it also ends the loop in
  // pumpEvents().
  quit_ = true;
  if (onQuit) onQuit();
}

// Losing focus and being minimised can both report the same change; the comparison turns them into
// one Deactivate.
void SdlRuntime::setActive(bool active) {
  if (active == active_) return;
  active_ = active;
  lifecycle.emit(active ? LifecycleEvent::Activate : LifecycleEvent::Deactivate);
}

// Called before the input itself is emitted, so listeners hear UserPresent ahead of the key or
// touch that ended the idle time.
void SdlRuntime::userInput() {
  lastInputMs_ = clock_.nowMs();
  if (idle_) {
    idle_ = false;
    lifecycle.emit(LifecycleEvent::UserPresent);
  }
}

void SdlRuntime::pumpEvents() {
  SDL_Event e;
  while (!quit_ && SDL_PollEvent(&e)) handle(e);
  // Checked after the queue is drained, so input from this turn counts first. A threshold of 1.5
  // means 1500 ms, and zero or less turns it off. idle_ keeps UserIdle from repeating until the
  // next input.
  if (idleSeconds_ > 0 && !idle_ &&
      clock_.nowMs() - lastInputMs_ >= static_cast<std::int64_t>(idleSeconds_ * 1000)) {
    idle_ = true;
    lifecycle.emit(LifecycleEvent::UserIdle);
  }
}

void SdlRuntime::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      // Listeners hear Exiting before quit() runs onQuit.
      lifecycle.emit(LifecycleEvent::Exiting);
      quit();
      break;
    case SDL_APP_TERMINATING:
      lifecycle.emit(LifecycleEvent::Exiting);
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      setActive(false);
      break;
    case SDL_APP_DIDENTERBACKGROUND:
      lifecycle.emit(LifecycleEvent::Suspend);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      setActive(true);
      break;
    case SDL_WINDOWEVENT:
      // Comes before the switch so that a size change in the same event is measured with the
      // corrected zoom.
      if (fitZoom_) refitForFrame();
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          setActive(true);
          break;
        case SDL_WINDOWEVENT_RESTORED:
          setActive(true);
          exposed.emit();
          break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
          exposed.emit();
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
          setActive(false);
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          updateStageSize(true);
          exposed.emit();
          break;
        case SDL_WINDOWEVENT_LEAVE:
          pointer.emit(PointerEvent{PointerEvent::Phase::Leave, 0, 0, 0});
          break;
        default:
          break;
      }
      break;
    case SDL_KEYDOWN: {
      userInput();
      // A held key still counts as user activity, but its repeats emit nothing.
      if (e.key.repeat) break;
      const SDL_Keycode k = e.key.keysym.sym;
      // Escape acts as the back key, and neither of the two reaches keyDown.
      if (k == SDLK_ESCAPE || k == SDLK_AC_BACK) {
        bool consumed = false;
        backKey.emit(consumed);
        // The phone's own answer to an unhandled back key is leaving the app.
        if (!consumed && SDL_GetPlatform() == std::string("Android")) quit();
      } else {
        // A device key goes out on both signals, deviceKey first.
        if (isDeviceKey(k)) deviceKey.emit();
        keyDown.emit(static_cast<int>(k));
      }
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION: {
      // A mouse event that SDL made from a touch is dropped, since the finger events already cover
      // that touch.
      if ((e.type == SDL_MOUSEMOTION ? e.motion.which : e.button.which) == SDL_TOUCH_MOUSEID) break;
      userInput();
      PointerEvent p;
      p.id = 0;
      if (e.type == SDL_MOUSEMOTION) {
        p.phase = mouseDown_ ? PointerEvent::Phase::Move : PointerEvent::Phase::Hover;
        p.x = toStageX(e.motion.x);
        p.y = toStageY(e.motion.y);
      } else {
        // Other buttons count as activity but leave mouseDown_ alone, so a right click during a
        // drag does not end it.
        if (e.button.button != SDL_BUTTON_LEFT) break;
        mouseDown_ = e.type == SDL_MOUSEBUTTONDOWN;
        p.phase = mouseDown_ ? PointerEvent::Phase::Down : PointerEvent::Phase::Up;
        p.x = toStageX(e.button.x);
        p.y = toStageY(e.button.y);
      }
      pointer.emit(p);
      break;
    }
    case SDL_TEXTINPUT:
      userInput();
      textInput.emit(std::string(e.text.text));
      break;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      userInput();
      // The place of the wheel turn is taken from the current mouse position and converted like
      // any pointer. One unflipped notch up, y = 1, is emitted as -1.
      int mx = 0, my = 0;
      SDL_GetMouseState(&mx, &my);
      const double flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0 : 1.0;
      // SDL counts up as positive; the stage counts down as positive.
      wheel.emit(toStageX(mx), toStageY(my), flip * e.wheel.x, -flip * e.wheel.y);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      userInput();
      PointerEvent p;
      p.id = fingerId(static_cast<long long>(e.tfinger.fingerId));
      // SDL gives finger positions as fractions of the window, so 0.5 on a 480 point wide stage is
      // 240.
      p.x = e.tfinger.x * stage_.width;
      p.y = e.tfinger.y * stage_.height;
      p.phase = e.type == SDL_FINGERDOWN ? PointerEvent::Phase::Down
                : e.type == SDL_FINGERUP ? PointerEvent::Phase::Up
                                         : PointerEvent::Phase::Move;
      // p already holds the number, so the Up event still carries the same id as its Down.
      if (e.type == SDL_FINGERUP) fingers_.erase(static_cast<long long>(e.tfinger.fingerId));
      pointer.emit(p);
      break;
    }
    default:
      break;
  }
}

// SDL sends SDL_TEXTINPUT only while text input is started, so textInput stays silent after a
// stop.
void SdlRuntime::setTextInputActive(bool active) {
  if (active) {
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
}

}  // namespace vomp::platform
