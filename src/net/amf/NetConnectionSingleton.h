#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "net/amf/NetConnection.h"
#include "platform/Settings.h"

namespace vomp::net::amf {

// The registry of remoting connections, one per key (the game code), with one
// remembered gateway address shared by all keys: a key gets a new connection
// when it has none, when the address differs from the last one asked for, or
// when its connection was made for another address.
// One registry lives with the session rather than as a process global.
class NetConnectionSingleton {
 public:
  // The setting that holds the per-call time-out in seconds.
  static constexpr const char* CALL_TIMEOUT_SETTING = "amf_call_timeout";
  // The setting that holds the most bytes one answer may decode to (64 MiB when unset).
  static constexpr const char* DECODE_BUDGET_SETTING = "amf_decode_budget";
  using Factory = std::function<std::shared_ptr<NetConnection>(const std::string& address)>;

  NetConnectionSingleton(platform::HttpClient& client, platform::Scheduler& scheduler,
                         double callTimeoutSeconds = NetConnection::kDefaultCallTimeoutSeconds,
                         std::uint64_t decodeBudget = kDefaultDecodeBudget);
  // The time-out comes from CALL_TIMEOUT_SETTING (30 s when unset), the budget from
  // DECODE_BUDGET_SETTING.
  NetConnectionSingleton(platform::HttpClient& client, platform::Scheduler& scheduler,
                         const platform::Settings& settings);
  explicit NetConnectionSingleton(Factory factory) : factory_(std::move(factory)) {}

  std::shared_ptr<NetConnection> getNetConnection(const std::string& address,
                                                  const std::string& key = "default");
  const std::string& rememberedAddress() const { return address_; }

 private:
  Factory factory_;
  std::map<std::string, std::shared_ptr<NetConnection>> connections_;
  std::string address_;
};

}  // namespace vomp::net::amf
