#pragma once

#include <string>

#include "core/Value.h"

namespace vomp::mvc {
class Facade;
}

namespace vomp::app {

// The two requests of the Pellix account offer, run by the log-in command: registration of an
// e-mail address, and the check that the user confirmed it, which replaces the account.
struct CashAdvOffer {
  static constexpr const char* REGISTRATION_PATH = "/createadvusers/registration";
  static constexpr const char* CONFIRM_PATH = "/createadvusers/checkconfirm";

  static void create(mvc::Facade& facade, const std::string& email);
  static void check(mvc::Facade& facade, const std::string& email);

  // The note message for a refusal code: registration codes 1..6, confirmation codes 1..2.
  static std::string registrationError(int code);
  static std::string confirmationError(int code);
  // The request form: email, did, ndid, uid.
  static core::Value form(mvc::Facade& facade, const std::string& email);
};

}  // namespace vomp::app
