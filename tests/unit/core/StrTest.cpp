/*
 * Checks that Str can stand in for a const std::string and that its storage is cheap to copy.
 * Short texts sit inside the object, longer ones in a block that copies, Values, lists and map
 * keys share, which sharesBlockWith makes visible. The last test covers assigning to a Value
 * something that lives inside it.
 */
#include "core/Str.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/Value.h"

namespace {

using vomp::core::Str;
using vomp::core::Value;

TEST(Str, ReadsLikeAConstString) {
  // The lengths straddle the in-place storage: 14 bytes fit without heap use, as the next test
  // asserts, and 15 is one more.
  for (const std::string& text : std::vector<std::string>{
           "", "short", "exactly14bytes", "fifteen bytes!!", std::string(300, 'y')}) {
    const Str s(text);
    EXPECT_EQ(s, text);
    EXPECT_EQ(text, s);
    EXPECT_EQ(s.size(), text.size());
    EXPECT_EQ(std::string(s.c_str()), text) << "NUL-terminated";
    EXPECT_EQ(s.empty(), text.empty());
    const std::string copy = s;
    const std::string& bound = s;
    EXPECT_EQ(copy, text);
    EXPECT_EQ(bound, text);
    EXPECT_EQ(s + "!", text + "!");
    EXPECT_EQ("<" + s, "<" + text);
    std::ostringstream os;
    os << s;
    EXPECT_EQ(os.str(), text);
    EXPECT_EQ(Str(text), s);
  }
  EXPECT_LT(Str("a"), Str("b"));
  EXPECT_NE(Str("a"), "b");
  EXPECT_TRUE(Str("https://host/x").starts_with("https:"));
  EXPECT_EQ(Str("a,b").find(','), 1u);
  EXPECT_EQ(Str("abcdef").substr(2, 2), "cd");
  std::map<std::string, int> m;
  m[Str("key")] = 1;
  EXPECT_EQ(m.at("key"), 1);
}

TEST(Str, ShortTextsLiveInsideAndLongOnesAreSharedNeverCopied) {
  const Str small("fourteen bytes");
  EXPECT_EQ(small.heapBytes(), 0u);
  const Str big(std::string(100, 'z'));
  EXPECT_GT(big.heapBytes(), 100u);
  Str copy = big;
  EXPECT_TRUE(copy.sharesBlockWith(big));
  // Sharing must survive each hop: Str into Value, Value into Value, Value into list, and reading
  // the text back out.
  Value a(big);
  Value b = a;
  const Value list = Value::list({a, b});
  EXPECT_TRUE(list.at(1).asString().sharesBlockWith(big));
  // Moving leaves the source empty and still usable.
  Str moved = std::move(copy);
  EXPECT_TRUE(moved.sharesBlockWith(big));
  EXPECT_TRUE(copy.empty());
  copy = moved;
  EXPECT_EQ(copy, big);
}

TEST(Str, MapKeysAndClassNamesKeepTheirTextAndShareIt) {
  const Str key(std::string(40, 'k'));
  Value m = Value::map();
  m.set(key, 1);
  EXPECT_TRUE(m.entries()[0].first.sharesBlockWith(key));
  EXPECT_EQ(m.get(std::string(40, 'k')).asInt(), 1);
  m.setClassName(Str("com.example.vo.TableVO"));
  EXPECT_EQ(m.clone().className(), "com.example.vo.TableVO");
  // clone() copies the map deeply, yet the key text is still the same block.
  EXPECT_TRUE(m.clone().entries()[0].first.sharesBlockWith(key));
}

TEST(Str, AValueTakesAnItemOfTheListItIsTheLastOwnerOf) {
  for (bool move : {false, true}) {
    Value v = Value::list({Value::object({{"name", std::string(30, 'n')}})});
    // item lives in the list that only v owns. Assigning it to v releases that list, so the
    // assignment must secure the item's content before letting go of the old one. Afterwards item
    // dangles and must not be read.
    const Value& item = v.items()[0];
    if (move)
      v = std::move(const_cast<Value&>(item));
    else
      v = item;
    ASSERT_TRUE(v.isMap()) << move;
    EXPECT_EQ(v.get("name").asString(), std::string(30, 'n'));
  }
}

}  // namespace
