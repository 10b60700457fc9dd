// Several fields edited together, as the user drives them from the data
// window: the choice of the fields and their order, the table with its
// column moves, typing into a cell, Enter along the columns, and the choice
// that starts from the stored list.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editors/editors.h"
#include "editors/field_cells.h"
#include "editors/field_helpers.h"
#include "editors/field_selection_editing.h"
#include "editors_fixture.h"
#include "model/model.h"
#include "platform/control_fonts.h"
#include "platform/testing/recording_canvas.h"
#include "platform/dialog.h"
#include "platform/message.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/input.h"
#include "platform/testing/message_boxes.h"
#include "platform/text1252.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "ui/element_list.h"

namespace editorstest {
namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

// Tests send this command through Command(). Its choice dialog opens with an empty list 202 and
// offers 14 fields.
constexpr int kEditSeveralFields = 2461;
// Unlike kEditSeveralFields, this command offers the whole field list and starts with the fields
// accepted the last time.
constexpr int kEditStoredFields = 2466;
// Base of a run of preference bytes, one per element kind: the kind is added to it. In these tests
// 2 sends Enter down and 3 sends it to the right.
constexpr int kMoveAfterEnterPreference = 404;
// Positions in the teachers' field list.
constexpr int kAbbreviationRow = 0;
// These positions serve both as row numbers of list 200 and as arguments to Label, so the tests
// depend on the list keeping the order of the field list.
constexpr int kNameRow = 1;
constexpr int kMaxGapsRow = 8;
constexpr int kHoursRow = 11;
constexpr int kPreferenceRow = 12;

// Each test registers its dialog handlers first and then runs the command, because the dialogs
// open and close inside that call. What a handler does in the dialog is checked in it; stored
// values and message boxes are checked after the call returns.
class FieldGridTest : public EditorsTest {
 protected:
  // The field lists, preferences and modified flags are global, so they are reset here to keep one
  // test's choice out of the next. The message boxes are cleared last, so that Messages() leaves
  // out anything shown while the data window opened.
  void SetUp() override {
    EditorsTest::SetUp();
    services::pref::SetByte(186, 0);
    services::pref::SetByte(kMoveAfterEnterPreference + model::kTeachers, 0);
    // Starts from zero so that bits found set after an edit were set by the test itself.
    model::Model().modifiedFlags = 0;
    model::ResetUndoSnapshots();
    editors::byselection::ChosenFieldList(model::kTeachers).clear();
    editors::byselection::StoredFieldList(model::kTeachers).clear();
    ASSERT_TRUE(Open(model::kTeachers));
    platform::driver::ClearShownMessageBoxes();
  }
  // Puts the Enter preference back before the base class tears down, since two tests change it.
  void TearDown() override {
    services::pref::SetByte(kMoveAfterEnterPreference + model::kTeachers, 0);
    EditorsTest::TearDown();
  }
  static std::string Label(int position) { return editors::FieldLabelWithoutColon(model::kTeachers, position); }
  // Texts in the order shown since SetUp cleared them, so comparing with a whole vector checks the
  // order and also that no other box appeared.
  static std::vector<std::string> Messages() {
    std::vector<std::string> texts;
    for (const auto& box : platform::driver::ShownMessageBoxes()) texts.push_back(box.text);
    return texts;
  }
  // Chooses Abrev. and Máx.huecos in the choice dialog.
  static void ChooseTwoFields() {
    // A double click in 200 adds the field to 202, and 99 accepts the list. Call this before the
    // table's command, or the choice dialog opens without its handler.
    OnDialog("SELECCIONACAMPOEDITAP", [](DialogDriver& d) {
      d.DoubleClickRow(200, kAbbreviationRow);
      d.DoubleClickRow(200, kMaxGapsRow);
      d.Click(99);
    });
  }
  // Takes the focus back to the list first, because the key goes to the focused control, which may
  // be the cell editor.
  static void PressInList(DialogDriver& d, int key, bool ctrl = false) {
    d.Focus(200);
    d.PressKey(key, false, ctrl);
  }
  // The field of the current column: the last line of 205.
  static std::string CurrentField(DialogDriver& d) {
    const std::string text = d.Text(205);
    // With no line break rfind gives npos, and npos + 1 wraps to 0, so a single-line text is
    // returned whole.
    return text.substr(text.rfind('\n') + 1);
  }
};

TEST_F(FieldGridTest, ChoosingInsertsBeforeTheSelectedRowAppendsOnNoAndCancelStopsTodos) {
  OnDialog("SELECCIONACAMPOEDITAP", [](DialogDriver& d) {
    EXPECT_EQ(d.Caption(), "Elija campo o campos a editar");
    EXPECT_TRUE(platform::ControlUsesFont(platform::DialogItem(d.Handle(), 200), services::ShellState().fonts.listFont));
    // The font can't be read from a drawn row, so the recorded text width is compared with the
    // same text measured in the list font.
    platform::driver::RecordingCanvas row(400, 30);
    d.DrawRow(200, 0, {0, 0, 400, 20}, row.canvas(), 0);
    platform::driver::RecordingCanvas measure(400, 30);
    measure.canvas().SelectFont(services::ShellState().fonts.listFont);
    ASSERT_FALSE(row.Texts().empty());
    EXPECT_EQ(row.Texts().back().width, measure.canvas().TextExtent(row.Texts().back().text).width) << "drawn in the list font";
    EXPECT_FALSE(d.Enabled(99));  // nothing chosen yet
    d.DoubleClickRow(200, kAbbreviationRow);
    d.DoubleClickRow(200, kMaxGapsRow);
    d.DoubleClickRow(200, kAbbreviationRow);  // chosen already: refused
    // The insert question depends on a selected row in 202. The first two fields went in without
    // one and raised no question.
    d.ClickRow(202, 1);
    d.DoubleClickRow(200, kHoursRow);  // Yes: before Máx.huecos
    EXPECT_EQ(d.Rows(202), (std::vector<std::string>{Label(kAbbreviationRow), Label(kHoursRow), Label(kMaxGapsRow)}));
    platform::driver::RecordingCanvas chosenRow(400, 30);
    d.DrawRow(202, 0, {0, 0, 400, 20}, chosenRow.canvas(), 0);
    ASSERT_FALSE(chosenRow.Texts().empty());
    EXPECT_EQ(chosenRow.Texts().back().width, measure.canvas().TextExtent(chosenRow.Texts().back().text).width)
        << "\"A editar\" drawn in the list font too, not in the canvas's bold default taller than its rows";
    d.ClickRow(202, 0);
    d.Click(97);  // "Todos", Cancel at the first field: nothing more
    EXPECT_EQ(d.Rows(202).size(), 3u);
    d.ClickRow(202, 0);
    d.DoubleClickRow(200, kNameRow);  // No: at the end
    EXPECT_EQ(d.Rows(202).back(), Label(kNameRow));
    EXPECT_TRUE(d.SelectedRows(202).empty());
    EXPECT_FALSE(d.Enabled(203)) << "\"Borrar cursor\" needs a selected row";
    // The list is now abbreviation, hours, Máx.huecos, name, so row 1 is the hours field, and
    // deleting it leaves the other three in order.
    d.ClickRow(202, 1);
    d.Click(203);
    EXPECT_EQ(d.Rows(202), (std::vector<std::string>{Label(kAbbreviationRow), Label(kMaxGapsRow), Label(kNameRow)}));
    d.Click(2);
  });
  platform::driver::ScriptMessageBoxAnswers(
      {platform::kAnswerOk, platform::kAnswerYes, platform::kAnswerCancel, platform::kAnswerNo});
  Command(kEditSeveralFields);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Este campo está ya seleccionado", "¿Insertar campo?",
                                                  "¿Insertar campo?", "¿Insertar campo?"}));
}

TEST_F(FieldGridTest, TheFieldsShowTheirNamesWithoutTheDataWindowsKeyLetterMark) {
  OnDialog("SELECCIONACAMPOEDITAP", [](DialogDriver& d) {
    const std::vector<std::string> rows = d.Rows(200);
    // Stops here if the list is too short, since the next check indexes row 8 directly.
    ASSERT_GT(rows.size(), static_cast<std::size_t>(kMaxGapsRow));
    EXPECT_EQ(rows[kMaxGapsRow], "Máx.huecos");  // "Máx.hueco&s:" in the data window
    for (const std::string& row : rows) EXPECT_EQ(row.find('&'), std::string::npos) << row;
    d.Click(2);
  });
  Command(kEditSeveralFields);
}

TEST_F(FieldGridTest, ModificadosStopsAtThePreferenceField) {
  // A value as third argument is stored, while -1, used further down, just reads. Giving one
  // teacher a value makes Máx.huecos count as modified, so "Modificados" has something to pick.
  model::ConditionValueByLetter(model::TeacherRecord(1), kMaxGaps, 5);
  const int fields = static_cast<int>(model::ElementFieldList(model::kTeachers).size());
  OnDialog("SELECCIONACAMPOEDITAP", [fields](DialogDriver& d) {
    EXPECT_EQ(d.Rows(200).size(), 14u);  // the offered fields
    d.Click(98);
    const std::vector<std::string> rows = d.Rows(202);
    EXPECT_NE(std::find(rows.begin(), rows.end(), Label(kMaxGapsRow)), rows.end());
    // Checks positions 13 up to the end of the full field list, which is why the size is taken
    // from the model and not from the dialog's rows.
    for (int position = kPreferenceRow + 1; position < fields; ++position) {
      EXPECT_EQ(std::find(rows.begin(), rows.end(), Label(position)), rows.end()) << Label(position);
    }
    d.Click(2);
  });
  Command(kEditSeveralFields);
}

TEST_F(FieldGridTest, TheTableMovesBetweenColumnsAndStoresATypedCell) {
  // The table opens with its caret on this teacher, so the typed value must end up in this record.
  const int first = model::ElementAtOrderPosition(model::kTeachers, 1);
  ChooseTwoFields();
  OnDialog("EditaCampoDatos", [](DialogDriver& d) {
    EXPECT_EQ(d.Caption(), "Profesores: " + Label(kAbbreviationRow) + " - " + Label(kMaxGapsRow));
    EXPECT_EQ(d.Text(499), "Sel.campos");
    EXPECT_TRUE(d.Shown(223));
    EXPECT_FALSE(d.Shown(498));
    // Raises "No hay selección.", which is checked after the dialog has closed.
    d.Click(978);  // nothing selected to print
    PressInList(d, platform::key::kLeft, true);  // the first column, unscrolled: stays
    EXPECT_EQ(CurrentField(d), Label(kAbbreviationRow));
    PressInList(d, platform::key::kRight, true);
    EXPECT_EQ(CurrentField(d), Label(kMaxGapsRow));
    PressInList(d, platform::key::kRight, true);  // the last column: stays
    EXPECT_EQ(CurrentField(d), Label(kMaxGapsRow));
    PressInList(d, platform::key::kEnter);
    ASSERT_TRUE(d.Shown(1000));
    // The editor covers the cell from half a character before it.
    const platform::WindowHandle list = platform::DialogItem(d.Handle(), 200);
    const platform::Rect edit = platform::WindowRect(platform::DialogItem(d.Handle(), 1000));
    const int cw = ui::ElementLists().charWidth;
    // A column is at least 4 characters wide. With a value width of 3 and 8-pixel characters it
    // takes 4 * 8 = 32 pixels, and the second column's editor starts at 32 - 4 = 28 from the left
    // of the values.
    const int firstColumn =
        std::max(editors::FieldValueColumnWidth(model::kTeachers, model::ElementFieldList(model::kTeachers)[0]), 4) * cw;
    // The value columns fill the last gridPixels of the row: with a right edge of 500 and 200 grid
    // pixels they start at 300.
    const int valueLeft = platform::ListItemRect(list, platform::ListCaret(list)).right - editors::byselection::E().gridPixels;
    // The editor's rectangle is in screen coordinates and the row's in the list's, so the corner
    // is converted before comparing.
    EXPECT_EQ(platform::ToClient(list, {edit.left, edit.top}).x, valueLeft + firstColumn - cw / 2);
    // Empties the editor so that the typed digit is the whole value.
    d.SetText(1000, "");
    d.Type(1000, "7");
    d.PressKey(platform::key::kEnter);
    EXPECT_FALSE(d.Shown(1000));
    d.Focus(1);
    d.Click(1);
  });
  editors::EditSeveralFields(main_, model::kTeachers, first);  // teacher 1 is not editable
  EXPECT_EQ(Messages(), std::vector<std::string>{"No hay selección."});
  EXPECT_EQ(model::ConditionValueByLetter(model::TeacherRecord(first), kMaxGaps, -1), 7);
  // The repaint of the data window takes back its key-colour bit.
  EXPECT_EQ(model::Model().modifiedFlags & 0xFB, 0xFB);
}

// Enter on a caret row scrolled out of the list's view brings it back
// before its cell is edited.
TEST_F(FieldGridTest, EnterScrollsTheCaretRowBackIntoView) {
  const int first = model::ElementAtOrderPosition(model::kTeachers, 1);
  ChooseTwoFields();
  OnDialog("EditaCampoDatos", [](DialogDriver& d) {
    const platform::WindowHandle list = platform::DialogItem(d.Handle(), 200);
    ASSERT_GT(platform::ListCount(list), 3);
    const platform::Rect r = platform::WindowRect(list);
    const platform::Point at = platform::ToClient(d.Handle(), {r.left, r.top});
    // Leaves room for one full row plus 4 pixels, so the caret row is in view just when it is the
    // top row. The position is converted first because the list is placed in the dialog's
    // coordinates.
    platform::MoveWindowTo(list, {at.x, at.y, at.x + r.Width(), at.y + platform::ListItemHeight(list) + 4});
    platform::SetListTopIndex(list, 3);
    // Guards the premise: if the caret row were already on top, the check after Enter would prove
    // nothing.
    ASSERT_NE(platform::ListTopIndex(list), platform::ListCaret(list));
    PressInList(d, platform::key::kEnter);
    EXPECT_EQ(platform::ListTopIndex(list), platform::ListCaret(list));
    // While the cell editor is open, 2 ends the edit and leaves the table open, so 1 is still
    // needed to close it.
    d.Click(2);
    d.Focus(1);
    d.Click(1);
  });
  editors::EditSeveralFields(main_, model::kTeachers, first);
}

// Enter in the first grid stores it, moves the caret down and opens the grid of the next teacher.
// The second grid is closed with its button, which stores as well but ends the chain.
TEST_F(FieldGridTest, EnterInThePreferenceGridGoesOnToTheNextRowsGrid) {
  services::pref::SetByte(kMoveAfterEnterPreference + model::kTeachers, 2);  // down
  const int first = model::ElementAtOrderPosition(model::kTeachers, 1);
  const int second = model::ElementAtOrderPosition(model::kTeachers, 2);
  OnDialog("SELECCIONACAMPOEDITAP", [](DialogDriver& d) {
    d.DoubleClickRow(200, kPreferenceRow);
    d.Click(99);
  });
  std::vector<int> gridsOpened;
  OnDialog("EditaCampoDatos", [&gridsOpened](DialogDriver& d) {
    // Two handlers for the same dialog are taken in the order registered, one per opening. Both
    // must be in place before the Enter below, which opens both grids.
    OnDialog("ElijaPrefAgap0", [&gridsOpened](DialogDriver& grid) {
      gridsOpened.push_back(1);
      grid.Focus(621);
      grid.PressKey('N');
      grid.PressKey(platform::key::kEnter);
    });
    OnDialog("ElijaPrefAgap0", [&gridsOpened](DialogDriver& grid) {
      gridsOpened.push_back(2);
      grid.Focus(621);
      grid.PressKey('N');
      grid.Focus(111);
      grid.Click(111);  // "Aceptar": the caret stays
    });
    PressInList(d, platform::key::kEnter);
    d.Focus(1);
    d.Click(1);
  });
  editors::EditSeveralFields(main_, model::kTeachers, first);
  EXPECT_EQ(gridsOpened, (std::vector<int>{1, 2}));
  // Both records must hold the mark, which shows that Enter and "Aceptar" each store the grid and
  // that the second one belonged to the next row.
  for (const int teacher : {first, second}) {
    EXPECT_EQ(model::GetGridMark(model::AvailabilityGrid(model::TeacherRecord(teacher)), 0, 0), model::kMarkNo) << teacher;
  }
}

// With Alt, a double click on the value of Máx.huecos asks the value of
// its initial condition; the abbreviation has none, and there the double
// click edits the cell.
TEST_F(FieldGridTest, AltAsksTheValueOfTheFieldsInitialCondition) {
  ChooseTwoFields();
  int asked = 0;
  OnDialog("PideValorCondIniDato", [&asked](DialogDriver& d) {
    ++asked;
    d.Click(2);
  });
  OnDialog("EditaCampoDatos", [&asked](DialogDriver& d) {
    // Leaves the first row, whose teacher is not editable; otherwise the cell editor expected at
    // the end could not open.
    PressInList(d, platform::key::kDown);
    const platform::WindowHandle list = platform::FocusedWindow();
    PressInList(d, platform::key::kRight, true);
    const platform::Rect row = platform::ListItemRect(list, platform::ListCaret(list));
    // Three pixels inside the right edge of the row falls in the last column, Máx.huecos.
    platform::driver::DoubleClick(list, {row.right - 3, row.top + 2}, platform::driver::Button::Left, platform::mod::kAlt);
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(d.Shown(1000));
    PressInList(d, platform::key::kLeft, true);
    const platform::Rect first = platform::ListItemRect(list, platform::ListCaret(list));
    // The values start gridPixels before the right edge, so 3 pixels further on lies in the first
    // column.
    const int abbreviationX = first.right - editors::byselection::E().gridPixels + 3;
    platform::driver::DoubleClick(list, {abbreviationX, first.top + 2}, platform::driver::Button::Left, platform::mod::kAlt);
    // The count still being 1 shows that the condition dialog did not open a second time.
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(d.Shown(1000)) << "the cell editor instead";
    d.Click(2);
    d.Focus(1);
    d.Click(1);
  });
  Command(kEditSeveralFields);
}

TEST_F(FieldGridTest, EnterToTheRightWrapsToTheNextRowButNotPastTheLast) {
  services::pref::SetByte(kMoveAfterEnterPreference + model::kTeachers, 3);  // right
  const int rows = model::ElementCountOfKind(model::kTeachers);
  ChooseTwoFields();
  OnDialog("EditaCampoDatos", [rows](DialogDriver& d) {
    PressInList(d, platform::key::kDown);  // teacher 1 is not editable
    PressInList(d, platform::key::kRight, true);
    // This Enter opens the editor on the last column; the next one, sent to the editor, stores the
    // cell and moves on.
    PressInList(d, platform::key::kEnter);
    d.PressKey(platform::key::kEnter);  // from the last column: the first column of the next row
    ASSERT_TRUE(d.Shown(1000));
    EXPECT_EQ(CurrentField(d), Label(kAbbreviationRow));
    d.Click(2);
    d.Focus(200);
    // As many presses as there are rows reach the last one from any start; the surplus ones leave
    // the caret there. The column is still the first after the wrap, so one move to the right
    // reaches the last.
    for (int i = 0; i < rows; ++i) d.PressKey(platform::key::kDown);
    PressInList(d, platform::key::kRight, true);
    PressInList(d, platform::key::kEnter);
    ASSERT_TRUE(d.Shown(1000));
    d.PressKey(platform::key::kEnter);  // the last column of the last row: no move
    EXPECT_FALSE(d.Shown(1000));
    EXPECT_EQ(CurrentField(d), Label(kMaxGapsRow));
    d.Focus(1);
    d.Click(1);
  });
  Command(kEditSeveralFields);
}

TEST_F(FieldGridTest, TheStoredListOffersEveryFieldAndStartsFromTheLastChoice) {
  const std::size_t fields = model::ElementFieldList(model::kTeachers).size();
  OnDialog("SELECCIONACAMPOEDITAP", [fields](DialogDriver& d) {
    EXPECT_EQ(d.Rows(200).size(), fields);
    EXPECT_TRUE(d.Rows(202).empty());
    d.DoubleClickRow(200, kHoursRow);
    d.Click(99);
  });
  OnDialog("EditaCampoDatos", [](DialogDriver& d) {
    EXPECT_EQ(d.Caption(), "Profesores: " + Label(kHoursRow));
    // Leaving the table with 2 does not lose the choice: it was stored when the choice dialog was
    // accepted, and the second command finds it.
    d.Click(2);
  });
  Command(kEditStoredFields);
  OnDialog("SELECCIONACAMPOEDITAP", [](DialogDriver& d) {
    EXPECT_EQ(d.Rows(202), std::vector<std::string>{Label(kHoursRow)});
    d.Click(2);
  });
  Command(kEditStoredFields);
}

TEST_F(FieldGridTest, PrintedLinesCarryTheHeaderAndGoOnBelowWhenTooLong) {
  const int teacher = model::ElementAtOrderPosition(model::kTeachers, 1);
  model::ConditionValueByLetter(model::TeacherRecord(teacher), kMaxGaps, 9);
  // Asks for lines of at most 30 characters, too narrow for these columns, so the header and the
  // teacher's line go on below.
  const std::vector<std::string> lines =
      editors::FieldTableLines(model::kTeachers, {3, kMaxGaps}, {teacher}, false, 30);
  ASSERT_GE(lines.size(), 3u);
  // The lines are in code page 1252, one byte per character, so size() below counts characters.
  // The header is converted to UTF-8 to match the literal, and rfind from 0 tests just the start.
  EXPECT_EQ(platform::Utf8From1252(lines[0]).rfind("Núm.", 0), 0u);
  for (const std::string& line : lines) EXPECT_LE(line.size(), 30u) << line;
  // Joined because a heading may stand on any of the continued lines. The last character is the 9
  // stored above, as Máx.huecos is the last column.
  std::string all;
  for (const std::string& line : lines) all += line;
  EXPECT_NE(all.find("Abrv"), std::string::npos);
  EXPECT_NE(all.find("MxHu"), std::string::npos);
  EXPECT_EQ(all.back(), '9');
}

}  // namespace
}  // namespace editorstest
