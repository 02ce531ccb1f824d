#include "core/BlockPool.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/Value.h"

namespace {

using vomp::core::poolAllocate;
using vomp::core::poolDeallocate;

TEST(BlockPool, FreedBlocksOfAClassAreReusedAndLargeOnesPassThrough) {
  void* a = poolAllocate(1000);
  std::memset(a, 0xAB, 1000);
  poolDeallocate(a, 1000);
  // Same 64-byte class (961..1024 bytes): the block comes back.
  void* b = poolAllocate(1024);
  EXPECT_EQ(a, b);
  poolDeallocate(b, 1024);
  // Another class gets another block.
  void* c = poolAllocate(2000);
  EXPECT_NE(c, a);
  poolDeallocate(c, 2000);
  // Beyond the classes the general allocator serves; nothing breaks on either path.
  void* big = poolAllocate(1 << 20);
  std::memset(big, 0, 1 << 20);
  poolDeallocate(big, 1 << 20);
  poolDeallocate(nullptr, 10);
}

TEST(BlockPool, RecordsBuiltOnItBehaveAsBefore) {
  std::vector<vomp::core::Value> keep;
  for (int round = 0; round < 50; ++round) {
    vomp::core::Value m = vomp::core::Value::map();
    for (int i = 0; i < 40; ++i) m.set("key" + std::to_string(i), i * round);
    keep.push_back(m);
    if (keep.size() > 10) keep.erase(keep.begin());
  }
  EXPECT_EQ(keep.back().get("key39").asInt(), 39 * 49);
  EXPECT_EQ(keep.back().size(), 40u);
}

}  // namespace
