/*
 * Decodes AMF0 by recursive descent: readValue takes a marker byte and dispatches on it, and
 * containers call back into it one level deeper. Bytes come from in_, which also keeps the budget
 * charged for what gets built, so a failed read or charge ends the whole decode. Objects, ECMA
 * arrays and strict arrays share the table objects_, numbered in the order they start, and
 * references index it until reset().
 */
#include "net/amf/Amf0Reader.h"

#include <string>

namespace vomp::net::amf {

using core::Value;

namespace {
enum Marker : std::uint8_t {
  kNumber = 0x00,
  kBoolean = 0x01,
  kString = 0x02,
  kObject = 0x03,
  kMovieClip = 0x04,
  kNull = 0x05,
  kUndefined = 0x06,
  kReference = 0x07,
  kEcmaArray = 0x08,
  kObjectEnd = 0x09,
  kStrictArray = 0x0A,
  kDate = 0x0B,
  kLongString = 0x0C,
  kUnsupported = 0x0D,
  kRecordSet = 0x0E,
  kXmlDocument = 0x0F,
  kTypedObject = 0x10,
  kAvmPlus = 0x11,
};
// What a value or a member name costs in its container, and a container its own block.
constexpr std::uint64_t kSlotCost = sizeof(Value);
constexpr std::uint64_t kContainerCost = 48;

// An ECMA array whose keys are exactly "0".."n-1" in order is a plain array.
bool isDense(const Value& map) {
  // Order counts as well as content: keys "0", "1" pass, while "1", "0" or "0", "2" fail. An empty
  // map passes, so an empty ECMA array becomes an empty list.
  std::size_t i = 0;
  for (const auto& e : map.entries())
    if (e.first != std::to_string(i++)) return false;
  return true;
}

Value toList(const Value& map) {
  Value list = Value::list();
  list.reserve(map.size());
  for (const auto& e : map.entries()) list.push(e.second);
  return list;
}

}  // namespace

void Amf0Reader::reset() {
  objects_.clear();
  amf3_.reset();
}

bool Amf0Reader::readShortString(std::string_view& out) {
  std::uint16_t len = 0;
  return in_.u16(len) && in_.bytes(len, out) && in_.charge(len);
}

// Name-value pairs up to the empty name and the object-end marker.
bool Amf0Reader::readMembers(Value& map, int depth) {
  for (;;) {
    std::string_view key;
    if (!readShortString(key)) return false;
    if (key.empty()) {
      std::uint8_t end = 0;
      if (!in_.u8(end)) return false;
      // An object closes with the bytes 00 00 09: a name of length 0, then the end marker.
      if (end == kObjectEnd) return true;
      return in_.fail("AMF0 object without its end marker");
    }
    Value v;
    // The name's slot is charged here and the value's own slot in readValue, so a member costs two
    // slots plus the length of its name.
    if (!in_.charge(kSlotCost) || !readValue(v, depth + 1)) return false;
    map.set(key, std::move(v));
  }
}

bool Amf0Reader::readValue(Value& out, int depth) {
  if (depth > kMaxNesting) return in_.fail("AMF0 nesting too deep");
  std::uint8_t marker = 0;
  if (!in_.u8(marker) || !in_.charge(kSlotCost)) return false;
  switch (marker) {
    case kNumber: {
      double d = 0;
      if (!in_.f64(d)) return false;
      out = Value(d);
      return true;
    }
    case kBoolean: {
      std::uint8_t b = 0;
      if (!in_.u8(b)) return false;
      out = Value(b != 0);
      return true;
    }
    case kString: {
      std::string_view s;
      if (!readShortString(s)) return false;
      out = Value(s);
      return true;
    }
    case kLongString:
    case kXmlDocument: {
      std::uint32_t len = 0;
      std::string_view s;
      if (!in_.u32(len) || !in_.bytes(len, s) || !in_.charge(len)) return false;
      out = Value(s);
      return true;
    }
    case kNull:
      out = Value::null();
      return true;
    case kUndefined:
    case kUnsupported:
      out = Value();
      return true;
    case kReference: {
      std::uint16_t index = 0;
      if (!in_.u16(index)) return false;
      if (index >= objects_.size()) return in_.fail("AMF0 reference out of range");
      if (!objects_[index].done) return in_.fail("AMF0 reference to an object being decoded");
      out = objects_[index].value;
      // The full size is charged again although nothing new is read; otherwise a few bytes of
      // nested references could stand for a huge expanded value at almost no cost.
      return in_.charge(objects_[index].size);
    }
    case kObject:
    case kTypedObject:
    case kEcmaArray: {
      const std::uint64_t start = in_.decodedSize();
      if (!in_.charge(kContainerCost)) return false;
      Value map = Value::map();
      if (marker == kTypedObject) {
        std::string_view className;
        if (!readShortString(className)) return false;
        map.setClassName(className);
      } else if (marker == kEcmaArray) {
        std::uint32_t countHint;  // encoders disagree on it; the end marker decides
        if (!in_.u32(countHint)) return false;
      }
      // The slot is taken before the members are read, so an outer object gets index 0 and the
      // first one inside it index 1. It is kept as an index because nested objects can grow the
      // vector and move its elements.
      const std::size_t slot = objects_.size();
      objects_.push_back({map, false, 0});
      if (!readMembers(map, depth)) return false;
      if (marker == kEcmaArray && isDense(map)) map = toList(map);
      // The value is stored again because toList may have replaced the map with a new list.
      objects_[slot] = {map, true, in_.decodedSize() - start};
      out = std::move(map);
      return true;
    }
    case kStrictArray: {
      std::uint32_t count = 0;
      if (!in_.u32(count)) return false;
      // Each element needs at least its marker byte, so a larger count cannot be met. Checking
      // first keeps a false count from reserving room for up to four billion elements.
      if (count > in_.remaining()) return in_.fail("AMF0 array longer than its data");
      const std::uint64_t start = in_.decodedSize();
      if (!in_.charge(kContainerCost)) return false;
      Value list = Value::listWithRoom(count);
      const std::size_t slot = objects_.size();
      objects_.push_back({list, false, 0});
      for (std::uint32_t i = 0; i < count; ++i) {
        Value v;
        if (!readValue(v, depth + 1)) return false;
        list.push(std::move(v));
      }
      // Only now may the array be referenced; a reference from one of its own elements still finds
      // done false and fails.
      objects_[slot].done = true;
      objects_[slot].size = in_.decodedSize() - start;
      out = std::move(list);
      return true;
    }
    case kDate: {
      double ms = 0;
      std::uint16_t timeZone;  // always 0 in practice and ignored by players
      if (!in_.f64(ms) || !in_.u16(timeZone)) return false;
      out = Value::date(ms);
      return true;
    }
    case kAvmPlus:
      // The AMF3 reader starts its own depth count at 0 and does not switch back to AMF0, so
      // nesting stays bounded by the two limits together.
      return amf3_.read(out);
    case kMovieClip:
    case kRecordSet:
    case kObjectEnd:
    default:
      // An end marker is refused here because readMembers consumes the one that closes an object;
      // it cannot stand for a value.
      return in_.fail("unsupported AMF0 marker " + std::to_string(marker));
  }
}

}  // namespace vomp::net::amf
