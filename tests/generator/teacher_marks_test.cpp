// A teacher's marked cells and free periods as the engine weighs them: the
// allowances of removable preferences, what a teacher has lost, central and
// bordering marks, and the free periods the gap limits step over.
#include <array>

#include "generator/hour_type_changes.h"
#include "generator/teacher_marks.h"
#include "generator/teacher_preferences.h"
#include "tests/generator/condition_week.h"

using namespace model;
using namespace generator;

namespace {

void Mark(int teacher, int day, std::initializer_list<int> periods, int mark) {
  for (int p : periods) SetGridMark(AvailabilityGrid(TeacherRecord(teacher)), day, p, mark);
}

}  // namespace

class TeacherPreferences : public condition_test::ConditionWeek {};
class TeacherMarks : public condition_test::ConditionWeek {};

TEST_F(TeacherPreferences, OptionLevelsReadTheirWordsAndFields) {
  NewWeek(5, 6, 7);
  SetParameterWord(2 * 53, 0x7A);   // kind 0: bits 0-3
  SetParameterWord(2 * 54, 0x1234); // kind 1: the whole word
  SetParameterWord(2 * 56, 0x0635); // kinds 4, 5, 6: bits 0-2, 4-6, 8-10
  EXPECT_EQ(GetOptionLevel(0), 0xA);
  EXPECT_EQ(GetOptionLevel(1), 0x1234);
  EXPECT_EQ(GetOptionLevel(4), 5);
  EXPECT_EQ(GetOptionLevel(5), 3);
  EXPECT_EQ(GetOptionLevel(6), 6);
  EXPECT_EQ(GetOptionLevel(10), 0);
  EXPECT_EQ(GetOptionLevel(-1), 0);
}

TEST_F(TeacherPreferences, RemovedPreferencesAndCutCells) {
  NewWeek(5, 6, 7);  // one shift of six periods
  Mark(t, 0, {1, 2, 3, 4}, kMarkQuestion);  // blank at 0 and 5
  Mark(t, 1, {0, 1, 2, 3, 4, 5}, kMarkBang);  // the whole day marked
  Place({{0, 2}, {1, 3}, {2, 0}});
  std::array<std::uint8_t, kRemovedPreferenceBytes> record{};
  record.fill(7);
  // A teacher within every limit but the two classes on marked cells.
  EXPECT_EQ(CountRemovedPreferences(t, record.data(), false), 2);
  EXPECT_EQ(record, (std::array<std::uint8_t, kRemovedPreferenceBytes>{2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2}));
  // The class at period 2 cuts off period 1 (the shorter side); the marks of
  // day 1 cover the whole half day and count nothing.
  EXPECT_EQ(CountTeacherHalfDayCells(t, 0, 2), 1);
  EXPECT_EQ(CountTeacherHalfDayCells(t, 1, 3), 0);
  EXPECT_EQ(CountRemovedPreferences(t, record.data(), true), 3);
  EXPECT_EQ(record[0], 3);
}

TEST_F(TeacherPreferences, AnUnmarkedTeacherLosesNothing) {
  NewWeek(5, 6, 7);
  Place({{0, 0}, {0, 1}, {3, 5}});
  std::array<std::uint8_t, kRemovedPreferenceBytes> record{};
  record.fill(0xFF);
  EXPECT_EQ(CountRemovedPreferences(t, record.data(), true), 0);
  for (std::uint8_t b : record) EXPECT_EQ(b, 0);
}

TEST_F(TeacherMarks, CentralBorderingAndBrokenRuns) {
  NewWeek(5, 8, 5);  // morning 0-3, afternoon 4-7
  Mark(t, 0, {0, 1, 2, 3}, kMarkQuestion);  // the whole morning marked
  Mark(t, 1, {1, 2}, kMarkQuestion);        // blank at 0 and 3
  Mark(t, 2, {0}, kMarkNo);                 // "N" before a blank period
  Mark(t, 2, {1, 2}, kMarkNo);
  Mark(t, 3, {0, 1}, kMarkQuestion);        // a run reaching the morning's start
  Mark(t, 3, {5}, kMarkBang);
  Mark(t, 1, {4, 5, 6}, kMarkBang);         // an afternoon run from its start, blank at 7
  Place({{3, 0}, {3, 5}, {4, 2}});
  const int periods = 8;
  EXPECT_EQ(TestTeacherCellMark(t, 0 * periods + 1), 1);  // every period of the half day marked
  EXPECT_EQ(TestTeacherCellMark(t, 1 * periods + 1), 1);  // a blank beside it: the run is not allowed
  EXPECT_EQ(TestTeacherCellMark(t, 3 * periods + 1), 1);  // reaches the start, a blank after it
  EXPECT_EQ(TestTeacherCellMark(t, 1 * periods + 5), 0);  // an allowed run with a blank left
  EXPECT_EQ(TestTeacherCellMark(t, 1 * periods + 0), 0);  // blank
  EXPECT_EQ(NBordersOtherMark(t, 2 * periods + 0), 0);    // next period is "N" too
  EXPECT_EQ(NBordersOtherMark(t, 2 * periods + 2), 1);    // period 3 is blank
  SetGridMark(AvailabilityGrid(TeacherRecord(t)), 2, 1, kMarkBlank);
  EXPECT_EQ(NBordersOtherMark(t, 2 * periods + 0), 1);    // first period, blank after it
  EXPECT_EQ(IsMarkRunAlreadyBroken(t, 3, 1), 1);  // the class at period 0 cut the run already
  EXPECT_EQ(IsMarkRunAlreadyBroken(t, 0, 1), 0);  // the run reaches both edges
  EXPECT_EQ(IsMarkRunAlreadyBroken(t, 1, 1), 0);  // reaches none
  EXPECT_EQ(IsMarkRunAlreadyBroken(t, 3, 0), 0);  // a class stands there
  EXPECT_EQ(CountLostAdmirationMarks(t), 1);
}

TEST_F(TeacherMarks, FreePeriodsSkipClassesMarksAndBreaks) {
  NewWeek(5, 8, 9);  // one shift of eight periods
  Parameters()[kPeriodLabel2Offset + 1] = '-';  // a break period
  Mark(t, 0, {5}, kMarkQuestion);
  Place({{0, 3}, {0, 4}});
  const std::int16_t* row = TeacherRow();
  EXPECT_EQ(PreviousFreeTeacherPeriod(t, row, 3, 0, -1), 2);
  EXPECT_EQ(PreviousFreeTeacherPeriod(t, row, 3, 1, -1), 0);  // the break is stepped over
  EXPECT_EQ(PreviousFreeTeacherPeriod(t, row, 3, 2, -1), -1);
  EXPECT_EQ(NextFreeTeacherPeriod(t, row, 4, 0, -1), 6);      // the "?" is not free
  EXPECT_EQ(NextFreeTeacherPeriod(t, row, 4, 0, 5), 5);       // unless it is the probed period
  EXPECT_EQ(NextFreeTeacherPeriod(t, row, 4, 2, -1), 8);
  EXPECT_EQ(PreviousFreeTeacherPeriod(t, row, 9, 0, -1), -1); // out of range
  EXPECT_EQ(NextFreeTeacherPeriod(t, row, -1, 0, -1), 8);
}

// Periods joined to the current one are stepped over before the walk looks
// for a free period, as the neighbour tables of the day give them.
TEST_F(TeacherMarks, FreePeriodsStepOverJoinedPeriods) {
  NewWeek(5, 8, 9);
  SetNonSimultaneousEntry(3, 16, 2);
  SetNonSimultaneousEntry(2, 16, 3);
  BuildDayTables();
  Place({{0, 5}});
  const std::int16_t* row = TeacherRow();
  EXPECT_EQ(PreviousFreeTeacherPeriod(t, row, 3, 0, -1), 1);
  EXPECT_EQ(NextFreeTeacherPeriod(t, row, 2, 0, -1), 4);
  EXPECT_EQ(NextFreeTeacherPeriod(t, row, 1, 0, -1), 2);  // joined to 3, not to 1
}

// The morning is periods 0-5; the teacher has classes at 0 (type 1) and 2
// (type 2), and a unit is weighed at period 1.
TEST_F(TeacherMarks, HourTypeChangesWithOneMoreClass) {
  NewWeek(5, 8, 7);
  Place({{0, 0}, {0, 2}, {0, -1}});
  constexpr int kWeighed = 3;
  constexpr int kMaxChangesSlot = 7;
  std::uint8_t* types = Parameters() + kPeriodOptionOffset;
  types[0] = 0x01;
  types[2] = 0x02;
  std::uint8_t& most = Working().base.teacherConditionTable[kMaxChangesSlot][t];
  const std::int16_t* row = TeacherRow();
  struct Case {
    int maximum, ownType, linked;
    bool exempt;  // MCTH by subjects, the subject exempt: no unit counts
    int expected;
  };
  const Case cases[] = {
      {1, 0x01, -1, false, 0},   // 1-1 matches, 1-2 changes
      {1, 0x04, -1, false, -1},  // two changes
      {1, 0x03, -1, false, 1},   // type 3 shares a bit with both
      {1, 0x00, -1, false, 1},   // no type matches every type
      {1, 0x01, 2, false, 1},    // period 2 is linked to period 1
      {6, 0x01, -1, false, 6},   // no limit below the morning's six periods
      {1, 0x04, -1, true, 1},
  };
  for (const Case& c : cases) {
    most = static_cast<std::uint8_t>(c.maximum);
    types[1] = static_cast<std::uint8_t>(c.ownType);
    SetNonSimultaneousEntry(1, 16, c.linked);
    Parameters()[kHourTypeScopeOffset] = c.exempt ? 3 : 0;
    SubjectRecord(s)[163] = c.exempt ? 0x10 : 0;
    EXPECT_EQ(RemainingHourTypeChangesIfPlaced(t, 0, 1, row, kWeighed), c.expected)
        << c.maximum << " " << c.ownType << " " << c.linked << " " << c.exempt;
  }
}
