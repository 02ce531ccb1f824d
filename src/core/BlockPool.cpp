/*
 * Serves blocks from per-thread free lists, last freed first. An empty list, or a size past the
 * last class, falls back on the general allocator. Freeing needs the size asked for, since the
 * block stores none and its class is worked out again.
 */
#include "core/BlockPool.h"

#include <array>

namespace vomp::core {

namespace {

constexpr std::size_t kStep = 64;
constexpr std::size_t kClasses = 256;  // up to 16 KiB
// Freed blocks kept per thread, in bytes, so a peak is not held forever.
constexpr std::size_t kMaxKeptBytes = 8u << 20;

struct FreeBlock {
  // The link uses the freed block's own bytes.
  FreeBlock* next;
};

struct Lists {
  std::array<FreeBlock*, kClasses> head{};
  std::size_t keptBytes = 0;
  ~Lists() {
    for (std::size_t c = 0; c < kClasses; ++c) {
      while (FreeBlock* b = head[c]) {
        head[c] = b->next;
        ::operator delete(b);
      }
    }
  }
};

Lists& lists() {
  thread_local Lists l;
  return l;
}

std::size_t classOf(std::size_t bytes) {
  // Rounds up: 1 to 64 bytes give class 0, 65 gives 1, 16384 gives 255.
  return (bytes + kStep - 1) / kStep - 1;
}

}  // namespace

void* poolAllocate(std::size_t bytes) {
  if (bytes == 0) bytes = 1;
  const std::size_t c = classOf(bytes);
  if (c >= kClasses) return ::operator new(bytes);
  Lists& l = lists();
  if (FreeBlock* b = l.head[c]) {
    l.head[c] = b->next;
    l.keptBytes -= (c + 1) * kStep;
    return b;
  }
  // The full class size, so the block fits any later request of its class.
  return ::operator new((c + 1) * kStep);
}

void poolDeallocate(void* p, std::size_t bytes) noexcept {
  if (!p) return;
  if (bytes == 0) bytes = 1;
  const std::size_t c = classOf(bytes);
  Lists& l = lists();
  if (c >= kClasses || l.keptBytes + (c + 1) * kStep > kMaxKeptBytes) {
    ::operator delete(p);
    return;
  }
  auto* b = static_cast<FreeBlock*>(p);
  b->next = l.head[c];
  l.head[c] = b;
  l.keptBytes += (c + 1) * kStep;
}

}  // namespace vomp::core
