/*
 * Fills a Str's sixteen bytes, inline or as a pointer to a new shared block, and frees that block
 * when release() drops its last reference.
 */
#include "core/Str.h"

#include <new>
#include <ostream>
#include <stdexcept>

namespace vomp::core {

Str::Str(std::string_view s) {
  if (s.size() <= detail::kInlineCapacity) {
    // Unused bytes must be zero, because operator== and identical() compare all sixteen raw bytes.
    std::memset(raw_, 0, sizeof raw_);
    if (!s.empty()) std::memcpy(raw_, s.data(), s.size());
    // 14 characters give tag 30, and byte 14 stays the NUL.
    raw_[15] = static_cast<unsigned char>(detail::kTagInlineString + s.size());
    return;
  }
  if (s.size() > 0xFFFFFFFFu) throw std::length_error("text too long");
  void* mem = ::operator new(sizeof(detail::StrBlock) + s.size() + 1);
  auto* b = new (mem) detail::StrBlock{{1}, static_cast<std::uint32_t>(s.size())};
  std::memcpy(b->chars(), s.data(), s.size());
  b->chars()[s.size()] = '\0';
  std::memset(raw_, 0, sizeof raw_);
  std::memcpy(raw_, &b, sizeof b);
  raw_[15] = detail::kTagHeapString;
}

void Str::freeBlock(detail::StrBlock* b) noexcept {
  b->~StrBlock();
  ::operator delete(b);
}

std::ostream& operator<<(std::ostream& os, const Str& s) {
  return os << s.view();
}

}  // namespace vomp::core
