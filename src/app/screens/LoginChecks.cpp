/*
 * Returns nothing for good input or the first failure found, in a fixed order of tests, so a form
 * shows one error at a time. Emptiness is tested before length, giving an empty field its own key.
 */
#include "app/screens/LoginChecks.h"

#include "core/Text.h"

namespace vomp::app::LoginChecks {

std::string withoutSpaces(const std::string& s) {
  std::string out;
  for (char c : s)
    if (c != ' ') out += c;
  return out;
}

std::optional<InputError> emailLogin(const std::string& email, const std::string& password) {
  if (email.empty()) return InputError{InputError::Field::Email, "lerroremail"};
  if (password.empty()) return InputError{InputError::Field::Password, "lerrorpass"};
  return std::nullopt;
}

std::optional<InputError> email(const std::string& e) {
  if (e.empty()) return InputError{InputError::Field::Email, "lerroremail"};
  if (core::utf8Length(e) < 4 || e.find('@') == std::string::npos)
    return InputError{InputError::Field::Email, "lerroremail1"};
  return std::nullopt;
}

// Both strings are changed in place, the confirmation only once the password has passed. "ab cd
// efg" counts as 7 characters after the removal and fails with "lerrorepass1".
std::optional<InputError> registration(const std::string& e, std::string& password,
                                       std::string& confirmation) {
  if (auto bad = email(e)) return bad;
  password = withoutSpaces(password);
  if (password.empty()) return InputError{InputError::Field::Password, "lerrorepass"};
  if (core::utf8Length(password) < 8)
    return InputError{InputError::Field::Password, "lerrorepass1"};
  confirmation = withoutSpaces(confirmation);
  if (password != confirmation) return InputError{InputError::Field::Confirmation, "lerrorepass2"};
  return std::nullopt;
}

std::optional<InputError> guestName(const std::string& name) {
  if (name.empty()) return InputError{InputError::Field::Name, "lerrorsendprompt"};
  const std::size_t n = core::utf8Length(name);
  // The measured length travels with the error: 21 characters give length 21, while exactly 20
  // pass.
  if (n > 20) return InputError{InputError::Field::Name, "lerrorsendprompt2", n};
  return std::nullopt;
}

}  // namespace vomp::app::LoginChecks
