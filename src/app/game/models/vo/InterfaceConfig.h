#pragma once

#include <string>

#include "core/Value.h"

namespace vomp::app {

// The client configuration of the first-variables answer ("config"). Each flag is read the way
// its consumer tests it: some count only when exactly true, some when truthy, the rate offers
// when equal to 1 as a number or its text. `raw` is the record as the server sent it, which is
// also the body of "update_interface_config".
struct InterfaceConfig {
  std::string shopServiceURL;
  bool chat_enabled = false;             // truthy
  bool useBonusForExistFriends = false;  // exactly true
  bool useFriendsAndRates = false;       // exactly true
  bool showrateios = false;              // equal to 1
  bool showrateiandroid = false;         // equal to 1
  std::string csymbol;                   // empty: the language file's symbol stays
  bool hasCsymbolAppend = false;         // csymbol_append was sent (defined)
  bool csymbol_append = false;           // its truth value: the symbol follows the amount
  bool useLogo = false;                  // exactly true
  bool useGifts = false;                 // exactly true
  core::Value raw = core::Value::map();

  // A record of any shape: a field of the wrong kind counts as absent.
  static InterfaceConfig fromValue(const core::Value& config);
};

}  // namespace vomp::app
