/*
 * Holds the proxies, mediators and commands of each keyed facade and routes notifications among
 * them. A notification first runs the command registered under its name, then reaches the
 * mediators that listed that name as an interest. The mediator registry and the per-name observer
 * lists share their entries, so one flag tells a delivery in progress that a mediator has been
 * removed. The sending helpers of Notifier all end in notifyObservers().
 */
#include "mvc/Facade.h"

#include <algorithm>

namespace vomp::mvc {

namespace {
std::map<std::string, std::unique_ptr<Facade>>& instances() {
  // Built on first use, so it does not depend on the order in which other statics are initialised.
  static std::map<std::string, std::unique_ptr<Facade>> map;
  return map;
}
}  // namespace

Facade::~Facade() = default;

Facade& Facade::getInstance(const std::string& key) {
  return getInstance(key, [] { return std::make_unique<Facade>(); });
}

Facade& Facade::getInstance(const std::string& key,
                            const std::function<std::unique_ptr<Facade>()>& make) {
  auto& map = instances();
  auto it = map.find(key);
  // `make` runs only when the key is new; for an existing key it is ignored.
  if (it == map.end()) it = map.emplace(key, make()).first;
  return *it->second;
}

// Destroys the facade, so references that getInstance() returned for this key must not be used
// afterwards.
void Facade::removeInstance(const std::string& key) {
  instances().erase(key);
}

void Facade::registerProxy(std::shared_ptr<Proxy> proxy) {
  if (!proxy) return;
  const std::string name = proxy->getProxyName();
  // Stored before onRegister(), so the proxy can already be retrieved from there. A proxy of the
  // same name is replaced without its onRemove() being called.
  proxies_[name] = proxy;
  proxy->onRegister();
}

std::shared_ptr<Proxy> Facade::retrieveProxy(std::string_view name) const {
  auto it = proxies_.find(name);
  return it == proxies_.end() ? nullptr : it->second;
}

bool Facade::hasProxy(std::string_view name) const {
  return proxies_.find(name) != proxies_.end();
}

std::shared_ptr<Proxy> Facade::removeProxy(std::string_view name) {
  auto it = proxies_.find(name);
  if (it == proxies_.end()) return nullptr;
  // This copy keeps the proxy alive past the erase, for onRemove() and for the caller.
  auto proxy = it->second;
  proxies_.erase(it);
  proxy->onRemove();
  return proxy;
}

void Facade::registerMediator(std::shared_ptr<Mediator> mediator) {
  // Unlike proxies, the first mediator of a name wins and a later one is ignored.
  if (!mediator || hasMediator(mediator->getMediatorName())) return;
  auto entry = std::make_shared<MediatorEntry>();
  entry->mediator = mediator;
  // The interests are read once and kept, so removal visits exactly the lists that registration
  // filled, even if the mediator would now answer differently.
  entry->interests = mediator->listNotificationInterests();
  mediators_.push_back(entry);
  for (const auto& name : entry->interests) observers_[name].push_back(entry);
  mediator->onRegister();
}

std::shared_ptr<Mediator> Facade::retrieveMediator(std::string_view name) const {
  for (const auto& e : mediators_)
    if (e->mediator->getMediatorName() == name) return e->mediator;
  return nullptr;
}

bool Facade::hasMediator(std::string_view name) const {
  return retrieveMediator(name) != nullptr;
}

std::shared_ptr<Mediator> Facade::removeMediator(std::string_view name) {
  auto it = std::find_if(mediators_.begin(), mediators_.end(),
                         [&](const auto& e) { return e->mediator->getMediatorName() == name; });
  if (it == mediators_.end()) return nullptr;
  auto entry = *it;
  mediators_.erase(it);
  // A delivery in progress may still hold this entry in its snapshot; the flag makes it pass the
  // mediator over.
  entry->registered = false;
  for (const auto& n : entry->interests) {
    auto& list = observers_[n];
    list.erase(std::remove(list.begin(), list.end(), entry), list.end());
  }
  entry->mediator->onRemove();
  return entry->mediator;
}

void Facade::registerCommand(const std::string& name, CommandFactory factory) {
  commands_[name] = std::move(factory);
}

bool Facade::hasCommand(std::string_view name) const {
  return commands_.find(name) != commands_.end();
}

void Facade::removeCommand(std::string_view name) {
  auto it = commands_.find(name);
  if (it != commands_.end()) commands_.erase(it);
}

void Facade::sendNotification(const std::string& name, core::Value body, const std::string& type) {
  notifyObservers(Notification(name, std::move(body), type));
}

void Facade::notifyObservers(const Notification& note) {
  auto cmd = commands_.find(note.getName());
  if (cmd != commands_.end()) {
    // Copy the factory: the command may replace its own registration.
    CommandFactory factory = cmd->second;
    if (auto command = factory(*this)) command->execute(note);
  }
  // Looked up after the command has run, so a mediator which that command registers still receives
  // this notification.
  auto obs = observers_.find(note.getName());
  if (obs == observers_.end()) return;
  // Handlers may register or remove mediators and so change the live list. A mediator added during
  // delivery waits for the next notification.
  const auto snapshot = obs->second;
  for (const auto& entry : snapshot) {
    if (entry->registered) entry->mediator->handleNotification(note);
  }
}

void Notifier::sendNotification(const std::string& name, core::Value body,
                                const std::string& type) const {
  facade_->sendNotification(name, std::move(body), type);
}

void Notifier::sendNotificationObject(const std::string& name, std::any object,
                                      const std::string& type, core::Value body) const {
  // Calls notifyObservers() directly because sendNotification() has no parameter for the object.
  facade_->notifyObservers(Notification(name, std::move(body), type, std::move(object)));
}

void MacroCommand::execute(const Notification& note) {
  // Starting from an empty list keeps a second execute() on the same instance from running its
  // sub-commands twice.
  subCommands_.clear();
  initializeMacroCommand();
  const auto subs = std::move(subCommands_);
  subCommands_.clear();
  // Each sub-command is created just before it runs and destroyed before the next one is made.
  for (const auto& f : subs)
    if (auto c = f(facade())) c->execute(note);
}

}  // namespace vomp::mvc
