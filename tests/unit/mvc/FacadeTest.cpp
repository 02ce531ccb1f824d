/*
 * Checks how a facade delivers notifications by having commands and mediators append short strings
 * to one log and then comparing the whole log, so a wrong order fails as surely as a wrong entry.
 * The fixture owns the log and publishes it through a file-wide pointer, which lets command
 * classes registered only by type reach it. Mediators can also carry a hook that calls back into
 * the facade in the middle of a delivery.
 */
#include "mvc/Facade.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using vomp::mvc::Command;
using vomp::mvc::Facade;
using vomp::mvc::MacroCommand;
using vomp::mvc::Mediator;
using vomp::mvc::Notification;

// Set only between SetUp and TearDown; the commands and mediators here dereference it unchecked,
// so nothing may be sent outside that span.
std::vector<std::string>* g_log = nullptr;

class Recorder : public Mediator {
 public:
  Recorder(Facade& f, std::string name, std::vector<std::string> interests)
      : Mediator(f, std::move(name)), interests_(std::move(interests)) {}
  std::vector<std::string> listNotificationInterests() const override { return interests_; }
  void handleNotification(const Notification& n) override {
    // Logged before the hook runs, so entries from a nested send come after this one.
    g_log->push_back(getMediatorName() + ":" + n.getName());
    if (onNote) onNote(n);
  }
  std::function<void(const Notification&)> onNote;

 private:
  std::vector<std::string> interests_;
};

class LogCommand : public Command {
 public:
  using Command::Command;
  void execute(const Notification& n) override {
    ++instances;
    g_log->push_back("cmd:" + n.getName() + ":" + vomp::core::toText(n.getBody()));
  }
  // Static, so the count outlives each command object and each test; a test that reads it has to
  // zero it first.
  static inline int instances = 0;
};

class StepA : public Command {
 public:
  using Command::Command;
  void execute(const Notification&) override { g_log->push_back("A"); }
};
class StepB : public Command {
 public:
  using Command::Command;
  void execute(const Notification&) override { g_log->push_back("B"); }
};
class Startup : public MacroCommand {
 public:
  using MacroCommand::MacroCommand;

 protected:
  void initializeMacroCommand() override {
    addSubCommand<StepA>();
    addSubCommand<StepB>();
  }
};

class FacadeTest : public ::testing::Test {
 protected:
  void SetUp() override { g_log = &log; }
  void TearDown() override { g_log = nullptr; }
  std::shared_ptr<Recorder> add(const std::string& name, std::vector<std::string> interests) {
    auto m = std::make_shared<Recorder>(facade, name, std::move(interests));
    facade.registerMediator(m);
    return m;
  }
  Facade facade;
  std::vector<std::string> log;
};

TEST_F(FacadeTest, CommandRunsFirstThenMediatorsInRegistrationOrder) {
  // Registered as b, a, c so that registration order differs from alphabetical order. The command
  // is registered last and must still run first, while "c" does not list "go" and must stay out of
  // the log.
  add("b", {"go"});
  add("a", {"go", "other"});
  add("c", {"other"});
  facade.registerCommand<LogCommand>("go");
  LogCommand::instances = 0;
  facade.sendNotification("go", 7);
  facade.sendNotification("go", 8);
  EXPECT_EQ(log,
            (std::vector<std::string>{"cmd:go:7", "b:go", "a:go", "cmd:go:8", "b:go", "a:go"}));
  EXPECT_EQ(LogCommand::instances, 2);  // a fresh command per notification
}

TEST_F(FacadeTest, NestedSendsFinishBeforeTheOuterDeliveryGoesOn) {
  auto first = add("first", {"outer"});
  add("second", {"outer", "inner"});
  // "second" listens to both names: its "inner" entry must precede its "outer" one, because the
  // nested send returns only when its own delivery is done.
  first->onNote = [&](const Notification&) { facade.sendNotification("inner"); };
  facade.sendNotification("outer");
  EXPECT_EQ(log, (std::vector<std::string>{"first:outer", "second:inner", "second:outer"}));
}

TEST_F(FacadeTest, RemovalAndRegistrationDuringDelivery) {
  auto first = add("first", {"n"});
  add("victim", {"n"});
  first->onNote = [&](const Notification&) {
    facade.removeMediator("victim");
    // The hook runs again on the second send, when "late" is already registered; the guard keeps
    // it from being added twice.
    if (!facade.hasMediator("late")) add("late", {"n"});
  };
  facade.sendNotification("n");
  EXPECT_EQ(log, (std::vector<std::string>{"first:n"}));  // victim removed, late not yet listening
  log.clear();
  facade.sendNotification("n");
  EXPECT_EQ(log, (std::vector<std::string>{"first:n", "late:n"}));
}

TEST_F(FacadeTest, MacroCommandRunsSubCommandsInOrder) {
  facade.registerCommand<Startup>("startup");
  facade.sendNotification("startup");
  EXPECT_EQ(log, (std::vector<std::string>{"A", "B"}));
}

TEST_F(FacadeTest, ProxiesAreFoundByNameAndKeyedInstancesAreShared) {
  facade.registerProxy(std::make_shared<vomp::mvc::Proxy>(facade, "P"));
  EXPECT_TRUE(facade.hasProxy("P"));
  EXPECT_EQ(facade.retrieveProxy("P")->getProxyName(), "P");
  EXPECT_TRUE(facade.removeProxy("P"));
  EXPECT_FALSE(facade.retrieveProxy("P"));
  Facade& a = Facade::getInstance("k1");
  EXPECT_EQ(&a, &Facade::getInstance("k1"));
  EXPECT_NE(&a, &Facade::getInstance("k2"));
  // Keyed instances do not belong to the fixture, so the test removes both itself.
  Facade::removeInstance("k1");
  Facade::removeInstance("k2");
}

}  // namespace
