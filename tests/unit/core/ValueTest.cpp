#include "core/Value.h"

#include <gtest/gtest.h>

using vomp::core::Value;

TEST(Value, Smoke) { EXPECT_TRUE(vomp::core::truthy(Value(1))); }
