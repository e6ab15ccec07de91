/*
 * Checks that changed tunables end with the world they were made in.
 */
#include <gtest/gtest.h>

#include "foundation/tests/MenuWorld.h"
#include "online/BVValues.h"

namespace {

// What one world's test changes, the next world does not see.
TEST(BVValues, EachWorldStartsFromTheBuiltInValues) {
  {
    // The inner braces destroy this world before the second is built, so the two sets are never
    // alive together.
    MenuWorld first;
    ASSERT_EQ(&BVValues::Current(), &first.tunables);
    BVValues::Current().DivisorExp = 0.0f;
    BVValues::Current().SetDifficultyConfig({{"DIFFICULTY_CATEGORY_SCALAR", "2,2,2,2,2"}});
  }
  MenuWorld second;
  ASSERT_EQ(&BVValues::Current(), &second.tunables);
  EXPECT_FLOAT_EQ(BVValues::Current().DivisorExp, 2.0f);
  EXPECT_EQ(BVValues::Current().DifficultyCategoryScalar, BVValues::kDifficultyCategoryScalar);
}

}  // namespace
