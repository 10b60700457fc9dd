/*
 * Checks how byte blocks are allocated, grown and freed, and what a refused allocation leaves
 * behind. One block is taken through the whole sequence, so each step depends on the size and
 * contents left by the one before.
 */
#include "services/memory.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/testing/message_boxes.h"

namespace {

TEST(MemoryTest, AllocOrGrowNewSameAndGrownBlocks) {
  services::ByteBlock block;
  ASSERT_TRUE(services::AllocOrGrow(block, 100, 10));
  ASSERT_EQ(block.size(), 100u);
  EXPECT_EQ(block[99], 0);
  block[0] = 7;
  const std::uint8_t* before = block.data();
  // 80 bytes fit in the 100 already there, so neither the address nor the contents may change.
  ASSERT_TRUE(services::AllocOrGrow(block, 80, 10));
  EXPECT_EQ(block.data(), before);
  EXPECT_EQ(block[0], 7);
  // Growing from 100 to 150 yields 350, more than asked, while the quiet variant below gives
  // exactly 400.
  ASSERT_TRUE(services::AllocOrGrow(block, 150, 10));
  EXPECT_EQ(block.size(), 350u);
  EXPECT_EQ(block[0], 7);
  ASSERT_TRUE(services::AllocOrGrowQuiet(block, 400));
  EXPECT_EQ(block.size(), 400u);
  services::FreeAndNull(block);
  EXPECT_TRUE(block.empty());
  // Freeing a block that is already empty must be harmless.
  services::FreeAndNull(block);
}

TEST(MemoryTest, RefusedGrowthKeepsTheBlockAndSaysNoMemory) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer stops an allocation beyond memory instead of refusing it";
#endif
  platform::driver::ClearShownMessageBoxes();
  services::ByteBlock block(10, 3);
  EXPECT_FALSE(services::AllocOrGrow(block, std::numeric_limits<std::size_t>::max() / 2, 0));
  EXPECT_EQ(block, services::ByteBlock(10, 3));
  ASSERT_EQ(platform::driver::ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(platform::driver::ShownMessageBoxes()[0].text, "No hay memoria");

  // Cleared so that the check below speaks of the quiet call alone.
  platform::driver::ClearShownMessageBoxes();
  EXPECT_FALSE(services::AllocOrGrowQuiet(block, std::numeric_limits<std::size_t>::max() / 2));
  EXPECT_TRUE(platform::driver::ShownMessageBoxes().empty());
}

}  // namespace
