#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace vomp::net::amf {

// What one decoded message may cost by default (see ByteReader::charge).
inline constexpr std::uint64_t kDefaultDecodeBudget = std::uint64_t{64} << 20;

// Bounds-checked big-endian reading over a borrowed buffer. Every read either
// succeeds or sets the error and leaves the reader failed, so decoders can
// chain reads and test once.
class ByteReader {
 public:
  ByteReader(const std::uint8_t* data, std::size_t size,
             std::uint64_t budget = kDefaultDecodeBudget)
      : data_(data), size_(size), budget_(budget < kMaxBudget ? budget : kMaxBudget) {}

  // The decoders count the size of what they build as they build it: 16 bytes per value or
  // name, the bytes of every text, a container's own block, and for a reference whatever it
  // refers to, so a tree that shares one part many times counts as often as a walk over it
  // (a copy, JSON, the log) would meet it. Past the budget decoding fails: a few bytes of
  // references must not become gigabytes anywhere.
  bool charge(std::uint64_t bytes) {
    if (!ok()) return false;
    decoded_ += bytes < kMaxBudget ? bytes : kMaxBudget;
    return decoded_ <= budget_ || overBudget();
  }
  std::uint64_t decodedSize() const { return decoded_; }

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  bool fail(std::string message) {
    if (error_.empty()) error_ = std::move(message);
    return false;
  }
  std::size_t pos() const { return pos_; }
  std::size_t remaining() const { return size_ - pos_; }
  bool atEnd() const { return pos_ >= size_; }

  bool u8(std::uint8_t& out) {
    if (pos_ >= size_) return fail("unexpected end of data");
    out = data_[pos_++];
    return true;
  }
  bool u16(std::uint16_t& out) {
    if (remaining() < 2) return fail("unexpected end of data");
    out = static_cast<std::uint16_t>((data_[pos_] << 8) | data_[pos_ + 1]);
    pos_ += 2;
    return true;
  }
  bool u32(std::uint32_t& out) {
    if (remaining() < 4) return fail("unexpected end of data");
    out = (std::uint32_t{data_[pos_]} << 24) | (std::uint32_t{data_[pos_ + 1]} << 16) |
          (std::uint32_t{data_[pos_ + 2]} << 8) | std::uint32_t{data_[pos_ + 3]};
    pos_ += 4;
    return true;
  }
  bool f64(double& out) {
    if (remaining() < 8) return fail("unexpected end of data");
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits = (bits << 8) | data_[pos_ + i];
    std::memcpy(&out, &bits, sizeof out);
    pos_ += 8;
    return true;
  }
  // The variable-length 29-bit unsigned integer of AMF3.
  bool u29(std::uint32_t& out) {
    // Most are one byte: small counts, lengths and references.
    if (pos_ < size_ && !(data_[pos_] & 0x80)) {
      out = data_[pos_++];
      return true;
    }
    return longU29(out);
  }
  bool bytes(std::size_t n, std::string_view& out) {
    if (remaining() < n) return fail("unexpected end of data");
    out = std::string_view(reinterpret_cast<const char*>(data_ + pos_), n);
    pos_ += n;
    return true;
  }

 private:
  [[gnu::noinline]] bool longU29(std::uint32_t& out) {
    std::uint32_t v = 0;
    for (int i = 0; i < 3; ++i) {
      std::uint8_t b;
      if (!u8(b)) return false;
      if (!(b & 0x80)) {
        out = (v << 7) | b;
        return true;
      }
      v = (v << 7) | (b & 0x7F);
    }
    std::uint8_t b;
    if (!u8(b)) return false;
    out = (v << 8) | b;
    return true;
  }
  [[gnu::cold, gnu::noinline]] bool overBudget() {
    return fail("decoded answer larger than its budget of " + std::to_string(budget_) + " bytes");
  }
  // Keeps every sum of charges far from overflowing.
  static constexpr std::uint64_t kMaxBudget = std::uint64_t{1} << 60;
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
  std::uint64_t budget_;
  std::uint64_t decoded_ = 0;
  std::string error_;
};

// Big-endian appending to a byte string.
class ByteWriter {
 public:
  explicit ByteWriter(std::string& out) : out_(out) {}
  void u8(std::uint8_t v) { out_.push_back(static_cast<char>(v)); }
  void u16(std::uint16_t v) {
    char b[2] = {static_cast<char>(v >> 8), static_cast<char>(v)};
    out_.append(b, 2);
  }
  void u32(std::uint32_t v) {
    char b[4] = {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                 static_cast<char>(v)};
    out_.append(b, 4);
  }
  void f64(double d) {
    std::uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    char b[8];
    for (int i = 7; i >= 0; --i) {
      b[i] = static_cast<char>(bits & 0xFF);
      bits >>= 8;
    }
    out_.append(b, 8);
  }
  // Values of 2^29 and above are the caller's error; they are masked to 29 bits.
  void u29(std::uint32_t v) {
    v &= 0x1FFFFFFF;
    if (v < 0x80) {
      u8(static_cast<std::uint8_t>(v));
    } else if (v < 0x4000) {
      char b[2] = {static_cast<char>((v >> 7) | 0x80), static_cast<char>(v & 0x7F)};
      out_.append(b, 2);
    } else if (v < 0x200000) {
      char b[3] = {static_cast<char>((v >> 14) | 0x80), static_cast<char>(((v >> 7) & 0x7F) | 0x80),
                   static_cast<char>(v & 0x7F)};
      out_.append(b, 3);
    } else {
      char b[4] = {static_cast<char>((v >> 22) | 0x80),
                   static_cast<char>(((v >> 15) & 0x7F) | 0x80),
                   static_cast<char>(((v >> 8) & 0x7F) | 0x80), static_cast<char>(v & 0xFF)};
      out_.append(b, 4);
    }
  }
  void raw(std::string_view s) { out_.append(s); }
  std::size_t size() const { return out_.size(); }
  std::string& buffer() { return out_; }

 private:
  std::string& out_;
};

// Guards recursion on hostile input: real answers nest a handful of levels.
inline constexpr int kMaxNesting = 256;

}  // namespace vomp::net::amf
