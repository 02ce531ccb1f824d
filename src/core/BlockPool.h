#pragma once

#include <cstddef>
#include <new>

namespace vomp::core {

// Storage for the element arrays of records. Decoding a server answer builds and drops thousands
// of arrays of a few hundred bytes to a few kilobytes; the general allocator spends much of that
// time sorting and merging such blocks. This pool keeps freed blocks in per-thread lists by size
// class (64-byte steps up to 16 KiB) and hands them out again; larger arrays go to the general
// allocator. Blocks return to the list of the thread that frees them.
void* poolAllocate(std::size_t bytes);
void poolDeallocate(void* p, std::size_t bytes) noexcept;

template <class T>
struct PoolAllocator {
  using value_type = T;
  PoolAllocator() noexcept = default;
  template <class U>
  PoolAllocator(const PoolAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) { return static_cast<T*>(poolAllocate(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { poolDeallocate(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const PoolAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace vomp::core
