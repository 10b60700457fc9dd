// The counts of "Totales de...": classes of each row element with each column
// element over the units or the blocks, entries that borrow the groups of a
// later entry, the level modes, the sort of the keys and the totals after a
// selection of rows.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "model/model.h"
#include "reports/reports.h"
#include "services/program_preferences.h"
#include "shell_fixture.h"
#include "model/lists/teacher_class_lists.h"
#include "tests/fixtures/school_builder.h"

namespace apptest {
namespace {

using fixtures::BlockSpec;
using fixtures::EntryWords;
using fixtures::UnitSpec;

// Subject MAT of four weekly sessions, groups 0..2, rooms "-" and A1,
// teachers "-" and T1..T9.
struct CrossSchool {
  int mat = 0;
  int room = 0;
};

// The tests write their expected cells with these keys: groups 0 to 2, room "-" as 0 and the
// teacher Tn as n. The order of adding therefore matters; an element put in between would shift
// the numbers.
CrossSchool NewCrossSchool() {
  fixtures::NewSchool(5, 6, 7);
  CrossSchool s;
  s.mat = fixtures::AddSubject("MAT", {1, 1, 1, 1});
  for (const char* g : {"1A", "1B", "2A"}) fixtures::AddGroup(g);
  fixtures::AddElement(model::kRooms, "-", "Sin aula");
  s.room = fixtures::AddElement(model::kRooms, "A1", "Aula 1");
  // A second "-" would move T1 to key 2, so one is added only if the school has no teacher yet.
  // The next line then fills up to ten: with "-" alone, 10 - 1 = 9 are added. The sort test relies
  // on the keys 0 to 9.
  if (model::ElementCountOfKind(model::kTeachers) == 0) fixtures::AddElement(model::kTeachers, "-", "Sin profesor");
  fixtures::AddNumbered(model::kTeachers, 10 - model::ElementCountOfKind(model::kTeachers), "T", "Profesor", 1);
  return s;
}

constexpr int kInvalid = 0x1000;
constexpr int kAllBlockMarks = 0xF000;

using Cell = std::tuple<int, int, int>;  // row key, column key, count

// One filling of the tables and its expected result. The cells are compared as a whole list, so a
// count in an unlisted cell fails; row and column totals are checked only at the indices given.
struct CrossCase {
  std::string what;
  int command;
  int source;
  std::vector<UnitSpec> units;
  std::vector<BlockSpec> blocks;
  std::vector<Cell> cells;                // every nonzero cell
  std::vector<std::pair<int, int>> rowTotals;     // index, total
  std::vector<std::pair<int, int>> columnTotals;  // index, total
  int grand;
};

class CrossTotalsCounts : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    school_ = NewCrossSchool();
  }
  void TearDown() override {
    reports::FreeCrossTotalsTables();
    ShellTest::TearDown();
  }
  // Turns the flat table back into keys: with a stride of 3, index 10 is row 10 / 3 = 3 and column
  // 10 % 3 = 1. The scan yields the cells by row and then by column, so expected lists must be
  // written in that order. An empty table gives an empty list without dividing by the stride.
  static std::vector<Cell> NonzeroCells() {
    const reports::CrossTotalsTables& t = reports::CrossTables();
    std::vector<Cell> cells;
    for (std::size_t i = 0; i < t.table.size(); ++i) {
      if (t.table[i] != 0) cells.emplace_back(static_cast<int>(i) / t.stride, static_cast<int>(i) % t.stride, t.table[i]);
    }
    return cells;
  }
  CrossSchool school_;
};

TEST_F(CrossTotalsCounts, EachClassCountsForItsRowAndColumnElements) {
  const int m = school_.mat;
  const int a1 = school_.room;
  // The command encodes both kinds, in steps of 4096 for the column kind and 16384 for the row
  // kind. With groups as 1 and teachers as 3 this is 1189 + 4096 + 49152 = 54437, the number other
  // tests use directly.
  const int teachersByGroups = 1189 + 4096 * model::kGroups + 16384 * model::kTeachers;
  const int teachersByRooms = 1189 + 4096 * model::kRooms + 16384 * model::kTeachers;
  // Entry words stand as room, subject, teacher, groups. In the borrowing case teachers 4 and 5
  // take groups 0 and 2 from teacher 6, and three teachers times two groups make 6. In the next
  // case teacher 7 finds no later list and stays at 0. With rooms as columns, room 0 counts like
  // any other.
  const std::vector<CrossCase> cases = {
      {"a valid unit counts for each of its groups, an invalid one not at all", teachersByGroups,
       reports::kCrossSourceUnits,
       {UnitSpec(0, {EntryWords{a1, m, 3, {1, 2}}}), UnitSpec(kInvalid, {EntryWords{a1, m, 3, {1, 2}}})},
       {},
       {{3, 1, 1}, {3, 2, 1}},
       {{3, 2}},
       {{1, 1}, {2, 1}},
       2},
      {"over blocks an entry weighs its subject's weekly sessions, whatever the header", teachersByGroups,
       reports::kCrossSourceBlocks,
       {},
       {BlockSpec{kAllBlockMarks, {EntryWords{a1, m, 3, {1}}}}},
       {{3, 1, 4}},
       {{3, 4}},
       {{1, 4}},
       4},
      {"an entry without groups counts under those of the next entry with groups", teachersByGroups,
       reports::kCrossSourceUnits,
       {UnitSpec(0, {EntryWords{a1, m, 4, {}}, EntryWords{a1, m, 5, {}}, EntryWords{a1, m, 6, {0, 2}}})},
       {},
       {{4, 0, 1}, {4, 2, 1}, {5, 0, 1}, {5, 2, 1}, {6, 0, 1}, {6, 2, 1}},
       {{4, 2}, {5, 2}, {6, 2}},
       {{0, 3}, {2, 3}},
       6},
      {"entries after the last group list count nowhere when groups are involved", teachersByGroups,
       reports::kCrossSourceUnits,
       {UnitSpec(0, {EntryWords{a1, m, 6, {0}}, EntryWords{a1, m, 7, {}}})},
       {},
       {{6, 0, 1}},
       {{6, 1}, {7, 0}},
       {{0, 1}},
       1},
      {"without groups every entry counts once", teachersByRooms,
       reports::kCrossSourceUnits,
       {UnitSpec(0, {EntryWords{a1, m, 6, {0}}, EntryWords{0, m, 7, {}}})},
       {},
       {{6, a1, 1}, {7, 0, 1}},
       {{6, 1}, {7, 1}},
       {{0, 1}, {a1, 1}},
       2},
  };
  for (const CrossCase& c : cases) {
    fixtures::SetUnits(c.units);
    fixtures::SetBlocks(c.blocks);
    // The command sets the whole settings, so the source has to follow it or it would be
    // overwritten.
    reports::CrossSettings() = reports::CrossSettingsOfCommand(c.command);
    reports::CrossSettings().source = c.source;
    ASSERT_TRUE(reports::FillCrossTotals()) << c.what;
    const reports::CrossTotalsTables& t = reports::CrossTables();
    EXPECT_EQ(NonzeroCells(), c.cells) << c.what;
    for (const auto& [i, total] : c.rowTotals) EXPECT_EQ(t.rowTotals[static_cast<std::size_t>(i)], total) << c.what;
    for (const auto& [i, total] : c.columnTotals) EXPECT_EQ(t.columnTotals[static_cast<std::size_t>(i)], total) << c.what;
    EXPECT_EQ(t.grandTotal, c.grand) << c.what;
  }
}

// Closing a timetable window drops the unit index, releasing the class-teacher
// tables the block index; the counts still read every record, not the first
// one each time.
TEST_F(CrossTotalsCounts, TheCountsReadEveryRecordAfterItsIndexWasDropped) {
  const int m = school_.mat;
  const int a1 = school_.room;
  const int teachersByGroups = 1189 + 4096 * model::kGroups + 16384 * model::kTeachers;
  // The two records of each source differ in teacher and group. Reading the first one twice would
  // give cell (3, 1) a count of 2 over the units, or 8 over the blocks, instead of two separate
  // cells.
  fixtures::SetUnits({UnitSpec(0, {EntryWords{a1, m, 3, {1}}}), UnitSpec(0, {EntryWords{a1, m, 4, {2}}})});
  fixtures::SetBlocks({BlockSpec{kAllBlockMarks, {EntryWords{a1, m, 3, {1}}}}, BlockSpec{kAllBlockMarks, {EntryWords{a1, m, 5, {0}}}}});
  const std::vector<std::tuple<std::string, int, std::function<void()>, std::vector<Cell>>> cases = {
      {"units after a timetable window closed", reports::kCrossSourceUnits, [] { model::FreeBaseTables(true); },
       {{3, 1, 1}, {4, 2, 1}}},
      {"blocks after the class-teacher tables were released", reports::kCrossSourceBlocks,
       [] { model::ReleaseClassTeacherTables(1); }, {{3, 1, 4}, {5, 0, 4}}},
  };
  for (const auto& [what, source, dropIndex, cells] : cases) {
    // The index goes just before the fill, so the fill itself has to cope without it.
    dropIndex();
    reports::CrossSettings() = reports::CrossSettingsOfCommand(teachersByGroups);
    reports::CrossSettings().source = source;
    ASSERT_TRUE(reports::FillCrossTotals()) << what;
    EXPECT_EQ(NonzeroCells(), cells) << what;
  }
}

// The tuples pin the kind numbers: 0 subjects, 1 groups, 2 rooms, 3 teachers. 6698 has the same
// two kinds as 54437 and differs by its level mode; it does not follow the sum that builds the
// other commands.
TEST_F(CrossTotalsCounts, CommandsNameTheirKinds) {
  const reports::CrossTotalsSettings subjectsByGroups = reports::CrossSettingsOfCommand(5285);
  EXPECT_EQ(std::tuple(subjectsByGroups.rowKind, subjectsByGroups.columnKind, subjectsByGroups.byLevels),
            std::tuple(0, 1, false));
  const reports::CrossTotalsSettings teachersByRooms = reports::CrossSettingsOfCommand(58533);
  EXPECT_EQ(std::tuple(teachersByRooms.rowKind, teachersByRooms.columnKind, teachersByRooms.byLevels),
            std::tuple(3, 2, false));
  const reports::CrossTotalsSettings levelsOfGroups = reports::CrossSettingsOfCommand(6698);
  EXPECT_EQ(std::tuple(levelsOfGroups.rowKind, levelsOfGroups.columnKind, levelsOfGroups.byLevels), std::tuple(3, 1, true));
}

// A class of a group of level 3 and second level 1 counts once under each
// level of its teacher, twice in the grand total; a second level beyond the
// table (a damaged record) counts only its first level.
TEST_F(CrossTotalsCounts, ByLevelsAClassCountsUnderItsGroupsFirstAndSecondLevel) {
  // Each level has two neighbouring columns in the table: 2 * level as first level, 2 * level + 1
  // as second. Group 1 counts in column 6 (level 3) and column 3 (second level 1); group 2 only in
  // column 0, since 200 lies past the table.
  model::SetLevel(model::ElementRecordAt(model::kGroups, 1), 3);
  model::SetElementSubLevel(model::kGroups, 1, 1);
  model::SetLevel(model::ElementRecordAt(model::kGroups, 2), 0);
  model::SetElementSubLevel(model::kGroups, 2, 200);
  // Teacher 3 has no groups and borrows {1, 2} from teacher 4; both then count under group 1
  // alone.
  fixtures::SetUnits({UnitSpec(0, {EntryWords{school_.room, school_.mat, 3, {}}, EntryWords{school_.room, school_.mat, 4, {1, 2}}}),
                      UnitSpec(0, {EntryWords{school_.room, school_.mat, 5, {2}}})});
  reports::CrossSettings() = reports::CrossSettingsOfCommand(6698);
  ASSERT_TRUE(reports::FillCrossTotals());
  const reports::CrossTotalsTables& t = reports::CrossTables();
  const int s = reports::kLevelStride;
  EXPECT_EQ(NonzeroCells(), (std::vector<Cell>{{3, 3, 1}, {3, 6, 1}, {4, 3, 1}, {4, 6, 1}, {5, 0, 1}}))
      << "only the first group of the list counts";
  EXPECT_EQ(t.stride, s);
  // Row totals are split the same way: 6 and 7 are the first-level and second-level totals of
  // teacher 3.
  EXPECT_EQ(std::tuple(t.rowTotals[6], t.rowTotals[7]), std::tuple(1, 1));
  EXPECT_EQ(std::tuple(t.columnTotals[6], t.columnTotals[3], t.columnTotals[0]), std::tuple(2, 2, 1));
  EXPECT_EQ(std::tuple(t.grandTotal, t.firstLevelTotal, t.secondLevelTotal), std::tuple(5, 3, 2));
  EXPECT_EQ(reports::CurrentReportGrid().ColumnCount(), reports::kShownLevels);
  // The view can change without filling the tables again. Columns are now asked for as plain
  // levels: teacher 3 has 1 under level 3 as first level and 1 under level 1 as second, together
  // the row total of 2.
  services::pref::SetByte(reports::kPrefLevelView, reports::kLevelViewFirst);
  EXPECT_EQ(reports::CrossCellValue(3, 3), 1);
  EXPECT_EQ(reports::CrossCellValue(3, 1), 0);
  services::pref::SetByte(reports::kPrefLevelView, reports::kLevelViewSecond);
  EXPECT_EQ(reports::CrossCellValue(3, 1), 1);
  services::pref::SetByte(reports::kPrefLevelView, reports::kLevelViewBoth);
  EXPECT_EQ(reports::CrossKeyTotal(reports::kSortRows, 3), 2);
}

// Teachers 2 and 5 give classes; the others tie at 0.
TEST_F(CrossTotalsCounts, SortingByTotalKeepsDisplayOrderAmongEqualTotalsAndDescendingReversesIt) {
  const EntryWords two{school_.room, school_.mat, 2, {0}};
  fixtures::SetUnits({UnitSpec(0, {two}), UnitSpec(0, {two}), UnitSpec(0, {EntryWords{school_.room, school_.mat, 5, {1}}})});
  reports::CrossSettings() = reports::CrossSettingsOfCommand(54437);
  ASSERT_TRUE(reports::FillCrossTotals());
  struct SortCase {
    std::uint8_t flags;
    std::vector<std::int16_t> rows;
  };
  const std::vector<SortCase> cases = {
      {reports::kSortRowsByTotal, {0, 1, 3, 4, 6, 7, 8, 9, 5, 2}},
      {reports::kSortRowsByTotal | reports::kSortRowsDescending, {2, 5, 9, 8, 7, 6, 4, 3, 1, 0}},
      {reports::kSortRowsDescending, {9, 8, 7, 6, 5, 4, 3, 2, 1, 0}},
      {0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
  };
  for (const SortCase& c : cases) {
    // The flags are stored before the sort that uses them. A result must not depend on the order
    // the previous case left in the grid: flags 0 bring back display order after a descending one.
    services::pref::SetByte(reports::kPrefCrossSort, c.flags);
    reports::SortCrossKeys(reports::kSortRows);
    EXPECT_EQ(reports::CurrentReportGrid().rowKeys, c.rows) << int{c.flags};
  }
  // Groups 0, 1 and 2 total 2, 1 and 0, so the descending order is 0, 1, 2.
  services::pref::SetByte(reports::kPrefCrossSort, reports::kSortColumnsByTotal | reports::kSortColumnsDescending);
  reports::SortCrossKeys(reports::kSortColumns);
  EXPECT_EQ(reports::CurrentReportGrid().columnKeys, (std::vector<std::int16_t>{0, 1, 2}));
}

TEST_F(CrossTotalsCounts, AfterASelectionOfRowsTheTotalsCountOnlyTheShownRows) {
  std::vector<UnitSpec> units;
  // Each teacher gives one class, to group teacher % 3, so rows 1 and 4 fall in column 1 and row 5
  // in column 2.
  for (int teacher = 0; teacher < 10; ++teacher) units.push_back(UnitSpec(0, {EntryWords{school_.room, school_.mat, teacher, {teacher % 3}}}));
  fixtures::SetUnits(units);
  reports::CrossSettings() = reports::CrossSettingsOfCommand(54437);
  ASSERT_TRUE(reports::FillCrossTotals());
  EXPECT_EQ(reports::CrossTables().grandTotal, 10);
  reports::CurrentReportGrid().rowKeys = {1, 4, 5};
  // The totals follow the keys now in the grid: rows 1, 4 and 5 give 0, 2 and 1 by column, 3 in
  // all.
  reports::RecomputeCrossTotals();
  const reports::CrossTotalsTables& t = reports::CrossTables();
  EXPECT_EQ(t.columnTotals, (std::vector<int>{0, 2, 1}));
  EXPECT_EQ(t.grandTotal, 3);
  EXPECT_EQ(std::tuple(t.rowTotals[1], t.rowTotals[2]), std::tuple(1, 0)) << "a row not shown totals nothing";
  reports::CurrentReportGrid().columnKeys = {1};
  // With column 1 alone, only the classes of teachers 1 and 4 remain, hence 2. The reference t
  // shows the new total because it refers to the shared tables, not to a copy.
  reports::RecomputeCrossTotals();
  EXPECT_EQ(t.grandTotal, 2);
}

}  // namespace
}  // namespace apptest
