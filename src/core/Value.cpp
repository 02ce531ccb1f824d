#include "core/Value.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <new>
#include <stdexcept>

namespace vomp::core {

// A list's block: count, length and room, then (until it first outgrows that room) its items.
struct ListData {
  std::atomic<std::uint32_t> refs{1};
  std::uint32_t size = 0;
  std::uint32_t cap = 0;
  Value* items = nullptr;
  Value* inlineItems() { return reinterpret_cast<Value*>(this + 1); }
};

// The names of a map's members in order, with its class name; shared by maps of one shape and
// copied before a change while shared. Big lists get an index by key once looked up.
struct KeyList {
  std::atomic<std::uint32_t> refs{1};
  std::uint32_t size = 0;
  std::uint32_t cap = 0;
  // Slots of the index by key (a power of two), 0 while there is none.
  std::uint32_t indexCap = 0;
  std::uint32_t* index = nullptr;
  Str className;
  Str* keys() { return reinterpret_cast<Str*>(this + 1); }
  std::ptrdiff_t find(std::string_view key);
  void dropIndex() {
    ::operator delete(index);
    index = nullptr;
    indexCap = 0;
  }
};

// A map's block: count, length and room for values, its key list, then (until it first
// outgrows that room) its values.
struct MapData {
  std::atomic<std::uint32_t> refs{1};
  std::uint32_t size = 0;
  std::uint32_t cap = 0;
  KeyList* keys = nullptr;
  Value* values = nullptr;
  Value* inlineValues() { return reinterpret_cast<Value*>(this + 1); }
  std::ptrdiff_t find(std::string_view key) { return keys ? keys->find(key) : -1; }
};

struct BytesData {
  std::atomic<std::uint32_t> refs{1};
  Bytes bytes;
};

static_assert(sizeof(ListData) % alignof(Value) == 0);
static_assert(sizeof(MapData) % alignof(Value) == 0);
static_assert(sizeof(KeyList) % alignof(Str) == 0);

namespace {

const Bytes kEmptyBytes;

// Maps up to this size are searched in order; bigger ones get an index by key once looked up,
// so big lobby answers stay O(1) per lookup.
constexpr std::size_t kIndexThreshold = 8;

std::size_t hashKey(std::string_view key) {
  return std::hash<std::string_view>{}(key);
}

void insertIndex(KeyList& k, std::size_t entry) {
  const std::size_t mask = k.indexCap - 1;
  std::size_t slot = hashKey(k.keys()[entry]) & mask;
  while (k.index[slot] != 0) slot = (slot + 1) & mask;
  k.index[slot] = static_cast<std::uint32_t>(entry + 1);
}

void rebuildIndex(KeyList& k) {
  // Twice the room needed now, so appends stay cheap until the map doubles.
  std::size_t cap = 16;
  while (cap < std::size_t{k.size} * 4) cap <<= 1;
  k.dropIndex();
  k.index = static_cast<std::uint32_t*>(::operator new(cap * sizeof(std::uint32_t)));
  std::memset(k.index, 0, cap * sizeof(std::uint32_t));
  k.indexCap = static_cast<std::uint32_t>(cap);
  for (std::size_t i = 0; i < k.size; ++i) insertIndex(k, i);
}

KeyList* newKeyList(std::size_t room) {
  if (room > 0xFFFFFFFFu / sizeof(Str)) throw std::length_error("map too large");
  void* mem = ::operator new(sizeof(KeyList) + room * sizeof(Str));
  auto* k = new (mem) KeyList();
  k->cap = static_cast<std::uint32_t>(room);
  return k;
}

void releaseKeys(KeyList* k) noexcept {
  if (!k || k->refs.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
  for (std::size_t i = 0; i < k->size; ++i) k->keys()[i].~Str();
  k->dropIndex();
  k->~KeyList();
  ::operator delete(k);
}

// The map's own key list with room for `need` names: a shared list is copied first, a full one
// moved to a bigger block; a new block has room for `room`.
KeyList& ownKeys(MapData& m, std::size_t need, std::size_t room) {
  KeyList* k = m.keys;
  if (k && k->refs.load(std::memory_order_acquire) == 1 && k->cap >= need) return *k;
  room = std::max(room, need);
  KeyList* fresh = newKeyList(std::max<std::size_t>(room, k ? k->size : 0));
  if (k) {
    fresh->className = k->className;
    if (k->refs.load(std::memory_order_acquire) == 1) {
      // Ours alone: move the names bytewise and free the old block without touching them.
      if (k->size) std::memcpy(static_cast<void*>(fresh->keys()), k->keys(), k->size * sizeof(Str));
      fresh->size = k->size;
      k->size = 0;
    } else {
      for (std::size_t i = 0; i < k->size; ++i) new (&fresh->keys()[i]) Str(k->keys()[i]);
      fresh->size = k->size;
    }
    releaseKeys(k);
  }
  m.keys = fresh;
  return *fresh;
}

template <class Data, class Elem>
Data* newBlock(std::size_t room) {
  if (room > 0xFFFFFFFFu / sizeof(Elem)) throw std::length_error("container too large");
  void* mem = ::operator new(sizeof(Data) + room * sizeof(Elem));
  auto* d = new (mem) Data();
  d->cap = static_cast<std::uint32_t>(room);
  return d;
}

// Moves n elements to a new buffer of `room`; elements are relocated bytewise (a Value holds no
// pointer to itself), so no count changes.
template <class Elem, class Data>
void growTo(Data& d, Elem*& elems, Elem* inlineElems, std::size_t room) {
  if (room <= d.cap) return;
  if (room > 0xFFFFFFFFu / sizeof(Elem)) throw std::length_error("container too large");
  auto* fresh = static_cast<Elem*>(::operator new(room * sizeof(Elem)));
  if (d.size) std::memcpy(static_cast<void*>(fresh), elems, d.size * sizeof(Elem));
  if (elems != inlineElems) ::operator delete(elems);
  elems = fresh;
  d.cap = static_cast<std::uint32_t>(room);
}

std::size_t grownRoom(std::size_t cap, std::size_t needed) {
  std::size_t room = cap < 4 ? 4 : cap * 2;
  return room < needed ? needed : room;
}

}  // namespace

std::ptrdiff_t KeyList::find(std::string_view key) {
  Str* k = keys();
  if (size <= kIndexThreshold) {
    for (std::size_t i = 0; i < size; ++i)
      if (k[i] == key) return static_cast<std::ptrdiff_t>(i);
    return -1;
  }
  if (!index || indexCap < std::size_t{size} * 2) rebuildIndex(*this);
  const std::size_t mask = indexCap - 1;
  std::size_t slot = hashKey(key) & mask;
  while (std::uint32_t e = index[slot]) {
    if (k[e - 1] == key) return static_cast<std::ptrdiff_t>(e - 1);
    slot = (slot + 1) & mask;
  }
  return -1;
}

// ---- blocks ----------------------------------------------------------------

const Str& Value::emptyStr() noexcept {
  static const Str empty;
  return empty;
}

Value Value::adopt(unsigned char t, void* block) noexcept {
  Value v;
  v.setScalar(t, block);
  return v;
}

void Value::destroy() noexcept {
  switch (tag()) {
    case detail::kTagHeapString:
      Str::freeBlock(static_cast<detail::StrBlock*>(pointer()));
      break;
    case kBytes: {
      auto* b = static_cast<BytesData*>(pointer());
      b->~BytesData();
      ::operator delete(b);
      break;
    }
    case kList: {
      auto* l = static_cast<ListData*>(pointer());
      for (std::size_t i = 0; i < l->size; ++i) l->items[i].~Value();
      if (l->items != l->inlineItems()) ::operator delete(l->items);
      l->~ListData();
      ::operator delete(l);
      break;
    }
    case kMap: {
      auto* m = static_cast<MapData*>(pointer());
      for (std::size_t i = 0; i < m->size; ++i) m->values[i].~Value();
      if (m->values != m->inlineValues()) ::operator delete(m->values);
      releaseKeys(m->keys);
      m->~MapData();
      ::operator delete(m);
      break;
    }
    default:
      break;
  }
}

ListData* Value::listData() const noexcept {
  return isList() ? static_cast<ListData*>(pointer()) : nullptr;
}

MapData* Value::mapData() const noexcept {
  return isMap() ? static_cast<MapData*>(pointer()) : nullptr;
}

Value::Value(Bytes b) : s_(Str::Raw{}) {
  void* mem = ::operator new(sizeof(BytesData));
  auto* d = new (mem) BytesData();
  d->bytes = std::move(b);
  setScalar(kBytes, static_cast<void*>(d));
}

Value Value::listWithRoom(std::size_t n) {
  auto* d = newBlock<ListData, Value>(n);
  d->items = d->inlineItems();
  return adopt(kList, d);
}

Value Value::mapWithRoom(std::size_t n) {
  auto* d = newBlock<MapData, Value>(n);
  d->values = d->inlineValues();
  return adopt(kMap, d);
}

Value Value::list() {
  return listWithRoom(0);
}

Value Value::list(std::initializer_list<Value> items) {
  Value v = listWithRoom(items.size());
  for (const auto& i : items) v.push(i);
  return v;
}

Value Value::map() {
  return mapWithRoom(0);
}

Value Value::object(std::initializer_list<MapEntry> entries) {
  Value v = mapWithRoom(entries.size());
  for (const auto& e : entries) v.set(e.first, e.second);
  return v;
}

// ---- key lists shared by a decoder's maps -----------------------------------

KeyTable::~KeyTable() {
  clear();
}

void KeyTable::clear() {
  for (auto& [hash, list] : lists_) releaseKeys(list);
  lists_.clear();
}

Value KeyTable::makeMap(std::span<MapEntry> entries, const Str& className) {
  const std::size_t n = entries.size();
  // Big maps are keyed by data (ids), not by a kind of object: nothing to share.
  constexpr std::size_t kMaxShared = 64;
  auto plain = [&] {
    Value m = Value::mapWithRoom(n);
    if (!className.empty()) m.setClassName(className);
    for (auto& e : entries) m.set(e.first, std::move(e.second));
    return m;
  };
  if (n == 0 || n > kMaxShared) return plain();
  std::uint64_t hash = className.identityHash() ^ n;
  for (const auto& e : entries) hash = hash * 0x100000001B3ull ^ e.first.identityHash();
  KeyList* list = nullptr;
  auto [from, to] = lists_.equal_range(hash);
  for (auto it = from; it != to && !list; ++it) {
    KeyList* k = it->second;
    if (k->size != n || !k->className.identical(className)) continue;
    std::size_t i = 0;
    while (i < n && k->keys()[i].identical(entries[i].first)) ++i;
    if (i == n) list = k;
  }
  if (!list) {
    for (std::size_t i = 0; i < n; ++i)
      for (std::size_t j = i + 1; j < n; ++j)
        if (entries[i].first == entries[j].first) return plain();
    list = newKeyList(n);
    list->className = className;
    for (std::size_t i = 0; i < n; ++i) new (&list->keys()[i]) Str(entries[i].first);
    list->size = static_cast<std::uint32_t>(n);
    lists_.emplace(hash, list);  // the table's own reference
  }
  Value m = Value::mapWithRoom(n);
  MapData* d = m.mapData();
  list->refs.fetch_add(1, std::memory_order_relaxed);
  d->keys = list;
  for (std::size_t i = 0; i < n; ++i) new (&d->values[i]) Value(std::move(entries[i].second));
  d->size = static_cast<std::uint32_t>(n);
  return m;
}

// ---- access ----------------------------------------------------------------

double Value::asDouble() const noexcept {
  if (isDouble()) return load<double>();
  if (isInt()) return static_cast<double>(load<std::int64_t>());
  return std::numeric_limits<double>::quiet_NaN();
}

const Bytes& Value::asBytes() const noexcept {
  return isBytes() ? static_cast<BytesData*>(pointer())->bytes : kEmptyBytes;
}

std::size_t Value::size() const noexcept {
  if (const auto* l = listData()) return l->size;
  if (const auto* m = mapData()) return m->size;
  return 0;
}

ListItems Value::items() const noexcept {
  if (const auto* l = listData()) return {l->items, l->size};
  return {};
}

Value Value::at(std::size_t index) const {
  const auto* l = listData();
  return l && index < l->size ? l->items[index] : Value();
}

void Value::push(Value v) const {
  auto* l = listData();
  if (!l) return;
  if (l->size == l->cap) growTo(*l, l->items, l->inlineItems(), grownRoom(l->cap, l->size + 1));
  new (&l->items[l->size]) Value(std::move(v));
  ++l->size;
}

void Value::setAt(std::size_t index, Value v) const {
  auto* l = listData();
  if (!l) return;
  if (index >= l->size) {
    if (index >= 0xFFFFFFFFu) return;
    if (index >= l->cap) growTo(*l, l->items, l->inlineItems(), grownRoom(l->cap, index + 1));
    while (l->size <= index) new (&l->items[l->size++]) Value();
  }
  l->items[index] = std::move(v);
}

void Value::reserve(std::size_t n) const {
  if (auto* l = listData()) growTo(*l, l->items, l->inlineItems(), n);
  if (auto* m = mapData()) {
    growTo(*m, m->values, m->inlineValues(), n);
    if (!m->keys || m->keys->cap < n) ownKeys(*m, n, n);
  }
}

MapEntries Value::entries() const noexcept {
  const auto* m = mapData();
  if (!m || !m->keys) return {};
  return {m->keys->keys(), m->values, m->size};
}

Value Value::get(std::string_view key) const {
  auto* m = mapData();
  if (!m) return Value();
  const auto i = m->find(key);
  return i < 0 ? Value() : m->values[static_cast<std::size_t>(i)];
}

bool Value::has(std::string_view key) const {
  auto* m = mapData();
  return m && m->find(key) >= 0;
}

namespace {

template <class Key>
void setEntry(MapData& d, std::string_view view, Key&& key, Value v) {
  const auto i = d.find(view);
  if (i >= 0) {
    d.values[static_cast<std::size_t>(i)] = std::move(v);
    return;
  }
  const std::size_t need = d.size + 1;
  // A map made with room (a decoder's) gets as much room for names.
  const std::size_t room = d.cap >= need ? d.cap : grownRoom(d.keys ? d.keys->cap : 0, need);
  KeyList& k = ownKeys(d, need, room);
  if (d.size == d.cap) growTo(d, d.values, d.inlineValues(), grownRoom(d.cap, d.size + 1));
  new (&k.keys()[k.size]) Str(std::forward<Key>(key));
  ++k.size;
  new (&d.values[d.size]) Value(std::move(v));
  ++d.size;
  // Appending keeps a built index valid: add the new name to it instead of rebuilding, which
  // would make filling a big map quadratic.
  if (k.index) {
    if (k.indexCap >= std::size_t{k.size} * 2)
      insertIndex(k, k.size - 1);
    else
      k.dropIndex();
  }
}

}  // namespace

void Value::set(std::string_view key, Value v) const {
  if (auto* m = mapData()) setEntry(*m, key, Str(key), std::move(v));
}

void Value::set(const Str& key, Value v) const {
  if (auto* m = mapData()) setEntry(*m, key.view(), key, std::move(v));
}

bool Value::remove(std::string_view key) const {
  auto* m = mapData();
  if (!m) return false;
  const auto i = m->find(key);
  if (i < 0) return false;
  const auto at = static_cast<std::size_t>(i);
  KeyList& k = ownKeys(*m, m->size, m->size);
  Str* names = k.keys();
  names[at].~Str();
  std::memmove(static_cast<void*>(names + at), names + at + 1, (k.size - at - 1) * sizeof(Str));
  --k.size;
  k.dropIndex();
  Value* values = m->values;
  values[at].~Value();
  std::memmove(static_cast<void*>(values + at), values + at + 1,
               (m->size - at - 1) * sizeof(Value));
  --m->size;
  return true;
}

std::vector<std::string> Value::keys() const {
  std::vector<std::string> out;
  const auto e = entries();
  out.reserve(e.size());
  for (const auto& entry : e) out.emplace_back(entry.first.view());
  return out;
}

const Str& Value::className() const noexcept {
  const auto* m = mapData();
  return m && m->keys ? m->keys->className : emptyStr();
}

void Value::setClassName(std::string_view name) const {
  setClassName(Str(name));
}

void Value::setClassName(const Str& name) const {
  auto* m = mapData();
  if (!m || className() == name) return;
  ownKeys(*m, m->size, m->size).className = name;
}

Value Value::clone() const {
  switch (type()) {
    case Type::List: {
      const auto src = items();
      Value out = listWithRoom(src.size());
      for (const auto& i : src) out.push(i.clone());
      return out;
    }
    case Type::Map: {
      const MapData* src = mapData();
      Value out = mapWithRoom(src->size);
      auto* dst = out.mapData();
      // The copy shares the names (copied on its first change of them) and copies the values.
      if (src->keys) {
        src->keys->refs.fetch_add(1, std::memory_order_relaxed);
        dst->keys = src->keys;
      }
      for (std::size_t i = 0; i < src->size; ++i) {
        new (&dst->values[i]) Value(src->values[i].clone());
        ++dst->size;
      }
      return out;
    }
    case Type::Bytes:
      return Value(Bytes(asBytes()));
    default:
      return *this;
  }
}

const void* Value::containerId() const noexcept {
  const unsigned char t = tag();
  return t == kList || t == kMap || t == kBytes ? pointer() : nullptr;
}

bool Value::identical(const Value& other) const {
  if (type() != other.type()) return false;
  if (const void* id = containerId()) return id == other.containerId();
  switch (type()) {
    case Type::Undefined:
    case Type::Null:
      return true;
    case Type::Bool:
      return asBool() == other.asBool();
    case Type::Int:
      return asInt() == other.asInt();
    case Type::Double:
      return asDouble() == other.asDouble();
    case Type::String:
      return asString() == other.asString();
    case Type::Date:
      return asDate() == other.asDate();
    default:
      return false;
  }
}

// ---- helpers ---------------------------------------------------------------

bool truthy(const Value& v) {
  switch (v.type()) {
    case Value::Type::Undefined:
    case Value::Type::Null:
      return false;
    case Value::Type::Bool:
      return v.asBool();
    case Value::Type::Int:
      return v.asInt() != 0;
    case Value::Type::Double: {
      const double d = v.asDouble();
      return d != 0 && !std::isnan(d);
    }
    case Value::Type::String:
      return !v.asString().empty();
    default:
      return true;
  }
}

bool defined(const Value& v) {
  return !v.isUndefined() && !v.isNull();
}

namespace {

bool isJsSpace(unsigned char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view trimJs(std::string_view s) {
  // ASCII white space plus the UTF-8 no-break space and BOM, which JS also trims.
  while (true) {
    if (!s.empty() && isJsSpace(static_cast<unsigned char>(s.front()))) {
      s.remove_prefix(1);
    } else if (s.size() >= 2 && s.substr(0, 2) == "\xC2\xA0") {
      s.remove_prefix(2);
    } else if (s.size() >= 3 && s.substr(0, 3) == "\xEF\xBB\xBF") {
      s.remove_prefix(3);
    } else {
      break;
    }
  }
  while (!s.empty() && isJsSpace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

double textToNumber(std::string_view raw) {
  std::string_view s = trimJs(raw);
  if (s.empty()) return 0;
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    double r = 0;
    for (char c : s.substr(2)) {
      int d;
      if (c >= '0' && c <= '9')
        d = c - '0';
      else if (c >= 'a' && c <= 'f')
        d = c - 'a' + 10;
      else if (c >= 'A' && c <= 'F')
        d = c - 'A' + 10;
      else
        return nan;
      r = r * 16 + d;
    }
    return r;
  }
  std::string_view body = s;
  bool neg = false;
  if (body[0] == '+' || body[0] == '-') {
    neg = body[0] == '-';
    body.remove_prefix(1);
  }
  if (body == "Infinity") return neg ? -HUGE_VAL : HUGE_VAL;
  // Only the JS numeric-literal alphabet; from_chars would accept "inf" or "nan".
  for (char c : body) {
    if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-'))
      return nan;
  }
  if (body.empty() || body == ".") return nan;
  double out = 0;
  const char* first = body.data();
  const char* last = body.data() + body.size();
  if (*first == '.') {
    std::string tmp = "0";
    tmp.append(body);
    auto r = std::from_chars(tmp.data(), tmp.data() + tmp.size(), out);
    if (r.ec != std::errc() || r.ptr != tmp.data() + tmp.size()) return nan;
  } else {
    auto r = std::from_chars(first, last, out);
    if (r.ec == std::errc::result_out_of_range) {
      out = HUGE_VAL;
    } else if (r.ec != std::errc() || r.ptr != last) {
      return nan;
    }
  }
  return neg ? -out : out;
}

}  // namespace

double toNumber(const Value& v) {
  switch (v.type()) {
    case Value::Type::Null:
      return 0;
    case Value::Type::Bool:
      return v.asBool() ? 1 : 0;
    case Value::Type::Int:
    case Value::Type::Double:
      return v.asDouble();
    case Value::Type::String:
      return textToNumber(v.asString());
    case Value::Type::Date:
      return v.asDate().ms;
    case Value::Type::List:
      // As JS: [] is 0, [x] is Number(x), longer lists are NaN.
      if (v.size() == 0) return 0;
      if (v.size() == 1) return toNumber(Value(toText(v.at(0))));
      return std::numeric_limits<double>::quiet_NaN();
    default:
      return std::numeric_limits<double>::quiet_NaN();
  }
}

std::int64_t toInt(const Value& v) {
  switch (v.type()) {
    case Value::Type::Bool:
      return v.asBool() ? 1 : 0;
    case Value::Type::Int:
      return v.asInt();
    case Value::Type::Double:
    case Value::Type::Date: {
      const double d = v.isDate() ? v.asDate().ms : v.asDouble();
      if (std::isnan(d)) return 0;
      if (d >= 9.2e18) return std::numeric_limits<std::int64_t>::max();
      if (d <= -9.2e18) return std::numeric_limits<std::int64_t>::min();
      return static_cast<std::int64_t>(d);
    }
    case Value::Type::String: {
      std::string_view s = trimJs(v.asString());
      bool neg = false;
      if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        neg = s[0] == '-';
        s.remove_prefix(1);
      }
      std::int64_t r = 0;
      for (char c : s) {
        if (c < '0' || c > '9') break;
        if (r > (std::numeric_limits<std::int64_t>::max() - 9) / 10) break;
        r = r * 10 + (c - '0');
      }
      return neg ? -r : r;
    }
    default:
      return 0;
  }
}
std::string numberToText(double d) {
  if (std::isnan(d)) return "NaN";
  if (d == 0) return "0";  // also -0
  if (std::isinf(d)) return d < 0 ? "-Infinity" : "Infinity";
  std::string out;
  if (d < 0) {
    out.push_back('-');
    d = -d;
  }
  // Shortest round-trip digits in scientific form: D[.DDD]e[+-]X.
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::scientific);
  std::string_view sci(buf, static_cast<std::size_t>(r.ptr - buf));
  const auto epos = sci.find('e');
  std::string digits;
  for (char c : sci.substr(0, epos))
    if (c != '.') digits.push_back(c);
  int exp10 = 0;
  std::from_chars(sci.data() + epos + 1 + (sci[epos + 1] == '+' ? 1 : 0), sci.data() + sci.size(),
                  exp10);
  const int k = static_cast<int>(digits.size());
  const int n = exp10 + 1;  // position of the decimal point after the first n digits
  if (k <= n && n <= 21) {
    out += digits;
    out.append(static_cast<std::size_t>(n - k), '0');
  } else if (0 < n && n <= 21) {
    out += digits.substr(0, static_cast<std::size_t>(n));
    out.push_back('.');
    out += digits.substr(static_cast<std::size_t>(n));
  } else if (-6 < n && n <= 0) {
    out += "0.";
    out.append(static_cast<std::size_t>(-n), '0');
    out += digits;
  } else {
    out.push_back(digits[0]);
    if (k > 1) {
      out.push_back('.');
      out += digits.substr(1);
    }
    out.push_back('e');
    out.push_back(n - 1 >= 0 ? '+' : '-');
    out += std::to_string(std::abs(n - 1));
  }
  return out;
}

std::string toText(const Value& v) {
  switch (v.type()) {
    case Value::Type::Undefined:
      return "undefined";
    case Value::Type::Null:
      return "null";
    case Value::Type::Bool:
      return v.asBool() ? "true" : "false";
    case Value::Type::Int:
      return std::to_string(v.asInt());
    case Value::Type::Double:
      return numberToText(v.asDouble());
    case Value::Type::String:
      return v.asString();
    case Value::Type::Bytes: {
      const auto& b = v.asBytes();
      return std::string(b.begin(), b.end());
    }
    case Value::Type::Date:
      return numberToText(v.asDate().ms);
    case Value::Type::List: {
      std::string out;
      bool first = true;
      for (const auto& i : v.items()) {
        if (!first) out.push_back(',');
        first = false;
        if (defined(i)) out += toText(i);
      }
      return out;
    }
    case Value::Type::Map:
      return "[object Object]";
  }
  return {};
}

bool looseEquals(const Value& a, const Value& b) {
  using T = Value::Type;
  const T ta = a.type(), tb = b.type();
  const bool aNil = ta == T::Undefined || ta == T::Null;
  const bool bNil = tb == T::Undefined || tb == T::Null;
  if (aNil || bNil) return aNil && bNil;
  const bool aCont = ta == T::List || ta == T::Map || ta == T::Bytes;
  const bool bCont = tb == T::List || tb == T::Map || tb == T::Bytes;
  if (aCont && bCont) return a.containerId() == b.containerId();
  if (ta == T::String && tb == T::String) return a.asString() == b.asString();
  if (aCont || bCont) {
    // A container against a primitive compares by its text form, as JS does.
    const Value& cont = aCont ? a : b;
    const Value& prim = aCont ? b : a;
    if (prim.isString()) return toText(cont) == prim.asString();
    return toNumber(Value(toText(cont))) == toNumber(prim);
  }
  if (ta == T::Int && tb == T::Int) return a.asInt() == b.asInt();
  return toNumber(a) == toNumber(b);
}

}  // namespace vomp::core
