// The totals of preferences as the data give them: the marks counted per
// cell, the hours of the chosen groups by half and position, the teachers'
// averages and estimates, the class counts by the source, the check before
// a trial, and shares whose part of the day holds no hour.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "editor_fixture.h"
#include "reports/reports.h"

namespace apptest {
namespace {

using reports::PreferenceTotalsState;

class PreferenceTotals : public StartedShellTest {
 protected:
  void TearDown() override {
    reports::FreeTotalsTables();
    StartedShellTest::TearDown();
  }
  static void Compute(int source = reports::kSourceUnits) {
    PreferenceTotalsState().source = source;
    reports::ChooseDefaultTotalsElements();
    reports::ComputePreferenceTotals();
  }
  static void Mark(int kind, int element, int day, int period, int mark) {
    model::SetGridMark(model::AvailabilityGrid(model::ElementRecordAt(kind, element)), day, period, mark);
  }
  // Every cell of the periods from..to of the element marked.
  static void MarkPeriods(int kind, int element, int from, int to, int mark) {
    for (int d = 0; d < model::DayCount(); ++d) {
      for (int p = from; p <= to; ++p) Mark(kind, element, d, p, mark);
    }
  }
  static int GroupsBlank(int day, int period) { return PreferenceTotalsState().At(0, 0, day, period); }
};

struct TeacherChoiceCase {
  bool teachersChosen;
  std::array<int, 3> averages;
  std::array<int, 3> estimates;
  int morningExtremeLimit;
};

// Ana marks "?" three times in Monday's only half; four teachers ("-", Ana,
// Luis, Pepe); the two groups are blank all week: 60 group hours, 40
// central and 20 extreme in the morning.
TEST_F(PreferenceTotals, AveragesEstimatesAndExtremeLimitsFollowTheChosenTeachers) {
  const std::vector<TeacherChoiceCase> cases = {
      {false, {0, 0, 0}, {0, 0, 0}, 10},
      {true, {75, 0, 0}, {15, 17, 19}, 7},
  };
  for (const TeacherChoiceCase& c : cases) {
    const Week w = NewWeek();
    for (int p = 0; p < 3; ++p) Mark(model::kTeachers, w.ana, 0, p, model::kMarkQuestion);
    PreferenceTotalsState().source = reports::kSourceUnits;
    reports::ChooseDefaultTotalsElements();
    if (!c.teachersChosen) std::fill(PreferenceTotalsState().teacherMarks.begin(), PreferenceTotalsState().teacherMarks.end(), 0);
    reports::ComputePreferenceTotals();
    const reports::PreferenceSummary& s = PreferenceTotalsState().summary;
    EXPECT_EQ(s.markAverages, c.averages) << c.teachersChosen;
    EXPECT_EQ(s.estimatedHours, c.estimates) << c.teachersChosen;
    EXPECT_EQ(s.extremeLimits[1], c.morningExtremeLimit) << c.teachersChosen;
    EXPECT_EQ(s.extremeLimits[2], 10) << "no afternoon hour: twice the days";
    EXPECT_EQ(s.pairs, (std::array<std::int64_t, 6>{60, 0, 40, 20, 0, 0}));
  }
}

TEST_F(PreferenceTotals, AMultipleGroupCountsItsRequiredClassesInABlankCell) {
  const Week w = NewWeek();
  const int extra = fixtures::MakeMultipleGroup(w.groupB, 2);
  Compute();
  EXPECT_EQ(PreferenceTotalsState().groupMarks[static_cast<std::size_t>(w.groupB)], 0) << "no cell asks for classes";
  model::SetGridCount(model::GroupRecord(extra), 0, 0, 3);
  Compute();
  EXPECT_EQ(GroupsBlank(0, 0), 1 + 3);
  EXPECT_EQ(GroupsBlank(0, 1), 1);
}

// The afternoon from the fourth period: group A free only in the afternoon,
// group B in both halves (mixed).
TEST_F(PreferenceTotals, AnAfternoonGroupAddsToTheAfternoonPositionsButNotToTheAfternoonHours) {
  const Week w = NewWeek(4);
  MarkPeriods(model::kGroups, w.groupA, 0, 2, model::kMarkNo);
  Compute();
  const reports::PreferenceTotals& t = PreferenceTotalsState();
  EXPECT_TRUE(t.mixedGroups);
  EXPECT_EQ(reports::HasAfternoonOnlyGroup(), 1);
  EXPECT_EQ(t.summary.pairs, (std::array<std::int64_t, 6>{15, 15, 5, 10, 10, 20}));
  EXPECT_EQ(t.At(0, model::kMarkNo, 1, 0), 1);
  EXPECT_EQ(GroupsBlank(1, 0), 1);
  EXPECT_EQ(GroupsBlank(1, 4), 2);
}

TEST_F(PreferenceTotals, BlocksCountTheWeeklyHoursOfTheirSubjectAndUnitsOne) {
  const Week w = NewWeek();
  const int subject = fixtures::AddSubject("PLA", {1, 1, 2});
  ASSERT_GT(model::SumSubjectFormat(subject), 1);
  fixtures::SetBlocks({fixtures::BlockSpec{0, {EntryWords{w.room, subject, w.ana, {w.groupA}}}}});
  fixtures::SetUnits({UnitSpec(model::kNotPlaced, {EntryWords{w.room, subject, w.ana, {w.groupA}}}),
                      UnitSpec(model::kNotPlaced, {EntryWords{w.room, subject, w.lui, {w.groupA}}})});
  Compute(reports::kSourceBlocks);
  const auto& counts = PreferenceTotalsState().classCounts;
  // A day of one half: the group is free only in the morning.
  EXPECT_EQ(counts[static_cast<std::size_t>(w.ana)][1], model::SumSubjectFormat(subject));
  EXPECT_EQ(counts[static_cast<std::size_t>(w.lui)][1], 0);
  Compute(reports::kSourceUnits);
  EXPECT_EQ(counts[static_cast<std::size_t>(w.ana)][1], 1);
  EXPECT_EQ(counts[static_cast<std::size_t>(w.lui)][1], 1);
}

struct CheckCase {
  std::string what;
  int teachersMarked;  // of Ana, Luis and Pepe (and "-"), marked "N" on Wednesday's fourth period
  bool noClassCell;
  int expected;
};

TEST_F(PreferenceTotals, TheCheckBeforeATrialFindsCellsWithFewerTeachersBlankThanGroups) {
  const std::vector<CheckCase> cases = {
      {"four teachers for two groups", 0, false, 0},
      {"two teachers for two groups", 2, false, 0},
      {"one teacher for two groups", 3, false, 1},
      {"no class is given there", 3, true, 0},
  };
  for (const CheckCase& c : cases) {
    const Week w = NewWeek();
    if (c.noClassCell) model::SetCellTableEntry(2, 3, -1);
    const std::array<int, 3> teachers = {w.ana, w.lui, w.pep};
    for (int i = 0; i < c.teachersMarked; ++i) Mark(model::kTeachers, teachers[static_cast<std::size_t>(i)], 2, 3, model::kMarkNo);
    EXPECT_EQ(reports::OpenPreferenceTotalsWindow(1), c.expected) << c.what;
    EXPECT_TRUE(PreferenceTotalsState().grid.empty()) << "the check keeps nothing";
    EXPECT_EQ(services::ShellState().workWindow, platform::kNoWindow);
  }
}

// Group A, free in both halves, is left out; group B is free only in the
// afternoon: the chosen groups give no morning hour, though mixed groups
// exist. Ana teaches group B.
TEST_F(PreferenceTotals, ASharePartOfTheDayWithoutHoursGivesNoShareAndNoFlag) {
  const Week w = NewWeek(4);
  MarkPeriods(model::kGroups, w.groupB, 0, 2, model::kMarkNo);
  fixtures::SetUnits({UnitSpec(model::kNotPlaced, {EntryWords{w.room, w.mat, w.ana, {w.groupB}}})});
  PreferenceTotalsState().source = reports::kSourceUnits;
  reports::ChooseDefaultTotalsElements();
  PreferenceTotalsState().groupMarks[static_cast<std::size_t>(w.groupA)] = 1;  // offered, not chosen
  reports::ComputePreferenceTotals();
  const reports::PreferenceTotals& t = PreferenceTotalsState();
  ASSERT_TRUE(t.mixedGroups);
  EXPECT_EQ(t.summary.pairs[0] + t.summary.pairs[1], 0);
  EXPECT_EQ(t.summary.pairs[2] + t.summary.pairs[3], 0);
  EXPECT_EQ(t.classCounts[static_cast<std::size_t>(w.ana)][2], 1);
  EXPECT_EQ(t.summary.belowShare[0], 0);
  EXPECT_EQ(t.summary.belowShare[1], 0);
  EXPECT_EQ(t.shareFlags[static_cast<std::size_t>(w.ana)] & 3, 0);
  EXPECT_EQ(reports::ShareOfPair(7, 0, 0), 0);
  EXPECT_EQ(reports::ShareOfPair(7, 1, 3), 6) << "rounded up";
}

}  // namespace
}  // namespace apptest
