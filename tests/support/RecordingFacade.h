#pragma once

// A facade that records every notification it delivers, for tests that check sequences.

#include <algorithm>
#include <string>
#include <vector>

#include "core/Value.h"
#include "mvc/Facade.h"
#include "mvc/Notification.h"

namespace vomp::testing {

template <class Base = mvc::Facade>
class RecordingFacade : public Base {
 public:
  struct Entry {
    std::string name, type;
    core::Value body;
    // "name" or "name:type".
    std::string key() const { return type.empty() ? name : name + ":" + type; }
  };

  void notifyObservers(const mvc::Notification& n) override {
    log.push_back({n.getName(), n.getType(), n.getBody()});
    if (onNote) onNote(n);
    Base::notifyObservers(n);
  }

  std::vector<std::string> keys() const {
    std::vector<std::string> out;
    for (const auto& e : log) out.push_back(e.key());
    return out;
  }
  // How many were delivered under this name (or "name:type").
  int count(const std::string& key) const {
    return static_cast<int>(std::count_if(
        log.begin(), log.end(), [&](const Entry& e) { return e.name == key || e.key() == key; }));
  }
  bool sent(const std::string& key) const { return count(key) > 0; }
  // The body of the first delivery under this name (or "name:type"); undefined when none.
  core::Value bodyOf(const std::string& key) const {
    for (const auto& e : log)
      if (e.name == key || e.key() == key) return e.body;
    return core::Value();
  }
  void clear() { log.clear(); }

  std::vector<Entry> log;
  std::function<void(const mvc::Notification&)> onNote;
};

}  // namespace vomp::testing
