// Resident size of the whole client as a player runs it: the default web view ("web_view"
// unset, so WebKit where it is built), the software renderer, an X server of its own with a
// window manager, the local fake server. Each road is a run of its own, so that what one left
// in the process does not count in another's figures:
//   first screen   a first run's language screen, before any page was opened;
//   after a page   the forced Pellix page opened in WebKit, the log-in typed into it through
//                  XTest (the client and the engine's program with its WebKit processes read
//                  while the page is open), the page closed: the lobby, its CPU while it sits
//                  settled, then the table after quick play, and whether an engine still runs;
//   headless       the same road with pages in the headless view: what the client costs
//                  without the engine, the floor a player who opens no WebKit page stands on.
//   web_view_memory_bench            all runs, then the figures and the goals
//   web_view_memory_bench RUN        one run (first, page, headless): "figure NAME VALUE" lines
// Every start opens the forced log-in page, so a player's table always comes after one page. The
// engine runs in a program of its own that ends when the page closes: the client's figures hold
// none of it, and the table's says whether it really ended.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/game/models/GamerProxy.h"
#include "app/screens/BrowserView.h"
#include "app/screens/LanguageView.h"
#include "integration/http_amf/FakeServer.h"
#include "support/ClientScreens.h"
#include "support/ClientWindow.h"
#include "support/EngineProcesses.h"
#include "support/PageTypist.h"
#include "support/XScreen.h"

namespace {

using namespace vomp;
using namespace vomp::testing;

constexpr double kFirstScreenGoalMb = 100;
constexpr double kTableGoalMb = 150;

// CPU time (user + system) of this process so far, in milliseconds.
long cpuMs() {
  std::ifstream in("/proc/self/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto close = stat.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream fields(stat.substr(close + 2));
  std::string skip;
  for (int i = 0; i < 11; ++i) fields >> skip;  // state .. cmajflt
  long utime = 0, stime = 0;
  fields >> utime >> stime;
  return (utime + stime) * 1000 / sysconf(_SC_CLK_TCK);
}

long residentKb(const std::string& pid = "self") {
  std::ifstream in("/proc/" + pid + "/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return 0;
}

// Each process's parent.
std::map<long, long> parents() {
  std::map<long, long> out;
  for (const auto& e : std::filesystem::directory_iterator("/proc")) {
    const long pid = std::atol(e.path().filename().c_str());
    if (pid <= 0) continue;
    std::ifstream in(e.path() / "stat");
    std::string stat;
    std::getline(in, stat);
    const auto close = stat.rfind(')');
    if (close != std::string::npos && close + 4 < stat.size())
      out[pid] = std::atol(stat.c_str() + close + 4);
  }
  return out;
}

// A process's proportional share of resident memory (libraries shared by several processes
// counted once among them).
long proportionalKb(long pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/smaps_rollup");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("Pss:", 0) == 0) return std::strtol(line.c_str() + 4, nullptr, 10);
  return 0;
}

// The memory of the engine's programs this process runs and of every process under them
// (WebKit's web and network processes), each process by its proportional share.
long engineResidentKb() {
  const auto parent = parents();
  const std::vector<long> engines = engineProcesses();
  long kb = 0;
  for (const auto& entry : parent) {
    bool under = false;
    for (long p = entry.first; p > 1 && !under; p = parent.count(p) ? parent.at(p) : 0)
      under = std::find(engines.begin(), engines.end(), p) != engines.end();
    if (under) kb += proportionalKb(entry.first);
  }
  return kb;
}

void figure(const char* name, long kb) {
  std::printf("figure %s %ld\n", name, kb);
  std::fflush(stdout);
}

// Frames to let a screen settle (its pictures loaded, its first frames drawn) before reading.
constexpr int kSettleFrames = 120;
// Frames of the settled lobby over which its CPU is read (before its 15 s refresh).
constexpr int kIdleFrames = 240;
constexpr double kIdleCpuGoalPercent = 2;

// A first run on the language screen: read once it has settled, then quit.
int runFirstScreen(const std::string& webHost) {
  ClientWindow window;
  if (const auto e = window.start("wv-mem-first", webHost, /*lang=*/"", false); !e.empty()) {
    std::fprintf(stderr, "%s\n", e.c_str());
    return 1;
  }
  int seen = 0;
  bool read = false;
  auto hook = [&](app::ClientFrame& f) {
    if (f.frame > 60 * 60) f.runtime.quit();
    if (!activeScreen<app::LanguageView>(f.client)) return;
    if (++seen < kSettleFrames) return;
    figure("first-screen", residentKb());
    read = true;
    f.runtime.quit();
  };
  ClientWindow::run(hook);
  return read ? 0 : 1;
}

// Logged in on the forced page (typed into the WebKit window, or tapped into the headless form),
// the lobby read, quick play, the table read once the player sits in a hand.
int runTable(const std::string& webHost, bool headless) {
  ClientWindow window;
  if (const auto e =
          window.start(headless ? "wv-mem-headless" : "wv-mem-page", webHost, "en", headless);
      !e.empty()) {
    std::fprintf(stderr, "%s\n", e.c_str());
    return 1;
  }
  const std::string display = std::getenv("DISPLAY");
  if (!startDesktopWindowManager(findProgram("openbox"))) {
    std::fprintf(stderr, "no openbox\n");
    return 2;
  }
  XScreen screen(display);
  ClientSteps headlessLogIn(pellixLogInSteps(), 60 * 60);
  std::thread typist;
  std::string phase = headless ? "headless log-in" : "the page";
  PixelScale scale;
  int phaseFrame = 0;
  std::chrono::steady_clock::time_point idleFrom;
  long idleCpu = 0;
  auto hook = [&](app::ClientFrame& f) {
    app::VompMobile& c = f.client;
    if (f.frame == 1) scale = windowScale(f);
    if (f.frame > 60 * 120) {
      auto s = service(c);
      std::fprintf(stderr, "stopped in phase %s (lobby %d, notes %zu, network %d)\n", phase.c_str(),
                   lobbyShown(c), notesShown(c).size(), s && s->fSocketOk && s->fFirstOk);
      if (!notesShown(c).empty())
        std::fprintf(stderr, "note: %s\n", notesShown(c).back()->message().c_str());
      f.runtime.quit();
      return;
    }
    if (phase == "headless log-in") {
      headlessLogIn(f);
      if (headlessLogIn.finished()) phase = "lobby";
      return;
    }
    if (phase == "the page") {
      auto page = activeScreen<app::BrowserView>(c);
      if (!page || !page->webView() || page->webView()->currentUrl().empty()) return;
      int cx = 0, cy = 0, w = 0, h = 0;
      if (!screen.origin(f.runtime.x11Window(), cx, cy)) return;
      SDL_GetWindowSize(f.runtime.window(), &w, &h);
      const auto rows = inputRows(screen, cx + w / 2, cy, h);
      if (rows.size() < 2) return;
      figure("page-client", residentKb());
      figure("page-engine", engineResidentKb());
      typist = typeLogIn(display, cx + w / 2, rows[0], rows[1], kPellixLogin, kPellixPassword, 150);
      phase = "lobby";
      return;
    }
    if (phase == "lobby") {
      auto s = service(c);
      if (!lobbyShown(c) || !s || s->currentTables.empty() || !notesShown(c).empty() ||
          !tables(c) || tables(c)->tables->itemCount() == 0) {
        phaseFrame = f.frame;
        return;
      }
      if (f.frame - phaseFrame < kSettleFrames) return;
      figure("lobby", residentKb());
      phase = "lobby idle";
      phaseFrame = f.frame;
      idleFrom = std::chrono::steady_clock::now();
      idleCpu = cpuMs();
      return;
    }
    if (phase == "lobby idle") {
      // The settled lobby, nothing touched: what the loop and the page engine cost at rest.
      if (f.frame - phaseFrame < kIdleFrames) return;
      const double wallMs =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - idleFrom)
              .count();
      figure("lobby-idle-cpu-permille", static_cast<long>((cpuMs() - idleCpu) * 1000 / wallMs));
      scale = windowScale(f);
      tap(*tables(c)->selects->qc, scale);
      phase = "table";
      phaseFrame = f.frame;
      return;
    }
    if (phase == "table") {
      auto gp = gamer(c);
      if (!gp || !gp->inGame()) {
        phaseFrame = f.frame;
        return;
      }
      if (f.frame - phaseFrame < kSettleFrames) return;
      figure("table", residentKb());
      figure("table-engines", static_cast<long>(engineProcesses().size()));
      phase = "done";
      f.runtime.quit();
    }
  };
  ClientWindow::run(hook);
  if (typist.joinable()) typist.join();
  return phase == "done" ? 0 : 1;
}

// Runs this program again on `run`; its figures by name.
std::map<std::string, long> child(const char* self, const std::string& run) {
  std::map<std::string, long> out;
  const std::string cmd = "'" + std::string(self) + "' " + run;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return out;
  char line[256];
  while (std::fgets(line, sizeof line, p)) {
    char name[64];
    long kb = 0;
    if (std::sscanf(line, "figure %63s %ld", name, &kb) == 2) out[name] = kb;
  }
  pclose(p);
  return out;
}

std::string mb(const std::map<std::string, long>& figures, const std::string& name) {
  const auto it = figures.find(name);
  if (it == figures.end()) return "(no figure)";
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f MB", it->second / 1024.0);
  return buf;
}

const char* verdict(const std::map<std::string, long>& figures, const std::string& name,
                    double goalMb) {
  const auto it = figures.find(name);
  return it != figures.end() && it->second / 1024.0 < goalMb ? "met" : "NOT met";
}

}  // namespace

int main(int argc, char** argv) {
  if (const auto why = ClientWindow::unavailable(); !why.empty()) {
    std::fprintf(stderr, "web_view_memory_bench: %s\n", why.c_str());
    return 2;
  }
  if (argc > 1) {
    // Chips enough for a seat at any table.
    test::FakeServer server({"--scenario", "pace=fast,start-balance=5000000"});
    if (!server.ok()) {
      std::fprintf(stderr, "web_view_memory_bench: %s\n", server.error().c_str());
      return 1;
    }
    const std::string run = argv[1];
    if (run == "first") return runFirstScreen(server.url(""));
    if (run == "page") return runTable(server.url(""), false);
    if (run == "headless") return runTable(server.url(""), true);
    std::fprintf(stderr, "usage: web_view_memory_bench [first|page|headless]\n");
    return 2;
  }
  const auto first = child(argv[0], "first");
  const auto page = child(argv[0], "page");
  const auto headless = child(argv[0], "headless");
  std::printf("default web view, --software, resident size:\n");
  std::printf("  first screen (language), no page opened:        %s\n",
              mb(first, "first-screen").c_str());
  std::printf("  while the log-in page is open: the client %s, the engine's processes %s (PSS)\n",
              mb(page, "page-client").c_str(), mb(page, "page-engine").c_str());
  std::printf("  lobby, after the log-in page opened and closed: %s\n", mb(page, "lobby").c_str());
  std::printf("  table, after the log-in page opened and closed: %s (engine processes left: %s)\n",
              mb(page, "table").c_str(),
              page.count("table-engines") ? std::to_string(page.at("table-engines")).c_str() : "?");
  std::printf(
      "  CPU of the settled lobby after the page:        %.1f %% of a core\n",
      page.count("lobby-idle-cpu-permille") ? page.at("lobby-idle-cpu-permille") / 10.0 : -1.0);
  std::printf("pages in the headless view (no engine ever loaded):\n");
  std::printf("  lobby: %s, table: %s\n", mb(headless, "lobby").c_str(),
              mb(headless, "table").c_str());
  std::printf("goal: first screen with no page opened < %.0f MB (%s)\n", kFirstScreenGoalMb,
              verdict(first, "first-screen", kFirstScreenGoalMb));
  std::printf("goal: the settled lobby after the page < %.0f %% of a core (%s)\n",
              kIdleCpuGoalPercent,
              page.count("lobby-idle-cpu-permille") &&
                      page.at("lobby-idle-cpu-permille") / 10.0 < kIdleCpuGoalPercent
                  ? "met"
                  : "NOT met");
  std::printf("goal: table after one page opened and closed < %.0f MB (%s)\n", kTableGoalMb,
              verdict(page, "table", kTableGoalMb));
  return 0;
}
