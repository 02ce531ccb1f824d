#pragma once

#include <atomic>
#include <compare>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/Str.h"

namespace vomp::core {

class Value;
class MapEntries;
struct MapEntry;
struct KeyList;

using Bytes = std::vector<std::uint8_t>;
// A list's items; valid until the list changes.
using ListItems = std::span<const Value>;

struct Null {
  bool operator==(const Null&) const = default;
};

// A point in time as milliseconds since the Unix epoch (an AMF or JS date).
struct Date {
  double ms = 0;
  bool operator==(const Date&) const = default;
};

// The dynamic record that crosses components: what the servers send, as a JS
// program would see it. Lists and maps are shared: copying a Value shares the
// container, as a JS object reference does; clone() copies deeply. Maps keep
// insertion order, which callers rely on (seat order, payout order, form
// fields). Strings are immutable and shared (Str): a copy costs no bytes.
//
// A Value is 16 bytes: a short string lives inside it, everything else is a
// number or one pointer to a shared block; a container keeps its elements in
// one allocation. A map's names (and class name) sit in a key list that maps
// of the same shape share (see KeyTable) and that is copied before it changes.
class Value {
 public:
  enum class Type { Undefined, Null, Bool, Int, Double, String, Bytes, Date, List, Map };

  Value() noexcept : s_(Str::Raw{}) { setScalar(kUndefined, std::int64_t{0}); }
  Value(std::nullptr_t) noexcept : s_(Str::Raw{}) { setScalar(kNull, std::int64_t{0}); }
  Value(Null) noexcept : s_(Str::Raw{}) { setScalar(kNull, std::int64_t{0}); }
  Value(bool b) noexcept : s_(Str::Raw{}) { setScalar(kBool, std::int64_t{b ? 1 : 0}); }
  Value(int i) noexcept : Value(static_cast<long long>(i)) {}
  Value(unsigned i) noexcept : Value(static_cast<long long>(i)) {}
  Value(long i) noexcept : Value(static_cast<long long>(i)) {}
  Value(long long i) noexcept : s_(Str::Raw{}) { setScalar(kInt, static_cast<std::int64_t>(i)); }
  Value(unsigned long i) noexcept : Value(static_cast<long long>(i)) {}
  Value(unsigned long long i) noexcept : Value(static_cast<long long>(i)) {}
  Value(double d) noexcept : s_(Str::Raw{}) { setScalar(kDouble, d); }
  Value(const char* s) : s_(std::string_view(s)) {}
  Value(const std::string& s) : s_(std::string_view(s)) {}
  Value(std::string_view s) : s_(s) {}
  Value(Str s) noexcept : s_(std::move(s)) {}
  Value(Date d) noexcept : s_(Str::Raw{}) { setScalar(kDate, d.ms); }
  Value(Bytes b);

  Value(const Value& o) noexcept : s_(Str::Raw{}) {
    std::memcpy(s_.raw_, o.s_.raw_, sizeof s_.raw_);
    retain();
  }
  Value(Value&& o) noexcept : s_(Str::Raw{}) {
    std::memcpy(s_.raw_, o.s_.raw_, sizeof s_.raw_);
    o.setScalar(kUndefined, std::int64_t{0});
  }
  Value& operator=(const Value& o) noexcept {
    unsigned char taken[sizeof s_.raw_];
    std::memcpy(taken, o.s_.raw_, sizeof taken);
    o.retain();
    release();
    std::memcpy(s_.raw_, taken, sizeof taken);
    return *this;
  }
  // Both take the new bytes before letting go of the old value, which may hold `o` itself.
  Value& operator=(Value&& o) noexcept {
    if (this != &o) {
      unsigned char taken[sizeof s_.raw_];
      std::memcpy(taken, o.s_.raw_, sizeof taken);
      o.setScalar(kUndefined, std::int64_t{0});
      release();
      std::memcpy(s_.raw_, taken, sizeof taken);
    }
    return *this;
  }
  ~Value() { release(); }
  void swap(Value& o) noexcept { s_.swap(o.s_); }

  static Value null() { return Value(Null{}); }
  static Value list();
  static Value list(std::initializer_list<Value> items);
  static Value map();
  // Builds a map from pairs, in the order given: Value::object({{"a", 1}, {"b", "x"}}).
  static Value object(std::initializer_list<MapEntry> entries);
  static Value bytes(Bytes b) { return Value(std::move(b)); }
  static Value date(double ms) { return Value(Date{ms}); }
  // Empty containers with room for n elements in the same allocation as the container, for
  // decoders that know the size.
  static Value listWithRoom(std::size_t n);
  static Value mapWithRoom(std::size_t n);

  Type type() const noexcept {
    const unsigned char t = tag();
    return t >= detail::kTagInlineString ? Type::String : static_cast<Type>(t);
  }
  bool isUndefined() const noexcept { return tag() == kUndefined; }
  bool isNull() const noexcept { return tag() == kNull; }
  bool isBool() const noexcept { return tag() == kBool; }
  bool isInt() const noexcept { return tag() == kInt; }
  bool isDouble() const noexcept { return tag() == kDouble; }
  bool isNumber() const noexcept { return isInt() || isDouble(); }
  bool isString() const noexcept {
    return tag() >= detail::kTagInlineString || tag() == detail::kTagHeapString;
  }
  bool isBytes() const noexcept { return tag() == kBytes; }
  bool isDate() const noexcept { return tag() == kDate; }
  bool isList() const noexcept { return tag() == kList; }
  bool isMap() const noexcept { return tag() == kMap; }

  // Exact accessors: the stored value when the type matches, else a neutral one.
  bool asBool() const noexcept { return isBool() && load<std::int64_t>() != 0; }
  std::int64_t asInt() const noexcept { return isInt() ? load<std::int64_t>() : 0; }
  double asDouble() const noexcept;  // Int or Double as a double, else NaN
  const Str& asString() const noexcept {
    return isString() ? s_ : emptyStr();
  }  // "" unless a string
  const Bytes& asBytes() const noexcept;
  Date asDate() const noexcept { return isDate() ? Date{load<double>()} : Date{}; }

  // Lists. size() also counts map entries; 0 for scalars.
  std::size_t size() const noexcept;
  bool empty() const noexcept { return size() == 0; }
  ListItems items() const noexcept;              // empty for non-lists
  Value at(std::size_t index) const;             // undefined when out of range or not a list
  void push(Value v) const;                      // no effect unless a list
  void setAt(std::size_t index, Value v) const;  // grows the list with undefined
  // Room for n list items or map entries, so decoders that know the size allocate once.
  void reserve(std::size_t n) const;

  // Maps. get() answers undefined for a missing key or a non-map.
  MapEntries entries() const noexcept;
  Value get(std::string_view key) const;
  Value operator[](std::string_view key) const { return get(key); }
  Value operator[](const char* key) const { return get(key); }
  Value operator[](std::size_t index) const { return at(index); }
  bool has(std::string_view key) const;
  void set(std::string_view key, Value v) const;  // no effect unless a map; keeps position
  void set(const Str& key, Value v) const;        // the same, sharing the key's text
  bool remove(std::string_view key) const;
  std::vector<std::string> keys() const;
  const Str& className() const noexcept;  // the AMF class name of a typed object
  void setClassName(std::string_view name) const;
  void setClassName(const Str& name) const;

  Value clone() const;
  // Same container (lists, maps, bytes) or equal scalar of the same type.
  bool identical(const Value& other) const;
  const void* containerId() const noexcept;

 private:
  static constexpr unsigned char kUndefined = 0, kNull = 1, kBool = 2, kInt = 3, kDouble = 4,
                                 kBytes = 6, kDate = 7, kList = 8, kMap = 9;
  // Tags whose payload is a pointer to a block that starts with its reference count.
  static constexpr unsigned kSharedTags =
      (1u << detail::kTagHeapString) | (1u << kBytes) | (1u << kList) | (1u << kMap);

  unsigned char tag() const noexcept { return s_.raw_[15]; }
  bool shared() const noexcept { return tag() < 16 && ((kSharedTags >> tag()) & 1u); }
  template <class T>
  T load() const noexcept {
    T t;
    std::memcpy(&t, s_.raw_, sizeof t);
    return t;
  }
  template <class T>
  void setScalar(unsigned char t, T payload) noexcept {
    std::memset(s_.raw_, 0, sizeof s_.raw_);
    std::memcpy(s_.raw_, &payload, sizeof payload);
    s_.raw_[15] = t;
  }
  void* pointer() const noexcept { return load<void*>(); }
  std::atomic<std::uint32_t>* refs() const noexcept {
    return static_cast<std::atomic<std::uint32_t>*>(pointer());
  }
  void retain() const noexcept {
    if (shared()) refs()->fetch_add(1, std::memory_order_relaxed);
  }
  void release() noexcept {
    if (shared() && refs()->fetch_sub(1, std::memory_order_acq_rel) == 1) destroy();
  }
  void destroy() noexcept;
  struct ListData* listData() const noexcept;
  struct MapData* mapData() const noexcept;
  friend class KeyTable;
  static const Str& emptyStr() noexcept;
  static Value adopt(unsigned char tag, void* block) noexcept;

  // A union, so that Value alone decides when its bytes are released.
  union {
    Str s_;
  };
};

static_assert(sizeof(Value) == 16);

// One member of a map as a view: its name and its value.
struct MapEntryRef {
  const Str& first;
  const Value& second;
};

// A map's members in order; valid until the map changes.
class MapEntries {
 public:
  class iterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = MapEntryRef;
    using difference_type = std::ptrdiff_t;
    using reference = MapEntryRef;
    using pointer = void;
    iterator() = default;
    iterator(const Str* k, const Value* v) : k_(k), v_(v) {}
    MapEntryRef operator*() const { return {*k_, *v_}; }
    MapEntryRef operator[](difference_type i) const { return {k_[i], v_[i]}; }
    iterator& operator++() {
      ++k_;
      ++v_;
      return *this;
    }
    iterator operator++(int) {
      iterator t = *this;
      ++*this;
      return t;
    }
    iterator& operator--() {
      --k_;
      --v_;
      return *this;
    }
    iterator operator--(int) {
      iterator t = *this;
      --*this;
      return t;
    }
    iterator& operator+=(difference_type n) {
      k_ += n;
      v_ += n;
      return *this;
    }
    iterator& operator-=(difference_type n) { return *this += -n; }
    friend iterator operator+(iterator i, difference_type n) { return i += n; }
    friend iterator operator+(difference_type n, iterator i) { return i += n; }
    friend iterator operator-(iterator i, difference_type n) { return i -= n; }
    friend difference_type operator-(const iterator& a, const iterator& b) { return a.k_ - b.k_; }
    friend bool operator==(const iterator& a, const iterator& b) { return a.k_ == b.k_; }
    friend auto operator<=>(const iterator& a, const iterator& b) { return a.k_ <=> b.k_; }

   private:
    const Str* k_ = nullptr;
    const Value* v_ = nullptr;
  };
  using const_iterator = iterator;

  MapEntries() = default;
  MapEntries(const Str* keys, const Value* values, std::size_t n)
      : keys_(keys), values_(values), size_(n) {}
  std::size_t size() const noexcept { return size_; }
  bool empty() const noexcept { return size_ == 0; }
  iterator begin() const { return {keys_, values_}; }
  iterator end() const { return {keys_ + size_, values_ + size_}; }
  MapEntryRef operator[](std::size_t i) const { return {keys_[i], values_[i]}; }
  MapEntryRef front() const { return (*this)[0]; }
  MapEntryRef back() const { return (*this)[size_ - 1]; }

 private:
  const Str* keys_ = nullptr;
  const Value* values_ = nullptr;
  std::size_t size_ = 0;
};

// Key lists shared by the maps one decoder makes: maps with the same names in the same order
// and the same class name (the objects of one kind in an answer) hold one list between them.
class KeyTable {
 public:
  KeyTable() = default;
  ~KeyTable();
  KeyTable(const KeyTable&) = delete;
  KeyTable& operator=(const KeyTable&) = delete;
  // A map of `entries`, in order, whose values are moved out; of equal names the last value
  // wins, at the first one's place, as set() does.
  Value makeMap(std::span<MapEntry> entries, const Str& className);
  void clear();

 private:
  std::unordered_multimap<std::uint64_t, KeyList*> lists_;
};

// One member of a map: its name and its value.
struct MapEntry {
  MapEntry(std::string_view key, Value value) : first(key), second(std::move(value)) {}
  MapEntry(Str key, Value value) : first(std::move(key)), second(std::move(value)) {}
  Str first;
  Value second;
};

// "Present when truthy": undefined, null, false, 0, NaN and "" are absent.
bool truthy(const Value& v);
// Anything but undefined or null.
bool defined(const Value& v);
// JS ==: numbers and their text compare equal ("12" == 12 == 12.0), null == undefined,
// booleans compare as 0 and 1, containers by identity.
bool looseEquals(const Value& a, const Value& b);
// Leading-integer parse of text (as parseInt), truncation of numbers, 1 for true; otherwise 0.
std::int64_t toInt(const Value& v);
// JS Number(v): "" and null give 0, unparsable text and undefined give NaN.
double toNumber(const Value& v);
// JS String(v), with ECMAScript number text (1000 -> "1000", 1234.5 -> "1234.5").
std::string toText(const Value& v);
// ECMAScript Number::toString for a double.
std::string numberToText(double d);

}  // namespace vomp::core
