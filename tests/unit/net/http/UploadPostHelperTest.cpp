/*
 * Checks the multipart body built for a file upload, byte by byte and in the order of its parts.
 * One boundary, the same on each request for it, separates the parts, and each expected body is
 * put together from that value rather than from a fixed text.
 */
#include "net/http/UploadPostHelper.h"

#include <gtest/gtest.h>

namespace vomp::net::http {
namespace {

std::string text(const core::Bytes& b) {
  return std::string(b.begin(), b.end());
}

TEST(UploadPostHelperTest, BoundaryIs32LettersFromAToYAndStable) {
  const std::string& b = UploadPostHelper::getBoundary();
  ASSERT_EQ(b.size(), 32u);
  for (char c : b) EXPECT_TRUE(c >= 'a' && c <= 'y') << c;
  EXPECT_EQ(UploadPostHelper::getBoundary(), b);
}

TEST(UploadPostHelperTest, BodyIsByteExact) {
  const std::string B = UploadPostHelper::getBoundary();
  // Zero, 0xFF and a line break show that file bytes pass through unencoded. The expected text
  // gives its length, 5, because the leading zero would end it otherwise.
  const core::Bytes file = {0x00, 0xFF, '\r', '\n', 'z'};
  core::Value fields = core::Value::object({{"uid", 42}, {"nick", "Вася"}});
  const std::string body = text(UploadPostHelper::getPostData("ава.jpg", file, fields));
  // The caller's fields come first in their own order, then Filename, the file and the Upload
  // field. The last boundary ends in two dashes with no line break after it.
  const std::string expected =
      "--" + B + "\r\n" +
      "Content-Disposition: form-data; name=\"uid\"\r\n\r\n42\r\n"
      "--" +
      B + "\r\n" +
      "Content-Disposition: form-data; name=\"nick\"\r\n\r\nВася\r\n"
      "--" +
      B + "\r\n" +
      "Content-Disposition: form-data; name=\"Filename\"\r\n\r\nава.jpg\r\n"
      "--" +
      B + "\r\n" +
      "Content-Disposition: form-data; name=\"files\"; filename=\"ава.jpg\"\r\n"
      "Content-Type: application/octet-stream\r\n\r\n" +
      std::string("\x00\xff\r\nz", 5) + "\r\n" + "--" + B + "\r\n" +
      "Content-Disposition: form-data; name=\"Upload\"\r\n\r\nSubmit Query\r\n"
      "--" +
      B + "--";
  EXPECT_EQ(body, expected);
  EXPECT_FALSE(fields.has("Filename")) << "the caller's record is left alone";
}

TEST(UploadPostHelperTest, EmptyFieldsGiveFilenameFileAndSubmitInOrder) {
  const std::string B = UploadPostHelper::getBoundary();
  const std::string body = text(UploadPostHelper::getPostData("a.png", {'x'}));
  const auto filename = body.find("name=\"Filename\"");
  const auto files = body.find("name=\"files\"");
  const auto upload = body.find("name=\"Upload\"");
  ASSERT_NE(filename, std::string::npos);
  EXPECT_LT(filename, files);
  EXPECT_LT(files, upload);
  EXPECT_TRUE(body.ends_with("--" + B + "--"));
  EXPECT_TRUE(body.starts_with("--" + B + "\r\n"));
}

TEST(UploadPostHelperTest, FilenameFieldReplacesOneOfThatName) {
  core::Value fields = core::Value::object({{"Filename", "old"}, {"a", "1"}});
  const std::string body = text(UploadPostHelper::getPostData("new", {}, fields));
  EXPECT_EQ(body.find("old"), std::string::npos);
  // The caller's Filename keeps its place ahead of a and just takes the new value; removing and
  // appending it would put it last.
  EXPECT_LT(body.find("name=\"Filename\""), body.find("name=\"a\""));
}

// A raw quote would end the quoted name, and a raw line break would start a new header line. They
// become %22, %0D and %0A, so the Content-Type text stays inside the filename.
TEST(UploadPostHelperTest, QuotesAndLineBreaksInNamesAreEscaped) {
  core::Value fields = core::Value::object({{"a\"b\r\nc", "v"}});
  const std::string body =
      text(UploadPostHelper::getPostData("x\".jpg\r\nContent-Type: text/html", {}, fields));
  EXPECT_NE(body.find("name=\"a%22b%0D%0Ac\""), std::string::npos);
  EXPECT_NE(body.find("filename=\"x%22.jpg%0D%0AContent-Type: text/html\""), std::string::npos);
  // Only the Filename field's value (delimited by the boundary) holds the raw text.
  EXPECT_EQ(body.find("filename=\"x\""), std::string::npos);
}

}  // namespace
}  // namespace vomp::net::http
