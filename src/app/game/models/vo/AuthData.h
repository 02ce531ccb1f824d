#pragma once

#include <cstdint>
#include <string>

namespace vomp::app {

// The authentication record of the current account.
struct AuthData {
  std::int32_t type = 0;  // 0 web log-in (guest, social network, Pellix), 1 e-mail and password
  std::string login;
  std::string pass;
  std::string network;
  std::string uid;
  std::string access_token;
  std::string refresh_token;
  double expire_date = 0;  // seconds since the epoch, with a fraction
  std::string nick;        // the typed guest name of a first guest log-in; never stored
};

}  // namespace vomp::app
