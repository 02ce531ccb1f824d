#pragma once

#include <dirent.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace vomp::testing {

// The processes this one started that run the web view program (zombies included): the page
// windows are theirs.
inline std::vector<long> engineProcesses() {
  std::vector<long> found;
  DIR* proc = opendir("/proc");
  if (!proc) return found;
  while (dirent* e = readdir(proc)) {
    const long pid = std::atol(e->d_name);
    if (pid <= 0) continue;
    std::ifstream in("/proc/" + std::string(e->d_name) + "/stat");
    std::string stat;
    std::getline(in, stat);
    const auto open = stat.find('('), close = stat.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close + 4 > stat.size())
      continue;
    const std::string comm = stat.substr(open + 1, close - open - 1);
    const long parent = std::atol(stat.c_str() + close + 4);
    if (comm == "vomp-webview" && parent == static_cast<long>(getpid())) found.push_back(pid);
  }
  closedir(proc);
  return found;
}

}  // namespace vomp::testing
