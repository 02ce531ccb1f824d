/*
 * Decodes AMF3 by recursive descent, with readValue dispatching on the marker byte to one method
 * per kind. Strings, objects and traits each have a reference table, filled in stream order, so
 * entries must be added at exactly the point the format numbers them. In a header the low bit
 * tells inline data (1) from a table index (0). Members of unfinished objects are stacked in
 * members_ until their map is built. The tables' storage is passed from reader to reader on the
 * same thread.
 */
#include "net/amf/Amf3Reader.h"

#include <algorithm>
#include <string>

namespace vomp::net::amf {

using core::Str;
using core::Value;

namespace {
enum Marker : std::uint8_t {
  kUndefined = 0x00,
  kNull = 0x01,
  kFalse = 0x02,
  kTrue = 0x03,
  kInteger = 0x04,
  kDouble = 0x05,
  kString = 0x06,
  kXmlDoc = 0x07,
  kDate = 0x08,
  kArray = 0x09,
  kObject = 0x0A,
  kXml = 0x0B,
  kByteArray = 0x0C,
};
}  // namespace

namespace {

// Reference tables left by the last reader of this thread, so the next one starts with their
// room instead of growing (and reallocating) its own through a big answer.
template <class T>
std::vector<T>& spare() {
  // One spare vector per element type and thread, so no locking is needed. While one reader has
  // borrowed it, a second reader on the thread just starts with an empty table.
  thread_local std::vector<T> v;
  return v;
}

template <class T>
void takeSpare(std::vector<T>& mine) {
  mine.swap(spare<T>());
}

template <class T>
void giveBack(std::vector<T>& mine) {
  // Cleared before it can become the spare: a new reader must not find old entries to refer to,
  // and the spare must not keep decoded values alive.
  mine.clear();
  // Keep the roomier table; a few megabytes at most are kept per thread.
  if (mine.capacity() > spare<T>().capacity() && mine.capacity() <= (1u << 16)) {
    // With room for 1000 here and 400 in the spare, the two trade places and the smaller is freed
    // with this reader. The limit counts elements, so a table with room for more than 65536 is not
    // kept.
    mine.swap(spare<T>());
  }
}

}  // namespace

Amf3Reader::Amf3Reader(ByteReader& in) : in_(in) {
  takeSpare(strings_);
  takeSpare(objects_);
  takeSpare(traits_);
  takeSpare(members_);
}

Amf3Reader::~Amf3Reader() {
  giveBack(strings_);
  giveBack(objects_);
  giveBack(traits_);
  giveBack(members_);
}

void Amf3Reader::reset() {
  // members_ needs no clearing here, because readObject removes what it added on success and on
  // failure.
  keys_.clear();
  strings_.clear();
  objects_.clear();
  traits_.clear();
}

namespace {
// What a value or a member name costs in its container, and a container its own block.
constexpr std::uint64_t kSlotCost = sizeof(Value);
constexpr std::uint64_t kContainerCost = 48;
}  // namespace

bool Amf3Reader::readValue(Value& out, int depth) {
  if (depth > kMaxNesting) return in_.fail("AMF3 nesting too deep");
  std::uint8_t marker = 0;
  if (!in_.u8(marker) || !in_.charge(kSlotCost)) return false;
  switch (marker) {
    case kUndefined:
      out = Value();
      return true;
    case kNull:
      out = Value::null();
      return true;
    case kFalse:
      out = Value(false);
      return true;
    case kTrue:
      out = Value(true);
      return true;
    case kInteger: {
      std::uint32_t u = 0;
      if (!in_.u29(u)) return false;
      // Sign-extend the 29-bit two's complement value.
      std::int32_t i = static_cast<std::int32_t>(u << 3) >> 3;
      // So 0x1FFFFFFF gives -1 and 0x10000000 gives -268435456, while 0x0FFFFFFF stays 268435455.
      out = Value(i);
      return true;
    }
    case kDouble: {
      double d = 0;
      if (!in_.f64(d)) return false;
      out = Value(d);
      return true;
    }
    case kString: {
      core::Str s;
      if (!readString(s)) return false;
      out = Value(std::move(s));
      return true;
    }
    case kXmlDoc:
    case kXml:
    case kDate:
    case kByteArray:
      return readLeafObject(marker, out);
    case kArray:
      return readArray(out, depth);
    case kObject:
      return readObject(out, depth);
    default:
      return in_.fail("unsupported AMF3 marker " + std::to_string(marker));
  }
}

bool Amf3Reader::readString(core::Str& out) {
  std::uint32_t header = 0;
  if (!in_.u29(header)) return false;
  // Header 6 refers to string 3, while header 7 announces 3 bytes of inline text.
  if (!(header & 1)) {
    const std::uint32_t index = header >> 1;
    if (index >= strings_.size()) return in_.fail("AMF3 string reference out of range");
    out = strings_[index];
    // The length is charged again although the text is shared, so the budget follows the expanded
    // size.
    return in_.charge(out.size());
  }
  std::string_view s;
  if (!in_.bytes(header >> 1, s) || !in_.charge(s.size())) return false;
  out = core::Str(s);
  // The empty string is never a table entry.
  if (!s.empty()) strings_.push_back(out);
  return true;
}

bool Amf3Reader::readObjectRef(std::uint32_t header, Value& out) {
  const std::uint32_t index = header >> 1;
  if (index >= objects_.size()) return in_.fail("AMF3 object reference out of range");
  // The slot exists before its contents do, so a member can name its own parent; refusing that
  // keeps cycles out.
  if (!objects_[index].done) return in_.fail("AMF3 reference to an object being decoded");
  out = objects_[index].value;
  return in_.charge(objects_[index].size);
}

bool Amf3Reader::readLeafObject(std::uint8_t marker, Value& out) {
  std::uint32_t header = 0;
  if (!in_.u29(header)) return false;
  if (!(header & 1)) return readObjectRef(header, out);
  std::uint64_t size = 0;
  if (marker == kDate) {
    double ms = 0;
    if (!in_.f64(ms)) return false;
    out = Value::date(ms);
  } else {
    std::string_view s;
    size = header >> 1;
    if (!in_.bytes(header >> 1, s) || !in_.charge(size)) return false;
    if (marker == kByteArray)
      out = Value::bytes(core::Bytes(s.begin(), s.end()));
    else
      out = Value(s);
  }
  // Leaf objects use the same numbering as arrays and objects. The slot can be added after reading
  // because nothing nested can take an index in between. A date records size 0, so a reference to
  // it costs only the value's slot.
  objects_.push_back({out, true, size});
  return true;
}

bool Amf3Reader::readArray(Value& out, int depth) {
  std::uint32_t header = 0;
  if (!in_.u29(header)) return false;
  if (!(header & 1)) return readObjectRef(header, out);
  const std::uint32_t dense = header >> 1;
  // Each element takes at least one byte: a larger count is a lie.
  if (dense > in_.remaining()) return in_.fail("AMF3 array longer than its data");
  const std::uint64_t start = in_.decodedSize();
  if (!in_.charge(kContainerCost)) return false;
  // Holds the array's number while its elements, which may take slots of their own, are read.
  const std::size_t slot = objects_.size();
  objects_.push_back({});

  // Named entries precede the indexed ones in the stream, so they are gathered here until the kind
  // of result is known.
  Value assoc;  // created on the first named entry
  for (;;) {
    core::Str key;
    if (!readString(key)) return false;
    if (key.empty()) break;
    Value v;
    if (!in_.charge(kSlotCost) || !readValue(v, depth + 1)) return false;
    if (!assoc.isMap()) assoc = Value::map();
    assoc.set(key, std::move(v));
  }
  Value result;
  if (!assoc.isMap()) {
    result = Value::listWithRoom(dense);
    for (std::uint32_t i = 0; i < dense; ++i) {
      Value v;
      if (!readValue(v, depth + 1)) return false;
      result.push(std::move(v));
    }
  } else {
    // With two indexed elements and one entry named "a", the map gets "0", "1" and then "a".
    result = Value::mapWithRoom(dense + assoc.size());
    for (std::uint32_t i = 0; i < dense; ++i) {
      Value v;
      if (!in_.charge(kSlotCost) || !readValue(v, depth + 1)) return false;
      result.set(std::to_string(i), std::move(v));
    }
    for (const auto& [k, v] : assoc.entries()) result.set(k, v);
  }
  objects_[slot] = {result, true, in_.decodedSize() - start};
  out = std::move(result);
  return true;
}

bool Amf3Reader::readTraits(std::uint32_t header, const Traits*& out) {
  // header has had the object-reference bit removed: bit 0 tells inline traits.
  if (!(header & 1)) {
    // The pointer handed out, here or for new traits below, is valid only until the trait table
    // next grows.
    const std::uint32_t index = header >> 1;
    if (index >= traits_.size()) return in_.fail("AMF3 trait reference out of range");
    out = &traits_[index];
    return true;
  }
  if (header & 2) return in_.fail("AMF3 externalizable objects are not supported");
  Traits t;
  t.dynamic = (header & 4) != 0;
  // Object header 0x2B shifted right once is binary 10101: inline traits, not externalizable,
  // dynamic, and a count of 2 member names.
  const std::uint32_t count = header >> 3;
  // Every name takes at least one byte, so this bounds the reserve below.
  if (count > in_.remaining()) return in_.fail("AMF3 traits longer than their data");
  if (!readString(t.className)) return false;
  t.members.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    core::Str name;
    if (!readString(name)) return false;
    t.members.push_back(std::move(name));
  }
  traits_.push_back(std::move(t));
  out = &traits_.back();
  return true;
}

bool Amf3Reader::dropMembers(std::size_t base) {
  // Nested objects have already removed their own members, so what lies from base on belongs to
  // the caller's object.
  members_.erase(members_.begin() + static_cast<std::ptrdiff_t>(base), members_.end());
  return false;
}

bool Amf3Reader::readObject(Value& out, int depth) {
  std::uint32_t header = 0;
  if (!in_.u29(header)) return false;
  if (!(header & 1)) return readObjectRef(header, out);
  const Traits* traits = nullptr;
  if (!readTraits(header >> 1, traits)) return false;
  // Keep the index, not the pointer: reading members may grow the trait table and move it.
  const std::size_t traitIndex = static_cast<std::size_t>(traits - traits_.data());
  const bool dynamic = traits->dynamic;
  const std::uint64_t start = in_.decodedSize();
  if (!in_.charge(kContainerCost)) return false;

  // The object takes its table slot before its members are read.
  const std::size_t slot = objects_.size();
  objects_.push_back({Value(), false, 0});
  const Str className = traits->className;
  // If the outer object has read two members and its third is an object, the inner base is 2; the
  // inner one cuts the stack back to 2 before the outer appends its third.
  const std::size_t base = members_.size();
  const std::size_t sealed = traits->members.size();
  for (std::size_t i = 0; i < sealed; ++i) {
    Value v;
    // Sealed names were charged once with the traits, so each object pays for their length here.
    // Dynamic names are charged by readString, and their loop adds only the slot.
    if (!in_.charge(kSlotCost + traits_[traitIndex].members[i].size()) || !readValue(v, depth + 1))
      return dropMembers(base);
    members_.emplace_back(traits_[traitIndex].members[i], std::move(v));
  }
  if (dynamic) {
    for (;;) {
      core::Str key;
      if (!readString(key)) return dropMembers(base);
      if (key.empty()) break;
      Value v;
      if (!in_.charge(kSlotCost) || !readValue(v, depth + 1)) return dropMembers(base);
      members_.emplace_back(std::move(key), std::move(v));
    }
  }
  Value obj = keys_.makeMap(std::span(members_).subspan(base), className);
  // Must follow makeMap, which reads these entries; the false result matters only to the failure
  // paths.
  dropMembers(base);
  objects_[slot].value = obj;
  objects_[slot].done = true;
  objects_[slot].size = in_.decodedSize() - start;
  out = std::move(obj);
  return true;
}

}  // namespace vomp::net::amf
