#include "net/amf/Amf3Writer.h"

namespace vomp::net::amf {

using core::Value;

namespace {
constexpr std::int64_t kIntMin = -(std::int64_t{1} << 28);
constexpr std::int64_t kIntMax = (std::int64_t{1} << 28) - 1;
}  // namespace

void Amf3Writer::reset() {
  strings_.clear();
  objects_.clear();
  traits_.clear();
  objectCount_ = 0;
  traitCount_ = 0;
  anonymousTraits_ = -1;
}

void Amf3Writer::writeString(std::string_view s) {
  if (s.empty()) {
    out_.u8(0x01);
    return;
  }
  auto [it, inserted] = strings_.try_emplace(s, static_cast<std::uint32_t>(strings_.size()));
  if (!inserted) {
    out_.u29(it->second << 1);
    return;
  }
  out_.u29((static_cast<std::uint32_t>(s.size()) << 1) | 1);
  out_.raw(s);
}

// Writes a reference and answers true when the container was written before;
// otherwise gives it the next object slot.
bool Amf3Writer::writeRef(const void* id) {
  auto [it, inserted] = objects_.try_emplace(id, objectCount_);
  if (!inserted) {
    out_.u29(it->second << 1);
    return true;
  }
  ++objectCount_;
  return false;
}

void Amf3Writer::write(const Value& v) {
  switch (v.type()) {
    case Value::Type::Undefined:
      out_.u8(0x00);
      return;
    case Value::Type::Null:
      out_.u8(0x01);
      return;
    case Value::Type::Bool:
      out_.u8(v.asBool() ? 0x03 : 0x02);
      return;
    case Value::Type::Int: {
      const std::int64_t i = v.asInt();
      if (i >= kIntMin && i <= kIntMax) {
        out_.u8(0x04);
        out_.u29(static_cast<std::uint32_t>(i) & 0x1FFFFFFF);
      } else {
        out_.u8(0x05);
        out_.f64(static_cast<double>(i));
      }
      return;
    }
    case Value::Type::Double:
      out_.u8(0x05);
      out_.f64(v.asDouble());
      return;
    case Value::Type::String:
      out_.u8(0x06);
      writeString(v.asString());
      return;
    case Value::Type::Date:
      // Dates have no identity in Value; each is written inline but still
      // takes an object slot, as the decoder on the other side counts it.
      out_.u8(0x08);
      out_.u8(0x01);
      ++objectCount_;
      out_.f64(v.asDate().ms);
      return;
    case Value::Type::Bytes: {
      out_.u8(0x0C);
      if (writeRef(v.containerId())) return;
      const auto& b = v.asBytes();
      out_.u29((static_cast<std::uint32_t>(b.size()) << 1) | 1);
      out_.raw(std::string_view(reinterpret_cast<const char*>(b.data()), b.size()));
      return;
    }
    case Value::Type::List: {
      out_.u8(0x09);
      if (writeRef(v.containerId())) return;
      const auto& items = v.items();
      out_.u29((static_cast<std::uint32_t>(items.size()) << 1) | 1);
      out_.u8(0x01);  // no named entries
      for (const auto& item : items) write(item);
      return;
    }
    case Value::Type::Map:
      out_.u8(0x0A);
      if (writeRef(v.containerId())) return;
      writeMap(v);
      return;
  }
}

void Amf3Writer::writeMap(const Value& v) {
  const auto& className = v.className();
  const auto& entries = v.entries();
  if (className.empty()) {
    if (anonymousTraits_ >= 0) {
      out_.u29((static_cast<std::uint32_t>(anonymousTraits_) << 2) | 1);
    } else {
      anonymousTraits_ = traitCount_++;
      out_.u8(0x0B);  // inline traits, dynamic, no sealed members
      out_.u8(0x01);  // anonymous class
    }
    for (const auto& [k, val] : entries) {
      if (k.empty()) continue;  // an empty name would end the member list
      writeString(k);
      write(val);
    }
    out_.u8(0x01);
    return;
  }
  // A typed object: sealed traits keyed by the class and its member names.
  traitKey_.assign(className);
  for (const auto& e : entries) {
    traitKey_.push_back('\0');
    traitKey_.append(e.first);
  }
  auto [it, inserted] = traits_.try_emplace(traitKey_, traitCount_);
  if (!inserted) {
    out_.u29((it->second << 2) | 1);
  } else {
    ++traitCount_;
    out_.u29((static_cast<std::uint32_t>(entries.size()) << 4) | 0x03);
    writeString(className);
    for (const auto& e : entries) writeString(e.first);
  }
  for (const auto& e : entries) write(e.second);
}

}  // namespace vomp::net::amf
