#include "net/amf/NetConnectionSingleton.h"

namespace vomp::net::amf {

NetConnectionSingleton::NetConnectionSingleton(platform::HttpClient& client,
                                               platform::Scheduler& scheduler,
                                               double callTimeoutSeconds)
    : factory_([&client, &scheduler, callTimeoutSeconds](const std::string& address) {
        return std::make_shared<NetConnection>(client, scheduler, address, callTimeoutSeconds);
      }) {}

NetConnectionSingleton::NetConnectionSingleton(platform::HttpClient& client,
                                               platform::Scheduler& scheduler,
                                               const platform::Settings& settings)
    : NetConnectionSingleton(
          client, scheduler,
          settings.getNumber(CALL_TIMEOUT_SETTING, NetConnection::kDefaultCallTimeoutSeconds)) {}

std::shared_ptr<NetConnection> NetConnectionSingleton::getNetConnection(const std::string& address,
                                                                        const std::string& key) {
  auto& slot = connections_[key];
  // A key whose connection was made for another gateway also gets a new one,
  // or its calls would keep going to the old address.
  if (!slot || address != address_ || slot->uri() != address) slot = factory_(address);
  address_ = address;
  return slot;
}

}  // namespace vomp::net::amf
