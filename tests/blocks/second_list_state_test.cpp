// The state the two second lists share: emptying the second criteria
// leaves clean slots, so the history does not take the same selection
// twice, and the history keeps its records in order.
#include <gtest/gtest.h>

#include <algorithm>

#include "blocks/blocks.h"
#include "model/model.h"
#include "units/second_list_state.h"

namespace blockstest {
namespace {

// These tests drive one second selection and its history, both shared by the whole program, so
// each starts by blanking them. A selection is written into the raw bytes, pushed as the newest
// history record, and emptied again by resetting the list cursor. Record 0 is the newest; older
// ones move up.
std::uint8_t* Second() { return model::SecondSelectionState().data(); }

void StartEmpty() {
  const model::SelectionStateBytes empty = model::EmptySelectionState();
  std::copy(empty.begin(), empty.end(), model::SecondSelectionState().begin());
  model::SelectionHistoryBuffer& history = units::SecondSelectionHistory();
  // Records left by an earlier test would otherwise pass for a previous selection, and the later
  // combining test expects none at its start.
  for (int n = 0; n < history.RecordCount(); ++n) std::copy(empty.begin(), empty.end(), model::HistoryRecord(history, n).begin());
  history.position = 0;
}

TEST(SecondListState, EmptiedCriteriaMatchTheEmptyRecordAndPushNothing) {
  StartEmpty();
  Second()[model::kCriterionCodesOffset] = 2;
  Second()[model::kCriterionJoinersOffset] = 'y';
  model::SetCriterionValue(Second(), 0, 7);
  Second()[model::kNegationMaskOffset] = 0x81;
  units::PushSecondSelectionHistory();
  EXPECT_EQ(model::CriterionCode(model::HistoryRecord(units::SecondSelectionHistory(), 0).data(), 0), 2);

  units::ResetSecondListCursor(units::kSecondUnitsList);
  const model::SelectionStateBytes empty = model::EmptySelectionState();
  // The comparison is byte for byte, so the value 7 and mask 0x81 must be wiped along with the
  // code.
  EXPECT_TRUE(std::equal(empty.begin() + model::kSelectionCriteriaOffset, empty.end(),
                         Second() + model::kSelectionCriteriaOffset));
  units::PushSecondSelectionHistory();
  units::PushSecondSelectionHistory();
  const auto& history = units::SecondSelectionHistory();
  EXPECT_FALSE(model::HasCriteria(history.records.data()));
  // Code 2 sits at record 1, so only the first of the two empty pushes was taken; a second would
  // have moved it to record 2.
  EXPECT_EQ(model::CriterionCode(history.records.data() + model::kSelectionStateBytes, 0), 2);
  EXPECT_FALSE(model::HasCriteria(history.records.data() + 2 * model::kSelectionStateBytes));
}

TEST(SecondListState, CombiningNeedsAPreviousRecordAndAppendsItsCriteria) {
  StartEmpty();
  EXPECT_FALSE(units::CombineWithPreviousSecondSelection(1976, 1));
  // The reset drops code 1 before code 2 is written, leaving code 2 current and at record 0, and
  // code 1 at record 1.
  for (int code : {1, 2}) {
    units::ResetSecondListCursor(units::kSecondUnitsList);
    Second()[model::kCriterionCodesOffset] = static_cast<std::uint8_t>(code);
    Second()[model::kCriterionJoinersOffset] = 'y';
    units::PushSecondSelectionHistory();
  }
  ASSERT_TRUE(units::CombineWithPreviousSecondSelection(1976, 1));
  ASSERT_EQ(model::CountCriteria(Second()), 2);
  EXPECT_EQ(model::CriterionCode(Second(), 0), 1);
  EXPECT_EQ(model::CriterionCode(Second(), 1), 2);
  // The older criterion comes first, and the current one, written with 'y', is now joined by 'o'.
  EXPECT_EQ(model::CriterionJoiner(Second(), 1), 'o');
}

}  // namespace
}  // namespace blockstest
