#pragma once

// A fast typist at a real page window (WebKit) of the client, seen and worked only through the
// X screen: the page's input boxes found by their white on the page's grey, and the e-mail and
// password typed into them through XTest from a thread of its own, so the client's loop runs
// on while the keys come.

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "support/XScreen.h"

namespace vomp::testing {

// The middles of the page's input boxes (white runs at least 20 px long) down the screen column
// `x` from `top`, `height` pixels long, top first.
inline std::vector<int> inputRows(XScreen& screen, int x, int top, int height) {
  const auto column = screen.grab({x, top, 1, height});
  std::vector<int> rows;
  int runStart = -1;
  for (int y = 0; y <= static_cast<int>(column.size()); ++y) {
    const bool white = y < static_cast<int>(column.size()) && column[y] == 0xFFFFFF;
    if (white && runStart < 0) runStart = y;
    if (!white && runStart >= 0) {
      if (y - runStart >= 20) rows.push_back(top + (runStart + y) / 2);
      runStart = -1;
    }
  }
  return rows;
}

// On `display`: a click into the first box at (x, first), the e-mail typed a letter every
// `pauseMs`, a click into the second box at (x, second) the moment the last letter is typed, the
// password typed at the same pace (from the click on) and sent with Return.
inline std::thread typeLogIn(const std::string& display, int x, int first, int second,
                             const std::string& email, const std::string& password, int pauseMs) {
  return std::thread([=] {
    XScreen keys(display);
    keys.click(x, first);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    keys.type(email, pauseMs);
    keys.click(x, second);
    std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
    keys.type(password, pauseMs);
    keys.press(XK_Return);
  });
}

// Starts the window manager `binary` on the display of the environment (it ends with its X
// server): a person's desktop has one, and it gives a page window the keyboard on a click.
inline bool startDesktopWindowManager(const std::string& binary) {
  if (binary.empty() || std::system(("'" + binary + "' >/dev/null 2>&1 &").c_str()) != 0)
    return false;
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  return true;
}

}  // namespace vomp::testing
