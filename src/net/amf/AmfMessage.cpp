/*
 * Turns an envelope into bytes and back. Encoding appends to one string through a single
 * ByteWriter that the AMF0 writer also uses, so envelope fields and values land in call order.
 * Decoding walks one ByteReader in the same way and stops at the first read that fails. Headers
 * come before bodies in both directions, and the value coder is reset before each entry.
 */
#include "net/amf/AmfMessage.h"

#include "net/amf/Amf0Reader.h"
#include "net/amf/Amf0Writer.h"
#include "net/amf/AmfBytes.h"

namespace vomp::net::amf {

namespace {

// Text past 65535 bytes is cut, because the length prefix has only 16 bits; the cut counts bytes
// and may fall inside a multi-byte character.
void writeShortString(ByteWriter& w, const std::string& s) {
  const std::size_t n = std::min<std::size_t>(s.size(), 0xFFFF);
  w.u16(static_cast<std::uint16_t>(n));
  w.raw(std::string_view(s).substr(0, n));
}

// Writes a placeholder length, then the value, then patches the real length.
template <class Fn>
void withLength(ByteWriter& w, Fn&& writeValue) {
  const std::size_t at = w.size();
  w.u32(0);
  writeValue();
  // The four length bytes don't count themselves: with at = 10 and a size of 34 after the value,
  // len is 20. The patch goes by index because the string may have moved its storage while
  // growing.
  const auto len = static_cast<std::uint32_t>(w.size() - at - 4);
  std::string& buf = w.buffer();
  buf[at] = static_cast<char>(len >> 24);
  buf[at + 1] = static_cast<char>(len >> 16);
  buf[at + 2] = static_cast<char>(len >> 8);
  buf[at + 3] = static_cast<char>(len);
}

bool readShortString(ByteReader& r, std::string& out) {
  std::uint16_t len = 0;
  std::string_view s;
  if (!r.u16(len) || !r.bytes(len, s)) return false;
  out.assign(s);
  return true;
}

}  // namespace

std::string encodeAmfMessage(const AmfMessage& message) {
  std::string out;
  ByteWriter w(out);
  Amf0Writer values(w);
  w.u16(message.version);
  w.u16(static_cast<std::uint16_t>(message.headers.size()));
  for (const auto& h : message.headers) {
    writeShortString(w, h.name);
    w.u8(h.mustUnderstand ? 1 : 0);
    values.reset();
    withLength(w, [&] { values.writeAmf3(h.value); });
  }
  w.u16(static_cast<std::uint16_t>(message.bodies.size()));
  for (const auto& b : message.bodies) {
    writeShortString(w, b.target);
    writeShortString(w, b.response);
    values.reset();
    withLength(w, [&] {
      if (b.value.isList()) {
        // An empty list still gets its array header, with a count of 0.
        values.writeStrictArrayHeader(static_cast<std::uint32_t>(b.value.size()));
        for (const auto& arg : b.value.items()) values.writeAmf3(arg);
      } else {
        values.writeAmf3(b.value);
      }
    });
  }
  return out;
}

bool decodeAmfMessage(const std::uint8_t* data, std::size_t size, AmfMessage& out,
                      std::string* error, std::uint64_t budget) {
  // Entries are appended to what out already holds, so callers pass a fresh message.
  ByteReader r(data, size, budget);
  Amf0Reader values(r);
  auto failed = [&] {
    if (error) *error = r.ok() ? "malformed AMF message" : r.error();
    return false;
  };
  std::uint16_t count = 0;
  std::uint32_t ignoredLength = 0;
  if (!r.u16(out.version) || !r.u16(count)) return failed();
  for (std::uint16_t i = 0; i < count; ++i) {
    AmfHeader h;
    std::uint8_t must = 0;
    if (!readShortString(r, h.name) || !r.u8(must) || !r.u32(ignoredLength)) return failed();
    h.mustUnderstand = must != 0;
    values.reset();
    if (!values.read(h.value)) return failed();
    out.headers.push_back(std::move(h));
  }
  if (!r.u16(count)) return failed();
  for (std::uint16_t i = 0; i < count; ++i) {
    AmfBody b;
    if (!readShortString(r, b.target) || !readShortString(r, b.response) || !r.u32(ignoredLength))
      return failed();
    values.reset();
    if (!values.read(b.value)) return failed();
    out.bodies.push_back(std::move(b));
  }
  // Bytes left over after the last body are not looked at and don't fail the decode.
  return true;
}

}  // namespace vomp::net::amf
