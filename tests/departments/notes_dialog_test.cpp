// The notes dialog of the distribution ("Editar notas...", Ctrl+N) with its
// choice of a new note's place, and the searches that move the grids'
// cursors: in the notes, by subject, to the next note and to a note's key.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "departments/distribution_parts.h"
#include "departments/notes_dialogs.h"
#include "distribution_school.h"
#include "model/model.h"
#include "platform/control_fonts.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/msgbox.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "platform/window.h"
#include "services/shell_state.h"
#include "services/text_search.h"
#include "tests/fixtures/school_builder.h"

namespace departmentstest {
namespace {

using departments::kDepartmentGrid;
using departments::kTeacherGrid;
using model::MakeOwnerWord;
using platform::driver::DialogDriver;
using platform::driver::OnDialog;

// Both the notes dialog and the dialog that offers places for a new note have their list under
// this id, so it serves for either driver.
constexpr int kNotesList = 200;
constexpr int kNoteEdit = 31;
constexpr int kAddButton = 120;
constexpr int kChoiceAccept = 110;

// Opens the distribution window before each test, so a test only chooses departments, scripts the
// dialogs and sends commands. Scripts have to be registered before the command or click that opens
// their dialog, and a dialog that no script answers fails the test at its end.
class NotesDialogTest : public DistributionWindowTest {
 protected:
  void SetUp() override {
    DistributionWindowTest::SetUp();
    // Scripts left by an earlier test are dropped before Open, which can itself show dialogs.
    platform::driver::ClearDialogScripts();
    ASSERT_TRUE(Open());
  }
  void TearDown() override {
    // Read before the scripts are cleared and the base class tears down, while the record of
    // unanswered dialogs still belongs to this test.
    EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
    platform::driver::ClearDialogScripts();
    DistributionWindowTest::TearDown();
  }
  // "(none)" tells a missing note from one that holds a single blank, which is how a new note
  // starts.
  static std::string NoteText(int owner, int item) {
    const int note = model::FindNote(owner, item);
    return note < 0 ? "(none)" : model::DecodeNote(note, false);
  }
  // Leaving the edit box: its kill-focus notification, as the window system sends it.
  static void LeaveEdit(DialogDriver& d) {
    platform::SendMsg(d.Handle(), platform::CommandMessage(kNoteEdit, platform::notify::kEditKillFocus, platform::DialogItem(d.Handle(), kNoteEdit)));
  }
  // Gives the row of a line by its exact text, or -1 if the list lacks it. Tests ask for the row
  // again after a change, because a deleted note shifts the lines below it.
  static int Row(DialogDriver& d, const std::string& line) {
    const std::vector<std::string> rows = d.Rows(kNotesList);
    const auto at = std::find(rows.begin(), rows.end(), line);
    return at == rows.end() ? -1 : static_cast<int>(at - rows.begin());
  }
  // The search dialog answered with the text (case-insensitive, accents kept
  // apart unless asked).
  static void AnswerSearch(const std::string& text) {
    // The search text is kept between searches, so it is emptied first and the dialog does not
    // start with the text of an earlier one.
    services::CurrentSearchText().clear();
    // The text is captured by value, because the script runs after this function has returned.
    OnDialog("BuscarCad", [text](DialogDriver& d) {
      d.Type(101, text);
      d.Click(1);
    });
  }
};

TEST_F(NotesDialogTest, ListsTheNotesOfTheGridsDepartmentsUnderTheirHeadings) {
  model::AppendNote(MakeOwnerWord(0, 63), model::kHeadingNote, "sin departamento");
  ChooseDepartment(0);
  ChooseDepartment(2);
  OnDialog("NotasReparto", [](DialogDriver& d) {
    // Maths: its heading note and Ana's maths note; science: no note; the
    // note of department 63 is not listed.
    EXPECT_EQ(d.Rows(kNotesList), (std::vector<std::string>{"D0", "N0", "N1", "D2"}));
    d.ClickRow(kNotesList, Row(d, "N1"));
    EXPECT_EQ(d.Text(kNoteEdit), "dos grupos");
    EXPECT_EQ(d.Text(100), "3");
    EXPECT_NE(d.Text(102).find("ANA"), std::string::npos) << d.Text(102);
    d.Click(2);
  });
  // The dialog runs inside this call. The checks after it therefore see where closing it has put
  // the cursor.
  Command(2547);
  // "Aceptar" takes the teacher grid's cursor to Ana's maths cell.
  EXPECT_EQ(departments::RowKeyAt(List(kTeacherGrid), platform::ListCurrent(List(kTeacherGrid))).key, s_.ana);
  EXPECT_EQ(departments::DistributionWindow().views[departments::kGrid32].cursorColumn, 0);
}

// The list and the edit box use the window font, and the edit box shows a
// note without its trailing blanks: a new note's single blank shows empty.
TEST_F(NotesDialogTest, TheNotesShowInTheWindowFontWithoutTrailingBlanks) {
  // Two cases of trailing blanks: a text followed by two, and below a note that is nothing but one
  // blank. The edit box shows the first as "dos grupos" and the second as empty.
  model::ReplaceNote(s_.ana, s_.maths, "dos grupos  ");
  model::AppendNote(MakeOwnerWord(0, 0), model::kDepartmentTotalNote, " ");
  ChooseDepartment(0);
  OnDialog("NotasReparto", [](DialogDriver& d) {
    for (int id : {kNotesList, kNoteEdit}) {
      EXPECT_TRUE(platform::ControlUsesFont(platform::DialogItem(d.Handle(), id), services::ShellState().fonts.boldFont)) << id;
    }
    d.ClickRow(kNotesList, Row(d, "N1"));
    EXPECT_EQ(d.Text(kNoteEdit), "dos grupos");
    d.ClickRow(kNotesList, Row(d, "N2"));
    EXPECT_EQ(d.Text(kNoteEdit), "");
    d.Click(2);
  });
  Command(2547);
}

TEST_F(NotesDialogTest, LeavingTheEditBoxStoresTheTextEmptyDeletesSameBytesChangeNothing) {
  ChooseDepartment(0);
  // Set to zero after the department is chosen, so that a flag found later comes from the dialog.
  model::Model().modifiedFlags = 0;
  OnDialog("NotasReparto", [](DialogDriver& d) {
    d.ClickRow(kNotesList, Row(d, "N0"));
    // This is the text the heading note already has. Leaving the box must then store nothing and
    // leave the school unmodified.
    d.SetText(kNoteEdit, "Jefe: Ana");
    LeaveEdit(d);
    EXPECT_EQ(model::Model().modifiedFlags, 0) << "the same bytes";
    d.ClickRow(kNotesList, Row(d, "N1"));
    d.SetText(kNoteEdit, "");
    LeaveEdit(d);
    // An empty text deletes the note at once, and its line goes from the list while the dialog is
    // still open.
    EXPECT_EQ(d.Rows(kNotesList), (std::vector<std::string>{"D0", "N0"}));
    d.Click(2);
  });
  Command(2547);
  EXPECT_EQ(NoteText(s_.ana, s_.maths), "(none)");
  EXPECT_NE(model::Model().modifiedFlags, 0);
}

TEST_F(NotesDialogTest, ANewNoteTakesAFreePlaceAndHoldsABlankUntilTyped) {
  ChooseDepartment(2);
  const int science = MakeOwnerWord(0, 2);
  OnDialog("NotasReparto", [&](DialogDriver& d) {
    d.ClickRow(kNotesList, Row(d, "D2"));
    // The inner script is registered while the outer one runs, just before the click that opens
    // the second dialog.
    OnDialog("ElijaEleNota", [](DialogDriver& c) {
      // Heading, level row, its CIE cell, the total and the teachers' total.
      EXPECT_EQ(c.Rows(kNotesList).size(), 5u);
      c.ClickRow(kNotesList, 0);
      c.Click(kChoiceAccept);
    });
    d.Click(kAddButton);
    // The note exists as soon as its place is accepted, with one blank as its text. The edit box
    // shows it empty and has the focus, ready for typing.
    EXPECT_EQ(NoteText(science, model::kHeadingNote), " ");
    EXPECT_EQ(d.Text(kNoteEdit), "");
    EXPECT_TRUE(d.Focused(kNoteEdit));
    d.SetText(kNoteEdit, "Sin jefe");
    LeaveEdit(d);
    d.Click(2);
  });
  Command(2547);
  EXPECT_EQ(NoteText(science, model::kHeadingNote), "Sin jefe");
}

TEST_F(NotesDialogTest, ADepartmentWithEveryPlaceNotedOffersNothingToAdd) {
  const int science = MakeOwnerWord(0, 2);
  // These are the five places the choice offers for science when it has no notes, so nothing is
  // left to choose.
  for (int item : {model::kHeadingNote, model::kLevelNoteBase, s_.science, model::kDepartmentTotalNote, model::kTeachersTotalNote}) {
    model::AppendNote(science, item, "nota");
  }
  ChooseDepartment(2);
  const int notes = model::NoteCount();
  OnDialog("NotasReparto", [&](DialogDriver& d) {
    d.ClickRow(kNotesList, Row(d, "D2"));
    OnDialog("ElijaEleNota", [](DialogDriver& c) {
      EXPECT_TRUE(c.Rows(kNotesList).empty());
      // Accepting with an empty list has to be harmless: the note count at the end is the same as
      // before.
      c.Click(kChoiceAccept);
    });
    d.Click(kAddButton);
    d.Click(2);
  });
  Command(2547);
  EXPECT_EQ(model::NoteCount(), notes);
}

// The search starts after the selected line, goes round the end of the list and comes to the
// selected line last. The second search starts on N0, the only match, and still finds it. It also
// shows that "JEFE" matches "Jefe".
TEST_F(NotesDialogTest, TheNotesSearchWrapsAndTestsTheCurrentLineLast) {
  ChooseDepartment(0);
  OnDialog("NotasReparto", [](DialogDriver& d) {
    d.ClickRow(kNotesList, Row(d, "N1"));
    AnswerSearch("jefe");
    d.Click(119);
    EXPECT_EQ(d.SelectedRows(kNotesList), (std::vector<int>{Row(d, "N0")})) << "wrapped from the last line to the first";
    AnswerSearch("JEFE");
    d.Click(119);
    EXPECT_EQ(d.SelectedRows(kNotesList), (std::vector<int>{Row(d, "N0")})) << "the current line itself, last";
    d.Click(2);
  });
  Command(2547);
}

TEST(NoteTextMatchesTest, IgnoringAccentsFoldsGraveAcuteAndCircumflexOnly) {
  fixtures::NewSchool(5, 6, 7);
  model::AllocateTable(model::kDistributionNoteTable, 1);
  services::CurrentSearchText() = "a";
  // The options are set before the pattern is built, since the pattern is what carries them to the
  // match.
  services::SetSearchOptions(services::kSearchIgnoreAccents);
  const services::SearchPattern pattern = services::BuildSearchPattern();
  // The bytes are Latin-1 letters. Grave, acute and circumflex forms of a, small or capital, match
  // "a"; E4 with its diaeresis and E3 with its tilde stay apart.
  const std::vector<std::pair<std::string, bool>> cases = {
      {"a", true},  {"A", true},  {"\xE0", true}, {"\xE1", true}, {"\xE2", true}, {"\xC0", true},
      {"\xC1", true}, {"\xC2", true}, {"\xE4", false}, {"\xE3", false}, {"o", false}};
  for (std::size_t i = 0; i < cases.size(); ++i) {
    // Each text gets its own owner, from 1 upwards, so FindNote cannot return the note of an
    // earlier case.
    model::AppendNote(static_cast<int>(i) + 1, model::kTeacherRowNote, cases[i].first);
    EXPECT_EQ(departments::NoteTextMatches(model::FindNote(static_cast<int>(i) + 1, model::kTeacherRowNote), pattern), cases[i].second)
        << i;
  }
  // The options are shared by the whole program, so they are put back for the tests that follow.
  services::SetSearchOptions(0);
}

TEST_F(NotesDialogTest, SearchInNotesFromAGridWrapsToTheNoteAndGoesThere) {
  ChooseDepartment(0);
  // Starting in the teacher grid's last row, the search has to pass the end and go on in the
  // department grid to reach the heading's note. The focus stays where it was.
  SelectRow(kTeacherGrid, platform::ListCount(List(kTeacherGrid)) - 1);
  platform::GiveFocus(List(kTeacherGrid));
  AnswerSearch("JEFE");
  Command(2558);
  EXPECT_EQ(platform::ListCurrent(List(kDepartmentGrid)), 0) << "the heading of maths";
  EXPECT_EQ(platform::FocusedWindow(), List(kTeacherGrid));
}

TEST_F(NotesDialogTest, NextNoteSkipsTheStartingHeadingAndGoesToTheNextNotedCell) {
  // The heading of maths has a note already, so the grid now has one in row 0, where the search
  // starts, and one in row 1.
  model::AppendNote(MakeOwnerWord(0, 0), model::kLevelNoteBase, "fila");
  ChooseDepartment(0);
  SelectRow(kDepartmentGrid, 0);
  platform::GiveFocus(List(kDepartmentGrid));
  Command(2521);
  EXPECT_EQ(platform::ListCurrent(List(kDepartmentGrid)), 1);
  EXPECT_EQ(departments::DistributionWindow().views[departments::kGrid26].cursorColumn, 1) << "the row note after MAT's cell";
  platform::driver::ClearShownMessageBoxes();
  // No note follows the level row's. The heading's note above is not found again, so this search
  // ends with a message and does not wrap.
  Command(2521);
  ASSERT_EQ(platform::driver::ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(platform::driver::ShownMessageBoxes()[0].text, "No se ha encontrado el dato");
}

TEST_F(NotesDialogTest, ASubjectSearchFromTheLastCellFindsNothingAndDoesNotWrap) {
  ChooseDepartment(0);
  // Ana's only cell, MAT: no later row of the list has MAT.
  SelectRow(kTeacherGrid, 1);
  platform::GiveFocus(List(kTeacherGrid));
  departments::DistributionWindow().views[departments::kGrid32].cursorColumn = 0;
  OnDialog("ElijaDato", [this](DialogDriver& d) {
    // The dialog's rows follow the subjects' sort order, so the subject's number has to be turned
    // into its position there.
    d.ClickRow(200, model::OrderPositionOf(model::kSubjects, s_.maths));
    d.Click(1);
  });
  platform::driver::ClearShownMessageBoxes();
  Command(2519);
  ASSERT_EQ(platform::driver::ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(platform::driver::ShownMessageBoxes()[0].text, "No se ha encontrado el dato");
  EXPECT_EQ(platform::ListCurrent(List(kTeacherGrid)), 1);
}

TEST_F(NotesDialogTest, AHeadingNoteKeyPutsTheDepartmentGridOnTheHeading) {
  ChooseDepartment(0);
  ChooseDepartment(1);
  // The cursor starts on another row and in column 1, so the test shows that both the row and the
  // column are moved.
  SelectRow(kDepartmentGrid, 2);
  departments::DistributionWindow().views[departments::kGrid26].cursorColumn = 1;
  departments::GoToPairCell(MakeOwnerWord(0, 1), model::kHeadingNote);
  // The key 601 is 600 + 1, the heading of department 1. With two departments in the grid, the
  // owner word has to pick the right heading.
  EXPECT_EQ(departments::RowKeyAt(List(kDepartmentGrid), platform::ListCurrent(List(kDepartmentGrid))).key, 601);
  EXPECT_EQ(departments::DistributionWindow().views[departments::kGrid26].cursorColumn, 0);
}

}  // namespace
}  // namespace departmentstest
