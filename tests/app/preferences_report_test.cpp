// The figures of the preferences report over small placed weeks: days per
// class, the multiple groups' limits, the shares of classes by position in
// the half day and the most frequent class tallies of the teachers.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "editor_fixture.h"
#include "reports/reports.h"

namespace apptest {
namespace {

using reports::PreferencesReportBlock;

// Builds the preferences report from a few placed units and checks single slots of the block of
// figures it returns. SetUp makes a fresh week whose subjects, teachers and groups the tests
// combine; Class turns a list of days into linked units, and Build places them, runs the report
// and hands back the block for Slot to read. Marks, levels and multiple groups are changed before
// Build, since the figures are worked out there.
class PreferencesReportFigures : public StartedShellTest {
 protected:
  void SetUp() override {
    StartedShellTest::SetUp();
    w_ = NewWeek();
  }
  static PreferencesReportBlock Build(const std::vector<UnitSpec>& units) {
    fixtures::SetUnits(units);
    // Boxes from earlier calls are cleared first, so any box found after the report comes from
    // this one and fails the test with its text.
    platform::driver::ClearShownMessageBoxes();
    const std::optional<PreferencesReportBlock> block = reports::BuildPreferencesReport();
    EXPECT_TRUE(block.has_value());
    for (const auto& box : platform::driver::ShownMessageBoxes()) ADD_FAILURE() << box.text;
    // A missing report has already been recorded as a failure; the zeroed block lets the test go
    // on reading slots without touching an empty optional.
    return block.value_or(PreferencesReportBlock{});
  }
  // One class of the teacher for group A, units 1, 2, ...: a session on each
  // day given (every session related to the others), the last one followed
  // by `chained` consecutive sessions.
  std::vector<UnitSpec> Class(int teacher, const std::vector<int>& days, int chained = 0) const {
    std::vector<UnitSpec> units;
    const int n = static_cast<int>(days.size());
    const EntryWords entry{w_.room, w_.mat, teacher, {w_.groupA}};
    for (int i = 0; i < n; ++i) {
      std::vector<int> others;
      for (int j = 0; j < n; ++j) {
        // Units are numbered from 1 in the order pushed, so index j is unit j + 1, and a session
        // leaves itself out of its own list.
        if (j != i) others.push_back(j + 1);
      }
      // Only the last day's session starts a chain, and -1 stands for no link. With one day and
      // two chained sessions, unit 1 links to 2, 2 to 3 and 3 back to 1.
      const int link = i == n - 1 && chained > 0 ? n + 1 : -1;
      units.push_back(UnitSpec(At(days[static_cast<std::size_t>(i)], 0), {entry}, 0, link, others));
    }
    for (int k = 1; k <= chained; ++k) {
      // The last chained session closes the ring by pointing to unit n, the session the chain
      // started from. The chained ones carry no list of related sessions.
      const int link = k == chained ? n : n + k + 1;
      units.push_back(UnitSpec(At(days.back(), k), {entry}, 0, link));
    }
    return units;
  }
  static int Slot(const PreferencesReportBlock& b, int slot) { return b[static_cast<std::size_t>(slot)]; }
  Week w_{};
};

TEST_F(PreferencesReportFigures, AClassOverMoreDaysThanSevenStaysInTheLastColumn) {
  fixtures::NewSchool(7, 2, 3);
  // The new school needs its own elements, so the week is filled again. In the bracketed pairs the
  // comma adds the "-" element first and keeps only the number of the second; the fields left at 0
  // are not used by this test.
  w_ = Week{fixtures::AddElement(model::kSubjects, "MAT", "Matemáticas"), 0, fixtures::AddGroup("1A"), 0,
            (fixtures::AddElement(model::kRooms, "-", "Sin aula"), fixtures::AddElement(model::kRooms, "A1", "Aula 1")),
            (fixtures::AddElement(model::kTeachers, "-", "Sin profesor"), fixtures::AddElement(model::kTeachers, "ANA", "Ana")), 0, 0};
  const PreferencesReportBlock b = Build(Class(w_.ana, {0, 1, 2, 3, 4, 5, 6}, 1));
  // Eight sessions lie on seven days, as the chained one shares day 6. The class counts once, at
  // slot days - 1 = 6, and must not spill into slot 7.
  EXPECT_EQ(Slot(b, 6), 1);
  for (int slot = 0; slot < 6; ++slot) EXPECT_EQ(Slot(b, slot), 0) << slot;
  for (int slot : {7, 15, 23, 31, 39}) EXPECT_EQ(Slot(b, slot), 0) << "no following row: " << slot;
}

TEST_F(PreferencesReportFigures, AClassOnOneDayCountsInTheFirstColumnOnly) {
  model::SubjectRecord(w_.mat)[145] |= 1;  // alternation asked
  // Three consecutive sessions on day 0 make one class on one day: slot 0 gets 1, and even with
  // alternation asked slots 1 to 38 stay at 0.
  const PreferencesReportBlock b = Build(Class(w_.ana, {0}, 2));
  EXPECT_EQ(Slot(b, 0), 1);
  for (int slot = 1; slot < 39; ++slot) EXPECT_EQ(Slot(b, slot), 0) << slot;
}

TEST_F(PreferencesReportFigures, MultipleGroupSlotsAreUnusedWithoutMultipleGroups) {
  const PreferencesReportBlock without = Build(Class(w_.ana, {0}));
  EXPECT_EQ(Slot(without, reports::kSlotMultipleMinimum), -1);
  EXPECT_EQ(Slot(without, reports::kSlotMultipleMaximum), -1);
  EXPECT_EQ(Slot(without, reports::kSlotMultipleCells), -1);
  fixtures::MakeMultipleGroup(w_.groupB, 2);
  const PreferencesReportBlock with = Build(Class(w_.ana, {0}));
  // Once a multiple group exists the slots change from -1, not used, to a real count. It is 0 here
  // because the only class belongs to group A, not to the multiple group B.
  EXPECT_EQ(Slot(with, reports::kSlotMultipleMinimum), 0);
  EXPECT_EQ(Slot(with, reports::kSlotMultipleMaximum), 0);
}

TEST_F(PreferencesReportFigures, SharesCountCentralAndExtremeMorningClasses) {
  std::vector<UnitSpec> units = Class(w_.ana, {0});
  units.push_back(UnitSpec(At(1, 2), {EntryWords{w_.room, w_.mat, w_.ana, {w_.groupA}}}));
  units.push_back(UnitSpec(At(2, 2), {EntryWords{w_.room, w_.len, w_.lui, {w_.groupB}}}));
  const PreferencesReportBlock b = Build(units);
  EXPECT_EQ(Slot(b, 387), 3);  // every class in the morning
  EXPECT_EQ(Slot(b, 388), 0);
  EXPECT_EQ(Slot(b, 389), 2);  // central
  EXPECT_EQ(Slot(b, 390), 1);  // the first period is extreme
}

TEST_F(PreferencesReportFigures, AnEarlierPeriodMarkedNoMakesThePeriodExtreme) {
  std::uint8_t* grid = model::AvailabilityGrid(model::GroupRecord(w_.groupA));
  // The same cell, day 1 period 2, is central when the grid has no marks. With periods 0 and 1
  // marked No it becomes the group's first usable one, hence extreme, while period 3 does not.
  model::SetGridMark(grid, 1, 0, model::kMarkNo);
  model::SetGridMark(grid, 1, 1, model::kMarkNo);
  const PreferencesReportBlock b = Build({UnitSpec(At(1, 2), {EntryWords{w_.room, w_.mat, w_.ana, {w_.groupA}}})});
  EXPECT_EQ(Slot(b, 390), 1);
  EXPECT_EQ(reports::IsExtremePeriodOfGroup(w_.groupA, 1, 3), 0);
}

TEST_F(PreferencesReportFigures, AUnitOfFictitiousGroupsAddsNoShare) {
  model::SetLevel(model::GroupRecord(w_.groupA), model::kFictitiousLevel);
  const PreferencesReportBlock b = Build({UnitSpec(At(0, 0), {EntryWords{w_.room, w_.mat, w_.ana, {w_.groupA}}})});
  for (int slot = 387; slot <= 392; ++slot) EXPECT_EQ(Slot(b, slot), 0) << slot;
}

TEST_F(PreferencesReportFigures, FewTallyValuesFillThePlacesWithTheSmallestUnusedValues) {
  const PreferencesReportBlock b = Build({UnitSpec(At(0, 0), {EntryWords{w_.room, w_.mat, w_.ana, {w_.groupA}}}),
                                          UnitSpec(At(0, 1), {EntryWords{w_.room, w_.mat, w_.ana, {w_.groupA}}}),
                                          UnitSpec(At(1, 0), {EntryWords{w_.room, w_.len, w_.lui, {w_.groupA}}}),
                                          UnitSpec(At(1, 1), {EntryWords{w_.room, w_.len, w_.lui, {w_.groupA}}}),
                                          UnitSpec(At(2, 0), {EntryWords{w_.room, w_.len, w_.pep, {w_.groupB}}})});
  // (teachers, tally): two teachers with 2 classes, one with 1, then 3 and 4 that nobody has.
  const std::vector<int> expected = {2, 2, 1, 1, 0, 3, 0, 4};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(Slot(b, reports::kSlotFrequentTallies + i), expected[static_cast<std::size_t>(i)]) << i;
}

TEST_F(PreferencesReportFigures, ThreeHundredTeachersSharingATallyDoNotWrap) {
  constexpr int kTeachers = 300;
  // AddNumbered gives the number of the last teacher added, so the first of the 300 is 299 before
  // it.
  const int first = fixtures::AddNumbered(model::kTeachers, kTeachers, "T", "Profesor") - kTeachers + 1;
  std::vector<int> groups;
  for (int g = 0; g < kTeachers / 30; ++g) groups.push_back(fixtures::AddGroup("G" + std::to_string(g)));
  std::vector<UnitSpec> units;
  for (int t = 0; t < kTeachers; ++t) {
    // Thirty teachers share a group and fill its 5 by 6 cells once. Teacher 37, for example, goes
    // to group 1, day 1, period 1, so no group has two classes in a cell.
    units.push_back(UnitSpec(At(t % 30 / 6, t % 6), {EntryWords{0, w_.mat, first + t, {groups[static_cast<std::size_t>(t / 30)]}}}));
  }
  const PreferencesReportBlock b = Build(units);
  // All 300 have one class, a number of teachers that would not fit in a byte.
  EXPECT_EQ(Slot(b, reports::kSlotFrequentTallies), kTeachers);
  EXPECT_EQ(Slot(b, reports::kSlotFrequentTallies + 1), 1);
}

TEST_F(PreferencesReportFigures, NoUnitsSaysSoAndGivesNoFigures) {
  fixtures::SetUnits({});
  platform::driver::ClearShownMessageBoxes();
  // Build would report the message box as a failure, so the report is called directly here.
  EXPECT_FALSE(reports::BuildPreferencesReport().has_value());
  ASSERT_EQ(platform::driver::ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(platform::driver::ShownMessageBoxes()[0].text, "No hay unidades");
}

}  // namespace
}  // namespace apptest
