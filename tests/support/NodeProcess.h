#pragma once

// Starts a Node.js program of tools/ on 127.0.0.1 (the fake server, the Socket.IO peers) and
// stops it again. The program exits by itself when our end of its standard input closes, so a
// crashed test leaves nothing behind.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace vomp::test {

inline std::string nodeBinary() {
  const char* env = std::getenv("VOMP_NODE");
  return env && *env ? env : "node";
}

// Checks that the packages of tools/<name> are installed: every marker (a path below
// node_modules) exists. Empty when they are, else what is missing. Tests never install: parallel
// installs into one folder break one another, so only scripts/setup does it.
inline std::string ensureNodeModules(const std::string& dir,
                                     const std::vector<std::string>& markers) {
  for (const auto& m : markers) {
    if (!std::filesystem::exists(dir + "/node_modules/" + m)) {
      return dir + "/node_modules/" + m + " is missing: run scripts/setup";
    }
  }
  return {};
}

class NodeProcess {
 public:
  NodeProcess() = default;
  NodeProcess(const NodeProcess&) = delete;
  NodeProcess& operator=(const NodeProcess&) = delete;
  ~NodeProcess() { stop(); }

  // Runs `node <script> args...` in `dir` and waits for "listening PORT".
  // Returns an empty string on success, else what went wrong.
  std::string start(const std::string& dir, const std::string& script,
                    const std::vector<std::string>& args, int timeoutMs = 15000) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return "pipe failed";
    pid_ = fork();
    if (pid_ < 0) return "fork failed";
    if (pid_ == 0) {
      dup2(in[0], 0);
      dup2(out[1], 1);
      close(in[1]);
      close(out[0]);
      if (chdir(dir.c_str()) != 0) _exit(126);
      std::vector<std::string> argv{nodeBinary(), script};
      argv.insert(argv.end(), args.begin(), args.end());
      std::vector<char*> cargs;
      for (auto& a : argv) cargs.push_back(a.data());
      cargs.push_back(nullptr);
      execvp(cargs[0], cargs.data());
      _exit(127);
    }
    close(in[0]);
    close(out[1]);
    stdin_ = in[1];
    stdout_ = out[0];
    fcntl(stdin_, F_SETFD, FD_CLOEXEC);
    fcntl(stdout_, F_SETFD, FD_CLOEXEC);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
      pollfd p{stdout_, POLLIN, 0};
      if (poll(&p, 1, 50) <= 0) continue;
      char buf[256];
      const ssize_t n = read(stdout_, buf, sizeof buf);
      if (n <= 0) return "peer exited before listening (is node installed?): " + output_;
      output_.append(buf, static_cast<std::size_t>(n));
      const auto pos = output_.find("listening ");
      if (pos != std::string::npos && output_.find('\n', pos) != std::string::npos) {
        port_ = std::stoi(output_.substr(pos + 10));
        return {};
      }
    }
    return "peer did not start in time: " + output_;
  }

  // Reads what the peer printed after "listening" without waiting.
  std::string output() {
    char buf[4096];
    for (;;) {
      pollfd p{stdout_, POLLIN, 0};
      if (stdout_ < 0 || poll(&p, 1, 0) <= 0) break;
      const ssize_t n = read(stdout_, buf, sizeof buf);
      if (n <= 0) break;
      output_.append(buf, static_cast<std::size_t>(n));
    }
    return output_;
  }

  int port() const { return port_; }

  void stop() {
    if (stdin_ >= 0) close(stdin_);
    stdin_ = -1;
    if (pid_ > 0) {
      for (int i = 0; i < 100; ++i) {
        if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
          pid_ = -1;
          break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
      if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
      }
    }
    if (stdout_ >= 0) close(stdout_);
    stdout_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int stdin_ = -1;
  int stdout_ = -1;
  int port_ = 0;
  std::string output_;
};

}  // namespace vomp::test
