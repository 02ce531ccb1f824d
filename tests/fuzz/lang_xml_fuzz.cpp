// Any byte string handed to the language file reader either parses or is refused, never crashes;
// what it reads keeps its promises (keys are element names, texts have no white space at their
// ends), and the same text loaded as the current language answers lookups and substitutions.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/game/models/L.h"
#include "app/game/models/LangFile.h"
#include "app/game/models/LangProxy.h"
#include "mvc/Facade.h"

namespace {

bool isXmlSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vomp::app;
  const std::string text(reinterpret_cast<const char*>(data), size);

  LangFile file;
  std::string error;
  parseLangFile(text, file, &error);
  for (const auto& [key, value] : file.strings) {
    if (key.empty()) std::abort();
    if (!value.empty() && (isXmlSpace(value.front()) || isXmlSpace(value.back()))) std::abort();
  }

  static vomp::mvc::Facade facade;
  static const bool installed = (LangProxy::install(facade, LangSources{}), true);
  (void)installed;
  if (text.empty()) return 0;
  auto lang = LangProxy::getInstance(text);
  if (!lang) std::abort();
  for (const auto& [key, value] : file.strings) {
    if (LangProxy::getString(key).empty() && !lang->LStrings.count(key)) std::abort();
    L::s(key, "{2}", 1234.5, "x");
  }
  return 0;
}
