// The condition columns of the grid of unmet preferences over the editor's
// working timetable: a teacher's day conditions, runs of a subject and of
// complementary classes, the order of two subjects, linked groups and the
// alternation of days of a subject's classes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "services/byte_fields.h"
#include "unmet_grid_fixture.h"

namespace apptest {
namespace {

constexpr int kToleranceWord = 32;  // ParameterBlock word 16, bit 0
constexpr int kCellSets = 9690;     // per cell: bit s, the cell lies in cell set s + 1
constexpr int kPeriodTypes = 1136;  // per period: '-' a period without classes
constexpr int kWarningOccupied = 0x08;
constexpr int kCounterCodes = 8778;  // ParameterBlock: the letters of global counter 1
constexpr int kGlobalCells = 8810;   // per cell: bits 0-3 the MxG sets, bits 4-7 the MnG sets
constexpr int kPeriodSets = 9642;    // per period: bit k, the period lies in partial set k + 1
constexpr int kPeriodTypeOfHour = 7338;

std::uint8_t* Ana(const Week& w) { return model::TeacherRecord(w.ana); }

struct TeacherCase {
  std::string name;
  std::function<void(const Week&)> setUp;
  std::vector<int> placements;  // Ana's Mathematics classes
  int code;
  int expected;
};

class TeacherConditionColumns : public UnmetGridTest, public ::testing::WithParamInterface<TeacherCase> {};

TEST_P(TeacherConditionColumns, MeasureTheTeachersWeek) {
  const TeacherCase& c = GetParam();
  c.setUp(w_);
  OpenAnaAt(c.placements);
  EXPECT_EQ(Fill(model::kTeachers, w_.ana, c.code), c.expected);
  EXPECT_EQ(Value(w_.lui, c.code), 0) << "a teacher without classes";
}

const int kNone = model::kNotPlaced;
const std::vector<int> kMondayFirstAndFourth = {At(0, 0), At(0, 3)};
const std::vector<int> kMondayFirstThree = {At(0, 0), At(0, 1), At(0, 2)};

INSTANTIATE_TEST_SUITE_P(
    Cases, TeacherConditionColumns,
    ::testing::Values(
        TeacherCase{"OccupiedMorningLeftFree", [](const Week& w) { Ana(w)[176] |= 0x02; }, kMondayFirstAndFourth, 73, 1},
        TeacherCase{"OccupiedMorningWithTheMark",
                    [](const Week& w) {
                      Ana(w)[176] |= 0x02;
                      Ana(w)[178] |= 0x80;
                    },
                    kMondayFirstAndFourth, 73, 0x8001},
        TeacherCase{"OccupiedMorningKept", [](const Week& w) { Ana(w)[176] |= 0x01; }, kMondayFirstAndFourth, 73, 0},
        TeacherCase{"GapsPerWeek", [](const Week& w) { Ana(w)[158] = 1; }, kMondayFirstAndFourth, 81, 1},
        TeacherCase{"GapsPerDay", [](const Week& w) { Ana(w)[206] = 1; }, kMondayFirstAndFourth, 114, 1},
        TeacherCase{"ConsecutiveClasses", [](const Week& w) { Ana(w)[156] = (Ana(w)[156] & 0x80) | 2; }, kMondayFirstThree, 86,
                    1},
        TeacherCase{"ConsecutiveClassesBrokenByAGap", [](const Week& w) { Ana(w)[156] = (Ana(w)[156] & 0x80) | 1; },
                    kMondayFirstAndFourth, 86, 0},
        TeacherCase{"MinimumPerDay",
                    [](const Week& w) {
                      Ana(w)[147] = (Ana(w)[147] & 0xE0) | 3;
                      Ana(w)[148] = (Ana(w)[148] & 0xF8) | 1;  // one day of classes: the empty days are free
                    },
                    kMondayFirstAndFourth, 84, 1},
        TeacherCase{"MinimumPerDayCoveredByAnUnplacedClass",
                    [](const Week& w) {
                      Ana(w)[147] = (Ana(w)[147] & 0xE0) | 3;
                      Ana(w)[148] = (Ana(w)[148] & 0xF8) | 1;
                      model::SetParameterWord(kToleranceWord, 1);
                    },
                    {At(0, 0), At(0, 3), kNone}, 84, 0},
        TeacherCase{"MinimumPerDayWithoutTolerance",
                    [](const Week& w) {
                      Ana(w)[147] = (Ana(w)[147] & 0xE0) | 3;
                      Ana(w)[148] = (Ana(w)[148] & 0xF8) | 1;
                    },
                    {At(0, 0), At(0, 3), kNone}, 84, 1},
        TeacherCase{"MinimumOfTheMorningWithOneShift", [](const Week& w) { Ana(w)[164] = 0x33; }, kMondayFirstAndFourth, 100, 0},
        TeacherCase{"CellSetsBothBusy",
                    [](const Week& w) {
                      model::Parameters()[kCellSets + 0] = 0x02;  // Monday, first period: set 2
                      model::Parameters()[kCellSets + 3] = 0x04;  // Monday, fourth period: set 3
                      Ana(w)[192] = 1 | 2 << 3;
                    },
                    kMondayFirstAndFourth, 70, 1},
        TeacherCase{"CellSetsEqual",
                    [](const Week& w) {
                      model::Parameters()[kCellSets + 0] = 0x02;
                      Ana(w)[192] = 1 | 1 << 3;
                    },
                    kMondayFirstAndFourth, 70, 0},
        TeacherCase{"ModulesOfAMarkedDay",
                    [](const Week& w) {
                      Ana(w)[166] = 1;
                      Ana(w)[167] = 0x01;
                    },
                    kMondayFirstAndFourth, 103, 1},
        TeacherCase{"ModulesOfAnUnmarkedDay",
                    [](const Week& w) {
                      Ana(w)[166] = 1;
                      Ana(w)[167] = 0x02;
                    },
                    kMondayFirstAndFourth, 103, 0},
        TeacherCase{"GroupDistanceOfTheTeacherAlone", [](const Week& w) { Ana(w)[196] = 0x21; }, {At(0, 0), At(0, 1)}, 112, 0x01},
        TeacherCase{"GroupDistanceAcrossAPause",
                    [](const Week& w) {
                      Ana(w)[196] = 0x21;
                      model::SetParameterWord(model::kPeriodEndOffset, 9 * 60 + 55);
                      model::SetParameterWord(model::kPeriodStartOffset + 2, 10 * 60 + 10);  // 15 minutes later
                      model::SetParameterWord(model::kPeriodEndOffset + 2, 11 * 60 + 5);
                    },
                    {At(0, 0), At(0, 1)}, 112, 0},
        TeacherCase{"GroupDistanceKept", [](const Week& w) { Ana(w)[196] = 0x21; }, kMondayFirstAndFourth, 112, 0},
        TeacherCase{"GlobalMaximum",
                    [](const Week& w) {
                      model::Parameters()[kCounterCodes] = '1';
                      model::Parameters()[kGlobalCells + 0] = 0x01;
                      model::Parameters()[kGlobalCells + 3] = 0x01;
                      Ana(w)[169] = 1;
                    },
                    kMondayFirstAndFourth, 105, 1},
        TeacherCase{"GlobalMinimum",
                    [](const Week& w) {
                      model::Parameters()[kCounterCodes] = '1';
                      model::Parameters()[kGlobalCells + 0] = 0x11;
                      Ana(w)[171] = 4;
                    },
                    kMondayFirstAndFourth, 107, 3},
        TeacherCase{"PartialMaximum",
                    [](const Week& w) {
                      model::Parameters()[kPeriodSets + 0] = 0x01;
                      model::Parameters()[kPeriodSets + 3] = 0x01;
                      Ana(w)[197] = 1;
                    },
                    kMondayFirstAndFourth, 88, 1},
        TeacherCase{"ChangesOfPeriodType",
                    [](const Week& w) {
                      model::Parameters()[kPeriodTypeOfHour + 0] = 1;
                      model::Parameters()[kPeriodTypeOfHour + 3] = 2;
                      Ana(w)[153] = Ana(w)[153] & 0xE0;
                    },
                    kMondayFirstAndFourth, 80, 1},
        TeacherCase{"PreferencesLostBeyondTheAllowance",
                    [](const Week& w) {
                      model::SetGridMark(model::AvailabilityGrid(Ana(w)), 0, 0, model::kMarkQuestion);
                      Ana(w)[212] &= 0xF0;  // no marked cell allowed to this teacher
                    },
                    kMondayFirstAndFourth, 75, 1},
        TeacherCase{"PreferencesLostWithinTheAllowance",
                    [](const Week& w) {
                      model::SetGridMark(model::AvailabilityGrid(Ana(w)), 0, 0, model::kMarkQuestion);
                      Ana(w)[212] = (Ana(w)[212] & 0xF0) | 1;  // one marked cell allowed to this teacher
                    },
                    kMondayFirstAndFourth, 75, 0},
        TeacherCase{"ClassesInAMarkedMorning",
                    [](const Week& w) {
                      for (int p = 0; p < 6; ++p) model::SetGridMark(model::AvailabilityGrid(Ana(w)), 0, p, model::kMarkQuestion);
                    },
                    kMondayFirstAndFourth, 32, 1}),
    [](const ::testing::TestParamInfo<TeacherCase>& info) { return info.param.name; });

// The per-teacher tables the engine keeps follow the editor's moves.
TEST_F(UnmetGridTest, TheTeachersCountersFollowAMoveInTheEditor) {
  Ana(w_)[166] = 1;     // one module a day
  Ana(w_)[167] = 0x01;  // on Monday
  OpenAnaAt(kMondayFirstAndFourth);
  EXPECT_EQ(Fill(model::kTeachers, w_.ana, 103), 1);
  Move(0, 3, 1, 3);
  ASSERT_EQ(CellOf(2), Cell(1, 3));
  EXPECT_EQ(Fill(model::kTeachers, w_.ana, 103), 0);
}

TEST_F(UnmetGridTest, AnOccupiedSessionMarkedToBeKeptWarnsTheTeacher) {
  Ana(w_)[176] |= 0x02;
  Ana(w_)[178] |= 0x80;
  OpenAnaAt(kMondayFirstAndFourth);
  EXPECT_EQ(model::Working().base.teacherWarnings[static_cast<std::size_t>(w_.ana)] & kWarningOccupied, kWarningOccupied);
  EXPECT_EQ(model::Working().base.teacherWarnings[static_cast<std::size_t>(w_.lui)] & kWarningOccupied, 0);
  EXPECT_EQ(Fill(model::kTeachers, w_.ana, reports::kTotalsCode), 1) << "the mark is not counted";
}

// Ana teaches Mathematics in a row on Monday: each class that starts a run
// longer than the subject's maximum reiteration is a case, on the subject's
// row and on the teacher's; recess periods do not break the run, a free
// class period does.
TEST_F(UnmetGridTest, RunsOfASubjectAboveItsMaximumReiteration) {
  model::SubjectRecord(w_.mat)[147] = 2;
  model::Parameters()[kPeriodTypes + 2] = '-';
  OpenAnaAt({At(0, 0), At(0, 1), At(0, 3), At(0, 4), At(1, 0), At(1, 1), At(1, 4)});
  EXPECT_EQ(Fill(model::kSubjects, w_.mat, 30), 2) << "Monday's four classes across the recess; Tuesday's run stops at a free period";
  EXPECT_EQ(Value(w_.len, 30), 0);
  EXPECT_EQ(Fill(model::kTeachers, w_.ana, 30), 2);
  EXPECT_EQ(Value(TotalsRow(), 30), 2);
  EXPECT_EQ(reports::CountMaxRepetitionExcess(reports::kCountOnly, nullptr), 2);
}

TEST_F(UnmetGridTest, RunsOfComplementaryClassesAboveTheTeachersMaximum) {
  model::SubjectRecord(w_.mat)[145] |= 0x04;  // complementary
  Ana(w_)[174] = 2;
  OpenAnaAt({At(0, 0), At(0, 1), At(0, 2), At(0, 3), At(0, 4)});
  EXPECT_EQ(Fill(model::kTeachers, w_.ana, 109), 3);
  int out = 0;
  EXPECT_EQ(reports::CountComplementaryRunExcess(reports::kCountOnly, &out), 3);
  EXPECT_EQ(out, (3 << 16) + 1) << "the largest count and the teachers with it";
}

// The teachers' values take each teacher's longest run of complementary
// classes, marked when it passes the teacher's maximum; a teacher without a
// maximum is measured too.
TEST_F(UnmetGridTest, TheLongestComplementaryRunGoesIntoTheTeachersValues) {
  model::SubjectRecord(w_.mat)[145] |= 0x04;  // complementary
  OpenAnaAt({At(0, 0), At(0, 1), At(0, 2), At(1, 0), At(1, 1)});
  reports::ReportGrid& g = reports::CurrentReportGrid();
  g = reports::ReportGrid{};
  g.kind = reports::kTeacherValuesKind;
  g.columns = reports::kValueColumns;
  g.values.assign(static_cast<std::size_t>(model::ElementCountOfKind(model::kTeachers) + 1) * reports::kValueColumns, 0);
  const int column = reports::IndexInValueColumnList(109);
  for (const auto& [maximum, value] : {std::pair{2, 3 | reports::kValueMark}, std::pair{3, 3}, std::pair{0, 3}}) {
    Ana(w_)[174] = static_cast<std::uint8_t>(maximum);
    EXPECT_EQ(reports::CountComplementaryRunExcess(reports::kTeacherValueRows, nullptr), 0) << "no case is counted";
    EXPECT_EQ(g.At(w_.ana, column), value) << maximum;
    EXPECT_EQ(g.At(w_.lui, column), 0);
  }
}

// Mathematics must come after Language in a day: group A has it first on
// Monday.
TEST_F(UnmetGridTest, ASubjectBeforeItsPreviousSubjectCountsForBothSubjectsAndTheGroup) {
  EXPECT_EQ(reports::CountSubjectSequenceExcess(reports::kCountOnly), -1) << "no subject is linked";
  services::WriteU16(model::SubjectRecord(w_.len) + 158, static_cast<std::uint16_t>(0x8000 | (w_.mat + 1)));
  services::WriteU16(model::SubjectRecord(w_.mat) + 158, static_cast<std::uint16_t>(w_.len + 1));
  const int noRoom = 0;
  Open({UnitSpec(At(0, 0), {EntryWords{noRoom, w_.mat, w_.ana, {w_.groupA}}}),
        UnitSpec(At(0, 1), {EntryWords{noRoom, w_.len, w_.lui, {w_.groupA}}}),
        UnitSpec(At(0, 0), {EntryWords{noRoom, w_.len, w_.pep, {w_.groupB}}}),
        UnitSpec(At(0, 1), {EntryWords{noRoom, w_.mat, w_.ana, {w_.groupB}}})},
       w_.groupA);
  EXPECT_EQ(Fill(model::kSubjects, w_.mat, 33), 1);
  EXPECT_EQ(Value(w_.len, 33), 1);
  EXPECT_EQ(Fill(model::kGroups, w_.groupA, 33), 1);
  EXPECT_EQ(Value(w_.groupB, 33), 0);
}

// Groups A and B are linked: A, with more classes, has none where B has one.
// The counter is kept on A, the group linked first to the one with fewer
// classes; B shows it too.
TEST_F(UnmetGridTest, ALinkedGroupMissingAClassOfItsPartner) {
  model::GroupRecord(w_.groupA)[150] = static_cast<std::uint8_t>(w_.groupB + 1);
  model::GroupRecord(w_.groupB)[150] = static_cast<std::uint8_t>(w_.groupA + 1);
  const EntryWords onlyA{w_.room, w_.mat, w_.ana, {w_.groupA}};
  Open({UnitSpec(At(0, 0), {onlyA}), UnitSpec(At(0, 3), {onlyA}),
        UnitSpec(At(0, 2), {EntryWords{w_.room, w_.mat, w_.ana, {w_.groupA, w_.groupB}}}),
        UnitSpec(At(0, 1), {EntryWords{w_.room, w_.mat, w_.ana, {w_.groupB}}})},
       w_.groupA);
  EXPECT_EQ(Fill(model::kGroups, w_.groupA, 45), 1);
  EXPECT_EQ(Value(w_.groupB, 45), 1);
  EXPECT_EQ(Value(TotalsRow(), 45), 2);
}

// Mathematics is difficult and group A takes at most one difficult class a
// day: its two classes on Monday count once.
TEST_F(UnmetGridTest, DaysAboveTheGroupsMaximumOfDifficultClasses) {
  OpenAnaAt(kMondayFirstAndFourth);
  EXPECT_EQ(reports::CountDifficultClassExcess(reports::kCountOnly), -1) << "no subject is difficult";
  CloseEditor();
  model::SubjectRecord(w_.mat)[156] |= 0x10;
  model::GroupRecord(w_.groupA)[147] = 1;
  OpenAnaAt(kMondayFirstAndFourth);
  EXPECT_EQ(Fill(model::kGroups, w_.groupA, 42), 1);
  EXPECT_EQ(Value(w_.groupB, 42), 0);
}

// Room A1 keeps its classes two periods apart: Monday's first class has the
// second one next to it.
TEST_F(UnmetGridTest, ClassesOfARoomCloserThanItsSeparation) {
  services::WriteU16(model::RoomRecord(w_.room) + 148, 2 | 3 << 8);
  OpenAnaAt({At(0, 0), At(0, 1), At(2, 0), At(2, 3)});
  EXPECT_EQ(Fill(model::kRooms, w_.room, 61), 1);
  EXPECT_EQ(Value(TotalsRow(), reports::kTotalsCode), 1);
}

// Mathematics goes first in the teacher's morning: Ana's class after a
// class of Language breaks it, for the subject and for the teacher.
TEST_F(UnmetGridTest, ASubjectOutOfItsPositionInTheTeachersDay) {
  model::SubjectRecord(w_.mat)[156] = (model::SubjectRecord(w_.mat)[156] & 0xF8) | 1;
  Open({UnitSpec(At(0, 0), {EntryWords{w_.room, w_.len, w_.ana, {w_.groupA}}}),
        UnitSpec(At(0, 3), {EntryWords{w_.room, w_.mat, w_.ana, {w_.groupA}}}),
        UnitSpec(At(1, 0), {EntryWords{w_.room, w_.mat, w_.ana, {w_.groupA}}})},
       w_.groupA);
  EXPECT_EQ(Fill(model::kSubjects, w_.mat, 31), 1);
  EXPECT_EQ(Value(w_.len, 31), 0);
  EXPECT_EQ(Fill(model::kTeachers, w_.ana, 31), 1);
}

// Mathematics is a central class of the teacher's morning: alone on Monday
// it stands out of place, for the teacher, unless the run lets the teacher's
// unplaced central classes still mend it.
TEST_F(UnmetGridTest, ACentralClassOutOfPlaceMayBeLeftToTheUnplacedClasses) {
  model::SubjectRecord(w_.mat)[156] = (model::SubjectRecord(w_.mat)[156] & 0xF8) | 4;
  OpenAnaAt({At(0, 0)});
  ASSERT_EQ(Fill(model::kTeachers, w_.ana, 31), 1);
  model::Working().base.typeCounters[0][static_cast<std::size_t>(w_.ana)] = 1;
  EXPECT_EQ(Fill(model::kTeachers, w_.ana, 31), 1) << "unplaced classes do not count without the tolerance";
  model::SetParameterWord(kToleranceWord, 0x02);
  EXPECT_EQ(Fill(model::kTeachers, w_.ana, 31), 0);
}

// Group A wants ten cells between classes of incompatible units: two related
// classes five cells apart miss five, counted once for the pair, on the
// group and on the subject (a class of two sessions).
TEST_F(UnmetGridTest, IncompatibleClassesCloserThanTheGroupsDistance) {
  model::GroupRecord(w_.groupA)[164] = 10;
  const EntryWords ana{w_.room, w_.mat, w_.ana, {w_.groupA}};
  Open({UnitSpec(At(0, 0), {ana}, 0, -1, {2}), UnitSpec(At(1, 0), {ana}, 0, -1, {1})}, w_.groupA);
  EXPECT_EQ(Fill(model::kGroups, w_.groupA, 17), 5);
  EXPECT_EQ(Value(w_.groupB, 17), 0);
  EXPECT_EQ(Fill(model::kSubjects, w_.mat, 17), 5);
  EXPECT_EQ(Value(w_.mat, 246), 1);
}

// A chain of two classes of Mathematics, which must not be split by a
// pause, on Monday's second and third periods: a pause of 20 minutes
// between them counts once for the chain.
TEST_F(UnmetGridTest, AChainSplitByAPause) {
  model::SubjectRecord(w_.mat)[145] |= 0x08;
  const EntryWords ana{w_.room, w_.mat, w_.ana, {w_.groupA}};
  for (const int pause : {20, 0}) {
    model::SetParameterWord(model::kPeriodEndOffset + 2, 10 * 60);
    model::SetParameterWord(model::kPeriodStartOffset + 4, 10 * 60 + pause);
    model::SetParameterWord(model::kPeriodEndOffset + 4, 11 * 60);
    CloseEditor();
    Open({UnitSpec(At(0, 1), {ana}, 0, 2), UnitSpec(At(0, 2), {ana}, 0, 1)}, w_.groupA);
    EXPECT_EQ(Fill(model::kSubjects, w_.mat, 24), pause > 10 ? 1 : 0) << pause;
    EXPECT_EQ(Value(w_.len, 24), 0);
  }
}

// Two units of Mathematics split between groups A and B, to be given on
// one day: on Monday and Tuesday the split is broken, counted once.
TEST_F(UnmetGridTest, ASplitUnitOnTwoDays) {
  const int oneDay = 0;  // the split option, bits 12-13 of the relation record
  for (const int secondDay : {1, 0}) {
    CloseEditor();
    Open({UnitSpec(At(0, 0), {EntryWords{w_.room, w_.mat, w_.ana, {w_.groupA}}}, oneDay, -1, {0x8000 | 2}),
          UnitSpec(At(secondDay, 2), {EntryWords{0, w_.mat, w_.lui, {w_.groupB}}}, oneDay, -1, {0x8000 | 1})},
         w_.groupA);
    EXPECT_EQ(Fill(model::kSubjects, w_.mat, 14), secondDay == 1 ? 1 : 0) << secondDay;
  }
}

// Two related classes of Mathematics, which asks for alternate days, on
// Monday and Tuesday, taught by Ana or by no teacher; Language's classes on
// Monday and Wednesday keep it.
TEST_F(UnmetGridTest, ClassesOfASubjectOnConsecutiveDaysBreakItsAlternation) {
  model::SubjectRecord(w_.mat)[145] |= 0x01;
  for (const int teacher : {w_.ana, 0}) {
    const EntryWords mat{w_.room, w_.mat, teacher, {w_.groupA}};
    const EntryWords len{w_.room, w_.len, w_.lui, {w_.groupA}};
    CloseEditor();
    Open({UnitSpec(At(0, 0), {mat}, 0, -1, {2}), UnitSpec(At(1, 0), {mat}, 0, -1, {1}), UnitSpec(At(0, 2), {len}, 0, -1, {4}),
          UnitSpec(At(2, 2), {len}, 0, -1, {3})},
         w_.groupA);
    EXPECT_EQ(Fill(model::kSubjects, w_.mat, 23), 1) << teacher;
    EXPECT_EQ(Value(w_.mat, 243), 1) << "a class of two sessions";
    EXPECT_EQ(Value(w_.mat, 244), 0);
    EXPECT_EQ(Value(w_.len, 23), 0) << "Language does not ask for alternate days";
    EXPECT_EQ(Value(w_.mat, reports::kTotalsCode), 1) << "the variant column is not totalled";
  }
}

}  // namespace
}  // namespace apptest
