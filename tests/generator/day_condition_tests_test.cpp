// Tests over one element's days: classes kept apart in a group or room,
// classes plus gaps, gaps per day against the limits, gap minutes and the
// days of split units.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "generator/day_condition_tests.h"
#include "generator/engine_tables.h"
#include "model/model.h"
#include "platform/testing/message_boxes.h"
#include "services/program_preferences.h"
#include "tests/generator/engine_week.h"

using namespace engine_test;
using generator::CountDayRunExcess;

namespace {

class DayConditionTests : public fixtures::KeptModelTest {};

void SetSeparation(int group, int distance, int level) {
  model::GroupRecord(group)[178] = static_cast<std::uint8_t>(distance);
  model::GroupRecord(group)[179] = static_cast<std::uint8_t>(level);
}

// The week: mornings are periods 0-3 with a recess of 35 minutes after
// period 2, afternoons periods 4-5.
TEST_F(DayConditionTests, ClassesKeptApartInAGroup) {
  struct Case {
    int distance, level, unitCell, otherCell;
    bool forwardOnly;
    int expected;
  };
  const Case cases[] = {
      {2, 0, Cell(0, 3), Cell(0, 4), true, 0},  // the midday stops the walk
      {2, 2, Cell(0, 3), Cell(0, 4), true, 1},
      {2, 2, Cell(0, 5), Cell(1, 0), true, 0},  // the night stops it
      {2, 3, Cell(0, 5), Cell(1, 0), true, 1},
      {2, 3, Cell(4, 5), Cell(0, 0), true, 0},  // the week's end stops it
      {2, 4, Cell(4, 5), Cell(0, 0), true, 1},
      {1, 1, Cell(1, 0), Cell(1, 2), true, 0},  // the free cell between counts
      {2, 1, Cell(1, 0), Cell(1, 2), true, 1},
      {2, 0, Cell(3, 2), Cell(3, 3), true, 0},  // more than 10 minutes of recess
      {2, 1, Cell(3, 2), Cell(3, 3), true, 1},
      {1, 1, Cell(2, 2), Cell(2, 1), true, 0},  // behind the unit
      {1, 1, Cell(2, 2), Cell(2, 1), false, 1},
      {0, 4, Cell(2, 2), Cell(2, 3), false, 0},  // no distance, no rule
  };
  for (const Case& c : cases) {
    EngineWeek week;
    SetSeparation(week.groupA, c.distance, c.level);
    week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupA})}, c.unitCell});
    week.Add({{EngineWeek::Class(0, week.teacher2, {week.groupA})}, c.otherCell});
    BuiltWeek built(week);
    ASSERT_EQ(built.result, 0);
    EXPECT_EQ(CountDayRunExcess(model::kGroups, week.groupA, c.unitCell / kPeriods, c.unitCell % kPeriods, c.forwardOnly),
              c.expected)
        << c.distance << " " << c.level << " " << c.unitCell << " " << c.otherCell;
  }
}

TEST_F(DayConditionTests, ClassesKeptApartSkipTheChainAndTheElementsWithoutTheRule) {
  EngineWeek week;
  SetSeparation(week.groupA, 2, 1);
  SetSeparation(week.multipleGroup, 2, 1);
  const int first = week.Add({{EngineWeek::Class(week.roomA, week.teacher1, {week.groupA})}, Cell(2, 0), ' ', 2});
  week.Add({{EngineWeek::Class(week.roomA, week.teacher1, {week.groupA})}, Cell(2, 1), ' ', 1});
  week.Add({{EngineWeek::Class(week.roomA, week.teacher2, {week.multipleGroup})}, Cell(3, 0)});
  week.Add({{EngineWeek::Class(week.multipleRoom, week.teacher3, {week.multipleGroup})}, Cell(3, 1)});
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  (void)first;
  EXPECT_EQ(CountDayRunExcess(model::kGroups, week.groupA, 2, 0, false), 0);  // the next unit of its chain
  EXPECT_EQ(CountDayRunExcess(model::kGroups, week.multipleGroup, 3, 0, false), 0);
  generator::Base().roomWord148[week.roomA] = 0x0102;
  EXPECT_EQ(CountDayRunExcess(model::kRooms, week.roomA, 3, 0, false), 0);  // alone in the room that day
  EXPECT_EQ(CountDayRunExcess(model::kRooms, week.roomA, 2, 2, false), 0);  // a free cell
  generator::Base().roomWord148[week.multipleRoom] = 0x0102;
  EXPECT_EQ(CountDayRunExcess(model::kRooms, week.multipleRoom, 3, 1, false), 0);
  EXPECT_EQ(CountDayRunExcess(model::kTeachers, week.teacher1, 2, 0, false), 0);
}

TEST_F(DayConditionTests, ExcessOverDaysAndTheDailyMaximum) {
  EngineWeek week;
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  const std::array<std::uint8_t, 5> days = {3, 1, 4, 0, 2};
  EXPECT_EQ(generator::SumExcessOverDays(2, days.data()), 3);
  EXPECT_EQ(generator::SumExcessOverDays(4, days.data()), 0);
  EXPECT_EQ(generator::MaxOfDays(days.data()), 4);
  const int t = week.teacher1;
  model::TeacherRecord(t)[206] = 3;
  generator::Base().teacherWeekGapLimit[1][t] = 10;
  EXPECT_EQ(generator::ExceedsDailyMaximum(t, 10, days.data()), 2);
  EXPECT_EQ(generator::ExceedsDailyMaximum(t, 11, days.data()), 3);
  model::TeacherRecord(t)[206] = 4;
  EXPECT_EQ(generator::ExceedsDailyMaximum(t, 10, days.data()), 0);
}

TEST_F(DayConditionTests, ClassesPlusGaps) {
  EngineWeek week;
  const int t = week.teacher1;
  for (int cell : {Cell(0, 0), Cell(0, 2), Cell(1, 0)}) week.Add({{EngineWeek::Class(0, t, {week.groupA})}, cell});
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  for (int most : {0, 1}) {
    model::TeacherRecord(t)[165] = static_cast<std::uint8_t>(most);
    EXPECT_EQ(generator::ComputeGapBalance(t), 0);
  }
  model::TeacherRecord(t)[165] = 2;
  EXPECT_EQ(generator::ComputeGapBalance(t), 3 + 1 - 2);
  model::TeacherRecord(t)[165] = 6;
  EXPECT_EQ(generator::ComputeGapBalance(t), -2);
  EXPECT_EQ(generator::ComputeGapBalanceOtherShift(t), -2);
  EXPECT_EQ(generator::ComputeGapBalanceByOptions(t, 0x80, 3), 3 + 1 - 3);  // the search's own maximum
  EXPECT_EQ(generator::ComputeGapBalanceByOptions(t, 0, 3), -2);
  // Classes in '-' periods left out when the preference asks for it.
  model::Parameters()[model::kPeriodLabel2Offset + 0] = '-';
  const std::uint8_t preference = services::pref::Byte(services::pref::kResizeOptions);
  services::pref::SetByte(services::pref::kResizeOptions, preference | services::pref::kClassesPlusGapsSkipBreaks);
  EXPECT_EQ(generator::ComputeGapBalance(t), 1 + 1 - 6);
  services::pref::SetByte(services::pref::kResizeOptions, preference);
}

// Periods run 9:00-9:55, 10:00, 11:00, (recess) 12:30, 13:30 and 14:30.
TEST_F(DayConditionTests, GapMinutes) {
  EngineWeek week;
  const int t = week.teacher1;
  const int two = week.teacher2;
  model::TeacherRecord(two)[145] |= 0x02;  // works two shifts
  model::SetGridMark(model::AvailabilityGrid(model::TeacherRecord(t)), 4, 1, model::kMarkQuestion);
  for (int cell : {Cell(0, 0), Cell(0, 2), Cell(1, 0), Cell(1, 1), Cell(2, 1), Cell(4, 0), Cell(4, 2)}) {
    week.Add({{EngineWeek::Class(0, t, {week.groupA})}, cell});
  }
  for (int cell : {Cell(0, 1), Cell(0, 4), Cell(1, 0), Cell(1, 1), Cell(1, 5)}) {
    week.Add({{EngineWeek::Class(0, two, {week.groupB})}, cell});
  }
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  std::array<std::uint16_t, 5> minutes{};
  EXPECT_EQ(model::TeacherGapMinutesByDay(t, minutes.data()), 65 + 5 + 10);
  // A marked cell between two classes counts like a class.
  EXPECT_EQ(minutes, (std::array<std::uint16_t, 5>{65, 5, 0, 0, 10}));
  // Two shifts: a single morning class adds nothing across the midday; two
  // add the rest of the morning and the start of the afternoon.
  EXPECT_EQ(model::TeacherGapMinutesByDay(two, minutes.data()), 5 + (805 - 655) + (870 - 810));
  EXPECT_EQ(minutes, (std::array<std::uint16_t, 5>{0, 5 + 150 + 60, 0, 0, 0}));
}

// Units a and b split ("desdoble") with option `option`, placed on days
// dayA and dayB, and a whole class c related to both on day dayC (-1 not
// placed).
struct SplitWeek {
  SplitWeek(int option, int dayA, int dayB, int dayC) {
    a = week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupA})}, Cell(dayA, 0), ' ', -1, option << 12,
                  {0x8000 | 2, 3}});
    b = week.Add({{EngineWeek::Class(0, week.teacher2, {week.groupB})}, Cell(dayB, 2), ' ', -1, option << 12,
                  {0x8000 | 1, 3}});
    c = week.Add({{EngineWeek::Class(0, week.teacher3, {week.groupC})}, dayC < 0 ? -1 : Cell(dayC, 1), ' ', -1, 0,
                  {1, 2}});
  }
  EngineWeek week;
  int a = 0, b = 0, c = 0;
};

TEST_F(DayConditionTests, SplitUnitsKeepTheirDays) {
  struct Case {
    int option, dayA, dayB, dayC, options, expected;
  };
  const Case cases[] = {
      {0, 1, 1, -1, 0, 0}, {0, 1, 2, -1, 0, 1},      // one day
      {0, 1, 2, -1, 0x100, 0}, {0, 1, 3, -1, 0x400, 1},  // widened to two days
      {1, 1, 2, -1, 0, 0}, {1, 3, 1, -1, 0, 1},      // two consecutive days
      {2, 0, 4, -1, 0, 0}, {2, 0, 4, 2, 0, 1},       // any days, but no whole class between
      {2, 1, 3, 0, 0, 0},  {3, 0, 4, 2, 0, 0},       // the whole class outside; no test
  };
  for (const Case& k : cases) {
    SplitWeek s(k.option, k.dayA, k.dayB, k.dayC);
    BuiltWeek built(s.week);
    for (const auto& box : platform::driver::ShownMessageBoxes()) ADD_FAILURE() << box.text;
    ASSERT_EQ(built.result, 0);
    generator::Base().unitRunFlags[s.a] |= model::kRunSplitInChain;
    generator::Base().unitRunFlags[s.b] &= ~model::kRunSplitInChain;
    generator::Base().unitRunFlags[s.c] &= ~model::kRunSplitInChain;
    EXPECT_EQ(model::CheckSplitUnit(s.a, k.options), k.expected)
        << k.option << " " << k.dayA << " " << k.dayB << " " << k.dayC << " " << k.options;
    EXPECT_EQ(model::IsAnySplitUnitViolated(s.c, k.options), k.expected);  // a is related to c
  }
  SplitWeek s(0, 1, 2, -1);
  BuiltWeek built(s.week);
  ASSERT_EQ(built.result, 0);
  for (int u : {s.a, s.b, s.c}) generator::Base().unitRunFlags[u] &= ~model::kRunSplitInChain;
  EXPECT_EQ(model::CheckSplitUnit(s.a), 0);  // not a split unit
  EXPECT_EQ(model::IsAnySplitUnitViolated(s.c), 0);
}

TEST_F(DayConditionTests, WithoutPeriodTimesNoRecessStopsTheWalk) {
  EngineWeek week;
  SetSeparation(week.groupA, 2, 0);
  week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupA})}, Cell(3, 2)});
  week.Add({{EngineWeek::Class(0, week.teacher2, {week.groupA})}, Cell(3, 3)});
  for (int p = 0; p < kPeriods; ++p) {
    model::SetParameterWord(model::kPeriodStartOffset + 2 * p, 0);
    model::SetParameterWord(model::kPeriodEndOffset + 2 * p, 0);
  }
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  EXPECT_EQ(CountDayRunExcess(model::kGroups, week.groupA, 3, 2, true), 1);
}

TEST_F(DayConditionTests, IncompatibleHoursOfAGroupLaterInTheDay) {
  EngineWeek week;
  model::GroupRecord(week.groupA)[145] |= 1 << 2;  // the group keeps set 0
  model::SetNonSimultaneousEntry(0, 0, 2);         // period 2 is incompatible with period 0
  const int first = week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupA})}, Cell(1, 0), ' ', 2});
  week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupA})}, Cell(1, 1), ' ', first});
  week.Add({{EngineWeek::Class(0, week.teacher2, {week.groupA})}, Cell(1, 2)});
  week.Add({{EngineWeek::Class(0, week.teacher2, {week.groupA})}, Cell(2, 0)});
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  EXPECT_EQ(generator::CountOptionBitsPerDay(model::kGroups, week.groupA, 1, 0), 1);
  EXPECT_EQ(generator::CountOptionBitsPerDay(model::kGroups, week.groupA, 2, 0), 0);  // nothing at period 2
  EXPECT_EQ(generator::CountOptionBitsPerDay(model::kGroups, week.groupA, 1, 2), 0);  // only later periods
  EXPECT_EQ(generator::CountOptionBitsPerDay(model::kRooms, 0, 1, 0), 0);
}

}  // namespace
