#include "app/UncaughtGuard.h"

#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <stdexcept>

#include "ShellHarness.h"

namespace {

using vomp::app::ApplicationMediator;
using vomp::app::test::Shell;
using Strings = std::vector<std::string>;

// An exception that escapes a handler of the running loop reaches the problem report, and the
// handlers after it still run; the loop ends when its work does, or when the application quits.
TEST(UncaughtGuard, AnEscapedExceptionIsReportedAndTheLoopGoesOn) {
  Shell s("en");
  s.start();
  s.facade->sendNotification("set_gamer_data");
  auto m = s.mediator();
  ASSERT_TRUE(m);
  Strings sent;
  m->tableCalls.sendLog = [&sent](const std::string& line) {
    sent.push_back(line);
    return true;
  };
  boost::asio::io_context io;
  Strings ran;
  boost::asio::post(io, [] { throw std::runtime_error("table record broke"); });
  boost::asio::post(io, [&ran] { ran.push_back("after the error"); });
  boost::asio::post(io, [] { throw 42; });
  boost::asio::post(io, [&ran] { ran.push_back("after the unknown one"); });
  vomp::app::runGuarded(io, *s.app, [] { return false; });
  EXPECT_EQ(ran, (Strings{"after the error", "after the unknown one"}));
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_NE(sent[0].find("table record broke"), std::string::npos) << sent[0];
  EXPECT_EQ(s.facade->count("EXCEPTION"), 2);

  // Quitting ends the loop at the next error: what is still queued is not run.
  boost::asio::io_context quitting;
  ran.clear();
  boost::asio::post(quitting, [] { throw std::runtime_error("while quitting"); });
  boost::asio::post(quitting, [&ran] { ran.push_back("queued"); });
  vomp::app::runGuarded(quitting, *s.app, [] { return true; });
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(sent.size(), 3u);
}

}  // namespace
