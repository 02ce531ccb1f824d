#pragma once

#include <string>
#include <vector>

#include "mvc/Notification.h"
#include "mvc/Notifier.h"

namespace vomp::mvc {

// A view binder: lists the notifications it handles and turns view events into
// notifications or proxy calls. Subclasses hold their view component typed.
class Mediator : public Notifier {
 public:
  Mediator(Facade& facade, std::string name) : Notifier(facade), name_(std::move(name)) {}
  const std::string& getMediatorName() const { return name_; }
  virtual std::vector<std::string> listNotificationInterests() const { return {}; }
  virtual void handleNotification(const Notification&) {}
  virtual void onRegister() {}
  virtual void onRemove() {}

 private:
  std::string name_;
};

}  // namespace vomp::mvc
