// AMF3 codec speed on a realistic lobby answer (200 tables, with string and trait
// references), our codec beside the npm codec amf3-ts run by node on the same bytes.
//   amf_bench [--benchmark_* flags] [--node-seconds=S]
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "core/Json.h"
#include "core/Value.h"
#include "net/amf/Amf3Reader.h"
#include "net/amf/Amf3Writer.h"

namespace {

using vomp::core::Value;
namespace amf = vomp::net::amf;

// Builds the same tree on each call, from the indices alone, so sizes and speeds compare between
// runs. Keys, nicks and avatar addresses recur, which gives the writer strings to send as
// references.
Value lobbyAnswer() {
  static const char* names[] = {"Вася", "Petya", "Kolya", "Маша", "Dasha", "Sergey", "Ivan"};
  Value tables = Value::list();
  for (int i = 0; i < 200; ++i) {
    Value players = Value::list();
    // Seats run from 1 to 6 in turn, 696 players over the 200 tables. The numbers wrap at 500, so
    // users recur: table 4 seat 0 gives 28 and table 75 seat 3 gives 528 % 500 = 28, both uid
    // 100028 with the same avatar string.
    for (int s = 0; s < (i % 6) + 1; ++s)
      players.push(Value::object(
          {{"uid", 100000 + (i * 7 + s) % 500},
           {"nick", names[(i + s) % 7]},
           {"avatar", "https://img.example/avatars/" + std::to_string((i * 7 + s) % 500) + ".jpg"},
           {"balance", 1000.5 * (s + 1)},
           {"level", s + 1}}));
    // Every third table, from table 0 on, is the other game, and the dates lie 1000 ms apart so no
    // two tables share one.
    tables.push(Value::object({{"id", 5000 + i},
                               {"name", "Стол " + std::to_string(i)},
                               {"game", i % 3 ? "vomp" : "kesta"},
                               {"type", Value::object({{"seats", 4 + i % 3},
                                                       {"bet", (i % 10 + 1) * 100},
                                                       {"speed", i % 2 ? "fast" : "normal"}})},
                               {"locked", i % 5 == 0},
                               {"mayopen", false},
                               {"created", Value::date(1767225600000.0 + i * 1000)},
                               {"players", players}}));
  }
  return Value::object({{"status", 1}, {"tables", tables}, {"server", "lobby-1"}});
}

// Takes a new writer per message, because AMF3 reference indexes count from the start of one
// message.
std::string encodeValue(const Value& v) {
  std::string out;
  amf::ByteWriter w(out);
  amf::Amf3Writer writer(w);
  writer.write(v);
  return out;
}

const std::string& lobbyBytes() {
  // Encoded on first use and then kept, so the decode benchmarks, the node run and the heap
  // measurement all read identical bytes.
  static const std::string bytes = encodeValue(lobbyAnswer());
  return bytes;
}

// Bytes to a Value tree. The trees are freed outside the timed part, in batches.
void BM_Amf3Decode(benchmark::State& state) {
  const std::string& bytes = lobbyBytes();
  std::vector<Value> batch;
  // Room for a whole batch up front: push_back never reallocates inside the timed part, and
  // clear() keeps the capacity.
  batch.reserve(32);
  for (auto _ : state) {
    // Reading moves through the input and fills the reference tables, so each iteration starts
    // with a new pair of readers. Their setup is part of the timed cost.
    amf::ByteReader r(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    amf::Amf3Reader reader(r);
    Value v;
    if (!reader.read(v)) state.SkipWithError("decode failed");
    // Moving the tree into the batch keeps it alive past the end of the iteration; left in v, it
    // would be destroyed on the clock.
    batch.push_back(std::move(v));
    // Pausing the timer has a cost of its own, so it is done once per 32 trees. The up to 31 trees
    // left over go when the function returns, after the loop.
    if (batch.size() == 32) {
      state.PauseTiming();
      batch.clear();
      state.ResumeTiming();
    }
  }
  // This is what makes the library report bytes_per_second, the counter Collector looks for.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_Amf3Decode);

// The same with each tree freed at once, as a caller that drops the answer would.
void BM_Amf3DecodeAndFree(benchmark::State& state) {
  const std::string& bytes = lobbyBytes();
  for (auto _ : state) {
    amf::ByteReader r(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    amf::Amf3Reader reader(r);
    Value v;
    if (!reader.read(v)) state.SkipWithError("decode failed");
    // Keeps the compiler from dropping the decode as unused. The tree then dies at the closing
    // brace, still on the clock.
    benchmark::DoNotOptimize(v);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_Amf3DecodeAndFree);

void BM_Amf3Encode(benchmark::State& state) {
  const Value v = lobbyAnswer();
  // Shared by all iterations: clear() keeps the capacity, so once the string has grown, later
  // passes time the encoding and not the growth of the buffer.
  std::string out;
  std::size_t size = 0;
  for (auto _ : state) {
    out.clear();
    amf::ByteWriter w(out);
    amf::Amf3Writer writer(w);
    writer.write(v);
    // Every pass encodes the same value, so the last size stands for all of them in the total
    // below.
    size = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}
BENCHMARK(BM_Amf3Encode);

// Keeps the console output and remembers each benchmark's bytes per second.
class Collector : public benchmark::ConsoleReporter {
 public:
  // Stores the rate under the benchmark's name, which main looks up later. A repeated name
  // overwrites the earlier rate, and a run without the counter leaves no entry.
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& r : runs) {
      auto it = r.counters.find("bytes_per_second");
      if (it != r.counters.end()) rates[r.benchmark_name()] = it->second.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> rates;
};

// Hands the bytes to node in a temporary file and reads its figures back as JSON from its standard
// output. On false, why holds the reason and the two figures are left as they were.
bool runNode(double seconds, double& decodeMBps, double& encodeMBps, std::string& why) {
  const auto dir = std::filesystem::path(VOMP_SOURCE_DIR) / "tools/fake-server";
  if (!std::filesystem::exists(dir / "node_modules")) {
    why = "tools/fake-server/node_modules is missing (run scripts/setup)";
    return false;
  }
  const auto file = std::filesystem::temp_directory_path() / "vomp-amf-bench.amf3";
  {
    // The inner scope closes the stream, and so flushes it, before node opens the file.
    std::ofstream f(file, std::ios::binary);
    f << lobbyBytes();
  }
  const std::string cmd = "node '" + (dir / "bench/amf3-bench.js").string() + "' '" +
                          file.string() + "' " + std::to_string(seconds);
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) {
    why = "could not run node";
    return false;
  }
  std::string out;
  // Read to the end before pclose: a child blocked on a full pipe would never exit.
  char buf[512];
  while (std::fgets(buf, sizeof buf, p)) out += buf;
  // pclose waits for node to exit, so the file can be removed only after this.
  const int rc = pclose(p);
  std::filesystem::remove(file);
  Value v;
  if (rc != 0 || !vomp::core::parseJson(out, v)) {
    why = "node bench failed: " + out;
    return false;
  }
  decodeMBps = vomp::core::toNumber(v["decodeMBps"]);
  encodeMBps = vomp::core::toNumber(v["encodeMBps"]);
  return true;
}

// Heap bytes held by one decoded tree of the lobby answer, as glibc counts them (chunk headers
// and rounding included), measured around a decode whose tree is kept.
std::size_t heapOfOneTree() {
  const std::string& bytes = lobbyBytes();
  // Warm the reader's tables and the allocator first, so only the tree is counted.
  {
    amf::ByteReader r(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    amf::Amf3Reader reader(r);
    Value v;
    reader.read(v);
  }
  // The first reader and tree are gone by now, so what they held for themselves is not in the
  // difference.
  const std::size_t before = mallinfo2().uordblks;
  // Declared outside the block on purpose: the reader is destroyed before the second count, while
  // the tree is still held.
  Value kept;
  {
    amf::ByteReader r(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    amf::Amf3Reader reader(r);
    reader.read(kept);
  }
  const std::size_t after = mallinfo2().uordblks;
  // The counts are unsigned, so a shrunken heap would wrap to a huge number; it gives 0 instead.
  return after > before ? after - before : 0;
}

}  // namespace

int main(int argc, char** argv) {
  // A running client's heap stays warm. Without this glibc hands the freed tree back to the
  // kernel after every iteration and the loop would time page faults, not the codec.
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  mallopt(M_MMAP_THRESHOLD, 64 << 20);
  double nodeSeconds = 2;
  // Our own flag is taken out and the rest passed on to the benchmark library. The pointers still
  // refer to argv's strings.
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i) {
    std::string a = argv[i];
    // A match at position 0 only, that is, a prefix test. The prefix is 15 characters long, so
    // "--node-seconds=0.5" leaves "0.5" for atof.
    if (a.rfind("--node-seconds=", 0) == 0)
      nodeSeconds = std::atof(a.c_str() + 15);
    else
      args.push_back(argv[i]);
  }
  int n = static_cast<int>(args.size());
  benchmark::Initialize(&n, args.data());
  // Also builds the shared bytes, so that no benchmark pays for the first encoding.
  std::printf("lobby answer: %zu bytes of AMF3\n", lobbyBytes().size());
  Collector collector;
  benchmark::RunSpecifiedBenchmarks(&collector);
  benchmark::Shutdown();

  // The keys must equal the benchmark function names. One left out by --benchmark_filter has no
  // entry, and operator[] then gives 0. MB here means 1e6 bytes.
  const double ourDecode = collector.rates["BM_Amf3Decode"] / 1e6;
  const double ourEncode = collector.rates["BM_Amf3Encode"] / 1e6;
  const double ourDecodeFree = collector.rates["BM_Amf3DecodeAndFree"] / 1e6;
  double nodeDecode = 0, nodeEncode = 0;
  std::string why;
  const bool node = runNode(nodeSeconds, nodeDecode, nodeEncode, why);
  std::printf("\n%-8s %14s %14s\n", "", "ours MB/s", "amf3-ts MB/s");
  if (node) {
    // A zero from node prints a ratio of 0.0 instead of dividing by zero.
    std::printf("%-8s %14.1f %14.2f   ratio %.1fx\n", "decode", ourDecode, nodeDecode,
                nodeDecode > 0 ? ourDecode / nodeDecode : 0.0);
    std::printf("%-8s %14.1f %14.2f   ratio %.1fx\n", "encode", ourEncode, nodeEncode,
                nodeEncode > 0 ? ourEncode / nodeEncode : 0.0);
  } else {
    // Without node our own figures are still printed, and the exit code stays 0.
    std::printf("%-8s %14.1f %14s\n", "decode", ourDecode, "n/a");
    std::printf("%-8s %14.1f %14s\n", "encode", ourEncode, "n/a");
    std::printf("amf3-ts not run: %s\n", why.c_str());
  }
  std::printf("decode with the tree freed at once: %.1f MB/s\n", ourDecodeFree);
  const std::size_t tree = heapOfOneTree();
  const double ratio = static_cast<double>(tree) / static_cast<double>(lobbyBytes().size());
  std::printf("one decoded tree holds %zu bytes of heap, %.1f times its %zu wire bytes\n", tree,
              ratio, lobbyBytes().size());
  // The goals are only reported and do not change the exit code. They compare the unrounded
  // figure, so 99.96 prints as 100.0 and still reads NOT met.
  std::printf("goal: decode with trees kept >= 100 MB/s: %.1f (%s)\n", ourDecode,
              ourDecode >= 100 ? "met" : "NOT met");
  std::printf("goal: a decoded tree <= 5 x its wire size: %.1f x (%s)\n", ratio,
              ratio <= 5 ? "met" : "NOT met");
  std::printf("goal: encode >= 50 MB/s: %.1f (%s)\n", ourEncode,
              ourEncode >= 50 ? "met" : "NOT met");
  return 0;
}
