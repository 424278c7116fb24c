/*
 * Pins LevelText's two-character form: non-negative values lead with a space, not a plus.
 */
#include <gtest/gtest.h>

#include "trainer/trainer_state.h"

TEST(LevelText, SignPositionAndDigits) {
  EXPECT_STREQ(LevelText(0).data(), " 0");
  EXPECT_STREQ(LevelText(1).data(), " 1");
  EXPECT_STREQ(LevelText(-1).data(), "-1");
}
