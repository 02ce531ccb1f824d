#pragma once

// The fake server's event log (--log FILE, one JSON object a line) as the tests read it, and a
// plain GET to the fake server for what a person does outside the client (following a mailed
// link).

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <sys/time.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "core/Json.h"
#include "core/Value.h"

namespace vomp::testing {

// Every logged event, oldest first.
inline std::vector<core::Value> serverLog(const std::string& logFile) {
  std::vector<core::Value> out;
  std::ifstream in(logFile);
  std::string line;
  while (std::getline(in, line)) {
    core::Value v;
    if (core::parseJson(line, v) && v.isMap()) out.push_back(v);
  }
  return out;
}

// The logged events of `kind`, oldest first.
inline std::vector<core::Value> serverEvents(const std::string& logFile, const std::string& kind) {
  std::vector<core::Value> out = serverLog(logFile);
  std::erase_if(out, [&](const core::Value& v) { return core::toText(v.get("kind")) != kind; });
  return out;
}

// GET `path` from 127.0.0.1:`port`; the status code, or 0 when there was no answer.
inline int httpGetStatus(int port, const std::string& path) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return 0;
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<std::uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  timeval limit{5, 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  int status = 0;
  if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) {
    const std::string request =
        "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
    if (write(fd, request.data(), request.size()) == static_cast<ssize_t>(request.size())) {
      char buf[64] = {};
      const ssize_t n = read(fd, buf, sizeof buf - 1);
      // "HTTP/1.1 200 OK"
      if (n > 12) status = std::atoi(buf + 9);
    }
  }
  close(fd);
  return status;
}

}  // namespace vomp::testing
