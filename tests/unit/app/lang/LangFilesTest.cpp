// The six shipped language files: each parses, both languages of a file kind hold the same keys,
// every key the client reads has a text for both games in both languages, and a translation keeps
// the placeholders of its original.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/game/models/LangFile.h"

namespace vomp::app {
namespace {

// Built from the source directory, so the tests do not depend on where they are started.
const std::string kDir = std::string(VOMP_SOURCE_DIR) + "/assets/lang/";

// A file that can't be opened gives an empty string, which parseLangFile refuses, so load()
// reports it.
std::string readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Uses EXPECT because ASSERT can't leave a function that returns a value; after a failure the
// caller goes on with what was read. For a duplicate key emplace keeps the first text and reports
// the second.
std::map<std::string, std::string> load(const std::string& name) {
  LangFile file;
  std::string error;
  EXPECT_TRUE(parseLangFile(readText(kDir + name + ".xml"), file, &error)) << name << ": " << error;
  std::map<std::string, std::string> keys;
  for (const auto& [k, v] : file.strings) {
    EXPECT_TRUE(keys.emplace(k, v).second) << name << ": duplicate key " << k;
  }
  return keys;
}

std::set<std::string> keySet(const std::map<std::string, std::string>& m) {
  std::set<std::string> s;
  for (const auto& [k, v] : m) s.insert(k);
  return s;
}

// A multiset counts repeats but ignores order: "{2}-{1}" matches "{1}-{2}", as a translation may
// reorder words, while "{1} and {1}" does not match a single "{1}".
std::multiset<std::string> placeholders(const std::string& text) {
  static const std::regex re(R"(\{[0-9]+\})");
  std::multiset<std::string> out;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator();
       ++it)
    out.insert(it->str());
  return out;
}

std::vector<std::string> requiredKeys() {
  std::ifstream in(std::string(VOMP_SOURCE_DIR) + "/tests/unit/app/lang/required_keys.txt");
  std::vector<std::string> keys;
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) keys.push_back(line);
  return keys;
}

const std::set<std::string> kCommonKeys = {
    "lc1",    "lc2", "lc3",  "lc4",  "lc5",  "lc6",      "lc7",
    "lc8",    "lc9", "lc10", "lc11", "lc12", "ltolobby", "lupdatemessage",
    "lupdate"};

TEST(LangFiles, BothLanguagesHoldTheSameKeys) {
  for (const char* kind : {"_XML", "_XML_kesta", "_common_XML"}) {
    const auto en = load(std::string("LangProxy_en") + kind);
    const auto ru = load(std::string("LangProxy_ru") + kind);
    EXPECT_EQ(keySet(en), keySet(ru)) << kind;
    for (const auto& [key, text] : en) {
      auto it = ru.find(key);
      // The key sets compared above have already reported this key; going on would read past the
      // end of the map.
      if (it == ru.end()) continue;
      EXPECT_EQ(placeholders(text), placeholders(it->second)) << kind << " " << key;
    }
  }
}

// Compares whole sets, so a key added to the common files has to be added to kCommonKeys as well.
TEST(LangFiles, CommonFilesHoldExactlyTheirKeys) {
  for (const char* lang : {"en", "ru"})
    EXPECT_EQ(keySet(load(std::string("LangProxy_") + lang + "_common_XML")), kCommonKeys) << lang;
}

TEST(LangFiles, EveryKeyHasATextInEveryGameAndLanguage) {
  const auto required = requiredKeys();
  // A missing or cut-off key list would let the loops below pass with little or nothing checked.
  ASSERT_GT(required.size(), 250u);
  for (const char* lang : {"en", "ru"}) {
    const auto common = load(std::string("LangProxy_") + lang + "_common_XML");
    for (const char* game : {"_XML", "_XML_kesta"}) {
      const std::string name = std::string("LangProxy_") + lang + game;
      auto merged = load(name);
      // Common texts are laid over the game's own, so for a key in both the common one is tested.
      for (const auto& [k, v] : common) merged[k] = v;
      for (const auto& key : required) {
        auto it = merged.find(key);
        EXPECT_TRUE(it != merged.end() && !it->second.empty()) << name << ": no text for " << key;
      }
      for (const auto& [key, text] : merged) {
        // The currency elements carry their data in attributes, so their text is empty by design.
        if (key == "csymbol" || key == "csymbol2") continue;
        EXPECT_FALSE(text.empty()) << name << ": empty " << key;
      }
    }
  }
}

TEST(LangFiles, CurrencySymbolsAndConf) {
  for (const char* lang : {"en", "ru"}) {
    for (const char* game : {"_XML", "_XML_kesta"}) {
      LangFile file;
      ASSERT_TRUE(parseLangFile(readText(kDir + "LangProxy_" + lang + game + ".xml"), file));
      EXPECT_EQ(file.csymbol.value, "$");
      EXPECT_EQ(file.csymbol.append, "0");
      // The second symbol is the one value here that depends on the language; its leading space
      // belongs to it.
      EXPECT_EQ(file.csymbol2.value, std::string(lang) == "en" ? " RUB" : " R");
      EXPECT_EQ(file.csymbol2.append, "1");
      EXPECT_EQ(file.shoplang, lang);
    }
  }
}

// Texts the client shows come from these files, so that each player reads his own language: the
// only Russian written in the client's code is the language picker's own name for Russian.
TEST(LangFiles, NoTextOfTheCodeIsWrittenInOneLanguageForAll) {
  const std::filesystem::path src = std::string(VOMP_SOURCE_DIR) + "/src";
  // Cyrillic letters are two bytes in UTF-8, the first 0xD0 to 0xD3.
  static const std::regex cyrillic("[\xD0-\xD3][\x80-\xBF]");
  std::vector<std::string> found;
  // Each regular file under src is read whatever its extension, and its lines are searched raw, so
  // Cyrillic in a comment counts as well.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file()) continue;
    std::istringstream lines(readText(entry.path().string()));
    std::string line;
    for (int n = 1; std::getline(lines, line); ++n) {
      // The exception is tied to the quoted name on the same line; moving that name to a line of
      // its own keeps working, changing its spelling does not.
      if (!std::regex_search(line, cyrillic) || line.find("\"Русский\"") != std::string::npos)
        continue;
      found.push_back(std::filesystem::relative(entry.path(), src).string() + ":" +
                      std::to_string(n));
    }
  }
  // Compared with an empty list rather than tested for emptiness, so that a failure prints each
  // place as path:line.
  EXPECT_EQ(found, std::vector<std::string>{});
}

}  // namespace
}  // namespace vomp::app
