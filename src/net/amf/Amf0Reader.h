#pragma once

#include <vector>

#include "core/Value.h"
#include "net/amf/Amf3Reader.h"
#include "net/amf/AmfBytes.h"

namespace vomp::net::amf {

// Decodes AMF0 values into core::Value, switching to AMF3 at the 0x11 marker.
// Every AMF3 value met by one reader shares one AMF3 table set, as the values
// of one remoting body do; reset() clears both encodings' tables. Numbers are
// Doubles; objects are Maps (typed objects keep their class name); ECMA arrays
// are Lists when their keys are exactly 0..n-1, else Maps; strict arrays are Lists; XML documents
// are Strings; "unsupported" is undefined. Movie clips and record sets are refused, and so is a
// reference to an object still being read.
class Amf0Reader {
 public:
  explicit Amf0Reader(ByteReader& in) : in_(in), amf3_(in) {}
  bool read(core::Value& out) { return readValue(out, 0); }
  void reset();

 private:
  struct ObjectSlot {
    core::Value value;
    bool done = false;
    std::uint64_t size = 0;  // what it was charged, charged again for each reference
  };
  bool readValue(core::Value& out, int depth);
  bool readShortString(std::string_view& out);
  bool readMembers(core::Value& map, int depth);

  ByteReader& in_;
  Amf3Reader amf3_;
  std::vector<ObjectSlot> objects_;
};

}  // namespace vomp::net::amf
