// What "a remoting call goes on the wire at most once" costs a move. A move is one remoting call
// (a GamerAction record to the gateway, its answer back) over HTTP to the fake server on
// 127.0.0.1, plain and TLS, made one after another as a player makes them. Three ways of using
// the connections, in one run against the same server:
//   sent once   kept-alive connections reused; a call whose connection dies before the answer
//               fails instead of being sent again (the client's way)
//   fresh each  every call on a new connection, closed after it (the other sound way)
//   resent      curl's own way, which sends such a call again: the client before the rule
// Prints p50 and p99 per move for each and the goal: sent once costs a move at most 5 % (p50)
// more than the client before the rule, plain and TLS. Run: build/.../bench/remoting_once_bench
#include <unistd.h>

#include <algorithm>
#include <boost/asio/io_context.hpp>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Value.h"
#include "integration/http_amf/FakeServer.h"
#include "net/amf/AMFPHPServiceClient.h"
#include "net/amf/NetConnection.h"
#include "platform/AsioScheduler.h"
#include "platform/CurlHttpClient.h"

namespace {

using namespace vomp;
using Clock = std::chrono::steady_clock;
using Mode = platform::CurlHttpClient::PostConnections;

constexpr int kWarmup = 600;
constexpr int kMoves = 1500;  // each way

// Runs the loop one handler at a time until done() holds, so a move is timed to its answer.
bool runUntil(boost::asio::io_context& io, const std::function<bool()>& done) {
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  while (!done()) {
    if (Clock::now() > deadline) return false;
    if (io.stopped()) io.restart();
    io.run_one_for(std::chrono::milliseconds(10));
  }
  return true;
}

struct Figures {
  double p50Us = 0, p99Us = 0;
  bool ok = false;
};

// One client stack in one way of using the connections, on a shared loop.
struct Mover {
  Mover(boost::asio::io_context& io, platform::Scheduler& scheduler, const std::string& gateway,
        const std::string& caFile, Mode mode)
      : http(io, options(caFile, mode)),
        connection(std::make_shared<net::amf::NetConnection>(http, scheduler, gateway)),
        client(core::Value::object({{"u", "7001"}, {"t", "tok"}}), connection) {}
  static platform::CurlHttpClient::Options options(const std::string& caFile, Mode mode) {
    platform::CurlHttpClient::Options o;
    o.extraCaFile = caFile;
    o.postConnections = mode;
    return o;
  }
  // One move timed to its answer; a negative time when it went unanswered.
  double move(boost::asio::io_context& io) {
    static const core::Value record = core::Value::object({{"action", "change"},
                                                           {"selected", core::Value::list({0, 2})},
                                                           {"game_id", 1001},
                                                           {"uid", "7001"}});
    bool answered = false;
    const auto t0 = Clock::now();
    client.callService("EchoService", "echo", record)->setResultHandler([&](const core::Value&) {
      answered = true;
    });
    if (!runUntil(io, [&] { return answered; })) return -1;
    return std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
  }
  platform::CurlHttpClient http;
  std::shared_ptr<net::amf::NetConnection> connection;
  net::amf::AMFPHPServiceClient client;
  std::vector<double> samples;
};

Figures figures(std::vector<double> samples, bool ok) {
  Figures f;
  if (!ok || samples.empty()) return f;
  std::sort(samples.begin(), samples.end());
  f.p50Us = samples[samples.size() / 2];
  f.p99Us = samples[std::min(samples.size() - 1, samples.size() * 99 / 100)];
  f.ok = true;
  return f;
}

// A self-signed certificate for 127.0.0.1 in a fresh folder; empty when openssl fails.
std::filesystem::path makeCertificate() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "vomp-bench-tls-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) return {};
  const std::filesystem::path dir = tmpl;
  const std::string cmd =
      "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
      "-addext subjectAltName=IP:127.0.0.1 -keyout '" +
      (dir / "key.pem").string() + "' -out '" + (dir / "cert.pem").string() + "' >/dev/null 2>&1";
  if (std::system(cmd.c_str()) != 0) return {};
  return dir;
}

bool row(const char* transport, const char* name, const Figures& f) {
  if (!f.ok) {
    std::printf("%-6s %-12s %12s\n", transport, name, "failed");
    return false;
  }
  std::printf("%-6s %-12s %12.1f %12.1f\n", transport, name, f.p50Us, f.p99Us);
  return true;
}

}  // namespace

int main() {
  const std::filesystem::path certs = makeCertificate();
  if (certs.empty()) {
    std::fprintf(stderr, "remoting_once_bench: openssl could not make a certificate\n");
    return 1;
  }
  std::printf("A move as one remoting call to the fake gateway on 127.0.0.1 (%d moves each)\n",
              kMoves);
  std::printf("%-6s %-12s %12s %12s\n", "", "connections", "p50 (us)", "p99 (us)");
  bool allOk = true;
  bool goalMet = true;
  for (const bool tls : {false, true}) {
    std::vector<std::string> args;
    if (tls)
      args = {"--tls-cert", (certs / "cert.pem").string(), "--tls-key",
              (certs / "key.pem").string()};
    test::FakeServer server(args);
    if (!server.ok()) {
      std::fprintf(stderr, "remoting_once_bench: %s\n", server.error().c_str());
      return 1;
    }
    const std::string gateway = server.url("/amf", tls ? "https" : "http");
    const std::string ca = tls ? (certs / "cert.pem").string() : std::string();
    const char* name = tls ? "TLS" : "plain";
    // Resent and sent once take turns move by move, in an order that swaps each time, so the
    // load of the machine weighs on both alike; fresh each, a new connection every move, runs
    // after them on its own. The server warms up first.
    boost::asio::io_context io;
    platform::AsioScheduler scheduler{io};
    Mover movers[] = {{io, scheduler, gateway, ca, Mode::ReusedResent},
                      {io, scheduler, gateway, ca, Mode::ReusedSentOnce},
                      {io, scheduler, gateway, ca, Mode::FreshEach}};
    bool ok = true;
    for (int i = 0; i < kWarmup && ok; ++i) ok = movers[i % 2].move(io) >= 0;
    auto time = [&](Mover& m) {
      const double us = m.move(io);
      ok &= us >= 0;
      m.samples.push_back(us);
    };
    for (int i = 0; i < kMoves && ok; ++i) {
      time(movers[i % 2]);
      time(movers[1 - i % 2]);
    }
    for (int i = 0; i < kMoves && ok; ++i) time(movers[2]);
    const Figures before = figures(movers[0].samples, ok);
    const Figures once = figures(movers[1].samples, ok);
    const Figures fresh = figures(movers[2].samples, ok);
    allOk &= row(name, "resent", before);
    allOk &= row(name, "sent once", once);
    allOk &= row(name, "fresh each", fresh);
    if (before.ok && once.ok && fresh.ok) {
      std::printf("%-6s sent once / resent: %.2f x, fresh each / resent: %.2f x (p50)\n", name,
                  once.p50Us / before.p50Us, fresh.p50Us / before.p50Us);
      goalMet &= once.p50Us <= before.p50Us * 1.05;
    }
  }
  std::filesystem::remove_all(certs);
  if (!allOk) return 1;
  std::printf(
      "goal: sent once costs a move at most 5 %% more than resent (p50), plain and TLS: %s\n",
      goalMet ? "met" : "NOT met");
  return 0;
}
