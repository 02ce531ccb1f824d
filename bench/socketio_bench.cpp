// Socket.IO channel: round-trip time of sequential echo events (p50, p99) and client CPU per event
// of a pipelined echo stream, for our client and for socket.io-client 2.5.0 in Node, both against
// the same socket.io 2.5.1 server on 127.0.0.1, in one run. Run: build/.../bench/socketio_bench
// (Google Benchmark flags work for the first part; the comparison follows).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <boost/asio/io_context.hpp>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Json.h"
#include "integration/socketio/NodePeer.h"
#include "net/socketio/SocketIoClient.h"
#include "platform/AsioScheduler.h"
#include "platform/WebSocket.h"

namespace {

using namespace vomp;
using Clock = std::chrono::steady_clock;

// These four values also go to the node client on its command line, so both clients do the same
// amount of work.
constexpr int kRoundTrips = 2000;
constexpr int kWarmup = 200;
constexpr int kStream = 20000;
// The most events that may be sent and not yet echoed during the stream.
constexpr int kWindow = 64;

// Zeros mean not measured; main takes a cpuPerEventUs of 0 as a failed run.
struct Results {
  double p50Us = 0, p99Us = 0, cpuPerEventUs = 0;
};

// Everything runs on the thread that calls runUntil. Member order matters: the scheduler and
// sockets refer to io, and the client is built from them, so io must be constructed before them
// and destroyed after.
class Bench {
 public:
  bool start(std::string& error) {
    error = peer.start("peer.js", {"--version", "2", "--port", "0", "--scenario", "echo"});
    if (!error.empty()) return false;
    // Built only here, since the port is known once the peer has started; hence the optional.
    client.emplace("http://127.0.0.1:" + std::to_string(peer.port()), core::Value::map(), scheduler,
                   sockets);
    // The listener only counts, without matching an echo to its emit, and it captures this, so the
    // Bench must not move.
    sub =
        client->addEventListener("echo", [this](const net::socketio::SocketIoEvent&) { ++echoes; });
    if (!runUntil([&] { return client->connected(); })) {
      error = "our client did not connect";
      return false;
    }
    payload = core::Value::object({{"games", core::Value::list({1, 2, 3, 4, 5, 6, 7, 8, 9, 10})},
                                   {"uid", "12345"},
                                   {"text", "Привет"}});
    return true;
  }

  // Runs at most one handler between two checks of done(), so a wait ends right after the handler
  // that satisfies it. False means the time ran out.
  bool runUntil(const std::function<bool()>& done, int timeoutMs = 20000) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
      if (Clock::now() > deadline) return false;
      // An io_context that runs out of work stops, and would then return at once from each run
      // call until restarted.
      if (io.stopped()) io.restart();
      // The 10 ms limit lets the deadline be checked even when nothing arrives.
      io.run_one_for(std::chrono::milliseconds(10));
    }
    return true;
  }

  // One emit and its echo; false on a lost connection.
  bool roundTrip() {
    // Taken before the emit, so with 200 echoes counted the wait is for the 201st. This holds only
    // while no other event is in flight.
    const long want = echoes + 1;
    client->emit("echo", payload);
    return runUntil([&] { return echoes >= want; });
  }

  // Two phases over one connection: single round trips for latency, then a pipelined stream for
  // CPU. A failure returns early and leaves the figures not reached at 0.
  Results measure() {
    Results r;
    std::vector<double> samples;
    for (int i = 0; i < kWarmup + kRoundTrips; ++i) {
      const auto t0 = Clock::now();
      if (!roundTrip()) return r;
      const double us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
      // Of the 2200 trips the first 200 are run but not recorded.
      if (i >= kWarmup) samples.push_back(us);
    }
    std::sort(samples.begin(), samples.end());
    // With 2000 sorted samples p50 is index 1000 and p99 is index 1980; the min keeps the index
    // inside the vector for any size.
    r.p50Us = samples[samples.size() / 2];
    r.p99Us = samples[std::min(samples.size() - 1, samples.size() * 99 / 100)];

    // The counter already holds the echoes of earlier trips, so the stream counts from here.
    const long base = echoes;
    long sent = 0;
    const double cpu0 = cpuUs();
    const bool ok = runUntil(
        [&] {
          // The condition also does the sending: it refills the window each time runUntil checks
          // it. With 64 sent and one echoed, 63 are in flight and one more goes out. After 20000
          // sent it only waits for the rest.
          while (sent < kStream && sent - (echoes - base) < kWindow) {
            client->emit("echo", payload);
            ++sent;
          }
          return echoes - base >= kStream;
        },
        60000);
    if (ok) r.cpuPerEventUs = (cpuUs() - cpu0) / kStream;
    return r;
  }

  // User plus system time of this whole process, in microseconds. The peer is a process of its own
  // and is not counted.
  static double cpuUs() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e6 + u.ru_utime.tv_usec + u.ru_stime.tv_usec;
  }

  int port() const { return peer.port(); }

  test::NodePeer peer;
  boost::asio::io_context io;
  platform::AsioScheduler scheduler{io};
  platform::BeastWebSocketFactory sockets{io};
  std::optional<net::socketio::SocketIoClient> client;
  core::Subscription sub;
  core::Value payload;
  long echoes = 0;
};

// A benchmark function takes only its State, so main leaves the connected Bench here before the
// benchmarks run.
Bench* g_bench = nullptr;

void BM_SocketIoEchoRoundTrip(benchmark::State& state) {
  for (auto _ : state) {
    if (!g_bench->roundTrip()) {
      state.SkipWithError("connection lost");
      // SkipWithError does not leave a range-for loop by itself.
      break;
    }
  }
}
BENCHMARK(BM_SocketIoEchoRoundTrip)->Unit(benchmark::kMicrosecond);

// The Node client's figures, measured by tools/sio-peers/bench/client-bench.js.
bool nodeResults(int port, Results& r, std::string& error) {
  // The script path is relative, hence the cd. Standard input comes from /dev/null so that node
  // cannot wait on the terminal.
  const std::string cmd = "cd '" + test::sioPeersDir() + "' && " + test::nodeBinary() +
                          " bench/client-bench.js --url http://127.0.0.1:" + std::to_string(port) +
                          " --rtt " + std::to_string(kRoundTrips) + " --stream " +
                          std::to_string(kStream) + " --window " + std::to_string(kWindow) +
                          " --warmup " + std::to_string(kWarmup) + " </dev/null";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) {
    error = "cannot run node";
    return false;
  }
  std::string out;
  char buf[512];
  while (fgets(buf, sizeof buf, p)) out += buf;
  // The output has been read to its end by now, so on failure it can go into the message.
  if (pclose(p) != 0) {
    error = "node client failed: " + out;
    return false;
  }
  core::Value v;
  // Valid JSON that is not a map is refused too, as the figures are looked up by key.
  if (!core::parseJson(out, v) || !v.isMap()) {
    error = "unreadable node output: " + out;
    return false;
  }
  r.p50Us = core::toNumber(v["p50Us"]);
  r.p99Us = core::toNumber(v["p99Us"]);
  r.cpuPerEventUs = core::toNumber(v["cpuPerEventUs"]);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // Lives until main returns, so g_bench stays valid and our client and node's meet the same
  // server.
  Bench bench;
  std::string error;
  if (!bench.start(error)) {
    std::fprintf(stderr, "socketio_bench: %s\n", error.c_str());
    return 1;
  }
  g_bench = &bench;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  const Results ours = bench.measure();
  // One check covers both phases, because a loss during the round trips returns before the CPU
  // figure is set.
  if (ours.cpuPerEventUs <= 0) {
    std::fprintf(stderr, "socketio_bench: our client lost the connection\n");
    return 1;
  }
  Results node;
  if (!nodeResults(bench.port(), node, error)) {
    std::fprintf(stderr, "socketio_bench: %s\n", error.c_str());
    return 1;
  }
  std::printf(
      "\nSocket.IO echo against socket.io 2.5.1 on 127.0.0.1 (%d round trips, %d-event "
      "stream, window %d)\n",
      kRoundTrips, kStream, kWindow);
  std::printf("%-26s %12s %12s %18s\n", "client", "p50 (us)", "p99 (us)", "CPU/event (us)");
  std::printf("%-26s %12.1f %12.1f %18.2f\n", "vomp SocketIoClient", ours.p50Us, ours.p99Us,
              ours.cpuPerEventUs);
  std::printf("%-26s %12.1f %12.1f %18.2f\n", "socket.io-client 2.5.0", node.p50Us, node.p99Us,
              node.cpuPerEventUs);
  // Above 1 means that our client took less: 300 us against 100 us prints 3.00.
  std::printf("%-26s %12.2f %12.2f %18.2f\n", "node / ours", node.p50Us / ours.p50Us,
              node.p99Us / ours.p99Us, node.cpuPerEventUs / ours.cpuPerEventUs);
  // Only printed: a missed goal still exits with 0, unlike a failed run.
  std::printf("goal p50 < 150 us: %s; less CPU per event than node: %s\n",
              ours.p50Us < 150 ? "met" : "missed",
              ours.cpuPerEventUs < node.cpuPerEventUs ? "met" : "missed");
  return 0;
}
