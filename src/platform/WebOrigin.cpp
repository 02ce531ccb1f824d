/*
 * Reduces a URL to a lower-cased scheme and host plus the port in effect, so that two addresses on
 * one origin compare equal.
 */
#include "platform/WebOrigin.h"

#include <boost/url/parse.hpp>

#include "core/Text.h"

namespace vomp::platform {

std::optional<WebOrigin> webOrigin(std::string_view url) {
  auto parsed = boost::urls::parse_uri(url);
  if (!parsed || !parsed->has_authority()) return std::nullopt;
  WebOrigin o;
  o.scheme = core::toLower(std::string(parsed->scheme()));
  if (o.scheme != "http" && o.scheme != "https") return std::nullopt;
  o.host = core::toLower(std::string(parsed->encoded_host()));
  if (o.host.empty()) return std::nullopt;
  if (parsed->has_port()) {
    if (parsed->port().empty()) return std::nullopt;
    o.port = parsed->port_number();
    // port_number() also gives 0 for a number too large for a port, such as 70000.
    if (o.port == 0) return std::nullopt;
  } else {
    o.port = o.scheme == "https" ? 443 : 80;
  }
  return o;
}

}  // namespace vomp::platform
