// Counters of the generator tables and the teacher values of a load: rings,
// partner deficits, unplaced chains, free runs, shifts and difficulty, and
// the conditions a run may switch off.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "model/working/generation_prep.h"
#include "model/working/generator_tables.h"
#include "model/model.h"
#include "model/records/condition_words.h"
#include "model/working/recount.h"
#include "platform/testing/message_boxes.h"
#include "services/byte_fields.h"
#include "services/shell_state.h"
#include "tests/fixtures/built_tables.h"
#include "tests/fixtures/school_builder.h"

using namespace model;
using namespace fixtures;

namespace {

int AddTeacher(const std::string& name) { return AddElement(kTeachers, name, "Profesor"); }

}  // namespace

class Recount : public fixtures::KeptModelTest {};
class GenerationPrep : public fixtures::KeptModelTest {};
class LoadTeacherValues : public fixtures::KeptModelTest {};
class TeacherWarnings : public fixtures::KeptModelTest {};
class GeneratorTables : public fixtures::KeptModelTest {};

TEST_F(Recount, RingSlotsCountedOncePerCell) {
  const auto [s, a, b] = NewMathSchool();
  const int t1 = AddTeacher("ANA");
  const int t2 = AddTeacher("LUI");
  services::WriteU16(TeacherRecord(t1) + 162, t2);
  services::WriteU16(TeacherRecord(t2) + 162, t1);
  TeacherRecord(t1)[159] = 10;
  SetUnits({UnitSpec(MakePlacement(0, 0), {{0, s, t1, {a}}}), UnitSpec(MakePlacement(0, 0), {{0, s, t2, {b}}}),
            UnitSpec(MakePlacement(1, 3), {{0, s, t2, {b}}})});
  Loaded loaded;
  ASSERT_EQ(loaded.result, 0);
  ASSERT_EQ(Working().ringCount, 1);
  EXPECT_EQ(Working().base.ringFreeSlots[0], 8);  // two distinct slots
}

TEST_F(Recount, PartnerDeficitAndUnplacedChains) {
  const auto [s, a, b] = NewMathSchool();
  const int t = AddTeacher("ANA");
  GroupRecord(a)[150] = static_cast<std::uint8_t>(b + 1);
  GroupRecord(b)[150] = static_cast<std::uint8_t>(a + 1);
  std::vector<UnitSpec> units;
  for (int p = 0; p < 3; ++p) units.emplace_back(MakePlacement(0, p), std::vector<EntryWords>{{0, s, t, {b}}});
  // A chain of three unplaced units of the teacher for group 1A, and one more unit.
  units.emplace_back(kNotPlaced, std::vector<EntryWords>{{0, s, t, {a}}}, 0, 5);
  units.emplace_back(kNotPlaced, std::vector<EntryWords>{{0, s, t, {a}}}, 0, 6);
  units.emplace_back(kNotPlaced, std::vector<EntryWords>{{0, s, t, {a}}}, 0, 4);
  units.emplace_back(kNotPlaced, std::vector<EntryWords>{{0, s, 0, {a}}});
  SetUnits(units);
  Loaded loaded;
  ASSERT_EQ(loaded.result, 0) << (platform::driver::ShownMessageBoxes().empty() ? "" : platform::driver::ShownMessageBoxes()[0].text);
  const BaseTables& tables = Working().base;
  ASSERT_EQ(tables.groupPartnerLess[a], b);
  EXPECT_EQ(tables.partnerDeficit[a], 3);
  EXPECT_EQ(tables.partnerDeficit[b], 0);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(tables.unplacedChainCounts[i][t], 3) << i;
  EXPECT_EQ(tables.groupUnitCounts[a], 4);
}

TEST_F(Recount, FreeRunStopsAtAPauseOnlyWhenAsked) {
  NewSchool(5, 6, 7);
  int start = 540;
  for (int p = 0; p < 6; ++p) {
    SetParameterWord(kPeriodStartOffset + 2 * p, start);
    SetParameterWord(kPeriodEndOffset + 2 * p, start + 45);
    start += 45 + (p == 3 ? 15 : 0);
  }
  const int s = AddElement(kSubjects, "MAT", "Matemáticas");
  const int g = AddGroup("1A");
  const int t = AddTeacher("ANA");
  SetUnits({UnitSpec(MakePlacement(0, 0), {{0, s, t, {g}}})});
  Loaded loaded;
  ASSERT_EQ(loaded.result, 0);
  int before = -1;
  int after = -1;
  EXPECT_EQ(MeasureFreeRun(kTeachers, t, 0, &before, &after), 0);  // occupied
  EXPECT_EQ(before + after, 0);
  Working().placement.elementFlags[t] = 0;
  EXPECT_EQ(MeasureFreeRun(kTeachers, t, 2, &before, &after), 5);
  EXPECT_EQ(before, 1);
  EXPECT_EQ(after, 4);
  Working().placement.elementFlags[t] = 0x08;  // runs of this teacher stop at pauses
  EXPECT_EQ(MeasureFreeRun(kTeachers, t, 2, &before, &after), 3);
  EXPECT_EQ(before, 1);
  EXPECT_EQ(after, 2);
}

TEST_F(GenerationPrep, ShiftsDifficultyAndFlags) {
  const auto [s, a, b] = NewMathSchool(7);  // one half per day
  for (int d = 0; d < 5; ++d) {
    for (int p = 0; p < 6; ++p) SetGridMark(AvailabilityGrid(GroupRecord(b)), d, p, kMarkNo);
  }
  const int t = AddTeacher("ANA");
  // The teacher can only be in three cells; its three unfixed units need three of them.
  for (int d = 0; d < 5; ++d) {
    for (int p = 0; p < 6; ++p) {
      if (!(d == 0 && p < 3)) SetGridMark(AvailabilityGrid(TeacherRecord(t)), d, p, kMarkNo);
    }
  }
  SetUnits({UnitSpec(kNotPlaced, {{0, s, t, {a}}}), UnitSpec(kNotPlaced, {{0, s, t, {a}}}), UnitSpec(kNotPlaced, {{0, s, t, {a}}})});
  std::vector<std::uint8_t> difficulty(16, 0xEE);
  std::vector<std::uint8_t> shifts(512, 0xEE);
  AnalyseShiftsAndDifficulty(difficulty.data(), shifts.data());
  EXPECT_EQ(shifts[a], 1);
  EXPECT_EQ(shifts[b], 0);  // no free cell
  EXPECT_EQ(difficulty[t] & 0x40, 0x40);  // 3 cells <= 3 units + 2
  EXPECT_EQ(difficulty[t] & 0x04, 0);     // a quarter of the teachers or more are tight
  EXPECT_EQ(GroupHasNoFreeCell(b), 1);
  EXPECT_EQ(GroupHasNoFreeCell(a), 0);
  EXPECT_EQ(CountCommonFreeCells(a, b), 0);
  std::vector<std::uint8_t> mask(30, 9);
  MarkUnitUnavailableCells(1, mask.data());
  EXPECT_EQ(mask[0], 0);
  EXPECT_EQ(mask[3], kMarkNo);
  SubjectRecord(s)[145] = 0x21;
  EXPECT_EQ(GetUnitAlternationFlag(1), 0x20);
  SubjectRecord(s)[145] = 0x20;
  EXPECT_EQ(GetUnitAlternationFlag(1), 0);
}

TEST_F(LoadTeacherValues, SwitchedOffConditionsAndDayPattern) {
  NewSchool(5, 6, 7);
  const int s = AddElement(kSubjects, "MAT", "Matemáticas");
  const int g = AddGroup("1A");
  const int t = AddTeacher("ANA");
  SetTeacherCondition(t, 82, 2);  // "Días de clase profesores"
  SetTeacherCondition(t, 83, 3);
  TeacherRecord(t)[176] = 0x02;   // the morning of day 1 is an occupied session
  SetUnits({UnitSpec(MakePlacement(0, 0), {{0, s, t, {g}}})});
  {
    Loaded loaded(false);
    ASSERT_EQ(loaded.result, 0);
    const BaseTables& b = Working().base;
    EXPECT_EQ(b.teacherMaxDays[t], 2);
    EXPECT_EQ(b.teacherDayPattern[t], 3);
    EXPECT_EQ(b.teacherHalfDayCounts[0][16 * t + 2 * 1], 0x80);
    EXPECT_EQ(b.teacherHalfDayCounts[0][16 * t + 14], 3);  // five mornings, one occupied, one with a class
  }
  SetTeacherCondition(t, 82, 4);
  {
    Loaded loaded(false);
    EXPECT_EQ(Working().base.teacherDayPattern[t], 1);  // 4 + 1 days reach the week
  }
  // "DíCl" and "Sesiones Oc." not considered during a run.
  SetParameterWord(102, ParameterWord(102) | 0x08);
  SetIgnoredTeacherConditionBit(IgnoredConditionBitOfCode(82), true);
  SetIgnoredTeacherConditionBit(IgnoredConditionBitOfCode(73), true);
  services::ShellState().programFlags |= services::kProgramFlagRun;
  Loaded loaded(false);
  EXPECT_EQ(Working().base.teacherMaxDays[t], 5);  // 7, cut to the days
  EXPECT_EQ(Working().base.teacherHalfDayCounts[0][16 * t + 2 * 1], 0);
}

TEST_F(TeacherWarnings, DailyMinimumAndConsecutiveClasses) {
  struct Case {
    int maxDays;
    int minimum;
    int warnings;
  };
  // One class on day 0: with one class day allowed the empty days are free;
  // with five, each empty day misses the minimum.
  for (const Case& c : {Case{1, 1, 0}, Case{5, 1, 0x01}, Case{1, 2, 0x01}}) {
    NewSchool(5, 6, 7);
    const int s = AddElement(kSubjects, "MAT", "Matemáticas");
    const int g = AddGroup("1A");
    const int t = AddTeacher("ANA");
    SetTeacherCondition(t, 82, c.maxDays);
    SetTeacherCondition(t, 84, c.minimum);
    SetUnits({UnitSpec(MakePlacement(0, 0), {{0, s, t, {g}}})});
    Loaded loaded(false);
    ASSERT_EQ(loaded.result, 0);
    EXPECT_EQ(Working().base.teacherWarnings[t], c.warnings) << c.maxDays << " " << c.minimum;
    EXPECT_EQ(Working().base.teacherConditionTable[8][t] & 0x01, c.warnings);
  }
  NewSchool(5, 6, 7);
  const int s = AddElement(kSubjects, "MAT", "Matemáticas");
  const int g = AddGroup("1A");
  const int t = AddTeacher("ANA");
  SetTeacherCondition(t, 86, 2);  // at most two classes in a row
  SetUnits({UnitSpec(MakePlacement(0, 0), {{0, s, t, {g}}}), UnitSpec(MakePlacement(0, 1), {{0, s, t, {g}}}),
            UnitSpec(MakePlacement(1, 0), {{0, s, t, {g}}}), UnitSpec(MakePlacement(1, 2), {{0, s, t, {g}}})});
  {
    Loaded loaded(false);
    EXPECT_EQ(Working().base.teacherConditionTable[8][t] & 0x02, 0);
  }
  SetUnits({UnitSpec(MakePlacement(0, 0), {{0, s, t, {g}}}), UnitSpec(MakePlacement(0, 1), {{0, s, t, {g}}}),
            UnitSpec(MakePlacement(0, 2), {{0, s, t, {g}}})});
  Loaded loaded(false);
  EXPECT_EQ(Working().base.teacherConditionTable[8][t] & 0x02, 0x02);
}

TEST_F(TeacherWarnings, MorningMinimumOnlyWithAnAfternoon) {
  for (const int firstAfternoon : {7, 4}) {
    NewSchool(5, 6, firstAfternoon);
    const int s = AddElement(kSubjects, "MAT", "Matemáticas");
    const int g = AddGroup("1A");
    const int t = AddTeacher("ANA");
    SetTeacherCondition(t, 82, 5);
    SetTeacherCondition(t, 100, 2);  // "Mín. clases mañana"
    SetUnits({UnitSpec(MakePlacement(0, 0), {{0, s, t, {g}}})});
    Loaded loaded(false);
    ASSERT_EQ(loaded.result, 0);
    EXPECT_EQ(Working().base.teacherWarnings[t] & 0x02, firstAfternoon == 7 ? 0 : 0x02) << firstAfternoon;
  }
}

// "Se contarán las asignaturas complementarias en MnCM o(y) MnCT": the
// choice "No", "MnCM", "MnCT", "Ambas" of word 19 makes the mornings count
// the complementary classes with bit 0 and the afternoons with bit 1.
TEST_F(TeacherWarnings, ComplementaryClassesCountInTheShiftsWord19Chooses) {
  const struct {
    int choice;
    int warnings;  // 0x02 the mornings short of MnCM, 0x04 the afternoons of MnCT
  } cases[] = {{0, 0x06}, {1, 0x04}, {2, 0x02}, {3, 0}};
  for (const auto& c : cases) {
    NewSchool(5, 6, 4);  // periods 0-2 in the morning, 3-5 in the afternoon
    const int s = AddElement(kSubjects, "REU", "Reunión");
    SubjectRecord(s)[145] |= 0x04;  // complementary
    const int g = AddGroup("1A");
    const int t = AddTeacher("ANA");
    SetTeacherCondition(t, 82, 5);
    SetTeacherCondition(t, 100, 1);  // "Mín. clases mañana"
    SetTeacherCondition(t, 101, 1);  // "Mín. clases tarde"
    std::vector<UnitSpec> units;
    for (int d = 0; d < 5; ++d) {
      units.push_back(UnitSpec(MakePlacement(d, 0), {{0, s, t, {g}}}));
      units.push_back(UnitSpec(MakePlacement(d, 4), {{0, s, t, {g}}}));
    }
    SetUnits(units);
    SetCondition(kWordComplementaryInMinimaMorningAfternoon, c.choice);
    Loaded loaded(false);
    ASSERT_EQ(loaded.result, 0);
    EXPECT_EQ(Working().base.teacherWarnings[t] & 0x06, c.warnings) << c.choice;
  }
  SetCondition(kWordComplementaryInMinimaMorningAfternoon, 0);
}

TEST_F(Recount, AfternoonsARingStillLacks) {
  const auto [s, a, b] = NewMathSchool(4);  // periods 0-2 in the morning, 3-5 in the afternoon
  const int t1 = AddTeacher("ANA");
  const int t2 = AddTeacher("LUI");
  const int alone = AddTeacher("EVA");
  services::WriteU16(TeacherRecord(t1) + 162, t2);
  services::WriteU16(TeacherRecord(t2) + 162, t1);
  TeacherRecord(t1)[155] = 3 << 2;  // the ring keeps three afternoons free
  TeacherRecord(alone)[155] = 3 << 2;
  std::vector<UnitSpec> units = {UnitSpec(MakePlacement(0, 4), {{0, s, t2, {a}}}),
                                 UnitSpec(MakePlacement(1, 3), {{0, s, t1, {b}}}),
                                 UnitSpec(MakePlacement(2, 0), {{0, s, t1, {b}}})};
  SetUnits(units);
  {
    Loaded loaded;
    ASSERT_EQ(loaded.result, 0);
    EXPECT_EQ(CheckTeacherShiftBalance(t1), 0);  // three afternoons are still free
    EXPECT_EQ(CheckTeacherShiftBalance(alone), 0);  // not in a ring
  }
  units.push_back(UnitSpec(MakePlacement(3, 5), {{0, s, t2, {a}}}));
  SetUnits(units);
  Loaded loaded;
  EXPECT_EQ(CheckTeacherShiftBalance(t1), 1);
}

namespace {

// A share kept as entered (byte 145 bit 6), so that the runs' share
// computation leaves it.
void SetGroupValueBits(int group, float value) {
  GroupRecord(group)[145] |= 0x40;
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  services::WriteU16(GroupRecord(group) + 180, static_cast<int>(bits & 0xFFFF));
  services::WriteU16(GroupRecord(group) + 182, static_cast<int>(bits >> 16));
}

}  // namespace

TEST_F(GeneratorTables, MeetingLoadsAndRoomTypeCapacities) {
  NewSchool(5, 6, 7);
  const int meeting = AddElement(kSubjects, "REU", "Reunión");
  SubjectRecord(meeting)[145] = 0x04;
  const int lesson = AddElement(kSubjects, "EF", "Educación Física");
  const int a = AddGroup("1A");
  const int b = AddGroup("1B");
  SetGroupValueBits(a, 1.0f);
  SetGroupValueBits(b, 1.0f);
  SetGridMark(AvailabilityGrid(GroupRecord(a)), 0, 5, kMarkNo);
  const int t = AddTeacher("ANA");
  const int u = AddTeacher("LUI");
  const int gym = AddElement(kRooms, "GIM", "Gimnasio");
  RoomRecord(gym)[150] = 2;  // two classes at a time
  RoomRecord(gym)[153] = 1;  // room type 1
  SetUnits({UnitSpec(MakePlacement(0, 0), {{0, meeting, t, {}}}), UnitSpec(MakePlacement(0, 1), {{gym, lesson, u, {a, b}}})});
  Model().header[kEngineOptionsOffset] = 2;
  {
    Loaded loaded;
    ASSERT_EQ(loaded.result, 0);
    const PlacementTables& p = Working().placement;
    EXPECT_EQ(p.unitMeetingEntries[1], 1);
    EXPECT_EQ(p.cellMeetingLoad[0], 1);
    EXPECT_EQ(p.cellMeetingSlack[0], 2);  // no linked periods: the option's own value
    ASSERT_EQ(p.roomKindCellCapacity.size(), 30u);
    EXPECT_FLOAT_EQ(p.unitGroupValue[2], 2.0f);
    EXPECT_FLOAT_EQ(p.roomKindCellCapacity[5], -1.0f);  // group 1A may not be there
  }
  SetNonSimultaneousEntry(0, 16, 1);
  BuildDayTables();
  {
    Loaded loaded;
    EXPECT_EQ(Working().placement.cellMeetingSlack[3], 4);  // 2 + (2 + 2) - 2
  }
  SetNonSimultaneousEntry(0, 16, -1);
  BuildDayTables();
  Model().header[kEngineOptionsOffset] = 0;
}

TEST_F(GeneratorTables, ChainBitOfARoomUsedByLongChains) {
  struct Case {
    int chains;
    bool partialChain;
    bool noClassPeriod;
    bool flagged;
  };
  const Case cases[] = {{8, false, false, true}, {7, false, false, false}, {9, true, false, false}, {9, false, false, true}, {8, false, true, false}};
  for (const Case& c : cases) {
    NewSchool(5, 6, 7);
    SetParameterWord(122, 1);  // word 61: chains of consecutive classes are weighed
    const int s = AddElement(kSubjects, "EF", "Educación Física");
    const int g = AddGroup("1A");
    const int t = AddTeacher("ANA");
    const int room = AddElement(kRooms, "GIM", "Gimnasio");
    std::vector<UnitSpec> units;
    for (int i = 0; i < c.chains; ++i) {
      const int first = 2 * i + 1;
      const int secondRoom = c.partialChain && i == 0 ? 0 : room;
      units.emplace_back(kNotPlaced, std::vector<EntryWords>{{room, s, t, {g}}}, 0, first + 1);
      units.emplace_back(kNotPlaced, std::vector<EntryWords>{{secondRoom, s, t, {g}}}, 0, first);
    }
    SetUnits(units);
    if (c.noClassPeriod) Parameters()[kPeriodLabel2Offset + 5] = '-';
    Loaded loaded;
    ASSERT_EQ(loaded.result, 0);
    EXPECT_EQ((Working().placement.elementFlags[room] & 0x40) != 0, c.flagged) << c.chains << c.partialChain << c.noClassPeriod;
    Parameters()[kPeriodLabel2Offset + 5] = ' ';
  }
}
