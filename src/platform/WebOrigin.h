#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vomp::platform {

// The scheme, host and port of an http(s) address (the port filled in from the scheme when the
// address names none); nothing for any other address.
struct WebOrigin {
  std::string scheme;  // "http" or "https"
  std::string host;    // lower-case
  int port = 0;

  bool operator==(const WebOrigin&) const = default;
};

std::optional<WebOrigin> webOrigin(std::string_view url);

}  // namespace vomp::platform
