/*
 * Checks how the answer of a web log-in is read from a page address and which pages may give one.
 * WebLoginAnswer::fromLocation turns the address into fields, while answerFromTrustedPage compares
 * the page's origin with a list that AuthCommand::trustedPages builds from the web host and the
 * configuration. The two are separate steps: reading an address says nothing about where it came
 * from. The last test covers the check parameter added to log-in addresses.
 */
#include "app/game/models/vo/WebLoginAnswer.h"

#include <gtest/gtest.h>

#include "app/game/controllers/AuthCommand.h"
#include "core/Value.h"

namespace {

using vomp::app::answerFromTrustedPage;
using vomp::app::AuthCommand;
using vomp::app::WebLoginAnswer;

// Reading starts after the first "hinfo" and skips one character, whichever it is. An address
// without the marker gives no answer at all, while a marker with nothing after it gives an answer
// that is not a success.
TEST(WebLoginAnswer, ReadFromTheFirstMarkerWhateverTheSeparator) {
  struct Case {
    const char* address;
    bool hasAnswer;
    bool success;
    const char* uid;
    const char* emessage;
  };
  // Success needs the error field to be exactly the text "0": "00", an empty value and a missing
  // field all fail. In the message a plus sign becomes a space and %21 an exclamation mark.
  const Case cases[] = {
      {"https://h.test/a?x=1", false, false, "", ""},
      {"https://h.test/hinfo?error=0&uid=7&access_token=a&refresh_token=b&expires_in=600", true,
       true, "7", ""},
      {"https://h.test/hinfo#error=0&uid=7", true, true, "7", ""},
      {"https://h.test/hinfo/error=0&uid=7", true, true, "7", ""},
      // The first marker stands inside another parameter: the answer is read from there.
      {"https://h.test/p?next=hinfoXerror=0&uid=8&later=hinfo?error=1", true, true, "8", ""},
      {"https://h.test/hinfo?error=00&uid=7", true, false, "7", ""},
      {"https://h.test/hinfo?uid=7", true, false, "7", ""},
      {"https://h.test/hinfo?error=", true, false, "", ""},
      {"https://h.test/hinfo?error=2&emessage=Wrong+password%21", true, false, "",
       "Wrong password!"},
      // A doubled error is never the text "0".
      {"https://h.test/hinfo?error=0&error=1", true, false, "", ""},
      {"https://h.test/hinfo", true, false, "", ""},
      {"https://h.test/hinfo?garbage%zz&&==", true, false, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    auto a = WebLoginAnswer::fromLocation(c.address);
    ASSERT_EQ(a.has_value(), c.hasAnswer);
    if (!a) continue;
    EXPECT_EQ(a->success(), c.success);
    EXPECT_EQ(a->uid, c.uid);
    EXPECT_EQ(a->emessage, c.emessage);
  }
  // An encoded %2B decodes to a real plus sign, unlike a bare one. The lifetime stays text.
  auto full = WebLoginAnswer::fromLocation(
      "http://h.test/"
      "hinfo?error=0&uid=7&access_token=a%2Bb&refresh_token=b&expires_in=600&scc=%7B%7D");
  ASSERT_TRUE(full);
  EXPECT_EQ(full->access_token, "a+b");
  EXPECT_EQ(full->refresh_token, "b");
  EXPECT_EQ(full->expires_in, "600");
  EXPECT_EQ(full->scc, "{}");
}

// Scheme, host and port must all match an entry; the entry's own path and query play no part.
// Letter case in the host is ignored, and 443 equals no port for https.
TEST(WebLoginAnswer, OnlyPagesOfTheConfiguredHostsAreBelieved) {
  const std::vector<std::string> trusted = {"http://127.0.0.1:8080",
                                            "https://pellix.test/login?app=vomp"};
  struct Case {
    const char* address;
    bool ok;
  };
  const Case cases[] = {
      {"http://127.0.0.1:8080/login/answer/hinfo?error=0", true},
      {"https://pellix.test/x/hinfo?error=0", true},
      {"https://PELLIX.test:443/hinfo?error=0", true},
      {"http://pellix.test/hinfo?error=0", false},  // another scheme is another origin
      {"http://127.0.0.1:8081/hinfo?error=0", false},
      {"https://evil.test/?u=https://pellix.test/hinfo?error=0", false},
      {"https://pellix.test@evil.test/hinfo?error=0", false},
      {"javascript:alert(1)//hinfo?error=0", false},
      {"file:///tmp/hinfo?error=0", false},
      {"hinfo?error=0", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    EXPECT_EQ(answerFromTrustedPage(c.address, trusted), c.ok);
  }
}

TEST(WebLoginAnswer, TrustedPagesComeFromTheWebHostAndTheConfiguration) {
  using vomp::core::Value;
  // Three of the addresses sit under "login" and the fourth at the top level, so both places have
  // to be read.
  const Value config =
      Value::object({{"login", Value::object({{"cashloginurl", "https://a.test/l?x=1"},
                                              {"cashprofileurl", "https://b.test/p"},
                                              {"cashaddmoneyprofileurl", "https://c.test/m"}})},
                     {"cashadvurl", "https://d.test/adv"}});
  const auto pages = AuthCommand::trustedPages("http://web.test", config);
  for (const char* a : {"http://web.test/hinfo", "https://a.test/hinfo", "https://b.test/hinfo",
                        "https://c.test/hinfo", "https://d.test/hinfo"}) {
    EXPECT_TRUE(answerFromTrustedPage(a, pages)) << a;
  }
  // A host named nowhere in the configuration must stay outside the list.
  EXPECT_FALSE(answerFromTrustedPage("https://e.test/hinfo", pages));
}

// The joining sign depends on the address: "?" when it has no query yet, "&" when it has one.
TEST(WebLoginAnswer, CheckParameterJoinsTheQuery) {
  EXPECT_EQ(AuthCommand::withCheck("http://h.test/users/applogin/vkontakte"),
            "http://h.test/users/applogin/vkontakte?check=1");
  EXPECT_EQ(AuthCommand::withCheck("https://p.test/login?app=vomp"),
            "https://p.test/login?app=vomp&check=1");
}

}  // namespace
