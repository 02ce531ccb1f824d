/*
 * Encodes a value by its type, with write recursing through lists and maps. Before a container is
 * written, writeRef either emits a back reference or gives the container the next table index.
 * Those indexes must match the ones a reader assigns, so objectCount_ advances for every AMF0
 * container begun, until reset() starts a new table.
 */
#include "net/amf/Amf0Writer.h"

namespace vomp::net::amf {

using core::Value;

void Amf0Writer::reset() {
  objects_.clear();
  objectCount_ = 0;
  amf3_.reset();
}

void Amf0Writer::writeAmf3(const Value& v) {
  out_.u8(0x11);
  amf3_.write(v);
}

void Amf0Writer::writeStrictArrayHeader(std::uint32_t count) {
  out_.u8(0x0A);
  out_.u32(count);
  // The array has no id to refer back to, but a reader gives it a slot: after this header at the
  // start of a body, the first container written is number 1, not 0.
  ++objectCount_;
}

void Amf0Writer::writeUtf8(std::string_view s) {
  out_.u16(static_cast<std::uint16_t>(s.size()));
  out_.raw(s);
}

bool Amf0Writer::writeRef(const void* id) {
  auto it = objects_.find(id);
  if (it != objects_.end()) {
    out_.u8(0x07);
    out_.u16(it->second);
    return true;
  }
  // AMF0 references are 16 bits wide; later objects are simply written inline.
  if (objectCount_ < 0xFFFF) objects_.emplace(id, static_cast<std::uint16_t>(objectCount_));
  // Counted even when the table is full, since the caller now writes the container in full.
  ++objectCount_;
  return false;
}

void Amf0Writer::write(const Value& v) {
  switch (v.type()) {
    case Value::Type::Undefined:
      out_.u8(0x06);
      return;
    case Value::Type::Null:
      out_.u8(0x05);
      return;
    case Value::Type::Bool:
      out_.u8(0x01);
      out_.u8(v.asBool() ? 1 : 0);
      return;
    case Value::Type::Int:
    case Value::Type::Double:
      out_.u8(0x00);
      // Integers go out as doubles too, so an Int comes back from Amf0Reader as a Double.
      out_.f64(v.asDouble());
      return;
    case Value::Type::String: {
      const std::string& s = v.asString();
      if (s.size() > 0xFFFF) {
        out_.u8(0x0C);
        out_.u32(static_cast<std::uint32_t>(s.size()));
        out_.raw(s);
      } else {
        out_.u8(0x02);
        writeUtf8(s);
      }
      return;
    }
    case Value::Type::Date:
      out_.u8(0x0B);
      out_.f64(v.asDate().ms);
      out_.u16(0);
      return;
    case Value::Type::Bytes:
      // The bytes enter only the AMF3 tables and use up no AMF0 index.
      writeAmf3(v);
      return;
    case Value::Type::List: {
      if (writeRef(v.containerId())) return;
      out_.u8(0x0A);
      out_.u32(static_cast<std::uint32_t>(v.items().size()));
      for (const auto& item : v.items()) write(item);
      return;
    }
    case Value::Type::Map: {
      if (writeRef(v.containerId())) return;
      if (v.className().empty()) {
        out_.u8(0x03);
      } else {
        out_.u8(0x10);
        writeUtf8(v.className());
      }
      for (const auto& [k, val] : v.entries()) {
        if (k.empty() || k.size() > 0xFFFF) continue;  // would end or break the member list
        writeUtf8(k);
        write(val);
      }
      // Empty name and end marker, the bytes 00 00 09 that readers look for.
      out_.u16(0);
      out_.u8(0x09);
      return;
    }
  }
}

}  // namespace vomp::net::amf
