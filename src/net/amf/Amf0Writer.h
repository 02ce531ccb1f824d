#pragma once

#include <unordered_map>

#include "core/Value.h"
#include "net/amf/Amf3Writer.h"
#include "net/amf/AmfBytes.h"

namespace vomp::net::amf {

// Encodes core::Value as AMF0: numbers as doubles, a List as a strict array, a
// Map as an anonymous or typed object, Bytes (which AMF0 cannot hold) through
// the AMF3 switch. A container met twice is written as a reference.
// writeAmf3() writes the 0x11 switch and an AMF3 value; every AMF3 value of
// one writer shares one AMF3 table set, as the values of one body must.
class Amf0Writer {
 public:
  explicit Amf0Writer(ByteWriter& out) : out_(out), amf3_(out) {}
  void write(const core::Value& v);
  void writeAmf3(const core::Value& v);
  void writeStrictArrayHeader(std::uint32_t count);
  void reset();

 private:
  void writeUtf8(std::string_view s);
  bool writeRef(const void* id);

  ByteWriter& out_;
  Amf3Writer amf3_;
  std::unordered_map<const void*, std::uint16_t> objects_;
  std::uint32_t objectCount_ = 0;
};

}  // namespace vomp::net::amf
