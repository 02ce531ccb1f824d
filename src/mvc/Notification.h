#pragma once

#include <any>
#include <string>
#include <utility>

#include "core/Value.h"

namespace vomp::mvc {

// A name, an optional body and an optional type string. The body is either a
// record (`Value`) or, for the few notifications that carry a typed object
// (a view, a request object), that object held in `object`.
class Notification {
 public:
  explicit Notification(std::string name, core::Value body = {}, std::string type = {})
      : name_(std::move(name)), body_(std::move(body)), type_(std::move(type)) {}
  Notification(std::string name, core::Value body, std::string type, std::any object)
      : name_(std::move(name)),
        body_(std::move(body)),
        type_(std::move(type)),
        object_(std::move(object)) {}

  const std::string& getName() const { return name_; }
  const core::Value& getBody() const { return body_; }
  const std::string& getType() const { return type_; }
  const std::any& getObject() const { return object_; }
  bool hasObject() const { return object_.has_value(); }

  // The typed body, or nullptr when the notification carries another kind.
  template <class T>
  const T* objectAs() const {
    return std::any_cast<T>(&object_);
  }

 private:
  std::string name_;
  core::Value body_;
  std::string type_;
  std::any object_;
};

}  // namespace vomp::mvc
