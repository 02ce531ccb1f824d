#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "core/Value.h"
#include "net/amf/AmfBytes.h"

namespace vomp::net::amf {

// Decodes AMF3 values into core::Value. The string, object and trait tables
// live as long as the reader (one reader per header or body of a remoting
// message: every 0x11 value of one body shares them) and are cleared by reset().
// A string reference, a repeated member name and an object reference share what
// they refer to, so they cost no copy; what is built is charged to the
// ByteReader's budget as it is built.
// Mapping: integer -> Int, double -> Double, string / XML -> String, date -> Date,
// byte array -> Bytes, dense array -> List, array with named entries -> Map
// (indexes first, as JS enumerates them), object -> Map with its class name.
// Vectors, dictionaries and externalizable objects are refused, and so is a
// reference to an object whose members are still being read, so no cycle is
// ever built.
class Amf3Reader {
 public:
  explicit Amf3Reader(ByteReader& in);
  ~Amf3Reader();
  Amf3Reader(const Amf3Reader&) = delete;
  Amf3Reader& operator=(const Amf3Reader&) = delete;
  bool read(core::Value& out) { return readValue(out, 0); }
  void reset();

 private:
  struct Traits {
    core::Str className;
    bool dynamic = false;
    std::vector<core::Str> members;
  };
  struct ObjectSlot {
    core::Value value;
    bool done = false;
    std::uint64_t size = 0;  // what it was charged, charged again for each reference
  };
  bool readValue(core::Value& out, int depth);
  bool readString(core::Str& out);
  bool readObjectRef(std::uint32_t header, core::Value& out);
  // A date, an XML text or a byte array: inline, or a reference to an earlier one.
  bool readLeafObject(std::uint8_t marker, core::Value& out);
  bool readArray(core::Value& out, int depth);
  bool readObject(core::Value& out, int depth);
  bool readTraits(std::uint32_t header, const Traits*& out);
  // Drops the members read from `base` on; answers false, for the failure paths.
  bool dropMembers(std::size_t base);

  ByteReader& in_;
  std::vector<core::Str> strings_;
  std::vector<ObjectSlot> objects_;
  std::vector<Traits> traits_;
  // Members of the objects being read, innermost last: an object's map is made once its size
  // is known, with exactly that room.
  std::vector<core::MapEntry> members_;
  // Objects with the same member names share one list of them.
  core::KeyTable keys_;
};

}  // namespace vomp::net::amf
