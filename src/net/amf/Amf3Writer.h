#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/Value.h"
#include "net/amf/AmfBytes.h"

namespace vomp::net::amf {

// Encodes core::Value as AMF3, with string, object and trait references looked
// up in hash tables (a lobby answer repeats the same keys thousands of times).
// Int values that fit 29 bits go out as integers, other numbers as doubles; a
// List is a dense array; a Map without a class name is an anonymous dynamic
// object, a Map with one a sealed object of that class. A container met twice
// (shared, or a cycle) is written as a reference. The value must not change
// while it is written: the tables point into its strings.
class Amf3Writer {
 public:
  explicit Amf3Writer(ByteWriter& out) : out_(out) {}
  void write(const core::Value& v);
  void reset();

 private:
  void writeString(std::string_view s);
  bool writeRef(const void* id);
  void writeMap(const core::Value& v);

  ByteWriter& out_;
  std::unordered_map<std::string_view, std::uint32_t> strings_;
  std::unordered_map<const void*, std::uint32_t> objects_;
  std::unordered_map<std::string, std::uint32_t> traits_;
  std::uint32_t objectCount_ = 0;
  std::uint32_t traitCount_ = 0;
  std::int64_t anonymousTraits_ = -1;
  std::string traitKey_;
};

}  // namespace vomp::net::amf
