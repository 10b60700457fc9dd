// The substitutions window on the small school: opening empty, adding
// absences and excursions through the date, element and period dialogs,
// the cells of the list, the menu states, and closing and reopening.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/model.h"
#include "model/records/substitution_periods.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/input.h"
#include "platform/testing/message_boxes.h"
#include "platform/testing/recording_canvas.h"
#include "platform/window.h"
#include "platform/menu.h"
#include "services/byte_fields.h"
#include "services/shell_state.h"
#include "ui/element_list.h"
#include "services/program_preferences.h"
#include "substitutions/substitutions.h"
#include "substitutions_window_fixture.h"
#include "ui/date_dialog.h"
#include "ui/hover_tips.h"

namespace substitutiontest {
namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;
using substitutions::SubstitutionCellAt;

constexpr int kAddAbsence = 3342;
constexpr int kAddExcursion = 3355;
constexpr int kEdit = 3341;
constexpr int kPeriodList = 200;

// Leaves out the periods given (all come chosen).
void ScriptPeriods(std::vector<int> leftOut) {
  OnDialog("HazSelHoras", [=](DialogDriver& d) {
    // Checked before any click: a day of six periods starts with six chosen rows, and a click on a
    // chosen row takes it out.
    EXPECT_EQ(d.SelectedRows(kPeriodList).size(), 6u);
    for (int p : leftOut) d.ClickRow(kPeriodList, p, true);
    d.Click(1);
  });
}

class SubstitutionsWindowOpenTest : public SubstitutionsWindowTest {
 protected:
  // T1 teaches 1A at periods 0-2 on Mondays, T2 teaches 1B at 0 and 3.
  void MondayClasses() {
    // Many expectations below are read off this timetable: on Monday 1A has maths, language and
    // maths at periods 0, 1 and 2, and 1B has language at 0 and maths at 3.
    SetClasses({Class(0, 0, s_.maths, T(1), {G(0)}), Class(0, 1, s_.language, T(1), {G(0)}),
                Class(0, 2, s_.maths, T(1), {G(0)}), Class(0, 0, s_.language, T(2), {G(1)}),
                Class(0, 3, s_.maths, T(2), {G(1)})});
  }
};

// The first command records both teachers with period 1 left out; the second, for the same date,
// finds both refused and is cancelled, so the count stays at 2.
TEST_F(SubstitutionsWindowOpenTest, OpensEmptyAndF8AddsOneAbsencePerChosenTeacher) {
  MondayClasses();
  ASSERT_TRUE(Open());
  EXPECT_EQ(platform::WindowTitle(substitutions::SubstitutionsWindowHandle()), "Sustituciones");
  EXPECT_EQ(CursorRow(), -1);
  EXPECT_EQ(substitutions::PaneText(0), "Nº:");
  EXPECT_EQ(substitutions::PaneText(1), "NS:");
  EXPECT_EQ(substitutions::PaneText(2), "TS:0");

  ScriptDate(11, 11, 2024);
  ScriptElements(model::kTeachers, {T(1), T(2)});
  ScriptPeriods({1});
  Command(kAddAbsence);
  ASSERT_EQ(model::SubstitutionCount(), 2);
  EXPECT_EQ(model::RecordElement(model::GetSubstitutionRecord(1)), T(1));
  EXPECT_EQ(model::RecordDate(model::GetSubstitutionRecord(1)), kMonday);
  // T1 has a class in the left-out period 1, so that word holds T1's own number with the top bit
  // set. T2 has no class then, and its word stays 0 like those of the other periods.
  const std::vector<int> t1 = {0, 0x8000 | T(1), 0, 0, 0, 0};
  const std::vector<int> t2 = {0, 0, 0, 0, 0, 0};
  for (int p = 0; p < 6; ++p) {
    EXPECT_EQ(Word(1, p), t1[static_cast<std::size_t>(p)]) << "T1 period " << p;
    EXPECT_EQ(Word(2, p), t2[static_cast<std::size_t>(p)]) << "T2 period " << p;
  }
  EXPECT_EQ(substitutions::PaneText(2), "TS:2");
  EXPECT_EQ(substitutions::SubstitutionsRun().lastDate, kMonday);

  OnDialog("PideFecha", [](DialogDriver& d) {
    EXPECT_EQ(d.Text(ui::kDateDayField), "11") << "the date typed last is offered";
    d.Click(1);
  });
  // Both teachers already have a record on this date, so their rows must refuse the click and the
  // dialog ends by cancelling.
  ScriptElements(model::kTeachers, {}, {T(1), T(2)});
  Command(kAddAbsence);
  EXPECT_EQ(model::SubstitutionCount(), 2);
}

TEST_F(SubstitutionsWindowOpenTest, AnExcursionMarksTheChosenPeriodsAway) {
  MondayClasses();
  ASSERT_TRUE(Open());
  ScriptDate(11, 11, 2024);
  ScriptElements(model::kGroups, {G(0)});
  ScriptPeriods({0, 5});
  Command(kAddExcursion);
  ASSERT_EQ(model::SubstitutionCount(), 1);
  const model::ConstWords r = model::GetSubstitutionRecord(1);
  // The element word of an excursion has its seven top bits set and the group number in the low
  // nine, which tells it from a teacher's absence.
  EXPECT_EQ(model::WordAt(r, 2), 0xFE00 | G(0));
  // Periods 0 and 5 were left out and keep 0; a chosen period gets the away word.
  EXPECT_EQ(Word(1, 0), 0);
  EXPECT_EQ(Word(1, 1), model::kExcursionAwayWord);
  EXPECT_EQ(Word(1, 5), 0);
}

// The purpose another command left behind (the distribution's "Añadir:"
// choice and its deletion of subjects, a print's copies) shows none of its
// controls in the element choices of the substitutions.
TEST_F(SubstitutionsWindowOpenTest, TheElementChoicesShowNoControlsOfAnotherCommandsPurpose) {
  MondayClasses();
  ASSERT_TRUE(Open());
  constexpr int kOptionControls[] = {1010, 1011, 1013, 1800, 2000, 1900, 997};
  const struct {
    int command, kind, element;
  } adds[] = {{kAddAbsence, model::kTeachers, T(1)}, {kAddExcursion, model::kGroups, G(0)}};
  // The day advances with each purpose, because an element recorded on a date cannot be chosen
  // again for it. Three purposes with two commands each give the six records counted at the end.
  int day = 11;
  for (const int lingering : {175, 178, 4}) {
    for (const auto& add : adds) {
      // Set again before each command, so the second one does not depend on what the first left in
      // the shared state.
      services::ShellState().dialogPurposeCode = lingering;
      ScriptDate(day, 11, 2024);
      // Capturing by reference is sound here because the dialog runs inside the Command call
      // below, while the loop variables are still alive.
      OnDialog("HazSelImpresion", [&](DialogDriver& d) {
        for (const int id : kOptionControls) EXPECT_FALSE(d.Shown(id)) << "purpose " << lingering << ", control " << id;
        d.ClickRow(200, model::OrderPositionOf(add.kind, add.element), true);
        d.Click(1);
      });
      ScriptPeriods({});
      Command(add.command);
    }
    ++day;
  }
  EXPECT_EQ(model::SubstitutionCount(), 6);
}

// The texts a row draws, left to right.
std::vector<std::string> RowTexts(int record) {
  platform::driver::RecordingCanvas canvas(2000, 100);
  substitutions::DrawSubstitutionRow(canvas.canvas(), record, 0, false);
  std::vector<std::string> texts;
  // Trailing blanks are cut. For a text of blanks alone the search gives npos, and npos + 1 wraps
  // to 0, so the result is an empty string.
  for (const auto& t : canvas.Texts()) texts.push_back(t.text.substr(0, t.text.find_last_not_of(' ') + 1));
  return texts;
}

TEST_F(SubstitutionsWindowOpenTest, RowsShowTheirCellsAsTheViewFlagsChoose) {
  MondayClasses();
  fixtures::AddAbsence(kMonday, T(1), {0, 0, 0x8000 | T(1)});
  fixtures::AddExcursion(kMonday, G(1), {0});
  // The fourth argument is the weekday, deliberately outside the week although the date itself is
  // a Monday.
  fixtures::AddAbsence(fixtures::PackedDate(2024, 11, 11, 9), T(2));
  services::pref::SetByte(services::pref::kSubstitutionView, substitutions::kViewSubjects | substitutions::kViewGroups);
  ASSERT_TRUE(Open());
  // Four texts fill the three leading columns, as the weekday and the date share column 0. Each
  // period with a class then takes three columns: subject, substitute and group. Periods 0 and 1
  // have no substitute and draw nothing there, so T1 appears only in the last period.
  const std::vector<std::string> full = {"L", "11-11", "T1", "1", "MAT", "1A", "LEN", "1A", "MAT", "T1", "1A"};
  EXPECT_EQ(RowTexts(1), full);
  // Columns 3, 4 and 5 are the subject, substitute and group of period 0.
  EXPECT_EQ(SubstitutionCellAt(1, 4).kind, substitutions::kCellSubstitute);
  EXPECT_EQ(SubstitutionCellAt(1, 5).kind, substitutions::kCellGroup);

  // 1B has classes at periods 0 and 3 only. It is away at 0, which draws "Excursión", and present
  // at 3, which draws "No".
  const std::vector<std::string> excursion = {"L", "11-11", "1B", "Excur", "LEN", "Excursión", "1B", "MAT", "No", "1B"};
  EXPECT_EQ(RowTexts(2), excursion);
  EXPECT_EQ(SubstitutionCellAt(2, 1).kind, substitutions::kCellExcursionGroup);
  EXPECT_EQ(SubstitutionCellAt(2, 4).kind, substitutions::kCellExcursionPeriod);

  EXPECT_EQ(RowTexts(3), (std::vector<std::string>{"?", "11-11", "T2", "1"})) << "weekday 9 draws ?, and no class";
  EXPECT_EQ(model::RecordWeekday(model::GetSubstitutionRecord(3)), 9) << "the stored weekday stays";

  services::pref::SetByte(services::pref::kSubstitutionView, 0);
  // With both view flags off a period takes a single column, so the three classes of T1 end the
  // row at column 5 and column 6 is already past it.
  EXPECT_EQ(substitutions::SubstitutionRowLength(1), 3 + 3) << "one column per period with a class";
  for (int column : {3, 4, 5}) EXPECT_EQ(SubstitutionCellAt(1, column).kind, substitutions::kCellSubstitute);
  const substitutions::SubstitutionCell past = SubstitutionCellAt(1, 6);
  EXPECT_EQ(past.kind, substitutions::kCellNone);
  EXPECT_EQ(past.period, 2) << "past the end: the last period shown";

  // The cursor may stand past the end of a row; the edit command must then open no dialog and add
  // no record.
  CursorTo(0, 6);
  const int before = model::SubstitutionCount();
  Command(kEdit);
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty()) << "Return past the end opens nothing";
  EXPECT_EQ(model::SubstitutionCount(), before);
}

TEST_F(SubstitutionsWindowOpenTest, MenuStatesFollowTheListTheCursorAndTheExchange) {
  MondayClasses();
  ASSERT_TRUE(Open());
  // With an empty list there is no record under the cursor, so these items are grey while adding
  // stays possible.
  for (int id : {3321, 3326, 3392, 3393, 3394, 3395, 3396, 3397, 3398, 3351, 3312}) EXPECT_TRUE(Greyed(id)) << id;
  EXPECT_FALSE(Greyed(kAddAbsence));
  Close();

  fixtures::AddAbsence(kMonday, T(1), {T(3)});
  fixtures::AddExcursion(kMonday, G(1), {0});
  ASSERT_TRUE(Open());
  // List positions count from 0 and record numbers from 1, so position 1 is record 2, the
  // excursion.
  CursorTo(1, 0);
  ASSERT_EQ(substitutions::CursorRecord(), 2);
  for (int id : {3303, 3345, 3346}) EXPECT_TRUE(Greyed(id)) << "excursion row: " << id;
  EXPECT_FALSE(Greyed(3312));

  // SetUp shows subjects but not groups, so a period takes two columns: column 3 is the subject of
  // period 0 and column 4 its substitute, T3.
  CursorTo(0, 4);
  ASSERT_EQ(substitutions::CursorCell().kind, substitutions::kCellSubstitute);
  EXPECT_FALSE(Greyed(3345));
  // Starts an exchange from the substitute under the cursor, which is why the pane then names T3.
  // Until it ends, the items that add records, read or write files or change the list are expected
  // grey.
  Command(3349);
  ASSERT_TRUE(substitutions::InExchange());
  EXPECT_EQ(substitutions::PaneText(4), "Elija destino: T3");
  for (int id : {3342, 3343, 3355, 3311, 3303, 3304, 3302, 1003, 1004, 3300}) EXPECT_TRUE(Greyed(id)) << "exchange: " << id;
  EXPECT_FALSE(Greyed(kEdit)) << "Editar stays on a substitute cell";
  // During the exchange the edit item depends on the cell: it is available on the substitute and
  // grey on the date column.
  CursorTo(0, 0);
  EXPECT_TRUE(Greyed(kEdit));
  Command(3350);
  EXPECT_FALSE(substitutions::InExchange());
}

// The order pane and the description of the cursor's element share one
// place; a right click there explains the one shown.
TEST_F(SubstitutionsWindowOpenTest, TheSharedPaneExplainsTheTextItShows) {
  MondayClasses();
  fixtures::AddAbsence(kMonday, T(1), {T(3)});
  ASSERT_TRUE(Open());
  const struct {
    int column;
    int kind;
    std::string tip;
  } cases[] = {{1, substitutions::kCellAbsent, "Tipo, número, nivel, nombre y formato si es asignatura del elemento del cursor."},
               {0, substitutions::kCellDate, "Orden actual de sustituciones: 2 primeros elementos a considerar para ordenación"}};
  for (const auto& c : cases) {
    CursorTo(0, c.column);
    ASSERT_EQ(substitutions::CursorCell().kind, c.kind) << c.column;
    // One pane serves both texts, so only the cursor's cell decides which explanation is due: the
    // absent teacher's cell gives the element description, the date cell the sorting order.
    const platform::Rect pane = substitutions::SubstitutionsWindow().panes[5];
    // Any earlier tip is removed, so the text compared below can only come from this click.
    ui::HideHoverTip();
    platform::driver::Click(substitutions::SubstitutionsWindowHandle(), {(pane.left + pane.right) / 2, (pane.top + pane.bottom) / 2},
                            platform::driver::Button::Right, platform::mod::kControl);
    EXPECT_EQ(ui::HoverTipShown(), c.tip) << c.column;
  }
}

// Only a cell with something to tell shows a tip on a Ctrl+right click, and
// only such a cell turns the mouse pointer into the information pointer: not
// a period still without substitute, nor an absent teacher the school lacks.
TEST_F(SubstitutionsWindowOpenTest, OnlyCellsWithSomethingToTellHaveATip) {
  MondayClasses();
  fixtures::AddAbsence(kMonday, T(1));
  fixtures::AddAbsence(kMonday, 500);  // a teacher no school has
  services::pref::SetByte(services::pref::kSubstitutionView, 0);
  // The pointer changes only matter with this preference on; the test sets it rather than rely on
  // a default.
  services::pref::SetByte(services::pref::kChangeCursor, 1);
  ASSERT_TRUE(Open());
  const platform::WindowHandle pane = substitutions::SubstitutionsWindow().pane;
  // With the view flags at 0, column 1 is the absent teacher and column 3 the substitute of period
  // 0. T1 is known and has a tip, T1's period 0 has no substitute, and teacher 500 is not in the
  // school.
  const struct {
    int row;
    int column;
    bool tip;
  } cases[] = {{0, 1, true}, {0, 3, false}, {1, 1, false}};
  for (const auto& c : cases) {
    const platform::Point corner = ui::ListCellCorner(substitutions::SubstitutionsWindow().view, c.column, c.row);
    // Three pixels in from the corner, so the point falls inside the cell and not on its border.
    const platform::Point inside{corner.x + 3, corner.y + 3};
    platform::driver::MoveMouse(pane, inside);
    EXPECT_EQ(platform::CurrentCursorShape() == platform::CursorShape::Hand, c.tip) << c.row << "," << c.column;
    ui::HideHoverTip();
    platform::driver::Click(pane, inside, platform::driver::Button::Right, platform::mod::kControl);
    EXPECT_EQ(!ui::HoverTipShown().empty(), c.tip) << c.row << "," << c.column;
    // Hidden again so the tip of this cell does not linger over the next one.
    ui::HideHoverTip();
  }
}

TEST_F(SubstitutionsWindowOpenTest, ReopeningRestoresTheSelectionAndTheParkedView) {
  MondayClasses();
  for (int i = 0; i < 3; ++i) fixtures::AddAbsence(kMonday, T(1 + i));
  ASSERT_TRUE(Open());
  CursorTo(2, 4);
  // A copy, not a reference: the window's own view state is replaced when it closes and opens
  // again.
  const ui::ListViewState before = substitutions::SubstitutionsWindow().view;
  Close();
  const std::uint8_t* header = model::SubstitutionHeaderBytes();
  // Closing stores the cursor row in the substitution header as a 32-bit value, and opening takes
  // it back from there.
  EXPECT_EQ(services::ReadI32(header + model::kSubstitutionCursorRowOffset), before.cursorRow);
  ASSERT_TRUE(Open());
  const ui::ListViewState& after = substitutions::SubstitutionsWindow().view;
  EXPECT_EQ(after.firstRow, before.firstRow);
  EXPECT_EQ(after.cursorRow, before.cursorRow);
  EXPECT_EQ(after.firstColumn, before.firstColumn);
  EXPECT_EQ(after.cursorColumn, before.cursorColumn);
  EXPECT_EQ(substitutions::CursorRecord(), 3);
}

// The background each text of a row was drawn on, by text.
std::vector<std::pair<std::string, platform::ColourRef>> RowBackgrounds(int record) {
  platform::driver::RecordingCanvas canvas(2000, 100);
  substitutions::DrawSubstitutionRow(canvas.canvas(), record, 0, false);
  std::vector<std::pair<std::string, platform::ColourRef>> result;
  for (const auto& t : canvas.Texts()) {
    // White stands for a text with no fill of its own.
    platform::ColourRef back = 0xFFFFFF;
    for (const auto& f : canvas.Fills()) {
      // A fill belongs to a text when both share the upper left corner. The loop does not stop at
      // the first match, so the last such fill wins, as it does on the screen.
      if (f.rect.left == t.rect.left && f.rect.top == t.rect.top) back = f.brush.colour;
    }
    result.emplace_back(t.text.substr(0, t.text.find_last_not_of(' ') + 1), back);
  }
  return result;
}

TEST_F(SubstitutionsWindowOpenTest, AHighlightValueMarksSubstitutesFreedByThatOrder) {
  // T1 is missing at periods 0 and 1. T3 has guard duty at 0 and T4 a support class at 1, subjects
  // given the orders 0 and 5 below, so one highlight value can match only one of them.
  SetClasses({Class(0, 0, s_.maths, T(1), {G(0)}), Class(0, 1, s_.maths, T(1), {G(0)}),
              Class(0, 0, s_.guard, T(3), {G(2)}), Class(0, 1, s_.support, T(4), {G(3)})});
  fixtures::SetSubstituteSubjects({{s_.guard, 0}, {s_.support, 5}});
  fixtures::AddAbsence(kMonday, T(1), {T(3), T(4)});
  fixtures::AddAbsence(kMonday, 500, {400});  // elements no school has
  services::pref::SetByte(services::pref::kSubstitutionView, 0);
  ASSERT_TRUE(Open());
  OnDialog("ElijaResaltado", [](DialogDriver& d) {
    EXPECT_EQ(d.Text(31), "1") << "the stored value 0 shows as 1";
    // The field is emptied first and the digits are then typed as keys, so the length limit is
    // tested from an empty field: 123 leaves 12.
    d.SetText(31, "");
    d.Type(31, "123");
    EXPECT_EQ(d.Text(31), "12") << "two digits at most";
    d.SetText(31, "1");
    d.Click(502);  // "="
    d.Click(1);
  });
  Command(3327);
  // The 1 shown is stored as 0, one less than the number typed, and choosing "=" adds the bit
  // 0x80.
  EXPECT_EQ(services::pref::Byte(services::pref::kSubstitutionHighlight), 0x80);
  EXPECT_FALSE(Greyed(3327));
  const auto row = RowBackgrounds(1);
  const platform::ColourRef plain = platform::SystemColour(platform::SysColour::Window);
  // Weekday, date, T1 and "1" are texts 0 to 3; with one column per period, the substitutes T3 and
  // T4 are texts 4 and 5.
  ASSERT_EQ(row.size(), 6u);
  EXPECT_EQ(row[4].first, "T3");
  EXPECT_NE(row[4].second, plain) << "the guard duty has the first order of choice";
  EXPECT_EQ(row[5].first, "T4");
  EXPECT_EQ(row[5].second, plain) << "the support subject has another order";
  // Teacher 500 and substitute 400 do not exist, so neither gives a text; only the weekday, the
  // date and the third column remain.
  EXPECT_EQ(RowTexts(2), (std::vector<std::string>{"L", "11-11", "1"})) << "unknown elements draw blank";
}

TEST_F(SubstitutionsWindowOpenTest, ViewAndSizeCommandsRepaintWithinTheirBounds) {
  MondayClasses();
  fixtures::AddAbsence(kMonday, T(1));
  ASSERT_TRUE(Open());
  CursorTo(0, 3);
  const platform::MenuHandle menu = services::ShellState().workMenu;
  // SetUp left the subjects on, so this adds the groups flag to it; the menu item must show the
  // check mark as well.
  Command(3332);  // "Ver grupos"
  EXPECT_EQ(substitutions::SubstitutionViewFlags(), substitutions::kViewSubjects | substitutions::kViewGroups);
  EXPECT_NE(platform::MenuItemState(menu, platform::MenuItemRef::Id(3332)) & platform::menuflag::kChecked, 0u);
  EXPECT_EQ(substitutions::CursorRecord(), 1) << "the cursor stays";
  EXPECT_EQ(substitutions::SubstitutionsWindow().view.cursorColumn, 3);

  const int charWidth = ui::ElementLists().charWidth;
  const int width = services::pref::Int16(services::pref::kSubstitutionCellWidth);
  // Cleared so that the 6 found below, the two bits 2 and 4, can only come from the size command.
  model::Model().modifiedFlags = 0;
  Command(1532);
  EXPECT_EQ(services::pref::Int16(services::pref::kSubstitutionCellWidth), width + 1);
  EXPECT_EQ(model::Model().modifiedFlags, 6);
  EXPECT_EQ(substitutions::SubstitutionsWindow().view.columnWidth, width + 1);
  // Nine character widths is the upper bound: widening turns grey there while narrowing remains
  // possible.
  services::pref::SetInt16(services::pref::kSubstitutionCellWidth, 9 * charWidth);
  EXPECT_TRUE(Greyed(1532));
  EXPECT_FALSE(Greyed(1533));
}

// Selects the absences of one teacher, as a criterion parked for opening.
void ParkTeacherCriterion(int teacher) {
  // Writes straight into the active selection state of the header, which Open takes over, so this
  // must be called before the window opens. Criterion code 4 compares the teacher with the 32-bit
  // value.
  std::uint8_t* parked = model::SubstitutionHeaderBytes() + model::kSubstitutionActiveStateOffset;
  parked[model::kCriterionCodesOffset] = 4;
  services::WriteI32(parked + model::kCriterionValuesOffset, teacher);
  parked[model::kCriterionJoinersOffset] = model::kJoinAnd;
}

// Three absences exist but the parked criterion lists only record 3, so a record number and a list
// position lead to different results.
TEST_F(SubstitutionsWindowOpenTest, GoToFindsARecordOrAPositionAndCanWidenTheSelection) {
  MondayClasses();
  for (int t = 1; t <= 3; ++t) fixtures::AddAbsence(kMonday, T(t));
  ParkTeacherCriterion(T(3));
  ASSERT_TRUE(Open());
  ASSERT_EQ(substitutions::SubstitutionListLength(), 1);
  struct Case {
    int number;
    bool byNumber;
    bool selectAll;
    int record;          // the cursor's record afterwards; 0: a message
    const char* message;
  };
  // The cases run in order on one window. Record 2 exists but is not listed, so it gives a
  // message; position 1 of the list is record 3; number 0 is no record at all. The case that
  // widens the selection must stay last, since afterwards record 2 is listed and the earlier
  // messages would not appear.
  const Case cases[] = {
      {3, true, false, 3, ""},
      {2, true, false, 0, "No está seleccionado el número: 2"},
      {1, false, false, 3, ""},
      {0, true, false, 0, "No corresponde a un bloque el número: 0"},
      {2, true, true, 2, ""},
  };
  for (const Case& c : cases) {
    platform::driver::ClearShownMessageBoxes();
    model::Model().modifiedFlags = 0;
    OnDialog("PideNumBloUni", [&c](DialogDriver& d) {
      d.SetText(31, std::to_string(c.number));
      // A click toggles the box, so it is made only when the state shown differs from the one
      // wanted, whatever the dialog offers at first.
      if (d.Checked(106) != c.byNumber) d.Click(106);
      if (d.Checked(107) != c.selectAll) d.Click(107);
      d.Click(1);
    });
    Command(3322);
    if (c.record != 0) {
      EXPECT_EQ(substitutions::CursorRecord(), c.record) << c.number;
      EXPECT_TRUE(Texts().empty()) << c.number;
      // Masked with 6 because the command may set other flags too; both view bits must be present.
      EXPECT_EQ(model::Model().modifiedFlags & 6, 6) << "the cursor moved: the view changed " << c.number;
    } else {
      ASSERT_FALSE(Texts().empty()) << c.number;
      EXPECT_EQ(Texts().back(), c.message);
    }
  }
  EXPECT_EQ(substitutions::SubstitutionListLength(), 3) << "the last case listed every record";
}

// Starts with only record 3 listed. Negating gives the other two records, removing the criterion
// gives all three, and taking back the kept selection returns to record 3 alone.
TEST_F(SubstitutionsWindowOpenTest, TheSelectionIsNegatedEmptiedKeptAndTakenBack) {
  MondayClasses();
  for (int t = 1; t <= 3; ++t) fixtures::AddAbsence(kMonday, T(t));
  ParkTeacherCriterion(T(3));
  ASSERT_TRUE(Open());
  CursorTo(0, 0);
  // The answer is queued before the command that asks; keeping and taking back the selection each
  // need one.
  platform::driver::ScriptMessageBoxAnswers({6});
  // Kept before it is negated, so what comes back later is the plain criterion and not its
  // negation.
  Command(1374);  // "Guardar selección..."
  Command(1381);  // "Negar condición"
  EXPECT_EQ(substitutions::SubstitutionListLength(), 2);
  Command(1272);  // "Quitar condición"
  EXPECT_EQ(substitutions::SubstitutionListLength(), 3);
  EXPECT_TRUE(Greyed(1381)) << "no criterion left to negate";
  platform::driver::ScriptMessageBoxAnswers({6});
  Command(1375);  // "Recuperar selección..."
  EXPECT_EQ(substitutions::SubstitutionListLength(), 1);
  EXPECT_EQ(substitutions::CursorRecord(), 3);
}

// Period columns follow the periods of the day.
TEST(SubstitutionPeriodsTest, InsertingPeriodsMovesTheWordsOfEveryRecord) {
  struct Case {
    int records;
    int position;
    int count;
    std::vector<int> expected;  // record 1's words afterwards
  };
  // Inserting at 6, the end, appends zero words; inserting at 2 puts a zero before the old third
  // word. A negative count removes the periods just before the position: (3, -1) takes out index
  // 2, the word 3, and not the word at index 3. With no records only the number of periods
  // changes, from 6 to 7.
  const Case cases[] = {
      {0, 6, 1, {}},
      {2, 6, 2, {1, 2, 3, 4, 5, 6, 0, 0}},
      {2, 2, 1, {1, 2, 0, 3, 4, 5, 6}},
      {2, 3, -1, {1, 2, 4, 5, 6}},
  };
  for (const Case& c : cases) {
    // The school is built anew for each case, because the one before has changed the number of
    // periods.
    fixtures::NewSchool(5, 6, 7);
    fixtures::ClearSubstitutions();
    for (int i = 0; i < c.records; ++i) fixtures::AddAbsence(kMonday, 1, {1, 2, 3, 4, 5, 6});
    ASSERT_EQ(model::InsertSubstitutionPeriods(c.position, c.count), 1);
    EXPECT_EQ(model::SubstitutionPeriods(), 6 + c.count);
    EXPECT_EQ(model::SubstitutionCount(), c.records);
    for (int n = 1; n <= c.records; ++n) {
      for (int p = 0; p < static_cast<int>(c.expected.size()); ++p) {
        EXPECT_EQ(model::PeriodWord(model::GetSubstitutionRecord(n), p), c.expected[static_cast<std::size_t>(p)])
            << "record " << n << " period " << p << " after (" << c.position << ", " << c.count << ")";
      }
    }
  }
}

}  // namespace
}  // namespace substitutiontest
