// "Valores de los profesores" as the user meets it: opened from
// "Resultados" on the sample school or a small week, the columns chosen in
// their dialog, the rows sorted by a header, paged and selected with the
// keys, a broken condition shown, and "Poner valor a selección en Datos"
// writing the teachers' conditions from the values shown.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editor_fixture.h"
#include "files/files.h"
#include "files/timetable_model.h"
#include "model/records/teacher_conditions.h"
#include "platform/controls.h"
#include "platform/menu.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/menus.h"
#include "platform/testing/print_script.h"
#include "platform/testing/recording_canvas.h"
#include "platform/testing/message_boxes.h"
#include "reports/reports.h"
#include "services/print_service.h"
#include "services/program_preferences.h"
#include "tests/fixtures/test_paths.h"

namespace apptest {
namespace {

constexpr int kColumnsCommand = 1866;
constexpr int kSetValuesCommand = 1867;
constexpr int kOrderLabel = 401;
constexpr int kSelectionLabel = 403;
constexpr int kMarkedValuesMask = services::pref::kViewTypeMasks + 4 * 4 + 1;  // view 9 of the changed values

int ValueColumnOf(int code) { return reports::IndexInValueColumnList(code); }

class TeacherValuesWindowTest : public StartedShellTest {
 protected:
  // The chosen columns, the non-default switch and the order live outside the window and outlast
  // it. With all of them at 0, each test opens with every column, in the teachers' own order.
  void SetUp() override {
    StartedShellTest::SetUp();
    for (int c = 0; c < reports::kValueColumns; ++c) reports::SetValueColumnChosen(c, false);
    reports::SetNonDefaultValueColumnsOnly(false);
    reports::SetSavedValuesOrder(0);
  }
  // A test may have closed the window itself, as the one with Alt+F4 does.
  void TearDown() override {
    if (Work() != platform::kNoWindow) platform::DestroyAppWindow(Work());
    platform::driver::ClearDialogScripts();
    StartedShellTest::TearDown();
  }
  void OpenWindow() {
    app::UpdateMainMenuState();
    ASSERT_TRUE(platform::driver::ChooseMenuItem(main_, reports::kTeacherValuesCommand));
    platform::DispatchPending();
    ASSERT_NE(Work(), platform::kNoWindow);
    platform::ShowWindowAs(Work(), platform::ShowMode::Normal);
    // A fixed size keeps the number of visible rows the same on every run; the paging test needs
    // fewer rows than there are teachers.
    platform::MoveWindowTo(Work(), {0, 0, 900, 320});
    platform::DispatchPending();
    platform::RepaintNow(Pane());
  }
  void OpenSample() {
    ASSERT_EQ(files::OpenTimetableFile(test_paths::SampleSchool(), main_), 1);
    OpenWindow();
  }
  // A small week: Ana's classes of group A and Luis's of group B at the cells.
  void OpenWeek(const std::vector<int>& ana, const std::vector<int>& lui, int subject = -1) {
    std::vector<UnitSpec> units;
    // A negative subject stands for mathematics and applies to Ana's classes alone; Luis's are in
    // mathematics whatever is passed.
    for (const int c : ana) units.push_back(UnitSpec(c, {EntryWords{w_.room, subject < 0 ? w_.mat : subject, w_.ana, {w_.groupA}}}));
    for (const int c : lui) units.push_back(UnitSpec(c, {EntryWords{w_.room, w_.mat, w_.lui, {w_.groupB}}}));
    fixtures::SetUnits(units);
    ASSERT_EQ(model::AllocateUndoBuffers(), 1);
    OpenWindow();
  }
  static WindowHandle Work() { return services::ShellState().workWindow; }
  static WindowHandle Pane() { return platform::ChildById(Work(), reports::kGridPaneId); }
  static std::string Label(int id) { return platform::WindowTitle(platform::ChildById(Work(), id)); }
  // A reference to the live grid, so SelectCell moves the window's own cursor by writing through
  // it.
  static reports::ReportGrid& Grid() { return reports::CurrentReportGrid(); }
  // The cursor row counts from the first visible row: with firstRow 3 and cursorRow 2 the position
  // is 5 among all rows. rowKeys turns that position into a teacher.
  static int Position() { return Grid().firstRow + Grid().cursorRow; }
  static int CurrentTeacher() { return Grid().rowKeys[static_cast<std::size_t>(Position())]; }
  // Repaints after the key, so it suits only keys that leave the window open.
  static void Key(int key, unsigned modifiers = 0) {
    PressWorkWindowKey(key, modifiers);
    platform::RepaintNow(Pane());
  }
  // Column -1 is the button just before the first value column, the heading of the teachers.
  static void ClickHeader(int column) {
    platform::ClickButton(platform::ChildById(Pane(), reports::kFirstHeaderButtonId + column));
    platform::DispatchPending();
    platform::RepaintNow(Pane());
  }
  // The grid's selected cell moved onto the teacher's row and the column.
  static void SelectCell(int teacher, int column) {
    // The teacher and the column must both be shown; otherwise the search ends one past the last.
    // The cell is made the top left one with the cursor at 0, so it can be reached however few
    // rows and columns fit.
    const auto& keys = Grid().columnKeys;
    const int shown = static_cast<int>(std::find(keys.begin(), keys.end(), column) - keys.begin());
    const auto& rows = Grid().rowKeys;
    const int row = static_cast<int>(std::find(rows.begin(), rows.end(), teacher) - rows.begin());
    Grid().firstColumn = shown;
    Grid().cursorColumn = 0;
    Grid().firstRow = row;
    Grid().cursorRow = 0;
    platform::InvalidateWindow(Pane());
    platform::RepaintNow(Pane());
  }
  // "Poner valor a selección en Datos" with the number typed.
  static void SetValues(const std::string& number) {
    // The script is in place before Ctrl+D brings the dialog up, and holds its own copy of the
    // number.
    platform::driver::OnDialog("PideNumeroSigno", [number](platform::driver::DialogDriver& d) {
      d.SetText(800, number);
      d.Click(1);
    });
    Key('D', platform::mod::kControl);
  }
  static bool Greyed(int id) {
    return (platform::MenuItemState(platform::WindowMenu(Work()), platform::MenuItemRef::Id(id)) & platform::menuflag::kGrey) != 0;
  }
  // The texts a row paints.
  static std::vector<std::string> RowTexts(int teacher, bool selected) {
    // Painting goes to a recorder instead of the screen. The row passed is the place in rowKeys,
    // not the teacher's number, so the teacher is looked up first.
    platform::driver::RecordingCanvas recorder(1200, 200);
    const auto& rows = Grid().rowKeys;
    reports::PaintTeacherValuesRow(recorder.canvas(), static_cast<int>(std::find(rows.begin(), rows.end(), teacher) - rows.begin()), selected);
    std::vector<std::string> texts;
    for (const auto& t : recorder.Texts()) texts.push_back(t.text);
    return texts;
  }
  // Compares whole texts: "5" is not found in "*5", which the test of the star depends on.
  static bool Has(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
  Week w_;
};

TEST_F(TeacherValuesWindowTest, OnTheSampleSchoolEveryColumnShowsUntilTheDialogChoosesAndRecordZeroStaysFirst) {
  OpenSample();
  EXPECT_EQ(platform::WindowTitle(Work()), "Valores en horario de los Profesores");
  EXPECT_EQ(Grid().ColumnCount(), reports::kValueColumns) << "both masks 0";
  EXPECT_EQ(Grid().rowKeys.front(), 0);
  for (int c = 0; c < reports::kValueColumns; ++c) EXPECT_EQ(Grid().At(0, c), 0) << c;
  EXPECT_EQ(services::ShellState().currentCommandId, 0) << "no command rebuilds it";
  std::vector<std::string> rows;
  // Before the dialog, no column chosen means that all are shown. Accepting the dialog with none
  // chosen is different: it leaves column 0 alone.
  platform::driver::OnDialog("ElijaColumnas", [&](platform::driver::DialogDriver& d) {
    rows = d.Rows(200);
    d.Click(150);  // all
    d.Click(150);  // none
    d.Click(110);
  });
  Key(platform::key::kF5);
  ASSERT_EQ(rows.size(), 55u);
  EXPECT_EQ(rows[0], "MxCoS: Máx. complem. seguidas");
  EXPECT_EQ(Grid().columnKeys, std::vector<std::int16_t>{0}) << "no column chosen: MxCoS alone";
  platform::driver::OnDialog("ElijaColumnas", [](platform::driver::DialogDriver& d) {
    d.Click(108);
    d.Click(110);
  });
  Key(platform::key::kF5);
  EXPECT_TRUE(reports::NonDefaultValueColumnsOnly());
  for (const int never : {7, 49, 50, 51, 52, 53, 54}) {
    EXPECT_EQ(std::count(Grid().columnKeys.begin(), Grid().columnKeys.end(), never), 0) << never;
  }
  // When no teacher has a condition away from its default, one column still stays, so a single
  // column is let through without the check.
  for (const std::int16_t c : Grid().columnKeys) EXPECT_TRUE(reports::AnyTeacherHasConditionSet(c) || Grid().ColumnCount() == 1) << c;
}

TEST_F(TeacherValuesWindowTest, TheSortedHeaderTurnsTheOrderRoundAndPagesMoveByThePane) {
  OpenSample();
  // The first click on a heading sorts ascending (A), a second one on the same heading turns it to
  // descending (D).
  ClickHeader(ValueColumnOf(81));
  EXPECT_EQ(Label(kOrderLabel), "Orden: A-MxHu ");
  ClickHeader(ValueColumnOf(81));
  EXPECT_EQ(Label(kOrderLabel), "Orden: D-MxHu ");
  EXPECT_EQ(Grid().rowKeys.front(), 0) << "record 0 stays first";
  ClickHeader(-1);
  EXPECT_EQ(Label(kOrderLabel), "Orden: A-Prof.");

  const int page = Grid().visibleRows;
  // If all teachers fitted, Page Down would stop at the last row and the step of one page could
  // not be told from it.
  ASSERT_LT(page, Grid().RowCount() - 1) << "the pane shows less than all teachers";
  Key(platform::key::kPageUp, platform::mod::kControl);
  EXPECT_EQ(Position(), 0) << "the first teacher";
  Key(platform::key::kControl, platform::mod::kControl);  // Ctrl pressed and released
  Key(platform::key::kPageDown);
  EXPECT_EQ(Position(), page);
  Key(platform::key::kPageDown, platform::mod::kControl);
  EXPECT_EQ(Position(), Grid().RowCount() - 1) << "the last teacher";
  // Sent without Key, whose repaint would need the pane of a window that this key closes.
  PressWorkWindowKey(platform::key::kF4, platform::mod::kAlt);
  EXPECT_EQ(Work(), platform::kNoWindow);
  // 0 is the ascending order by teacher that the last heading click chose.
  EXPECT_EQ(reports::SavedValuesOrder(), 0) << "closing keeps the order";
}

TEST_F(TeacherValuesWindowTest, EscapeLeavesTheCurrentTeacherMarkedAndCtrlSMakesItTheSelection) {
  w_ = NewWeek();
  // Mark bit 0 holds the selection. Pep's old mark shows that Escape clears the others and doesn't
  // just add the current teacher.
  model::SetElementMarkBit(0, w_.pep, model::kTeachers, 1);  // a mark left by the data window
  OpenWeek({At(0, 0)}, {At(1, 0)});
  SelectCell(w_.lui, 0);
  Key(platform::key::kEscape);
  EXPECT_EQ(model::TestElementMarkBit(0, w_.lui, model::kTeachers), 1);
  EXPECT_EQ(model::TestElementMarkBit(0, w_.pep, model::kTeachers), 0);
  EXPECT_EQ(Label(kSelectionLabel), "") << "no selection active";
  Key('S', platform::mod::kControl);
  EXPECT_EQ(Label(kSelectionLabel), "S:1");
  Key(platform::key::kUp);
  EXPECT_EQ(CurrentTeacher(), w_.ana);
  // Luis is the selection and the cursor now stands on Ana, who is not marked: 1 + 1.
  EXPECT_EQ(Label(kSelectionLabel), "S:2") << "the current teacher counts too";
  // Ana was unmarked, so the flip marks her as the cursor moves down from her row.
  Key(platform::key::kDown, platform::mod::kShift);
  EXPECT_EQ(model::TestElementMarkBit(0, w_.ana, model::kTeachers), 1) << "Shift flips the row left";
}

TEST_F(TeacherValuesWindowTest, ABrokenConditionShowsAStarUnlessItsColourIsOnAndAlwaysWhenSelected) {
  w_ = NewWeek();
  model::SubjectRecord(w_.len)[145] |= 0x04;
  model::SetTeacherCondition(w_.ana, 109, 2);
  OpenWeek({At(0, 0), At(0, 1), At(0, 2), At(0, 3), At(0, 4)}, {}, w_.len);
  // With the colour of marked values off, the star is the only sign of a broken condition: 5
  // classes in a row against a maximum of 2.
  services::pref::SetByte(kMarkedValuesMask, 0);
  EXPECT_TRUE(Has(RowTexts(w_.ana, false), "*5"));
  // With the colour on, the star is dropped from the row; the selected cell keeps it, as the last
  // check shows.
  services::pref::SetByte(kMarkedValuesMask, 1 << 1);
  EXPECT_TRUE(Has(RowTexts(w_.ana, false), "5"));
  EXPECT_FALSE(Has(RowTexts(w_.ana, false), "*5"));
  SelectCell(w_.ana, 0);
  EXPECT_TRUE(Has(RowTexts(w_.ana, true), "*5")) << "the selected cell";
  // The preference outlives the window, so it goes back to 0 for the tests that follow.
  services::pref::SetByte(kMarkedValuesMask, 0);
}

TEST_F(TeacherValuesWindowTest, DistancesShowBothFiguresAndTheirSumGoesToTheTotal) {
  w_ = NewWeek();
  OpenWeek({At(0, 0), At(0, 2)}, {});
  const int column = ValueColumnOf(112);
  // Two figures share the byte: the low four bits hold the own distance, 2, and the high four the
  // shared one, where 15 means none.
  EXPECT_EQ(Grid().At(w_.ana, column), 0xF2) << "2 apart alone, none shared";
  SelectCell(w_.ana, column);
  const std::vector<std::string> texts = RowTexts(w_.ana, true);
  EXPECT_TRUE(Has(texts, "2-15"));
  const int others = model::ElementCountOfKind(model::kTeachers) - 2;  // all but record 0 and Ana
  // Each teacher adds both halves: Ana 2 + 15 = 17, a teacher without classes 15 + 15 = 30. With
  // five records, record 0 included, that makes 17 + 3 * 30 = 107.
  EXPECT_EQ(Grid().At(Grid().TotalsRow(), column), 2 + 15 + 30 * others) << "each teacher's two figures, the others none";
}

// Each item of the window's own menu shows its help in the window's status
// bar when the user moves onto it ("Inicio columna" its menu's own, its id
// being a main-menu command of another meaning).
TEST_F(TeacherValuesWindowTest, EachMenuItemShowsItsHelpInTheStatusBar) {
  w_ = NewWeek();
  OpenWeek({At(0, 0)}, {});
  const std::vector<int> items = platform::driver::EnabledMenuBarCommands(Work());
  // Without this an empty menu would let the loop below pass with nothing checked.
  ASSERT_GT(items.size(), 10u);
  for (const int id : items) {
    // The message is what moving onto the item sends, so the help is tested without running any
    // command.
    platform::Message select;
    select.id = platform::Msg::MenuSelect;
    select.window = Work();
    select.menu = platform::WindowMenu(Work());
    select.menuItem = id;
    platform::SendMsg(Work(), select);
    EXPECT_FALSE(platform::StatusText(services::ShellState().workStatusBar, 0).empty()) << id;
  }
}

TEST_F(TeacherValuesWindowTest, PrintingTheGridPrintsEveryValueZerosTooUnderItsTitle) {
  const std::string pdf = ::testing::TempDir() + "vako_valores.pdf";
  platform::driver::InstallTestPrinter(pdf);
  services::PrintEngine().toPdf = false;
  w_ = NewWeek();
  OpenWeek({At(0, 0), At(0, 2)}, {});
  platform::driver::ScriptChooserAnswers(
      {platform::driver::AnswerPrinter(platform::driver::TestPrinterName(), false), platform::driver::AnswerPrintFont(8)});
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes, platform::kAnswerYes});  // blank centre name, adjacent pages
  platform::driver::OnDialog("TituloImpresion", [](platform::driver::DialogDriver& d) { d.Click(1); });
  // The list of printed pages can already hold some, so this print's first page is pages[before]
  // and not the front.
  const std::size_t before = platform::driver::PrintedPages().size();
  Key(platform::key::kF7, platform::mod::kShift);
  const auto& pages = platform::driver::PrintedPages();
  ASSERT_GT(pages.size() - before, 1u) << "55 columns go onto adjacent pages";
  std::vector<std::string> first;
  for (const auto& t : pages[before].texts) first.push_back(t.text);
  EXPECT_TRUE(Has(first, "Valores de Profesores"));
  EXPECT_TRUE(Has(first, "MxCoS"));
  EXPECT_TRUE(Has(first, "Totales"));
  EXPECT_GT(std::count(first.begin(), first.end(), "0"), 20) << "zeros are printed";
  // The program lets go of the printer before the test takes it away.
  services::ReleasePrinter();
  platform::driver::RemoveTestPrinter();
}

TEST_F(TeacherValuesWindowTest, SetValuesWritesTheConditionsOfTheSelectionFromTheFiguresShown) {
  w_ = NewWeek();
  model::TeacherRecord(w_.ana)[180] = 0x03;        // LiFr2: 3 free days asked
  model::TeacherRecord(w_.ana)[183] = 0x05;        // LiFr5 5, DFr5X 0
  // Ana has 2 + 1 = 3 gaps, Luis 1 and Pep none: three different figures, so the checks below show
  // that each teacher gets a value from their own.
  OpenWeek({At(0, 0), At(0, 3), At(1, 0), At(1, 2)}, {At(2, 0), At(2, 2)});
  Key('S', platform::mod::kControl | platform::mod::kShift);  // every teacher selected
  SelectCell(w_.ana, ValueColumnOf(81));
  // The number typed is added to each teacher's figure, not stored as it is: 3, 1 and 0 become the
  // limits 4, 2 and 1.
  SetValues("1");
  ASSERT_NE(Work(), platform::kNoWindow) << "opened again";
  EXPECT_EQ(model::GetTeacherCondition(w_.ana, 81), 3 + 1);
  EXPECT_EQ(model::GetTeacherCondition(w_.lui, 81), 1 + 1);
  EXPECT_EQ(model::GetTeacherCondition(w_.pep, 81), 0 + 1);
  // The comparison with a plain 3 also says that the mark is absent, since the mark is part of the
  // same word.
  EXPECT_EQ(Grid().At(w_.ana, ValueColumnOf(81)), 3) << "the new figures: not above the new limit";
  EXPECT_NE(model::Model().modifiedFlags & 0x3FB, 0);

  SelectCell(w_.ana, ValueColumnOf(131));
  // The selection is gone once the window has opened again, so the program asks before it goes on,
  // and the script answers yes.
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});  // "No hay selección."
  // A number that takes the figure below zero leaves 0 in the condition's three bits, not a
  // negative value.
  SetValues("-9");
  EXPECT_EQ(model::TeacherRecord(w_.ana)[180] & 7, 0);

  SelectCell(w_.ana, ValueColumnOf(138));
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  SetValues("2");
  // 2 goes into bits 4 to 6 as 0x20 and joins the 0x05 already there. Writing the whole byte would
  // lose the neighbouring condition in the low bits.
  EXPECT_EQ(model::TeacherRecord(w_.ana)[183], 0x25) << "bits 4-6 written, the rest kept";

  // These columns can't be written back to a condition, so the command is greyed on them; column
  // 84 below shows that it comes back on one that can.
  for (const int code : {122, 123, 73, 6, 11}) {
    SelectCell(w_.ana, ValueColumnOf(code));
    EXPECT_TRUE(Greyed(kSetValuesCommand)) << code;
  }
  SelectCell(w_.ana, ValueColumnOf(84));
  EXPECT_FALSE(Greyed(kSetValuesCommand));

  const std::string path = (std::filesystem::temp_directory_path() / "valores_profesores.tod").string();
  ASSERT_EQ(files::WriteDataFile(files::kKindTimetable, path, files::kWriteNoBackup), 1);
  // The window goes before the data it shows is reset. After the reset, the values checked below
  // can only come from the file.
  platform::DestroyAppWindow(Work());
  files::ResetTimetableFile();
  ASSERT_EQ(files::LoadDataFile(files::kKindTimetable, path), 1);
  EXPECT_EQ(model::GetTeacherCondition(w_.ana, 81), 4);
  EXPECT_EQ(model::TeacherRecord(w_.ana)[183], 0x25);
  std::filesystem::remove(path);
}

// "DiCGS" set back from the figures the timetable gives. Ana's two classes
// of 1A on Monday are 2 apart: first teacher of both, they give the own
// figure (low); when Luis holds the first entry of the earlier one, they
// give the shared figure (high). The other figure stays 15 (none). Each
// figure goes up by the number typed, kept within 15; Luis, with neither
// figure, stays at 15 twice.
TEST_F(TeacherValuesWindowTest, DistancesAreSetBackFromTheFiguresOfTheTimetable) {
  w_ = NewWeek();
  const EntryWords anaWithA{w_.room, w_.mat, w_.ana, {w_.groupA}};
  const EntryWords luiWithA{0, w_.mat, w_.lui, {w_.groupA}};  // no room twice in a unit
  const EntryWords luiWithB{w_.room, w_.len, w_.lui, {w_.groupB}};
  // shown and setBack are bytes of two halves, the own distance in the low four bits and the
  // shared one in the high four.
  struct Case {
    const char* name;
    std::vector<UnitSpec> units;
    int shown;
    int setBack;
  };
  // With 3 typed, 0xF2 becomes 0xF5: 2 + 3 = 5 and 15 stays 15. In the second case the halves
  // change places, 0x2F to 0x5F, only because Luis's entry comes first in the earlier unit.
  const Case cases[] = {
      {"own classes", {UnitSpec(At(0, 0), {anaWithA}), UnitSpec(At(0, 2), {anaWithA}), UnitSpec(At(1, 1), {luiWithB})}, 0xF2, 0xF5},
      {"a shared class", {UnitSpec(At(0, 0), {luiWithA, anaWithA}), UnitSpec(At(0, 2), {anaWithA}), UnitSpec(At(1, 1), {luiWithB})},
       0x2F, 0x5F},
  };
  ASSERT_EQ(model::AllocateUndoBuffers(), 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fixtures::SetUnits(c.units);
    // The case before has written this condition for both teachers, so it is cleared and the
    // values checked come from this case.
    for (const int teacher : {w_.ana, w_.lui}) model::SetTeacherCondition(teacher, 112, 0);
    OpenWindow();
    const int column = ValueColumnOf(112);
    ASSERT_EQ(Grid().At(w_.ana, column), c.shown);
    ASSERT_EQ(Grid().At(w_.lui, column), 0xFF) << "no class of a group 2 apart after one of his";
    Key('S', platform::mod::kControl | platform::mod::kShift);  // every teacher selected
    SelectCell(w_.ana, column);
    SetValues("3");
    EXPECT_EQ(model::GetTeacherCondition(w_.ana, 112), c.setBack);
    // 15 + 3 would not fit in four bits; kept at 15 in both halves it still reads as none.
    EXPECT_EQ(model::GetTeacherCondition(w_.lui, 112), 0xFF);
    // Closed through its own menu so that the next case opens a new window on its own units.
    ASSERT_TRUE(platform::driver::ChooseMenuItem(Work(), 1851));  // "Cerrar"
  }
}

}  // namespace
}  // namespace apptest
