// Stand-in for libFuzzer's main: replays a seed corpus, then feeds seeded mutations of the seeds
// (bit flips, byte inserts and deletes, splices, interesting values) for a bounded time. A crash or
// sanitizer report fails the test; the failing input is written to fuzz-crash.bin for replay.
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

// Links with one fuzz target and calls its entry point on one input after another. main loads the
// seeds, starts the watchdog, runs the empty input and each seed, then runs results of mutate
// until the deadline. Each input goes through runOne, which stores it in g_current before the
// call, because the signal handlers and the watchdog write that global to disk.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

using Bytes = std::vector<uint8_t>;
Bytes g_current;
std::atomic<long> g_runs{0};

void writeCrash() {
  std::ofstream out("fuzz-crash.bin", std::ios::binary);
  out.write(reinterpret_cast<const char*>(g_current.data()),
            static_cast<std::streamsize>(g_current.size()));
}

void runOne(const Bytes& in) {
  g_current = in;
  LLVMFuzzerTestOneInput(in.empty() ? nullptr : in.data(), in.size());
  // Counted only after the target has returned, so an input that hangs leaves the count unchanged
  // for the watchdog to notice.
  g_runs.fetch_add(1, std::memory_order_relaxed);
}

// An input that runs for seconds is a hang: keep it for replay and fail.
void startWatchdog() {
  std::thread([] {
    long last = -1;
    int still = 0;
    for (;;) {
      std::this_thread::sleep_for(std::chrono::seconds(1));
      long now = g_runs.load(std::memory_order_relaxed);
      // last starts at -1, so the first look never counts as still. After that, five looks in a
      // row at the same count, one second apart, make a hang; a run finished in between sets still
      // back to 0.
      still = now == last ? still + 1 : 0;
      last = now;
      if (still >= 5) {
        writeCrash();
        std::fprintf(stderr, "fuzz: an input ran for 5 s (hang); written to fuzz-crash.bin\n");
        // Ends the process from this thread without destructors or exit handlers, since the main
        // thread is still inside the target.
        std::_Exit(3);
      }
    }
  }).detach();
}

Bytes mutate(const std::vector<Bytes>& seeds, std::mt19937_64& rng) {
  Bytes b = seeds.empty() ? Bytes{} : seeds[rng() % seeds.size()];
  static const uint8_t kInteresting[] = {0x00, 0x01, 0x7f, 0x80, 0xff, '"',
                                         '<',  '{',  '[',  ':',  0x11};
  int rounds = 1 + static_cast<int>(rng() % 8);
  for (int r = 0; r < rounds; ++r) {
    switch (rng() % 6) {
      case 0:
        if (!b.empty()) b[rng() % b.size()] ^= static_cast<uint8_t>(1u << (rng() % 8));
        break;
      case 1:
        b.insert(b.begin() + static_cast<long>(b.empty() ? 0 : rng() % (b.size() + 1)),
                 static_cast<uint8_t>(rng()));
        break;
      case 2:
        if (!b.empty()) b.erase(b.begin() + static_cast<long>(rng() % b.size()));
        break;
      case 3:
        if (!b.empty()) b[rng() % b.size()] = kInteresting[rng() % sizeof kInteresting];
        break;
      case 4:
        if (!seeds.empty()) {
          const Bytes& o = seeds[rng() % seeds.size()];
          if (!o.empty()) {
            size_t from = rng() % o.size();
            // from is below o.size(), so the divisor is at least 1 and the slice ends inside o:
            // with size 10 and from 7, len is 1 to 3.
            size_t len = 1 + rng() % (o.size() - from);
            size_t at = b.empty() ? 0 : rng() % (b.size() + 1);
            b.insert(b.begin() + static_cast<long>(at), o.begin() + static_cast<long>(from),
                     o.begin() + static_cast<long>(from + len));
          }
        }
        break;
      case 5:
        // The new size is strictly smaller: 5 bytes become 0 to 4.
        if (b.size() > 1) b.resize(rng() % b.size());
        break;
    }
  }
  // Up to eight rounds of splicing can pile up; only mutated inputs are cut, seeds are replayed
  // whole.
  if (b.size() > 65536) b.resize(65536);
  return b;
}

}  // namespace

int main(int argc, char** argv) {
  std::string corpus;
  double seconds = 3;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--corpus" && i + 1 < argc) {
      corpus = argv[++i];
    } else if (a == "--seconds" && i + 1 < argc) {
      seconds = std::stod(argv[++i]);
    } else {
      files.push_back(a);
    }
  }
  std::vector<Bytes> seeds;
  auto load = [&](const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  std::error_code ec;
  if (!corpus.empty() && std::filesystem::is_directory(corpus, ec)) {
    for (const auto& e : std::filesystem::recursive_directory_iterator(corpus, ec)) {
      if (e.is_regular_file()) load(e.path());
    }
  }
  for (const auto& f : files) load(f);
  // abort() still ends the process once this handler returns. The SIGSEGV handler has to exit
  // itself, as returning would repeat the faulting access.
  std::signal(SIGABRT, [](int) { writeCrash(); });
  std::signal(SIGSEGV, [](int) {
    writeCrash();
    std::_Exit(139);
  });
  startWatchdog();
  runOne({});
  for (const auto& s : seeds) runOne(s);
  if (!files.empty()) return 0;  // replay only

  std::mt19937_64 rng(0x5eed);
  auto until = std::chrono::steady_clock::now() +
               std::chrono::milliseconds(static_cast<long>(seconds * 1000));
  long runs = 0;
  while (std::chrono::steady_clock::now() < until) {
    // The clock is read once per 64 inputs, so the last batch may run past the deadline.
    for (int i = 0; i < 64; ++i, ++runs) runOne(mutate(seeds, rng));
  }
  std::printf("fuzz: %zu seeds, %ld mutated inputs, no crash\n", seeds.size(), runs);
  return 0;
}
