#include "platform/ChildProcess.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace vomp::platform {

namespace {

// The descriptor the program finds its end of the socket on.
constexpr int kChildFd = 3;
// How long a program that was told to end may take before it is killed.
constexpr auto kGrace = std::chrono::milliseconds(500);

}  // namespace

std::unique_ptr<ChildProcess> ChildProcess::spawn(const std::string& program, std::string& error) {
  if (access(program.c_str(), X_OK) != 0) {
    error = program + " cannot be run";
    return nullptr;
  }
  int sv[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sv) != 0) {
    error = "no socket for " + program;
    return nullptr;
  }
  // Everything the child needs is made before the fork: between fork and exec it may only make
  // calls that are safe in a copy of a process with other threads.
  std::string fdArg = std::to_string(kChildFd);
  char* argv[] = {const_cast<char*>(program.c_str()), fdArg.data(), nullptr};
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(127);  // the client ended before the line above
    if (sv[1] == kChildFd)
      fcntl(kChildFd, F_SETFD, 0);
    else if (dup2(sv[1], kChildFd) < 0)
      _exit(127);
    // The program holds its end of the socket and nothing else of the client's (its game
    // connections, its X connection, its database).
    close_range(kChildFd + 1, ~0U, 0);
    execv(program.c_str(), argv);
    _exit(127);
  }
  close(sv[1]);
  if (pid < 0) {
    close(sv[0]);
    error = "cannot start " + program;
    return nullptr;
  }
  return std::unique_ptr<ChildProcess>(new ChildProcess(pid, sv[0]));
}

ChildProcess::~ChildProcess() {
  close(fd_);
  const auto end = std::chrono::steady_clock::now() + kGrace;
  while (true) {
    const pid_t r = waitpid(pid_, nullptr, WNOHANG);
    if (r == pid_ || (r < 0 && errno != EINTR)) return;
    if (std::chrono::steady_clock::now() >= end) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  kill(pid_, SIGKILL);
  while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace vomp::platform
