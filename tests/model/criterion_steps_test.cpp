// The keypad's stepping of the criteria, an odometer over the slots, and
// the check of selections read from a file.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "model/model.h"
#include "model/selection/selection.h"
#include "services/byte_fields.h"
#include "tests/fixtures/school_builder.h"

using namespace model;

namespace {

constexpr int kStepUnplaced = 0x0FE;
// The two comparison flags lie above the low 16 bits, so a step or a repair changes the number and
// has to carry the flag over unchanged.
constexpr std::int32_t kAtMost = 0x10000;
constexpr std::int32_t kAtLeast = 0x20000;
constexpr int kStepDays = 5;
constexpr int kStepPeriods = 6;

struct StepSlot {
  int code;
  std::int32_t value;
  char joiner = 'y';
};

// Builds a separate state instead of changing the active one. Slots that are not given stay as in
// an empty selection, which lets tests compare whole states with ==.
SelectionStateBytes StepState(std::initializer_list<StepSlot> slots) {
  SelectionStateBytes state = EmptySelectionState();
  int n = 0;
  for (const StepSlot& s : slots) {
    state[kCriterionCodesOffset + n] = static_cast<std::uint8_t>(s.code);
    state[kCriterionJoinersOffset + n] = static_cast<std::uint8_t>(s.joiner);
    SetCriterionValue(state.data(), n, s.value);
    ++n;
  }
  return state;
}

// Three units of groups A, B and A. Steps over unit numbers therefore wrap at 3, and steps over
// groups wrap after the second group.
class CriterionSteps : public ::testing::Test {
 protected:
  void SetUp() override {
    fixtures::NewSchool(kStepDays, kStepPeriods, 7);
    const int subject = fixtures::AddSubject("MATEM", {1});
    groupA_ = fixtures::AddGroup("1ESOA");
    groupB_ = fixtures::AddGroup("1ESOB");
    fixtures::SetUnits({fixtures::UnitSpec(kStepUnplaced, {{0, subject, 0, {groupA_}}}),
                        fixtures::UnitSpec(kStepUnplaced, {{0, subject, 0, {groupB_}}}),
                        fixtures::UnitSpec(kStepUnplaced, {{0, subject, 0, {groupA_}}})});
  }
  int groupA_ = 0;
  int groupB_ = 0;
};

TEST_F(CriterionSteps, TheLastDayStepsToNotPlacedAndCarriesToTheGroupBefore) {
  // Day 4 is the last of the week, stored as 4 * 256; the next value is 254, not placed. That move
  // counts as a wrap, so group A in the slot before turns to B and two slots have moved.
  SelectionStateBytes state = StepState({{1, groupA_}, {26, (kStepDays - 1) * 256}});
  EXPECT_EQ(StepCriterionValue('+', state.data()), 2);
  EXPECT_EQ(CriterionValue(state.data(), 0), groupB_);
  EXPECT_EQ(CriterionValue(state.data(), 1), 254);
}

TEST_F(CriterionSteps, TheErrorSelectionIsNeverStepped) {
  // The Error criterion, code 63, blocks the step even for the yes/no slot before it, and the
  // state must remain equal to its copy.
  SelectionStateBytes state = StepState({{11, 0}, {63, 1}});
  const SelectionStateBytes before = state;
  EXPECT_EQ(StepCriterionValue('+', state.data()), 0);
  EXPECT_EQ(state, before);
}

// Each case steps the criterion in slot 1; slot 0 (code 11, 0) moves only
// when the step wrapped round.
struct StepCase {
  const char* what;
  int code;
  std::int32_t value;
  int direction;
  std::int32_t expected;
  bool wraps;
};

class SingleSteps : public CriterionSteps, public ::testing::WithParamInterface<StepCase> {};

TEST_P(SingleSteps, StepsTheValueAndCarriesOnlyOnAWrap) {
  const StepCase& c = GetParam();
  SelectionStateBytes state = StepState({{11, 0}, {c.code, c.value}});
  // The result counts the slots moved, so 2 means that the step carried into slot 0 and 1 that it
  // stayed in slot 1.
  EXPECT_EQ(StepCriterionValue(c.direction, state.data()), c.wraps ? 2 : 1) << c.what;
  EXPECT_EQ(CriterionValue(state.data(), 1), c.expected) << c.what;
}

// For code 26 the cycle starts at day 0, runs to the last day and then to 254. The wrap is counted
// on entering 254 forwards and on leaving it backwards, so 254 to day 0 does not carry. For code
// 27 the low byte is a cell counted from 0 and the next byte an extra cell stored one higher: 30
// is cell 29, the last of 5 x 6. Stepping it turns the extra byte to 255 and moves the first cell
// from 3 to 4.
INSTANTIATE_TEST_SUITE_P(
    Codes, SingleSteps,
    ::testing::Values(StepCase{"62 past 20", 62, 20 | kAtLeast, '+', 1 | kAtLeast, true},
                      StepCase{"62 below 1", 62, 1, '-', 20, true},
                      StepCase{"8 past the periods", 8, kStepPeriods | kAtMost, '+', 1 | kAtMost, true},
                      StepCase{"26 not placed forward", 26, 254, '+', 0, false},
                      StepCase{"26 not placed backward", 26, 254, '-', (kStepDays - 1) * 256, true},
                      StepCase{"26 day 0 backward", 26, 0, '-', 254, false},
                      StepCase{"28 last period", 28, (kStepPeriods - 1) | kAtLeast, '+', 254 | kAtLeast, true},
                      StepCase{"27 extra cell past the week", 27, 3 | ((kStepDays * kStepPeriods) << 8), '+', 4 | (255 << 8), false},
                      StepCase{"27 extra cell", 27, 3 | (5 << 8), '+', 3 | (6 << 8), false},
                      StepCase{"27 first cell", 27, 3, '-', 2, false},
                      StepCase{"6 restarts at 1", 6, 9, '+', 1, true},
                      StepCase{"80 runs 0 to 4", 80, 0, '-', 4, true},
                      StepCase{"yes/no to 1 wraps", 11, 0, '+', 1, true},
                      StepCase{"yes/no to 0", 11, 1, '+', 0, false},
                      StepCase{"76 count past 99", 76, 2 | (99 << 16), '+', 2, true},
                      StepCase{"15 next in sort order", 15, 2, '+', 3, false},
                      StepCase{"15 after the last", 15, 3, '+', 1, true},
                      StepCase{"15 above the units", 15, 9, '+', 1, false},
                      StepCase{"61 always carries", 61, 1, '+', 2, true},
                      StepCase{"68 first reaches the units", 68, 2 | (3 << 16), '+', 1 | (1 << 16), true},
                      StepCase{"68 last below 2", 68, 1 | (1 << 16), '-', 3 | (3 << 16), true}));

TEST_F(CriterionSteps, AnElementPairTurnsItsSecondElementFirst) {
  // Starts as true so that the test notices if the step leaves the flag untouched.
  bool wrapped = true;
  // The second element is stored one higher in the upper word. It stands on the last group, so it
  // returns to group A and carries into the first, which moves from A to B. Only a wrap of the
  // first element would set the flag.
  const std::uint32_t pair = static_cast<std::uint32_t>(groupA_) | (static_cast<std::uint32_t>(groupB_ + 1) << 16);
  const std::uint32_t next = StepElementCriterionValue(pair, kGroups, '+', wrapped);
  EXPECT_EQ(next, static_cast<std::uint32_t>(groupB_) | (static_cast<std::uint32_t>(groupA_ + 1) << 16));
  EXPECT_FALSE(wrapped);
  // A single element on the last group has nothing before it to carry into, so its own return to
  // the start is reported as the wrap.
  StepElementCriterionValue(static_cast<std::uint32_t>(groupB_), kGroups, '+', wrapped);
  EXPECT_TRUE(wrapped);
}

// ---- Selections read from a file.

struct RepairCase {
  const char* what;
  int code;
  std::int32_t stored;
  std::int32_t repaired;
};

class StoredValues : public CriterionSteps, public ::testing::WithParamInterface<RepairCase> {};

TEST_P(StoredValues, AreBroughtIntoTheLoadedDays) {
  const RepairCase& c = GetParam();
  SelectionStateBytes state = StepState({{c.code, c.stored}});
  CheckStoredUnitSelection(state.data());
  // The criterion must still be there before its value is compared; had it been dropped, slot 0
  // would hold something else.
  ASSERT_EQ(CriterionCode(state.data(), 0), c.code) << c.what;
  EXPECT_EQ(CriterionValue(state.data(), 0), c.repaired) << c.what;
}

// Limits come from the loaded timetable of 5 days, 6 periods and 3 units. Numbers that are too
// high fall to the last valid one, as unit 40 to 3, but a day that does not exist becomes 254, not
// placed. For code 27 invalid cells are removed and the rest move down: in 40 | (4 << 8) the extra
// byte 4 means cell 3, which becomes the first cell.
INSTANTIATE_TEST_SUITE_P(
    Codes, StoredValues,
    ::testing::Values(RepairCase{"8 above the periods", 8, 9 | kAtMost, kStepPeriods | kAtMost},
                      RepairCase{"8 zero", 8, 0, 1},
                      RepairCase{"26 beyond the days", 26, 7 * 256, 254},
                      RepairCase{"26 not placed", 26, 254, 254},
                      RepairCase{"27 cells beyond the week", 27, 29 | (41 << 8) | (4 << 16), 29 | (4 << 8)},
                      RepairCase{"27 first cell beyond", 27, 40 | (4 << 8), 3},
                      RepairCase{"27 no cell left", 27, 40 | (41 << 8), 254},
                      RepairCase{"28 beyond the day", 28, 9 | kAtLeast, (kStepPeriods - 1) | kAtLeast},
                      RepairCase{"28 not placed", 28, 254 | kAtMost, 254 | kAtMost},
                      RepairCase{"15 above the units", 15, 40, 3},
                      RepairCase{"25 above the periods", 25, 30, kStepPeriods}));

TEST_F(CriterionSteps, StoredCriteriaThatCannotStayAreDroppedAndTheRestMovesUp) {
  // Code 120 is dropped, and so is code 80, because 7 lies outside its 0 to 4 and is not lowered.
  // Codes 9 and 11 move to slots 0 and 1, and both end with the joiner 'y', the first slot's 'o'
  // and the unknown 'x' being replaced.
  SelectionStateBytes state = StepState({{120, 1}, {80, 7, 'o'}, {9, 2, 'o'}, {11, 1, 'x'}});
  // Bit 2 negates the slot of code 9 and must follow it to bit 0. The bits 0x60 belong to no slot
  // in use and are cleared.
  services::WriteU32(state.data() + kNegationMaskOffset, 0x4 | 0x60);
  CheckStoredUnitSelection(state.data());
  const SelectionStateBytes expected = [] {
    SelectionStateBytes e = StepState({{9, 2}, {11, 1}});
    services::WriteU32(e.data() + kNegationMaskOffset, 0x1);
    return e;
  }();
  EXPECT_EQ(state, expected);
}

TEST_F(CriterionSteps, ATimetableReadBackHasItsHeaderSelectionsChecked) {
  // This is a view into the header of the timetable, so the copy below changes the header itself
  // and CheckHeaderSelections finds the criteria there.
  const auto parked = HeaderSelectionState(kUnitSelectionOffset);
  const SelectionStateBytes stored = StepState({{9, 1}, {200, 1}, {26, 9 * 256}});
  std::copy(stored.begin(), stored.end(), parked.begin());
  CheckHeaderSelections();
  // Code 200 is dropped, so the day criterion moves from slot 2 to slot 1, and its day 9, past the
  // week, becomes 254.
  EXPECT_EQ(CountCriteria(parked.data()), 2);
  EXPECT_EQ(CriterionValue(parked.data(), 1), 254);
}

}  // namespace
