/*
 * Launches a peer script once the packages of both socket.io versions are in place.
 */
#pragma once

// A Node.js peer of tools/sio-peers (socket.io 2 and 4 servers) on 127.0.0.1.

#include <string>
#include <vector>

#include "support/NodeProcess.h"

namespace vomp::test {

inline std::string sioPeersDir() {
  return std::string(VOMP_SOURCE_DIR) + "/tools/sio-peers";
}

class NodePeer : public NodeProcess {
 public:
  std::string start(const std::string& script, const std::vector<std::string>& args,
                    int timeoutMs = 15000) {
    // A module problem is returned before a process is started, so the caller sees its cause and
    // not a script that failed to load.
    if (auto err = ensureNodeModules(sioPeersDir(),
                                     {"socket.io-v2/package.json", "socket.io-v4/package.json"});
        !err.empty()) {
      return err;
    }
    return NodeProcess::start(sioPeersDir(), script, args, timeoutMs);
  }
};

}  // namespace vomp::test
