// A kind's sort state kept around a dialog that may re-sort it.
#include <gtest/gtest.h>

#include <vector>

#include "model/model.h"
#include "tests/fixtures/school_builder.h"

namespace {

using namespace model;

// Compares the order words of the elements and the whole header, so a restore that touches bytes
// of another kind is noticed too.
class SortStateTest : public ::testing::Test {
 protected:
  void SetUp() override { fixtures::BuildSchool(fixtures::SmallSchool()); }

  static std::vector<int> OrderWords(int kind) {
    std::vector<int> words;
    for (int e = 0; e < ElementCountOfKind(kind); ++e) words.push_back(OrderWord(ElementRecordAt(kind, e)));
    return words;
  }
  static std::vector<std::uint8_t> HeaderBytes() { return {Model().header.begin(), Model().header.end()}; }
  // Reverses the order, so with four elements position 0 gets element 3, and changes the kind's
  // header bytes as well: hand order, direction and the first of its eight sort key bytes.
  static void ReSort(int kind) {
    const int count = ElementCountOfKind(kind);
    for (int p = 0; p < count; ++p) SetOrderSlotAt(kind, p, count - 1 - p);
    Model().header[kHandOrderOffset + kind] = 0x80;
    Model().header[kSortDescendingOffset + kind] = 1;
    Model().header[kSortKeysOffset + 8 * kind] = 3;
  }
};

TEST_F(SortStateTest, SaveSortRestoreGivesEveryKindItsStateBack) {
  for (int kind : {kSubjects, kGroups, kRooms, kTeachers}) {
    SCOPED_TRACE(kind);
    const std::vector<int> words = OrderWords(kind);
    const std::vector<std::uint8_t> header = HeaderBytes();
    const int modified = Model().modifiedFlags;
    SaveSortState(kind + 4);  // the kind is taken modulo 4
    ReSort(kind);
    // Guards the test: if the new order equalled the old one, the comparisons after the restore
    // would prove nothing.
    ASSERT_NE(OrderWords(kind), words);
    EXPECT_EQ(RestoreSortState(kind), ElementCountOfKind(kind));
    EXPECT_EQ(OrderWords(kind), words);
    EXPECT_EQ(HeaderBytes(), header);
    EXPECT_EQ(Model().modifiedFlags, modified);
  }
}

// The saved byte is 0x01 from 0x0301. The word then becomes 0x0502, and the restore replaces only
// its low byte: 0x05 stays above, giving 0x0501.
TEST_F(SortStateTest, GroupsAndRoomsGetOnlyTheLowByteBack) {
  Record room = ElementRecordAt(kRooms, 1);
  SetOrderWord(room, 0x0301);
  SaveSortState(kRooms);
  EXPECT_EQ(room[kRoomOrderSaveOffset], 0x01);
  SetOrderWord(room, 0x0502);
  RestoreSortState(kRooms);
  EXPECT_EQ(OrderWord(room), 0x0501);
}

TEST_F(SortStateTest, ElementsAddedSinceTheSaveKeepTheirOrder) {
  SaveSortState(kSubjects);
  const int count = ElementCountOfKind(kSubjects);
  GrowTable(kSubjects, RecordSize(kSubjects), 1);
  SetElementCount(kSubjects, count + 1);
  SetOrderSlotAt(kSubjects, count, count);
  // Puts the new element first as well, so the restore has something to undo. It returns the old
  // count, since only the elements present at the save are put back; the new one stays last.
  SetOrderSlotAt(kSubjects, 0, count);
  EXPECT_EQ(RestoreSortState(kSubjects), count);
  EXPECT_EQ(ElementAtOrderPosition(kSubjects, 0), 0);
  EXPECT_EQ(ElementAtOrderPosition(kSubjects, count), count);
}

}  // namespace
