// The figures of the mixed-classes window over a small school: group-value
// sums against teachers per cell, the categories of a cell's units, the
// totals, the green and blue cells and the summary statistics.
#include <gtest/gtest.h>

#include <vector>

#include "model/model.h"
#include "model/records/cell_tables.h"
#include "model/records/group_value.h"
#include "reports/reports.h"
#include "tests/fixtures/school_builder.h"

namespace {

using fixtures::EntryWords;
using fixtures::UnitSpec;

// Groups G1, G2 (value 0.5), G3 (1.0), a multiple group M, a fictitious
// group F; teachers T1-T3 (index 0 stays "no teacher") and a fictitious FT.
struct MixedSchool {
  // Each field keeps the index returned when its element was added; the tests use these to write
  // unit entries and to choose groups.
  int subject, g1, g2, g3, multiple, fictitious;
  int t1, t2, t3, fictitiousTeacher;
};

MixedSchool NewMixedSchool() {
  fixtures::NewSchool(5, 6, 7);
  MixedSchool s{};
  s.subject = fixtures::AddElement(model::kSubjects, "MAT", "Matemáticas");
  s.g1 = fixtures::AddGroup("1A");
  s.g2 = fixtures::AddGroup("1B");
  s.g3 = fixtures::AddGroup("2A");
  s.multiple = fixtures::AddGroup("M12");
  s.fictitious = fixtures::AddGroup("FIC");
  // This placeholder has to be added before T1 so that it takes index 0. An entry with teacher 0
  // then means that nobody teaches it.
  fixtures::AddElement(model::kTeachers, "---", "Sin profesor");
  s.t1 = fixtures::AddElement(model::kTeachers, "T1", "Uno");
  s.t2 = fixtures::AddElement(model::kTeachers, "T2", "Dos");
  s.t3 = fixtures::AddElement(model::kTeachers, "T3", "Tres");
  s.fictitiousTeacher = fixtures::AddElement(model::kTeachers, "FT", "Ficticio");
  fixtures::MakeMultipleGroup(s.multiple, 2);
  // An element becomes fictitious through the level byte of its record, so group and teacher are
  // set up the same way.
  model::ElementRecordAt(model::kGroups, s.fictitious)[model::kLevelByteOffset] = model::kFictitiousLevel;
  model::ElementRecordAt(model::kTeachers, s.fictitiousTeacher)[model::kLevelByteOffset] = model::kFictitiousLevel;
  model::SetGroupValue(s.g1, 0.5f);
  model::SetGroupValue(s.g2, 0.5f);
  model::SetGroupValue(s.g3, 1.0f);
  return s;
}

// Call this after SetUnits, because the flags are sized from the unit count. The cell table
// belongs to the model and not to the returned state, so it is cleared here to keep green and blue
// bits of an earlier test out of the counts.
reports::MixedClassState ChoosingAll(std::initializer_list<int> groups) {
  model::MixedClassesCellTable().fill(0);
  reports::MixedClassState state;
  for (int g : groups) reports::SetMixedGroupChosen(g, true);
  // Units are numbered from 1, hence the extra element; a flag of 1 is the starting value, and a
  // test sets 0 for a unit it wants treated as still to place.
  state.formatFlags.assign(model::UnitCount() + 1, 1);
  return state;
}

int At(int day, int period) { return model::MakePlacement(day, period); }

TEST(MixedClassCells, SumsGroupValuesOnceAndCountsTeachersOfChosenRuns) {
  const MixedSchool s = NewMixedSchool();
  // A group counts once per unit however many entries name it: unit 2 has G3 twice but adds 1.0,
  // with two teachers. An entry without groups belongs to the run of the entry after it, so in
  // unit 6 both T1 and T2 count for G2, with a sum of 0.5.
  fixtures::SetUnits({
      UnitSpec(At(0, 0), {EntryWords{0, s.subject, s.t1, {s.g1, s.g2}}}),                    // 1: S 1.0, T 1
      UnitSpec(At(0, 1), {EntryWords{0, s.subject, s.t1, {s.g3}}, EntryWords{0, s.subject, s.t2, {s.g3}}}),  // 2: S 1.0, T 2
      UnitSpec(At(0, 2), {EntryWords{0, s.subject, s.t3, {s.g3}}, EntryWords{0, s.subject, s.t2, {s.g1}}}),  // 3: only g1's run
      UnitSpec(At(0, 3), {EntryWords{0, s.subject, s.t1, {s.multiple, s.fictitious}}}),       // 4: T only
      UnitSpec(At(0, 4), {EntryWords{0, s.subject, s.fictitiousTeacher, {s.g1}},
                          EntryWords{0, s.subject, 0, {s.g1}}}),                              // 5: S only
      UnitSpec(At(1, 0), {EntryWords{0, s.subject, s.t1, {}}, EntryWords{0, s.subject, s.t2, {s.g2}}}),  // 6: a run of two
  });
  reports::MixedClassState state = ChoosingAll({s.g1, s.g2, s.g3, s.multiple, s.fictitious});
  struct Case {
    int day, period;
    float sum;
    int teachers;
  };
  for (const Case c : {Case{0, 0, 1.0f, 1}, Case{0, 1, 1.0f, 2}, Case{0, 2, 1.5f, 2}, Case{1, 0, 0.5f, 2}}) {
    const reports::MixedCellValue v = reports::EvaluateMixedCell(state, c.day, c.period, nullptr);
    EXPECT_FLOAT_EQ(v.sum, c.sum) << c.day << "," << c.period;
    EXPECT_EQ(v.teachers, c.teachers) << c.day << "," << c.period;
  }
  // The choice of groups is kept outside the state, so the same state gives new figures at once.
  // In cell (0,2) the sum falls from 1.0 + 0.5 to 0.5, and T3 goes with G3.
  reports::SetMixedGroupChosen(s.g3, false);
  // An unchosen group brings nothing, its teacher included.
  const reports::MixedCellValue onlyG1 = reports::EvaluateMixedCell(state, 0, 2, nullptr);
  EXPECT_FLOAT_EQ(onlyG1.sum, 0.5f);
  EXPECT_EQ(onlyG1.teachers, 1);
  // Unit 2 has only G3, so both its teachers disappear.
  EXPECT_EQ(reports::EvaluateMixedCell(state, 0, 1, nullptr).teachers, 0);
  // Multiple and fictitious groups add no value; a fictitious teacher or none adds no count.
  const reports::MixedCellValue multipleOnly = reports::EvaluateMixedCell(state, 0, 3, nullptr);
  EXPECT_FLOAT_EQ(multipleOnly.sum, 0.0f);
  EXPECT_EQ(multipleOnly.teachers, 1);
  const reports::MixedCellValue noTeacher = reports::EvaluateMixedCell(state, 0, 4, nullptr);
  EXPECT_FLOAT_EQ(noTeacher.sum, 0.5f);
  EXPECT_EQ(noTeacher.teachers, 0);
}

TEST(MixedClassCells, UnitsFallIntoTheirCategories) {
  const MixedSchool s = NewMixedSchool();
  // Units are numbered in this order from 1. Number 5 carries the invalid bit and 6 lies in
  // another period, so neither may appear in the lists or figures of cell (2,0).
  fixtures::SetUnits({
      UnitSpec(At(2, 0), {EntryWords{0, s.subject, s.t1, {s.g1, s.g2}}}),
      UnitSpec(At(2, 0), {EntryWords{0, s.subject, s.t1, {s.g3}}, EntryWords{0, s.subject, s.t2, {s.g3}}}),
      UnitSpec(At(2, 0), {EntryWords{0, s.subject, s.t3, {s.g3}}, EntryWords{0, s.subject, s.t2, {s.g3}}}),
      UnitSpec(At(2, 0), {EntryWords{0, s.subject, s.t1, {s.multiple}}}),
      UnitSpec(At(2, 0) | model::kUnitInvalidBit, {EntryWords{0, s.subject, s.t1, {s.g1}}}),
      UnitSpec(At(2, 1), {EntryWords{0, s.subject, s.t1, {s.g1}}}),
      UnitSpec(At(2, 0), {EntryWords{0, s.subject, s.t3, {}}}),
  });
  reports::MixedClassState state = ChoosingAll({s.g1, s.g2, s.g3, s.multiple});
  // Units 2 and 3 have the same shape, one group with two teachers; only this cleared flag moves
  // unit 3 to the list of units to place.
  state.formatFlags[3] = 0;
  reports::MixedCellUnits units;
  const reports::MixedCellValue v = reports::EvaluateMixedCell(state, 2, 0, &units);
  EXPECT_EQ(units[reports::kNotMixedUnits], std::vector<int>{1});
  EXPECT_EQ(units[reports::kMixedUnits], std::vector<int>{2});
  EXPECT_EQ(units[reports::kMixedUnitsToPlace], std::vector<int>{3});
  EXPECT_EQ(units[reports::kUnitsWithoutGroup], std::vector<int>{4});
  // Units 1, 2 and 3 add 1.0 each, so G3 counts again for each unit that has it. The teachers are
  // 1 + 2 + 2, plus 1 from unit 4, whose multiple group has no value.
  EXPECT_FLOAT_EQ(v.sum, 3.0f);
  EXPECT_EQ(v.teachers, 6);
  // The classes without group count once they are chosen.
  reports::SetMixedGroupChosen(reports::MixedWithoutGroupIndex(), true);
  // Unit 7 has no group at all and brings T3 as the seventh teacher. The lists passed in are
  // started afresh: unit 4 appears once although the same object was filled before.
  EXPECT_EQ(reports::EvaluateMixedCell(state, 2, 0, &units).teachers, 7);
  EXPECT_EQ(units[reports::kUnitsWithoutGroup], (std::vector<int>{4, 7}));
}

TEST(MixedClassCells, TotalsAndMarkedCells) {
  const MixedSchool s = NewMixedSchool();
  fixtures::SetUnits({
      UnitSpec(At(0, 0), {EntryWords{0, s.subject, s.t1, {s.g3}}, EntryWords{0, s.subject, s.t2, {s.g3}}}),
      UnitSpec(At(0, 1), {EntryWords{0, s.subject, s.t1, {s.g1}}}),
      UnitSpec(At(3, 1), {EntryWords{0, s.subject, s.t3, {s.g1, s.g2}}}),
      UnitSpec(At(4, 5), {EntryWords{0, s.subject, s.t3, {s.g3}}}),
  });
  reports::MixedClassState state = ChoosingAll({s.g1, s.g2, s.g3});
  reports::ComputeMixedClassTotals(state);
  // Five days and six periods, each with one more element at the end for the total of the week.
  ASSERT_EQ(state.dayTotals.size(), 6u);
  ASSERT_EQ(state.periodTotals.size(), 7u);
  // Day 0 adds G3 from the first unit and G1 from the second, 1.0 + 0.5, with 2 + 1 teachers.
  EXPECT_FLOAT_EQ(state.dayTotals[0].sum, 1.5f);
  EXPECT_EQ(state.dayTotals[0].teachers, 3);
  EXPECT_EQ(state.periodTotals[1].teachers, 2);
  // Period 1 collects across days: 0.5 on day 0 and 1.0 on day 3.
  EXPECT_FLOAT_EQ(state.periodTotals[1].sum, 1.5f);
  EXPECT_FLOAT_EQ(state.dayTotals[5].sum, 3.5f);
  // Both final elements cover the same cells, so summing by day or by period must agree.
  EXPECT_EQ(state.dayTotals[5].teachers, state.periodTotals[6].teachers);
  EXPECT_EQ(state.largestTeachers, 2);

  std::vector<std::uint8_t> cells(30, 0);
  // Cells are indexed as day * 6 + period. These three hold 2, 1 and 1 teachers, which makes the 4
  // expected in green.
  cells[0 * 6 + 0] = cells[0 * 6 + 1] = cells[3 * 6 + 1] = 1;
  reports::MarkMixedCells(state, cells.data(), static_cast<int>(cells.size()), model::kMixedGreenCell);
  EXPECT_EQ(state.greenTeachers, 4);
  EXPECT_EQ(state.blueTeachers, 0);
  std::vector<std::uint8_t> blue(30, 0);
  blue[4 * 6 + 5] = 1;
  reports::MarkMixedCells(state, blue.data(), static_cast<int>(blue.size()), model::kMixedBlueCell);
  EXPECT_EQ(state.blueTeachers, 1);
  // Choosing again clears the bit on the cells no longer chosen.
  cells.assign(30, 0);
  cells[3 * 6 + 1] = 1;
  // The array is the whole new choice for this colour, not an addition to the old one; only cell
  // 19 stays green. The blue bit of cell 29 is left alone, as the last count shows.
  reports::MarkMixedCells(state, cells.data(), static_cast<int>(cells.size()), model::kMixedGreenCell);
  EXPECT_EQ(state.greenTeachers, 1);
  EXPECT_EQ(model::MixedClassesCellTable()[0] & model::kMixedGreenCell, 0);
  // A change of groups changes the counts.
  reports::SetMixedGroupChosen(s.g1, false);
  reports::SetMixedGroupChosen(s.g2, false);
  // The counts stored in the state do not follow a change of groups by themselves, so they have to
  // be counted again. Cell 19 has only G1 and G2 and drops to 0, while the blue cell has G3 and
  // keeps its teacher.
  reports::CountMarkedCellTeachers(state);
  EXPECT_EQ(state.greenTeachers, 0);
  EXPECT_EQ(state.blueTeachers, 1);
}

TEST(MixedClassCells, SharesShowOnlyWhenBothArePositive) {
  // The share is the first number over the sum of both: 1 / (1 + 3) is 25%. A zero on either side
  // gives an empty text instead of 0% or 100%.
  EXPECT_EQ(reports::MixedShareText(1, 3), " - 25.00%");
  EXPECT_EQ(reports::MixedShareText(3, 1), " - 75.00%");
  EXPECT_EQ(reports::MixedShareText(0, 3), "");
  EXPECT_EQ(reports::MixedShareText(3, 0), "");
}

TEST(MixedClassCells, SummaryMeanAndVariance) {
  const std::vector<int> teachers{1, 2, 2, 3};
  EXPECT_EQ(reports::CountCellsWithTeachers(teachers, 2), 2);
  EXPECT_EQ(reports::CountCellsWithTeachers(teachers, 0), 0);
  // The starting values of -1 cannot be mistaken for results.
  double mean = -1, variance = -1;
  ASSERT_TRUE(reports::MeanAndVarianceOfTeachers(teachers, &mean, &variance));
  EXPECT_DOUBLE_EQ(mean, 2.0);
  // The squared distances from the mean are 1, 0, 0 and 1, divided by all four values and not by
  // three. An empty list has no mean, so the call reports false.
  EXPECT_DOUBLE_EQ(variance, 0.5);
  EXPECT_FALSE(reports::MeanAndVarianceOfTeachers({}, &mean, &variance));
}

}  // namespace
