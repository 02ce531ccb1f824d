#pragma once

// The X screen itself, as a person sees it and works it: the client's window found on the
// screen, its pixels read back from the X server (not from the renderer), and the pointer and
// keyboard driven through the XTest extension, so a test can work a real client process that it
// cannot look into.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace vomp::testing {

class XScreen {
 public:
  struct Area {
    int x = 0, y = 0, width = 0, height = 0;
  };

  explicit XScreen(const std::string& display) : d_(XOpenDisplay(display.c_str())) {}
  ~XScreen() {
    if (d_) XCloseDisplay(d_);
  }
  XScreen(const XScreen&) = delete;
  XScreen& operator=(const XScreen&) = delete;

  bool ok() const { return d_ != nullptr; }

  // 0xRRGGBB of the screen at (x, y), every window stacked as the X server shows them.
  std::uint32_t pixel(int x, int y) {
    XImage* img = XGetImage(d_, DefaultRootWindow(d_), x, y, 1, 1, AllPlanes, ZPixmap);
    if (!img) return 0;
    const unsigned long p = XGetPixel(img, 0, 0);
    XDestroyImage(img);
    return static_cast<std::uint32_t>(p & 0xFFFFFF);
  }
  // Where a window's own area (inside any frame of the window manager) lies on the screen.
  bool origin(unsigned long window, int& x, int& y) {
    Window child = 0;
    return XTranslateCoordinates(d_, window, DefaultRootWindow(d_), 0, 0, &x, &y, &child);
  }

  // A window's own area (inside any frame) on the screen, as the X server has it now; false when
  // the window is gone or not shown.
  bool area(unsigned long window, Area& a) {
    XWindowAttributes attrs;
    if (!d_ || !XGetWindowAttributes(d_, window, &attrs) || attrs.map_state != IsViewable)
      return false;
    Window root = 0;
    int gx = 0, gy = 0;
    unsigned int w = 0, h = 0, border = 0, depth = 0;
    if (!XGetGeometry(d_, window, &root, &gx, &gy, &w, &h, &border, &depth)) return false;
    if (!origin(window, a.x, a.y)) return false;
    a.width = static_cast<int>(w);
    a.height = static_cast<int>(h);
    return true;
  }
  // The shown windows the window manager keeps (its client list), but `except`, that belong to
  // process `pid`.
  std::vector<unsigned long> managedWindows(long pid, unsigned long except = 0) {
    return managedWindows(std::vector<long>{pid}, except);
  }
  // The same for the windows of any of `pids`.
  std::vector<unsigned long> managedWindows(const std::vector<long>& pids,
                                            unsigned long except = 0) {
    std::vector<unsigned long> out;
    if (!d_) return out;
    const std::vector<unsigned long> all =
        cardinals(DefaultRootWindow(d_), "_NET_CLIENT_LIST", XA_WINDOW);
    for (unsigned long w : all) {
      if (w == except) continue;
      const auto owner = cardinals(w, "_NET_WM_PID", XA_CARDINAL);
      XWindowAttributes attrs;
      if (owner.size() == 1 &&
          std::find(pids.begin(), pids.end(), static_cast<long>(owner[0])) != pids.end() &&
          XGetWindowAttributes(d_, w, &attrs) && attrs.map_state == IsViewable)
        out.push_back(w);
    }
    return out;
  }

  // The largest mapped top-level window, clipped to the screen (no window manager here: the
  // client's window is a child of the root); empty when there is none yet.
  Area clientWindow() {
    Area best;
    if (!d_) return best;
    Window root = DefaultRootWindow(d_), parent = 0, *children = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(d_, root, &root, &parent, &children, &n)) return best;
    XWindowAttributes screen;
    XGetWindowAttributes(d_, root, &screen);
    for (unsigned int i = 0; i < n; ++i) {
      XWindowAttributes a;
      if (!XGetWindowAttributes(d_, children[i], &a) || a.map_state != IsViewable) continue;
      Area c{std::max(a.x, 0), std::max(a.y, 0), 0, 0};
      c.width = std::min(a.x + a.width, screen.width) - c.x;
      c.height = std::min(a.y + a.height, screen.height) - c.y;
      if (c.width > 0 && c.height > 0 && c.width * c.height > best.width * best.height) best = c;
    }
    if (children) XFree(children);
    return best;
  }
  // Where the window's own (0, 0) lies on the screen, even when part of it is off the screen.
  bool windowOrigin(int& x, int& y) {
    if (!d_) return false;
    Window root = DefaultRootWindow(d_), parent = 0, *children = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(d_, root, &root, &parent, &children, &n)) return false;
    long bestSize = 0;
    for (unsigned int i = 0; i < n; ++i) {
      XWindowAttributes a;
      if (!XGetWindowAttributes(d_, children[i], &a) || a.map_state != IsViewable) continue;
      if (static_cast<long>(a.width) * a.height > bestSize) {
        bestSize = static_cast<long>(a.width) * a.height;
        x = a.x;
        y = a.y;
      }
    }
    if (children) XFree(children);
    return bestSize > 0;
  }

  // The screen's pixels in `a` as 0xRRGGBB, row by row; empty when they cannot be read.
  std::vector<std::uint32_t> grab(const Area& a) {
    std::vector<std::uint32_t> out;
    if (!d_ || a.width <= 0 || a.height <= 0) return out;
    XImage* img =
        XGetImage(d_, DefaultRootWindow(d_), a.x, a.y, a.width, a.height, AllPlanes, ZPixmap);
    if (!img) return out;
    out.resize(static_cast<std::size_t>(a.width) * a.height);
    for (int y = 0; y < a.height; ++y)
      for (int x = 0; x < a.width; ++x)
        out[static_cast<std::size_t>(y) * a.width + x] =
            static_cast<std::uint32_t>(XGetPixel(img, x, y)) & 0xFFFFFF;
    XDestroyImage(img);
    return out;
  }

  // A digest of the screen's pixels in `a` (0 when they cannot be read): cheap enough to take
  // many times a second, to see when the picture changes.
  std::uint64_t digest(const Area& a) {
    if (!d_ || a.width <= 0 || a.height <= 0) return 0;
    XImage* img =
        XGetImage(d_, DefaultRootWindow(d_), a.x, a.y, a.width, a.height, AllPlanes, ZPixmap);
    if (!img) return 0;
    std::uint64_t h = 1469598103934665603ull;
    const int rowBytes = a.width * img->bits_per_pixel / 8;
    for (int y = 0; y < a.height; ++y) {
      const auto* row = reinterpret_cast<const unsigned char*>(img->data) + y * img->bytes_per_line;
      for (int i = 0; i < rowBytes; ++i) h = (h ^ row[i]) * 1099511628211ull;
    }
    XDestroyImage(img);
    return h;
  }

  // A press and release of the left button at a point of the screen.
  void click(int x, int y) {
    if (!d_) return;
    XTestFakeMotionEvent(d_, -1, x, y, CurrentTime);
    XTestFakeButtonEvent(d_, 1, True, CurrentTime);
    XTestFakeButtonEvent(d_, 1, False, CurrentTime);
    XFlush(d_);
  }

  // Plain ASCII text typed key by key, with Shift where the keyboard map needs it, `pauseMs`
  // between one letter and the next (as a fast typist's fingers).
  void type(const std::string& text, int pauseMs = 0) {
    if (!d_) return;
    const KeyCode shift = XKeysymToKeycode(d_, XK_Shift_L);
    for (char ch : text) {
      const KeySym sym = static_cast<unsigned char>(ch);
      const KeyCode code = XKeysymToKeycode(d_, sym);
      if (code == 0) continue;
      int perCode = 0;
      KeySym* syms = XGetKeyboardMapping(d_, code, 1, &perCode);
      const bool shifted = syms && perCode > 1 && syms[0] != sym && syms[1] == sym;
      if (syms) XFree(syms);
      if (shifted) XTestFakeKeyEvent(d_, shift, True, CurrentTime);
      XTestFakeKeyEvent(d_, code, True, CurrentTime);
      XTestFakeKeyEvent(d_, code, False, CurrentTime);
      if (shifted) XTestFakeKeyEvent(d_, shift, False, CurrentTime);
      XFlush(d_);
      if (pauseMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
    }
  }
  // One press and release of the key `sym` (XK_Return...).
  void press(KeySym sym) {
    if (!d_) return;
    const KeyCode code = XKeysymToKeycode(d_, sym);
    if (code == 0) return;
    XTestFakeKeyEvent(d_, code, True, CurrentTime);
    XTestFakeKeyEvent(d_, code, False, CurrentTime);
    XFlush(d_);
  }

 private:
  // A property of 32-bit items (Xlib hands them over as longs).
  std::vector<unsigned long> cardinals(unsigned long window, const char* name, Atom type) {
    std::vector<unsigned long> out;
    Atom actual = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d_, window, XInternAtom(d_, name, False), 0, 4096, False, type, &actual,
                           &format, &count, &after, &data) == Success &&
        data && format == 32) {
      const auto* items = reinterpret_cast<const unsigned long*>(data);
      out.assign(items, items + count);
    }
    if (data) XFree(data);
    return out;
  }

  Display* d_;
};

}  // namespace vomp::testing
