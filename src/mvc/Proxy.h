#pragma once

#include <string>

#include "mvc/Notifier.h"

namespace vomp::mvc {

// A model: holds data and server access, registered under its name.
class Proxy : public Notifier {
 public:
  Proxy(Facade& facade, std::string name) : Notifier(facade), name_(std::move(name)) {}
  const std::string& getProxyName() const { return name_; }
  virtual void onRegister() {}
  virtual void onRemove() {}

 private:
  std::string name_;
};

}  // namespace vomp::mvc
