/*
 * Feeds small XML texts to parseLangFile and checks the LangFile it fills, or the refusal and its
 * error text. The texts cover trimming, references, CDATA, nested markup, declared entities and
 * very deep nesting. Each parse that must succeed is an ASSERT, since the checks after it read the
 * result.
 */
#include "app/game/models/LangFile.h"

#include <gtest/gtest.h>

#include <string>

namespace vomp::app {
namespace {

TEST(LangFile, ReadsKeysSymbolsAndConf) {
  LangFile f;
  ASSERT_TRUE(parseLangFile(
      "<root><conf><realprizetournir>0</realprizetournir><shoplang> ru </shoplang></conf><lang>"
      "<csymbol value=\"$\" append=\"0\"/><csymbol2 value=\" R\" append=\"1\"/>"
      "<a>  text with  inner  spaces \n</a><b>line 1\nline 2</b><c>&lt;b&gt; &amp; &#1046;</c>"
      "<d><![CDATA[<i>raw</i>]]></d><e>keeps&#160;</e><f>x<sub>y</sub>z</f></lang></root>",
      f));
  EXPECT_EQ(f.shoplang, "ru");
  EXPECT_EQ(f.csymbol.value, "$");
  EXPECT_EQ(f.csymbol2.value, " R");
  EXPECT_EQ(f.csymbol2.append, "1");
  std::map<std::string, std::string> m(f.strings.begin(), f.strings.end());
  EXPECT_EQ(m["a"], "text with  inner  spaces");
  EXPECT_EQ(m["b"], "line 1\nline 2");
  EXPECT_EQ(m["c"], "<b> & Ж");      // references decoded, shown as plain text
  EXPECT_EQ(m["d"], "<i>raw</i>");   // CDATA is text too
  EXPECT_EQ(m["e"], "keeps\u00a0");  // only XML white space is trimmed
  EXPECT_EQ(m["f"], "xz");           // nested markup is no text
  // Indexing the map would also give "" for an absent key, so the check on the first entry below
  // is what proves the key is there.
  EXPECT_EQ(m["csymbol"], "");
  EXPECT_EQ(f.strings.front().first, "csymbol");  // document order
}

TEST(LangFile, BadInputIsRefusedNotFatal) {
  // "<root/>" is well-formed but has no lang part, and is refused too. The NUL text needs its
  // length, or it would end at the first byte and repeat the empty case.
  for (const std::string& text :
       {std::string(), std::string("<root>"), std::string("not xml"), std::string("<root/>"),
        std::string("<root><lang><a>x</b></lang></root>"), std::string("\0\0\0", 3)}) {
    LangFile f;
    std::string error;
    EXPECT_FALSE(parseLangFile(text, f, &error)) << text;
    EXPECT_FALSE(error.empty());
  }
}

// References to entities from the DOCTYPE stay as written, replaced neither by a file's content
// nor by the declared text.
TEST(LangFile, DeclaredEntitiesAreNeverExpanded) {
  LangFile f;
  ASSERT_TRUE(parseLangFile(
      "<!DOCTYPE r [<!ENTITY e SYSTEM \"file:///etc/passwd\"><!ENTITY big \"xxxxxxxx\">]>"
      "<root><lang><a>&e;</a><b>&big;&big;</b></lang></root>",
      f));
  ASSERT_EQ(f.strings.size(), 2u);
  EXPECT_EQ(f.strings[0].second, "&e;");
  EXPECT_EQ(f.strings[1].second, "&big;&big;");
}

TEST(LangFile, DeepNestingDoesNotExhaustTheStack) {
  std::string text = "<root><lang><a>";
  for (int i = 0; i < 200000; ++i) text += "<x>";
  LangFile f;
  // Unclosed, the text must fail; closed below, it must parse. A parser that calls itself per
  // level would need 200000 frames in both.
  EXPECT_FALSE(parseLangFile(text, f));
  for (int i = 0; i < 200000; ++i) text += "</x>";
  text += "</a></lang></root>";
  EXPECT_TRUE(parseLangFile(text, f));
  ASSERT_EQ(f.strings.size(), 1u);
  EXPECT_EQ(f.strings[0].second, "");
}

}  // namespace
}  // namespace vomp::app
