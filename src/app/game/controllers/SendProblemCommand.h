#pragma once

#include <string>

#include "core/Value.h"
#include "mvc/Command.h"

namespace vomp::app {

struct AuthData;

// Posts the user's problem report, with the account's identity and without its secrets, to the
// game web host and tells the user whether it arrived.
class SendProblemCommand : public mvc::Command {
 public:
  static constexpr const char* PATH = "/mobile/sendproblem/";

  using mvc::Command::Command;
  void execute(const mvc::Notification& note) override;

  // The form: {text, user}, where user is the JSON text of the account record with its password
  // and tokens blanked.
  static core::Value form(const std::string& text, const AuthData* auth);
};

}  // namespace vomp::app
