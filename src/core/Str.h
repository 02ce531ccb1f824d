#pragma once

#include <atomic>
#include <compare>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

namespace vomp::core {

namespace detail {

// The last byte of a Str (and of a Value, which holds a Str in the same place) says what the
// other fifteen hold. Value uses the small numbers for its other types.
inline constexpr unsigned char kTagHeapString = 5;
inline constexpr unsigned char kTagInlineString = 16;  // plus the length
inline constexpr std::size_t kInlineCapacity = 14;     // the fifteenth byte is the NUL

// A shared string's bytes: count, length, then the characters and a NUL.
struct StrBlock {
  std::atomic<std::uint32_t> refs;
  std::uint32_t size;
  char* chars() { return reinterpret_cast<char*>(this + 1); }
};

}  // namespace detail

// An immutable text with cheap copies: up to 14 bytes live inside the object, longer ones in one
// shared block, so a copy (or an AMF reference) costs no bytes. It reads like a const
// std::string: it converts to std::string_view and to std::string, compares with either, and
// keeps a NUL after its characters for c_str().
class Str {
 public:
  static constexpr std::size_t npos = std::string_view::npos;

  Str() noexcept { setEmpty(); }
  explicit Str(std::string_view s);
  explicit Str(const char* s) : Str(std::string_view(s)) {}
  explicit Str(const std::string& s) : Str(std::string_view(s)) {}
  Str(const Str& o) noexcept {
    std::memcpy(raw_, o.raw_, sizeof raw_);
    retain();
  }
  Str(Str&& o) noexcept {
    std::memcpy(raw_, o.raw_, sizeof raw_);
    o.setEmpty();
  }
  Str& operator=(const Str& o) noexcept {
    o.retain();
    release();
    std::memcpy(raw_, o.raw_, sizeof raw_);
    return *this;
  }
  Str& operator=(Str&& o) noexcept {
    swap(o);
    return *this;
  }
  ~Str() { release(); }

  void swap(Str& o) noexcept {
    unsigned char t[sizeof raw_];
    std::memcpy(t, raw_, sizeof raw_);
    std::memcpy(raw_, o.raw_, sizeof raw_);
    std::memcpy(o.raw_, t, sizeof raw_);
  }

  const char* data() const noexcept {
    return isHeap() ? block()->chars() : reinterpret_cast<const char*>(raw_);
  }
  const char* c_str() const noexcept { return data(); }
  std::size_t size() const noexcept {
    return isHeap() ? block()->size : static_cast<std::size_t>(raw_[15] - detail::kTagInlineString);
  }
  std::size_t length() const noexcept { return size(); }
  bool empty() const noexcept { return size() == 0; }
  std::string_view view() const noexcept { return {data(), size()}; }
  std::string str() const { return std::string(view()); }
  operator std::string_view() const noexcept { return view(); }
  operator std::string() const { return str(); }

  const char* begin() const noexcept { return data(); }
  const char* end() const noexcept { return data() + size(); }
  char operator[](std::size_t i) const noexcept { return data()[i]; }
  char front() const noexcept { return data()[0]; }
  char back() const noexcept { return data()[size() - 1]; }
  std::size_t find(std::string_view s, std::size_t pos = 0) const noexcept {
    return view().find(s, pos);
  }
  std::size_t find(char c, std::size_t pos = 0) const noexcept { return view().find(c, pos); }
  std::size_t rfind(std::string_view s, std::size_t pos = npos) const noexcept {
    return view().rfind(s, pos);
  }
  std::size_t rfind(char c, std::size_t pos = npos) const noexcept { return view().rfind(c, pos); }
  std::size_t find_first_of(std::string_view s, std::size_t pos = 0) const noexcept {
    return view().find_first_of(s, pos);
  }
  std::size_t find_first_not_of(std::string_view s, std::size_t pos = 0) const noexcept {
    return view().find_first_not_of(s, pos);
  }
  std::size_t find_last_of(std::string_view s, std::size_t pos = npos) const noexcept {
    return view().find_last_of(s, pos);
  }
  std::string substr(std::size_t pos = 0, std::size_t n = npos) const {
    return std::string(view().substr(pos, n));
  }
  bool starts_with(std::string_view s) const noexcept { return view().starts_with(s); }
  bool starts_with(char c) const noexcept { return view().starts_with(c); }
  bool ends_with(std::string_view s) const noexcept { return view().ends_with(s); }
  bool ends_with(char c) const noexcept { return view().ends_with(c); }
  bool contains(std::string_view s) const noexcept { return view().find(s) != npos; }
  int compare(std::string_view s) const noexcept { return view().compare(s); }

  // Whether both hold the same block (a long text copied or referenced, never duplicated).
  bool sharesBlockWith(const Str& o) const noexcept {
    return isHeap() && o.isHeap() && block() == o.block();
  }
  // The same bytes: the same short text, or the same block (equal texts in different blocks are
  // not identical). Cheap, for tables that share what decoders build.
  bool identical(const Str& o) const noexcept {
    return std::memcmp(raw_, o.raw_, sizeof raw_) == 0;
  }
  std::uint64_t identityHash() const noexcept {
    std::uint64_t a, b;
    std::memcpy(&a, raw_, 8);
    std::memcpy(&b, raw_ + 8, 8);
    return (a * 0x9E3779B97F4A7C15ull) ^ (b + 0x632BE59BD9B4E019ull + (a >> 29));
  }
  // The heap bytes this text owns alone or with others (0 when it lives inline).
  std::size_t heapBytes() const noexcept {
    return isHeap() ? sizeof(detail::StrBlock) + block()->size + 1 : 0;
  }

  friend bool operator==(const Str& a, const Str& b) noexcept {
    if (std::memcmp(a.raw_, b.raw_, sizeof a.raw_) == 0) return true;
    return a.isHeap() && b.isHeap() && a.view() == b.view();
  }
  friend bool operator==(const Str& a, std::string_view b) noexcept { return a.view() == b; }
  friend std::strong_ordering operator<=>(const Str& a, const Str& b) noexcept {
    return a.view() <=> b.view();
  }
  friend std::strong_ordering operator<=>(const Str& a, std::string_view b) noexcept {
    return a.view() <=> b;
  }
  friend std::string operator+(const Str& a, const Str& b) { return join(a.view(), b.view()); }
  friend std::string operator+(const Str& a, std::string_view b) { return join(a.view(), b); }
  friend std::string operator+(std::string_view a, const Str& b) { return join(a, b.view()); }
  friend std::string operator+(const Str& a, char b) { return join(a.view(), {&b, 1}); }
  friend std::string operator+(char a, const Str& b) { return join({&a, 1}, b.view()); }
  friend std::ostream& operator<<(std::ostream& os, const Str& s);

 private:
  friend class Value;
  struct Raw {};
  // Leaves the bytes for the owner (Value) to write.
  explicit Str(Raw) noexcept {}

  static std::string join(std::string_view a, std::string_view b) {
    std::string out;
    out.reserve(a.size() + b.size());
    out.append(a).append(b);
    return out;
  }
  bool isHeap() const noexcept { return raw_[15] == detail::kTagHeapString; }
  detail::StrBlock* block() const noexcept {
    detail::StrBlock* b;
    std::memcpy(&b, raw_, sizeof b);
    return b;
  }
  void setEmpty() noexcept {
    std::memset(raw_, 0, sizeof raw_);
    raw_[15] = detail::kTagInlineString;
  }
  void retain() const noexcept {
    if (isHeap()) block()->refs.fetch_add(1, std::memory_order_relaxed);
  }
  void release() noexcept {
    if (isHeap() && block()->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) freeBlock(block());
  }
  static void freeBlock(detail::StrBlock* b) noexcept;

  alignas(8) unsigned char raw_[16];
};

static_assert(sizeof(Str) == 16);

}  // namespace vomp::core

template <>
struct std::hash<vomp::core::Str> {
  std::size_t operator()(const vomp::core::Str& s) const noexcept {
    return std::hash<std::string_view>{}(s.view());
  }
};
