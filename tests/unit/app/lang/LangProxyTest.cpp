/*
 * Checks how the language texts are chosen, loaded, replaced and dropped, mostly with language
 * files held in memory. Control runs the same way in nearly every test: install() ties the sources
 * to a facade, getInstance2() loads one game in one language, and the static getString() and
 * L::s() then answer from the current proxy. That lookup is shared by the whole process while the
 * proxy belongs to a facade, so removing the proxy or destroying the facade has to empty it.
 * install() must come before getInstance2(), which otherwise returns null.
 */
#include "app/game/models/LangProxy.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/game/models/L.h"
#include "mvc/Facade.h"
#include "platform/Storage.h"
#include "support/CaseName.h"
#include "unit/app/lang/LangTestFiles.h"

namespace vomp::app {
namespace {

using test::commonFile;
using test::gameFile;
using test::memorySources;

// The file name carries the choice: language first, then no suffix for vomp or "_kesta" for the
// other game, plus one common file per language. The entries differ on purpose: lupdate has two
// English texts so the winner shows, and the Russian kesta file lacks lvomp.
std::map<std::string, std::string> fourGames() {
  return {
      {"LangProxy_en_XML", gameFile("en", " RUB",
                                    "<lvomp>Vomper</lvomp><lback>Back</lback>"
                                    "<lupdate>game text</lupdate>"
                                    "<lgamesounds>Sounds: </lgamesounds>")},
      {"LangProxy_ru_XML", gameFile("ru", " R", "<lvomp>Вомп</lvomp><lback>Назад</lback>")},
      {"LangProxy_en_XML_kesta",
       gameFile("en", " RUB", "<lvomp>Vomper</lvomp><lkesta>Kesta</lkesta>")},
      {"LangProxy_ru_XML_kesta", gameFile("ru", " R", "<lkesta>Кеста</lkesta>")},
      {"LangProxy_en_common_XML", commonFile("<lupdate>Update</lupdate>")},
      {"LangProxy_ru_common_XML", commonFile("<lupdate>Обновить</lupdate>")},
  };
}

class LangProxyTest : public ::testing::Test {
 protected:
  // The storage pointer is not owned here; a test that passes one keeps the store itself. Null
  // suits the tests that save nothing.
  void install(std::string locale = "en-US", platform::Storage* storage = nullptr) {
    LangProxy::install(facade, memorySources(fourGames(), std::move(locale), storage));
  }
  // gtest builds a new fixture for each test, so no proxy carries over from one test to the next
  // through this facade.
  mvc::Facade facade;
};

TEST(LangProxyNoInstance, LookupsAnswerEmpty) {
  EXPECT_EQ(LangProxy::getString("lvomp"), "");
  EXPECT_EQ(L::s("lvomp", 1), "");
  EXPECT_EQ(LangProxy::getSavedLang(), "");
  EXPECT_EQ(LangProxy::getInstance2("vomp", "en"), nullptr);
  EXPECT_EQ(LangProxy::getInstance(), nullptr);
}

TEST_F(LangProxyTest, LoadsGameFileThenCommonFileWins) {
  install();
  auto lang = LangProxy::getInstance2("vomp", "en");
  ASSERT_NE(lang, nullptr);
  EXPECT_EQ(lang->curgame, "vomp");
  EXPECT_EQ(lang->curlang, "en");
  EXPECT_EQ(LangProxy::getString("lvomp"), "Vomper");
  // The game file says "game text" for this key and the common file says "Update", so this answer
  // shows that the common text replaces the game's.
  EXPECT_EQ(LangProxy::getString("lupdate"), "Update");
  EXPECT_EQ(lang->csymbol, "$");
  EXPECT_EQ(lang->csymbol_append, "0");
  // The empty symbol elements are keys too.
  EXPECT_TRUE(lang->LStrings.count("csymbol"));
  // An element with attributes but no text answers the same "" as a key that does not exist; the
  // count on LStrings is what tells the two apart.
  EXPECT_EQ(LangProxy::getString("csymbol2"), "");
}

TEST_F(LangProxyTest, TrimsTextEnds) {
  install();
  LangProxy::getInstance2("vomp", "en");
  // The file holds "Sounds: " with a space at the end. Callers that append a value have to add
  // their own space, whereas the symbol " RUB" keeps its space because it is an attribute.
  EXPECT_EQ(LangProxy::getString("lgamesounds"), "Sounds:");
}

TEST_F(LangProxyTest, MissingKeyIsEmpty) {
  install();
  LangProxy::getInstance2("vomp", "en");
  EXPECT_EQ(LangProxy::getString("nosuchkey"), "");
  EXPECT_EQ(L::s("nosuchkey", "a", 2), "");
}

TEST_F(LangProxyTest, KestaFilesForAnyOtherGame) {
  install();
  LangProxy::getInstance2("kesta", "ru");
  EXPECT_EQ(LangProxy::getString("lkesta"), "Кеста");
  EXPECT_EQ(LangProxy::getString("lvomp"), "");  // the Russian Kesta file has no such key
  // No file is named after "other"; any game but vomp reads the "_kesta" files.
  LangProxy::getInstance2("other", "en");
  EXPECT_EQ(LangProxy::getString("lkesta"), "Kesta");
}

TEST_F(LangProxyTest, ReloadRules) {
  install("ru-RU");
  auto first = LangProxy::getInstance2("vomp", "");
  // curlang keeps the empty request, although the texts come from the Russian device locale.
  EXPECT_EQ(first->curlang, "");
  EXPECT_EQ(LangProxy::getString("lvomp"), "Вомп");  // device default
  // Same game, no language, same symbol: kept even though curlang is "".
  EXPECT_EQ(LangProxy::getInstance2("vomp", ""), first);
  auto en = LangProxy::getInstance2("vomp", "en");
  EXPECT_NE(en, first);
  EXPECT_EQ(LangProxy::getInstance2("vomp", "en"), en);
  // Leaving the language out asks for no change, so the English proxy stays.
  EXPECT_EQ(LangProxy::getInstance2("vomp"), en);
  auto kesta = LangProxy::getInstance2("kesta");
  EXPECT_NE(kesta, en);
  // A new game does force a load, and the earlier "en" is not carried over to it.
  EXPECT_EQ(kesta->curlang, "");
  // The facade holds exactly the current one.
  EXPECT_EQ(facade.retrieveProxy(LangProxy::NAME), kesta);
}

TEST_F(LangProxyTest, OldInstanceIsReleased) {
  install();
  // A weak pointer is needed here: the returned shared pointer ends with this statement, and a
  // kept one would hold the old proxy alive past the reload.
  std::weak_ptr<LangProxy> old = LangProxy::getInstance2("vomp", "en");
  LangProxy::getInstance2("vomp", "ru");
  EXPECT_TRUE(old.expired());
  EXPECT_EQ(LangProxy::getString("lvomp"), "Вомп");
}

TEST_F(LangProxyTest, SymbolVariantAloneReloads) {
  install();
  auto chips = LangProxy::getInstance2("vomp", "ru", false);
  EXPECT_EQ(chips->csymbol, "$");
  // Game and language stay the same, so the flag alone causes the new load. It selects the
  // csymbol2 element: " R" with append "1" in place of "$" with "0".
  auto pellix = LangProxy::getInstance2("vomp", "ru", true);
  EXPECT_NE(pellix, chips);
  EXPECT_TRUE(pellix->alternateSymbol);
  EXPECT_EQ(pellix->csymbol, " R");
  EXPECT_EQ(pellix->csymbol_append, "1");
  EXPECT_EQ(LangProxy::getInstance2("vomp", "en", true)->csymbol, " RUB");
}

TEST_F(LangProxyTest, LanguageWithoutFilesIsEnglish) {
  install();
  for (const char* code : {"de", "../../etc/passwd", "ru/../en", "EN"}) {
    auto lang = LangProxy::getInstance2("vomp", code);
    // Here curlang names the language that was loaded, not the code asked for, unlike the empty
    // code, which stays "".
    EXPECT_EQ(lang->curlang, "en") << code;
    EXPECT_EQ(LangProxy::getString("lvomp"), "Vomper") << code;
  }
}

TEST_F(LangProxyTest, MissingOrBrokenFilesGiveEmptyTexts) {
  // One file breaks off inside a closing tag and the other is not readable text. The proxy is
  // still created, and not even the "x" before the break is kept.
  LangProxy::install(facade, memorySources({{"LangProxy_en_XML", "<root><lang><a>x</a"},
                                            {"LangProxy_en_common_XML", "\xff\xfe<"}}));
  auto lang = LangProxy::getInstance2("vomp", "en");
  ASSERT_NE(lang, nullptr);
  EXPECT_EQ(LangProxy::getString("a"), "");
  EXPECT_EQ(lang->csymbol, "");
  LangProxy::getInstance2("kesta", "ru");  // no files at all
  EXPECT_EQ(LangProxy::getString("lkesta"), "");
}

// One row: the language code asked for, the device locale, and the prefix they must give.
struct PrefixCase {
  const char* code;
  const char* device;
  const char* expected;
};

class LangPrefixTest : public ::testing::TestWithParam<PrefixCase> {};

TEST_P(LangPrefixTest, MapsToSupportedLanguage) {
  mvc::Facade facade;
  // An empty file map is enough, since the mapping needs the device locale but no loaded texts.
  LangProxy::install(facade, memorySources({}, GetParam().device));
  EXPECT_EQ(LangProxy::getDefaultLangPrefixFor(GetParam().code), GetParam().expected);
}

// The device counts when the code is empty: "de" on a ru-RU device gives "en", while "" on uk-UA
// gives "ru". What follows the first "-" or "_" does not matter, so "uk-Cyrl" is treated as "uk".
INSTANTIATE_TEST_SUITE_P(
    Table, LangPrefixTest,
    ::testing::Values(PrefixCase{"ru", "", "ru"}, PrefixCase{"uk", "", "ru"},
                      PrefixCase{"be", "", "ru"}, PrefixCase{"kk", "", "ru"},
                      PrefixCase{"ky", "", "ru"}, PrefixCase{"uz", "", "ru"},
                      PrefixCase{"uk-Cyrl", "", "ru"}, PrefixCase{"en", "ru-RU", "en"},
                      PrefixCase{"de", "ru-RU", "en"}, PrefixCase{"", "uk-UA", "ru"},
                      PrefixCase{"", "ru_RU.UTF-8", "ru"}, PrefixCase{"", "kk", "ru"},
                      PrefixCase{"", "de-DE", "en"}, PrefixCase{"", "en-GB", "en"},
                      PrefixCase{"", "", "en"}),
    [](const auto& info) {
      // gtest wants unique names made of letters, digits and underscores, so text such as
      // "ru_RU.UTF-8" goes through caseName together with the row index.
      return vomp::testing::caseName(info.index,
                                     std::string(info.param.code) + " " + info.param.device);
    });

TEST_F(LangProxyTest, SavedLanguageRoundTrip) {
  auto storage = platform::Storage::open(":memory:");
  install("en-US", storage.get());
  EXPECT_EQ(LangProxy::getSavedLang(), "");
  LangProxy::setSavedLang("ru");
  EXPECT_EQ(LangProxy::getSavedLang(), "ru");
  EXPECT_EQ(storage->data("settings").get("lang").asString(), "ru");
  // A reload keeps the same store.
  LangProxy::getInstance2("kesta", "en");
  // The reload made a new proxy, so the store had to be handed on. Loading "en" also leaves the
  // saved "ru" alone: the current and the saved language are separate.
  EXPECT_EQ(LangProxy::getSavedLang(), "ru");
}

TEST_F(LangProxyTest, SavedLanguageIsWrittenThrough) {
  const std::string path = ::testing::TempDir() + "/lang_saved.db";
  // A file left by an earlier run could already hold "ru" and hide a missing write.
  std::remove(path.c_str());
  {
    auto storage = platform::Storage::open(path);
    install("en-US", storage.get());
    LangProxy::setSavedLang("ru");
    // The facade outlives this block but the store does not, so the proxy that was given its
    // pointer goes first.
    facade.removeProxy(LangProxy::NAME);
  }
  auto reopened = platform::Storage::open(path);
  EXPECT_EQ(reopened->data("settings").get("lang").asString(), "ru");
  std::remove(path.c_str());
}

TEST_F(LangProxyTest, NonTextSavedLanguageCountsAsNone) {
  auto storage = platform::Storage::open(":memory:");
  // A number under the key must read as no language, not as the text "7".
  storage->data("settings").set("lang", 7);
  install("en-US", storage.get());
  EXPECT_EQ(LangProxy::getSavedLang(), "");
}

TEST_F(LangProxyTest, GetInstanceFromText) {
  install();
  auto lang = LangProxy::getInstance(gameFile("ru", " R", "<a> один </a>"));
  ASSERT_NE(lang, nullptr);
  EXPECT_EQ(LangProxy::getInstance(), lang);
  EXPECT_EQ(LangProxy::getString("a"), "один");
  EXPECT_EQ(lang->csymbol, "$");
  // The device locale is en-US and nothing is saved, so "ru" can come only from the text passed
  // in.
  EXPECT_EQ(LangProxy::lang(), "ru");
  // A later ordinary load replaces it.
  EXPECT_NE(LangProxy::getInstance2("vomp", "ru"), lang);
}

// The inner block ends the facade's life while the static lookup lives on; the lookups after it
// must find nothing, just as before any install.
TEST_F(LangProxyTest, FacadeGoneMeansNoTexts) {
  {
    mvc::Facade shortLived;
    LangProxy::install(shortLived, memorySources(fourGames()));
    LangProxy::getInstance2("vomp", "en");
    EXPECT_EQ(LangProxy::getString("lvomp"), "Vomper");
  }
  EXPECT_EQ(LangProxy::getString("lvomp"), "");
  EXPECT_EQ(LangProxy::getInstance2("vomp", "en"), nullptr);
}

TEST(LangProxyRemove, RemovingTheProxyClearsTheLookup) {
  mvc::Facade facade;
  LangProxy::install(facade, memorySources(fourGames()));
  LangProxy::getInstance2("vomp", "en");
  // Unlike the test above, the facade is still alive here and the proxy alone goes.
  facade.removeProxy(LangProxy::NAME);
  EXPECT_EQ(LangProxy::getString("lvomp"), "");
}

TEST(LangProxyLangs, AvailableLanguagesInOrder) {
  const core::Value langs = LangProxy::availableLangs();
  ASSERT_EQ(langs.size(), 2u);
  EXPECT_EQ(langs.at(0).get("value").asString(), "en");
  EXPECT_EQ(langs.at(0).get("label").asString(), "English");
  EXPECT_EQ(langs.at(1).get("value").asString(), "ru");
  EXPECT_EQ(langs.at(1).get("label").asString(), "Русский");
}

// The shipped files, read from the asset folder as the client does.
TEST(LangProxyAssets, ShippedFilesLoad) {
  mvc::Facade facade;
  LangSources sources;
  // No readFile is set, so the files come from this directory. VOMP_SOURCE_DIR has to be defined
  // by the build.
  sources.directory = std::string(VOMP_SOURCE_DIR) + "/assets/lang";
  LangProxy::install(facade, sources);
  LangProxy::getInstance2("vomp", "en");
  EXPECT_EQ(LangProxy::getString("lvomp"), "Vomper");
  EXPECT_EQ(LangProxy::getString("ltolobby"), "to lobby");
  auto ru = LangProxy::getInstance2("kesta", "ru", true);
  EXPECT_EQ(LangProxy::getString("lupdate"), "Обновить");
  EXPECT_EQ(LangProxy::getString("lkesta"), "Кеста");
  EXPECT_EQ(ru->csymbol, " R");
  EXPECT_EQ(ru->csymbol_append, "1");
  auto en = LangProxy::getInstance2("vomp", "en", true);
  EXPECT_EQ(en->csymbol, " RUB");
  // The single argument fills in the 21; the 20 is not passed in.
  EXPECT_EQ(L::s("lerrorsendprompt2", 21),
            "The maximum number of characters is 20. 21 are entered.");
  EXPECT_EQ(L::s("lenterasguest", LangProxy::getString("lguest")), "Log in as guest");
}

}  // namespace
}  // namespace vomp::app
