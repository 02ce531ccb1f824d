#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "mvc/Notification.h"
#include "mvc/Notifier.h"

namespace vomp::mvc {

// Runs once per notification: the facade makes a fresh instance each time.
class Command : public Notifier {
 public:
  using Notifier::Notifier;
  virtual void execute(const Notification& note) = 0;
};

using CommandFactory = std::function<std::unique_ptr<Command>(Facade&)>;

template <class C>
CommandFactory commandFactory() {
  return [](Facade& f) { return std::make_unique<C>(f); };
}

// Runs its sub-commands one after the other on the same notification.
class MacroCommand : public Command {
 public:
  using Command::Command;
  void execute(const Notification& note) final;

 protected:
  // Subclasses add their sub-commands here (called once, from execute).
  virtual void initializeMacroCommand() = 0;
  template <class C>
  void addSubCommand() {
    subCommands_.push_back(commandFactory<C>());
  }
  void addSubCommand(CommandFactory f) { subCommands_.push_back(std::move(f)); }

 private:
  std::vector<CommandFactory> subCommands_;
};

}  // namespace vomp::mvc
