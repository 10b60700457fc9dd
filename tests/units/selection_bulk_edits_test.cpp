// The edits of the whole list of the units window: a datum replaced in every
// unit, incompatibilities by subject and group, free units for groups and
// the changed formats put in the subjects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/model.h"
#include "platform/msgbox.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "tests/fixtures/school_builder.h"
#include "ui/element_selection.h"
#include "units/links/unit_words.h"
#include "units/units.h"
#include "units/window/units_commands.h"
#include "units/window/units_cursor_edits.h"
#include "units/window/units_window.h"
#include "units_window_fixture.h"

namespace unitstest {
namespace {

using fixtures::EntryWords;
using fixtures::UnitSpec;
using platform::driver::DialogDriver;
using platform::driver::OnDialog;

constexpr int kCmdReplaceDatum = 1308;
constexpr int kCmdBySubjectAndGroup = 1379;
constexpr int kCmdChangedFormats = 1961;
constexpr int kMaxOverDaysBox = 108;

std::vector<int> Teachers(int unit) {
  std::vector<int> teachers;
  for (const units::EntryWords& e : units::ReadUnitWords(unit).entries) teachers.push_back(e.teacher & 0x1FF);
  return teachers;
}

std::vector<int> Groups(int unit) {
  std::vector<int> groups;
  for (const units::EntryWords& e : units::ReadUnitWords(unit).entries) groups.insert(groups.end(), e.groups.begin(), e.groups.end());
  return groups;
}

class SelectionBulkEditsTest : public UnitsWindowTest {
 protected:
  void SetUp() override {
    UnitsWindowTest::SetUp();
    s_ = NewSevenElementSchool();
    old_ = fixtures::AddElement(model::kTeachers, "PRO7", "Profesor siete");
    new_ = fixtures::AddElement(model::kTeachers, "PRO9", "Profesor nueve");
  }
  void ChooseSubject(int subject) {
    std::fill_n(model::ElementMarkArray(), model::kElementMarkArraySize, 0);
    model::ElementMarkArray()[subject] = ui::kMarkChosen;
  }
  // Six units of maths for group 1A with the teachers given.
  void MathsUnits(const std::vector<int>& teachers) {
    std::vector<UnitSpec> units;
    for (int t : teachers) units.emplace_back(model::kNotPlaced, std::vector<EntryWords>{{0, s_.mat, t, {s_.g1}}});
    OpenOnUnits(units);
  }
  SevenElements s_{};
  int old_ = 0;
  int new_ = 0;
};

TEST_F(SelectionBulkEditsTest, ReplacingATeacherSkipsUnitsThatHaveTheNewOneAndChangesTheFirstClassOnly) {
  OpenOnUnits({UnitSpec(model::kNotPlaced, {{0, s_.mat, old_, {s_.g1}}, {0, s_.len, old_, {s_.g2}}}),
         UnitSpec(model::kNotPlaced, {{0, s_.mat, new_, {s_.g1}}, {0, s_.len, old_, {s_.g2}}}),
         UnitSpec(model::kNotPlaced, {{0, s_.len, old_, {s_.g2}}})});
  Command(kCmdAllUnits);  // the opening check listed the unit with a repeated teacher
  ASSERT_EQ(ListCount(), 3);
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  EXPECT_EQ(units::ReplaceDatumInSelection(kCmdReplaceDatum, model::kTeachers, old_, new_), 1);
  ASSERT_FALSE(Texts().empty());
  EXPECT_EQ(Texts().back().rfind("No se darán avisos, pero se comprobarán errores de horario.\n¿Sustituir PRO7", 0), 0u);
  EXPECT_NE(Texts().back().find("en toda la selección por PRO9"), std::string::npos);
  EXPECT_EQ(Teachers(1), (std::vector<int>{new_, old_}));
  EXPECT_EQ(Teachers(2), (std::vector<int>{new_, old_}));
  EXPECT_EQ(Teachers(3), (std::vector<int>{new_}));

  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  units::ReplaceDatumInSelection(kCmdReplaceDatum, model::kTeachers, old_, 0);
  EXPECT_EQ(Teachers(1), (std::vector<int>{new_, 0}));
  EXPECT_EQ(Teachers(2), (std::vector<int>{new_, 0}));
}

// "Sustituir dato..." on a teacher offers every teacher in the element
// chooser (not the teacher choice of one class, which swaps teachers
// between units) and replaces the teacher in the whole list.
TEST_F(SelectionBulkEditsTest, ReplacingATeacherFromTheMenuChoosesInTheElementChooser) {
  MathsUnits({old_, old_, old_});
  OnItem(1, model::kItemTeacher);
  bool chooser = false;
  OnDialog("ElijaDato", [this, &chooser](DialogDriver& d) {
    chooser = true;
    d.ClickRow(200, model::OrderPositionOf(model::kTeachers, new_));
    d.Click(1);
  });
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  ASSERT_TRUE(Choose(kCmdReplaceDatum));
  EXPECT_TRUE(chooser);
  for (int unit = 1; unit <= 3; ++unit) EXPECT_EQ(Teachers(unit), (std::vector<int>{new_})) << unit;
}

TEST_F(SelectionBulkEditsTest, ReplacingAGroupReplacesEveryOccurrenceAndNoIsNoChange) {
  const int g3 = fixtures::AddGroup("1C");
  OpenOnUnits({UnitSpec(model::kNotPlaced, {{0, s_.mat, s_.ana, {s_.g1}}, {0, s_.len, s_.lui, {s_.g1, s_.g2}}})});
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo});
  EXPECT_EQ(units::ReplaceDatumInSelection(kCmdReplaceDatum, model::kGroups, s_.g1, g3), platform::kAnswerNo);
  EXPECT_EQ(Groups(1), (std::vector<int>{s_.g1, s_.g1, s_.g2}));
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  units::ReplaceDatumInSelection(kCmdReplaceDatum, model::kGroups, s_.g1, g3);
  EXPECT_EQ(Groups(1), (std::vector<int>{g3, g3, s_.g2}));
  EXPECT_EQ(units::ReplaceDatumInSelection(1458, model::kGroups, g3, s_.g1), 0);
}

// "Editar y en seg-inc...": the new teacher goes into the incompatible unit
// too, unless the teacher is marked at that unit's cell.
TEST_F(SelectionBulkEditsTest, AnEditReachesLinkedUnitsWhereTheNewTeacherIsFree) {
  for (const int mark : {0, 1}) {
    std::uint8_t* grid = model::AvailabilityGrid(model::ElementRecordAt(model::kTeachers, new_));
    model::SetGridMark(grid, 1, 2, mark);
    OpenOnUnits({UnitSpec(model::MakePlacement(0, 1), {{0, s_.mat, s_.ana, {s_.g1}}}, 0, -1, {2}),
                 UnitSpec(model::MakePlacement(1, 2), {{0, s_.mat, s_.ana, {s_.g1}}}, 0, -1, {1})});
    int questionState = -1;
    const units::EditedFields old{s_.mat, s_.g1, 0, s_.ana};
    EXPECT_EQ(units::ApplyEditToLinkedUnits(1, old, 0, model::kTeachers, new_, questionState), mark == 0 ? 1 : 0) << mark;
    EXPECT_EQ(Teachers(2), (std::vector<int>{mark == 0 ? new_ : s_.ana})) << mark;
  }
}

// Six unplaced classes of one subject and group do not fit five days: they
// are linked only with "Máximas incompatibilidades si exceden número días",
// five of them, the sixth left alone.
TEST_F(SelectionBulkEditsTest, SubjectAndGroupGatheringsBeyondTheDaysNeedTheOption) {
  MathsUnits({s_.ana, s_.ana, s_.ana, s_.ana, s_.ana, s_.ana});
  ChooseSubject(s_.mat);
  EXPECT_EQ(units::IncompatibleBySubjectAndGroup(0), 0);
  for (int unit = 1; unit <= 6; ++unit) EXPECT_EQ(model::CountUnitRelations(unit), 0) << unit;

  OnDialog("HazSelImpresion", [this](DialogDriver& d) {
    d.ClickRow(200, model::OrderPositionOf(model::kSubjects, s_.mat));
    d.Click(kMaxOverDaysBox);
    d.Click(1);
  });
  OnDialog("HazSelImpresion1", [this](DialogDriver& d) {
    d.ClickRow(200, model::OrderPositionOf(model::kSubjects, s_.mat));
    d.Click(kMaxOverDaysBox);
    d.Click(1);
  });
  Command(kCmdBySubjectAndGroup);
  for (int unit = 1; unit <= 5; ++unit) EXPECT_EQ(model::CountUnitRelations(unit), 4) << unit;
  EXPECT_EQ(model::CountUnitRelations(6), 0);
}

TEST_F(SelectionBulkEditsTest, WithTheSameTeacherRequiredTwoTeachersAreNeverGathered) {
  MathsUnits({s_.ana, s_.lui, s_.ana, s_.lui});
  ChooseSubject(s_.mat);
  EXPECT_EQ(units::IncompatibleBySubjectAndGroup(units::kSameTeacherRequired), 1);
  for (int unit = 1; unit <= 4; ++unit) EXPECT_EQ(model::CountUnitRelations(unit), 1) << unit;
  EXPECT_EQ(model::WordAt(model::GetUnitRelationWords(1), 1), 3);
  EXPECT_EQ(model::WordAt(model::GetUnitRelationWords(2), 1), 4);
}

// Two units of one chain are one class: no two classes to make incompatible.
TEST_F(SelectionBulkEditsTest, AChainCountsAsOneClassForIncompatibleAll) {
  const EntryWords mat{0, s_.mat, s_.ana, {s_.g1}};
  OpenOnUnits({UnitSpec(model::kNotPlaced, {mat}, 0, 2), UnitSpec(model::kNotPlaced, {mat}, 0, 1)});
  EXPECT_EQ(units::MakeSelectionIncompatible(false), 0);
  OpenOnUnits({UnitSpec(model::kNotPlaced, {mat}, 0, 2), UnitSpec(model::kNotPlaced, {mat}, 0, 1), UnitSpec(model::kNotPlaced, {mat})});
  EXPECT_EQ(units::MakeSelectionIncompatible(false), 1);
}

// "Incompatibles todas..." is offered for 2 up to days-in-the-week classes.
TEST_F(SelectionBulkEditsTest, IncompatibleAllIsGreyedOutsideTwoToDaysInTheWeekClasses) {
  constexpr int kCmdIncompatibleAll = 1485;
  const int days = model::DayCount();
  ASSERT_GE(days, 2);
  for (int count : {1, 2, days, days + 1}) {
    MathsUnits(std::vector<int>(static_cast<std::size_t>(count), s_.ana));
    EXPECT_EQ(Greyed(kCmdIncompatibleAll), count < 2 || count > days) << count << " classes";
  }
}

// Each listed unit is copied right after itself with the criterion's
// teacher replaced by the one chosen.
TEST_F(SelectionBulkEditsTest, DuplicatingWithASubstituteInsertsEachCopyAfterItsSource) {
  OpenOnUnits({UnitSpec(model::kNotPlaced, {{0, s_.mat, s_.ana, {s_.g1}}}), UnitSpec(model::kNotPlaced, {{0, s_.len, s_.lui, {s_.g2}}}),
               UnitSpec(model::kNotPlaced, {{0, s_.len, s_.ana, {s_.g2}}})});
  units::AddUnitCriterion(0, model::kTeachers, s_.ana);
  ASSERT_EQ(ListCount(), 2);
  for (const char* name : {"HazSelImpresion", "HazSelImpresion1"}) {
    OnDialog(name, [this](DialogDriver& d) {
      d.ClickRow(200, model::OrderPositionOf(model::kTeachers, new_));
      d.Click(1);
    });
  }
  EXPECT_EQ(units::DuplicateSelectionSubstituting(), 1);
  ASSERT_EQ(model::UnitCount(), 5);
  EXPECT_EQ(Teachers(1), (std::vector<int>{s_.ana}));
  EXPECT_EQ(Teachers(2), (std::vector<int>{new_}));
  EXPECT_EQ(Teachers(3), (std::vector<int>{s_.lui}));
  EXPECT_EQ(Teachers(4), (std::vector<int>{s_.ana}));
  EXPECT_EQ(Teachers(5), (std::vector<int>{new_}));
}

TEST_F(SelectionBulkEditsTest, WithoutConditioningTeachersNothingIsAsked) {
  OpenOnUnits({UnitSpec(model::kNotPlaced, {{0, s_.mat, s_.ana, {s_.g1}}})});
  EXPECT_EQ(units::AddConditioningTeachers(), 0);
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
}

// A group with 25 free cells and 23 units gets the two it lacks, each a
// bare unit of the subject for the group; a group already full gets none.
TEST_F(SelectionBulkEditsTest, FreeUnitsFillEachGroupUpToItsFreeCells) {
  std::uint8_t* g1 = model::AvailabilityGrid(model::ElementRecordAt(model::kGroups, s_.g1));
  for (int period = 0; period < 5; ++period) model::SetGridMark(g1, 4, period, 1);
  std::uint8_t* g2 = model::AvailabilityGrid(model::ElementRecordAt(model::kGroups, s_.g2));
  for (int day = 0; day < 5; ++day) {
    for (int period = 0; period < 6; ++period) {
      if (day > 0 || period > 0) model::SetGridMark(g2, day, period, 1);
    }
  }
  std::vector<UnitSpec> specs(23, UnitSpec(model::kNotPlaced, {{0, s_.mat, s_.ana, {s_.g1}}}));
  specs.emplace_back(model::kNotPlaced, std::vector<EntryWords>{{0, s_.len, s_.lui, {s_.g2}}});
  OpenOnUnits(specs);
  std::fill_n(model::ElementMarkArray(), model::kElementMarkArraySize, 0);
  model::ElementMarkArray()[s_.g1] = ui::kMarkChosen;
  model::ElementMarkArray()[s_.g2] = ui::kMarkChosen;
  EXPECT_EQ(units::AddFreeUnitsForGroups(s_.len), 1);
  ASSERT_EQ(model::UnitCount(), 26);
  const std::vector<int> added = {model::kNotPlaced, 0, s_.len, 0, s_.g1, model::kEndWord, model::kEndWord};
  EXPECT_EQ(units::ListWordsOf(units::ReadUnitWords(25)), added);
  EXPECT_EQ(units::ListWordsOf(units::ReadUnitWords(26)), added);
}

// A subject keeps the zero places of its old format: 2, 0, 1 with classes
// that form two sessions of two becomes 2, 0, 2.
TEST_F(SelectionBulkEditsTest, ChangedFormatsKeepTheZerosOfTheOldFormat) {
  const EntryWords mat{0, s_.mat, s_.ana, {s_.g1}};
  OpenOnUnits({UnitSpec(model::kNotPlaced, {mat}, 0, 2, {3}), UnitSpec(model::kNotPlaced, {mat}, 0, 1),
         UnitSpec(model::kNotPlaced, {mat}, 0, 4, {1}), UnitSpec(model::kNotPlaced, {mat}, 0, 3)});
  model::Record subject = model::SubjectRecord(s_.mat);
  for (int lesson = 0; lesson < model::kFormatLessons; ++lesson) model::SetSubjectFormat(subject, lesson, 0);
  model::SetSubjectFormat(subject, 0, 2);
  model::SetSubjectFormat(subject, 2, 1);
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  Command(kCmdChangedFormats);
  EXPECT_EQ(model::SubjectFormat(subject, 0), 2);
  EXPECT_EQ(model::SubjectFormat(subject, 1), 0);
  EXPECT_EQ(model::SubjectFormat(subject, 2), 2);
}

}  // namespace
}  // namespace unitstest
