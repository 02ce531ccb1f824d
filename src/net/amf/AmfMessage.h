#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Value.h"
#include "net/amf/AmfBytes.h"

namespace vomp::net::amf {

struct AmfHeader {
  std::string name;
  bool mustUnderstand = false;
  core::Value value;
};

struct AmfBody {
  std::string target;    // "Service/method" in a request, "/N/onResult" in an answer
  std::string response;  // "/N" in a request, usually "null" in an answer
  core::Value value;
};

// The remoting envelope: a version, headers and bodies.
struct AmfMessage {
  std::uint16_t version = 3;
  std::vector<AmfHeader> headers;
  std::vector<AmfBody> bodies;
};

// Header values are written as AMF3 behind the 0x11 switch; a body's value
// that is a List is written as an AMF0 strict array of AMF3 values (the
// argument list of a call), anything else as one AMF3 value.
std::string encodeAmfMessage(const AmfMessage& message);

// Parses an envelope. The length fields are ignored (encoders write 1 or
// 0xFFFFFFFF there): each value is parsed for itself. The reference tables of
// both encodings are reset before every header and every body. The decoded
// values of the whole message share one budget in bytes (see ByteReader::charge).
// On failure the answer is false, out is partly filled and *error (when given)
// says why.
bool decodeAmfMessage(const std::uint8_t* data, std::size_t size, AmfMessage& out,
                      std::string* error = nullptr, std::uint64_t budget = kDefaultDecodeBudget);

}  // namespace vomp::net::amf
