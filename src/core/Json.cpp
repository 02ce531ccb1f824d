#include "core/Json.h"

#include <cmath>
#include <nlohmann/json.hpp>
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
    key_ = std::move(k);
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
  std::vector<Value> stack_;
  std::string key_;
};

void writeString(std::string& out, const std::string& s) {
  out.push_back('"');
  for (unsigned char c : s) {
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
      out += std::isfinite(v.asDouble()) ? numberToText(v.asDouble()) : "null";
      break;
    case Value::Type::String:
      writeString(out, v.asString());
      break;
    case Value::Type::Date:
      out += numberToText(v.asDate().ms);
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
