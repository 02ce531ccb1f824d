#pragma once

#include <string>
#include <string_view>

#include "core/Value.h"

namespace vomp::platform {

// Configuration the client reads at start-up: addresses, time-outs, keys and salts. Values come
// from, in rising priority, the defaults each component registers, a JSON settings file, and
// environment variables named VOMP_ plus the key in upper case with every other character as '_'
// ("web_host" -> VOMP_WEB_HOST). Secrets live here, never as literals at their point of use.
class Settings {
 public:
  Settings() = default;

  // Reads a JSON object from `path`. A missing file is not an error (defaults and the environment
  // still apply); a file that is not a JSON object is reported through `error` and ignored.
  bool loadFile(const std::string& path, std::string* error = nullptr);

  // The settings file named by VOMP_SETTINGS, else $XDG_CONFIG_HOME/vomp-mobile/settings.json
  // (~/.config/... when XDG_CONFIG_HOME is unset).
  static std::string defaultPath();

  // A default is used only when neither the file, the environment nor set() gave the key.
  void setDefault(std::string_view key, core::Value value);
  void set(std::string_view key, core::Value value);

  // The environment wins over everything else, so a test or a launcher can redirect any setting.
  core::Value get(std::string_view key) const;
  bool has(std::string_view key) const;
  std::string getString(std::string_view key, std::string_view def = "") const;
  double getNumber(std::string_view key, double def) const;
  bool getBool(std::string_view key, bool def) const;

  static std::string envName(std::string_view key);

 private:
  core::Value values_ = core::Value::map();
  core::Value defaults_ = core::Value::map();
};

}  // namespace vomp::platform
