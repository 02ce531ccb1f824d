/*
 * Computes digests and converts bytes to and from text with libcrypto. The named digest functions
 * all go through one helper that returns an empty string on failure, so their callers see an empty
 * result and no error.
 */
#include "platform/Crypto.h"

#include <openssl/evp.h>

#include <array>
#include <memory>

namespace vomp::platform {

namespace {

std::string digest(const EVP_MD* md, std::string_view data) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> out{};
  unsigned int len = 0;
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  if (!ctx || EVP_DigestInit_ex(ctx.get(), md, nullptr) != 1 ||
      EVP_DigestUpdate(ctx.get(), data.data(), data.size()) != 1 ||
      EVP_DigestFinal_ex(ctx.get(), out.data(), &len) != 1) {
    return {};
  }
  return std::string(reinterpret_cast<const char*>(out.data()), len);
}

}  // namespace

std::string toHex(std::string_view bytes) {
  static const char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (unsigned char c : bytes) {
    // High half first: byte 0x3f becomes "3f".
    hex += kDigits[c >> 4];
    hex += kDigits[c & 15];
  }
  return hex;
}

std::string md5Hex(std::string_view data) {
  return toHex(digest(EVP_md5(), data));
}
std::string sha1(std::string_view data) {
  return digest(EVP_sha1(), data);
}
std::string sha1Hex(std::string_view data) {
  return toHex(sha1(data));
}

std::string base64Encode(std::string_view data) {
  // Four characters for each started group of three bytes: 4 bytes need 8. EVP_EncodeBlock also
  // writes a zero after them, which lands on the string's own terminator.
  std::string out(4 * ((data.size() + 2) / 3), '\0');
  int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                          reinterpret_cast<const unsigned char*>(data.data()),
                          static_cast<int>(data.size()));
  out.resize(n < 0 ? 0 : static_cast<std::size_t>(n));
  return out;
}

std::optional<std::string> base64Decode(std::string_view text) {
  std::string clean;
  clean.reserve(text.size());
  for (char c : text) {
    if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
    bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
              c == '+' || c == '/' || c == '=';
    if (!ok) return std::nullopt;
    clean += c;
  }
  if (clean.size() % 4 != 0) return std::nullopt;
  std::size_t pad = 0;
  while (pad < clean.size() && pad < 2 && clean[clean.size() - 1 - pad] == '=') ++pad;
  // "T=Q=" has one trailing '=' but another at index 1, before 4 - 1, so it is refused. With no
  // '=' find returns npos, which is never smaller.
  if (clean.find('=') < clean.size() - pad) return std::nullopt;  // '=' only at the end
  std::string out(clean.size() / 4 * 3, '\0');
  int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                          reinterpret_cast<const unsigned char*>(clean.data()),
                          static_cast<int>(clean.size()));
  if (n < 0) return std::nullopt;
  // "TQ==" decodes to 3 bytes with pad 2, leaving the single byte "M".
  out.resize(static_cast<std::size_t>(n) - pad);  // DecodeBlock keeps the padding's zero bytes
  return out;
}

}  // namespace vomp::platform
