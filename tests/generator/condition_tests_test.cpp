// The condition tests of the engine on small weeks: subject positions,
// separation, repetition and order; a teacher's days of class against its
// minimum per day and its changes of hour type; the free periods a class
// leaves beside it; the spread of a subject over the days; the ring totals;
// the distance between a teacher's days; and the capacity of a multiple room
// with the unit it names to make room.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "generator/day_codes.h"
#include "generator/engine_tables.h"
#include "generator/evaluation.h"
#include "generator/generator.h"
#include "generator/multiple_rooms.h"
#include "generator/odd_gaps.h"
#include "generator/group_session_distance.h"
#include "generator/teacher_group_distances.h"
#include "generator/teacher_ring_totals.h"
#include "generator/window_steps.h"
#include "model/model.h"
#include "model/records/condition_words.h"
#include "services/byte_fields.h"
#include "tests/generator/engine_week.h"
#include "tests/generator/placing_fixture.h"

using namespace engine_test;

namespace {

using ConditionTests = PlacingTest;

constexpr int kPositionFirst = 1;    // "PP:Primera profesor"
constexpr int kPositionCentral = 4;  // "CP:Central profesor"
constexpr int kPositionNotAlone = 5; // "NA:No aislada profesor"
constexpr int kPositionSeparated = 7;  // "SG": separated in the group

void SetPosition(int subject, int type) { model::SubjectRecord(subject)[156] = static_cast<std::uint8_t>(type); }

// One shift of all six periods.
void OneShift() {
  model::SetParameterWord(model::kFirstAfternoonOffset, kPeriods + 1);
  model::BuildDayTables();
}

void SetPeriodTimes(int period, int start, int end) {
  model::SetParameterWord(model::kPeriodStartOffset + 2 * period, start);
  model::SetParameterWord(model::kPeriodEndOffset + 2 * period, end);
}

const std::int16_t* DayRow(int kind, int element, int day) {
  return model::GetElementTimetableRow(kind, element) + day * kPeriods;
}

}  // namespace

TEST_F(ConditionTests, PositionsOfATeachersClassInItsShift) {
  struct Case {
    const char* what;
    int type;
    bool chainBefore;   // the class before it at period 0 belongs to its chain
    bool otherBefore;   // another class stands at period 0
    bool after;         // a class with a group stands at period 2, after a '-' period 1
    bool apart;         // a class with a group stands at period 3, no class at period 1
    int broken;
  };
  const Case cases[] = {
      {"PP after its own chain", kPositionFirst, true, false, false, false, 0},
      {"PP after another class", kPositionFirst, false, true, false, false, 1},
      {"CP alone in its shift", kPositionCentral, false, false, false, false, 1},
      {"NA first, a recess, then a class", kPositionNotAlone, false, false, true, false, 0},
      {"NA first, a free period, then a class", kPositionNotAlone, false, false, false, true, 1},
  };
  for (const Case& c : cases) {
    EngineWeek week;
    const int t = week.teacher1;
    const int other = fixtures::AddElement(model::kSubjects, "LEN", "Lengua");
    SetPosition(week.subject, c.type);
    const bool first = c.type == kPositionNotAlone;
    const int period = first ? 0 : 1;
    if (c.chainBefore) {
      week.Add({{EngineWeek::Class(0, t, {week.groupA}, week.subject)}, Cell(0, 0), ' ', 2});
      week.Add({{EngineWeek::Class(0, t, {week.groupA}, week.subject)}, Cell(0, 1), ' ', 1});
    } else {
      week.Add({{EngineWeek::Class(0, t, {week.groupA}, week.subject)}, Cell(0, period)});
    }
    if (c.otherBefore) week.Add({{EngineWeek::Class(0, t, {week.groupB}, other)}, Cell(0, 0)});
    if (c.after) {
      model::Parameters()[model::kPeriodLabel2Offset + 1] = '-';
      week.Add({{EngineWeek::Class(0, t, {week.groupB}, other)}, Cell(0, 2)});
    }
    if (c.apart) week.Add({{EngineWeek::Class(0, t, {week.groupB}, other)}, Cell(0, 3)});
    BuiltWeek built(week);
    ASSERT_EQ(built.result, 0);
    EXPECT_EQ(generator::CheckTeacherSubjectPositionAtSlot(t, Cell(0, period), 0x1F), c.broken) << c.what;
    model::Parameters()[model::kPeriodLabel2Offset + 1] = ' ';
  }
}

TEST_F(ConditionTests, SeparatedAndDifficultClassesOfAGroup) {
  // Two "SG" classes: 15 minutes apart they hold, 10 minutes apart not.
  for (const int pause : {15, 10}) {
    EngineWeek week;
    SetPosition(week.subject, kPositionSeparated);
    SetPeriodTimes(0, 540, 595);
    SetPeriodTimes(1, 595 + pause, 650 + pause);
    week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupA})}, Cell(0, 0)});
    week.Add({{EngineWeek::Class(0, week.teacher2, {week.groupA})}, Cell(0, 1)});
    BuiltWeek built(week);
    ASSERT_EQ(built.result, 0);
    EXPECT_EQ(generator::FindAdjacentSeparatedClass(week.groupA, Cell(0, 1), false), pause > 10 ? -1 : week.subject)
        << pause << " minutes";
  }
  // Difficult classes two periods apart: value 2 asks only that they do not
  // stand side by side; value 4 asks two free periods between them.
  struct Case {
    int value;
    int needed;
  };
  for (const Case c : {Case{2, 0}, Case{4, 2}}) {
    EngineWeek week;
    model::SubjectRecord(week.subject)[156] = static_cast<std::uint8_t>(c.value << 4);
    model::GroupRecord(week.groupA)[147] = 10;
    week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupA})}, Cell(1, 0)});
    week.Add({{EngineWeek::Class(0, week.teacher2, {week.groupA})}, Cell(1, 2)});
    BuiltWeek built(week);
    ASSERT_EQ(built.result, 0);
    EXPECT_EQ(generator::CheckGroupSeparationAtSlot(week.groupA, Cell(1, 2), false), c.needed) << "value " << c.value;
  }
}

// Two classes of a teacher with one group, a period the group has marked
// between them: the pause is measured from the first class, so the marked
// period's own length parts them although it joins the next period.
TEST_F(ConditionTests, TheDistanceBetweenATeachersClassesWithOneGroup) {
  EngineWeek week;
  const int t = week.teacher1;
  SetPeriodTimes(0, 540, 595);
  SetPeriodTimes(1, 595, 650);
  SetPeriodTimes(2, 650, 705);
  model::SetGridMark(model::AvailabilityGrid(model::GroupRecord(week.groupA)), 0, 1, model::kMarkNo);
  week.Add({{EngineWeek::Class(0, t, {week.groupA})}, Cell(0, 0)});
  week.Add({{EngineWeek::Class(0, t, {week.groupA})}, Cell(0, 2)});
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  model::TeacherRecord(t)[196] = 0x11;  // one period apart at least
  EXPECT_EQ(generator::CheckTeacherGroupDistanceAtSlot(t, Cell(0, 0), false), 0);
  EXPECT_EQ(generator::CheckTeacherGroupDistanceAtSlot(t, Cell(0, 2), false), 0);
  EXPECT_EQ(generator::EvalDistClassesGroupSession(t), 0xF1);  // no pair shared with another teacher
  SetPeriodTimes(1, 595, 600);  // a short marked period: the two classes follow each other
  SetPeriodTimes(2, 600, 655);
  EXPECT_EQ(generator::CheckTeacherGroupDistanceAtSlot(t, Cell(0, 2), false), 1);
  EXPECT_EQ(generator::EvalDistClassesGroupSession(t), 0xF0);
}

TEST_F(ConditionTests, ASubjectRepeatedAcrossARecessPeriod) {
  EngineWeek week;
  const int t = week.teacher1;
  model::Parameters()[model::kPeriodLabel2Offset + 2] = '-';
  for (int p : {0, 1, 3}) week.Add({{EngineWeek::Class(0, t, {week.groupA})}, Cell(0, p)});
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  const std::int16_t* row = DayRow(model::kTeachers, t, 0);
  EXPECT_EQ(generator::CheckSubjectRepetition(week.subject, 2, t, row, 0, 0), 1) << "a run of 3 over the '-' period";
  EXPECT_EQ(generator::CheckSubjectRepetition(week.subject, 3, t, row, 3, 0), 0);
  model::Parameters()[model::kPeriodLabel2Offset + 2] = ' ';
}

TEST_F(ConditionTests, TheOrderOfTwoSubjectsInAGroupsWeek) {
  struct Case {
    bool wholeWeek;  // bit 13, "Toda"
    std::vector<std::pair<int, bool>> days;  // day, the first subject (else the second)
    int broken;
  };
  const Case cases[] = {
      {false, {{0, false}, {1, true}}, 1},  // the second on Monday, the first on Tuesday
      {false, {{0, true}, {1, false}, {2, true}}, 0},  // day by day the balance holds
      {true, {{0, true}, {1, false}, {2, true}}, 1},   // all before all: a first after a second
  };
  for (const Case& c : cases) {
    EngineWeek week;
    const int second = fixtures::AddElement(model::kSubjects, "LEN", "Lengua");
    services::WriteU16(model::SubjectRecord(week.subject) + 158, (second + 1) | (c.wholeWeek ? 0x2000 : 0));
    services::WriteU16(model::SubjectRecord(second) + 158, (week.subject + 1) | 0x8000 | (c.wholeWeek ? 0x2000 : 0));
    for (const auto& [day, first] : c.days) {
      week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupA}, first ? week.subject : second)}, Cell(day, 0)});
    }
    BuiltWeek built(week);
    ASSERT_EQ(built.result, 0);
    EXPECT_EQ(generator::CheckSubjectOrderForGroup(week.groupA, week.subject, second), c.broken)
        << "whole week " << c.wholeWeek << ", " << c.days.size() << " classes";
  }
}

TEST_F(ConditionTests, DaysOfClassForgiveEmptyDaysOfTheMinimumPerDay) {
  // "DíCl" 4 in a five-day week and MnCD 2: one empty day is forgiven, a
  // second adds the whole minimum to the shortfall.
  for (const int days : {4, 3}) {
    EngineWeek week;
    const int t = week.teacher1;
    OpenTeacher(t);
    model::TeacherRecord(t)[148] = 4;
    model::TeacherRecord(t)[147] = 2;
    for (int d = 0; d < days; ++d) {
      for (int p = 0; p < 2; ++p) week.Add({{EngineWeek::Class(0, t, {week.groupA})}, Cell(d, p)});
    }
    BuiltWeek built(week);
    ASSERT_EQ(built.result, 0);
    EXPECT_EQ((generator::CheckTeacherDayConditions(t, Cell(0, 0)) & Bit(15)) != 0, days == 3) << days << " days";
  }
}

TEST_F(ConditionTests, ChangesOfHourTypeAndTheUnitsMCTHCounts) {
  struct Case {
    std::vector<int> types;  // per period 0.., the hour-type byte
    int scope;               // ParameterBlock byte 1193: 0 "Todas", 1 "Grupo"
    int withoutGroup;        // the period whose class has no group, -1 none
    int left;
  };
  const Case cases[] = {
      {{1, 1, 2, 0, 2}, 0, -1, 4},  // one change: the type-0 period matches any type
      {{1, 2, 1}, 0, 1, 3},         // two changes
      {{1, 2, 1}, 1, 1, 5},         // "Grupo": the class without a group does not count
  };
  for (const Case& c : cases) {
    EngineWeek week;
    OneShift();
    const int t = week.teacher1;
    model::TeacherRecord(t)[153] = 5;
    model::Parameters()[model::kHourTypeScopeOffset] = static_cast<std::uint8_t>(c.scope);
    for (int p = 0; p < static_cast<int>(c.types.size()); ++p) {
      model::Parameters()[model::kPeriodOptionOffset + p] = static_cast<std::uint8_t>(c.types[static_cast<std::size_t>(p)]);
      const std::vector<int> groups = p == c.withoutGroup ? std::vector<int>{} : std::vector<int>{week.groupA};
      week.Add({{EngineWeek::Class(0, t, groups)}, Cell(0, p)});
    }
    model::BuildDayTables();
    BuiltWeek built(week);
    ASSERT_EQ(built.result, 0);
    EXPECT_EQ(generator::CountRemainingHourTypeChanges(t, 0, DayRow(model::kTeachers, t, 0), -1), c.left)
        << c.types.size() << " classes, scope " << c.scope;
  }
}

TEST_F(ConditionTests, FreePeriodsBesideAClassAndTheSpreadOverTheDays) {
  EngineWeek week;
  OneShift();
  const int t = week.teacher1;
  week.Add({{EngineWeek::Class(0, t, {week.groupA})}, Cell(0, 0)});
  week.Add({{EngineWeek::Class(0, t, {week.groupA})}, Cell(0, 4)});
  week.Add({{EngineWeek::Class(0, t, {week.groupA})}, Cell(1, 0)});
  week.Add({{EngineWeek::Class(0, t, {week.groupA})}, Cell(1, 5)});
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  // One class between two single free periods: 3 of the one-period
  // allowance and, both runs odd, 2 of the odd allowance.
  const generator::HoleCosts one = generator::CountHoleCosts(model::kTeachers, t, Cell(0, 2), Cell(0, 2), 1);
  EXPECT_EQ(one.singles, 3);
  EXPECT_EQ(one.odd, 2);
  // A chain of two with one free period on each side: f = 2.
  const generator::HoleCosts two = generator::CountHoleCosts(model::kTeachers, t, Cell(1, 2), Cell(1, 3), 2);
  EXPECT_EQ(two.singles, 2);
  EXPECT_EQ(two.odd, 2);

  struct Spread {
    int mode;
    int days;  // bit d: a class on day d
    int broken;
  };
  const Spread spreads[] = {
      {1, 0b00101, 0}, {1, 0b00011, 1},  // alternate: Monday and Wednesday hold, Monday and Tuesday not
      {3, 0b10001, 1}, {1, 0b10001, 0},  // with the week wrapping Monday and Friday are neighbours
      {2, 0b00101, 1}, {2, 0b00011, 0},  // consecutive: a day between breaks it
  };
  for (const Spread& s : spreads) EXPECT_EQ(model::IsSpreadMet(s.mode, s.days), s.broken) << s.mode << " " << s.days;
}

TEST_F(ConditionTests, RingTotalsAreCountedOnlyWhenOneOfThemIsEssential) {
  EngineWeek week;
  services::WriteU16(model::TeacherRecord(week.teacher1) + 186, static_cast<std::uint16_t>(week.teacher2));
  services::WriteU16(model::TeacherRecord(week.teacher2) + 186, static_cast<std::uint16_t>(week.teacher1));
  model::TeacherRecord(week.teacher1)[188] = 10;  // every morning of both free
  week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupA})}, Cell(0, 0)});
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  generator::Run().placingLevel = 2;
  struct Case {
    int word130, word132;
    bool counted;
  };
  for (const Case c : {Case{2, 0, true}, Case{1, 3, false}}) {
    model::SetParameterWord(2 * 130, c.word130);
    model::SetParameterWord(2 * 132, c.word132);
    std::array<int, 3> totals{-1, -1, -1};
    const int result = generator::CountRingTotalsBroken(totals);
    EXPECT_EQ(result == 0, c.counted) << c.word130 << " " << c.word132;
    if (c.counted) {
      EXPECT_EQ(totals[0], 1);
    }
  }
}

TEST_F(ConditionTests, TheDistanceBetweenATeachersDays) {
  struct Case {
    int distance, word58;
    int classDay, classPeriod;
    int markedCell;  // a cell that gets code 2, -1 none
    int freeCell;    // a cell that stays free
  };
  const Case cases[] = {
      {2, 3, 0, 5, Cell(1, 0), Cell(1, 2)},   // Monday's last class: Tuesday's first periods
      {0, 3, 0, 5, -1, Cell(1, 0)},           // no distance asked
      {2, 0, 0, 5, -1, Cell(1, 0)},           // "No"
      {2, 3, 4, 5, -1, Cell(0, 0)},           // Friday's class marks no Monday without the wrapping bit
      {2, 3, 1, 0, Cell(0, 5), Cell(0, 3)},   // Tuesday's first class: Monday's last periods
  };
  for (const Case& c : cases) {
    EngineWeek week;
    const int t = week.teacher1;
    OpenTeacher(t);
    model::TeacherRecord(t)[173] = static_cast<std::uint8_t>(c.distance);
    SetWord(model::kWordTeacherDayDistanceRespect, c.word58);
    week.Add({{EngineWeek::Class(0, t, {week.groupA})}, Cell(c.classDay, c.classPeriod)});
    const int unit = week.Add({{EngineWeek::Class(0, t, {week.groupB})}});
    BuiltWeek built(week);
    ASSERT_EQ(built.result, 0);
    generator::Run().placingLevel = 1;
    std::array<std::uint8_t, kDays * kPeriods> codes{};
    generator::EvaluatePossibleSlots(unit, codes.data(), model::kNoCell, 0, kDays * kPeriods, generator::kLevelAllCells, 0,
                                     nullptr);
    if (c.markedCell >= 0) {
      EXPECT_EQ(codes[c.markedCell] & 0x02, 0x02) << c.distance << " day " << c.classDay;
    }
    EXPECT_EQ(codes[c.freeCell], 0) << c.distance << " word " << c.word58 << " day " << c.classDay;
  }
}

TEST_F(ConditionTests, AMultipleRoomOfThreePlaces) {
  struct Case {
    char fixA, fixB;
    int code;
  };
  for (const Case c : {Case{' ', ' ', 1}, Case{'F', 'f', 2}}) {
    EngineWeek w;
    model::RoomRecord(w.multipleRoom)[150] = 3;
    const int a = w.Add({{EngineWeek::Class(w.multipleRoom, w.teacher1, {w.groupA})}, Cell(1, 1), c.fixA});
    const int b = w.Add({{EngineWeek::Class(w.multipleRoom, w.teacher2, {w.groupB})}, Cell(1, 1), c.fixB});
    const int probe = w.Add({{EngineWeek::Class(w.multipleRoom, w.teacher3, {w.groupC})}});
    BuiltWeek built(w);
    ASSERT_EQ(built.result, 0);
    EXPECT_EQ(generator::MultipleRoomCellCode(probe, w.roomA, Cell(1, 1), 1, false), 0) << "an ordinary room";
    EXPECT_EQ(generator::MultipleRoomCellCode(probe, w.multipleRoom, Cell(1, 1), 4, false), -4);
    EXPECT_EQ(generator::MultipleRoomCellCode(probe, w.multipleRoom, Cell(1, 1), 2, false), c.code);
    const int picked = generator::PickUnitToFreeMultipleRoom(probe, w.multipleRoom, Cell(1, 1), 2, false);
    if (c.code == 1) {
      EXPECT_TRUE(picked == a || picked == b) << picked;
      // Deterministic: from row 0 the second row is examined first.
      EXPECT_EQ(generator::PickUnitToFreeMultipleRoom(probe, w.multipleRoom, Cell(1, 1), 2, true),
                generator::CellOf(model::kRooms, generator::RoomFirstExtraRow(w.multipleRoom) + 1, Cell(1, 1)));
    } else {
      EXPECT_EQ(picked, b) << "the weakest fix letter, 'f'";
    }
  }
  // Linking mode 0 leaves out the periods linked with the cell's; mode 1
  // counts their classes against the same places.
  for (const int mode : {0, 1}) {
    EngineWeek w;
    model::RoomRecord(w.multipleRoom)[150] = 3;
    model::RoomRecord(w.multipleRoom)[152] = static_cast<std::uint8_t>(mode);
    model::SetNonSimultaneousEntry(0, 16, 1);
    model::SetNonSimultaneousEntry(1, 16, 0);
    model::BuildDayTables();
    w.Add({{EngineWeek::Class(w.multipleRoom, w.teacher1, {w.groupA})}, Cell(2, 0)});
    w.Add({{EngineWeek::Class(w.multipleRoom, w.teacher2, {w.groupB})}, Cell(2, 0)});
    const int probe = w.Add({{EngineWeek::Class(w.multipleRoom, w.teacher3, {w.groupC})}});
    BuiltWeek built(w);
    ASSERT_EQ(built.result, 0);
    EXPECT_EQ(generator::MultipleRoomCellCode(probe, w.multipleRoom, Cell(2, 1), 2, false), mode) << "mode " << mode;
  }
}

// A multiple room inside a shared larger room: the larger room's free
// places are taken off the usable places, in a run and in the editor alike.
TEST_F(ConditionTests, ASharedLargerRoomTakesItsFreePlacesOffTheSmallerOne) {
  for (const bool editor : {false, true}) {
    EngineWeek w;
    model::RoomRecord(w.roomA)[150] = 2;
    model::RoomRecord(w.roomA)[151] = static_cast<std::uint8_t>(w.multipleRoom);
    model::RoomRecord(w.multipleRoom)[152] = 4;  // shared
    const int probe = w.Add({{EngineWeek::Class(w.roomA, w.teacher1, {w.groupA})}});
    BuiltWeek built(w);
    ASSERT_EQ(built.result, 0);
    model::CurrentRunOptions().editorFlag = editor;
    // Four places in the two rooms, less the gym's two free ones.
    EXPECT_EQ(generator::MultipleRoomCellCode(probe, w.roomA, Cell(1, 1), 2, false), 0) << editor;
    EXPECT_EQ(generator::MultipleRoomCellCode(probe, w.roomA, Cell(1, 1), 3, false), -4) << editor;
    EXPECT_EQ(generator::PickUnitToFreeMultipleRoom(probe, w.roomA, Cell(1, 1), 3, true), -4) << editor;
    model::CurrentRunOptions().editorFlag = false;
  }
}

namespace {

std::array<std::uint8_t, kDays * kPeriods> EvaluateAll(int unit) {
  std::array<std::uint8_t, kDays * kPeriods> codes{};
  generator::EvaluatePossibleSlots(unit, codes.data(), model::kNoCell, 0, kDays * kPeriods, generator::kLevelAllCells, 0, nullptr);
  return codes;
}

}  // namespace

TEST_F(ConditionTests, TheDaysOfASubjectsClasses) {
  struct Case {
    const char* what;
    int pattern;       // subject byte 145 bits 0-1
    int word38;        // when the pattern of subjects of two days applies
    int relatedDay;    // the incompatible class, at period 0
    std::vector<int> closed;  // the days whose every cell is impossible
  };
  const Case cases[] = {
      {"an incompatible class on Tuesday", 0, 3, 1, {1}},
      {"alternate days, a class on Wednesday", 1, 3, 2, {1, 2, 3}},
      {"alternate days wrapping, a class on Monday", 3, 3, 0, {0, 1, 4}},
      {"consecutive days, a class on Monday", 2, 3, 0, {0, 2, 3, 4}},
      {"alternate days under the word at No", 1, 0, 2, {2}},
  };
  for (const Case& c : cases) {
    EngineWeek week;
    model::SubjectRecord(week.subject)[145] = static_cast<std::uint8_t>(c.pattern);
    model::SetParameterWord(2 * 38, c.word38);
    const int unit = week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupA})}, -1, ' ', -1, 0, {2}});
    week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupA})}, Cell(c.relatedDay, 0), ' ', -1, 0, {1}});
    BuiltWeek built(week);
    ASSERT_EQ(built.result, 0);
    generator::Run().placingLevel = 1;
    const auto codes = EvaluateAll(unit);
    for (int d = 0; d < kDays; ++d) {
      const bool closed = std::find(c.closed.begin(), c.closed.end(), d) != c.closed.end();
      for (int p : {1, 3}) EXPECT_EQ(codes[Cell(d, p)] == 0x40, closed) << c.what << ", day " << d << " period " << p;
    }
  }
}

TEST_F(ConditionTests, AStaggeringBandAtItsMaximum) {
  struct Case {
    int setting;  // the column's mode: 3 "Siempre", 1 "Quit. huecos"
    int level;
    bool marked;
  };
  for (const Case c : {Case{3, 1, true}, Case{1, 0, true}, Case{1, 1, false}, Case{0, 0, false}}) {
    EngineWeek week;
    model::SubjectRecord(week.subject)[146] = 0x01;  // column 0
    std::uint8_t* p = model::Parameters();
    const std::int8_t limits[kPeriods] = {1, -1, 5, -1, -1, -1};  // bands 0-1 (one class) and 2-5
    for (int q = 0; q < kPeriods; ++q) p[512 + 8 * q] = static_cast<std::uint8_t>(limits[q]);
    p[1184] = static_cast<std::uint8_t>(c.setting);
    const int unit = week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupA})}, -1, ' ', -1, 0, {2}});
    week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupA})}, Cell(0, 1), ' ', -1, 0, {1}});
    BuiltWeek built(week);
    ASSERT_EQ(built.result, 0);
    generator::Run().placingLevel = c.level;
    const auto codes = EvaluateAll(unit);
    for (int d = 1; d < kDays; ++d) {
      for (int q : {0, 1}) EXPECT_EQ(codes[Cell(d, q)] != 0, c.marked) << c.setting << " at level " << c.level << ", " << d << "," << q;
      EXPECT_EQ(codes[Cell(d, 2)], 0) << "the next band";
    }
  }
}

TEST_F(ConditionTests, AMultipleGroupNeverGetsOrderMarks) {
  for (const bool multiple : {false, true}) {
    EngineWeek week;
    const int second = fixtures::AddElement(model::kSubjects, "LEN", "Lengua");
    services::WriteU16(model::SubjectRecord(week.subject) + 158, static_cast<std::uint16_t>(second + 1));
    services::WriteU16(model::SubjectRecord(second) + 158, static_cast<std::uint16_t>((week.subject + 1) | 0x8000));
    model::SetParameterWord(2 * 18, 3);
    const int group = multiple ? week.multipleGroup : week.groupA;
    model::GroupRecord(week.multipleGroup)[151] = kDays * kPeriods;  // cells it may open
    week.Add({{EngineWeek::Class(0, week.teacher2, {group}, second)}, Cell(0, 0)});
    const int unit = week.Add({{EngineWeek::Class(0, week.teacher1, {group})}});
    BuiltWeek built(week);
    ASSERT_EQ(built.result, 0);
    generator::Run().placingLevel = 1;
    const auto codes = EvaluateAll(unit);
    EXPECT_EQ(codes[Cell(2, 2)], multiple ? 0 : 0x40) << "multiple " << multiple;
  }
}

TEST_F(ConditionTests, ABreakBetweenTwoPeriods) {
  EngineWeek week;
  model::Parameters()[model::kPeriodLabel2Offset + 1] = '-';
  EXPECT_EQ(model::HasBreakBetweenPeriods(0, 2), 1);
  EXPECT_EQ(model::HasBreakBetweenPeriods(0, 1), 0) << "adjacent periods";
  SetPeriodTimes(1, 600, 665);  // overlaps period 2 (from 660)
  EXPECT_EQ(model::HasBreakBetweenPeriods(0, 2), 0);
  model::Parameters()[model::kPeriodLabel2Offset + 1] = ' ';
}

TEST_F(ConditionTests, TheDayPatternOfASubjectInsideAUnitOfMixedRelations) {
  // The unit's relations are not one set (its two related units are not
  // related to each other), so the alternate days of its subject are
  // applied to the classes of the same subject and teacher only.
  EngineWeek week;
  model::SubjectRecord(week.subject)[145] = 1;
  model::SetParameterWord(2 * 38, 3);
  const int unit = week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupA})}, -1, ' ', -1, 0, {2, 3}});
  week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupA})}, Cell(2, 0), ' ', -1, 0, {1}});
  week.Add({{EngineWeek::Class(0, week.teacher2, {week.groupB})}, Cell(4, 0), ' ', -1, 0, {1}});
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  ASSERT_NE(generator::Base().unitChainFlags[static_cast<std::size_t>(unit)] & 0x20, 0);
  generator::Run().placingLevel = 1;
  const auto codes = EvaluateAll(unit);
  EXPECT_EQ(codes[Cell(0, 1)], 0) << "Monday";
  for (int d : {1, 2, 3}) EXPECT_EQ(codes[Cell(d, 1)], 0x40) << "day " << d;
  EXPECT_EQ(codes[Cell(4, 1)], 0x01) << "Friday's class has other entries: the day is shared softly";
}

TEST_F(ConditionTests, StepsOfATeachersWindow) {
  struct Case {
    bool recess, mark, tied;
    int steps;
  };
  const Case cases[] = {
      {false, false, false, 3},
      {true, false, false, 2},   // period 1 is a '-' period
      {true, true, false, 1},    // and the teacher's period 2 is marked
      {true, true, true, 2},     // with "Incomp. totales" only the tied periods count once
  };
  for (const Case& c : cases) {
    EngineWeek week;
    const int t = week.teacher1;
    if (c.recess) model::Parameters()[model::kPeriodLabel2Offset + 1] = '-';
    if (c.mark) model::SetGridMark(model::AvailabilityGrid(model::TeacherRecord(t)), 3, 2, model::kMarkNo);
    if (c.tied) {
      model::SetNonSimultaneousEntry(0, 16, 1);
      model::SetNonSimultaneousEntry(1, 16, 0);
    }
    model::BuildDayTables();
    BuiltWeek built(week);
    ASSERT_EQ(built.result, 0);
    EXPECT_EQ(generator::CountWindowSteps(t, 3, 0, 3), c.steps) << c.recess << c.mark << c.tied;
    model::Parameters()[model::kPeriodLabel2Offset + 1] = ' ';
  }
}

TEST_F(ConditionTests, LinkedPeriodsByTheMultipleRoomsLinkingMode) {
  // Two movable classes of the multiple room (three places) at one period,
  // and a class needing two places at another of the same day.
  struct Case {
    const char* what;
    int mode;
    int busyPeriod;    // where the two classes stand
    bool overlapping;  // period 1 runs from period 0's start
    bool chained;      // period 1 is linked with period 2 as well
    int code;
  };
  const Case cases[] = {
      {"mode 1, the linked period full", 1, 1, false, false, 1},
      {"mode 2, apart in time", 2, 1, false, false, 0},
      {"mode 2, period 1 covering period 0's time", 2, 1, true, false, 1},
      {"mode 1, the period linked to the linked one", 1, 2, false, true, 0},
      {"mode 3, the period linked to the linked one", 3, 2, false, true, 1},
  };
  for (const Case& c : cases) {
    EngineWeek w;
    model::RoomRecord(w.multipleRoom)[150] = 3;
    model::RoomRecord(w.multipleRoom)[152] = static_cast<std::uint8_t>(c.mode);
    model::SetNonSimultaneousEntry(0, 16, 1);
    model::SetNonSimultaneousEntry(1, 16, 0);
    if (c.chained) {
      model::SetNonSimultaneousEntry(1, 17, 2);
      model::SetNonSimultaneousEntry(2, 16, 1);
    }
    if (c.overlapping) SetPeriodTimes(1, 540, 655);
    model::BuildDayTables();
    w.Add({{EngineWeek::Class(w.multipleRoom, w.teacher1, {w.groupA})}, Cell(2, c.busyPeriod)});
    w.Add({{EngineWeek::Class(w.multipleRoom, w.teacher2, {w.groupB})}, Cell(2, c.busyPeriod)});
    const int probe = w.Add({{EngineWeek::Class(w.multipleRoom, w.teacher3, {w.groupC})}});
    BuiltWeek built(w);
    ASSERT_EQ(built.result, 0);
    EXPECT_EQ(generator::MultipleRoomCellCode(probe, w.multipleRoom, Cell(2, 0), 2, false), c.code) << c.what;
    const int picked = generator::PickUnitToFreeMultipleRoom(probe, w.multipleRoom, Cell(2, 0), 2, true);
    EXPECT_EQ(picked > 0, c.code == 1) << c.what << ": " << picked;
  }
}

// A unit whose subject lets an incompatible unit with other entries share
// its day: the day of the related unit gets the relation code, which the
// change search's options turn into a closed day when the related chain was
// moved whole in the search or is protected; with the planned-cell option a
// related unit not yet placed closes the day of the cell planned for it.
TEST_F(ConditionTests, TheChangeSearchOptionsOfTheDayCodes) {
  struct Case {
    const char* what;
    int options;
    bool placed, moved, kept;
    int tuesday, wednesday;
  };
  const Case cases[] = {
      {"shared softly", 0, true, false, false, 0x01, 0},
      {"moved, without the option", 0x08, true, true, false, 0x01, 0},
      {"moved whole in the search", 0x01, true, true, false, 0x40, 0},
      {"protected, without the option", 0x01, true, false, true, 0x01, 0},
      {"protected in a change pass", 0x08, true, false, true, 0x40, 0},
      {"planned, without the option", 0, false, false, false, 0, 0},
      {"only planned", 0x02, false, false, false, 0, 0x40},
  };
  for (const Case& c : cases) {
    EngineWeek week;
    model::SubjectRecord(week.subject)[145] = 0x10;
    const int unit = week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupA})}, -1, ' ', -1, 0, {2}});
    const int related = week.Add({{EngineWeek::Class(0, week.teacher2, {week.groupB})}, c.placed ? Cell(1, 0) : -1, ' ', -1, 0, {1}});
    BuiltWeek built(week);
    ASSERT_EQ(built.result, 0);
    generator::ResetChangeSearch();
    if (c.moved) generator::MarkUnitMoved(related);
    if (!c.placed) generator::SetSearchMark(related, Cell(2, 3));
    if (c.kept) generator::Base().unitTraitFlags[related] |= 0x80;
    std::array<std::uint8_t, 8> days{};
    std::vector<std::uint8_t> cells(kDays * kPeriods, 0);
    generator::DayDistributionCodes(unit, days, cells.data(), 0, c.options);
    EXPECT_EQ(days[1], c.tuesday) << c.what;
    EXPECT_EQ(days[2], c.wednesday) << c.what;
  }
}
