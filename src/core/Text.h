#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vomp::core {

// encodeURIComponent: letters, digits and -_.!~*'() stay, every other byte of
// the UTF-8 text becomes %XX (upper-case hex).
std::string encodeURIComponent(std::string_view s);
// decodeURIComponent; malformed escapes are kept as they stand.
std::string decodeURIComponent(std::string_view s);

using FormFields = std::vector<std::pair<std::string, std::string>>;
// application/x-www-form-urlencoded: space as '+', the rest as encodeURIComponent
// but for '!', '~', '*', '\'', '(', ')' which are escaped too, as browsers do.
std::string formEncode(const FormFields& fields);
FormFields formDecode(std::string_view body);

// Appends a query to an address with "?" or "&" as the address needs.
std::string queryJoin(std::string_view url, std::string_view query);

// Lengths and cuts count Unicode code points, never bytes.
std::size_t utf8Length(std::string_view s);
std::string utf8Truncate(std::string_view s, std::size_t maxCodePoints);

std::string trim(std::string_view s);
bool startsWith(std::string_view s, std::string_view prefix);
std::string toLower(std::string_view s);
std::vector<std::string> split(std::string_view s, char sep);

}  // namespace vomp::core
