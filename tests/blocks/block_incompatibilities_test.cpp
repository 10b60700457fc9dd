// Two blocks made incompatible and back: the lists stay sorted whatever the
// order of the additions, a marked word keeps its mark, a full list refuses
// with its message and a failed growth changes nothing.
#include <gtest/gtest.h>

#include <vector>

#include "model/lists/block_incompatibles.h"
#include "model/model.h"
#include "model/records/table_registry.h"
#include "blocks_window_fixture.h"

namespace blockstest {
namespace {

constexpr int kRMark = model::kBlockMarkR;
constexpr int kChangedMark = model::kBlockMarkM;
// Set on a listed block number, not on the count word: 0x8003 stands for block 3 with its flag.
constexpr int kFlagged = 0x8000;

class BlockIncompatibilitiesTest : public BlocksWindowTest {
 protected:
  void SetUp() override {
    BlocksWindowTest::SetUp();
    BuildSchool();
    std::vector<fixtures::BlockSpec> blocks;
    for (int b = 1; b <= 6; ++b) blocks.push_back({2, {{s_.a1, s_.mat, s_.ana, {s_.g1a}}}});
    SetBlocks(blocks);
  }
  // The low byte of word 0 counts the listed blocks and the bits above it hold the marks. The loop
  // runs up to and including that count, so the result is word 0 followed by the list: two
  // incompatible blocks give three words.
  static std::vector<int> Words(int block) {
    model::ConstWords record = model::BlockSecondRecordAt(block);
    std::vector<int> words;
    for (int i = 0; i <= (model::WordAt(record, 0) & 0xFF); ++i) words.push_back(model::WordAt(record, i));
    return words;
  }
};

TEST_F(BlockIncompatibilitiesTest, ListsStaySortedWhateverTheOrderOfAdditions) {
  for (int other : {5, 2, 6, 3}) ASSERT_EQ(model::AddIncompatibleBlocks(4, other), 1) << other;
  // The call names block 1 first, yet 1 must also land at the front of block 4's list: each
  // addition writes both sides.
  ASSERT_EQ(model::AddIncompatibleBlocks(1, 4), 1);
  EXPECT_EQ(Words(4), (std::vector<int>{kChangedMark | 5, 1, 2, 3, 5, 6}));
  EXPECT_EQ(Words(1), (std::vector<int>{kChangedMark | 1, 4}));
  EXPECT_EQ(Words(6), (std::vector<int>{kChangedMark | 1, 4}));
  EXPECT_EQ(model::AddIncompatibleBlocks(4, 2), 0) << "a pair listed already";
  EXPECT_EQ(model::AddIncompatibleBlocks(3, 3), 0) << "a block with itself";

  // The pair was added as (4, 2) and is removed as (2, 4), so the order of the arguments must not
  // matter. Block 2 ends with a count of 0 but keeps its M mark.
  model::RemoveIncompatibleBlocks(2, 4);
  EXPECT_EQ(Words(4), (std::vector<int>{kChangedMark | 4, 1, 3, 5, 6}));
  EXPECT_EQ(Words(2), (std::vector<int>{kChangedMark}));
  EXPECT_EQ(Words(5), (std::vector<int>{kChangedMark | 1, 4})) << "the later records moved back intact";
}

TEST_F(BlockIncompatibilitiesTest, AFlaggedWordKeepsItsFlagAndIsComparedWithoutIt) {
  std::vector<fixtures::BlockSpec> blocks;
  for (int b = 1; b <= 4; ++b) blocks.push_back({2, {{s_.a1, s_.mat, s_.ana, {s_.g1a}}}});
  blocks[0].incompatibles = {kFlagged | 3};
  blocks[2].incompatibles = {1};
  SetBlocks(blocks);

  EXPECT_EQ(model::AddIncompatibleBlocks(1, 3), 0) << "3 is listed, its flag aside";
  ASSERT_EQ(model::AddIncompatibleBlocks(1, 4), 1);
  ASSERT_EQ(model::AddIncompatibleBlocks(2, 1), 1);
  // 4 goes after the flagged 3 only if the flag is masked in the comparison: as a raw word 0x8003
  // is greater than 4, and 4 would be placed before it. The count rises from 1 to 3.
  EXPECT_EQ(Words(1), (std::vector<int>{kChangedMark | 3, 2, kFlagged | 3, 4}));
}

TEST_F(BlockIncompatibilitiesTest, AFullListRefusesWithItsMessage) {
  std::vector<fixtures::BlockSpec> blocks(257, fixtures::BlockSpec{2, {{s_.a1, s_.mat, s_.ana, {s_.g1a}}}});
  // Block 1 lists 2 to 256, which is 255 entries, the most that the low byte of word 0 can count.
  for (int b = 2; b <= 256; ++b) {
    blocks[0].incompatibles.push_back(b);
    blocks[static_cast<std::size_t>(b - 1)].incompatibles = {1};
  }
  SetBlocks(blocks);

  // The full list belongs to the second argument. Block 257 has room, but it must stay at {0}, or
  // the pair would be listed on one side only.
  EXPECT_EQ(model::AddIncompatibleBlocks(257, 1), 0);
  EXPECT_TRUE(Shown("Demasiadas incompatibilidades"));
  EXPECT_EQ(Words(257), (std::vector<int>{0}));
  EXPECT_EQ(Words(1).size(), 256u);
}

TEST_F(BlockIncompatibilitiesTest, AFailedGrowthChangesNothingAndTheRMarkStays) {
  std::vector<fixtures::BlockSpec> blocks(3, fixtures::BlockSpec{2, {{s_.a1, s_.mat, s_.ana, {s_.g1a}}}, kRMark});
  blocks[0].incompatibles = {2};
  blocks[1].incompatibles = {1};
  SetBlocks(blocks);

  model::InjectTableGrowthFault(model::kBlockSecondTable);
  // A failed growth returns -1, apart from the 0 that answers a refused pair. The same call
  // succeeds further down, so the injected fault acts once.
  EXPECT_EQ(model::AddIncompatibleBlocks(1, 3), -1);
  EXPECT_EQ(Words(1), (std::vector<int>{kRMark | 1, 2}));
  EXPECT_EQ(Words(3), (std::vector<int>{kRMark}));

  ASSERT_EQ(model::AddIncompatibleBlocks(1, 3), 1);
  EXPECT_EQ(Words(1), (std::vector<int>{kChangedMark | 2, 2, 3})) << "the R mark left the group that grew";
  // Block 2 is not named in the call but was already incompatible with block 1: it loses its R
  // mark too, and gains no M mark because its own list did not change.
  EXPECT_EQ(Words(2), (std::vector<int>{1, 1}));
}

}  // namespace
}  // namespace blockstest
