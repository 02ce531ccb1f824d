#pragma once

// The language files of the source tree made current for the static lookups (L::s,
// LangProxy::getString), in a facade of their own, for view tests that build no client.

#include <string>

#include "app/game/models/LangProxy.h"
#include "mvc/Facade.h"

namespace vomp::testing {

struct ShippedLang {
  explicit ShippedLang(const std::string& lang, const std::string& game = "vomp") {
    app::LangSources sources;
    sources.directory = std::string(VOMP_SOURCE_DIR) + "/assets/lang";
    app::LangProxy::install(facade, sources);
    use(lang, game);
  }
  void use(const std::string& lang, const std::string& game = "vomp") {
    app::LangProxy::getInstance2(game, lang);
  }
  mvc::Facade facade;
};

}  // namespace vomp::testing
