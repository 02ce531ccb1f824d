#include "net/amf/NetConnectionSingleton.h"

namespace vomp::net::amf {

namespace {

std::uint64_t budgetSetting(const platform::Settings& settings) {
  const double bytes = settings.getNumber(NetConnectionSingleton::DECODE_BUDGET_SETTING,
                                          static_cast<double>(kDefaultDecodeBudget));
  // Nonsense (not a number, zero or less) keeps the default rather than refusing every answer.
  if (!(bytes >= 1) || bytes > 1e18) return kDefaultDecodeBudget;
  return static_cast<std::uint64_t>(bytes);
}

}  // namespace

NetConnectionSingleton::NetConnectionSingleton(platform::HttpClient& client,
                                               platform::Scheduler& scheduler,
                                               double callTimeoutSeconds,
                                               std::uint64_t decodeBudget)
    : factory_([&client, &scheduler, callTimeoutSeconds, decodeBudget](const std::string& address) {
        return std::make_shared<NetConnection>(client, scheduler, address, callTimeoutSeconds,
                                               decodeBudget);
      }) {}

NetConnectionSingleton::NetConnectionSingleton(platform::HttpClient& client,
                                               platform::Scheduler& scheduler,
                                               const platform::Settings& settings)
    : NetConnectionSingleton(
          client, scheduler,
          settings.getNumber(CALL_TIMEOUT_SETTING, NetConnection::kDefaultCallTimeoutSeconds),
          budgetSetting(settings)) {}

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
