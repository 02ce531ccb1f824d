// The real client program in its normal loop (no script, no screenshot), watched only from
// outside: the X screen of its own Xvfb, read back from the X server, and its debug log, which
// has a line per presented frame, per arriving record and per move sent. A first in-process run
// finds where the language buttons, the Pellix page's fields and quick play lie in the window;
// the program is then worked through XTest at those points, and once it is seated nothing touches
// it. Checked: the language screen and the settled lobby present no frame for 5 s; at the fake
// server's fast pace the turn timer's ring changes on the screen at least every 0.5 s; a bot's
// move, a gathered trick and a payout show within 150 ms of their record's arrival; a prompt
// taken away by the step time-out is gone within 150 ms.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/ScriptDriver.h"
#include "app/VompMobile.h"
#include "integration/http_amf/FakeServer.h"
#include "platform/Storage.h"

#include "support/ClientScreens.h"
#include "support/ClientWindow.h"
#include "support/XScreen.h"

namespace {

using namespace vomp;
using namespace vomp::testing;

std::int64_t nowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
void sleepMs(int ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// A window point, in window pixels from its top-left corner.
struct WindowPoint {
  int x = -1, y = -1;
  bool found() const { return x >= 0; }
};

WindowPoint centreOf(app::ClientFrame& f, const display::DisplayObject& o) {
  const display::Rect b = o.getBounds(nullptr);
  const PixelScale s = windowScale(f);
  return {static_cast<int>((b.x + b.width / 2) * s.x),
          static_cast<int>((b.y + b.height / 2) * s.y)};
}

// Where the controls a person works lie in the window, found in the display tree of an
// in-process run that goes the same way.
struct Places {
  WindowPoint english, ok, login, password, submit, quickPlay;
};

// One line of the client's debug log: "MS LEVEL CHANNEL text at MS".
struct LogLine {
  std::string channel, text;
  std::int64_t at = -1;
};

std::vector<LogLine> clientLog(const std::string& file) {
  std::vector<LogLine> out;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    long long ms = 0;
    std::string level;
    LogLine l;
    if (!(words >> ms >> level >> l.channel)) continue;
    std::getline(words, l.text);
    if (!l.text.empty() && l.text[0] == ' ') l.text.erase(0, 1);
    if (const auto at = l.text.rfind(" at "); at != std::string::npos) {
      l.at = std::atoll(l.text.c_str() + at + 4);
      l.text.resize(at);
    }
    out.push_back(l);
  }
  return out;
}

std::vector<LogLine> linesOf(const std::vector<LogLine>& all, const std::string& channel) {
  std::vector<LogLine> out;
  for (const auto& l : all)
    if (l.channel == channel) out.push_back(l);
  return out;
}

// The program itself, with the environment the test's ClientWindow set up and its debug log
// (stderr) in a file.
class ClientProcess {
 public:
  bool start(const std::string& logFile) {
    setenv("VOMP_LOG", "debug", 1);
    const std::string bin = std::string(VOMP_BINARY_DIR) + "/src/vomp-mobile";
    std::vector<std::string> argv{bin, "--app-dir", VOMP_SOURCE_DIR, "--software"};
    std::vector<char*> args;
    for (auto& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    if (posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    unsetenv("VOMP_LOG");
    return pid_ > 0;
  }
  bool running() { return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0; }
  ~ClientProcess() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    for (int i = 0; i < 150; ++i) {
      if (waitpid(pid_, nullptr, WNOHANG) == pid_) return;
      sleepMs(20);
    }
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }

 private:
  pid_t pid_ = -1;
};

// The window's picture over time: the moments it changed, by the loop's clock.
class ScreenWatch {
 public:
  ScreenWatch(XScreen& x, XScreen::Area a) : x_(x), a_(a) {}
  // Samples the screen until `done` or `maxMs` passed.
  void watch(int maxMs, const std::function<bool()>& done = {}) {
    const std::int64_t end = nowMs() + maxMs;
    int n = 0;
    while (nowMs() < end) {
      sample();
      if (done && ++n % 20 == 0 && done()) return;
      sleepMs(5);
    }
  }
  // Waits until the picture has not changed for `stillMs`; false when that does not come within
  // `maxMs`.
  bool waitStill(int stillMs, int maxMs) {
    const std::int64_t end = nowMs() + maxMs;
    while (nowMs() < end) {
      sample();
      if (nowMs() - lastChange_ >= stillMs) return true;
      sleepMs(10);
    }
    return false;
  }
  // Whether the picture changed in [from, to].
  bool changedIn(std::int64_t from, std::int64_t to) const {
    for (std::int64_t t : changes_)
      if (t >= from && t <= to) return true;
    return false;
  }
  // The longest stretch in [from, to] without a change.
  std::int64_t longestStill(std::int64_t from, std::int64_t to) const {
    std::int64_t last = from, longest = 0;
    for (std::int64_t t : changes_) {
      if (t < from || t > to) continue;
      longest = std::max(longest, t - last);
      last = t;
    }
    return std::max(longest, to - last);
  }
  bool sampledThrough(std::int64_t from, std::int64_t to) const {
    return firstSample_ >= 0 && firstSample_ <= from && lastSample_ >= to;
  }

 private:
  void sample() {
    const std::uint64_t d = x_.digest(a_);
    const std::int64_t t = nowMs();
    if (firstSample_ < 0) firstSample_ = t;
    lastSample_ = t;
    if (d != last_) {
      last_ = d;
      lastChange_ = t;
      changes_.push_back(t);
    }
  }
  XScreen& x_;
  XScreen::Area a_;
  std::uint64_t last_ = 0;
  std::int64_t lastChange_ = 0, firstSample_ = -1, lastSample_ = -1;
  std::vector<std::int64_t> changes_;
};

// Finds the places by working the client in-process, from the first run's language screen to
// the lobby, through the SDL event queue as the other window tests do.
Places findPlaces() {
  Places p;
  auto byText = [](app::ClientFrame& f, const char* text) {
    auto found = app::ScriptDriver::find(f.stage, text);
    return found.empty() ? WindowPoint{} : centreOf(f, *found.front());
  };
  auto shown = [](const char* text) {
    return [text](app::VompMobile& c) {
      return c.main() && c.main()->stage() &&
             !app::ScriptDriver::find(*c.main()->stage(), text).empty();
    };
  };
  std::vector<ClientStep> steps = {
      {"the language screen", shown("text:English"),
       [&](app::ClientFrame& f) {
         p.english = byText(f, "text:English");
         tap(*app::ScriptDriver::find(f.stage, "text:English").front(), windowScale(f));
       }},
      {"its OK", shown("text:OK"),
       [&](app::ClientFrame& f) {
         p.ok = byText(f, "text:OK");
         tap(*app::ScriptDriver::find(f.stage, "text:OK").front(), windowScale(f));
       }},
      {"the Pellix page", [](app::VompMobile& c) { return pageField(c, "password") != nullptr; },
       [&](app::ClientFrame& f) {
         p.login = centreOf(f, *pageField(f.client, "login"));
         p.password = centreOf(f, *pageField(f.client, "password"));
         p.submit = centreOf(f, *pageView(f.client)->forms()[0].submit);
       }},
  };
  steps = then(steps, pellixLogInSteps());
  steps.push_back({"quick play", [](app::VompMobile& c) { return tables(c) != nullptr; },
                   [&](app::ClientFrame& f) {
                     p.quickPlay = centreOf(f, *tables(f.client)->selects->qc);
                     f.runtime.quit();
                   }});
  ClientSteps run(std::move(steps), 60 * 60);
  ClientWindow::run([&](app::ClientFrame& f) { run(f); });
  EXPECT_TRUE(run.finished()) << "stopped waiting for " << run.waitingFor();
  return p;
}

// Whether a log line's text names a record field (the ARRIVAL lines list the record's fields).
bool hasField(const LogLine& l, const std::string& field) {
  std::stringstream fields(l.text.substr(l.text.find(' ') + 1));
  std::string f;
  while (std::getline(fields, f, ','))
    if (f == field) return true;
  return false;
}

TEST(RealLoop, IdleScreensPresentNothingAndTheTableShowsEveryChangeAsItComes) {
  if (const auto why = ClientWindow::unavailable(); !why.empty()) GTEST_SKIP() << why;
  test::FakeServer server({"--scenario", "pace=fast,step-delay=3"});
  ASSERT_TRUE(server.ok()) << server.error();
  ClientWindow window;
  ASSERT_EQ(window.start("real-loop", server.url(""), ""), "");
  const Places places = findPlaces();
  ASSERT_TRUE(places.english.found() && places.ok.found() && places.login.found() &&
              places.submit.found() && places.quickPlay.found());
  // The second run is a first run again.
  for (const char* suffix : {"", "-wal", "-shm"})
    std::filesystem::remove(platform::Storage::defaultPath() + suffix);

  XScreen x(std::getenv("DISPLAY"));
  ASSERT_TRUE(x.ok());
  const std::string logFile = (window.home() / "client.log").string();
  ClientProcess client;
  ASSERT_TRUE(client.start(logFile));
  int ox = 0, oy = 0;
  for (int i = 0; i < 500 && !x.windowOrigin(ox, oy); ++i) sleepMs(20);
  ASSERT_TRUE(x.windowOrigin(ox, oy)) << "no window";
  ScreenWatch screen(x, x.clientWindow());
  auto click = [&](WindowPoint p) { x.click(ox + p.x, oy + p.y); };
  auto framesIn = [&](std::int64_t from, std::int64_t to) {
    int n = 0;
    for (const auto& l : linesOf(clientLog(logFile), "FRAME")) n += l.at >= from && l.at <= to;
    return n;
  };

  // (c) The language screen, once settled, presents nothing.
  ASSERT_TRUE(screen.waitStill(1000, 15000)) << "the language screen never settled";
  const std::int64_t langFrom = nowMs();
  sleepMs(5000);
  const std::int64_t langTo = nowMs();
  ASSERT_GT(framesIn(0, langFrom), 0) << "the log shows no presented frame at all";
  EXPECT_EQ(framesIn(langFrom, langTo), 0) << "frames presented on the idle language screen";

  // Log-in through the Pellix page, by the pointer and the keyboard.
  click(places.english);
  sleepMs(300);
  click(places.ok);
  // The page's e-mail field, white, where the first run found it.
  auto fieldShown = [&] {
    const auto px = x.grab({ox + places.login.x, oy + places.login.y, 1, 1});
    return !px.empty() && lightGrey(px[0], 220);
  };
  for (int i = 0; i < 1000 && !fieldShown(); ++i) sleepMs(20);
  ASSERT_TRUE(fieldShown()) << "the Pellix page did not come";
  ASSERT_TRUE(screen.waitStill(500, 5000));
  click(places.login);
  sleepMs(300);
  x.type(kPellixLogin);
  sleepMs(300);
  click(places.password);
  sleepMs(300);
  x.type(kPellixPassword);
  sleepMs(300);
  click(places.submit);
  auto lobbyPictures = [&] {
    for (const auto& l : clientLog(logFile))
      if (l.text.find("first table pictures on screen") != std::string::npos) return true;
    return false;
  };
  for (int i = 0; i < 1000 && !lobbyPictures(); ++i) sleepMs(20);
  ASSERT_TRUE(lobbyPictures()) << "the lobby never showed its tables";
  const std::int64_t lobbyAt = nowMs();

  // (c) The lobby with its tables and their pictures, before the 15 s refresh, presents nothing.
  ASSERT_TRUE(screen.waitStill(1000, 6000)) << "the lobby never settled on the screen";
  const std::int64_t lobbyFrom = nowMs();
  sleepMs(5000);
  const std::int64_t lobbyTo = nowMs();
  ASSERT_LT(lobbyTo - lobbyAt, 14000);
  EXPECT_EQ(framesIn(lobbyFrom, lobbyTo), 0) << "frames presented on the idle lobby";

  // Seated by quick play; from here on nothing touches the client.
  click(places.quickPlay);
  const std::int64_t seatedFrom = nowMs();
  auto enough = [&] {
    const auto records = linesOf(clientLog(logFile), "ARRIVAL");
    int autos = 0;
    for (const auto& l : linesOf(clientLog(logFile), "MOVE")) autos += l.text == "auto";
    bool paid = false;
    for (const auto& r : records) paid |= hasField(r, "show_winers");
    return autos >= 2 && paid;
  };
  screen.watch(90000, enough);
  screen.watch(500);
  ASSERT_TRUE(client.running());
  const auto all = clientLog(logFile);
  const auto moves = linesOf(all, "MOVE");
  const auto records = linesOf(all, "ARRIVAL");

  // (a) and (d): every prompt ran out (nothing answers), its ring moving until then.
  int timeouts = 0;
  for (const auto& m : moves) {
    if (m.text != "auto" || m.at < seatedFrom) continue;
    ++timeouts;
    ASSERT_TRUE(screen.sampledThrough(m.at - 2000, m.at + 150));
    EXPECT_LE(screen.longestStill(m.at - 2000, m.at - 100), 500)
        << "the turn ring stood still before the time-out at " << m.at;
    EXPECT_TRUE(screen.changedIn(m.at, m.at + 150))
        << "the prompt stayed on the screen after the time-out at " << m.at;
  }
  EXPECT_GE(timeouts, 2);

  // (b) A bot's move, a gathered trick and a payout each show within 150 ms.
  auto afterOwnMove = [&](std::int64_t t) {
    for (const auto& m : moves)
      if (t >= m.at && t <= m.at + 1000) return true;
    return false;
  };
  int botMoves = 0, tricks = 0, payouts = 0;
  for (const auto& r : records) {
    if (r.at < seatedFrom || r.text.rfind("public", 0) != 0) continue;
    const bool trick = hasField(r, "last_winer");
    const bool payout = hasField(r, "show_winers");
    // A bot's answer (its speech) or a bot's card; a step that shows nothing new is no move.
    const bool botMove = !trick && hasField(r, "lastStepper") && !afterOwnMove(r.at) &&
                         (hasField(r, "last_action") || hasField(r, "stepCards"));
    if (!trick && !payout && !botMove) continue;
    botMoves += botMove;
    tricks += trick;
    payouts += payout;
    if (!screen.sampledThrough(r.at, r.at + 150)) continue;
    EXPECT_TRUE(screen.changedIn(r.at, r.at + 150))
        << (trick    ? "a gathered trick"
            : payout ? "a payout"
                     : "a bot's move")
        << " at " << r.at << " did not show within 150 ms";
  }
  EXPECT_GT(botMoves, 0);
  EXPECT_GT(tricks, 0);
  EXPECT_GT(payouts, 0);
}

}  // namespace
