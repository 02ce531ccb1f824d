#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/Value.h"
#include "mvc/Proxy.h"

namespace vomp::platform {
class Storage;
}

namespace vomp::app {

// Where the texts come from and where the chosen language is kept.
struct LangSources {
  // Folder of the six language files ("LangProxy_en_XML.xml" ...); used when readFile is empty.
  std::filesystem::path directory;
  // Optional reader of one file by its name without extension; nullopt when it cannot be read.
  std::function<std::optional<std::string>(const std::string& name)> readFile;
  // Language tag of the device ("ru-RU", "en_US.UTF-8", "uk"); empty when unknown.
  std::function<std::string()> deviceLocale;
  // Local stores; the saved language lives in the store "settings" under "lang". Not owned: it must
  // outlive the facade. Without one nothing is remembered.
  platform::Storage* storage = nullptr;
};

// The texts of one game, one language and one currency-symbol variant. Exactly one instance is
// current at a time; every reload builds a new one and registers it in the facade in place of the
// old one, so the facade owns it. The lookups are static because every view reads its texts through
// them without holding the facade; they see the instance most recently made current and answer
// empty texts when there is none (or its facade is gone).
class LangProxy : public mvc::Proxy {
 public:
  static constexpr const char* NAME = "LangProxy";
  static constexpr const char* default_lang = "en";
  static constexpr const char* SETTINGS_STORE = "settings";
  static constexpr const char* SAVED_LANG_KEY = "lang";

  LangProxy(mvc::Facade& facade, LangSources sources);

  // Fields of the instance. curlang is the language asked for, "" when the device default was
  // used, and "en" when the one asked for has no files.
  std::string curgame;  // "vomp" or "kesta"; "" before the first load
  std::string curlang;
  bool alternateSymbol = false;  // the symbol came from csymbol2 (Pellix accounts)
  std::string csymbol;           // currency symbol text
  std::string csymbol_append;    // "1": after the amount, "0": before it
  std::map<std::string, std::string, std::less<>> LStrings;

  // Makes an empty instance with these sources current in `facade`. Start-up calls it once, before
  // the first getInstance2.
  static std::shared_ptr<LangProxy> install(mvc::Facade& facade, LangSources sources);

  // The current instance, reloaded first when there is none loaded yet, or the game differs, or
  // `lang` is non-empty and differs from curlang, or the symbol variant differs. nullptr only
  // before install().
  static std::shared_ptr<LangProxy> getInstance2(std::string_view game = "vomp",
                                                 std::string_view lang = "",
                                                 bool alternateSymbol = false);
  // The current instance; given a language file text, a new current instance built from that one
  // text (its keys, its csymbol and its shoplang). nullptr only before install().
  static std::shared_ptr<LangProxy> getInstance(std::string_view fileText = "");

  // The key's text; "" without an instance, for a missing key or an empty text.
  static std::string getString(std::string_view key);

  // The saved language, "" when none was chosen.
  static std::string getSavedLang();
  // Saves the language and flushes the store at once.
  static void setSavedLang(std::string_view lang);
  // "ru" for the languages of the Russian-reading regions, "en" for English and anything else.
  // With no code, the language part of the device locale is mapped.
  static std::string getDefaultLangPrefixFor(std::string_view lang = "");

  // The languages offered to the user, in order: a list of {value, label}.
  static core::Value availableLangs();

  // The shoplang value of the last file read by getInstance(text); nothing else reads it.
  static std::string lang();

  // The currency part of the server's interface configuration: a non-empty text csymbol replaces
  // the symbol; a present csymbol_append replaces the position, stored as "1" (after) or "0"
  // (before) by the same truth rule as the money text, so a later network start that re-reads the
  // position keeps what the server said.
  static void applyInterfaceConfig(const core::Value& config);

  void onRemove() override;

 private:
  static std::shared_ptr<LangProxy> current();
  static void makeCurrent(const std::shared_ptr<LangProxy>& instance);
  std::optional<std::string> readLangFile(const std::string& name) const;
  void load();

  LangSources sources_;
  bool loaded_ = false;
  std::string shoplang_;
};

}  // namespace vomp::app
