/*
 * Answers each lookup in layers: the environment first, then values from the file or set(), then
 * the registered defaults. The typed getters all go through get() and convert what it returns,
 * using the caller's fallback when nothing is defined. The environment is read again at each
 * lookup, while the other two layers live in the object's maps.
 */
#include "platform/Settings.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "core/Json.h"

namespace vomp::platform {

using core::Value;

bool Settings::loadFile(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return true;
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Value parsed;
  std::string err;
  // The whole text is parsed before any value is merged, so a bad file changes nothing. Valid JSON
  // of another type, such as [1], also ends here.
  if (!core::parseJson(text, parsed, &err) || !parsed.isMap()) {
    if (error) *error = path + ": " + (err.empty() ? "not a JSON object" : err);
    return false;
  }
  // Keys already in values_ are overwritten, so the later of loadFile() and set() wins.
  for (const auto& [k, v] : parsed.entries()) values_.set(k, v);
  return true;
}

std::string Settings::defaultPath() {
  // An empty variable counts as unset, here and below.
  if (const char* p = std::getenv("VOMP_SETTINGS"); p && *p) return p;
  // Built by appending rather than assigning a literal (GCC 12 warns falsely on that at -O3).
  std::string path;
  if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x) {
    path.append(x);
  } else if (const char* h = std::getenv("HOME"); h && *h) {
    path.append(h).append("/.config");
  } else {
    path.append(".");
  }
  return path.append("/vomp-mobile/settings.json");
}

void Settings::setDefault(std::string_view key, Value value) {
  defaults_.set(std::string(key), std::move(value));
}

void Settings::set(std::string_view key, Value value) {
  values_.set(std::string(key), std::move(value));
}

std::string Settings::envName(std::string_view key) {
  std::string name = "VOMP_";
  for (char c : key) {
    // std::isalnum and std::toupper are undefined for negative char values, hence the cast.
    unsigned char u = static_cast<unsigned char>(c);
    name += std::isalnum(u) ? static_cast<char>(std::toupper(u)) : '_';
  }
  return name;
}

Value Settings::get(std::string_view key) const {
  // A variable that is set but empty still wins over the file.
  if (const char* e = std::getenv(envName(key).c_str())) return Value(std::string(e));
  std::string k(key);
  if (values_.has(k)) return values_.get(k);
  if (defaults_.has(k)) return defaults_.get(k);
  return Value();
}

bool Settings::has(std::string_view key) const {
  return core::defined(get(key));
}

std::string Settings::getString(std::string_view key, std::string_view def) const {
  Value v = get(key);
  return core::defined(v) ? core::toText(v) : std::string(def);
}

double Settings::getNumber(std::string_view key, double def) const {
  Value v = get(key);
  if (!core::defined(v)) return def;
  double d = core::toNumber(v);
  return d == d ? d : def;  // NaN (unparsable text) falls back to the default
}

bool Settings::getBool(std::string_view key, bool def) const {
  Value v = get(key);
  if (!core::defined(v)) return def;
  // Environment values arrive as text, so the words for off are matched here, in lower case only;
  // other non-empty text is true.
  if (v.isString()) {
    std::string s = v.asString();
    if (s == "0" || s == "false" || s == "no" || s == "off" || s.empty()) return false;
    return true;
  }
  return core::truthy(v);
}

}  // namespace vomp::platform
