// "Posición/Orden" in the substitutions window: the searches of records
// with a fault, of a type, of a date and of an element, each moving the
// cursor to the cell that shows what was found.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/model.h"
#include "platform/testing/dialog_script.h"
#include "services/program_preferences.h"
#include "substitutions/record_faults.h"
#include "substitutions/substitution_searches.h"
#include "substitutions/substitutions.h"
#include "substitutions_window_fixture.h"
#include "ui/date_dialog.h"

namespace substitutiontest {
namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

// Drives the search commands of the substitutions window and reads back the record and column
// where the cursor ends. The window tests place absences, open the window with a chosen view, set
// a starting cell, script any dialog the command will open and then send it. A search starts from
// the cursor and leaves it on what it found, so repeated commands in one test depend on those
// before. Some finders are also called directly, to check their raw results.
constexpr int kDuplicateAbsence = 3392;
constexpr int kWithoutClass = 3393;
constexpr int kSearchType = 3398;
constexpr int kSearchDate = 3326;
constexpr int kSearchElement = 3321;
constexpr int kRoomSearchList = 302;
constexpr int kTeacherSearchList = 402;
constexpr int kSearchBackwardsBox = 600;
constexpr int kAllPeriods = substitutions::kViewSubjects | substitutions::kViewPeriodsWithoutClass;
// With subjects and every period shown, period p starts at column 3 + 2p
// and its substitute follows its subject.
constexpr int SubstituteColumn(int period) { return 4 + 2 * period; }

class SubstitutionSearchesTest : public SubstitutionsWindowTest {
 protected:
  void OpenWithView(int flags) {
    services::pref::SetByte(services::pref::kSubstitutionView, static_cast<std::uint8_t>(flags));
    ASSERT_TRUE(Open());
  }
  // The view's cursorColumn counts from the first visible column, so the scroll offset is added:
  // with firstColumn 3 and cursorColumn 5 the cursor is on column 8.
  static int CursorColumn() {
    const ui::ListViewState& v = substitutions::SubstitutionsWindow().view;
    return v.firstColumn + v.cursorColumn;
  }
};

// Records 1 and 2 are T1's absences of Monday; record 3 is T2's.
TEST_F(SubstitutionSearchesTest, ADuplicateAbsenceIsFoundFromTheFirstCellItselfAndFromLaterCellsTheNext) {
  SetClasses({Class(0, 0, s_.maths, T(1), {G(0)})});
  fixtures::AddAbsence(kMonday, T(1));
  fixtures::AddAbsence(kMonday, T(1));
  fixtures::AddAbsence(kMonday, T(2));
  OpenWithView(kAllPeriods);
  CursorTo(0, 0);
  Command(kDuplicateAbsence);
  EXPECT_EQ(substitutions::CursorRecord(), 1);
  EXPECT_EQ(CursorColumn(), 1) << "on the absent teacher";
  // The cursor is now on column 1 of record 1, so the search leaves that row and goes on to record
  // 2. Record 3 is T2's and matches nothing, so the third search finds no more.
  Command(kDuplicateAbsence);
  EXPECT_EQ(substitutions::CursorRecord(), 2);
  Command(kDuplicateAbsence);
  EXPECT_EQ(substitutions::CursorRecord(), 2) << "nothing after it";
  EXPECT_EQ(Texts().back(), "No se ha encontrado el dato");
}

// Both records share the date and the number 1, a teacher in one and a group in the other, so
// comparing numbers alone would pair them; -1 means no duplicate.
TEST_F(SubstitutionSearchesTest, AnAbsenceAndAnExcursionWithTheSameNumberAreNoDuplicates) {
  const int absence = fixtures::AddAbsence(kMonday, 1);
  const int excursion = fixtures::AddExcursion(kMonday, 1, {0});
  EXPECT_EQ(substitutions::FindDuplicateAbsence(absence), -1);
  EXPECT_EQ(substitutions::FindDuplicateAbsence(excursion), -1);
}

// T1 teaches maths at period 0 and gives the guard duty, a substitute
// subject, at period 2; T3 is named at both.
TEST_F(SubstitutionSearchesTest, ASubstituteWhereTheClassNeedsNobodyIsFoundWithoutClass) {
  SetClasses({Class(0, 0, s_.maths, T(1), {G(0)}), Class(0, 2, s_.guard, T(1), {G(0)})});
  fixtures::SetSubstituteSubjects({{s_.guard, 0}});
  // Each list gives the substitutes by period, 0 for none. T3 covers maths at period 0 and is
  // passed over there, while the guard at period 2 needs nobody. In record 2, T1's word also has
  // bit 15 set, which must not hide him from the search.
  fixtures::AddAbsence(kMonday, T(1), {T(3), 0, T(3)});
  fixtures::AddAbsence(kMonday, T(2), {0, T(1) | 0x8000});
  OpenWithView(kAllPeriods);
  CursorTo(0, 0);
  Command(kWithoutClass);
  EXPECT_EQ(substitutions::CursorRecord(), 1);
  EXPECT_EQ(CursorColumn(), SubstituteColumn(2));
  EXPECT_EQ(substitutions::CountColumnsToPeriod(1, 2), 7);
  Command(kWithoutClass);
  EXPECT_EQ(substitutions::CursorRecord(), 2) << "T2 has no class where T1 is named";
  EXPECT_EQ(CursorColumn(), SubstituteColumn(1));
}

// Without the subjects shown each period is one cell, its substitute: the
// search lands on the period found, and the next one goes on after it.
TEST_F(SubstitutionSearchesTest, WithoutSubjectsShownTheSearchLandsOnThePeriodFound) {
  SetClasses({Class(0, 0, s_.maths, T(1), {G(0)}), Class(0, 2, s_.guard, T(1), {G(0)}), Class(0, 3, s_.guard, T(1), {G(0)})});
  fixtures::SetSubstituteSubjects({{s_.guard, 0}});
  fixtures::AddAbsence(kMonday, T(1), {T(3), 0, T(3), T(3)});
  OpenWithView(substitutions::kViewPeriodsWithoutClass);
  CursorTo(0, 0);
  Command(kWithoutClass);
  EXPECT_EQ(substitutions::CursorRecord(), 1);
  EXPECT_EQ(CursorColumn(), 3 + 2) << "the cell of period 2";
  EXPECT_EQ(substitutions::CursorCell().period, 2);
  // From column 5 the search must advance one cell, not the two a period takes with subjects
  // shown: a step of two would reach column 7 and miss period 3 at column 6.
  Command(kWithoutClass);
  EXPECT_EQ(substitutions::CursorCell().period, 3) << "period 3 is not skipped";
}

TEST_F(SubstitutionSearchesTest, WithoutThePeriodsWithoutClassShownEverySearchRefusesAndStays) {
  fixtures::AddAbsence(kMonday, T(1));
  fixtures::AddAbsence(kMonday, T(1));
  OpenWithView(substitutions::kViewSubjects);
  CursorTo(1, 2);
  // The range takes in the duplicate, without-class and type searches; the date and element
  // commands, 3326 and 3321, lie outside it. The boxes are cleared each turn so that Texts() holds
  // one message.
  for (int command = 3392; command <= 3398; ++command) {
    platform::driver::ClearShownMessageBoxes();
    Command(command);
    EXPECT_EQ(Texts(), std::vector<std::string>{"Pulse May+Ctr+F2 para ver horas sin clase o utilice\nla opción correspondiente del menú Visión"})
        << command;
    EXPECT_EQ(substitutions::CursorRecord(), 2) << command;
    EXPECT_EQ(CursorColumn(), 2) << command;
  }
}

// Rows 1 to 6 hold one record a day from Monday 11 to Saturday 16, rows 3,
// 4 and 5 all of Wednesday.
TEST_F(SubstitutionSearchesTest, ABackwardDateSearchFromTheFirstCellStartsAtTheRowBefore) {
  // Records 3, 4 and 5 fall on Wednesday 13; they are rows 2 to 4 for CursorTo, which counts from
  // 0.
  for (int day : {11, 12, 13, 13, 13, 14}) fixtures::AddAbsence(Day(day), T(1));
  OpenWithView(kAllPeriods);
  // The dialog runs later, inside Command, so the day is captured by value. The backwards box
  // keeps its state between searches, so it is clicked only when it is off.
  const auto searchBack = [](int day) {
    OnDialog("PideFecha1", [day](DialogDriver& d) {
      d.SetText(ui::kDateDayField, std::to_string(day));
      d.SetText(ui::kDateMonthField, "11");
      d.SetText(ui::kDateYearField, "2024");
      if (!d.Checked(ui::kDateBackwardsBox)) d.Click(ui::kDateBackwardsBox);
      d.Click(1);
    });
  };
  CursorTo(4, 0);
  searchBack(13);
  Command(kSearchDate);
  EXPECT_EQ(substitutions::CursorRecord(), 4);
  CursorTo(4, 2);
  searchBack(13);
  Command(kSearchDate);
  EXPECT_EQ(substitutions::CursorRecord(), 5) << "from a later cell the row itself";
  CursorTo(0, 0);
  OnDialog("PideFecha1", [](DialogDriver& d) {
    EXPECT_EQ(d.Text(ui::kDateDayField), "13") << "the date searched last is offered";
    // The box is still ticked from the previous search, so this click clears it and the search
    // runs forward to record 3, the first of the 13th.
    d.Click(ui::kDateBackwardsBox);
    d.Click(1);
  });
  Command(kSearchDate);
  EXPECT_EQ(substitutions::CursorRecord(), 3);
  EXPECT_EQ(CursorColumn(), 0);
}

TEST_F(SubstitutionSearchesTest, TheTypeSearchLandsOnTheTypeOfTheNextRecordOfThatType) {
  fixtures::AddAbsence(kMonday, T(1), {}, 2);
  fixtures::AddExcursion(kMonday, G(0), {0});
  fixtures::AddAbsence(kMonday, T(2), {}, 2);
  OpenWithView(kAllPeriods);
  CursorTo(1, 0);
  OnDialog("ElijaTipoSust", [](DialogDriver& d) {
    EXPECT_EQ(d.SelectedRows(200), std::vector<int>{20}) << "an excursion starts at its line";
    d.ClickRow(200, 2);
    d.Click(110);
  });
  Command(kSearchType);
  EXPECT_EQ(substitutions::CursorRecord(), 3);
  EXPECT_EQ(CursorColumn(), 2);
}

// T1's maths class and T3 substituting it: the element search finds the
// substitute cells of T3 and the absent teacher cells of T1.
TEST_F(SubstitutionSearchesTest, TheElementSearchWalksTheCellsOfEachRow) {
  fixtures::AddElement(model::kRooms, "LAB", "Laboratorio");
  SetClasses({Class(0, 0, s_.maths, T(1), {G(0)}), Class(0, 1, s_.maths, T(1), {G(0)})});
  fixtures::AddAbsence(kMonday, T(1), {T(3), T(3)});
  fixtures::AddAbsence(kMonday, T(2));
  OpenWithView(substitutions::kViewSubjects);
  // Results count columns from 1 and use 0 for nothing found, so column 4 comes back as 5. The
  // starting column is left out: forward from 5 the answer is 7, and backwards from 5 there is no
  // earlier T3.
  EXPECT_EQ(substitutions::FindElementInRecordColumns(1, model::kTeachers, T(3), 0, false), SubstituteColumn(0) + 1);
  EXPECT_EQ(substitutions::FindElementInRecordColumns(1, model::kTeachers, T(3), SubstituteColumn(0) + 1, false),
            SubstituteColumn(1) + 1);
  EXPECT_EQ(substitutions::FindElementInRecordColumns(1, model::kTeachers, T(3), SubstituteColumn(0) + 1, true), 0);
  EXPECT_EQ(substitutions::FindElementInRecordColumns(1, model::kTeachers, T(1), 9, true), 2) << "the absent teacher";

  CursorTo(0, 0);
  OnDialog("ElijaBusqueda", [this](DialogDriver& d) {
    if (d.Checked(kSearchBackwardsBox)) d.Click(kSearchBackwardsBox);
    // List rows follow the element order, so the row is looked up, not taken from the element
    // number.
    d.ClickRow(kTeacherSearchList, model::OrderPositionOf(model::kTeachers, T(3)));
    d.Click(1);
  });
  Command(kSearchElement);
  EXPECT_EQ(CursorColumn(), SubstituteColumn(0));

  platform::driver::ClearShownMessageBoxes();
  OnDialog("ElijaBusqueda", [](DialogDriver& d) {
    d.ClickRow(kRoomSearchList, 0);
    d.Click(1);
  });
  Command(kSearchElement);
  EXPECT_EQ(Texts(), std::vector<std::string>{"Pulse Ctr+F2 para ver aulas o utilice\nla opción correspondiente del menú Visión"});
}

}  // namespace
}  // namespace substitutiontest
