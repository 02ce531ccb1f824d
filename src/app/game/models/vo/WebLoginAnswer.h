#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/WebOrigin.h"

namespace vomp::app {

// The name-value pairs that a log-in page puts behind the marker "hinfo" in the address of its
// last page. All values are text; a field the page left out is empty.
struct WebLoginAnswer {
  static constexpr const char* MARKER = "hinfo";

  std::string error;
  std::string scc;
  std::string access_token;
  std::string refresh_token;
  std::string uid;
  std::string expires_in;
  std::string emessage;
  bool hasError = false;  // the page named `error` at all

  // Only the text "0" is a success; "00", "" or a missing field are failures.
  bool success() const { return hasError && error == "0"; }

  // The answer of a finished page address: nothing without the marker; otherwise the text that
  // starts one separator character after the first marker, read as a form-encoded query (the
  // values of a repeated name are joined by ",").
  static std::optional<WebLoginAnswer> fromLocation(const std::string& address);
};

// Whether an answer at `address` may be believed: only http(s) pages whose scheme, host and port
// are one of `trusted` (addresses or bare origins of the configured web host and Pellix pages).
bool answerFromTrustedPage(const std::string& address, const std::vector<std::string>& trusted);

}  // namespace vomp::app
