/*
 * Reads the result of a web log-in from the address of the page it ended on. fromLocation parses
 * the pairs behind the marker, and answerFromTrustedPage separately tells whether the page's
 * origin is accepted, so a parsed answer says nothing about its source.
 */
#include "app/game/models/vo/WebLoginAnswer.h"

#include "core/Text.h"

namespace vomp::app {

std::optional<WebLoginAnswer> WebLoginAnswer::fromLocation(const std::string& address) {
  const std::size_t at = address.find(MARKER);
  if (at == std::string::npos) return std::nullopt;
  WebLoginAnswer a;
  // The marker's 5 characters plus one separator: in "#hinfo?error=0" `at` is 1, `start` is 7 and
  // "error=0" is read.
  const std::size_t start = at + 6;
  if (start >= address.size()) return a;
  // A name given twice holds both values joined by ",", as the page's own platform reads such a
  // query: a doubled `error` is never the text "0".
  std::vector<std::pair<std::string, std::string>> fields;
  for (auto& [name, value] : core::formDecode(std::string_view(address).substr(start))) {
    bool merged = false;
    for (auto& f : fields) {
      if (f.first != name) continue;
      // "error=0&error=0" becomes "0,0", which success() refuses.
      f.second += "," + value;
      merged = true;
      break;
    }
    if (!merged) fields.emplace_back(name, value);
  }
  for (const auto& [name, value] : fields) {
    if (name == "error") {
      a.error = value;
      a.hasError = true;
    } else if (name == "scc") {
      a.scc = value;
    } else if (name == "access_token") {
      a.access_token = value;
    } else if (name == "refresh_token") {
      a.refresh_token = value;
    } else if (name == "uid") {
      a.uid = value;
    } else if (name == "expires_in") {
      a.expires_in = value;
    } else if (name == "emessage") {
      a.emessage = value;
    }
  }
  return a;
}

bool answerFromTrustedPage(const std::string& address, const std::vector<std::string>& trusted) {
  const auto origin = platform::webOrigin(address);
  if (!origin) return false;
  for (const std::string& t : trusted) {
    // An entry that yields no origin matches nothing.
    const auto o = platform::webOrigin(t);
    if (o && *o == *origin) return true;
  }
  return false;
}

}  // namespace vomp::app
