#pragma once

#include <boost/asio/io_context.hpp>
#include <chrono>
#include <functional>

namespace vomp::test {

// Runs the loop until done() holds or the wall-clock limit passes (a safety
// net against a hung peer, not a measured wait). Answers done().
inline bool runUntil(boost::asio::io_context& io, const std::function<bool()>& done,
                     std::chrono::milliseconds limit = std::chrono::seconds(10)) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done() && std::chrono::steady_clock::now() < end) {
    io.restart();
    io.run_for(std::chrono::milliseconds(5));
  }
  return done();
}

}  // namespace vomp::test
