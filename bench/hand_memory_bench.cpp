// Memory over many hands, whole client: the real client in its SDL window (software renderer,
// pages drawn as controls) under an X server of its own, logged in on the forced Pellix page,
// seated by quick play at a Vomp table of the local fake server at its fast pace, answering every
// question by taps on the prompt's buttons and cards as a person would. The resident size is read
// at the lobby and at the start of every hand; the figure is the growth from a warmed-up hand to
// the last one, against the bound below, and the resident size at the table against its goal.
//   hand_memory_bench [hands, default 200]
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "app/game/views/GamerMediator.h"
#include "app/game/views/components/GameAlert.h"
#include "app/game/views/components/Gamer.h"
#include "app/screens/Main.h"
#include "integration/http_amf/FakeServer.h"
#include "support/ClientScreens.h"
#include "support/ClientWindow.h"
#include "support/WindowTablePlayer.h"

namespace {

using namespace vomp;
using namespace vomp::testing;

// The goals: resident size at the table with the software renderer, and growth from the warmed
// hand to the last (caches fill during the first hands: the renderer's text cache takes the new
// balances and pots of every hand until its bound, some 40 hands in).
constexpr double kTableGoalMb = 150;
constexpr int kWarmHand = 50;
constexpr double kGrowthBoundKbPerHand = 8;

// Resident kilobytes of this process.
long residentKb() {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return 0;
}
// Bytes in use on the heap.
long heapKb() {
  return static_cast<long>(mallinfo2().uordblks / 1024);
}

// The hands the fake server has paid out so far, read from its log as it grows.
class PayoutCounter {
 public:
  explicit PayoutCounter(std::string file) : file_(std::move(file)) {}
  int count() {
    std::ifstream in(file_);
    in.seekg(offset_);
    std::string line;
    while (std::getline(in, line)) {
      if (in.eof()) break;  // a line still being written
      offset_ += static_cast<std::streamoff>(line.size() + 1);
      if (line.find("\"kind\":\"hand result\"") != std::string::npos) ++count_;
    }
    return count_;
  }

 private:
  std::string file_;
  std::streamoff offset_ = 0;
  int count_ = 0;
};

struct Sample {
  int hand;
  long rssKb, heapKb;
  std::size_t texts, textKb;  // the renderer's text cache
};

}  // namespace

int main(int argc, char** argv) {
  const int hands = argc > 1 ? std::max(kWarmHand + 1, std::atoi(argv[1])) : 200;
  if (const auto why = ClientWindow::unavailable(); !why.empty()) {
    std::fprintf(stderr, "hand_memory_bench: %s\n", why.c_str());
    return 2;
  }
  const std::string logFile = "/tmp/vomp-hand-memory-" + std::to_string(getpid()) + ".log";
  std::remove(logFile.c_str());
  // Chips enough for every hand: a player who loses them all is sent away from the tables.
  test::FakeServer server({"--scenario", "pace=fast,start-balance=5000000", "--log", logFile});
  PayoutCounter payouts(logFile);
  if (!server.ok()) {
    std::fprintf(stderr, "hand_memory_bench: %s\n", server.error().c_str());
    return 1;
  }
  ClientWindow window;
  if (const auto e = window.start("hand-memory", server.url("")); !e.empty()) {
    std::fprintf(stderr, "hand_memory_bench: %s\n", e.c_str());
    return 1;
  }
  ClientSteps login(pellixLogInSteps(), 60 * 60);
  PixelScale scale;
  WindowTablePlayer player;
  player.pause = 6;
  long lobbyKb = 0;
  bool tapped = false;
  int hand = 0;
  std::vector<Sample> samples;
  const auto began = std::chrono::steady_clock::now();
  auto lastHand = began;
  std::string stop;
  auto hook = [&](app::ClientFrame& f) {
    app::VompMobile& c = f.client;
    if (f.frame == 1) scale = windowScale(f);
    const auto now = std::chrono::steady_clock::now();
    if (now - lastHand > std::chrono::seconds(60)) {
      stop = "no new hand for a minute";
      if (const char* shot = std::getenv("VOMP_BENCH_STUCK_SHOT")) f.renderer.saveScreenshot(shot);
      f.runtime.quit();
      return;
    }
    if (!login.finished()) {
      login(f);
      return;
    }
    if (!tapped) {
      if (!lobbyShown(c) || !tables(c) || tables(c)->tables->itemCount() == 0) return;
      lobbyKb = residentKb();
      tap(*tables(c)->selects->qc, scale);
      tapped = true;
      return;
    }
    // Notes (a new level, a bonus) are answered by their first button, as a person would.
    if (f.frame % 10 == 0) {
      if (auto notes = notesShown(c); !notes.empty() && !notes.back()->buttons().empty()) {
        tap(*notes.back()->buttons().front(), scale);
        return;
      }
    }
    auto gm = c.facade()->retrieveMediatorAs<app::GamerMediator>(app::GamerMediator::NAME);
    auto gp = gamer(c);
    if (!gm || !gp) return;
    if (!gp->inGame()) {
      // Sent back to the lobby (the new level's note does): quick play again.
      if (f.frame % 60 == 0 && lobbyShown(c) && tables(c) && tables(c)->tables->itemCount() > 0)
        tap(*tables(c)->selects->qc, scale);
      return;
    }
    player.frame(*gm->gamer(), scale);
    if (f.frame % 10 != 0) return;
    if (const int paid = payouts.count(); paid + 1 > hand) {
      hand = paid + 1;
      lastHand = now;
      samples.push_back({hand, residentKb(), heapKb(), f.renderer.cachedTextCount(),
                         f.renderer.cachedTextBytes() / 1024});
      if (hand % 10 == 0) {
        const Sample& s = samples.back();
        std::printf("hand %d: resident %.1f MB, heap %.1f MB, text cache %zu (%.1f MB), %.0f s\n",
                    hand, s.rssKb / 1024.0, s.heapKb / 1024.0, s.texts, s.textKb / 1024.0,
                    std::chrono::duration<double>(now - began).count());
        std::fflush(stdout);
      }
      if (hand > hands) f.runtime.quit();
    }
  };
  const int code = ClientWindow::run(hook);
  std::remove(logFile.c_str());
  if (hand <= hands) {
    std::fprintf(stderr, "hand_memory_bench: stopped after %d hands (%s, exit %d)\n", hand,
                 stop.empty() ? "the client ended" : stop.c_str(), code);
    return 1;
  }
  const Sample& warm = samples[kWarmHand - 1];
  const Sample& last = samples.back();
  long peakKb = 0;
  for (const Sample& s : samples) peakKb = std::max(peakKb, s.rssKb);
  const int span = last.hand - warm.hand;
  const double growthKb = static_cast<double>(last.rssKb - warm.rssKb);
  const double heapGrowthKb = static_cast<double>(last.heapKb - warm.heapKb);
  const double boundKb = kGrowthBoundKbPerHand * span;
  std::printf("lobby: resident %.1f MB\n", lobbyKb / 1024.0);
  std::printf("table: resident %.1f MB at hand 1, %.1f MB at hand %d, peak %.1f MB\n",
              samples.front().rssKb / 1024.0, last.rssKb / 1024.0, last.hand, peakKb / 1024.0);
  std::printf(
      "growth from hand %d to hand %d: resident %+.0f kB (%+.1f kB a hand), heap %+.0f kB\n",
      warm.hand, last.hand, growthKb, growthKb / span, heapGrowthKb);
  std::printf("goal: resident at the table < %.0f MB with the software renderer (%s)\n",
              kTableGoalMb, peakKb / 1024.0 < kTableGoalMb ? "met" : "NOT met");
  std::printf("goal: growth over %d hands <= %.0f kB (%.0f kB a hand) (%s)\n", span, boundKb,
              kGrowthBoundKbPerHand,
              growthKb <= boundKb && heapGrowthKb <= boundKb ? "met" : "NOT met");
  return 0;
}
