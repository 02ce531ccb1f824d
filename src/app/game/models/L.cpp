/*
 * Looks up a text in the current language and puts the arguments into its numbered placeholders.
 */
#include "app/game/models/L.h"

#include "app/game/models/LangProxy.h"

namespace vomp::app {

std::string L::fill(std::string_view key, std::initializer_list<core::Value> args) {
  return substitute(LangProxy::getString(key), args);
}

std::string L::substitute(std::string text, std::initializer_list<core::Value> args) {
  int i = 1;
  for (const auto& arg : args) {
    const std::string placeholder = "{" + std::to_string(i++) + "}";
    const auto at = text.find(placeholder);
    // The search also covers text already inserted: "{1} of {2}" with "{2}" and "x" ends as "x of
    // {2}".
    if (at != std::string::npos) text.replace(at, placeholder.size(), core::toText(arg));
  }
  return text;
}

}  // namespace vomp::app
