// "Seleccionar" in the substitutions window: the criteria chosen in their
// dialogs and the text that describes them in the title (each abbreviation
// in its five characters, blanks included, as the school stores it), the criterion of
// the cursor's element, and the stepping of the values with "Siguiente".
#include <gtest/gtest.h>

#include <string>

#include "model/model.h"
#include "platform/testing/dialog_script.h"
#include "platform/window.h"
#include "substitutions/substitutions.h"
#include "substitutions_window_fixture.h"

namespace substitutiontest {
namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

constexpr int kStart = 100;
constexpr int kAnd = 101;
constexpr int kOr = 102;  // "&o (Disyunción)"
constexpr int kCmdNext = 1273;
constexpr int kCmdNegate = 1381;

void AnswerJoin(int button) {
  OnDialog("PideTipoSel", [button](DialogDriver& d) { d.Click(button); });
}

class SubstitutionCriteriaTest : public SubstitutionsWindowTest {
 protected:
  // Records 1-4: T1 substituted by T3 on Monday, T2 by T4 on Monday, T1 by
  // T4 on Tuesday, and T5 twice on Tuesday.
  void SetUp() override {
    SubstitutionsWindowTest::SetUp();
    SetClasses({Class(0, 0, s_.maths, T(1), {G(0)}), Class(0, 0, s_.language, T(2), {G(1)}),
                Class(1, 0, s_.maths, T(1), {G(0)}), Class(1, 1, s_.maths, T(5), {G(2)})});
    fixtures::AddAbsence(kMonday, T(1), {T(3)});
    fixtures::AddAbsence(kMonday, T(2), {T(4)});
    fixtures::AddAbsence(kTuesday, T(1), {T(4)});
    fixtures::AddAbsence(kTuesday, T(5));
    fixtures::AddAbsence(kTuesday, T(5));
  }
  static std::string Title() { return platform::WindowTitle(substitutions::SubstitutionsWindowHandle()); }
  static std::vector<int> Shown() {
    std::vector<int> records;
    for (int i = 0; i < substitutions::SubstitutionListLength(); ++i) records.push_back(substitutions::SubstitutionAt(i));
    return records;
  }
  static std::int32_t Value(int slot) {
    return model::CriterionValue(substitutions::SubstitutionList().active.data(), slot);
  }
};

TEST_F(SubstitutionCriteriaTest, TheTitleDescribesTheCriteriaChosenInTheirDialogs) {
  ASSERT_TRUE(Open());
  ScriptElements(model::kTeachers, {T(3)});
  AnswerJoin(kStart);
  Command(3605);  // "Prof. sustituto..."
  EXPECT_EQ(Title().rfind("Sustituciones - Pr.Sustituto: T3    (", 0), 0u) << Title();
  EXPECT_EQ(Shown(), std::vector<int>{1});

  ScriptElements(model::kTeachers, {T(1), T(2)});
  AnswerJoin(kStart);
  Command(3603);  // "Profesor...": two teachers make one criterion
  EXPECT_EQ(Title(), "Sustituciones - Prof: T1   -T2   ");
  EXPECT_EQ(Shown(), (std::vector<int>{1, 2, 3}));

  ScriptElements(model::kTeachers, {T(1), T(4), T(5)});
  AnswerJoin(kAnd);
  Command(3603);  // three become selection mark 0 of the teachers
  EXPECT_EQ(Title(), "Sustituciones - Prof: T1   -T2    y SelProf: 0");
  EXPECT_TRUE(model::TestElementMarkBit(0, T(5), model::kTeachers));
  EXPECT_FALSE(model::TestElementMarkBit(0, T(2), model::kTeachers));
  EXPECT_EQ(Shown(), (std::vector<int>{1, 2, 3}));

  ScriptElements(model::kTeachers, {T(2), T(3), T(6)});
  AnswerJoin(kOr);
  OnDialog("PideNumeroSelec", [](DialogDriver& d) { d.Click(202); });
  Command(3603);  // mark 0 is taken: the user picks another
  EXPECT_EQ(Title(), "Sustituciones - Prof: T1   -T2    y SelProf: 0 o SelProf: 2");
  EXPECT_TRUE(model::TestElementMarkBit(0, T(5), model::kTeachers)) << "mark 0 kept";
  EXPECT_TRUE(model::TestElementMarkBit(2, T(6), model::kTeachers));

  AnswerJoin(kAnd);
  Command(3612);  // "Sustit. duplicado sustituido..."
  EXPECT_EQ(Title(), "Sustituciones - Prof: T1   -T2    y SelProf: 0 o SelProf: 2 y Duplicado sustituido: Sí");
  EXPECT_TRUE(Shown().empty());

  AnswerJoin(kOr);
  Command(3611);  // "Fecha errónea..."
  const std::string five = "Sustituciones - Prof: T1   -T2    y SelProf: 0 o SelProf: 2 y Duplicado sustituido: Sí o Fecha errónea: Sí";
  EXPECT_EQ(Title(), five);
  substitutions::AddSubstitutionCriterion(2, substitutions::kSelectFirstFault + 1, 1);
  EXPECT_EQ(Title(), five) << "a sixth criterion has no slot: only the list is rebuilt";

  Command(kCmdNegate);
  EXPECT_EQ(Title(), "Sustituciones - NO {" + five.substr(std::string("Sustituciones - ").size()) + "}");
  EXPECT_EQ(Shown().size(), 5u);

  ScriptDate(12, 11, 2024);
  AnswerJoin(kStart);
  Command(3607);  // "Fecha..." starts again
  EXPECT_EQ(Title(), "Sustituciones - Fecha: 12-11-2024 (Martes)");
  EXPECT_EQ(Shown(), (std::vector<int>{3, 4, 5}));

  OnDialog("ElijaTipoSust", [](DialogDriver& d) {
    EXPECT_TRUE(d.SelectedRows(200).empty());
    d.ClickRow(200, 0);
    d.Click(110);
  });
  AnswerJoin(kAnd);
  Command(3618);  // "Tipo sustitución..."
  EXPECT_EQ(Title(), "Sustituciones - Fecha: 12-11-2024 (Martes) y Tipo: 1");
}

// Ctrl+O on a cell adds the criterion of what the cell shows: the absent
// teacher, the date, or the weekday for a cell without element.
TEST_F(SubstitutionCriteriaTest, TheCursorElementBecomesACriterion) {
  ASSERT_TRUE(Open());
  CursorTo(2, 1);
  AnswerJoin(kStart);
  Command(1380);
  EXPECT_EQ(Title().rfind("Sustituciones - Pr.Sustituido: T1    (", 0), 0u) << Title();
  EXPECT_EQ(Shown(), (std::vector<int>{1, 3}));
  CursorTo(1, 0);
  AnswerJoin(kAnd);
  Command(1380);
  EXPECT_EQ(Title(), "Sustituciones - Pr.Sustituido: T1    y Fecha: 12-11-2024 (Martes)");
  EXPECT_EQ(Shown(), std::vector<int>{3});
}

TEST_F(SubstitutionCriteriaTest, SiguienteTurnsTheValuesLikeAnOdometer) {
  ASSERT_TRUE(Open());
  const std::uint32_t newYearsEve = model::DateWithoutWeekday(fixtures::PackedDate(2024, 12, 31));
  substitutions::AddSubstitutionCriterion(0, substitutions::kSelectDate, static_cast<std::int32_t>(newYearsEve));
  Command(kCmdNext);
  EXPECT_EQ(Title(), "Sustituciones - Fecha: 01-01-2025 (Miércoles)");

  substitutions::AddSubstitutionCriterion(0, substitutions::kSelectDate, static_cast<std::int32_t>(model::DateWithoutWeekday(kMonday)));
  const int lastTeacher = model::ElementAtOrderPosition(model::kTeachers, model::ElementCountOfKind(model::kTeachers) - 1);
  const int beforeLast = model::ElementAtOrderPosition(model::kTeachers, model::ElementCountOfKind(model::kTeachers) - 2);
  substitutions::AddSubstitutionCriterion(1, substitutions::kSelectAbsent, beforeLast);
  Command(kCmdNext);
  EXPECT_EQ(Value(1), lastTeacher);
  EXPECT_EQ(Value(0), static_cast<std::int32_t>(model::DateWithoutWeekday(kMonday))) << "the date waits for the teacher";
  Command(kCmdNext);
  EXPECT_EQ(Value(1), model::ElementAtOrderPosition(model::kTeachers, 0));
  EXPECT_EQ(Value(0), static_cast<std::int32_t>(model::DateWithoutWeekday(kTuesday))) << "the teacher wrapped";
  EXPECT_EQ(Shown(), std::vector<int>{}) << "teacher 0 is absent nowhere";

  substitutions::AddSubstitutionCriterion(0, substitutions::kSelectFirstFault, 1);
  EXPECT_EQ(Shown(), (std::vector<int>{4, 5}));
  Command(kCmdNext);
  EXPECT_EQ(Title(), "Sustituciones - Duplicado sustituido: No");
  EXPECT_EQ(Shown(), (std::vector<int>{1, 2, 3}));
}

// A room criterion meets an excursion only through a class of its group in
// that room at one of its periods; a teacher criterion never does.
TEST_F(SubstitutionCriteriaTest, AnExcursionMeetsARoomOnlyThroughItsGroupsClasses) {
  const int lab = fixtures::AddElement(model::kRooms, "LAB", "Laboratorio");
  const int gym = fixtures::AddElement(model::kRooms, "GIM", "Gimnasio");
  Place({fixtures::UnitSpec(model::MakePlacement(0, 2), {fixtures::EntryWords{lab, s_.maths, T(1), {G(3)}}}),
         fixtures::UnitSpec(model::MakePlacement(0, 4), {fixtures::EntryWords{gym, s_.maths, T(2), {G(1)}}})});
  const int excursion = fixtures::AddExcursion(kMonday, G(3), {2});
  EXPECT_EQ(substitutions::RecordHasElement(excursion, lab, substitutions::kSelectRoom), 1);
  EXPECT_EQ(substitutions::RecordHasElement(excursion, gym, substitutions::kSelectRoom), 0);
  EXPECT_EQ(substitutions::RecordHasElement(excursion, T(1), substitutions::kSelectTeacher), 0);
}

}  // namespace
}  // namespace substitutiontest
