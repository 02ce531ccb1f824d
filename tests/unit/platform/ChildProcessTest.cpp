// A program run beside the client: it finds its end of the socket on the descriptor it is told
// and nothing else of the client's, the client's end is not passed on to other programs, and a
// program that does not end when its socket closes is killed and reaped all the same.
#include "platform/ChildProcess.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using vomp::platform::ChildProcess;

TEST(ChildProcess, TheProgramHasItsEndOfTheSocketAndOneThatWontEndIsKilledAndReaped) {
  const std::string sleep = std::filesystem::exists("/bin/sleep") ? "/bin/sleep" : "/usr/bin/sleep";
  if (!std::filesystem::exists(sleep)) GTEST_SKIP() << "no sleep";
  std::string error;
  // A descriptor of the client's without close-on-exec, clear of the program's own numbers.
  const int opened = open("/dev/null", O_RDONLY);
  ASSERT_GE(opened, 0);
  const int leaked = fcntl(opened, F_DUPFD, 100);
  close(opened);
  ASSERT_GE(leaked, 100);
  // sleep takes the descriptor's number (3) as its seconds and does not care about the socket.
  auto child = ChildProcess::spawn(sleep, error);
  ASSERT_TRUE(child) << error;
  const pid_t pid = child->pid();
  ASSERT_GT(pid, 0);
  EXPECT_NE(fcntl(child->fd(), F_GETFD) & FD_CLOEXEC, 0) << "the client's end would be inherited";
  std::error_code ec;
  std::string target;
  // The program has exec'ed once its descriptor 3 is the socket's other end.
  for (int i = 0; i < 2000 && target.rfind("socket:", 0) != 0; ++i) {
    target = std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/fd/3", ec).string();
    if (target.rfind("socket:", 0) != 0) usleep(1000);
  }
  EXPECT_EQ(target.rfind("socket:", 0), 0u) << target;
  // Nothing else of the client's reaches it, once it runs as itself.
  const std::string comm = "/proc/" + std::to_string(pid) + "/comm";
  std::string name;
  for (int i = 0; i < 2000 && name != "sleep"; ++i) {
    std::ifstream in(comm);
    std::getline(in, name);
    if (name != "sleep") usleep(1000);
  }
  EXPECT_EQ(name, "sleep");
  EXPECT_FALSE(
      std::filesystem::exists("/proc/" + std::to_string(pid) + "/fd/" + std::to_string(leaked)))
      << "the client's descriptor " << leaked << " reached the program";
  child.reset();
  close(leaked);
  EXPECT_EQ(kill(pid, 0), -1) << "the program outlived its handle";
  EXPECT_EQ(waitpid(pid, nullptr, WNOHANG), -1) << "the program was not reaped";
}

TEST(ChildProcess, AProgramThatCannotRunIsToldWhy) {
  std::string error;
  EXPECT_FALSE(ChildProcess::spawn("/nonexistent/program", error));
  EXPECT_EQ(error, "/nonexistent/program cannot be run");
}

}  // namespace
