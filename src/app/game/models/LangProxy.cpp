/*
 * Loads the texts of a language and serves them through static lookups on one current instance. A
 * weak slot points at that instance while the facade holds it. A reload fills a new object first
 * and makes it current only afterwards, so lookups see the old texts until the new ones are
 * complete. Call install before the getInstance functions, because they copy the facade and the
 * sources from the current instance. The saved language is only stored and returned here; loading
 * does not consult it.
 */
#include "app/game/models/LangProxy.h"

#include <array>
#include <fstream>
#include <sstream>

#include "app/game/models/LangFile.h"
#include "app/utils/CurrencyFormatterEx.h"
#include "mvc/Facade.h"
#include "platform/Storage.h"

namespace vomp::app {

namespace {

// The slot is weak and so keeps no instance alive: once the last owner lets go, lock() gives null
// and the lookups answer with empty texts.
std::weak_ptr<LangProxy>& currentSlot() {
  static std::weak_ptr<LangProxy> slot;
  return slot;
}

// Only these codes name files; any other code (from the store, a picker or the device) falls back
// to English, which also keeps arbitrary text out of the file names.
bool hasFiles(std::string_view lang) {
  return lang == "en" || lang == "ru";
}

// Cuts the tag at its first separator, so "ru-RU" and "ru_RU.UTF-8" both give "ru"; a tag without
// one is kept whole.
std::string languagePart(std::string_view locale) {
  const auto end = locale.find_first_of("-_.@");
  return std::string(locale.substr(0, end));
}

}  // namespace

LangProxy::LangProxy(mvc::Facade& facade, LangSources sources)
    : mvc::Proxy(facade, NAME), sources_(std::move(sources)) {}

std::shared_ptr<LangProxy> LangProxy::current() {
  return currentSlot().lock();
}

// Registration comes before the slot is set: if replacing the old proxy runs its onRemove, the
// slot is cleared then, and the assignment must come after that.
void LangProxy::makeCurrent(const std::shared_ptr<LangProxy>& instance) {
  instance->facade().registerProxy(instance);
  currentSlot() = instance;
}

void LangProxy::onRemove() {
  // The check lets an instance that has already been superseded be removed without clearing its
  // successor's slot.
  if (current().get() == this) currentSlot().reset();
}

std::shared_ptr<LangProxy> LangProxy::install(mvc::Facade& facade, LangSources sources) {
  auto instance = std::make_shared<LangProxy>(facade, std::move(sources));
  makeCurrent(instance);
  return instance;
}

std::shared_ptr<LangProxy> LangProxy::getInstance2(std::string_view game, std::string_view lang,
                                                   bool alternateSymbol) {
  auto cur = current();
  if (!cur) return nullptr;
  // An empty lang accepts whatever language is loaded. After a device-default load curlang is "",
  // so asking for "en" by name reloads even if the default was English.
  const bool same = cur->loaded_ && cur->curgame == game &&
                    (lang.empty() || lang == cur->curlang) &&
                    cur->alternateSymbol == alternateSymbol;
  if (same) return cur;
  auto next = std::make_shared<LangProxy>(cur->facade(), cur->sources_);
  next->curgame = std::string(game);
  next->curlang = std::string(lang);
  next->alternateSymbol = alternateSymbol;
  // The old instance is still current here, and load() reads the device locale through it.
  next->load();
  makeCurrent(next);
  return next;
}

void LangProxy::load() {
  std::string language = curlang.empty() ? getDefaultLangPrefixFor() : curlang;
  if (!hasFiles(language)) {
    language = default_lang;
    if (!curlang.empty()) curlang = language;
  }
  // For "ru" and the game "vomp" the files are LangProxy_ru_XML and LangProxy_ru_common_XML; any
  // other game name selects LangProxy_ru_XML_kesta as the first one.
  const std::string base = "LangProxy_" + language;
  const std::string gameFile = base + (curgame == "vomp" ? "_XML" : "_XML_kesta");

  LangFile game;
  if (auto text = readLangFile(gameFile)) parseLangFile(*text, game);
  for (auto& [key, text] : game.strings) LStrings[key] = std::move(text);
  // The symbol comes from the game file alone; a csymbol element in the common file reaches
  // LStrings but not these two fields.
  const LangFile::Symbol& symbol = alternateSymbol ? game.csymbol2 : game.csymbol;
  csymbol = symbol.value;
  csymbol_append = symbol.append;

  // The common file is read last so that its texts win over the game file's.
  LangFile common;
  if (auto text = readLangFile(base + "_common_XML")) parseLangFile(*text, common);
  for (auto& [key, text] : common.strings) LStrings[key] = std::move(text);
  // Set whether or not the files could be read, so it marks a finished attempt rather than a
  // success.
  loaded_ = true;
}

std::optional<std::string> LangProxy::readLangFile(const std::string& name) const {
  if (sources_.readFile) return sources_.readFile(name);
  std::ifstream in(sources_.directory / (name + ".xml"), std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return text.str();
}

// The new instance leaves curgame empty, so the next getInstance2 call that names a game finds a
// mismatch and loads from the language files again.
std::shared_ptr<LangProxy> LangProxy::getInstance(std::string_view fileText) {
  auto cur = current();
  if (!cur || fileText.empty()) return cur;
  auto next = std::make_shared<LangProxy>(cur->facade(), cur->sources_);
  LangFile file;
  parseLangFile(fileText, file);
  for (auto& [key, text] : file.strings) next->LStrings[key] = std::move(text);
  next->csymbol = file.csymbol.value;
  next->csymbol_append = file.csymbol.append;
  next->shoplang_ = file.shoplang;
  next->loaded_ = true;
  makeCurrent(next);
  return next;
}

std::string LangProxy::getString(std::string_view key) {
  // A copy: a reload releases the old instance, so a reference into it would not outlive it.
  auto cur = current();
  if (!cur) return {};
  auto it = cur->LStrings.find(key);
  return it == cur->LStrings.end() ? std::string() : it->second;
}

std::string LangProxy::getSavedLang() {
  auto cur = current();
  if (!cur || !cur->sources_.storage) return {};
  const core::Value saved = cur->sources_.storage->data(SETTINGS_STORE).get(SAVED_LANG_KEY);
  return saved.isString() ? saved.asString() : std::string();
}

// Saving does not switch the texts; they change only when getInstance2 is asked for the language.
void LangProxy::setSavedLang(std::string_view lang) {
  auto cur = current();
  if (!cur || !cur->sources_.storage) return;
  cur->sources_.storage->data(SETTINGS_STORE).set(SAVED_LANG_KEY, std::string(lang));
  cur->sources_.storage->flush(SETTINGS_STORE);
}

std::string LangProxy::getDefaultLangPrefixFor(std::string_view lang) {
  std::string code(lang);
  if (code.empty()) {
    auto cur = current();
    if (cur && cur->sources_.deviceLocale) code = languagePart(cur->sources_.deviceLocale());
  }
  // An argument is compared whole, while a device locale has been cut before this point. "uk-Cyrl"
  // can therefore match only as an argument.
  static constexpr std::array<std::string_view, 7> kRussian = {"ru", "uk", "be",     "kk",
                                                               "ky", "uz", "uk-Cyrl"};
  for (auto ru : kRussian)
    if (code == ru) return "ru";
  return default_lang;
}

// Each value has to be a code that hasFiles accepts, otherwise picking it would load English.
core::Value LangProxy::availableLangs() {
  return core::Value::list({core::Value::object({{"value", "en"}, {"label", "English"}}),
                            core::Value::object({{"value", "ru"}, {"label", "Русский"}})});
}

std::string LangProxy::lang() {
  auto cur = current();
  return cur ? cur->shoplang_ : std::string();
}

// Changes the current instance only; one built later takes its symbol from the language text
// again.
void LangProxy::applyInterfaceConfig(const core::Value& config) {
  auto cur = current();
  if (!cur) return;
  const core::Value symbol = config.get("csymbol");
  if (symbol.isString() && !symbol.asString().empty()) cur->csymbol = symbol.asString();
  const core::Value append = config.get("csymbol_append");
  // Tests presence, not truth, so a value that appendFlag turns down is still stored, as "0".
  if (core::defined(append))
    cur->csymbol_append = CurrencyFormatterEx::appendFlag(append) ? "1" : "0";
}

}  // namespace vomp::app
