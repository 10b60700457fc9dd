// The figures of "Valores de los profesores" as the window opened from
// "Resultados" computes them: per scenario a small week, Ana's classes and
// conditions, and the figure and mark of one column.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editor_fixture.h"
#include "model/records/teacher_conditions.h"
#include "reports/reports.h"

namespace apptest {
namespace {

constexpr int kBandFlags = 8730;             // per period: bit 2 + b, the period lies in band b
constexpr int kDoublePairWord = 118;         // + pair: high byte, the paired band + 1
constexpr int kGapBaseWord = 86;             // the base of "Mínimo III": 1 = the weekly gap limit
constexpr std::uint16_t kMark = reports::kValueMark;

// Gives the grid column of a condition's code, so the cases can name the code and don't depend on
// the order of the columns.
int ValueColumn(int code) { return reports::IndexInValueColumnList(code); }

class TeacherValuesTest : public StartedShellTest {
 protected:
  // The window is not opened here: each test first sets its conditions and then calls Open, which
  // has the figures computed from them.
  void SetUp() override {
    StartedShellTest::SetUp();
    w_ = NewWeek();
  }
  void TearDown() override {
    if (Work() != platform::kNoWindow) platform::DestroyAppWindow(Work());
    StartedShellTest::TearDown();
  }
  // Ana's classes of group A at the cells, in the subject; the window opened.
  void Open(const std::vector<int>& cells, int subject) {
    std::vector<UnitSpec> units;
    // One unit per cell, each with the same room, teacher and group, so the cells alone decide
    // gaps, runs and days.
    for (const int c : cells) units.push_back(UnitSpec(c, {EntryWords{w_.room, subject, w_.ana, {w_.groupA}}}));
    fixtures::SetUnits(units);
    app::UpdateMainMenuState();
    ASSERT_TRUE(platform::driver::ChooseMenuItem(main_, reports::kTeacherValuesCommand));
    platform::DispatchPending();
    ASSERT_NE(Work(), platform::kNoWindow);
  }
  static WindowHandle Work() { return services::ShellState().workWindow; }
  // The row is the teacher's record number, not its place on screen; the figures are found the
  // same way whatever the order of the rows.
  static std::uint16_t Value(int teacher, int column) { return reports::CurrentReportGrid().At(teacher, column); }
  Week w_;
};

// setUp runs on a new week before the window opens; expected is the whole word, the figure
// together with kMark when the condition is broken.
struct FigureCase {
  std::string name;
  std::function<void(const Week&)> setUp;
  std::vector<int> cells;
  int column;
  std::uint16_t expected;
};

TEST_F(TeacherValuesTest, FiguresAndMarksFollowTheTimetableAndTheConditions) {
  const auto dayLimit = [](int days) {
    // The number is captured by value because the function returned outlives the call to dayLimit.
    return [days](const Week& w) { model::SetTeacherCondition(w.ana, 82, days); };
  };
  // Period 0 in bands 1 and 2 (a pair that overlaps), periods 1 and 2 in
  // bands 3 and 4 (a pair that does not).
  const auto bands = [](const Week& w) {
    // Bands count from 0 in the flags: 4 is bit 2, the first band, and 8, 16 and 32 are the next
    // three.
    model::Parameters()[kBandFlags + 0] |= 4 | 8;
    model::Parameters()[kBandFlags + 1] |= 16;
    model::Parameters()[kBandFlags + 2] |= 32;
    // SetParameterWord takes a byte offset, twice the word's number. The high byte 2 names the
    // second band and, for the other pair, 4 names the fourth.
    model::SetParameterWord(2 * kDoublePairWord, 2 << 8);
    model::SetParameterWord(2 * (kDoublePairWord + 1), 4 << 8);
    // 0x8F clears bits 4 to 6 and keeps the rest, so a single day with classes in both bands
    // already breaks the condition.
    for (const int pairByte : {179, 181}) model::TeacherRecord(w.ana)[pairByte] &= 0x8F;  // no day in both bands allowed
  };
  const auto gapBase = [](const Week& w) {
    // With the base taken from the weekly limit of 2, classes in periods 0 and 3 leave 2 gaps and
    // are within it. Adding a day with periods 0 and 2 makes 3 gaps: 3 against the weekly limit,
    // and 1 above the base, each marked.
    model::SetParameterWord(2 * kGapBaseWord, 1);
    model::SetTeacherCondition(w.ana, 81, 2);
    model::SetTeacherCondition(w.ana, 114, 0);
  };
  // For the least day, three days with 2, 1 and 3 classes meet the limit of 3 and give 1; with
  // classes on only two days there is one free day more and the figure is 0.
  const std::vector<FigureCase> cases = {
      {"one shift: no morning minimum", [](const Week& w) { model::SetTeacherCondition(w.ana, 100, 3); }, {At(0, 0), At(1, 0)},
       ValueColumn(100), 0},
      {"one shift: no afternoon minimum", [](const Week& w) { model::SetTeacherCondition(w.ana, 101, 2); }, {At(0, 0)}, ValueColumn(101), 0},
      {"free days within the limit: the least day", dayLimit(3), {At(0, 0), At(0, 1), At(1, 0), At(2, 0), At(2, 1), At(2, 2)},
       ValueColumn(84), 1},
      {"one free day more: 0", dayLimit(3), {At(0, 0), At(0, 1), At(1, 0)}, ValueColumn(84), 0},
      {"overlapping bands: 0 and no mark", bands, {At(0, 0), At(1, 0)}, ValueColumn(136), 0},
      {"the other pair still counts", bands, {At(0, 1), At(0, 2)}, ValueColumn(137), 1 | kMark},
      {"daily gaps within the base", gapBase, {At(0, 0), At(0, 3)}, ValueColumn(123), 0},
      {"daily gaps above the base", gapBase, {At(0, 0), At(0, 3), At(1, 0), At(1, 2)}, ValueColumn(123), 1 | kMark},
      {"weekly gaps above the limit", gapBase, {At(0, 0), At(0, 3), At(1, 0), At(1, 2)}, ValueColumn(81), 3 | kMark},
      {"gaps above the base", gapBase, {At(0, 0), At(0, 3), At(1, 0), At(1, 2)}, ValueColumn(122), 1 | kMark},
      {"days with classes", dayLimit(1), {At(0, 0), At(3, 0)}, ValueColumn(82), 2 | kMark},
      {"the most classes of a day", [](const Week&) {}, {At(0, 0), At(0, 1), At(2, 4)}, ValueColumn(90), 2},
  };
  for (const FigureCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Conditions and parameters set by one scenario must not count in the next, so each begins
    // with a new week.
    w_ = NewWeek();
    c.setUp(w_);
    Open(c.cells, w_.mat);
    EXPECT_EQ(Value(w_.ana, c.column), c.expected);
    // Closed within the loop so that the next scenario opens its own window and computes its own
    // figures.
    platform::DestroyAppWindow(Work());
  }
}

TEST_F(TeacherValuesTest, ALongRunOfComplementaryClassesIsMarkedAboveTheTeachersMaximum) {
  // Bit 2 of byte 145 makes the subject complementary. Five such classes in a row against a
  // maximum of 2 give 5 with the mark in column 0.
  model::SubjectRecord(w_.len)[145] |= 0x04;
  model::SetTeacherCondition(w_.ana, 109, 2);
  Open({At(0, 0), At(0, 1), At(0, 2), At(0, 3), At(0, 4)}, w_.len);
  EXPECT_EQ(Value(w_.ana, 0), 5 | kMark);
  EXPECT_EQ(Value(w_.lui, 0), 0);
}

TEST_F(TeacherValuesTest, TeachersWithoutClassesShowZerosAndNoMarksAndRecordZeroStaysFirst) {
  // Set before the window opens, which takes up the saved order. It outlives the window, so the
  // test puts it back to 0 at its end.
  reports::SetSavedValuesOrder(1 | reports::kDescendingOrder);
  Open({At(0, 0), At(0, 2), At(1, 3)}, w_.mat);
  const reports::ReportGrid& g = reports::CurrentReportGrid();
  EXPECT_EQ(g.rowKeys.front(), 0) << "record 0 first even in a descending order";
  for (int c = 0; c < reports::kValueColumns; ++c) {
    EXPECT_EQ(Value(0, c), 0) << c;
    // Only the mark is checked over all columns: a teacher without classes may have a figure other
    // than 0, as the distances use 15 for none. The codes listed below are those that must be 0.
    EXPECT_EQ(Value(w_.pep, c) & kMark, 0) << c;
  }
  for (const int code : {109, 81, 122, 102, 114, 123, 73, 82, 84, 86, 87, 80, 90, 103, 92, 96, 6, 7, 8}) {
    EXPECT_EQ(Value(w_.pep, ValueColumn(code)), 0) << code;
  }
  EXPECT_EQ(Value(w_.ana, ValueColumn(82)), 2) << "two days with classes";
  // Periods 0 and 2 on the first day and one class on the second: 3 classes + 1 gap = 4.
  EXPECT_EQ(Value(w_.ana, ValueColumn(102)), 4) << "three classes and the gap between the first two";
  const int totals = g.TotalsRow();
  // The total adds up the teachers' days, and Ana's two are the only ones.
  EXPECT_EQ(Value(totals, ValueColumn(82)), 2);
  reports::SetSavedValuesOrder(0);
}

// columns must be in ascending order, since the test collects them from column 0 upwards and
// compares the two lists as they stand.
struct SetConditionCase {
  std::string name;
  std::function<void(int teacher)> set;
  std::vector<int> columns;
};

// "Columnas con valores no defecto en profesores": the columns a teacher's
// condition away from its default brings in, and none for the defaults.
TEST_F(TeacherValuesTest, AConditionAwayFromItsDefaultBringsInItsColumns) {
  const std::vector<SetConditionCase> cases = {
      {"defaults", [](int) {}, {}},
      {"complementary run", [](int t) { model::SetTeacherCondition(t, 109, 3); }, {0}},
      {"daily gaps: the gap columns", [](int t) { model::SetTeacherCondition(t, 114, 2); }, {2, 3, 5, 6}},
      {"type changes below the periods", [](int t) { model::SetTeacherCondition(t, 80, 5); }, {ValueColumn(80)}},
      {"double days below the days", [](int t) { model::TeacherRecord(t)[181] = 2 << 4; }, {15}},
      {"minimum per day", [](int t) { model::SetTeacherCondition(t, 84, 2); }, {ValueColumn(84)}},
  };
  for (const SetConditionCase& c : cases) {
    SCOPED_TRACE(c.name);
    w_ = NewWeek();
    // One teacher away from the defaults is enough to bring a column in, so only Pep is changed
    // and all others keep the new week's values.
    c.set(w_.pep);
    std::vector<int> set;
    for (int column = 0; column < reports::kValueColumns; ++column) {
      if (reports::AnyTeacherHasConditionSet(column)) set.push_back(column);
    }
    EXPECT_EQ(set, c.columns);
  }
}

}  // namespace
}  // namespace apptest
