#include "net/amf/Amf3Reader.h"

#include <algorithm>
#include <string>

namespace vomp::net::amf {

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
  thread_local std::vector<T> v;
  return v;
}

template <class T>
void takeSpare(std::vector<T>& mine) {
  mine.swap(spare<T>());
}

template <class T>
void giveBack(std::vector<T>& mine) {
  mine.clear();
  // Keep the roomier table; a few megabytes at most are kept per thread.
  if (mine.capacity() > spare<T>().capacity() && mine.capacity() <= (1u << 16)) {
    mine.swap(spare<T>());
  }
}

}  // namespace

Amf3Reader::Amf3Reader(ByteReader& in) : in_(in) {
  takeSpare(strings_);
  takeSpare(objects_);
  takeSpare(traits_);
}

Amf3Reader::~Amf3Reader() {
  giveBack(strings_);
  giveBack(objects_);
  giveBack(traits_);
}

void Amf3Reader::reset() {
  strings_.clear();
  objects_.clear();
  traits_.clear();
}

bool Amf3Reader::readValue(Value& out, int depth) {
  if (depth > kMaxNesting) return in_.fail("AMF3 nesting too deep");
  std::uint8_t marker = 0;
  if (!in_.u8(marker)) return false;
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
      std::string_view s;
      if (!readString(s)) return false;
      out = Value(s);
      return true;
    }
    case kXmlDoc:
    case kXml:
      return readXml(out);
    case kDate:
      return readDate(out);
    case kArray:
      return readArray(out, depth);
    case kObject:
      return readObject(out, depth);
    case kByteArray:
      return readByteArray(out);
    default:
      return in_.fail("unsupported AMF3 marker " + std::to_string(marker));
  }
}

bool Amf3Reader::readString(std::string_view& out) {
  std::uint32_t header = 0;
  if (!in_.u29(header)) return false;
  if (!(header & 1)) {
    const std::uint32_t index = header >> 1;
    if (index >= strings_.size()) return in_.fail("AMF3 string reference out of range");
    out = strings_[index];
    return true;
  }
  if (!in_.bytes(header >> 1, out)) return false;
  // The empty string is never a table entry.
  if (!out.empty()) strings_.push_back(out);
  return true;
}

bool Amf3Reader::readObjectRef(std::uint32_t header, Value& out) {
  const std::uint32_t index = header >> 1;
  if (index >= objects_.size()) return in_.fail("AMF3 object reference out of range");
  if (!objects_[index].done) return in_.fail("AMF3 reference to an object being decoded");
  out = objects_[index].value;
  return true;
}

bool Amf3Reader::readDate(Value& out) {
  std::uint32_t header = 0;
  if (!in_.u29(header)) return false;
  if (!(header & 1)) return readObjectRef(header, out);
  double ms = 0;
  if (!in_.f64(ms)) return false;
  out = Value::date(ms);
  objects_.push_back({out, true});
  return true;
}

bool Amf3Reader::readXml(Value& out) {
  std::uint32_t header = 0;
  if (!in_.u29(header)) return false;
  if (!(header & 1)) return readObjectRef(header, out);
  std::string_view s;
  if (!in_.bytes(header >> 1, s)) return false;
  out = Value(s);
  objects_.push_back({out, true});
  return true;
}

bool Amf3Reader::readByteArray(Value& out) {
  std::uint32_t header = 0;
  if (!in_.u29(header)) return false;
  if (!(header & 1)) return readObjectRef(header, out);
  std::string_view s;
  if (!in_.bytes(header >> 1, s)) return false;
  out = Value::bytes(core::Bytes(s.begin(), s.end()));
  objects_.push_back({out, true});
  return true;
}

bool Amf3Reader::readArray(Value& out, int depth) {
  std::uint32_t header = 0;
  if (!in_.u29(header)) return false;
  if (!(header & 1)) return readObjectRef(header, out);
  const std::uint32_t dense = header >> 1;
  // Each element takes at least one byte: a larger count is a lie.
  if (dense > in_.remaining()) return in_.fail("AMF3 array longer than its data");
  const std::size_t slot = objects_.size();
  objects_.push_back({});

  Value assoc;  // created on the first named entry
  for (;;) {
    std::string_view key;
    if (!readString(key)) return false;
    if (key.empty()) break;
    Value v;
    if (!readValue(v, depth + 1)) return false;
    if (!assoc.isMap()) assoc = Value::map();
    assoc.set(key, std::move(v));
  }
  if (!assoc.isMap()) {
    Value list = Value::list();
    list.reserve(dense);
    for (std::uint32_t i = 0; i < dense; ++i) {
      Value v;
      if (!readValue(v, depth + 1)) return false;
      list.push(std::move(v));
    }
    objects_[slot] = {list, true};
    out = std::move(list);
    return true;
  }
  Value map = Value::map();
  for (std::uint32_t i = 0; i < dense; ++i) {
    Value v;
    if (!readValue(v, depth + 1)) return false;
    map.set(std::to_string(i), std::move(v));
  }
  for (const auto& [k, v] : assoc.entries()) map.set(k, v);
  objects_[slot] = {map, true};
  out = std::move(map);
  return true;
}

bool Amf3Reader::readTraits(std::uint32_t header, const Traits*& out) {
  // header has had the object-reference bit removed: bit 0 tells inline traits.
  if (!(header & 1)) {
    const std::uint32_t index = header >> 1;
    if (index >= traits_.size()) return in_.fail("AMF3 trait reference out of range");
    out = &traits_[index];
    return true;
  }
  if (header & 2) return in_.fail("AMF3 externalizable objects are not supported");
  Traits t;
  t.dynamic = (header & 4) != 0;
  const std::uint32_t count = header >> 3;
  if (count > in_.remaining()) return in_.fail("AMF3 traits longer than their data");
  if (!readString(t.className)) return false;
  t.members.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    std::string_view name;
    if (!readString(name)) return false;
    t.members.push_back(name);
  }
  traits_.push_back(std::move(t));
  out = &traits_.back();
  return true;
}

bool Amf3Reader::readObject(Value& out, int depth) {
  std::uint32_t header = 0;
  if (!in_.u29(header)) return false;
  if (!(header & 1)) return readObjectRef(header, out);
  const Traits* traits = nullptr;
  if (!readTraits(header >> 1, traits)) return false;
  // Copy what we need: reading members may grow the trait table and move it.
  const std::string_view className = traits->className;
  const bool dynamic = traits->dynamic;
  const std::size_t traitIndex = static_cast<std::size_t>(traits - traits_.data());

  Value obj = Value::map();
  obj.reserve(traits_[traitIndex].members.size() + traits_[traitIndex].dynamicHint);
  if (!className.empty()) obj.setClassName(std::string(className));
  // The object takes its table slot before its members are read.
  const std::size_t slot = objects_.size();
  objects_.push_back({obj, false});
  const std::size_t sealed = traits_[traitIndex].members.size();
  for (std::size_t i = 0; i < sealed; ++i) {
    Value v;
    if (!readValue(v, depth + 1)) return false;
    obj.set(traits_[traitIndex].members[i], std::move(v));
  }
  if (dynamic) {
    std::size_t count = 0;
    for (;;) {
      std::string_view key;
      if (!readString(key)) return false;
      if (key.empty()) break;
      Value v;
      if (!readValue(v, depth + 1)) return false;
      obj.set(key, std::move(v));
      ++count;
    }
    auto& hint = traits_[traitIndex].dynamicHint;
    hint = std::max(hint, std::min<std::size_t>(count, 64));
  }
  objects_[slot].done = true;
  out = std::move(obj);
  return true;
}

}  // namespace vomp::net::amf
