#pragma once

#include <any>
#include <string>

#include "core/Value.h"

namespace vomp::mvc {

class Facade;

// Base of everything that lives in a facade: it holds the facade by reference
// and can send notifications through it.
class Notifier {
 public:
  explicit Notifier(Facade& facade) : facade_(&facade) {}
  virtual ~Notifier() = default;
  Notifier(const Notifier&) = delete;
  Notifier& operator=(const Notifier&) = delete;

  Facade& facade() const { return *facade_; }
  void sendNotification(const std::string& name, core::Value body = {},
                        const std::string& type = {}) const;
  void sendNotificationObject(const std::string& name, std::any object,
                              const std::string& type = {}, core::Value body = {}) const;

 private:
  Facade* facade_;
};

}  // namespace vomp::mvc
