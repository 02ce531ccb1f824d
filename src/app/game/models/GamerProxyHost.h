#pragma once

#include <string>

#include "core/Value.h"

namespace vomp::app {

// What the game state needs from the game-server session: the per-network local store of the
// player's preferences, the host-page bridge and the money text's currency symbol. The session
// implements it and hands it to `GamerProxy::setHost`; without a host the store reads empty,
// writes go nowhere and posts do nothing, as on a phone without a hosting page.
class GamerProxyHost {
 public:
  virtual ~GamerProxyHost() = default;
  // A key of the per-network store ("vomp_" + network); undefined when absent.
  virtual core::Value readPreference(const std::string& key) = 0;
  // Writes the key and flushes the store at once.
  virtual void writePreference(const std::string& key, const core::Value& value) = 0;
  // The host page's wall post for a post key ("millioner", "full_bank").
  virtual void wallPost(const std::string& key) = 0;
  // The symbol money texts carry ("$", " R" ...).
  virtual std::string currencySymbol() = 0;
};

}  // namespace vomp::app
