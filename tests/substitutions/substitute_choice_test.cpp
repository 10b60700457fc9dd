// The choice of a substitute by hand (ElijaProfSus) from the substitute
// cell of the substitutions window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "platform/testing/recording_canvas.h"
#include "substitutions/substitution_cell_walk.h"
#include "substitutions/substitution_cells.h"
#include "substitutions/substitutions.h"
#include "services/program_preferences.h"
#include "substitutions_window_fixture.h"
#include "ui/current_unit_line.h"
#include "ui/element_list.h"

namespace substitutiontest {
namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

constexpr int kChoiceTeachers = 200;
constexpr int kAnswerNo = 7;
constexpr int kEditCell = 3341;

// Drives the choice of a substitute from the window's edit command to the word it writes. A test
// places classes and absences, opens the window and puts the cursor on a substitute cell. Where
// the dialog is expected, its script must be registered before Command(kEditCell), since that call
// opens ElijaProfSus and runs the script. What was written is read from the records afterwards.
class SubstituteChoiceTest : public SubstitutionsWindowTest {
 protected:
  // Rows of the teachers' list follow the model's order of teachers, so a teacher has to be turned
  // into his position there before a row is clicked or read.
  int Position(int teacher) const { return model::OrderPositionOf(model::kTeachers, teacher); }
};

TEST_F(SubstituteChoiceTest, MarksTheTeachersAndWritesTheChosenOneFixed) {
  // T1 is the absent teacher to cover at period 0 and T2 is absent too; T5 and T6 both have the
  // guard subject then, the one substitute subject, and so tie for the best score.
  SetClasses({Class(0, 0, s_.maths, T(1), {G(0)}), Class(0, 0, s_.language, T(2), {G(1)}),
              Class(0, 0, s_.guard, T(5), {G(2)}),
              Class(0, 0, s_.guard, T(6), {G(3)})});
  MakeIncompatible(0, {1});
  fixtures::SetSubstituteSubjects({{s_.guard, 0}});
  fixtures::AddAbsence(kMonday, T(1), {0});
  // The list gives a substitute for each period from 0 on: T3 covers period 0 and T4 period 1. As
  // the two periods are totally incompatible, T4 counts as taken at period 0 as well.
  fixtures::AddAbsence(kMonday, T(2), {T(3), T(4)});
  ASSERT_TRUE(Open());
  CursorTo(0, 4);
  ASSERT_EQ(substitutions::CursorCell().kind, substitutions::kCellSubstitute);
  platform::driver::ScriptMessageBoxAnswers({kAnswerNo});
  OnDialog("ElijaProfSus", [this](DialogDriver& d) {
    const std::string caption = d.Caption();
    EXPECT_EQ(caption.rfind("Elija profesor sustituto de MAT", 0), 0u) << caption;
    EXPECT_NE(caption.find("11-11-2024"), std::string::npos) << caption;
    EXPECT_NE(caption.find("Hora 1"), std::string::npos) << caption;
    const std::vector<std::string> rows = d.Rows(kChoiceTeachers);
    auto mark = [&](int teacher) { return rows[static_cast<std::size_t>(Position(teacher))].back(); };
    EXPECT_EQ(mark(T(2)), 'A') << "absent himself";
    EXPECT_EQ(mark(T(3)), 'S') << "substituting at that period";
    EXPECT_EQ(mark(T(4)), 'S') << "substituting at a totally incompatible period";
    EXPECT_EQ(mark(T(5)), '*');
    EXPECT_EQ(mark(T(6)), '*') << "equal best scores";
    EXPECT_EQ(d.Text(120).rfind("Sustitutos día-hora. Necesarios: ", 0), 0u);
    EXPECT_EQ(d.Text(121), "Disponibles: 2");
    EXPECT_FALSE(d.Enabled(ui::kUnitLineScrollBar));

    d.ClickRow(kChoiceTeachers, Position(T(5)));
    EXPECT_EQ(ui::UnitLine().currentUnit, substitutions::UnitAtCell(model::kTeachers, T(5), 0, 0));
    EXPECT_EQ(ui::UnitLine().visibleCells, 45);
    EXPECT_FALSE(d.Enabled(ui::kUnitLineScrollBar)) << "the unit fits the line";

    // T3 already substitutes at this period, so accepting him brings up the question, answered No
    // by the script above. T5 raises none, which is why one scripted answer is enough.
    d.ClickRow(kChoiceTeachers, Position(T(3)));
    d.Click(1);
    EXPECT_TRUE(d.IsOpen()) << "No keeps the dialog open";
    d.ClickRow(kChoiceTeachers, Position(T(5)));
    d.Click(1);
  });
  Command(kEditCell);
  // A choice made by hand is stored with the fixed mark, the top bit 0x8000, beside the teacher in
  // the lower bits.
  EXPECT_EQ(Word(1, 0), 0x8000 | T(5));
  const std::vector<std::string> texts = Texts();
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.front().rfind("El profesor está sustituyendo a esta hora.", 0), 0u) << texts.front();
}

TEST_F(SubstituteChoiceTest, APeriodWithoutClassIsChosenForOnlyAfterAQuestion) {
  SetClasses({Class(0, 0, s_.maths, T(1), {G(0)})});
  fixtures::AddAbsence(kMonday, T(1));
  // In this view column 4 holds period 1 and not period 0 as in the test above, hence the
  // assertion on the cell before the command is sent.
  services::pref::SetByte(services::pref::kSubstitutionView, substitutions::kViewPeriodsWithoutClass);
  ASSERT_TRUE(Open());
  CursorTo(0, 4);  // period 1: no class
  ASSERT_EQ(substitutions::CursorCell().period, 1);
  platform::driver::ScriptMessageBoxAnswers({kAnswerNo});
  Command(kEditCell);
  // No script is registered for ElijaProfSus, so if it opened it would be listed here.
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty()) << "No: the choice does not open";
  EXPECT_EQ(Texts().front().rfind("El profesor a sustituir no tiene clase a esta hora.", 0), 0u);
}

// A teacher's classes at the totally incompatible periods: the period's
// times, the teacher, the subject and the first two groups of his entry.
TEST_F(SubstituteChoiceTest, ClassesAtIncompatiblePeriodsShowTeacherSubjectAndGroups) {
  // The class at period 0 has to be covered, and T5 teaches at the incompatible period 1. His
  // entry names three groups, of which the third, G(1), must not show.
  SetClasses({Class(0, 0, s_.maths, T(1), {G(0)}), Class(0, 1, s_.language, T(5), {G(2), G(3), G(1)})});
  MakeIncompatible(0, {1});
  fixtures::AddAbsence(kMonday, T(1), {0});
  ASSERT_TRUE(Open());
  CursorTo(0, 4);
  auto code = [](int kind, int element, std::size_t width) {
    // The abbreviation is read as exactly five characters; padding to 6 leaves a blank after a
    // teacher or subject, while a group's width of 5 adds none.
    std::string text(reinterpret_cast<const char*>(model::Abbreviation(model::ElementRecordAt(kind, element))), 5);
    text.resize(width, ' ');
    return text;
  };
  const std::string expected = substitutions::FormatPeriodTimes(1) + code(model::kTeachers, T(5), 6) +
                               code(model::kSubjects, s_.language, 6) + code(model::kGroups, G(2), 5) + code(model::kGroups, G(3), 5);
  OnDialog("ElijaProfSus", [&](DialogDriver& d) {
    d.ClickRow(kChoiceTeachers, Position(T(5)));
    EXPECT_EQ(d.Rows(500), std::vector<std::string>{expected});
    d.Click(2);
  });
  Command(kEditCell);
}

// The unit line keeps its 45 cells, each wide enough for a code of five
// characters in the font of the lists and the quarter character the painting
// keeps free at its right: "LEN", "AU3" lost their last letter in cells of
// eleven dialog units.
TEST_F(SubstituteChoiceTest, EveryCellOfTheUnitLineHoldsACodeOfFiveCharacters) {
  SetClasses({Class(0, 0, s_.maths, T(1), {G(0)}), Class(0, 0, s_.guard, T(5), {G(2)})});
  fixtures::SetSubstituteSubjects({{s_.guard, 0}});
  fixtures::AddAbsence(kMonday, T(1), {0});
  ASSERT_TRUE(Open());
  CursorTo(0, 4);
  const int cw = ui::ElementLists().charWidth;
  OnDialog("ElijaProfSus", [&](DialogDriver& d) {
    d.ClickRow(kChoiceTeachers, Position(T(5)));
    ASSERT_EQ(ui::UnitLine().visibleCells, 45);
    for (int cell = 0; cell < 45; ++cell) {
      const platform::WindowHandle item = platform::DialogItem(d.Handle(), ui::kUnitLineFirstCell + cell);
      // With a character width of 8 a cell needs 5 * 8 + 8 / 4 = 42 pixels; the quarter is a
      // whole-number division, so a width of 7 asks for 35 + 1 = 36.
      EXPECT_GE(platform::ClientRect(item).Width(), 5 * cw + cw / 4) << cell;
    }
    d.Click(2);
  });
  Command(kEditCell);
}

// The lines of the score list and of the classes at incompatible periods
// are drawn piece by piece: a score's value ten character widths in, and
// each element of a class in a column of its own, the subject highlighted
// when it is a substitute subject.
TEST_F(SubstituteChoiceTest, ScoreAndClassLinesDrawTheirPiecesInColumns) {
  SetClasses({Class(0, 0, s_.maths, T(1), {G(0)}), Class(0, 1, s_.language, T(5), {G(3)})});
  MakeIncompatible(0, {1});
  fixtures::SetSubstituteSubjects({{s_.language, 1}});
  fixtures::AddAbsence(kMonday, T(1), {0});
  ASSERT_TRUE(Open());
  CursorTo(0, 4);
  const int cw = ui::ElementLists().charWidth;
  // Sends the dialog the draw message for row 0 of a list, with a recording canvas in place of the
  // screen. The rectangle starts at 0, so the left edge of a recorded text is its column offset.
  auto paint = [](DialogDriver& d, int list, platform::driver::RecordingCanvas& canvas) {
    platform::DrawItemInfo item;
    item.controlId = list;
    item.control = platform::DialogItem(d.Handle(), list);
    item.item = 0;
    item.action = platform::itemaction::kDrawEntire;
    item.rect = {0, 0, 600, 20};
    item.canvas = &canvas.canvas();
    platform::Message m;
    m.id = platform::Msg::DrawItem;
    m.drawItem = &item;
    platform::SendMsg(d.Handle(), m);
  };
  auto code = [](int kind, int element) {
    std::string text(reinterpret_cast<const char*>(model::Abbreviation(model::ElementRecordAt(kind, element))), 5);
    // Cuts the trailing blanks of the code. If it is all blanks, find_last_not_of gives npos, npos
    // + 1 wraps to 0 and the text comes out empty.
    return text.substr(0, text.find_last_not_of(' ') + 1);
  };
  OnDialog("ElijaProfSus", [&](DialogDriver& d) {
    d.ClickRow(kChoiceTeachers, Position(T(5)));
    ASSERT_FALSE(d.Rows(600).empty());
    platform::driver::RecordingCanvas score(600, 20);
    paint(d, 600, score);
    ASSERT_EQ(score.Texts().size(), 2u);
    EXPECT_EQ(score.Texts()[1].rect.left, 10 * cw) << score.Texts()[1].text;

    ASSERT_EQ(d.Rows(500).size(), 1u);
    platform::driver::RecordingCanvas classes(600, 20);
    paint(d, 500, classes);
    const std::vector<platform::driver::DrawnText> subject = classes.Containing(code(model::kSubjects, s_.language));
    const std::vector<platform::driver::DrawnText> group = classes.Containing(code(model::kGroups, G(3)));
    ASSERT_EQ(subject.size(), 1u);
    ASSERT_EQ(group.size(), 1u);
    // The times take 13 character widths and the teacher 6, so the subject starts at 19; its own 6
    // put the group at 25. With a width of 8 that is 152 and 200 pixels.
    EXPECT_EQ(subject[0].rect.left, (13 + 6) * cw) << "after the times and the teacher";
    EXPECT_EQ(group[0].rect.left, (13 + 12) * cw);
    EXPECT_EQ(subject[0].textColour, platform::SystemColour(platform::SysColour::HighlightText)) << "a substitute subject";
    EXPECT_NE(group[0].textColour, platform::SystemColour(platform::SysColour::HighlightText));
    d.Click(2);
  });
  Command(kEditCell);
}

// Ctrl+Shift+Up and Ctrl+Shift+Down make the teachers' rows higher or lower.
TEST_F(SubstituteChoiceTest, LayoutKeysChangeTheHeightOfTheTeacherRows) {
  SetClasses({Class(0, 0, s_.maths, T(1), {G(0)})});
  fixtures::AddAbsence(kMonday, T(1), {0});
  // Starting from the smallest height gives a known base: two steps up make the minimum + 2, one
  // down the minimum + 1. Layout 17 is the one read back after the dialog has closed.
  ui::SetListLayout(17, ui::MinListColumnWidth(), ui::MinListRowHeight());
  ASSERT_TRUE(Open());
  CursorTo(0, 4);
  OnDialog("ElijaProfSus", [](DialogDriver& d) {
    const platform::WindowHandle list = platform::DialogItem(d.Handle(), kChoiceTeachers);
    EXPECT_EQ(platform::ListItemHeight(list), ui::MinListRowHeight());
    platform::SendMsg(d.Handle(), platform::CommandMessage(ui::kCmdTaller));
    platform::SendMsg(d.Handle(), platform::CommandMessage(ui::kCmdTaller));
    EXPECT_EQ(platform::ListItemHeight(list), ui::MinListRowHeight() + 2);
    platform::SendMsg(d.Handle(), platform::CommandMessage(ui::kCmdLower));
    EXPECT_EQ(platform::ListItemHeight(list), ui::MinListRowHeight() + 1);
    d.Click(2);
  });
  Command(kEditCell);
  EXPECT_EQ(ui::ListRowHeight(17), ui::MinListRowHeight() + 1) << "kept for the next time";
}

}  // namespace
}  // namespace substitutiontest
