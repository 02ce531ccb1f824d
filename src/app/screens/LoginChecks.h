#pragma once

#include <optional>
#include <string>

namespace vomp::app {

// The input checks of the log-in screens, each stopping at the first failure with the language
// key of its error and the field it belongs to. Lengths count code points.
struct InputError {
  enum class Field { Email, Password, Confirmation, Name };
  Field field;
  std::string key;
  std::size_t length = 0;  // the name's length, for the too-long error

  bool operator==(const InputError&) const = default;
};

namespace LoginChecks {

// The log-in screen: both fields filled in; format and length are the web host's.
std::optional<InputError> emailLogin(const std::string& email, const std::string& password);
// An e-mail of at least 4 characters holding "@" (registration and recovery).
std::optional<InputError> email(const std::string& email);
// Registration. The password loses every space, in the field itself; the confirmation is
// compared after the same removal, so that the two read alike.
std::optional<InputError> registration(const std::string& email, std::string& password,
                                       std::string& confirmation);
// The guest name: not empty, at most 20 characters; spaces count and are kept.
std::optional<InputError> guestName(const std::string& name);

std::string withoutSpaces(const std::string& s);

}  // namespace LoginChecks

}  // namespace vomp::app
