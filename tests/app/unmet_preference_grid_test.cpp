// The grid of unmet preferences over the editor's working timetable: the
// mark columns, the band shortfalls, the totals that leave the variant
// columns out; the sort of its rows and writing their order into the data.
#include <gtest/gtest.h>

#include <vector>

#include "unmet_grid_fixture.h"

namespace apptest {
namespace {

// Places Ana's two classes, fills the one shared report grid for a kind and reads the figures back
// by element row and condition code. Marks and record bytes are set before the timetable is opened
// and the grid filled. Value finds its column through the kind the grid holds at that moment, so a
// fill for another kind replaces the earlier figures. The sorting and saving tests write values or
// row keys straight into the grid, which keeps them apart from the counting.
constexpr int kPeriodBands = 8730;  // per period: bit 2 + b, the period lies in band b

class UnmetPreferenceGridTest : public UnmetGridTest {
 protected:
  // Ana teaches Mathematics on Monday at the first and fourth periods.
  void OpenAna() { OpenAnaAt({At(0, 0), At(0, 3)}); }
};

TEST_F(UnmetPreferenceGridTest, CountsClassesOnMarkedCellsWithTheirVariantsOutsideTheTotals) {
  model::SetGridMark(model::AvailabilityGrid(model::TeacherRecord(w_.ana)), 0, 0, model::kMarkQuestion);
  model::SetGridMark(model::AvailabilityGrid(model::TeacherRecord(w_.ana)), 0, 3, model::kMarkNo);
  model::SetGridMark(model::AvailabilityGrid(model::TeacherRecord(w_.lui)), 0, 0, model::kMarkNo);  // no class there
  model::SetGridMark(model::AvailabilityGrid(model::SubjectRecord(w_.mat)), 0, 3, model::kMarkBang);
  OpenAna();

  reports::BuildPreferencesNotRespectedReport(model::kTeachers);
  EXPECT_EQ(Value(w_.ana, 1), 1);
  EXPECT_EQ(Value(w_.ana, 15), 1) << "the class is not fixed";
  EXPECT_EQ(Value(w_.ana, 3), 1);
  EXPECT_EQ(Value(w_.ana, 5), 1);
  EXPECT_EQ(Value(w_.ana, 2), 0);
  EXPECT_EQ(Value(w_.lui, 3), 0);
  EXPECT_EQ(Value(TotalsRow(), 1), 1);
  EXPECT_EQ(Value(TotalsRow(), 15), 1);
  // Codes 1, 15, 3 and 5 each hold 1 for Ana, but only two of the four are added up, so her total
  // is 2 and not 4.
  EXPECT_EQ(Value(w_.ana, reports::kTotalsCode), 2) << "the variant columns are not totalled";
  EXPECT_EQ(Value(TotalsRow(), reports::kTotalsCode), 2);

  reports::BuildPreferencesNotRespectedReport(model::kSubjects);
  // Both classes are Mathematics, but only the one in the fourth period lies on the subject's
  // mark, so one is counted.
  EXPECT_EQ(Value(w_.mat, 2), 1);
  EXPECT_EQ(Value(w_.mat, 1), 0);
  EXPECT_EQ(Value(w_.len, 2), 0);
  EXPECT_EQ(Value(TotalsRow(), reports::kTotalsCode), 1);
}

TEST_F(UnmetPreferenceGridTest, FirstRoomAndTeacherGetNoValues) {
  // Both rooms carry the same mark at the same cell; only the second holds Ana's class, and the
  // totals row must show 1, not 2.
  model::SetGridMark(model::AvailabilityGrid(model::RoomRecord(0)), 0, 0, model::kMarkQuestion);
  model::SetGridMark(model::AvailabilityGrid(model::RoomRecord(w_.room)), 0, 0, model::kMarkQuestion);
  OpenAna();
  reports::BuildPreferencesNotRespectedReport(model::kRooms);
  EXPECT_EQ(Value(w_.room, 1), 1);
  EXPECT_EQ(Value(0, reports::kTotalsCode), 0);
  EXPECT_EQ(Value(TotalsRow(), reports::kTotalsCode), 1);
}

TEST_F(UnmetPreferenceGridTest, CountsTheFreeDaysOfABandThatAreMissing) {
  model::Parameters()[kPeriodBands + 0] |= 4;  // band 1: the first period
  model::TeacherRecord(w_.ana)[179] = 5;       // free in band 1 every day
  OpenAna();
  reports::BuildPreferencesNotRespectedReport(model::kTeachers);
  // Monday's first-period class leaves Ana free in the band on four days; five are asked for, so 5
  // - 4 = 1 is missing.
  EXPECT_EQ(Value(w_.ana, 130), 1);
  EXPECT_EQ(Value(w_.lui, 130), 0);
  EXPECT_EQ(Value(TotalsRow(), 130), 1);
  // Clears the bit set above, so that the band does not stay in the parameters. EXPECT_ failures
  // do not end the test, so this line is still reached after one.
  model::Parameters()[kPeriodBands + 0] &= static_cast<std::uint8_t>(~4);
}

TEST_F(UnmetPreferenceGridTest, CountsClassesAndGapsAboveTheTeachersMaximum) {
  model::TeacherRecord(w_.ana)[165] = 3;  // two classes and two gaps on Monday
  model::TeacherRecord(w_.lui)[165] = 1;  // below 2: no maximum
  OpenAna();
  reports::BuildPreferencesNotRespectedReport(model::kTeachers);
  // Classes in periods 0 and 3 with gaps in 1 and 2 make 4 against a maximum of 3, an excess of 1.
  EXPECT_EQ(Value(w_.ana, 102), 1);
  EXPECT_EQ(Value(w_.lui, 102), 0);
  EXPECT_EQ(Value(TotalsRow(), 102), 1);
}

TEST_F(UnmetPreferenceGridTest, SortsRowsByAColumnKeepingTheFirstTeacherAndTiesInPlace) {
  OpenAna();
  reports::BuildPreferencesNotRespectedReport(model::kTeachers);
  reports::ReportGrid& g = reports::CurrentReportGrid();
  const int column = reports::IndexInKindByteList(model::kTeachers, 1);
  g.At(w_.ana, column) = 1;
  g.At(w_.pep, column) = 5;
  // Row 0 gets the largest value: sorted with the others, it would end up last in the ascending
  // case.
  g.At(0, column) = 9;
  // Teacher 1 stands for no teacher and has no value in the column.
  const std::int16_t ana = static_cast<std::int16_t>(w_.ana);
  const std::int16_t lui = static_cast<std::int16_t>(w_.lui);
  const std::int16_t pep = static_cast<std::int16_t>(w_.pep);
  struct Case {
    int order;
    std::vector<std::int16_t> rows;
  };
  // The order byte holds the column index plus one, which leaves 0 for the order of the elements
  // themselves. Teacher 1 and Lui have 0, Ana 1 and Pep 5. Descending gives Pep, Ana, 1, Lui: the
  // tied rows are not turned round.
  const std::vector<Case> cases = {
      {column + 1, {0, 1, lui, ana, pep}},
      {(column + 1) | reports::kDescendingOrder, {0, pep, ana, 1, lui}},
      {0, {0, 1, ana, lui, pep}},
      {reports::kDescendingOrder, {0, pep, lui, ana, 1}},
  };
  for (const Case& c : cases) {
    // The row keys are not reset between cases, so each sort starts from the order the previous
    // one left.
    g.orderByte = static_cast<std::uint8_t>(c.order);
    reports::SortGridRowKeys();
    EXPECT_EQ(g.rowKeys, c.rows) << c.order;
  }
  // Equal values keep the order the rows had.
  g.rowKeys = {0, pep, lui, 1, ana};
  g.orderByte = static_cast<std::uint8_t>(reports::IndexInKindByteList(model::kTeachers, 2) + 1);
  reports::SortGridRowKeys();
  EXPECT_EQ(g.rowKeys, (std::vector<std::int16_t>{0, pep, lui, 1, ana}));
}

TEST_F(UnmetPreferenceGridTest, TheRowOrderBecomesTheElementOrderOnlyAfterYes) {
  OpenAna();
  reports::BuildPreferencesNotRespectedReport(model::kTeachers);
  reports::ReportGrid& g = reports::CurrentReportGrid();
  g.rowKeys = {0, 1, static_cast<std::int16_t>(w_.pep), static_cast<std::int16_t>(w_.ana),
               static_cast<std::int16_t>(w_.lui)};
  const int hand = model::kHandOrderOffset + model::kTeachers;
  // Both are zeroed so that the checks below see only what saving the order sets.
  model::Model().header[hand] = 0;
  model::Model().modifiedFlags = 0;

  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo});
  reports::SaveReportOrderToData();
  // The grid already has Pep in row 2, while the data must still have Ana at that position.
  EXPECT_EQ(model::ElementAtOrderPosition(model::kTeachers, 2), w_.ana);
  EXPECT_EQ(model::Model().modifiedFlags, 0);
  EXPECT_EQ(model::Model().header[hand], 0);

  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  reports::SaveReportOrderToData();
  EXPECT_EQ(Boxes().back(), "¿Poner el orden actual en Datos?");
  for (int i = 0; i < 5; ++i) EXPECT_EQ(model::ElementAtOrderPosition(model::kTeachers, i), g.rowKeys[static_cast<std::size_t>(i)]);
  EXPECT_EQ(model::Model().modifiedFlags & 6, 6);
  EXPECT_EQ(model::Model().header[hand] & 0x80, 0x80);
}

TEST_F(UnmetPreferenceGridTest, FindsTheColumnOfACondition) {
  EXPECT_EQ(reports::IndexInKindByteList(model::kTeachers, reports::kTotalsCode), 67);
  EXPECT_EQ(reports::IndexInKindByteList(model::kSubjects, 248), 19);
  EXPECT_EQ(reports::IndexInKindByteList(model::kRooms, 66), 4);
  // A code the kind lacks gives 0, which is also the index of the first column, so a wrong code
  // passed to Value reads that column.
  EXPECT_EQ(reports::IndexInKindByteList(model::kRooms, 79), 0) << "no such column";
}

}  // namespace
}  // namespace apptest
