// The days-and-hours window: its marks by character, button and copy, the
// rings of modes, and the window driven as the user drives it (controls,
// the abandon question, "&Siguiente", the cells that select related
// elements in the data window, the "Limitar:" terms).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "editors/days_hours.h"
#include "editors_fixture.h"
#include "model/model.h"
#include "model/records/cell_tables.h"
#include "model/records/hour_sets.h"
#include "platform/controls.h"
#include "platform/msgbox.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/window_images.h"
#include "platform/testing/input.h"
#include "platform/testing/message_boxes.h"
#include "platform/window.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "ui/colour_schemes.h"
#include "ui/element_list.h"
#include "ui/element_week_grid.h"
#include "tests/fixtures/school_builder.h"

namespace {

using editors::DaysHours;

// Tests the window at two levels. The first tests work on the shared cell array alone, calling the
// marking, copying and ring functions on a fresh school; the later ones open the real window,
// press its keys and buttons and look at what was stored. Cells are kept day after day, so a
// cell's index is day times periods per day plus period, all zero-based. A mark made in the window
// has the value 3 and one loaded from the store the value 1, and any value but 0 counts as marked.
// The window's state is shared, so its handle and mode are read again whenever another window has
// opened.
constexpr int kDays = 5;
constexpr int kPeriods = 6;

// The marks as a string per period, days across: "." blank, "x" marked.
std::string Row(int period) {
  // Walks across the days for one period, so it steps through the array six cells at a time:
  // period 2 reads cells 2, 8, 14, 20 and 26.
  std::string row;
  for (int d = 0; d < kDays; ++d) row += DaysHours().cells[static_cast<std::size_t>(d * kPeriods + period)] != 0 ? 'x' : '.';
  return row;
}

class DaysHoursCellsTest : public ::testing::Test {
 protected:
  // Five days of six periods, the afternoon from period 5 (1-based) unless
  // firstAfternoon says otherwise.
  void Start(int mode, int firstAfternoon = 5) {
    // Builds a new school and clears the cells, so a test can call this again halfway to go on
    // with another day layout.
    fixtures::NewSchool(kDays, kPeriods, firstAfternoon);
    DaysHours().mode = mode;
    DaysHours().cells.fill(0);
  }
};

TEST_F(DaysHoursCellsTest, CharactersMarkByModeAndNeverTouchANoClassCell) {
  Start(0);
  EXPECT_TRUE(editors::ApplyDaysHoursCharacter(' ', 1, 2));
  EXPECT_EQ(DaysHours().cells[1 * kPeriods + 2], 3);
  // The space key toggles: a loaded mark of 1 is cleared just as a typed mark of 3 would be.
  DaysHours().cells[0] = 1;  // loaded from the store
  editors::ApplyDaysHoursCharacter(' ', 0, 0);
  EXPECT_EQ(DaysHours().cells[0], 0);
  EXPECT_FALSE(editors::ApplyDaysHoursCharacter('S', 0, 0)) << "mode 0 marks with N";
  EXPECT_TRUE(editors::ApplyDaysHoursCharacter('n', 0, 0));
  // Mode 9 takes S where mode 0 takes N, and either case of the letter is accepted.
  DaysHours().mode = 9;
  EXPECT_FALSE(editors::ApplyDaysHoursCharacter('N', 3, 3));
  EXPECT_TRUE(editors::ApplyDaysHoursCharacter('s', 3, 3));

  // An entry of -1 makes day 5, period 2 a no-class cell.
  model::SetCellTableEntry(4, 1, -1);
  DaysHours().cells.fill(0);
  editors::ApplyDaysHoursCharacter('F', 0, 1);  // the blank cursor cell: nothing changes
  EXPECT_EQ(Row(1), ".....");
  // F copies the state of the cursor cell along its period, so the cursor cell has to be marked
  // first for the row to fill.
  editors::ApplyDaysHoursCharacter(' ', 0, 1);
  editors::ApplyDaysHoursCharacter('f', 0, 1);
  EXPECT_EQ(Row(1), "xxxx.") << "the no-class cell of day 5 stays blank";
}

TEST_F(DaysHoursCellsTest, HalvesAndBandsFollowTheDay) {
  Start(1);
  // With the afternoon from period 5, rows 0 to 3 lie before it and rows 4 and 5 in it. T marks
  // the rows before the afternoon and M those in it; Ctrl+M then clears the first part and Ctrl+T
  // the second.
  editors::ApplyDaysHoursCharacter('T', 0, 0);
  EXPECT_EQ(Row(3), "xxxxx");
  EXPECT_EQ(Row(4), ".....");
  editors::ApplyDaysHoursCharacter('M', 0, 0);
  EXPECT_EQ(Row(5), "xxxxx");
  editors::ApplyDaysHoursCharacter(13, 0, 0);  // Ctrl+M
  EXPECT_EQ(Row(0), ".....");
  EXPECT_EQ(Row(4), "xxxxx");
  editors::ApplyDaysHoursCharacter(20, 0, 0);  // Ctrl+T
  EXPECT_EQ(Row(4), ".....");

  // Band 1 holds periods 2 and 3: with nothing marked every other cell is
  // marked; with marks only the band is cleared.
  model::Parameters()[model::kPeriodOptionOffset + 1] = 1;
  model::Parameters()[model::kPeriodOptionOffset + 2] = 1;
  EXPECT_FALSE(editors::ApplyDaysHoursCharacter('2', 0, 0)) << "no period in band 2";
  editors::ApplyDaysHoursCharacter('1', 0, 0);
  // The two Ctrl keys have left the week blank, so the band key marks the cells outside band 1,
  // and rows 1 and 2 stay blank.
  EXPECT_EQ(Row(0) + Row(1) + Row(2) + Row(3), "xxxxx" "....." "....." "xxxxx");
  DaysHours().cells.fill(0);
  // One mark lies in the band and one outside it. Since something is marked, the key clears row 1
  // and leaves the mark in row 4 alone.
  editors::ApplyDaysHoursCharacter(' ', 2, 1);
  editors::ApplyDaysHoursCharacter(' ', 2, 4);
  editors::ApplyDaysHoursCharacter('1', 0, 0);
  EXPECT_EQ(Row(1), ".....");
  EXPECT_EQ(Row(4), "..x..");

  // With no afternoon "T" marks the whole week and the others do nothing.
  Start(1, kPeriods + 1);
  // The first afternoon period is 7 in a day of six, so the whole day counts as lying before the
  // afternoon.
  editors::ApplyDaysHoursCharacter('T', 0, 0);
  EXPECT_EQ(Row(5), "xxxxx");
  EXPECT_FALSE(editors::ApplyDaysHoursCharacter('M', 0, 0));
  EXPECT_FALSE(editors::ApplyDaysHoursCharacter(13, 0, 0));
  EXPECT_EQ(Row(0), "xxxxx");
  EXPECT_FALSE(editors::ToggleDaysHoursRange(560)) << "no afternoon button";
}

TEST_F(DaysHoursCellsTest, CopiesOfPeriodsAndDays) {
  Start(1);
  editors::ApplyDaysHoursCharacter(' ', 1, 1);
  editors::ApplyDaysHoursCharacter(' ', 3, 1);
  // With `true` the copy fills the periods on the way as well as the target: from 1 to 4 it writes
  // 2, 3 and 4. It works backwards too, and with `false` it writes the target alone.
  editors::CopyPeriodCells(1, 4, true);
  for (int p : {2, 3, 4}) EXPECT_EQ(Row(p), ".x.x.") << p;
  EXPECT_EQ(Row(5), ".....");
  DaysHours().cells.fill(0);
  editors::ApplyDaysHoursCharacter(' ', 0, 4);
  editors::CopyPeriodCells(4, 1, true);
  for (int p : {1, 2, 3}) EXPECT_EQ(Row(p), "x....") << p;
  EXPECT_EQ(Row(0), ".....");
  DaysHours().cells.fill(0);
  editors::ApplyDaysHoursCharacter(' ', 0, 4);
  editors::CopyPeriodCells(4, 1, false);
  EXPECT_EQ(Row(1), "x....");
  EXPECT_EQ(Row(2), ".....");
  // A no-class source cell counts as marked only in mode 0.
  model::SetCellTableEntry(2, 0, -1);
  DaysHours().cells.fill(0);
  editors::CopyDayCells(2, 3, false);
  EXPECT_EQ(Row(0), ".....");
  DaysHours().mode = 0;
  // Day 3 gets a mark although the source cell of day 2 itself shows blank, since in mode 0 having
  // no class counts as being marked.
  editors::CopyDayCells(2, 3, false);
  EXPECT_EQ(Row(0), "...x.");
}

TEST_F(DaysHoursCellsTest, HeaderButtonsToggleTheirRangeFromItsFirstCell) {
  Start(1);
  // Button numbers are a base plus a zero-based index: 500 for periods, 550 for a day's morning
  // and 560 for its afternoon. The second press clears row 2 because its first cell is marked by
  // then.
  EXPECT_TRUE(editors::ToggleDaysHoursRange(500 + 2));
  EXPECT_EQ(Row(2), "xxxxx");
  editors::ToggleDaysHoursRange(500 + 2);
  EXPECT_EQ(Row(2), ".....");
  editors::ToggleDaysHoursRange(550 + 1);  // the morning of day 2
  EXPECT_EQ(Row(0), ".x...");
  EXPECT_EQ(Row(3), ".x...");
  EXPECT_EQ(Row(4), ".....");
  editors::ToggleDaysHoursRange(560 + 1);
  EXPECT_EQ(Row(5), ".x...");
}

// One ring joins 6 and 7 with 32 to 39, the others run from 16 to 23 and from 24 to 31. The cases
// take the places where a ring wraps or jumps, such as 39 to 6 and 7 to 32.
TEST(DaysHoursRings, NextAndPreviousWalkTheThreeRings) {
  const struct {
    int mode, step, expected;
  } cases[] = {{7, 1, 32}, {39, 1, 6}, {23, 1, 16}, {31, 1, 24}, {32, -1, 7}, {6, -1, 39}, {16, -1, 23}};
  for (const auto& c : cases) EXPECT_EQ(editors::StepDaysHoursRing(c.mode, c.step), c.expected) << c.mode;
  for (int mode : {0, 8, 9, 10, 15}) EXPECT_FALSE(editors::IsDaysHoursRingMode(mode)) << mode;
}

// ---- The window.

class DaysHoursWindowTest : public editorstest::EditorsTest {
 protected:
  platform::WindowHandle OpenMode(int mode) {
    const platform::WindowHandle w = editors::OpenDaysHoursWindow(mode, 0);
    // A fatal assertion can't be used in a function that returns a value, so a failed opening is
    // reported here and the test goes on.
    EXPECT_NE(w, platform::kNoWindow);
    return w;
  }
  void Press(platform::WindowHandle w, int id) { platform::driver::DialogDriver(w).Click(id); }
  // Parameter words are addressed by byte offset, hence the doubling: maximum 1 is word 147, the
  // one the test below sets.
  int GlobalRespect(int g) { return model::ParameterWord(2 * (146 + g)); }
};

TEST_F(DaysHoursWindowTest, CancelAfterAChangedRespectAsksAndYesBringsTheOldValueBack) {
  model::SetParameterWord(2 * 147, 1);
  // Both answers close the window, but Yes brings back the stored 1 while No keeps the chosen 3.
  // The value is set to 1 again at the end of each round so that the second starts like the first.
  for (const int answer : {platform::kAnswerYes, platform::kAnswerNo}) {
    const platform::WindowHandle w = OpenMode(33);
    EXPECT_EQ(platform::WindowTitle(w), "Elija días y horas para Máx2. Global (marque con S las casillas seleccionadas)");
    platform::driver::DialogDriver(w).ChooseComboRow(111, 3);
    platform::driver::ClearShownMessageBoxes();
    platform::driver::ScriptMessageBoxAnswers({answer});
    Press(w, 2);
    ASSERT_EQ(platform::driver::ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(platform::driver::ShownMessageBoxes()[0].text, "¿Abandonar los cambios?");
    EXPECT_FALSE(platform::WindowExists(w));
    EXPECT_EQ(GlobalRespect(1), answer == platform::kAnswerYes ? 1 : 3);
    model::SetParameterWord(2 * 147, 1);
  }
}

TEST_F(DaysHoursWindowTest, PeriodsThatDoNotFitScrollByWheelAndBarAndTheFocusPutsTheCaretInTheGrid) {
  constexpr int kManyPeriods = 14;
  fixtures::NewSchool(kDays, kManyPeriods, 8);
  const platform::WindowHandle w = OpenMode(16);
  platform::ShowWindowAs(w, platform::ShowMode::Normal);
  // A client area that holds the grid top, about five rows and the buttons.
  const int fh = std::max(services::ShellState().fonts.boldLineHeight, 1);
  const int lh = std::max(ui::ElementLists().textHeight, 1);
  // The height of borders and caption is added to the wanted client height, because the window is
  // sized by its outer rectangle.
  const int frame = platform::WindowRect(w).Height() - platform::ClientRect(w).Height();
  platform::MoveWindowTo(w, {0, 0, 640, std::max(16 * fh, 4 * fh + 2 * lh + 7 * (lh + 3)) + frame});
  platform::DispatchPending();
  const auto position = [w] { return platform::ScrollBarOf(w, platform::ScrollBarKind::Vertical).position; };
  const int range = platform::ScrollBarOf(w, platform::ScrollBarKind::Vertical).maximum;
  // The largest scroll position is the number of periods that don't fit, so the rest is the number
  // of visible rows: a maximum of 9 would mean 5 rows.
  const int rows = kManyPeriods - range;
  ASSERT_GT(range, 1) << "the periods do not all fit";
  ASSERT_GE(rows, 1);
  const auto periodButtonShown = [w](int p) { return platform::WindowVisible(platform::ChildById(w, 500 + p)); };
  EXPECT_TRUE(periodButtonShown(0));
  // With the grid at the top, the button numbered `rows` belongs to the first period below the
  // visible ones.
  EXPECT_FALSE(periodButtonShown(rows));
  // The wheel moves one row down (negative delta) and up again.
  platform::driver::Wheel(w, {5, 5}, -120);
  EXPECT_EQ(position(), 1);
  EXPECT_FALSE(periodButtonShown(0));
  EXPECT_TRUE(periodButtonShown(rows));
  platform::driver::Wheel(w, {5, 5}, 120);
  EXPECT_EQ(position(), 0);
  // The bar: a page is the visible rows, the position stays in its range.
  const auto scroll = [w](platform::ScrollCode code, int thumb = 0) {
    platform::Message m;
    m.window = w;
    m.id = platform::Msg::VScroll;
    m.scrollCode = code;
    m.scrollPosition = thumb;
    platform::SendMsg(w, m);
  };
  scroll(platform::ScrollCode::PageDown);
  // A page down from 0 moves by the visible rows, but not past the end if fewer rows than that
  // remain hidden.
  EXPECT_EQ(position(), std::min(rows, range));
  scroll(platform::ScrollCode::ThumbPosition, range + 5);
  EXPECT_EQ(position(), range);
  scroll(platform::ScrollCode::LineUp);
  EXPECT_EQ(position(), range - 1);
  // The focus: the mode's help topic becomes the current command, a caret
  // stands in the grid.
  services::ShellState().currentCommandId = 0;
  // The focus goes to a button first, so that giving it to the window is a real change and the
  // window is told of it.
  platform::GiveFocus(platform::ChildById(w, 1));
  platform::GiveFocus(w);
  EXPECT_EQ(services::ShellState().currentCommandId, 1283);
  EXPECT_EQ(platform::CaretWindow(), w);
  Press(w, 1);
  EXPECT_FALSE(platform::WindowExists(w));
  EXPECT_EQ(services::ShellState().currentCommandId, 0) << "closing clears the current command";
}

TEST_F(DaysHoursWindowTest, TheCellsTakeTheColourTableTheCurrentKindChooses) {
  // The placing mode works for the teachers, whose display byte chooses table 2.
  services::pref::SetByte(services::pref::kColourAssociation + model::kTeachers, 0x20);
  // Another table is selected beforehand, so the 2 found afterwards must have been chosen by the
  // window.
  ui::SelectColourTable(0);
  const platform::WindowHandle w = OpenMode(0);
  platform::RepaintNow(w);
  EXPECT_EQ(ui::SelectedColourTable(), 2);
  Press(w, 2);
  EXPECT_FALSE(platform::WindowExists(w));
}

// Left of the grid each period is named by its number and times: the space
// from one character width on holds ink on every row.
TEST_F(DaysHoursWindowTest, EveryRowIsNamedByItsPeriodAndTimesLeftOfTheGrid) {
  const platform::WindowHandle w = OpenMode(0);
  platform::RepaintNow(w);
  const ui::WeekGridView& v = ui::WeekGrid();
  const int charWidth = services::ShellState().fonts.fixedCharWidth;
  // The scan below reaches nine character widths, so the grid must begin further right or its own
  // lines would count as ink.
  ASSERT_GT(v.left, 10 * charWidth);
  // The background is sampled at x = 1, left of where the scan for the text starts.
  const platform::ColourRef background = platform::driver::WindowPixel(w, {1, v.top + 1});
  for (int row = 0; row < v.rows; ++row) {
    bool ink = false;
    for (int y = v.top + row * v.cellHeight; y < v.top + (row + 1) * v.cellHeight && !ink; ++y) {
      for (int x = charWidth; x < 9 * charWidth && !ink; ++x) ink = platform::driver::WindowPixel(w, {x, y}) != background;
    }
    EXPECT_TRUE(ink) << "period " << v.firstPeriod + row + 1;
  }
  Press(w, 2);
}

TEST_F(DaysHoursWindowTest, CancelWithTheAbandonQuestionCancelledKeepsTheWindow) {
  const platform::WindowHandle w = OpenMode(16);
  platform::driver::PressKey(w, ' ');
  // The answer is scripted before the button is pressed, because the question is asked while the
  // click is being handled.
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerCancel});
  Press(w, 2);
  ASSERT_TRUE(platform::WindowExists(w));
  // The typed mark has survived the cancelled question, so "Aceptar" can still store it.
  EXPECT_EQ(DaysHours().cells[0], 3);
  Press(w, 1);
  EXPECT_FALSE(platform::WindowExists(w));
  EXPECT_EQ(model::Parameters()[model::kParameterCellTableOffsets[1]] & 1, 1) << "set 1 holds the first cell";
}

TEST_F(DaysHoursWindowTest, TypedMaximumIsClampedShownAndStored) {
  const platform::WindowHandle w = OpenMode(24);
  platform::driver::DialogDriver d(w);
  platform::ActivateWindow(w);
  // Typed key by key: every digit is kept, the range bounds the value.
  for (const auto& [typed, stored] : {std::pair{"150", 150}, std::pair{"300", 252}}) {
    d.Focus(110);
    d.SetText(110, "");
    d.Type(110, typed);
    // Moving the focus to another control ends the edit; after that the field shows the bounded
    // value and the parameter holds it.
    d.Focus(111);
    platform::DispatchPending();
    EXPECT_EQ(d.Text(110), std::to_string(stored)) << typed;
    EXPECT_EQ(model::Parameters()[10202], stored) << typed;
  }
  d.Focus(114);
  d.SetText(114, "7");
  d.ChooseComboRow(116, 1);
  Press(w, 1);
  EXPECT_EQ(model::Parameters()[10203], 7) << "closing stores what the edit shows";
  // Row 1 of the list is stored as bit 0x40, tested with a mask because the byte may hold other
  // bits.
  EXPECT_EQ(model::Parameters()[10219] & 0x40, 0x40);
}

TEST_F(DaysHoursWindowTest, NextStoresTheMarksAndOpensTheNextModeOfTheRing) {
  const platform::WindowHandle w = OpenMode(7);
  platform::driver::PressKey(w, 'S');
  Press(w, 101);
  EXPECT_FALSE(platform::WindowExists(w));
  // The mark made in mode 7 is bit 7 of the first cell's byte.
  EXPECT_EQ(model::Model().header[model::kCellChoiceMarksOffset] & 0x80, 0x80);
  // "&Siguiente" closes this window and opens another, so the old handle is dead and the new one
  // is read from the shared state.
  const platform::WindowHandle next = editors::DaysHours().window;
  ASSERT_TRUE(platform::WindowExists(next));
  EXPECT_EQ(editors::DaysHours().mode, 32);
  EXPECT_TRUE(platform::driver::DialogDriver(next).Shown(112)) << "the Limitar button of MxG1";
  Press(next, 100);
  EXPECT_EQ(editors::DaysHours().mode, 7);
  EXPECT_EQ(DaysHours().cells[0], 1) << "the stored mark comes back loaded";
  Press(editors::DaysHours().window, 2);
}

TEST_F(DaysHoursWindowTest, CellsChosenFromTheDataWindowSelectTheRelatedTeachers) {
  // Teacher ANA teaches a unit placed on day 2, period 3; LUI one not placed.
  const auto s = fixtures::NewSmallSchool("LEN", "Lengua");
  fixtures::SetUnits({fixtures::UnitSpec(0x0102, {{0, s[0], s[5], {s[2]}}}),
                      fixtures::UnitSpec(0x0FE, {{0, s[0], s[6], {s[3]}}})});
  ASSERT_TRUE(Open(model::kTeachers));
  // An unusual first period is put into the shared grid view, so that its return after the window
  // closes can be recognised.
  ui::WeekGrid().firstPeriod = 4;
  Command(18262);
  platform::WindowHandle w = editors::DaysHours().window;
  ASSERT_TRUE(platform::WindowExists(w));
  EXPECT_FALSE(platform::WindowEnabled(main_)) << "the main window waits while the cells are chosen";
  ui::WeekGrid().firstPeriod = 0;  // as the window's own grid paints through the shared view
  platform::driver::PressKey(w, ' ');
  EXPECT_TRUE(platform::WindowEnabled(w));
  Press(w, 2);  // "Cancelar" selects nothing
  EXPECT_FALSE(platform::WindowExists(w));
  EXPECT_TRUE(platform::WindowEnabled(main_));
  EXPECT_EQ(ui::WeekGrid().firstPeriod, 4) << "the data window's grid view comes back";

  Command(18262);
  w = editors::DaysHours().window;
  // One step right and two down reach day 2, period 3, the cell where ANA's unit is placed.
  platform::driver::PressKey(w, platform::key::kRight);
  platform::driver::PressKey(w, platform::key::kDown);
  platform::driver::PressKey(w, platform::key::kDown);
  platform::driver::PressKey(w, 'S');
  // Accepting the cells asks for the kind of selection, so this answer must be ready before the
  // button is pressed.
  platform::driver::OnDialog("PideTipoSel", [](platform::driver::DialogDriver& d) { d.Click(100); });
  Press(w, 1);
  // Bit 0 of byte 168 in the element's record is the selection flag.
  EXPECT_NE(model::ElementRecordAt(model::kTeachers, s[5])[168] & 1, 0) << "ANA selected";
  EXPECT_EQ(model::ElementRecordAt(model::kTeachers, s[6])[168] & 1, 0) << "LUI not";
}

// The cells chosen for the data window: the window, owned by the main
// window, takes the keyboard while the windows behind it are disabled, and
// Alt+F4 gives them back.
TEST_F(DaysHoursWindowTest, TheRelatedCellsTakeTheKeyboardOverTheDisabledWindowsBehind) {
  fixtures::NewSmallSchool("LEN", "Lengua");
  ASSERT_TRUE(Open(model::kTeachers));
  const platform::WindowHandle data = services::ShellState().workWindow;
  Command(18262);
  const platform::WindowHandle w = editors::DaysHours().window;
  ASSERT_TRUE(platform::WindowExists(w));
  EXPECT_EQ(platform::OwnerOf(w), main_);
  EXPECT_TRUE(platform::WindowEnabled(w));
  EXPECT_FALSE(platform::WindowEnabled(data));
  EXPECT_FALSE(platform::WindowEnabled(main_));
  platform::driver::PressKey(w, platform::key::kDown);
  platform::driver::PressKey(w, 'S');
  EXPECT_EQ(editors::DaysHours().cells[1], 3) << "Monday's second period, one below where the cursor started";
  platform::driver::PressKey(w, platform::key::kF4, platform::mod::kAlt);
  EXPECT_FALSE(platform::WindowExists(w));
  EXPECT_TRUE(platform::WindowEnabled(data));
  EXPECT_TRUE(platform::WindowEnabled(main_));
}

// Mode 8 chooses the cells of the duplicated units and their fix code,
// a program preference stored as the list changes.
TEST_F(DaysHoursWindowTest, DuplicatedUnitsFixCodeIsStoredAsItChanges) {
  // The low two bits hold the code, here 1, which is row 1 of the list. The upper bits are set to
  // show that a change leaves them alone: choosing row 3 turns 0xF1 into 0xF3.
  services::pref::SetByte(0x4b, 0xF1);
  const platform::WindowHandle w = OpenMode(8);
  platform::driver::DialogDriver d(w);
  EXPECT_EQ(d.Rows(110), (std::vector<std::string>{"No", "f", "F", "J"}));
  EXPECT_EQ(d.SelectedRows(110), std::vector<int>{1});
  // The flags are cleared after opening, so whatever appears in them comes from the list.
  model::Model().modifiedFlags = 0;
  d.ChooseComboRow(110, 1);
  EXPECT_EQ(model::Model().modifiedFlags, 0) << "the same code changes nothing";
  d.ChooseComboRow(110, 3);
  EXPECT_EQ(services::pref::Byte(0x4b), 0xF3) << "bits 0-1 only";
  EXPECT_EQ(model::Model().modifiedFlags, 6);
  platform::driver::PressKey(w, 'S');
  Press(w, 1);
  EXPECT_FALSE(platform::WindowExists(w));
  EXPECT_EQ(model::ElementMarkArray()[0], 3) << "the chosen cell is left for the units window";
}

// Modes 13 and 14 start from the green or blue cells of the mixed-classes
// summary and leave the chosen cells in the mark array; without "Aceptar"
// none is left.
TEST_F(DaysHoursWindowTest, MixedSummaryCellsLoadByColourAndComeBackChosen) {
  // Cell 0 has no colour, 1 is green, 2 is blue and 3 is both. Mode 13 therefore loads cells 1 and
  // 3, mode 14 loads 2 and 3, and mode 12 loads none.
  auto& mixed = model::MixedClassesCellTable();
  mixed.fill(0);
  mixed[1] = model::kMixedGreenCell;
  mixed[2] = model::kMixedBlueCell;
  mixed[3] = model::kMixedGreenCell | model::kMixedBlueCell;
  struct Case {
    int mode;
    std::string loaded;  // cells 0-3
  };
  for (const Case& c : {Case{12, "...."}, Case{13, ".x.x"}, Case{14, "..xx"}}) {
    const platform::WindowHandle w = OpenMode(c.mode);
    std::string loaded;
    for (int cell = 0; cell < 4; ++cell) loaded += DaysHours().cells[static_cast<std::size_t>(cell)] != 0 ? 'x' : '.';
    EXPECT_EQ(loaded, c.loaded) << c.mode;
    Press(w, 1);
    // Cell 3 has both colours, so the same check serves modes 13 and 14, and mode 12 must leave it
    // at 0.
    EXPECT_EQ(model::ElementMarkArray()[3] != 0, c.mode != 12) << c.mode;
  }
  const platform::WindowHandle w = OpenMode(13);
  Press(w, 2);
  EXPECT_EQ(model::ElementMarkArray()[1], 0) << "Cancelar leaves no cell chosen";
}

TEST_F(DaysHoursWindowTest, LimitTermsAreAddedUpToEightAndRemovedFirstFirst) {
  std::uint8_t* text = model::Parameters() + 8778;
  const std::string start = "1M2M";
  // The eight bytes of the text are cleared first, so the four characters copied in are followed
  // by zeros.
  std::fill(text, text + 8, 0);
  std::copy(start.begin(), start.end(), text);
  platform::driver::OnDialog("PideMaximizar", [](platform::driver::DialogDriver& d) {
    EXPECT_EQ(d.Caption(), "Máximo Global 1");
    // Removing takes out the first M it meets: "1M2M" becomes "12M" and the last M stays.
    d.Click(304);  // "Quitar" M
    EXPECT_EQ(d.Text(400), "12M");
    // Five more terms fill the three characters up to eight, and the adding button is then
    // disabled.
    for (int i = 0; i < 5; ++i) d.Click(205);
    EXPECT_EQ(d.Text(400), "12MTTTTT");
    EXPECT_FALSE(d.Enabled(200));
    // A removing button is enabled while its term occurs in the text: 301 has one to take out, 302
    // has none.
    EXPECT_TRUE(d.Enabled(302) == false && d.Enabled(301));
    d.Click(1);
  });
  EXPECT_EQ(editors::AskGlobalMaximumTerms(main_, 0), 1);
  EXPECT_EQ(editors::GlobalMaximumLimitText(0), "12MTTTTT");
  platform::driver::OnDialog("PideMaximizar", [](platform::driver::DialogDriver& d) {
    // A term is removed and the dialog cancelled, so the text must come back as accepted before
    // and the call returns 0 instead of 1.
    d.Click(300);
    d.Click(2);
  });
  EXPECT_EQ(editors::AskGlobalMaximumTerms(main_, 0), 0);
  EXPECT_EQ(editors::GlobalMaximumLimitText(0), "12MTTTTT") << "Cancelar puts the texts back";
}

}  // namespace
