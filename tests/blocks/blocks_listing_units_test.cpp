// "Listados de bloques..." works on the units every block would generate:
// the real units are moved aside meanwhile, come back byte for byte also
// when the index cannot be rebuilt, and nothing may be saved or snapshotted
// while they are away.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "blocks/window/blocks_window.h"
#include "files/timetable_model.h"
#include "model/lists/units_aside.h"
#include "model/model.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "blocks_window_fixture.h"

namespace blockstest {
namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

// Button of the listing dialog that both tests press to end the listing, so the way back runs
// without printing anything.
constexpr int kCancelListing = 2;

class BlocksListingUnitsTest : public BlockEditingTest {
 protected:
  // A copy of the unit tables, the map of generating blocks and the unit count. The defaulted
  // comparison is by content, so a table put back with one changed byte makes two copies differ.
  struct UnitTables {
    std::vector<std::uint8_t> entries, relations, generatingBlocks;
    int count = 0;
    bool operator==(const UnitTables&) const = default;
  };
  static UnitTables Tables() {
    const model::ModelState& m = model::Model();
    return {m.registry.tables[model::kUnitTable], m.registry.tables[model::kUnitRelationTable], m.generatingBlockMap,
            model::UnitCount()};
  }
  // First unit made by the block, or 0 when it has none; units are numbered from 1, so 0 is free
  // for that.
  static int UnitOfBlock(int block) {
    for (int unit = 1; unit <= model::UnitCount(); ++unit) {
      if (model::GeneratingBlockOf(unit) == block) return unit;
    }
    return 0;
  }
};

// The two real units both come from block 3. A unit of block 1 or 2, and a count above 2, can
// therefore only belong to the borrowed set.
TEST_F(BlocksListingUnitsTest, TheUnitsOfAllBlocksStandInWhileTheListingRunsAndTheRealOnesComeBack) {
  SetGeneratedUnits({3, 3});
  ASSERT_TRUE(Open());
  const UnitTables before = Tables();
  bool asked = false;
  OnDialog("PideImpBloqListados", [&](DialogDriver& d) {
    asked = true;
    EXPECT_TRUE(model::UnitsAreSetAside());
    EXPECT_GT(model::UnitCount(), 2);
    const int ofFirst = UnitOfBlock(1);
    const int ofSecond = UnitOfBlock(2);
    ASSERT_GT(ofFirst, 0);
    ASSERT_GT(ofSecond, 0);
    EXPECT_NE(model::AreUnitsLinked(ofFirst, ofSecond), 0) << "the units of incompatible blocks are incompatible";
    // The slot of the newest snapshot is compared before and after, so a refused snapshot must not
    // move the undo ring either.
    const int undoAge = model::UndoSlotOfAge(0);
    EXPECT_EQ(model::TakeUndoSnapshot(5, 0), 0) << "no undo snapshot of borrowed units";
    EXPECT_EQ(model::UndoSlotOfAge(0), undoAge);
    files::TimetableImage image;
    EXPECT_FALSE(files::CaptureTimetableImage(image)) << "nothing saves borrowed units";
    d.Click(kCancelListing);
  });
  Command(2700);
  EXPECT_TRUE(asked);
  EXPECT_FALSE(model::UnitsAreSetAside());
  EXPECT_TRUE(Tables() == before);
}

TEST_F(BlocksListingUnitsTest, AFailedRebuildOnTheWayBackLosesNoUnitAndIsShown) {
  SetGeneratedUnits({3, 1});
  ASSERT_TRUE(Open());
  const UnitTables before = Tables();
  OnDialog("PideImpBloqListados", [](DialogDriver& d) {
    // Set while the dialog is open, when the borrowed units are already in place, so the failure
    // falls on the rebuild that follows the real units' return.
    model::InjectUnitIndexFault(0);
    d.Click(kCancelListing);
  });
  Command(2700);
  EXPECT_TRUE(Tables() == before);
  EXPECT_TRUE(Shown("No hay memoria"));
  // The tables came back without an index, so it is built here before a unit is looked up. Unit 2
  // then answers with block 1, the second maker given above.
  ASSERT_NE(model::RebuildUnitIndex(), nullptr);
  EXPECT_EQ(model::GeneratingBlockOf(2), 1);
}

}  // namespace
}  // namespace blockstest
