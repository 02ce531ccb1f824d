#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace vomp::test {

// Starts tools/fake-server (node) on a free loopback port and stops it again.
// The server's stdin is a pipe we hold: if this process dies, the server sees
// the pipe close and exits too. When node_modules is missing, "npm ci" runs
// first; error() tells what went wrong when the server could not start.
class FakeServer {
 public:
  explicit FakeServer(std::vector<std::string> extraArgs = {}) {
    const std::filesystem::path dir = std::filesystem::path(VOMP_SOURCE_DIR) / "tools/fake-server";
    if (!std::filesystem::exists(dir / "node_modules")) {
      const std::string cmd =
          "cd '" + dir.string() + "' && npm ci --no-audit --no-fund >/dev/null 2>&1";
      if (std::system(cmd.c_str()) != 0) {
        error_ =
            "tools/fake-server/node_modules is missing and `npm ci` failed there; "
            "run scripts/setup";
        return;
      }
    }
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) {
      error_ = "pipe() failed";
      return;
    }
    const char* nodeEnv = std::getenv("VOMP_NODE");
    const std::string node = nodeEnv && *nodeEnv ? nodeEnv : "node";
    std::vector<std::string> args = {node, (dir / "server.js").string(), "--port", "0"};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, in[0], 0);
    posix_spawn_file_actions_adddup2(&fa, out[1], 1);
    posix_spawn_file_actions_addclose(&fa, in[1]);
    posix_spawn_file_actions_addclose(&fa, out[0]);
    const int rc = posix_spawnp(&pid_, node.c_str(), &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    close(in[0]);
    close(out[1]);
    stdin_ = in[1];
    stdout_ = out[0];
    fcntl(stdin_, F_SETFD, FD_CLOEXEC);
    fcntl(stdout_, F_SETFD, FD_CLOEXEC);
    if (rc != 0) {
      pid_ = -1;
      error_ = "could not start node (" + node + ")";
      return;
    }
    readPort();
  }
  ~FakeServer() {
    if (stdin_ >= 0) close(stdin_);
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      int status = 0;
      waitpid(pid_, &status, 0);
    }
    if (stdout_ >= 0) close(stdout_);
  }
  FakeServer(const FakeServer&) = delete;
  FakeServer& operator=(const FakeServer&) = delete;

  bool ok() const { return port_ > 0; }
  const std::string& error() const { return error_; }
  int port() const { return port_; }
  std::string url(const std::string& path, const std::string& scheme = "http") const {
    return scheme + "://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  void readPort() {
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
      pollfd p{stdout_, POLLIN, 0};
      if (poll(&p, 1, 100) <= 0) continue;
      char c;
      const ssize_t n = read(stdout_, &c, 1);
      if (n <= 0) break;
      if (c != '\n') {
        line.push_back(c);
        continue;
      }
      if (line.rfind("listening ", 0) == 0) {
        port_ = std::atoi(line.c_str() + 10);
        return;
      }
      line.clear();
    }
    error_ = "the fake server did not report its port";
  }

  pid_t pid_ = -1;
  int stdin_ = -1;
  int stdout_ = -1;
  int port_ = 0;
  std::string error_;
};

}  // namespace vomp::test
