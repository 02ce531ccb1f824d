#include "core/Value.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

namespace vomp::core {

namespace {

const std::string kEmptyString;
const Bytes kEmptyBytes;
const ListItems kEmptyItems;
const MapEntries kEmptyEntries;

constexpr std::size_t kIndexThreshold = 8;

std::size_t hashKey(std::string_view key) {
  return std::hash<std::string_view>{}(key);
}

void rebuildIndex(const MapData& m) {
  // Twice the room needed now, so appends stay cheap until the map doubles.
  std::size_t cap = 16;
  while (cap < m.entries.size() * 4) cap <<= 1;
  m.hashIndex.assign(cap, 0);
  for (std::size_t i = 0; i < m.entries.size(); ++i) {
    std::size_t slot = hashKey(m.entries[i].first) & (cap - 1);
    while (m.hashIndex[slot] != 0) slot = (slot + 1) & (cap - 1);
    m.hashIndex[slot] = static_cast<std::uint32_t>(i + 1);
  }
  m.indexed = true;
}

}  // namespace

std::ptrdiff_t MapData::find(std::string_view key) const {
  if (entries.size() <= kIndexThreshold) {
    for (std::size_t i = 0; i < entries.size(); ++i)
      if (entries[i].first == key) return static_cast<std::ptrdiff_t>(i);
    return -1;
  }
  if (!indexed || hashIndex.size() < entries.size() * 2) rebuildIndex(*this);
  const std::size_t mask = hashIndex.size() - 1;
  std::size_t slot = hashKey(key) & mask;
  while (std::uint32_t e = hashIndex[slot]) {
    if (entries[e - 1].first == key) return static_cast<std::ptrdiff_t>(e - 1);
    slot = (slot + 1) & mask;
  }
  return -1;
}

Value::Value(Bytes b) : v_(std::make_shared<Bytes>(std::move(b))) {}

Value Value::list() {
  Value v;
  v.v_ = std::make_shared<ListData>();
  return v;
}

Value Value::list(std::initializer_list<Value> items) {
  Value v = list();
  std::get<std::shared_ptr<ListData>>(v.v_)->items.assign(items.begin(), items.end());
  return v;
}

Value Value::map() {
  Value v;
  v.v_ = std::make_shared<MapData>();
  return v;
}

Value Value::object(std::initializer_list<MapEntry> entries) {
  Value v = map();
  for (const auto& e : entries) v.set(e.first, e.second);
  return v;
}

bool Value::asBool() const {
  const bool* b = std::get_if<bool>(&v_);
  return b ? *b : false;
}

std::int64_t Value::asInt() const {
  if (const auto* i = std::get_if<std::int64_t>(&v_)) return *i;
  return 0;
}

double Value::asDouble() const {
  if (const auto* d = std::get_if<double>(&v_)) return *d;
  if (const auto* i = std::get_if<std::int64_t>(&v_)) return static_cast<double>(*i);
  return std::numeric_limits<double>::quiet_NaN();
}

const std::string& Value::asString() const {
  const auto* s = std::get_if<std::string>(&v_);
  return s ? *s : kEmptyString;
}

const Bytes& Value::asBytes() const {
  const auto* b = std::get_if<std::shared_ptr<Bytes>>(&v_);
  return b ? **b : kEmptyBytes;
}

Date Value::asDate() const {
  const auto* d = std::get_if<Date>(&v_);
  return d ? *d : Date{};
}

std::size_t Value::size() const {
  if (const auto* l = std::get_if<std::shared_ptr<ListData>>(&v_)) return (*l)->items.size();
  if (const auto* m = std::get_if<std::shared_ptr<MapData>>(&v_)) return (*m)->entries.size();
  return 0;
}

const ListItems& Value::items() const {
  const auto* l = std::get_if<std::shared_ptr<ListData>>(&v_);
  return l ? (*l)->items : kEmptyItems;
}

Value Value::at(std::size_t index) const {
  const auto& it = items();
  return index < it.size() ? it[index] : Value();
}

void Value::push(Value v) const {
  if (const auto* l = std::get_if<std::shared_ptr<ListData>>(&v_))
    (*l)->items.push_back(std::move(v));
}

void Value::setAt(std::size_t index, Value v) const {
  const auto* l = std::get_if<std::shared_ptr<ListData>>(&v_);
  if (!l) return;
  auto& it = (*l)->items;
  if (index >= it.size()) it.resize(index + 1);
  it[index] = std::move(v);
}

void Value::reserve(std::size_t n) const {
  if (const auto* l = std::get_if<std::shared_ptr<ListData>>(&v_)) (*l)->items.reserve(n);
  if (const auto* m = std::get_if<std::shared_ptr<MapData>>(&v_)) (*m)->entries.reserve(n);
}

const MapEntries& Value::entries() const {
  const auto* m = std::get_if<std::shared_ptr<MapData>>(&v_);
  return m ? (*m)->entries : kEmptyEntries;
}

Value Value::get(std::string_view key) const {
  const auto* m = std::get_if<std::shared_ptr<MapData>>(&v_);
  if (!m) return Value();
  const auto i = (*m)->find(key);
  return i < 0 ? Value() : (*m)->entries[static_cast<std::size_t>(i)].second;
}

bool Value::has(std::string_view key) const {
  const auto* m = std::get_if<std::shared_ptr<MapData>>(&v_);
  return m && (*m)->find(key) >= 0;
}

void Value::set(std::string_view key, Value v) const {
  const auto* m = std::get_if<std::shared_ptr<MapData>>(&v_);
  if (!m) return;
  MapData& d = **m;
  const auto i = d.find(key);
  if (i >= 0) {
    d.entries[static_cast<std::size_t>(i)].second = std::move(v);
    return;
  }
  d.entries.emplace_back(std::string(key), std::move(v));
  // Appending keeps a built index valid: add the new entry to it instead of rebuilding, which
  // would make filling a big map quadratic.
  if (d.indexed && d.hashIndex.size() >= d.entries.size() * 2) {
    const std::size_t mask = d.hashIndex.size() - 1;
    std::size_t slot = hashKey(key) & mask;
    while (d.hashIndex[slot] != 0) slot = (slot + 1) & mask;
    d.hashIndex[slot] = static_cast<std::uint32_t>(d.entries.size());
  } else {
    d.invalidate();
  }
}

bool Value::remove(std::string_view key) const {
  const auto* m = std::get_if<std::shared_ptr<MapData>>(&v_);
  if (!m) return false;
  MapData& d = **m;
  const auto i = d.find(key);
  if (i < 0) return false;
  d.entries.erase(d.entries.begin() + i);
  d.invalidate();
  return true;
}

std::vector<std::string> Value::keys() const {
  std::vector<std::string> out;
  for (const auto& e : entries()) out.push_back(e.first);
  return out;
}

const std::string& Value::className() const {
  const auto* m = std::get_if<std::shared_ptr<MapData>>(&v_);
  return m ? (*m)->className : kEmptyString;
}

void Value::setClassName(std::string name) const {
  if (const auto* m = std::get_if<std::shared_ptr<MapData>>(&v_)) (*m)->className = std::move(name);
}

Value Value::clone() const {
  switch (type()) {
    case Type::List: {
      Value out = list();
      auto& dst = std::get<std::shared_ptr<ListData>>(out.v_)->items;
      for (const auto& i : items()) dst.push_back(i.clone());
      return out;
    }
    case Type::Map: {
      Value out = map();
      auto& dst = *std::get<std::shared_ptr<MapData>>(out.v_);
      dst.className = className();
      for (const auto& e : entries()) dst.entries.emplace_back(e.first, e.second.clone());
      return out;
    }
    case Type::Bytes:
      return Value(Bytes(asBytes()));
    default:
      return *this;
  }
}

const void* Value::containerId() const {
  if (const auto* l = std::get_if<std::shared_ptr<ListData>>(&v_)) return l->get();
  if (const auto* m = std::get_if<std::shared_ptr<MapData>>(&v_)) return m->get();
  if (const auto* b = std::get_if<std::shared_ptr<Bytes>>(&v_)) return b->get();
  return nullptr;
}

bool Value::identical(const Value& other) const {
  if (type() != other.type()) return false;
  if (const void* id = containerId()) return id == other.containerId();
  return v_ == other.v_;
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
