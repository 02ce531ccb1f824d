#include "core/Json.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <unordered_map>
#include <vector>

namespace vomp::core {

namespace {

// Builds Values straight from the SAX events, so key order is the text's and
// no intermediate nlohmann tree is made.
class ValueBuilder : public nlohmann::json_sax<nlohmann::json> {
 public:
  Value root;
  std::string error;
  // Deep nesting is refused rather than risking the stack on hostile input.
  static constexpr std::size_t kMaxDepth = 512;

  bool null() override { return put(Value::null()); }
  bool boolean(bool v) override { return put(Value(v)); }
  bool number_integer(number_integer_t v) override { return put(Value(static_cast<long long>(v))); }
  bool number_unsigned(number_unsigned_t v) override {
    if (v > static_cast<number_unsigned_t>(INT64_MAX)) return put(Value(static_cast<double>(v)));
    return put(Value(static_cast<long long>(v)));
  }
  bool number_float(number_float_t v, const string_t&) override { return put(Value(v)); }
  bool string(string_t& v) override { return put(Value(std::move(v))); }
  bool binary(binary_t& v) override { return put(Value(Bytes(v.begin(), v.end()))); }
  bool start_object(std::size_t) override { return open(Value::map()); }
  bool key(string_t& k) override {
    key_ = sharedKey(k);
    return true;
  }
  bool end_object() override {
    stack_.pop_back();
    return true;
  }
  bool start_array(std::size_t) override { return open(Value::list()); }
  bool end_array() override {
    stack_.pop_back();
    return true;
  }
  bool parse_error(std::size_t pos, const std::string&,
                   const nlohmann::detail::exception& ex) override {
    error = "JSON error at " + std::to_string(pos) + ": " + ex.what();
    return false;
  }

 private:
  bool open(Value v) {
    if (stack_.size() >= kMaxDepth) {
      error = "JSON nested too deeply";
      return false;
    }
    put(v);
    stack_.push_back(v);
    return true;
  }
  bool put(Value v) {
    if (stack_.empty()) {
      root = std::move(v);
    } else if (stack_.back().isList()) {
      stack_.back().push(std::move(v));
    } else {
      stack_.back().set(key_, std::move(v));
    }
    return true;
  }
  // Short names live inside each entry; longer ones are shared by every map of this text.
  Str sharedKey(const std::string& k) {
    if (k.size() <= detail::kInlineCapacity) return Str(k);
    auto it = longKeys_.find(k);
    if (it != longKeys_.end()) return it->second;
    Str key(k);
    longKeys_.emplace(key.view(), key);
    return key;
  }
  std::vector<Value> stack_;
  Str key_;
  std::unordered_map<std::string_view, Str> longKeys_;
};

// The length of the well-formed UTF-8 sequence at s[i], or 0 when the bytes there are not one.
std::size_t validSequence(std::string_view s, std::size_t i) {
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[i + k]); };
  const unsigned char c = b(0);
  const std::size_t left = s.size() - i;
  const auto cont = [&](std::size_t k, unsigned char lo = 0x80, unsigned char hi = 0xBF) {
    return k < left && b(k) >= lo && b(k) <= hi;
  };
  if (c < 0x80) return 1;
  if (c >= 0xC2 && c <= 0xDF) return cont(1) ? 2 : 0;
  if (c >= 0xE0 && c <= 0xEF) {
    // No overlong forms (E0 needs A0..BF) and no surrogates (ED needs 80..9F).
    const unsigned char lo = c == 0xE0 ? 0xA0 : 0x80, hi = c == 0xED ? 0x9F : 0xBF;
    if (!cont(1, lo, hi)) return 0;
    return cont(2) ? 3 : 0;
  }
  if (c >= 0xF0 && c <= 0xF4) {
    const unsigned char lo = c == 0xF0 ? 0x90 : 0x80, hi = c == 0xF4 ? 0x8F : 0xBF;
    if (!cont(1, lo, hi)) return 0;
    if (!cont(2)) return 0;
    return cont(3) ? 4 : 0;
  }
  return 0;
}

// How many bytes an ill-formed sequence at s[i] spans: its longest start that could have begun a
// valid one (at least one byte), so each such stretch becomes one U+FFFD, as TextDecoder does.
std::size_t illFormedSpan(std::string_view s, std::size_t i) {
  const unsigned char c = static_cast<unsigned char>(s[i]);
  std::size_t need = 0;
  unsigned char lo = 0x80, hi = 0xBF;
  if (c >= 0xC2 && c <= 0xDF)
    need = 1;
  else if (c >= 0xE0 && c <= 0xEF) {
    need = 2;
    if (c == 0xE0) lo = 0xA0;
    if (c == 0xED) hi = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    need = 3;
    if (c == 0xF0) lo = 0x90;
    if (c == 0xF4) hi = 0x8F;
  }
  std::size_t n = 1;
  while (n <= need && i + n < s.size()) {
    const unsigned char d = static_cast<unsigned char>(s[i + n]);
    if (d < lo || d > hi) break;
    lo = 0x80;
    hi = 0xBF;
    ++n;
  }
  return n;
}

// A JSON string of the text; bytes that are not UTF-8 become U+FFFD, so the output is always
// text that a JSON parser (ours included) accepts.
void writeString(std::string& out, std::string_view s) {
  out.push_back('"');
  std::size_t i = 0;
  while (i < s.size()) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c >= 0x80) {
      if (const std::size_t n = validSequence(s, i)) {
        out.append(s.substr(i, n));
        i += n;
      } else {
        out += "\xEF\xBF\xBD";
        i += illFormedSpan(s, i);
      }
      continue;
    }
    ++i;
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          static const char* hex = "0123456789abcdef";
          out += "\\u00";
          out.push_back(hex[c >> 4]);
          out.push_back(hex[c & 15]);
        } else {
          out.push_back(static_cast<char>(c));
        }
    }
  }
  out.push_back('"');
}

void writeNumber(std::string& out, double d) {
  out += std::isfinite(d) ? numberToText(d) : "null";
}

void write(std::string& out, const Value& v) {
  switch (v.type()) {
    case Value::Type::Undefined:
    case Value::Type::Null:
      out += "null";
      break;
    case Value::Type::Bool:
      out += v.asBool() ? "true" : "false";
      break;
    case Value::Type::Int:
      out += std::to_string(v.asInt());
      break;
    case Value::Type::Double:
      writeNumber(out, v.asDouble());
      break;
    case Value::Type::String:
      writeString(out, v.asString());
      break;
    case Value::Type::Date:
      // An invalid date is null in JSON, as Date.prototype.toJSON answers.
      writeNumber(out, v.asDate().ms);
      break;
    case Value::Type::Bytes: {
      out.push_back('[');
      bool first = true;
      for (auto b : v.asBytes()) {
        if (!first) out.push_back(',');
        first = false;
        out += std::to_string(b);
      }
      out.push_back(']');
      break;
    }
    case Value::Type::List: {
      out.push_back('[');
      bool first = true;
      for (const auto& i : v.items()) {
        if (!first) out.push_back(',');
        first = false;
        write(out, i);
      }
      out.push_back(']');
      break;
    }
    case Value::Type::Map: {
      out.push_back('{');
      bool first = true;
      for (const auto& [k, i] : v.entries()) {
        if (i.isUndefined()) continue;
        if (!first) out.push_back(',');
        first = false;
        writeString(out, k);
        out.push_back(':');
        write(out, i);
      }
      out.push_back('}');
      break;
    }
  }
}

}  // namespace

bool parseJson(std::string_view text, Value& out, std::string* error) {
  ValueBuilder b;
  bool ok = false;
  try {
    ok = nlohmann::json::sax_parse(text.begin(), text.end(), &b);
  } catch (const std::exception& e) {
    b.error = e.what();
    ok = false;
  }
  if (!ok) {
    out = Value();
    if (error) *error = b.error.empty() ? "invalid JSON" : b.error;
    return false;
  }
  out = std::move(b.root);
  return true;
}

std::string toJson(const Value& v) {
  std::string out;
  write(out, v);
  return out;
}

}  // namespace vomp::core
