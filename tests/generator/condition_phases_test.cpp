// The condition phases of the possible cells on the engine's week: a
// teacher's marks and same-timetable budget at the cell, the day loads and
// gap limits of the chain's teachers, and the whole-week tests of rooms,
// groups and teachers.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "generator/engine_tables.h"
#include "generator/generator.h"
#include "model/model.h"
#include "model/records/condition_words.h"
#include "services/random.h"
#include "tests/generator/condition_week.h"
#include "tests/generator/engine_week.h"

using namespace engine_test;
using generator::Base;
using generator::EvaluatePossibleSlots;

namespace {

Codes Evaluate(int unit, int level = 255, int options = 0, int* result = nullptr) {
  Codes codes{};
  const int cell = EvaluatePossibleSlots(unit, codes.data(), 254, 0, kCells, level, options, nullptr);
  if (result != nullptr) *result = cell;
  return codes;
}

// The codes of one day, period by period.
std::vector<int> Day(const Codes& codes, int day) { return {codes.begin() + day * kPeriods, codes.begin() + (day + 1) * kPeriods}; }

void MarkTeacher(int teacher, int day, int period, int mark) {
  model::SetGridMark(model::AvailabilityGrid(model::TeacherRecord(teacher)), day, period, mark);
}

class ConditionPhases : public fixtures::KeptModelTest {};

// A "?" refuses the cell unless a removal is set up; a probe lets it pass.
TEST_F(ConditionPhases, QuestionMarkWithoutRemoval) {
  EngineWeek week;
  MarkTeacher(week.teacher1, 1, 2, model::kMarkQuestion);
  const int unit = week.Add({{EngineWeek::Class(0, week.teacher1, {})}});
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  EXPECT_EQ(Evaluate(unit)[Cell(1, 2)], 0x40);
  int result = 0;
  Codes probe{};
  result = EvaluatePossibleSlots(unit, probe.data(), 254, Cell(1, 2), 1, 32, 0, nullptr);
  EXPECT_EQ(result, Cell(1, 2));
  EXPECT_EQ(probe[Cell(1, 2)], 0);
}

// Word 51 bits 0 and 4: a "?" is ignored only while the PlacingLevel is 2.
TEST_F(ConditionPhases, IgnoredQuestionMarkOnlyAtPlacingLevelTwo) {
  EngineWeek week;
  MarkTeacher(week.teacher1, 1, 2, model::kMarkQuestion);
  const int unit = week.Add({{EngineWeek::Class(0, week.teacher1, {})}});
  model::SetCondition(model::kWordTeacherConditionsOff, 0x11);
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  for (int level : {0, 1, 2}) {
    generator::Run().placingLevel = level;
    generator::Run().currentUnit = unit;
    EXPECT_EQ(Evaluate(unit)[Cell(1, 2)], level == 2 ? 0 : 0x40) << "PlacingLevel " << level;
  }
}

// A "?" inside an allowed marked run of a half day with a blank cell left is
// removable only with word 135 bit 9; the counters of the teacher are
// computed when a removable mark is reached, and stay 0xFF otherwise.
TEST_F(ConditionPhases, RemovableQuestionMarks) {
  EngineWeek week;
  for (int p = 0; p < 3; ++p) MarkTeacher(week.teacher1, 1, p, model::kMarkQuestion);  // period 3 blank
  for (int p = 0; p < 4; ++p) MarkTeacher(week.teacher1, 2, p, model::kMarkQuestion);  // the whole morning
  MarkTeacher(week.teacher1, 3, 2, model::kMarkQuestion);  // alone between blanks: the run is not allowed
  const int unit = week.Add({{EngineWeek::Class(0, week.teacher1, {})}});
  const int other = week.Add({{EngineWeek::Class(0, week.teacher2, {})}});
  model::SetCondition(model::kWordQuestionMarksRemovable, 3);
  model::SetCondition(model::kWordPerKindRemovalAllowances, 1);  // the counters are reset by every evaluation
  model::TeacherRecord(week.teacher1)[212] = 15;
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  const std::uint8_t* counters = Base().teacherWork11.data() + 11 * week.teacher1;
  Evaluate(other);
  EXPECT_EQ(counters[10], 0xFF);
  Codes codes = Evaluate(unit);
  EXPECT_EQ(codes[Cell(1, 1)], 0x40);  // an allowed run, a blank cell left in that morning
  EXPECT_EQ(codes[Cell(2, 1)], 0);     // the marks close the morning: removable
  EXPECT_EQ(codes[Cell(3, 2)], 0);
  EXPECT_EQ(counters[10], 0);
  model::SetCondition(model::kWordQuestionMarksRemovable, 0x203);
  EXPECT_EQ(Evaluate(unit)[Cell(1, 1)], 0);
  // The teacher's own maximum of removable marks is reached.
  model::TeacherRecord(week.teacher1)[212] = 0;
  EXPECT_EQ(Evaluate(unit)[Cell(1, 1)], 0x40);
}

// A same-timetable set without budget: the cells where no teacher of the set
// teaches are refused (softly under option bit 2).
TEST_F(ConditionPhases, SameTimetableBudgetOfZero) {
  EngineWeek week;
  model::SetTeacherSameTimetableNext(model::TeacherRecord(week.teacher1), week.teacher2);
  model::SetTeacherSameTimetableNext(model::TeacherRecord(week.teacher2), week.teacher1);
  for (int t : {week.teacher1, week.teacher2}) model::TeacherRecord(t)[159] = 1;
  week.Add({{EngineWeek::Class(0, week.teacher2, {week.groupB})}, Cell(0, 1)});
  const int unit = week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupA})}});
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  ASSERT_EQ(Base().ringFreeSlots[0], 0);
  Codes codes = Evaluate(unit);
  EXPECT_EQ(codes[Cell(0, 1)], 0);
  EXPECT_EQ(codes[Cell(0, 0)], 0x40);
  EXPECT_EQ(codes[Cell(3, 4)], 0x40);
  codes = Evaluate(unit, 255, 4);
  EXPECT_EQ(codes[Cell(3, 4)], 0x10);
}

// The maximum of classes per day reached: the day's free cells are refused,
// the teacher's own class cells only ask for a displacement.
TEST_F(ConditionPhases, DailyMaximumReached) {
  EngineWeek week;
  week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupB})}, Cell(2, 0)});
  week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupB})}, Cell(2, 1)});
  const int unit = week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupA})}});
  model::SetCondition(model::kWordMaxClassesPerDayRespect, 3);
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  Base().teacherConditionTable[3][week.teacher1] = 2;  // MxCD
  const Codes codes = Evaluate(unit);
  EXPECT_EQ(Day(codes, 2), (std::vector<int>{0x02, 0x02, 0x40, 0x40, 0x40, 0x40}));
  EXPECT_EQ(Day(codes, 1), std::vector<int>(kPeriods, 0));
}

// A free morning the teacher must keep: code 8 on the free mornings, 0 with
// the permission to remove that preference; level 3 returns no such cell.
TEST_F(ConditionPhases, KeptFreeMornings) {
  EngineWeek week;
  week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupB})}, Cell(0, 5)});
  const int unit = week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupA})}});
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  Base().teacherHalfDayLimits[0][2 * week.teacher1] = kDays;  // every morning free
  int result = 0;
  Codes codes = Evaluate(unit, 3, 0, &result);
  EXPECT_EQ(Day(codes, 0), (std::vector<int>{8, 8, 8, 8, 0, 0}));  // level 3 stops at period 4
  EXPECT_EQ(result, Cell(0, 4));
  model::SetCondition(model::kWordPerKindRemovalAllowances, 0x04);
  model::SetParameterWord(2 * (136 + 2), 1);  // one free morning may be given up
  codes = Evaluate(unit);
  EXPECT_EQ(Day(codes, 0), (std::vector<int>{0, 0, 0, 0, 0, 2}));
}

// Minimum classes in the morning and in the afternoon both forced: word 90
// at 3 closes the afternoons, word 91 at 3 the mornings too.
TEST_F(ConditionPhases, ForcedShiftMinima) {
  EngineWeek week;
  week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupB})}, Cell(0, 0)});
  week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupB})}, Cell(0, 4)});
  const int unit = week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupA})}});
  model::TeacherRecord(week.teacher1)[164] = 0x22;  // two classes in each shift
  model::SetCondition(model::kWordMinMorningClassesRespect, 3);
  model::SetCondition(model::kWordMinAfternoonClassesRespect, 2);
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  Codes codes = Evaluate(unit);
  for (int d = 0; d < kDays; ++d) {
    EXPECT_EQ(codes[Cell(d, 4)], 0x40) << d;
    EXPECT_EQ(codes[Cell(d, 5)], 0x40) << d;
  }
  EXPECT_EQ(codes[Cell(0, 1)], 0);
  model::SetCondition(model::kWordMinAfternoonClassesRespect, 3);
  codes = Evaluate(unit);
  EXPECT_EQ(codes[Cell(0, 1)], 0x40);
}

// MnCD 3 with too few classes pending: the other days are closed, and with
// the refusals allowed the whole unit is refused at the first cell.
TEST_F(ConditionPhases, MinimumPerDayRefusesTheUnit) {
  EngineWeek week;
  week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupB})}, Cell(0, 0)});
  week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupB})}, Cell(1, 0)});
  week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupB})}, Cell(2, 0)});
  week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupB})}, Cell(2, 1)});
  week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupB})}, Cell(2, 2)});
  const int unit = week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupA})}});
  const int second = week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupA})}});
  model::SetCondition(model::kWordMinClassesPerDayRespect, 3);
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  Base().teacherConditionTable[0][week.teacher1] = 3;  // MnCD
  // Days 0 and 1 lack two classes each, days 3 and 4 three; two classes are pending.
  int result = 0;
  Codes codes = Evaluate(unit, 255, 0, &result);
  EXPECT_EQ(codes[Cell(2, 3)], 0x40);
  EXPECT_EQ(codes[Cell(0, 1)], 0);
  EXPECT_EQ(codes[Cell(3, 1)], 0);
  generator::Run().refusalAllowed = true;
  Base().unplacedChainCounts[1][week.teacher1] = 1;  // only this chain is pending
  EXPECT_EQ(EvaluatePossibleSlots(unit, codes.data(), 254, Cell(0, 1), kCells, 255, 0, nullptr), 255);
  for (int c = 0; c < kCells; ++c) ASSERT_EQ(codes[c], 0x40) << c;
  Base().teacherWarnings[week.teacher1] |= 0x01;  // this teacher's refusal is off
  EXPECT_EQ(Evaluate(unit)[Cell(0, 1)], 0);
  (void)second;
}

class GapLimits : public condition_test::ConditionWeek {
 protected:
  // One shift of eight periods; classes at 2 and 3 of Monday, the unit to
  // place last; the maximum gaps respected with a weekly limit.
  int Build(int weeklyLimit) {
    NewWeek(5, 8, 9);
    model::SetCondition(model::kWordTeacherGapLimitsRespect, 1);
    model::SetCondition(model::kWordStrictGaps, 1);
    model::TeacherRecord(t)[206] = 48;
    Place({{0, 2}, {0, 3}, {0, -1}});
    Base().teacherWeekGapLimit[1][t] = static_cast<std::uint8_t>(weeklyLimit);
    generator::Run().gapMode = 1;
    generator::Run().placingPhase = 1;
    return 3;
  }
  std::vector<int> Monday(int unit) {
    std::vector<std::uint8_t> codes(static_cast<std::size_t>(model::Working().cellsPerWeek));
    EvaluatePossibleSlots(unit, codes.data(), 254, 0, static_cast<int>(codes.size()), 255, 0, nullptr);
    return {codes.begin(), codes.begin() + 8};
  }
};

TEST_F(GapLimits, TheWindowAroundTheClassesOfAShift) {
  int unit = Build(0);
  EXPECT_EQ(Monday(unit), (std::vector<int>{0x40, 0, 3, 3, 0, 0x40, 0x40, 0x40}));
  unit = Build(1);
  EXPECT_EQ(Monday(unit), (std::vector<int>{0, 0, 3, 3, 0, 0, 0x40, 0x40}));
  // A period without classes is no free step: the window reaches over it.
  unit = Build(0);
  model::Parameters()[model::kPeriodLabel2Offset + 1] = '-';
  EXPECT_EQ(Monday(unit)[0], 0);
}

// The teacher's classes-plus-gaps byte of the working timetable: 1 leaves
// the teacher out of the maximum gaps, 0 gives it no extra gap while the run
// hands them out, any other value lets it take one.
TEST_F(GapLimits, TheClassesPlusGapsByteDecidesTheExtraGaps) {
  struct Case {
    int byte165;
    std::vector<int> monday;
  };
  const Case cases[] = {
      {0, {0x40, 0, 3, 3, 0, 0x40, 0x40, 0x40}},
      {20, {0, 0, 3, 3, 0, 0, 0x40, 0x40}},
      {1, {0, 0, 3, 3, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    const int unit = Build(0);
    generator::Run().extraTeacherThreshold = 1;
    Base().teacherClassGapLimit[t] = static_cast<std::uint8_t>(c.byte165);
    EXPECT_EQ(Monday(unit), c.monday) << c.byte165;
  }
}

// In gap-removal mode 1 the first teacher of the chain takes the one extra
// gap of the shared pool; the second is then held to its classes.
TEST_F(ConditionPhases, SharedPoolOfExtraGaps) {
  EngineWeek week;
  for (int t : {week.teacher1, week.teacher2}) {
    week.Add({{EngineWeek::Class(0, t, {})}, Cell(0, 1)});
    week.Add({{EngineWeek::Class(0, t, {})}, Cell(0, 3)});
  }
  const int unit = week.Add({{EngineWeek::Class(0, week.teacher1, {}), EngineWeek::Class(0, week.teacher2, {week.groupA})}});
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  generator::Run().placingPhase = 0;
  generator::Run().gapRemovalMode = 1;
  for (int t : {week.teacher1, week.teacher2}) {
    generator::Placement().teacherShiftRanges[static_cast<std::size_t>(t * 28)] = 1;
    generator::Placement().teacherShiftRanges[static_cast<std::size_t>(t * 28 + 1)] = 3;
  }
  generator::Run().sharedGapPool = -2;
  Codes codes = Evaluate(unit);
  EXPECT_EQ(codes[Cell(0, 0)], 0);
  EXPECT_EQ(codes[Cell(0, 4)], 0);
  generator::Run().sharedGapPool = -1;
  codes = Evaluate(unit);
  EXPECT_EQ(codes[Cell(0, 0)], 0x40);
  EXPECT_EQ(codes[Cell(0, 4)], 0x40);
  EXPECT_EQ(generator::Run().sharedGapPool, -1);  // the evaluation uses the pool without spending it
}

// The teachers take the pool in their own order, not in the order of the
// unit's classes: teacher 1 (a gap between its classes at 1 and 3) takes the
// one extra gap before teacher 2 (no classes, so no gaps) can.
TEST_F(ConditionPhases, SharedPoolGoesToTheTeachersInTheirOrder) {
  EngineWeek week;
  week.Add({{EngineWeek::Class(0, week.teacher1, {})}, Cell(0, 1)});
  week.Add({{EngineWeek::Class(0, week.teacher1, {})}, Cell(0, 3)});
  const int unit = week.Add({{EngineWeek::Class(0, week.teacher2, {}), EngineWeek::Class(0, week.teacher1, {week.groupA})}});
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  ASSERT_LT(week.teacher1, week.teacher2);
  generator::Run().placingPhase = 0;
  generator::Run().gapRemovalMode = 1;
  generator::Placement().teacherShiftRanges[static_cast<std::size_t>(week.teacher1 * 28)] = 1;
  generator::Placement().teacherShiftRanges[static_cast<std::size_t>(week.teacher1 * 28 + 1)] = 3;
  generator::Run().sharedGapPool = -1;
  EXPECT_EQ(Evaluate(unit)[Cell(0, 0)], 0);
  generator::Run().sharedGapPool = 0;
  EXPECT_EQ(Evaluate(unit)[Cell(0, 0)], 0x40);
}

// Blank cells between two classes of a room: one cell on each side of the
// room's class, not over a recess at "Recreos", over days and the week's end
// at "No", and none in the relaxed form.
TEST_F(ConditionPhases, RoomSeparation) {
  struct Case {
    int level;      // "Recreos" 0 .. "No" 4
    int classCell;
    bool relaxed;
    std::vector<std::pair<int, int>> codes;  // cell, code
  };
  const Case cases[] = {
      {0, Cell(1, 1), false, {{Cell(1, 0), 0x40}, {Cell(1, 2), 0x40}, {Cell(1, 3), 0}}},
      {0, Cell(1, 2), false, {{Cell(1, 1), 0x40}, {Cell(1, 3), 0}}},  // the recess lies after period 2
      {4, Cell(4, 5), false, {{Cell(4, 4), 0x40}, {Cell(0, 0), 0x40}, {Cell(0, 1), 0}}},
      {4, Cell(2, 5), false, {{Cell(3, 0), 0x40}}},
      {0, Cell(1, 1), true, {{Cell(1, 0), 0}, {Cell(1, 2), 0}}},
  };
  for (const Case& c : cases) {
    EngineWeek week;
    model::RoomRecord(week.roomA)[148] = 1;
    model::RoomRecord(week.roomA)[149] = static_cast<std::uint8_t>(c.level);
    week.Add({{EngineWeek::Class(week.roomA, week.teacher2, {week.groupB})}, c.classCell});
    const int unit = week.Add({{EngineWeek::Class(week.roomA, week.teacher1, {week.groupA})}});
    model::SetCondition(model::kWordSubjectSeparationRespect, c.relaxed ? 2 : 3);
    BuiltWeek built(week);
    ASSERT_EQ(built.result, 0);
    generator::Run().placingLevel = c.relaxed ? 2 : 0;
    generator::Run().currentUnit = unit;
    const Codes codes = Evaluate(unit);
    for (const auto& [cell, code] : c.codes) EXPECT_EQ(codes[cell], code) << "level " << c.level << " cell " << cell;
  }
}

// A group's difficult classes at the group's limit close the day.
TEST_F(ConditionPhases, DifficultSubjectDayAtItsLimit) {
  EngineWeek week;
  model::SubjectRecord(week.recessSubject)[156] = 0x20;  // difficulty 2
  const int unit = week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupA}, week.recessSubject)}});
  model::SetCondition(model::kWordGroupDifficultClassesRespect, 3);
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  Base().groupDayCounts[8 * week.groupA + 7] = 1;
  Base().groupDayCounts[8 * week.groupA + 2] = 1;
  const Codes codes = Evaluate(unit);
  EXPECT_EQ(Day(codes, 2), std::vector<int>(kPeriods, 0x40));
  EXPECT_EQ(Day(codes, 1), std::vector<int>(kPeriods, 0));
}

// A teacher's class whose subject goes first in the shift: the periods
// before it are closed for the chain's start, shifted back by the place of
// the teacher's unit in the chain.
TEST_F(ConditionPhases, FirstClassOfTheShift) {
  EngineWeek week;
  model::SubjectRecord(week.recessSubject)[156] = 1;  // position "first"
  week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupB}, week.recessSubject)}, Cell(1, 3)});
  const int single = week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupA})}});
  const int lead = week.Add({{EngineWeek::Class(0, week.teacher2, {week.groupC})}, -1, ' ', 4});
  week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupA})}, -1, ' ', 3});
  model::SetCondition(model::kWordSubjectPositionRespect, 3);
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  Codes codes = Evaluate(single);
  EXPECT_EQ(Day(codes, 1), (std::vector<int>{0x40, 0x40, 0x40, 0x02, 0, 0}));
  codes = Evaluate(lead);
  EXPECT_EQ(codes[Cell(1, 0)], 0x40);
  EXPECT_EQ(codes[Cell(1, 1)], 0x40);
  EXPECT_EQ(codes[Cell(1, 2)], 0x02);  // the second unit would meet the teacher's class
}

// The maximum of modules per day reached on a module day: the teacher's
// class cells ask for a displacement, the other cells are refused.
TEST_F(ConditionPhases, ModulesPerDayAtTheLimit) {
  EngineWeek week;
  std::uint8_t* record = model::TeacherRecord(week.teacher1);
  record[166] = 2;
  record[167] = 0x1F;
  record[195] = 2;
  week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupB})}, Cell(1, 0)});
  week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupB})}, Cell(1, 1)});
  const int unit = week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupA})}});
  model::SetCondition(model::kWordMaxModulesPerDayRespect, 3);
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  const Codes codes = Evaluate(unit);
  EXPECT_EQ(Day(codes, 1), (std::vector<int>{0x02, 0x02, 0x40, 0x40, 0x40, 0x40}));
  EXPECT_EQ(Day(codes, 2), std::vector<int>(kPeriods, 0));
}

// Free bands: with as many free days left in a band as the teacher asks,
// the band's periods are closed on those days. Double bands: at the limit of
// days busy in both, a band closes where the other is busy and it is free;
// a partner outside the six bands names no band.
TEST_F(ConditionPhases, FreeAndDoubleBands) {
  struct Case {
    int partnerByte;  // high byte of word 118
    bool marks;
  };
  for (const Case& c : {Case{2, true}, Case{0, false}, Case{7, false}}) {
    EngineWeek week;
    model::Parameters()[8730 + 0] = 0x04 | 0x10;  // period 0: bands 0 and 2
    model::Parameters()[8730 + 4] = 0x08;         // period 4: band 1
    model::TeacherRecord(week.teacher1)[179] = 0x12;  // band 0: two free days; pair 0: one day in both bands
    model::SetParameterWord(2 * 112, 3);
    model::SetParameterWord(2 * 118, c.partnerByte << 8 | 3);
    for (int cell : {Cell(0, 0), Cell(0, 4), Cell(1, 4), Cell(2, 0), Cell(3, 0)}) {
      week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupB})}, cell});
    }
    const int unit = week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupA})}});
    BuiltWeek built(week);
    ASSERT_EQ(built.result, 0);
    const Codes codes = Evaluate(unit);
    // Band 0 is free on days 1 and 4 only: closed there.
    EXPECT_EQ(codes[Cell(4, 0)], 0x40);
    EXPECT_EQ(codes[Cell(4, 1)], 0);
    EXPECT_EQ(codes[Cell(1, 0)], 0x40);
    // Day 2: band 0 busy, band 1 free; day 4: both free.
    EXPECT_EQ(codes[Cell(2, 4)], c.marks ? 0x40 : 0) << c.partnerByte;
    EXPECT_EQ(codes[Cell(3, 4)], c.marks ? 0x40 : 0) << c.partnerByte;
    EXPECT_EQ(codes[Cell(4, 4)], 0) << c.partnerByte;
  }
}

class BlockingUnit : public fixtures::KeptModelTest {};

TEST_F(BlockingUnit, TheFirstReasonDecides) {
  EngineWeek week;
  const int teacherUnit = week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupB})}, Cell(1, 1)});
  week.Add({{EngineWeek::Class(0, week.teacher2, {week.groupA})}, Cell(1, 1)});
  const int related = week.Add({{EngineWeek::Class(0, week.teacher3, {week.groupC})}, Cell(2, 4), ' ', -1, 0, {5}});
  const int unit = week.Add({{EngineWeek::Class(week.roomA, week.teacher1, {week.groupA})}});
  const int apart = week.Add({{EngineWeek::Class(0, week.teacher4, {})}, -1, ' ', -1, 0, {related}});
  ASSERT_EQ(apart, 5);
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  // The teacher's unit before the unit of the group.
  EXPECT_EQ(generator::FindBlockingUnit(unit, Cell(1, 1), 0), teacherUnit);
  EXPECT_EQ(generator::FindBlockingUnit(unit, Cell(3, 2), 0), generator::kNoBlockingUnit);
  // A related unit on the same day though the cell is free.
  EXPECT_EQ(generator::FindBlockingUnit(apart, Cell(2, 0), 0), related);
  EXPECT_EQ(generator::FindBlockingUnit(apart, Cell(3, 0), 0), generator::kNoBlockingUnit);
  EXPECT_EQ(generator::Run().suggestedFreeCell, 254);
}

TEST_F(BlockingUnit, RoomChangeGivesUpARoomThatIsNotFixed) {
  for (const bool fixed : {false, true}) {
    EngineWeek week;
    const int holder = week.Add({{EngineWeek::Class(week.roomA, week.teacher2, {week.groupB})}, Cell(1, 1)});
    const int unit = week.Add({{EngineWeek::Class(week.roomA, week.teacher1, {week.groupA}, fixed ? 0x2000 : 0)}});
    BuiltWeek built(week);
    ASSERT_EQ(built.result, 0);
    generator::Run().roomChange = true;
    EXPECT_EQ(generator::FindBlockingUnit(unit, Cell(1, 1), generator::kBlockingRoomChange),
              fixed ? holder : generator::kNoBlockingUnit);
    const int room = model::WordAt(model::EntriesOfUnitOrBlock(unit, 6), 0) & 0xFF;
    EXPECT_EQ(room, fixed ? week.roomA : 0);
  }
}

TEST_F(BlockingUnit, RandomStartsRepeatWithTheSeed) {
  EngineWeek week;
  model::SetTeacherSameTimetableNext(model::TeacherRecord(week.teacher1), week.teacher2);
  model::SetTeacherSameTimetableNext(model::TeacherRecord(week.teacher2), week.teacher1);
  for (int t : {week.teacher1, week.teacher2}) model::TeacherRecord(t)[159] = 4;
  for (int p = 0; p < 4; ++p) week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupB})}, Cell(p, p)});
  const int unit = week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupA})}});
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  ASSERT_EQ(Base().ringFreeSlots[0], 0);
  services::SeedRandomWith(11);
  const int first = generator::FindBlockingUnit(unit, Cell(4, 5), 0);
  services::SeedRandomWith(11);
  EXPECT_EQ(generator::FindBlockingUnit(unit, Cell(4, 5), 0), first);
  EXPECT_GE(first, 1);
  EXPECT_LE(first, 4);
}

TEST_F(GapLimits, BlockingUnitOutsideTheGapWindow) {
  const int unit = Build(0);
  generator::Run().searchClean = true;
  generator::Run().searchDepth = 0;
  // The window: periods 1 to 5 (lo = 1, hi = 5). At its edges the class at
  // the other edge of the teacher's shift may make room (the cell itself,
  // taken, is the shift's new edge there).
  EXPECT_EQ(generator::FindBlockingUnit(unit, 7, 0), generator::kOutsideGapWindow);
  EXPECT_EQ(generator::FindBlockingUnit(unit, 6, 0), 1);
  EXPECT_EQ(generator::FindBlockingUnit(unit, 0, 0), 2);
  EXPECT_EQ(generator::FindBlockingUnit(unit, 4, 0), generator::kNoBlockingUnit);
}

// The extra gaps the run allows widen the window: the cell two periods past
// it is no longer refused.
TEST_F(GapLimits, ExtraGapsWidenTheBlockingWindow) {
  struct Case {
    const char* what;
    int level;
    int gapMode;
    int exclusionByte;   // teacher record byte 165
    int overLimit;       // teachers over their limits
    int saveMode;
    int lastGaps;        // the teacher's gaps at the last count
    int oneMoreGap;      // how many teachers may have one gap more
    bool widened;
  };
  const std::vector<Case> cases = {
      {"weak essential: word 14 more", 2, 1, 5, 0, 0, 0, 0, true},
      {"weak essential, word 20 teachers already over", 2, 1, 5, 1, 0, 0, 0, false},
      {"weak essential, exclusion byte 0", 2, 1, 0, 0, 0, 0, 0, false},
      {"moving in cycles with result files: the last count's gaps", 0, 1, 0, 0, 1, 3, 0, true},
      {"moving in cycles without result files", 0, 1, 0, 0, 0, 3, 0, false},
      {"one gap more for one teacher", 0, 1, 5, 0, 0, 0, 1, true},
      {"one gap more, one teacher already over", 0, 1, 5, 1, 0, 0, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int unit = Build(0);
    generator::RunState& run = generator::Run();
    run.searchClean = true;
    run.searchDepth = 0;
    run.placingLevel = c.level;
    run.gapMode = c.gapMode;
    run.gapLimitTotal = c.overLimit;
    run.saveMode = c.saveMode;
    run.weakEssentialBudget = c.oneMoreGap;
    Base().teacherClassGapLimit[t] = static_cast<std::uint8_t>(c.exclusionByte);
    model::Working().placement.teacherGapCount[t] = static_cast<std::uint8_t>(c.lastGaps);
    model::SetCondition(model::kWordWeakEssentialExtraGaps, 2);
    model::SetCondition(model::kWordWeakEssentialTeachers, 1);
    model::SetCondition(model::kWordMoveTimetableCycle, 1);
    EXPECT_EQ(generator::FindBlockingUnit(unit, 7, 0) != generator::kOutsideGapWindow, c.widened);
    run = generator::RunState{};
  }
}

// A teacher whose classes with one group keep one period apart (byte 196 =
// 0x11): the periods next to its class with the group are refused (soft),
// but not over a recess.
TEST_F(ConditionPhases, DistanceBetweenClassesWithAGroup) {
  EngineWeek week;
  model::TeacherRecord(week.teacher1)[196] = 0x11;
  week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupA})}, Cell(1, 1)});
  week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupA})}, Cell(2, 2)});
  const int unit = week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupA})}});
  model::SetCondition(model::kWordGroupSessionDistanceRespect, 3);
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  const Codes codes = Evaluate(unit);
  EXPECT_EQ(Day(codes, 1), (std::vector<int>{0x40, 3, 0x40, 0, 0, 0}));
  EXPECT_EQ(codes[Cell(2, 1)], 0x40);
  EXPECT_EQ(codes[Cell(2, 3)], 0);  // the recess lies between
  EXPECT_EQ(Evaluate(unit, 255, 4)[Cell(1, 0)], 0x10);
}

// No change of hour type allowed to the teacher (MCTH 0): after a class of
// type 1, the periods of type 2 of the same morning are refused.
TEST_F(ConditionPhases, ChangesOfHourType) {
  EngineWeek week;
  for (int p = 0; p < kPeriods; ++p) model::Parameters()[model::kPeriodOptionOffset + p] = p == 2 || p == 3 ? 2 : 1;
  model::BuildDayTables();
  week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupB})}, Cell(1, 0)});
  const int unit = week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupA})}});
  model::SetCondition(model::kWordHourTypeChangesRespect, 3);
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  Base().teacherConditionTable[7][week.teacher1] = 0;
  const Codes codes = Evaluate(unit);
  EXPECT_EQ(codes[Cell(1, 1)], 0);
  EXPECT_EQ(codes[Cell(1, 2)], 0x40);
  EXPECT_EQ(codes[Cell(1, 3)], 0x40);
  EXPECT_EQ(codes[Cell(2, 2)], 0);
}

// Group separation: the period next to the group's class is refused, but
// not in the selected-cells form, which leaves that test out.
TEST_F(ConditionPhases, GroupSeparationOutsideTheSelectedCellsForm) {
  EngineWeek week;
  model::GroupRecord(week.groupB)[178] = 1;  // one blank cell, "Recreos"
  week.Add({{EngineWeek::Class(0, week.teacher2, {week.groupB})}, Cell(1, 1)});
  const int unit = week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupB})}});
  model::SetCondition(model::kWordGroupSeparationRespect, 3);
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  EXPECT_EQ(Evaluate(unit)[Cell(1, 2)], 0x40);
  model::Model().header[model::kCellChoiceMarksOffset + Cell(1, 2)] |= 0x01;
  generator::Run().selectedClassCells = 1;
  Base().unitRunFlags[unit] |= 0x40;  // the other conditions still apply to the unit
  EXPECT_EQ(Evaluate(unit)[Cell(1, 2)], 0);
}

// The distance between a teacher's days ("DistDía", one period): the
// periods of the neighbouring days too close to its first or last class ask
// for a displacement (code 2); across the week's end only with word 25 bit 1.
TEST_F(ConditionPhases, DistanceBetweenDays) {
  for (const bool wraps : {false, true}) {
    EngineWeek week;
    model::TeacherRecord(week.teacher1)[173] = 1;
    const int first = week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupB})}, Cell(1, 0)});
    const int last = week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupB})}, Cell(2, 5)});
    week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupB})}, Cell(0, 0)});
    const int unit = week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupA})}});
    model::SetCondition(model::kWordTeacherDayDistanceRespect, 3);
    model::SetCondition(model::kWordDistanceWrapsWeek, wraps ? 2 : 0);
    BuiltWeek built(week);
    ASSERT_EQ(built.result, 0);
    const Codes codes = Evaluate(unit);
    EXPECT_EQ(Day(codes, 0), (std::vector<int>{2, 0, 0, 0, 0, 2}));  // before the class of day 1
    EXPECT_EQ(Day(codes, 3), (std::vector<int>{2, 0, 0, 0, 0, 0}));  // after the class of day 2
    EXPECT_EQ(codes[Cell(4, 5)], wraps ? 2 : 0);                     // before the class of day 0
    EXPECT_EQ(generator::FindBlockingUnit(unit, Cell(0, 5), 0), first);
    EXPECT_EQ(generator::FindBlockingUnit(unit, Cell(3, 0), 0), last);
    EXPECT_EQ(generator::FindBlockingUnit(unit, Cell(3, 1), 0), generator::kNoBlockingUnit);
  }
}

// A same-timetable set that keeps two afternoons free together: with two
// left, they are closed to the teachers of the set.
TEST_F(ConditionPhases, SameTimetableFreeAfternoons) {
  for (const int asked : {1, 2}) {
    EngineWeek week;
    model::SetTeacherSameTimetableNext(model::TeacherRecord(week.teacher1), week.teacher2);
    model::SetTeacherSameTimetableNext(model::TeacherRecord(week.teacher2), week.teacher1);
    for (int t : {week.teacher1, week.teacher2}) {
      model::TeacherRecord(t)[155] = static_cast<std::uint8_t>(asked << 2);
      model::TeacherRecord(t)[159] = 30;
    }
    for (int d = 0; d < 3; ++d) week.Add({{EngineWeek::Class(0, week.teacher2, {week.groupB})}, Cell(d, 4)});
    const int unit = week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupA})}});
    BuiltWeek built(week);
    ASSERT_EQ(built.result, 0);
    const Codes codes = Evaluate(unit);
    EXPECT_EQ(codes[Cell(3, 4)], asked == 2 ? 0x40 : 0) << asked;
    EXPECT_EQ(codes[Cell(4, 5)], asked == 2 ? 0x40 : 0) << asked;
    EXPECT_EQ(codes[Cell(3, 3)], 0) << asked;
    EXPECT_EQ(codes[Cell(1, 5)], 0) << asked;
  }
}

// A ring of two teachers of which one must keep the cells of a type free:
// once the other teaches in them, the chain's teacher may not.
TEST_F(ConditionPhases, RingFreeCells) {
  for (const bool otherBusy : {false, true}) {
    EngineWeek week;
    week.RingWithFreeCells();
    if (otherBusy) week.Add({{EngineWeek::Class(0, week.teacher2, {week.groupB})}, Cell(0, 1)});
    const int unit = week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupA})}});
    BuiltWeek built(week);
    ASSERT_EQ(built.result, 0);
    const Codes codes = Evaluate(unit);
    EXPECT_EQ(codes[Cell(3, 1)], otherBusy ? 0x40 : 0);
    EXPECT_EQ(Evaluate(unit, 255, 4)[Cell(3, 1)], otherBusy ? 0x10 : 0);
    EXPECT_EQ(codes[Cell(3, 2)], 0);
    if (otherBusy) {
      EXPECT_EQ(generator::FindBlockingUnit(unit, Cell(2, 1), 0), 1);
    }
  }
}

// The ring's free mornings in total (byte 188): a teacher of the chain may
// not take a free morning when the ring has no more than it must keep.
TEST_F(ConditionPhases, RingTotalOfFreeMornings) {
  EngineWeek week;
  for (int d = 0; d < 3; ++d) week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupB})}, Cell(d, 0)});
  const int unit = week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupA})}});
  model::TeacherRecord(week.teacher1)[188] = 2;
  model::SetParameterWord(2 * 130, 3);  // the ring's free mornings respected
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  const Codes codes = Evaluate(unit);
  EXPECT_EQ(Day(codes, 3), (std::vector<int>{0x40, 0x40, 0x40, 0x40, 0, 0}));
  EXPECT_EQ(codes[Cell(1, 2)], 0);
}

// A subject at the edge of a group's shift (kind 6): another class may not
// stand before an edge class that opens the shift, and an edge class may not
// stand inside the group's block of classes. Separated subjects (kind 7)
// keep a period between them.
TEST_F(ConditionPhases, GroupEdgeAndSeparatedSubjects) {
  EngineWeek week;
  const int edge = week.recessSubject;
  model::SubjectRecord(edge)[156] = 6;
  week.Add({{EngineWeek::Class(0, week.teacher2, {week.groupA}, edge)}, Cell(1, 1)});
  week.Add({{EngineWeek::Class(0, week.teacher2, {week.groupA})}, Cell(1, 2)});
  week.Add({{EngineWeek::Class(0, week.teacher2, {week.groupA})}, Cell(2, 0)});
  week.Add({{EngineWeek::Class(0, week.teacher2, {week.groupA})}, Cell(2, 2)});
  const int plain = week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupA})}});
  const int atEdge = week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupA}, edge)}});
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  ASSERT_NE(model::GroupType6Cells(week.groupA), nullptr);
  Codes codes = Evaluate(plain);
  EXPECT_EQ(codes[Cell(1, 0)], 0x40);
  EXPECT_EQ(codes[Cell(1, 3)], 0);
  codes = Evaluate(atEdge);
  EXPECT_EQ(Day(codes, 2), (std::vector<int>{0x03, 0x40, 0x03, 0, 0, 0}));
}

TEST_F(ConditionPhases, SeparatedSubjectsKeepAPeriodApart) {
  EngineWeek week;
  const int separated = week.recessSubject;
  model::SubjectRecord(separated)[156] = 7;
  week.Add({{EngineWeek::Class(0, week.teacher2, {week.groupA}, separated)}, Cell(3, 1)});
  week.Add({{EngineWeek::Class(0, week.teacher2, {week.groupA}, separated)}, Cell(3, 3)});
  const int unit = week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupA}, separated)}});
  model::SetCondition(model::kWordSubjectSeparationRespect, 3);
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  const Codes codes = Evaluate(unit);
  EXPECT_EQ(codes[Cell(3, 0)], 0x40);
  EXPECT_EQ(codes[Cell(3, 2)], 0x40);  // next to period 1; the recess lies after it
  EXPECT_EQ(codes[Cell(3, 4)], 0);     // the afternoon starts a new shift
}

// A negative threshold of teachers given extra gaps holds them under the
// global threshold: a teacher with a gap gets none beyond what is left of
// it, and when it is used up the shifts without classes are closed.
TEST_F(GapLimits, NegativeThresholdHoldsTheExtraGaps) {
  struct Case {
    int threshold;  // the run's threshold of teachers given extra gaps
    int given;      // extra gaps given so far, against a global threshold of 1
    int tuesday;
  };
  for (const Case& c : {Case{0, 1, 0}, Case{-1, 0, 0}, Case{-1, 1, 0x40}}) {
    NewWeek(5, 8, 9);
    model::SetCondition(model::kWordTeacherGapLimitsRespect, 1);
    model::SetCondition(model::kWordStrictGaps, 1);
    model::TeacherRecord(t)[206] = 48;
    Place({{0, 2}, {0, 4}, {0, -1}});
    Base().teacherWeekGapLimit[1][t] = 3;
    generator::RunState& run = generator::Run();
    run.gapMode = 1;
    run.placingPhase = 1;
    run.extraTeacherThreshold = c.threshold;
    run.extraGapThreshold = 1;
    run.extraGapsGiven = c.given;
    std::vector<std::uint8_t> codes(static_cast<std::size_t>(model::Working().cellsPerWeek));
    EvaluatePossibleSlots(3, codes.data(), 254, 0, static_cast<int>(codes.size()), 255, 0, nullptr);
    EXPECT_EQ(codes[8 + 3], c.tuesday) << c.threshold << " " << c.given;
  }
}

// A full multiple room: one of its classes at the cell is named, the one
// after the first row when the choice must repeat (the editor's move).
TEST_F(BlockingUnit, AFullMultipleRoomNamesOneOfItsClasses) {
  EngineWeek week;
  const int a = week.Add({{EngineWeek::Class(week.multipleRoom, week.teacher2, {week.groupB})}, Cell(1, 1)});
  const int b = week.Add({{EngineWeek::Class(week.multipleRoom, week.teacher3, {week.groupC})}, Cell(1, 1)});
  const int unit = week.Add({{EngineWeek::Class(week.multipleRoom, week.teacher1, {week.groupA})}});
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  const int found = generator::FindBlockingUnit(unit, Cell(1, 1), 0);
  EXPECT_TRUE(found == a || found == b) << found;
  EXPECT_EQ(generator::FindBlockingUnit(unit, Cell(1, 1), generator::kBlockingRoomChange), b);
  EXPECT_EQ(generator::FindBlockingUnit(unit, Cell(1, 2), 0), generator::kNoBlockingUnit);
}

// Minimum classes per day with too few classes left: a class of the
// teacher's fullest day that could move to a day short of classes is named,
// with that day suggested. Looking for it evaluates the class's chain with
// buffers of its own: the caller's lists and weights and every placement
// stay as they were, and the same seed gives the same answer.
TEST_F(BlockingUnit, MinimumPerDayMovesAClassOfTheFullestDay) {
  EngineWeek week;
  std::vector<int> fullest;
  for (int p = 0; p < 3; ++p) fullest.push_back(week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupB})}, Cell(0, p)}));
  week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupB})}, Cell(2, 0)});
  week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupB})}, Cell(3, 0)});
  const int unit = week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupA})}});
  model::SetCondition(model::kWordMinClassesPerDayRespect, 3);
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  Base().teacherConditionTable[0][week.teacher1] = 2;  // MnCD
  Evaluate(unit);
  const std::vector<std::uint16_t> list = generator::Placement().cellDisplacementList;
  const std::vector<std::int32_t> weight = generator::Placement().cellDisplacementWeight;
  services::SeedRandomWith(5);
  const int found = generator::FindBlockingUnit(unit, Cell(0, 4), generator::kBlockingFullSearch);
  const int suggested = generator::Run().suggestedFreeCell;
  EXPECT_NE(std::find(fullest.begin(), fullest.end(), found), fullest.end()) << found;
  EXPECT_EQ(suggested % kPeriods, 0);
  EXPECT_NE(suggested / kPeriods, 0);
  EXPECT_EQ(generator::Placement().cellDisplacementList, list);
  EXPECT_EQ(generator::Placement().cellDisplacementWeight, weight);
  for (int p = 0; p < 3; ++p) EXPECT_EQ(generator::UnitCell(fullest[p]), Cell(0, p));
  services::SeedRandomWith(5);
  EXPECT_EQ(generator::FindBlockingUnit(unit, Cell(0, 4), generator::kBlockingFullSearch), found);
  EXPECT_EQ(generator::Run().suggestedFreeCell, suggested);
  // Without the full search the rule is not looked at.
  EXPECT_EQ(generator::FindBlockingUnit(unit, Cell(0, 4), 0), generator::kNoBlockingUnit);
}

// A central subject: never at the edge of a shift; with no other class of
// the teacher left to stand at the edges, not on a day whose shift has no
// class either.
TEST_F(ConditionPhases, CentralSubjectKeepsOffTheEdges) {
  for (const int others : {0, 3}) {
    EngineWeek week;
    model::SubjectRecord(week.recessSubject)[156] = 4;
    week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupB})}, Cell(1, 1)});
    week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupB})}, Cell(1, 2)});
    for (int i = 0; i < others; ++i) week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupC})}});
    const int unit = week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupA}, week.recessSubject)}});
    model::SetCondition(model::kWordSubjectPositionRespect, 3);
    BuiltWeek built(week);
    ASSERT_EQ(built.result, 0);
    const Codes codes = Evaluate(unit);
    const std::vector<int> expected = others > 0 ? std::vector<int>{0x40, 0, 0, 0x40, 0x40, 0x40} : std::vector<int>(kPeriods, 0x40);
    EXPECT_EQ(Day(codes, 3), expected) << others;
    EXPECT_EQ(codes[Cell(1, 0)], 0x40) << others;
  }
}

// Two subjects in order for a group ("Clases día"): the anterior stands on
// day 1 and a posterior on day 2; a new posterior may not go on day 1 before
// the anterior nor on an earlier day, and once a posterior precedes every
// anterior (day 0) a new anterior may not go from there on.
TEST_F(ConditionPhases, SubjectsInOrder) {
  for (const bool posteriorFirst : {false, true}) {
    EngineWeek week;
    const int anterior = week.subject;
    const int posterior = week.recessSubject;
    model::SetSubjectPosterior(model::SubjectRecord(anterior), posterior + 1);
    model::SetSubjectPosterior(model::SubjectRecord(posterior), 0x8000 | (anterior + 1));
    week.Add({{EngineWeek::Class(0, week.teacher2, {week.groupA}, anterior)}, Cell(1, 1)});
    week.Add({{EngineWeek::Class(0, week.teacher2, {week.groupA}, posterior)}, Cell(2, 1)});
    if (posteriorFirst) week.Add({{EngineWeek::Class(0, week.teacher2, {week.groupA}, posterior)}, Cell(0, 2)});
    const int newPosterior = week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupA}, posterior)}});
    const int newAnterior = week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupA}, anterior)}});
    model::SetCondition(model::kWordSubjectPositionRespect, 3);
    BuiltWeek built(week);
    ASSERT_EQ(built.result, 0);
    if (!posteriorFirst) {
      const Codes codes = Evaluate(newPosterior);
      EXPECT_EQ(codes[Cell(0, 3)], 0x40);
      EXPECT_EQ(codes[Cell(1, 0)], 0x40);
      EXPECT_EQ(codes[Cell(1, 2)], 0);
      EXPECT_EQ(codes[Cell(3, 0)], 0);
      EXPECT_EQ(Evaluate(newAnterior)[Cell(4, 5)], 0);
      continue;
    }
    const Codes codes = Evaluate(newAnterior);
    EXPECT_EQ(codes[Cell(0, 1)], 0);
    EXPECT_EQ(codes[Cell(0, 3)], 0x40);
    EXPECT_EQ(codes[Cell(4, 5)], 0x40);
  }
}

// A subject on two alternate days: the drivers' full search draws one of
// the placed related units and names it when the cell's day is next to its
// day. A staggering band at its limit names the related unit in it.
TEST_F(BlockingUnit, AlternateDaysAndStaggering) {
  EngineWeek week;
  model::SubjectRecord(week.subject)[145] = 1;  // alternate days
  model::SubjectRecord(week.subject)[146] = 1;  // staggering column 0
  const int placed = week.Add({{EngineWeek::Class(0, week.teacher2, {week.groupB})}, Cell(2, 1), ' ', -1, 0, {2}});
  const int unit = week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupA})}, -1, ' ', -1, 0, {1}});
  model::SetParameterWord(2 * 38, 3);  // the alternation of subjects taught on two days
  const std::int8_t limits[kPeriods] = {1, -1, 5, -1, 5, -1};
  for (int p = 0; p < kPeriods; ++p) model::Parameters()[512 + 8 * p] = static_cast<std::uint8_t>(limits[p]);
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  generator::Run().searchClean = true;
  generator::Run().searchDepth = 0;
  EXPECT_EQ(generator::FindBlockingUnit(unit, Cell(1, 3), generator::kBlockingFullSearch), placed);
  EXPECT_EQ(generator::FindBlockingUnit(unit, Cell(0, 3), generator::kBlockingFullSearch), generator::kNoBlockingUnit);
  EXPECT_EQ(generator::FindBlockingUnit(unit, Cell(1, 3), 0), generator::kNoBlockingUnit);
  // Respected while removing gaps ("Quit.huecos"): only in runs with a save
  // mode for their result files, "none" among them.
  model::Parameters()[1184] = 1;
  EXPECT_EQ(generator::FindBlockingUnit(unit, Cell(3, 0), 0), generator::kNoBlockingUnit);
  generator::Run().saveMode = 1;
  EXPECT_EQ(generator::FindBlockingUnit(unit, Cell(3, 0), 0), placed);
  generator::Run().saveMode = 0;
  // Staggering column 0 respected: its first band holds its one class.
  model::Parameters()[1184] = 3;
  EXPECT_EQ(generator::FindBlockingUnit(unit, Cell(3, 0), 0), placed);
  EXPECT_EQ(generator::FindBlockingUnit(unit, Cell(3, 2), 0), generator::kNoBlockingUnit);
}

// A multiple group with no free cell left and no class at the cell: a class
// from the cell where the group has the fewest is named.
TEST_F(BlockingUnit, AFullMultipleGroupGivesUpAClassOfItsEmptiestCell) {
  EngineWeek week;
  const int alone = week.Add({{EngineWeek::Class(0, week.teacher2, {week.multipleGroup})}, Cell(1, 1)});
  week.Add({{EngineWeek::Class(0, week.teacher3, {week.multipleGroup})}, Cell(2, 2)});
  week.Add({{EngineWeek::Class(0, week.teacher4, {week.multipleGroup})}, Cell(2, 2)});
  const int unit = week.Add({{EngineWeek::Class(0, week.teacher1, {week.multipleGroup})}});
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  Base().multipleGroupPartCounts[week.multipleGroup] = 1;  // a free cell left
  EXPECT_EQ(generator::FindBlockingUnit(unit, Cell(3, 3), 0), generator::kNoBlockingUnit);
  Base().multipleGroupPartCounts[week.multipleGroup] = 0;
  EXPECT_EQ(generator::FindBlockingUnit(unit, Cell(3, 3), 0), alone);
  EXPECT_EQ(generator::FindBlockingUnit(unit, Cell(3, 3), generator::kBlockingRoomChange), generator::kNoBlockingUnit);
}

// An adjacent subject (kind 5) with no adjacent run left to start: not on a
// shift without the teacher's classes, and not before a class of a unit
// without groups.
TEST_F(ConditionPhases, AdjacentSubjectJoinsTheTeachersClasses) {
  EngineWeek week;
  model::SubjectRecord(week.recessSubject)[156] = 5;
  week.Add({{EngineWeek::Class(0, week.teacher1, {})}, Cell(1, 1)});
  week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupB})}, Cell(1, 2)});
  week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupB})}, Cell(2, 1)});
  const int unit = week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupA}, week.recessSubject)}});
  model::SetCondition(model::kWordSubjectPositionRespect, 3);
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  ASSERT_EQ(Base().teacherTypeFlags[week.teacher1] & 0x01, 0x01);
  const Codes codes = Evaluate(unit);
  EXPECT_EQ(Day(codes, 3), std::vector<int>(kPeriods, 0x40));
  EXPECT_EQ(codes[Cell(1, 0)], 0x40);  // before the class without groups
  EXPECT_EQ(codes[Cell(1, 3)], 0);     // after the one with groups
  EXPECT_EQ(codes[Cell(2, 0)], 0);
}

// Units split over the days: a relation of one day keeps the unit on its
// partner's day; one whose days do not matter leaves every day open.
TEST_F(ConditionPhases, SplitRelationDays) {
  for (const int kind : {0, 3}) {
    EngineWeek week;
    week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupA})}, Cell(1, 0), ' ', -1, kind << 12, {0x8000 | 2}});
    const int unit = week.Add({{EngineWeek::Class(0, week.teacher2, {week.groupB})}, -1, ' ', -1, kind << 12, {0x8000 | 1}});
    BuiltWeek built(week);
    ASSERT_EQ(built.result, 0);
    const Codes codes = Evaluate(unit);
    EXPECT_EQ(codes[Cell(1, 2)], 0) << kind;
    EXPECT_EQ(codes[Cell(3, 2)], kind == 0 ? 0x01 : 0) << kind;
  }
}

}  // namespace

