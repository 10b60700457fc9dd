// The history of selections: pushing, recalling, combining with the one
// before, the lists of records the user edits, and the repair of unit
// numbers when a unit goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "model/lists/unit_editing.h"
#include "model/model.h"
#include "model/selection/selection.h"
#include "services/byte_fields.h"
#include "tests/fixtures/school_builder.h"

using namespace model;

namespace {

constexpr int kHistoryUnplaced = 0x0FE;

// A criterion of a selection: its code, its value and the letter that joins it to the one before,
// 'y' or 'o'.
struct HistorySlot {
  int code;
  std::int32_t value;
  char joiner = 'y';
};

// Fills the criteria from slot 0 in the order given; the slots after them stay as the empty state
// has them.
SelectionStateBytes HistoryState(std::initializer_list<HistorySlot> slots) {
  SelectionStateBytes state = EmptySelectionState();
  int n = 0;
  for (const HistorySlot& s : slots) {
    state[kCriterionCodesOffset + n] = static_cast<std::uint8_t>(s.code);
    state[kCriterionJoinersOffset + n] = static_cast<std::uint8_t>(s.joiner);
    SetCriterionValue(state.data(), n, s.value);
    ++n;
  }
  return state;
}

class SelectionHistory : public ::testing::Test {
 protected:
  // The history is shared by the whole process, so every record is emptied, the spare one included
  // if the count covers it. The loaded flag is set by hand because the records prepared here are
  // the ones to use.
  void SetUp() override {
    fixtures::NewSchool(5, 6, 7);
    SelectionHistoryBuffer& h = UnitHistory();
    for (int n = 0; n < h.RecordCount(); ++n) {
      ResetSelectionState(HistoryRecord(h, n).data());
    }
    h.position = 0;
    h.loaded = true;
  }
  // Drops the flag so that a later user does not take this test's records for a loaded history.
  void TearDown() override { UnitHistory().loaded = false; }

  static void Activate(const SelectionStateBytes& state) {
    std::copy(state.begin(), state.end(), ActiveSelectionState().begin());
  }
  // PushSelectionHistory takes no argument: it stores the active state, which therefore has to be
  // set first.
  static void Push(const SelectionStateBytes& state) {
    Activate(state);
    PushSelectionHistory();
  }
  // Compares criteria only, so a record that differs just in its cursor still matches.
  static bool RecordIs(int n, const SelectionStateBytes& state) {
    return SameCriteria(UnitHistoryRecord(n).data(), state.data());
  }
};

const SelectionStateBytes kA = HistoryState({{9, 1}});
const SelectionStateBytes kB = HistoryState({{10, 1}});
const SelectionStateBytes kC = HistoryState({{11, 1}});

TEST_F(SelectionHistory, ARecalledRecordMovesToTheFrontBeforeTheNewSelection) {
  Push(kA);
  Push(kB);
  Push(kC);
  // Recall record 2 (A) and add the criterion D to it.
  Activate(kA);
  // The records are now C, B, A. With position 2 the push first brings A to the front (A, C, B)
  // and then puts the new selection before it, giving A with D, A, C, B and position 0 again.
  UnitHistory().position = 2;
  const SelectionStateBytes aAndD = HistoryState({{9, 1}, {12, 1}});
  Push(aAndD);
  EXPECT_TRUE(RecordIs(0, aAndD));
  EXPECT_TRUE(RecordIs(1, kA));
  EXPECT_TRUE(RecordIs(2, kC));
  EXPECT_TRUE(RecordIs(3, kB));
  EXPECT_EQ(UnitHistory().position, 0);
}

TEST_F(SelectionHistory, TheSameCriteriaPushedTwiceAreStoredOnce) {
  Push(kA);
  Push(kB);
  SelectionStateBytes sameWithOtherCursor = kB;
  // Only the cursor differs, so the third push must not add a record: B stays at 0, A at 1, and
  // record 2 is still empty.
  SetSelectionCursor(sameWithOtherCursor.data(), 4);
  Push(sameWithOtherCursor);
  EXPECT_TRUE(RecordIs(0, kB));
  EXPECT_TRUE(RecordIs(1, kA));
  EXPECT_FALSE(HasCriteria(UnitHistoryRecord(2).data()));
}

TEST_F(SelectionHistory, TheOldestRecordFallsOutAfterFifty) {
  // The two values together identify n, so no push equals the one before. The loop makes one push
  // more than the history holds; n = 0 falls out, and the last record is n = 1, whose first value
  // is 1 % 9 + 1 = 2.
  for (int n = 0; n < kHistoryLength + 1; ++n) Push(HistoryState({{6, n % 9 + 1}, {7, n / 9}}));
  EXPECT_EQ(CriterionValue(UnitHistoryRecord(kHistoryLength - 1).data(), 0), 2);  // the second pushed
  EXPECT_FALSE(HasCriteria(UnitHistoryRecord(kSpareHistoryRecord).data()));
}

// Four and three criteria make seven, but the result holds five: 9, 10, 11 and 12 with their own
// joiners, then 13. The command supplies the 'o' in slot 4, while the 'o' in slot 1 was there
// already.
TEST_F(SelectionHistory, DisjunctionKeepsTheFourCriteriaBeforeAndTheFirstOfTheLatest) {
  const SelectionStateBytes four = HistoryState({{9, 1}, {10, 1, 'o'}, {11, 1}, {12, 1}});
  const SelectionStateBytes three = HistoryState({{13, 1}, {33, 1}, {34, 1, 'o'}});
  Push(four);
  Push(three);
  ASSERT_TRUE(CombineWithPreviousSelection(kCombineWithOrCommand, 1));
  const std::uint8_t* active = ActiveSelectionState().data();
  EXPECT_EQ(CountCriteria(active), 5);
  EXPECT_TRUE(std::equal(active + kCriterionCodesOffset, active + kCriterionCodesOffset + 5,
                         std::vector<std::uint8_t>{9, 10, 11, 12, 13}.begin()));
  EXPECT_EQ(CriterionJoiner(active, 4), 'o');
  EXPECT_EQ(CriterionJoiner(active, 1), 'o');
  EXPECT_EQ(CriterionJoiner(active, 3), 'y');
}

// A has one criterion, so the latest two move up one slot: the negation of bit 1 (0x2) becomes bit
// 2 (0x4). The command gives 'y' to slot 1, and slot 2 keeps its own 'o'.
TEST_F(SelectionHistory, ConjunctionAppendsTheLatestWithItsOwnJoinersAndNegations) {
  SelectionStateBytes latest = HistoryState({{13, 1}, {33, 1, 'o'}});
  services::WriteU32(latest.data() + kNegationMaskOffset, 0x2);  // the second criterion negated
  Push(kA);
  Push(latest);
  ASSERT_TRUE(CombineWithPreviousSelection(kCombineWithAndCommand, 1));
  const std::uint8_t* active = ActiveSelectionState().data();
  ASSERT_EQ(CountCriteria(active), 3);
  EXPECT_EQ(CriterionJoiner(active, 1), 'y');
  EXPECT_EQ(CriterionJoiner(active, 2), 'o');
  EXPECT_EQ(NegationMask(active), 0x4u);
}

TEST_F(SelectionHistory, CombiningWithAnEmptyRecordBeforeChangesNothing) {
  Push(kA);
  // B is active but never pushed, so the history holds A alone and there is no earlier record to
  // combine with.
  Activate(kB);
  EXPECT_FALSE(CombineWithPreviousSelection(kCombineWithOrCommand, 1));
  EXPECT_TRUE(SameCriteria(ActiveSelectionState().data(), kB.data()));
}

TEST_F(SelectionHistory, ARemovedRowTakesTheSpareRecordAndComesBackWhereItWas) {
  Push(kA);
  Push(kB);
  Push(kC);
  const SelectionStateBytes spare = HistoryState({{14, 3}});
  std::copy(spare.begin(), spare.end(), UnitHistoryRecord(kSpareHistoryRecord).begin());
  // Row 1 of C, B, A is taken out and returned. A moves up to row 1, and the last row is filled
  // from the spare record, so a removal leaves no gap at the end.
  const SelectionStateBytes removed = RemoveHistoryRow(UnitHistory(), 0, kHistoryLength, 1);
  EXPECT_TRUE(SameCriteria(removed.data(), kB.data()));
  EXPECT_TRUE(RecordIs(1, kA));
  EXPECT_TRUE(RecordIs(kHistoryLength - 1, spare));
  // The reverse step: B goes back into row 1 and A is pushed down to row 2 again.
  InsertHistoryRow(UnitHistory(), 0, kHistoryLength, 1, removed.data());
  EXPECT_TRUE(RecordIs(0, kC));
  EXPECT_TRUE(RecordIs(1, kB));
  EXPECT_TRUE(RecordIs(2, kA));
}

// With ten units and unit 7 deleted, the criterion naming unit 9 must name 8, and the cursor goes
// from 7 to 6. The record sits at place 3 of the history, so the repair has to reach stored
// records as well as the active state.
TEST_F(SelectionHistory, DeletingAUnitMovesTheUnitNumbersAndCursorsAfterIt) {
  std::vector<fixtures::UnitSpec> units;
  const int subject = fixtures::AddSubject("MATEM", {1});
  for (int u = 0; u < 10; ++u) units.push_back(fixtures::UnitSpec(kHistoryUnplaced, {{0, subject, 0, {}}}));
  fixtures::SetUnits(units);
  SelectionStateBytes record = HistoryState({{15, 9}});
  SetSelectionCursor(record.data(), 7);
  std::copy(record.begin(), record.end(), UnitHistoryRecord(3).begin());
  ASSERT_TRUE(DeleteUnit(7));
  EXPECT_EQ(CriterionValue(UnitHistoryRecord(3).data(), 0), 8);
  EXPECT_EQ(SelectionCursor(UnitHistoryRecord(3).data()), 6);
}

}  // namespace
