#pragma once

#include <functional>
#include <string>

#include "core/Value.h"

namespace vomp::platform {

// The functions of a web page that hosts the client, and the page's calls into it. A client on a
// phone or a desktop has no hosting page: `NoPageBridge` answers for it.
class PageBridge {
 public:
  // The page's call into the client: a command word and its data.
  using Callback = std::function<void(const std::string& command, const core::Value& data)>;

  virtual ~PageBridge() = default;
  // Whether a hosting page exists at all.
  virtual bool available() const = 0;
  // Calls the page's function `name` with `args` (a list); without a page nothing happens.
  virtual void call(const std::string& name, const core::Value& args) = 0;
  // Lets the page call the client's function `name`.
  virtual void addCallback(const std::string& name, Callback fn) = 0;
  // A parameter the page started the client with; undefined when absent.
  virtual core::Value parameter(const std::string& name) const = 0;
};

// No hosting page: every call does nothing and no parameter is set.
class NoPageBridge final : public PageBridge {
 public:
  bool available() const override { return false; }
  void call(const std::string&, const core::Value&) override {}
  void addCallback(const std::string&, Callback) override {}
  core::Value parameter(const std::string&) const override { return {}; }
};

}  // namespace vomp::platform
