#pragma once

// Files a test writes for its own reading (the fake server's log, the client's captured stderr):
// none is left from an earlier run when the test starts them, a passing test removes them when
// this goes, and a failing one keeps them and says where they are. Declare it before what writes
// the files (the fake server), so that the writer has stopped when they are removed.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace vomp::testing {

class KeptOnFailure {
 public:
  KeptOnFailure() = default;
  ~KeptOnFailure() { finish(); }
  KeptOnFailure(const KeptOnFailure&) = delete;
  KeptOnFailure& operator=(const KeptOnFailure&) = delete;

  // `path`, emptied of an earlier run's file and watched from now on.
  std::string add(std::string path) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    paths_.push_back(std::move(path));
    return paths_.back();
  }

  // Removes the files after a passing test, names them after a failing one; then forgets them.
  void finish() {
    const bool failed = ::testing::Test::HasFailure();
    for (const std::string& path : paths_) {
      std::error_code ignored;
      if (!failed) {
        std::filesystem::remove(path, ignored);
      } else if (std::filesystem::exists(path, ignored)) {
        std::fprintf(stderr, "kept for the failed test: %s\n", path.c_str());
      }
    }
    paths_.clear();
  }

 private:
  std::vector<std::string> paths_;
};

}  // namespace vomp::testing
