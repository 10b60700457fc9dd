#include <gtest/gtest.h>

#include "platform/application.h"
#include "platform/types.h"

TEST(Application, StartsHeadless) { EXPECT_TRUE(platform::ApplicationStarted()); }

TEST(Types, ColourRefKeepsStoredByteOrder) {
  EXPECT_EQ(platform::Rgb(0x12, 0x34, 0x56), 0x00563412u);
  EXPECT_EQ(platform::RedOf(0x00563412u), 0x12);
  EXPECT_EQ(platform::BlueOf(0x00563412u), 0x56);
}
