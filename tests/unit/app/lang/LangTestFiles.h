#pragma once

#include <map>
#include <optional>
#include <string>

#include "app/game/models/LangProxy.h"

namespace vomp::app::test {

// Language files held in memory, so each test states the texts it relies on.
inline LangSources memorySources(std::map<std::string, std::string> files,
                                 std::string deviceLocale = "en-US",
                                 platform::Storage* storage = nullptr) {
  LangSources sources;
  sources.readFile = [files =
                          std::move(files)](const std::string& name) -> std::optional<std::string> {
    auto it = files.find(name);
    if (it == files.end()) return std::nullopt;
    return it->second;
  };
  sources.deviceLocale = [deviceLocale] { return deviceLocale; };
  sources.storage = storage;
  return sources;
}

// A game file: the symbol elements, then the given key elements verbatim.
inline std::string gameFile(const std::string& lang, const std::string& symbol2,
                            const std::string& body) {
  return "<?xml version=\"1.0\" "
         "encoding=\"utf-8\"?><root><conf><realprizetournir>0</realprizetournir>"
         "<shoplang>" +
         lang +
         "</shoplang></conf><lang><csymbol value=\"$\" append=\"0\"/>"
         "<csymbol2 value=\"" +
         symbol2 + "\" append=\"1\"/>" + body + "</lang></root>";
}

inline std::string commonFile(const std::string& body) {
  return "<root><lang>" + body + "</lang></root>";
}

}  // namespace vomp::app::test
