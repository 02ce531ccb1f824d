#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vomp::platform {

// Digests and Base64 over OpenSSL's libcrypto. Inputs and outputs are byte strings.
std::string md5Hex(std::string_view data);   // 32 lower-case hex digits
std::string sha1(std::string_view data);     // 20 raw bytes
std::string sha1Hex(std::string_view data);  // 40 lower-case hex digits
std::string base64Encode(std::string_view data);
// Standard alphabet with padding; whitespace is skipped. None for malformed input.
std::optional<std::string> base64Decode(std::string_view text);
std::string toHex(std::string_view bytes);

}  // namespace vomp::platform
