/*
 * Starts a Node child process for a test and turns its port into addresses. The constructor does
 * all the work and stores a failure as text instead of throwing, so a test checks ok() before it
 * uses url().
 */
#pragma once

// tools/fake-server on a free loopback port, for the tests that talk to the game's servers.

#include <string>
#include <vector>

#include "support/NodeProcess.h"

namespace vomp::test {

class FakeServer {
 public:
  explicit FakeServer(std::vector<std::string> extraArgs = {}) {
    const std::string dir = std::string(VOMP_SOURCE_DIR) + "/tools/fake-server";
    error_ = ensureNodeModules(dir, {"socket.io/package.json", "amf3-ts/package.json"});
    if (!error_.empty()) return;
    // The extra arguments follow the port, so a caller can add options such as the TLS files.
    std::vector<std::string> args = {"--port", "0"};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    error_ = process_.start(dir, "server.js", args, 20000);
  }

  // An empty error alone is not enough: url() needs a port above 0.
  bool ok() const { return error_.empty() && process_.port() > 0; }
  const std::string& error() const { return error_; }
  int port() const { return process_.port(); }
  std::string url(const std::string& path, const std::string& scheme = "http") const {
    return scheme + "://127.0.0.1:" + std::to_string(port()) + path;
  }

 private:
  NodeProcess process_;
  std::string error_;
};

}  // namespace vomp::test
