/*
 * Turns the server's configuration record into typed fields, keeping the default for a text of the
 * wrong kind.
 */
#include "app/game/models/vo/InterfaceConfig.h"

namespace vomp::app {

using core::Value;

namespace {

// A number 1 or the text "true" does not count here, unlike with truthy.
bool exactlyTrue(const Value& v) {
  return v.isBool() && v.asBool();
}

}  // namespace

InterfaceConfig InterfaceConfig::fromValue(const Value& config) {
  InterfaceConfig c;
  // Without a record, raw stays an empty map and each flag stays false.
  if (!config.isMap()) return c;
  c.raw = config;
  const Value shop = config.get("shopServiceURL");
  if (shop.isString()) c.shopServiceURL = shop.asString();
  c.chat_enabled = core::truthy(config.get("chat_enabled"));
  c.useBonusForExistFriends = exactlyTrue(config.get("useBonusForExistFriends"));
  c.useFriendsAndRates = exactlyTrue(config.get("useFriendsAndRates"));
  c.showrateios = core::looseEquals(config.get("showrateios"), Value(1));
  c.showrateiandroid = core::looseEquals(config.get("showrateiandroid"), Value(1));
  const Value symbol = config.get("csymbol");
  if (symbol.isString()) c.csymbol = symbol.asString();
  const Value append = config.get("csymbol_append");
  // Kept apart from the value, so that a sent false can be told from a field that was not sent.
  c.hasCsymbolAppend = core::defined(append);
  c.csymbol_append = core::truthy(append);
  c.useLogo = exactlyTrue(config.get("useLogo"));
  c.useGifts = exactlyTrue(config.get("useGifts"));
  return c;
}

}  // namespace vomp::app
