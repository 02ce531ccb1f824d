// A poll-driven source run on the Asio loop: its work runs the moment a descriptor it waits on is
// ready, or when its wait runs out; while nothing is ready nothing runs; the descriptors are the
// source's own, given back as they were.
#include "platform/PollWatch.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <boost/asio/io_context.hpp>
#include <chrono>
#include <vector>

namespace {

using vomp::platform::PollFd;
using vomp::platform::PollWatch;

// A pipe the source waits to read, and what each round of the source saw.
struct PipeSource {
  int fds[2] = {-1, -1};
  int timeoutMs = -1;   // what prepare answers
  int readyRounds = 0;  // rounds prepare answers "ready now" before waiting again
  int prepared = 0;
  std::vector<short> dispatched;  // the pipe's revents, one per round

  PipeSource() { EXPECT_EQ(pipe(fds), 0); }
  ~PipeSource() {
    close(fds[0]);
    close(fds[1]);
  }
  PollWatch::Source source() {
    return {[this](std::vector<PollFd>& out) {
              ++prepared;
              out.push_back({fds[0], POLLIN, 0});
              if (readyRounds > 0) {
                --readyRounds;
                return 0;
              }
              return timeoutMs;
            },
            [this](std::vector<PollFd>& in) {
              dispatched.push_back(in.empty() ? short(-1) : in[0].revents);
              char c;
              if (in[0].revents & POLLIN) {
                EXPECT_EQ(read(fds[0], &c, 1), 1);
              }
            }};
  }
  void write1() { ASSERT_EQ(write(fds[1], "x", 1), 1); }
};

TEST(PollWatch, ADescriptorThatBecomesReadyIsDispatchedAtOnceAndNothingRunsWhileNoneIs) {
  boost::asio::io_context io;
  PipeSource s;
  PollWatch watch(io, s.source());
  EXPECT_EQ(s.prepared, 1);
  io.poll();
  EXPECT_TRUE(s.dispatched.empty());  // nothing ready, no wait asked for: no round
  s.write1();
  io.poll();
  ASSERT_EQ(s.dispatched.size(), 1u);
  EXPECT_TRUE(s.dispatched[0] & POLLIN);
  EXPECT_EQ(s.prepared, 2);  // asked again after its work, and waiting again
  io.poll();
  EXPECT_EQ(s.dispatched.size(), 1u);
  s.write1();
  s.write1();
  io.poll();
  EXPECT_GE(s.dispatched.size(), 2u);
}

TEST(PollWatch, WorkReadyNowRunsOnALaterTurnUntilTheSourceWaitsAgain) {
  boost::asio::io_context io;
  PipeSource s;
  s.readyRounds = 3;
  PollWatch watch(io, s.source());
  EXPECT_TRUE(s.dispatched.empty());  // not inside the constructor
  io.poll();
  ASSERT_EQ(s.dispatched.size(), 3u);
  for (short revents : s.dispatched) EXPECT_EQ(revents, 0);
  EXPECT_EQ(s.prepared, 4);
}

TEST(PollWatch, TheEndOfTheSourcesWaitRunsARound) {
  boost::asio::io_context io;
  PipeSource s;
  s.timeoutMs = 5;
  PollWatch watch(io, s.source());
  const auto began = std::chrono::steady_clock::now();
  while (s.dispatched.empty() && std::chrono::steady_clock::now() - began < std::chrono::seconds(5))
    io.run_one_for(std::chrono::seconds(1));
  ASSERT_FALSE(s.dispatched.empty());
  EXPECT_EQ(s.dispatched[0], 0);
}

TEST(PollWatch, APokeRunsARoundNow) {
  boost::asio::io_context io;
  PipeSource s;
  PollWatch watch(io, s.source());
  watch.poke();
  EXPECT_EQ(s.dispatched.size(), 1u);
  EXPECT_EQ(s.prepared, 2);
}

TEST(PollWatch, OnceGoneItRunsNothingAndLeavesTheDescriptorAsItWas) {
  boost::asio::io_context io;
  PipeSource s;
  const int flags = fcntl(s.fds[0], F_GETFL);
  {
    PollWatch watch(io, s.source());
    io.poll();
  }
  s.write1();
  io.poll();
  EXPECT_TRUE(s.dispatched.empty());
  EXPECT_EQ(fcntl(s.fds[0], F_GETFL), flags);  // still open, still blocking
  char c;
  EXPECT_EQ(read(s.fds[0], &c, 1), 1);
}

}  // namespace
