#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "core/BlockPool.h"

namespace vomp::core {

class Value;

using Bytes = std::vector<std::uint8_t>;
using ListItems = std::vector<Value, PoolAllocator<Value>>;
using MapEntry = std::pair<std::string, Value>;
using MapEntries = std::vector<MapEntry, PoolAllocator<MapEntry>>;

struct Null {
  bool operator==(const Null&) const = default;
};

// A point in time as milliseconds since the Unix epoch (an AMF or JS date).
struct Date {
  double ms = 0;
  bool operator==(const Date&) const = default;
};

struct ListData;
struct MapData;

// The dynamic record that crosses components: what the servers send, as a JS
// program would see it. Lists and maps are shared: copying a Value shares the
// container, as a JS object reference does; clone() copies deeply. Maps keep
// insertion order, which callers rely on (seat order, payout order, form
// fields).
class Value {
 public:
  enum class Type { Undefined, Null, Bool, Int, Double, String, Bytes, Date, List, Map };

  Value() = default;
  Value(std::nullptr_t) : v_(Null{}) {}
  Value(Null) : v_(Null{}) {}
  Value(bool b) : v_(b) {}
  Value(int i) : v_(static_cast<std::int64_t>(i)) {}
  Value(unsigned i) : v_(static_cast<std::int64_t>(i)) {}
  Value(long i) : v_(static_cast<std::int64_t>(i)) {}
  Value(long long i) : v_(static_cast<std::int64_t>(i)) {}
  Value(unsigned long i) : v_(static_cast<std::int64_t>(i)) {}
  Value(unsigned long long i) : v_(static_cast<std::int64_t>(i)) {}
  Value(double d) : v_(d) {}
  Value(const char* s) : v_(std::string(s)) {}
  Value(std::string s) : v_(std::move(s)) {}
  Value(std::string_view s) : v_(std::string(s)) {}
  Value(Date d) : v_(d) {}
  Value(Bytes b);

  static Value null() { return Value(Null{}); }
  static Value list();
  static Value list(std::initializer_list<Value> items);
  static Value map();
  // Builds a map from pairs, in the order given: Value::object({{"a", 1}, {"b", "x"}}).
  static Value object(std::initializer_list<MapEntry> entries);
  static Value bytes(Bytes b) { return Value(std::move(b)); }
  static Value date(double ms) { return Value(Date{ms}); }

  Type type() const { return static_cast<Type>(v_.index()); }
  bool isUndefined() const { return type() == Type::Undefined; }
  bool isNull() const { return type() == Type::Null; }
  bool isBool() const { return type() == Type::Bool; }
  bool isInt() const { return type() == Type::Int; }
  bool isDouble() const { return type() == Type::Double; }
  bool isNumber() const { return isInt() || isDouble(); }
  bool isString() const { return type() == Type::String; }
  bool isBytes() const { return type() == Type::Bytes; }
  bool isDate() const { return type() == Type::Date; }
  bool isList() const { return type() == Type::List; }
  bool isMap() const { return type() == Type::Map; }

  // Exact accessors: the stored value when the type matches, else a neutral one.
  bool asBool() const;
  std::int64_t asInt() const;
  double asDouble() const;              // Int or Double as a double, else NaN
  const std::string& asString() const;  // "" unless a string
  const Bytes& asBytes() const;
  Date asDate() const;

  // Lists. size() also counts map entries; 0 for scalars.
  std::size_t size() const;
  bool empty() const { return size() == 0; }
  const ListItems& items() const;                // empty for non-lists
  Value at(std::size_t index) const;             // undefined when out of range or not a list
  void push(Value v) const;                      // no effect unless a list
  void setAt(std::size_t index, Value v) const;  // grows the list with undefined
  // Room for n list items or map entries, so decoders that know the size allocate once.
  void reserve(std::size_t n) const;

  // Maps. get() answers undefined for a missing key or a non-map.
  const MapEntries& entries() const;
  Value get(std::string_view key) const;
  Value operator[](std::string_view key) const { return get(key); }
  Value operator[](const char* key) const { return get(key); }
  Value operator[](std::size_t index) const { return at(index); }
  bool has(std::string_view key) const;
  void set(std::string_view key, Value v) const;  // no effect unless a map; keeps position
  bool remove(std::string_view key) const;
  std::vector<std::string> keys() const;
  const std::string& className() const;  // the AMF class name of a typed object
  void setClassName(std::string name) const;

  Value clone() const;
  // Same container (lists, maps, bytes) or equal scalar of the same type.
  bool identical(const Value& other) const;
  const void* containerId() const;

 private:
  using Storage = std::variant<std::monostate, Null, bool, std::int64_t, double, std::string,
                               std::shared_ptr<Bytes>, Date, std::shared_ptr<ListData>,
                               std::shared_ptr<MapData>>;
  Storage v_;
};

struct ListData {
  ListItems items;
};

struct MapData {
  std::string className;
  MapEntries entries;
  // Index of entries by key, built once a map grows past a few entries so that
  // big lobby answers stay O(1) per lookup.
  mutable std::vector<std::uint32_t> hashIndex;
  mutable bool indexed = false;
  std::ptrdiff_t find(std::string_view key) const;
  void invalidate() { indexed = false; }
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
