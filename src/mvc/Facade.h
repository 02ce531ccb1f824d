#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "mvc/Command.h"
#include "mvc/Mediator.h"
#include "mvc/Notification.h"
#include "mvc/Proxy.h"

namespace vomp::mvc {

// Holds proxies, mediators and commands by name and delivers notifications:
// the registered command first (a fresh instance), then every mediator that
// lists the name, in registration order. Delivery is synchronous and
// re-entrant; it walks a snapshot, so a handler may register or remove
// mediators. A mediator removed during a delivery hears nothing more of it; one
// registered during a delivery hears only later notifications.
class Facade {
 public:
  Facade() = default;
  virtual ~Facade();
  Facade(const Facade&) = delete;
  Facade& operator=(const Facade&) = delete;

  // Keyed instances: the same facade for the same key, created on first use.
  static Facade& getInstance(const std::string& key);
  // The same, with `make` building the facade on first use (a subclass's own getInstance).
  static Facade& getInstance(const std::string& key,
                             const std::function<std::unique_ptr<Facade>()>& make);
  static void removeInstance(const std::string& key);

  void registerProxy(std::shared_ptr<Proxy> proxy);
  std::shared_ptr<Proxy> retrieveProxy(std::string_view name) const;
  template <class T>
  std::shared_ptr<T> retrieve(std::string_view name) const {
    return std::dynamic_pointer_cast<T>(retrieveProxy(name));
  }
  bool hasProxy(std::string_view name) const;
  std::shared_ptr<Proxy> removeProxy(std::string_view name);

  void registerMediator(std::shared_ptr<Mediator> mediator);
  std::shared_ptr<Mediator> retrieveMediator(std::string_view name) const;
  template <class T>
  std::shared_ptr<T> retrieveMediatorAs(std::string_view name) const {
    return std::dynamic_pointer_cast<T>(retrieveMediator(name));
  }
  bool hasMediator(std::string_view name) const;
  std::shared_ptr<Mediator> removeMediator(std::string_view name);

  void registerCommand(const std::string& name, CommandFactory factory);
  template <class C>
  void registerCommand(const std::string& name) {
    registerCommand(name, commandFactory<C>());
  }
  bool hasCommand(std::string_view name) const;
  void removeCommand(std::string_view name);

  void sendNotification(const std::string& name, core::Value body = {},
                        const std::string& type = {});
  virtual void notifyObservers(const Notification& note);

 private:
  struct MediatorEntry {
    std::shared_ptr<Mediator> mediator;
    std::vector<std::string> interests;
    bool registered = true;
  };
  std::map<std::string, std::shared_ptr<Proxy>, std::less<>> proxies_;
  std::vector<std::shared_ptr<MediatorEntry>> mediators_;
  std::unordered_map<std::string, std::vector<std::shared_ptr<MediatorEntry>>> observers_;
  std::map<std::string, CommandFactory, std::less<>> commands_;
};

}  // namespace vomp::mvc
