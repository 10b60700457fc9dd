// The teacher choice of a unit's class (ElijaProfUn): the counts of the
// subject's teachers, the teachers busy at the unit's cell, the exchange of
// two teachers between two classes with its questions, and the tutorship
// that follows a new teacher.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/model.h"
#include "model/records/list_cursors.h"
#include "platform/dialog.h"
#include "platform/msgbox.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "platform/testing/recording_canvas.h"
#include "tests/fixtures/school_builder.h"
#include "tests/fixtures/window_test/window_test.h"
#include "units/dialogs/teacher_choice_dialog.h"
#include "units/links/unit_element_choice.h"
#include "units/units.h"

namespace {

using fixtures::EntryWords;
using fixtures::UnitSpec;
using platform::driver::DialogDriver;

// The first id names the dialog template and the rest are control numbers in it. kTeachers is list
// 200 of the dialog, a different thing from the element kind model::kTeachers that the same tests
// pass to the model.
constexpr const char* kDialog = "ElijaProfUn";
constexpr int kTeachers = 200;
constexpr int kClasses = 210;
constexpr int kExchange = 998;
constexpr int kAccept = 1;
constexpr int kCancel = 2;

// Runs the teacher choice against a small school built from nothing for each test, so a test only
// has to add its units.
class TeacherChoiceTest : public fixtures::DialogTest {
 protected:
  // A fatal failure in the base SetUp ends only that function, so it has to be looked up here
  // before the model is touched. The indexes of the groups are not kept: the tests write 0, 1 and
  // 2 for 1A, 1B and 1C. The teacher indexes double as row numbers when the tests click in the
  // teacher list, so adding teachers in another order could make them click the wrong row.
  void SetUp() override {
    DialogTest::SetUp();
    if (HasFatalFailure()) return;
    fixtures::NewSchool(5, 6, 7);
    mat = fixtures::AddElement(model::kSubjects, "MAT", "Matemáticas");
    len = fixtures::AddElement(model::kSubjects, "LEN", "Lengua");
    for (const char* g : {"1A", "1B", "1C"}) fixtures::AddElement(model::kGroups, g, std::string("Grupo ") + g);
    ana = fixtures::AddElement(model::kTeachers, "ANA", "Ana");
    lui = fixtures::AddElement(model::kTeachers, "LUI", "Luis");
    pep = fixtures::AddElement(model::kTeachers, "PEP", "Pepe");
    ros = fixtures::AddElement(model::kTeachers, "ROS", "Rosa");
  }

  // Builds a unit with a single class in room 0. Its header is the placement word, link is the
  // number of the unit it is chained to (-1 for none), and relations are the numbers of its
  // incompatible units. Units are numbered from 1 in the order they are given to SetUnits.
  static UnitSpec Unit(int subject, int teacher, int group, int header = model::kNotPlaced, int link = -1,
                       std::vector<int> relations = {}) {
    return UnitSpec(header, {{0, subject, teacher, {group}}}, 0, link, std::move(relations));
  }
  // The entry list of a unit begins with one word of its own, which has to be skipped to reach the
  // first entry.
  static model::ConstWords FirstEntry(int unit) { return model::UnitEntryListAt(unit) + model::kWordBytes; }
  static int TeacherOf(int unit) { return model::EntryTeacher(FirstEntry(unit)); }

  // The count column of a teacher row, with the colour it is written in.
  static platform::driver::DrawnText CountShown(DialogDriver& d, int row) {
    platform::driver::RecordingCanvas canvas(400, 20);
    d.DrawRow(kTeachers, row, {0, 0, 400, 20}, canvas.canvas());
    // The count is taken as the last text drawn in the row. A column drawn after it would break
    // this helper, and a row without any text must not be asked for.
    return canvas.Texts().back();
  }

  // Units 1-3: MAT of ANA for 1A, three single units incompatible with each
  // other; units 4-6: MAT of LUI for 1B, a double (4, 5) and a single (6).
  void TwoClasses() {
    // Units 4 and 5 link to each other, and of the two only unit 4 lists unit 6. Each class has
    // placed units and one unplaced unit, so an exchange that clears the cells has something to
    // clear on both sides.
    fixtures::SetUnits({Unit(mat, ana, 0, model::MakePlacement(0, 0), -1, {2, 3}), Unit(mat, ana, 0, model::MakePlacement(1, 0), -1, {1, 3}),
                        Unit(mat, ana, 0, model::kNotPlaced, -1, {1, 2}), Unit(mat, lui, 1, model::MakePlacement(2, 0), 5, {6}),
                        Unit(mat, lui, 1, model::MakePlacement(2, 1), 4), Unit(mat, lui, 1, model::kNotPlaced, -1, {4})});
  }

  int mat = 0, len = 0, ana = 0, lui = 0, pep = 0, ros = 0;
};

TEST_F(TeacherChoiceTest, TheSubjectsTeachersShowTheirCountsAndTheBusyOneCannotBeChosen) {
  // MAT has 3 units of ANA, 2 of LUI and 1 of PEP, which gives the total of 6; the LEN unit of ROS
  // must stay out of it. Unit 6 stands at the same cell as unit 1, and that is what makes PEP
  // busy.
  fixtures::SetUnits({Unit(mat, ana, 0, model::MakePlacement(0, 0)), Unit(mat, ana, 0), Unit(mat, ana, 0), Unit(mat, lui, 1),
                      Unit(mat, lui, 1), Unit(mat, pep, 2, model::MakePlacement(0, 0)), Unit(len, ros, 0)});
  std::vector<std::string> counts;
  std::vector<bool> highlighted;
  std::string total;
  std::string caption;
  // Both flags start at the opposite of what is expected, so the test fails if the script does not
  // run.
  bool busyAccepts = true;
  bool freeAccepts = false;
  // The script is registered before the call that opens the dialog, because that call returns only
  // once the dialog has closed.
  platform::driver::OnDialog(kDialog, [&](DialogDriver& d) {
    caption = d.Caption();
    total = d.Text(104);
    for (int row = 0; row < model::ElementCountOfKind(model::kTeachers); ++row) {
      const platform::driver::DrawnText shown = CountShown(d, row);
      counts.push_back(shown.text);
      // The highlight colour marks the teachers who have units of the subject, not the selected
      // row: no row has been clicked yet.
      highlighted.push_back(shown.textColour == platform::SystemColour(platform::SysColour::HighlightText));
    }
    d.ClickRow(kTeachers, pep);
    busyAccepts = d.Enabled(kAccept);
    // The units of LUI have no cell, so he is free when unit 1 is given.
    d.ClickRow(kTeachers, lui);
    freeAccepts = d.Enabled(kAccept);
    d.Click(kAccept);
  });
  // On accepting, the result is the index of the chosen teacher; the exchange and the cancelled
  // dialog give special values instead.
  EXPECT_EQ(units::ChooseTeacherForEntry(platform::kNoWindow, 1, FirstEntry(1), false), lui);
  // The teacher "none" first, then ANA, LUI, PEP and ROS.
  EXPECT_EQ(counts, (std::vector<std::string>{"0", "3", "2", "1", "0"}));
  EXPECT_EQ(highlighted, (std::vector<bool>{false, true, true, true, false}));
  EXPECT_EQ(total, "Total unidades: 6");
  EXPECT_EQ(caption, "Elija profesor asignatura MAT         Fto:00000. Prof: ANA        . Grup: 1A         . TH: 1");
  EXPECT_FALSE(busyAccepts);
  EXPECT_TRUE(freeAccepts);
  EXPECT_EQ(model::ListCursorOf(model::kTeachers), lui);
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
}

TEST_F(TeacherChoiceTest, ExchangingThreeSinglesForADoubleAndASingleAsksAboutTheFormsFirst) {
  // Both classes have three units, but ANA gives hers as 1+1+1 and LUI his as 2+1. The totals
  // agree and the forms differ, which is the case for the first question.
  TwoClasses();
  bool exchangeable = false;
  std::vector<std::string> rows;
  platform::driver::OnDialog(kDialog, [&](DialogDriver& d) {
    d.ClickRow(kTeachers, lui);
    rows = d.Rows(kClasses);
    d.ClickRow(kClasses, 0);
    exchangeable = d.Enabled(kExchange);
    d.Click(kExchange);
  });
  // The answers are used in order: the first for the different forms, the second for the loss of
  // the cells.
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes, platform::kAnswerYes});
  EXPECT_EQ(units::ChooseTeacherForEntry(platform::kNoWindow, 1, FirstEntry(1), false), units::kTeachersExchanged);
  EXPECT_TRUE(exchangeable);
  // LUI's class has one row per unit, 4, 5 and 6, although 4 and 5 form a double.
  EXPECT_EQ(rows.size(), 3u);
  const auto& shown = platform::driver::ShownMessageBoxes();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].text.rfind("Las clases se imparten de forma distinta", 0), 0u);
  EXPECT_EQ(shown[1].text.rfind("Se pondrán a 0-0 las unidades implicadas.", 0), 0u);
  // The teachers have changed sides in both classes, and units 1, 2, 4 and 5 have lost their
  // cells; 3 and 6 had none.
  for (int unit = 1; unit <= 6; ++unit) {
    EXPECT_EQ(TeacherOf(unit), unit <= 3 ? lui : ana) << unit;
    EXPECT_EQ(model::GetUnitPlacementWord(unit), model::kNotPlaced) << unit;
  }
}

TEST_F(TeacherChoiceTest, AnsweringNoToTheFormsQuestionChangesNothing) {
  TwoClasses();
  platform::driver::OnDialog(kDialog, [&](DialogDriver& d) {
    d.ClickRow(kTeachers, lui);
    d.ClickRow(kClasses, 0);
    d.Click(kExchange);
    // Answering No returns to the open dialog, so the script still has to cancel it. One scripted
    // answer is enough because the second question is not reached.
    EXPECT_TRUE(d.IsOpen());
    d.Click(kCancel);
  });
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo});
  EXPECT_EQ(units::ChooseTeacherForEntry(platform::kNoWindow, 1, FirstEntry(1), false), units::kTeacherNotChosen);
  EXPECT_EQ(TeacherOf(1), ana);
  EXPECT_EQ(model::GetUnitPlacementWord(1), model::MakePlacement(0, 0));
}

TEST_F(TeacherChoiceTest, AUnitWithTheOtherTeacherElsewhereDoesNotQualifySoNothingIsExchanged) {
  TwoClasses();
  // Unit 2 also has LUI in a class of LEN.
  std::vector<UnitSpec> units = {Unit(mat, ana, 0, model::MakePlacement(0, 0), -1, {2, 3}),
                                 UnitSpec(model::kNotPlaced, {{0, mat, ana, {0}}, {0, len, lui, {0}}}, 0, -1, {1, 3}),
                                 Unit(mat, ana, 0, model::kNotPlaced, -1, {1, 2}), Unit(mat, lui, 1, model::kNotPlaced, 5, {6}),
                                 Unit(mat, lui, 1, model::kNotPlaced, 4), Unit(mat, lui, 1, model::kNotPlaced, -1, {4})};
  // Replaces the units of TwoClasses as a whole. Apart from the extra class in unit 2, the
  // difference is that unit 1 alone keeps a cell.
  fixtures::SetUnits(units);
  // Giving LUI the MAT class of unit 2 would put him twice in that unit. Unit 1 has the same class
  // without him and qualifies.
  EXPECT_FALSE(units::UnitQualifiesForSwap(mat, ana, lui, 2));
  EXPECT_TRUE(units::UnitQualifiesForSwap(mat, ana, lui, 1));
  bool exchangeable = true;
  platform::driver::OnDialog(kDialog, [&](DialogDriver& d) {
    d.ClickRow(kTeachers, lui);
    const std::vector<std::string> rows = d.Rows(kClasses);
    // LUI's classes: unit 2's LEN, then units 4 to 6 of MAT (by subject position).
    ASSERT_EQ(rows.size(), 4u);
    d.ClickRow(kClasses, 0);
    exchangeable = d.Enabled(kExchange);
    d.Click(kCancel);
  });
  EXPECT_EQ(units::ChooseTeacherForEntry(platform::kNoWindow, 1, FirstEntry(1), false), units::kTeacherNotChosen);
  EXPECT_FALSE(exchangeable);
}

TEST_F(TeacherChoiceTest, AFixedTeacherIsAskedAboutOnceAndNoKeepsEveryTeacher) {
  TwoClasses();
  for (int unit : {1, 2}) {
    const model::Words entry = model::UnitEntryListAt(unit) + model::kWordBytes;
    // The flag shares its word with other data, so it is added with an or instead of being written
    // over the word.
    model::SetWordAt(entry, 1, model::WordAt(entry, 1) | model::kEntryTeacherFixed);
  }
  units::SwapFormat format{};
  int flags = units::kSwapConfirm;
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  // Two of the three units have a fixed teacher, yet one question covers both, and the count still
  // includes all three.
  EXPECT_EQ(units::CountSwapUnits(mat, ana, lui, 1, format, flags), 3);
  EXPECT_EQ(platform::driver::ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(platform::driver::ShownMessageBoxes()[0].text, "¿Quitar profesor fijo?");
  // The flags are set again so that the second count starts from the same state as the first.
  flags = units::kSwapConfirm;
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo});
  EXPECT_EQ(units::CountSwapUnits(mat, ana, lui, 1, format, flags), -1);
  // The teachers stay the same even after the count that was answered Yes: counting by itself does
  // not exchange anyone.
  for (int unit = 1; unit <= 3; ++unit) EXPECT_EQ(TeacherOf(unit), ana);
}

TEST_F(TeacherChoiceTest, TheFormatOfAClassIsItsChainSizesLargestFirst) {
  TwoClasses();
  units::SwapFormat format{};
  int flags = units::kSwapCount;
  // The count starts from unit 6, a single, and still finds the whole class: the chain 4-5 gives 2
  // and unit 6 gives 1, so the format is 2, 1 and the count 3.
  EXPECT_EQ(units::CountSwapUnits(mat, lui, ana, 6, format, flags), 3);
  EXPECT_EQ(format, (units::SwapFormat{2, 1, 0, 0, 0, 0, 0, 0}));
  units::SwapFormat bytes{1, 3, 2, 0, 9, 0, 0, 0};
  units::SortBytesDescending(bytes);
  // Sorting stops at the first zero, which ends the format: 1, 3, 2 become 3, 2, 1, and the 9
  // behind the zero stays in its place.
  EXPECT_EQ(bytes, (units::SwapFormat{3, 2, 1, 0, 9, 0, 0, 0}));
}

TEST_F(TeacherChoiceTest, RepeatedTeachersAndMultipleRoomsAreNotOfferedWhileTheDataWindowOfOneElementIsOpen) {
  const int multiple = fixtures::AddElement(model::kRooms, "M", "Múltiple");
  model::RoomRecord(multiple)[150] = 2;
  // The unit already has ANA and room M, so offering them to it again is what the option and the
  // kind of room decide.
  fixtures::SetUnits({UnitSpec(model::kNotPlaced, {{multiple, mat, ana, {0}}})});
  model::Parameters()[model::kHourTypeScopeOffset] |= 0x80;  // "Permitir profesores repetidos"
  for (const bool open : {false, true}) {
    model::Fields().singleElementWindowOpen = open;
    units::MarkElementsAvailableForUnit(model::kTeachers, 1, -1);
    // Teachers and rooms are marked in the same array, each by its own index, so the teacher's
    // mark is read before the rooms are marked.
    EXPECT_EQ(model::ElementMarkArray()[ana], open ? 0 : 1) << open;
    units::MarkElementsAvailableForUnit(model::kRooms, 1, -1);
    EXPECT_EQ(model::ElementMarkArray()[multiple], open ? 0 : 1) << open;
  }
  // The window flag and the option live in the shared model, so both are put back by hand.
  model::Fields().singleElementWindowOpen = false;
  model::Parameters()[model::kHourTypeScopeOffset] &= ~0x80;
}

TEST_F(TeacherChoiceTest, ANewTeacherOfATutorshipClassBecomesTheGroupsTutorWhenAsked) {
  model::ElementRecordAt(model::kSubjects, len)[145] |= 0x10;
  model::SetTutorGroup(ana, 0);
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  units::OfferTeacherAsTutor(len, 0, ana, lui);
  // Reading with at() makes a missing question fail the test with an exception instead of reading
  // past the end.
  EXPECT_EQ(platform::driver::ShownMessageBoxes().at(0).text, "¿Poner en Datos cambios de tutor del grupo?");
  EXPECT_EQ(model::TeacherTutorGroup(model::TeacherRecord(lui)), 0);
  // Group 0 is a valid group, so the check is that ANA no longer has it, whatever value now stands
  // for no group.
  EXPECT_NE(model::TeacherTutorGroup(model::TeacherRecord(ana)), 0);
}

}  // namespace
