/*
 * Checks hashes and base64 against fixed strings, then the order in which Settings looks a key up:
 * environment, set value, default, and last the caller's fallback. The environment is consulted at
 * each lookup, so a variable set after the object was built still wins. It is also shared by the
 * whole process, which is why each variable is unset after its check.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/Crypto.h"
#include "platform/Settings.h"

namespace {

namespace p = vomp::platform;

TEST(Crypto, GoldenVectors) {
  EXPECT_EQ(p::md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(p::md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(p::md5Hex("Привет"), "8a669e9418750c81ab90ae159a8ec410");
  EXPECT_EQ(p::md5Hex("The quick brown fox jumps over the lazy dog"),
            "9e107d9d372bb6826bd81d3542a419d6");
  EXPECT_EQ(p::sha1Hex("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
  EXPECT_EQ(p::sha1("abc").size(), 20u);
  struct Case {
    const char* plain;
    const char* b64;
  };
  // Lengths 0 to 6 cover each padding case: two '=', one and none.
  const Case cases[] = {{"", ""},
                        {"f", "Zg=="},
                        {"fo", "Zm8="},
                        {"foo", "Zm9v"},
                        {"foob", "Zm9vYg=="},
                        {"fooba", "Zm9vYmE="},
                        {"foobar", "Zm9vYmFy"}};
  for (const auto& c : cases) {
    EXPECT_EQ(p::base64Encode(c.plain), c.b64);
    EXPECT_EQ(p::base64Decode(c.b64), std::string(c.plain));
  }
  EXPECT_EQ(p::base64Decode("Zm9v\nYmFy"), std::string("foobar"));
  // The explicit length keeps the two leading NULs, which would otherwise end the string at once.
  std::string zeros("\0\0\xff", 3);
  EXPECT_EQ(p::base64Decode(p::base64Encode(zeros)), zeros);
  // In turn: a length that is no multiple of four, data after padding, a foreign character, and
  // padding in front.
  for (const char* bad : {"Zm9", "Zm=v", "Zm9v!", "=Zm9"}) {
    EXPECT_FALSE(p::base64Decode(bad).has_value()) << bad;
  }
}

TEST(Settings, DefaultsFileAndEnvironmentInRisingPriority) {
  p::Settings s;
  s.setDefault("web_host", "https://default.example");
  s.setDefault("amf_timeout_s", 30);
  EXPECT_EQ(s.getString("web_host"), "https://default.example");
  EXPECT_EQ(s.getNumber("amf_timeout_s", 1), 30);
  s.set("web_host", "https://file.example");
  EXPECT_EQ(s.getString("web_host"), "https://file.example");
  ::setenv("VOMP_WEB_HOST", "http://127.0.0.1:9", 1);
  EXPECT_EQ(s.getString("web_host"), "http://127.0.0.1:9");
  ::unsetenv("VOMP_WEB_HOST");
  EXPECT_EQ(s.getString("missing", "dflt"), "dflt");
  ::setenv("VOMP_FLAG_X", "0", 1);
  // The key maps to VOMP_FLAG_X, and "0" counts as a real false that beats the fallback of true.
  EXPECT_FALSE(s.getBool("flag.x", true));
  ::unsetenv("VOMP_FLAG_X");
  ::setenv("VOMP_AMF_TIMEOUT_S", "abc", 1);
  // Text that is not a number is passed over; 30 is both the stored default and the fallback here.
  EXPECT_EQ(s.getNumber("amf_timeout_s", 30), 30);
  ::unsetenv("VOMP_AMF_TIMEOUT_S");
  EXPECT_EQ(p::Settings::envName("uid.salt-x"), "VOMP_UID_SALT_X");
}

TEST(Settings, BadFileIsReportedAndIgnored) {
  std::string path = ::testing::TempDir() + "vomp-settings-bad.json";
  FILE* f = std::fopen(path.c_str(), "w");
  std::fputs("[1,2", f);
  std::fclose(f);
  p::Settings s;
  std::string err;
  EXPECT_FALSE(s.loadFile(path, &err));
  EXPECT_FALSE(err.empty());
  // A file that does not exist counts as success; only one that cannot be parsed is an error.
  EXPECT_TRUE(s.loadFile(path + ".missing"));
  std::remove(path.c_str());
}

}  // namespace
