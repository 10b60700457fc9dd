// "Edición horizontal" through the real windows: the weeks of every subject,
// group, room and teacher in four stacked grids over the found-element row;
// the layout modes and bars, the column scrolling and keys, the cell labels
// and colours, pinned grids, clicks, drags and moves, as the user meets them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "editor_fixture.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/recording_canvas.h"
#include "platform/testing/print_script.h"
#include "platform/testing/test_windows.h"
#include "platform/window_bar_state.h"
#include "reports/reports.h"
#include "services/byte_fields.h"
#include "services/print_service.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "ui/hover_tips.h"
#include "ui/preferences_popup.h"
#include "views/editor_options.h"
#include "views/editor_panes.h"
#include "views/editor_shared.h"
#include "views/editor_unit_pane.h"
#include "views/horizontal_editor.h"
#include "views/horizontal_table_print.h"
#include "views/teacher_classes_popup.h"

namespace apptest {
namespace {

using platform::WindowHandle;

constexpr int kClose = 1604;
constexpr int kLargeGrid = 1678;
constexpr int kPinTeachers = 1669;
constexpr int kPreferenceView = 1699;
constexpr int kWider = 1532;
constexpr int kNarrower = 1533;
constexpr int kBarUp = 1703;
constexpr int kActionMove = 249;
constexpr int kGapMinutes = 1717;
constexpr int kPrintTable = 1605;

class HorizontalEditorTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    services::pref::SetByte(views::kPrefHorizontalLayoutMode, 0);
    services::pref::SetInt16(views::kPrefHorizontalCellWidth, 0);
    services::pref::SetInt16(views::kPrefHorizontalCellHeight, 0);
    views::Columns() = views::ColumnView{};
  }
  // Opens the form on the units, its window `width` pixels wide.
  void OpenForm(const std::vector<UnitSpec>& units, int width = 1200) {
    OpenWith(units, views::kHorizontalEditorCommand);
    platform::MoveWindowTo(Editor(), {0, 0, width, 800});
    platform::DispatchPending();
  }
  std::vector<UnitSpec> TwoUnits() const {
    return {UnitSpec(At(0, 0), {EntryWords{w_.room, w_.mat, w_.ana, {w_.groupA}}}),
            UnitSpec(At(1, 0), {EntryWords{w_.room, w_.len, w_.lui, {w_.groupA}}})};
  }
  static WindowHandle Grid(int kind) { return Child(views::kFirstKindGrid + kind); }
  // The centre of the cell of a kind's element at a visible column.
  static platform::Point RowCell(int kind, int element, int column) {
    const views::EditorState& e = views::Editor();
    const views::EditorGeometry& g = e.geometry;
    const int row = model::OrderPositionOf(kind, element) - e.firstGridRow[static_cast<std::size_t>(kind)];
    return {g.zoomedLabelWidth + g.zoomedCellWidth * column + g.zoomedCellWidth / 2,
            g.headerHeight + g.zoomedCellHeight * row + g.zoomedCellHeight / 2};
  }
  static void ClickRowCell(int kind, int element, int column) {
    platform::driver::Click(Grid(kind), RowCell(kind, element, column));
    platform::DispatchPending();
  }
  // What a grid draws.
  static std::vector<platform::driver::DrawnText> Painted(int grid) {
    platform::driver::RecordingCanvas recorder(1200, 400);
    views::PaintHorizontalGrid(grid, recorder.canvas(), Child(views::kFirstKindGrid + grid));
    return recorder.Texts();
  }
  static bool PaintedText(int grid, const std::string& text) {
    for (const auto& t : Painted(grid)) {
      if (t.text == text) return true;
    }
    return false;
  }
  static int Rows(int kind) { return views::Editor().gridRows[static_cast<std::size_t>(kind)]; }
  // The spare rows of the standard and enlarged layouts.
  static int SpareRows() {
    const views::EditorState& e = views::Editor();
    const int h = e.geometry.zoomedCellHeight;
    return (e.availableGridHeight - 5 * h - 5 * e.geometry.headerHeight - 26) / h;
  }
};

TEST_F(HorizontalEditorTest, OpensOnTheGroupsAndReopensOnTheLastTeacherAtItsColumn) {
  OpenForm(TwoUnits());
  EXPECT_EQ(platform::ClassNameOf(Editor()), "ProgHorEdiHorhor");
  EXPECT_EQ(platform::WindowTitle(Editor()), "Ver/Editar horario");
  EXPECT_EQ(platform::OwnerOf(Editor()), main_);
  views::EditorState& e = views::Editor();
  EXPECT_EQ(e.currentKind, model::kGroups);
  EXPECT_EQ(views::Columns().totalColumns, 30);
  const char* captions[] = {"Asignaturas", "Grupos", "Aulas", "Profesores"};
  for (int kind = 0; kind < 4; ++kind) {
    EXPECT_EQ(platform::ClassNameOf(Grid(kind)), "ProgHorVerEdihor");
    EXPECT_TRUE(PaintedText(kind, captions[kind])) << kind;
  }
  for (const char* text : {"Día: ", "Hora: ", "1", "3", "5"}) EXPECT_TRUE(PaintedText(4, text)) << text;
  const std::string remaining = platform::WindowTitle(Child(views::kRemainingButton));
  EXPECT_EQ(remaining.rfind("Quedan:\n", 0), 0u);
  EXPECT_NE(remaining.find('-'), std::string::npos);

  ClickRowCell(model::kTeachers, w_.lui, 3);
  EXPECT_EQ(e.currentKind, model::kTeachers);
  EXPECT_EQ(e.currentElement, w_.lui);
  Command(kPinTeachers);
  ASSERT_TRUE(platform::driver::ChooseMenuItem(Editor(), kClose));
  platform::DispatchPending();
  ASSERT_EQ(Editor(), platform::kNoWindow);
  EXPECT_EQ(views::HorizontalLayoutMode(), 0);

  ASSERT_TRUE(platform::driver::ChooseMenuItem(main_, views::kHorizontalEditorCommand));
  platform::DispatchPending();
  ASSERT_NE(Editor(), platform::kNoWindow);
  EXPECT_EQ(e.currentKind, model::kTeachers);
  EXPECT_EQ(e.currentElement, w_.lui);
  EXPECT_EQ(views::Columns().firstColumn + views::Columns().cursorOffset, 3);
  EXPECT_EQ(e.pinnedKinds, 0);
}

TEST_F(HorizontalEditorTest, LayoutModesShareTheRowsAndTheBarsMakeACustomLayout) {
  OpenForm(TwoUnits());
  views::EditorState& e = views::Editor();
  ASSERT_EQ(views::HorizontalLayoutMode(), views::kLayoutStandard);
  const int spare = SpareRows();
  EXPECT_EQ((std::vector<int>{Rows(0), Rows(1), Rows(2), Rows(3)}), (std::vector<int>{2, spare / 2, 2, spare - spare / 2}));

  ClickRowCell(model::kRooms, w_.room, 0);
  Key(platform::key::kF3, platform::mod::kAlt);
  EXPECT_EQ(views::HorizontalLayoutMode(), 3);
  EXPECT_EQ((std::vector<int>{Rows(0), Rows(1), Rows(2), Rows(3)}), (std::vector<int>{1, 1, SpareRows() + 1, 1}));
  Key(platform::key::kF3, platform::mod::kAlt);
  EXPECT_EQ(views::HorizontalLayoutMode(), views::kLayoutStandard);

  // A bar dragged and released sets its bound: the layout is custom, and
  // "Tamaño grande" then enlarges the current kind's grid.
  const WindowHandle bar = Child(views::kFirstGridBar);
  const int target = views::HorizontalGridBound(0) + 3 * e.geometry.zoomedCellHeight;
  platform::driver::MouseDown(bar, {5, 1});
  platform::driver::MoveMouse(Editor(), {5, target}, platform::mod::kLeftButton);
  platform::driver::MouseUp(Editor(), {5, target});
  EXPECT_EQ(views::HorizontalLayoutMode(), views::kLayoutCustom);
  EXPECT_EQ(views::HorizontalGridBound(0), target);
  Key(platform::key::kF3, platform::mod::kAlt);
  EXPECT_EQ(views::HorizontalLayoutMode(), model::kRooms + 1);

  // Released above the window, a bar stops at its minimum: one row.
  Key(platform::key::kF3, platform::mod::kAlt);
  platform::driver::MouseDown(bar, {5, 1});
  platform::driver::MouseUp(Editor(), {5, -40});
  EXPECT_EQ(views::HorizontalGridBound(0), e.geometry.headerHeight + e.geometry.zoomedCellHeight + 1);
  EXPECT_EQ(Rows(0), 1);

  // The subjects grid can rise while it keeps two rows.
  const int twoRows = e.geometry.headerHeight + 2 * e.geometry.zoomedCellHeight + 1;
  for (const auto& [bound, may] : {std::pair{twoRows, true}, std::pair{twoRows - 1, false}}) {
    views::SetHorizontalGridBound(0, bound);
    EXPECT_EQ(views::CanRaiseHorizontalGridBound(0), may) << bound;
  }
  // Only the bars under the first three grids move.
  views::SetHorizontalGridBound(3, 30000);
  for (int kind : {-1, 3}) {
    EXPECT_FALSE(views::CanRaiseHorizontalGridBound(kind)) << kind;
    EXPECT_FALSE(views::CanLowerHorizontalGridBound(kind)) << kind;
  }
  views::SetHorizontalGridBound(3, 0);
}

TEST_F(HorizontalEditorTest, ModeOneGivesTheSubjectsEveryRowAndADamagedModeReadsAsStandard) {
  for (const auto& [saved, mode] : {std::pair{1, 1}, std::pair{10, 5}, std::pair{0, 5}}) {
    services::pref::SetByte(views::kPrefHorizontalLayoutMode, static_cast<std::uint8_t>(saved));
    OpenForm(TwoUnits());
    EXPECT_EQ(views::HorizontalLayoutMode(), mode) << saved;
    if (mode == 1) {
      EXPECT_EQ((std::vector<int>{Rows(0), Rows(1), Rows(2), Rows(3)}), (std::vector<int>{SpareRows() + 1, 1, 1, 1}));
    }
    Command(kClose);
  }
}

TEST_F(HorizontalEditorTest, EveryColumnFittingWidensTheCellsAndASavedSizeBelowOneIsNotSet) {
  services::pref::SetInt16(views::kPrefHorizontalCellWidth, -3);
  OpenForm(TwoUnits(), 1600);
  const views::EditorState& e = views::Editor();
  EXPECT_EQ(views::Columns().visibleColumns, 30);
  EXPECT_FALSE(platform::WindowVisible(Child(views::kColumnScrollBar)));
  EXPECT_GT(e.geometry.zoomedCellWidth, 2 * views::FontCharWidth() + 2);
  EXPECT_EQ(views::SavedHorizontalCellWidth(), e.geometry.zoomedCellWidth);
  EXPECT_FALSE(ItemOffered(kNarrower));
}

TEST_F(HorizontalEditorTest, WideningStopsPastFourCharacters) {
  OpenForm(TwoUnits(), 400);
  for (int i = 0; i < 4 * views::FontCharWidth(); ++i) Command(kWider);
  EXPECT_EQ(views::SavedHorizontalCellWidth(), 4 * views::FontCharWidth() + 1);
  EXPECT_FALSE(ItemOffered(kWider));
  EXPECT_TRUE(ItemOffered(kNarrower));
}

TEST_F(HorizontalEditorTest, ColumnsScrollByKeysPagesAndTheWheel) {
  OpenForm(TwoUnits(), 400);
  const views::ColumnView& c = views::Columns();
  ASSERT_LT(c.visibleColumns, 20);
  ASSERT_TRUE(platform::WindowVisible(Child(views::kColumnScrollBar)));
  ClickRowCell(model::kGroups, w_.groupA, c.visibleColumns - 1);
  Key(platform::key::kRight);
  EXPECT_EQ(c.firstColumn, 1);
  EXPECT_EQ(c.cursorOffset, c.visibleColumns - 1);
  Key(platform::key::kRight, platform::mod::kAlt);
  EXPECT_EQ(c.firstColumn, 2);

  platform::Message page;
  page.id = platform::Msg::HScroll;
  page.scrollCode = platform::ScrollCode::PageDown;
  platform::SendMsg(Editor(), page);
  EXPECT_EQ(c.firstColumn, 7);  // a page is the week's five days

  platform::driver::Wheel(Grid(model::kGroups), RowCell(model::kGroups, w_.groupA, 0), -120, platform::mod::kControl);
  platform::DispatchPending();
  EXPECT_EQ(c.firstColumn, 8);
  platform::driver::Wheel(Grid(model::kGroups), RowCell(model::kGroups, w_.groupA, 0), 120, platform::mod::kControl);
  platform::DispatchPending();
  EXPECT_EQ(c.firstColumn, 7);
}

// Laying the form out again scrolls the columns from the first as little as
// shows the cursor column.
TEST_F(HorizontalEditorTest, ALayoutScrollsTheColumnsFromTheFirstToTheCursorColumn) {
  OpenForm(TwoUnits(), 400);
  const views::ColumnView& c = views::Columns();
  ASSERT_GT(c.visibleColumns, 3);
  ClickRowCell(model::kGroups, w_.groupA, 0);
  for (int i = 0; i < 3; ++i) Key(platform::key::kRight, platform::mod::kAlt);
  ASSERT_EQ(c.firstColumn, 3);
  ASSERT_EQ(c.cursorOffset, 0);
  Command(1534);  // "Aumentar altura"
  EXPECT_EQ(c.firstColumn, 0);
  EXPECT_EQ(c.cursorOffset, 3);
}

TEST_F(HorizontalEditorTest, ReturnStepsThroughTheKindsAndATypedLetterFindsAnElement) {
  OpenForm(TwoUnits());
  views::EditorState& e = views::Editor();
  for (int kind : {model::kRooms, model::kTeachers, model::kSubjects, model::kGroups}) {
    Key(platform::key::kEnter);
    EXPECT_EQ(e.currentKind, kind);
  }
  Key(platform::key::kEnter, platform::mod::kControl);
  EXPECT_EQ(e.currentKind, model::kSubjects);

  Key(platform::key::kEnter, platform::mod::kControl);
  Key(platform::key::kEnter, platform::mod::kControl);
  ASSERT_EQ(e.currentKind, model::kRooms);
  Key(platform::key::kEnter);
  ASSERT_EQ(e.currentKind, model::kTeachers);
  platform::driver::TypeText(Editor(), "p");
  EXPECT_EQ(e.currentElement, w_.pep);
  platform::driver::TypeText(Editor(), "l");
  EXPECT_EQ(e.currentElement, w_.lui);
}

TEST_F(HorizontalEditorTest, TheTeachersClassesPopupCoversTheGridsOfSubjectsAndGroups) {
  OpenForm(TwoUnits());
  ClickRowCell(model::kTeachers, w_.ana, 0);
  ASSERT_EQ(views::Editor().currentKind, model::kTeachers);
  platform::Message c;
  c.id = platform::Msg::Command;
  c.commandId = 1710;  // "Clases profesor"
  platform::SendMsg(Editor(), c);
  platform::DispatchPending();
  ASSERT_TRUE(views::TeacherClassesPopupOpen());
  WindowHandle popup = platform::kNoWindow;
  for (WindowHandle w : platform::driver::TopLevelWindows()) {
    if (platform::ClassNameOf(w) == "ProgHProfVerEdi") popup = w;
  }
  ASSERT_NE(popup, platform::kNoWindow);
  const platform::Rect r = platform::WindowRect(popup);
  EXPECT_EQ(r.top, platform::WindowRect(Grid(model::kSubjects)).top);
  EXPECT_GE(r.bottom, platform::WindowRect(Grid(model::kGroups)).bottom);
  EXPECT_LT(r.bottom, platform::WindowRect(Grid(model::kRooms)).bottom);
}

TEST_F(HorizontalEditorTest, ShortLabelsKeepTwoCharactersOfTheAbbreviation) {
  struct Case {
    int kind;
    const char* abbreviation;
    const char* label;
  };
  const std::vector<Case> cases = {
      {model::kRooms, "AU12", "12"},  {model::kRooms, "AU123", "12"},  {model::kRooms, "LAB3", "L3"},
      {model::kRooms, "AULA5", "A5"}, {model::kRooms, "B 12", "12"},   {model::kTeachers, "AB CD", "AC"},
      {model::kTeachers, "J PER", "JP"}, {model::kTeachers, "J-PER", "JP"}, {model::kTeachers, "MARIA", "MA"},
      {model::kGroups, "1\xBA" "A", "1A"}, {model::kGroups, "A-\xD1", "A\xD1"}, {model::kSubjects, "MAT", "MA"}};
  for (const Case& c : cases) {
    const int element = fixtures::AddElement(c.kind, c.abbreviation, "X");
    EXPECT_EQ(views::ShortElementLabel(model::ElementRecordAt(c.kind, element), c.kind), c.label) << c.abbreviation;
  }
}

TEST_F(HorizontalEditorTest, CellsShowLabelsAndColoursByUnitCluster) {
  services::pref::SetByte(views::kPrefHorizontalCellColourMode, 0);
  services::pref::SetByte(views::kPrefRoomsByTeacher, 1);  // rooms' cells name the teacher
  const EntryWords c{w_.room, w_.mat, w_.pep, {w_.groupB}};
  OpenForm({UnitSpec(At(0, 0), {c}, 0, 2), UnitSpec(At(0, 1), {c}, 0, 1 | 0x8000),
            UnitSpec(At(0, 2), {EntryWords{w_.room, w_.len, w_.pep, {w_.groupA}}}),
            UnitSpec(At(0, 3), {EntryWords{w_.room, w_.len, 0, {w_.groupA}}})});
  ClickRowCell(model::kGroups, w_.groupA, 5);
  const auto cellText = [&](int kind, const std::string& label) {
    std::vector<platform::driver::DrawnText> found;
    for (const auto& t : Painted(kind)) {
      if (t.text == label && t.rect.left >= views::Editor().geometry.zoomedLabelWidth) found.push_back(t);
    }
    return found;
  };
  // Pepe's row: the two cells of the chain in one colour, the next unit in another.
  const auto groupB = cellText(model::kTeachers, "1B");
  ASSERT_EQ(groupB.size(), 2u);
  EXPECT_EQ(groupB[0].backColour, groupB[1].backColour);
  const auto groupA = cellText(model::kTeachers, "1A");
  ASSERT_EQ(groupA.size(), 1u);
  EXPECT_NE(groupA[0].backColour, groupB[0].backColour);
  // A unit without teacher shows "SP" in its group's row; the subject's row
  // counts its classes.
  EXPECT_EQ(cellText(model::kGroups, "LE").size(), 2u);
  views::SetListPosition(model::kRooms, model::OrderPositionOf(model::kRooms, w_.room));
  views::RepaintEditorGrids();
  EXPECT_EQ(cellText(model::kRooms, "SP").size(), 1u);

  // The cursor cell takes the cursor colour unless the scheme keeps the unit's.
  ClickRowCell(model::kTeachers, w_.pep, 2);
  const platform::ColourRef cursor = cellText(model::kTeachers, "1A")[0].backColour;
  services::pref::SetByte(views::kPrefHorizontalCellColourMode, views::kColourModeKeepCursor);
  EXPECT_NE(cellText(model::kTeachers, "1A")[0].backColour, cursor);
}

TEST_F(HorizontalEditorTest, ThePreferenceViewLastsUntilTheNextRepaintAndAPinnedGridStays) {
  for (int i = 0; i < 40; ++i) fixtures::AddElement(model::kTeachers, "T" + std::to_string(i), "X");
  OpenForm(TwoUnits());
  views::EditorState& e = views::Editor();
  Key('P', platform::mod::kShift | platform::mod::kAlt);
  EXPECT_TRUE(PaintedText(4, "Pref.:"));
  platform::RepaintNow(Child(views::kFoundRowGrid));
  EXPECT_TRUE(PaintedText(4, "Pref.:"));
  ClickRowCell(model::kGroups, w_.groupA, 2);
  EXPECT_TRUE(PaintedText(4, "Día: "));

  // Pinned teachers: "B" in box 7, the bar disabled; the wheel and the page
  // keys leave the grid where it is.
  ClickRowCell(model::kTeachers, w_.pep, 0);
  const WindowHandle teachers = Grid(model::kTeachers);
  ASSERT_GT(model::ElementCountOfKind(model::kTeachers), Rows(model::kTeachers));
  EXPECT_TRUE(platform::WindowScrollBarEnabled(teachers, platform::ScrollBarKind::Vertical));
  Command(kPinTeachers);
  EXPECT_FALSE(platform::WindowScrollBarEnabled(teachers, platform::ScrollBarKind::Vertical));
  EXPECT_TRUE(PaintedText(model::kTeachers, "B"));
  const int first = e.firstGridRow[model::kTeachers];
  platform::driver::PressKey(Editor(), platform::key::kPageDown);
  platform::driver::Wheel(teachers, RowCell(model::kTeachers, w_.pep, 0), -120);
  platform::DispatchPending();
  EXPECT_EQ(e.firstGridRow[model::kTeachers], first);
  Command(kPinTeachers);
  platform::driver::PressKey(Editor(), platform::key::kPageDown);
  EXPECT_GT(e.firstGridRow[model::kTeachers], first);
}

// Under "Día: " the cursor's column is highlighted, and the periods of the
// cursor's day that may not hold classes with the cursor period take the
// second colours; the same period on another day does not.
// The preference view of a multiple group shows at each free cell the
// classes it wants there, none as "0".
TEST_F(HorizontalEditorTest, ThePreferenceViewOfAMultipleGroupShowsTheClassesEachFreeCellWants) {
  const int extra = fixtures::MakeMultipleGroup(w_.groupB, 2);
  model::SetGridCount(model::GroupRecord(extra), 0, 1, 2);
  OpenForm(TwoUnits());
  ClickRowCell(model::kGroups, w_.groupB, 0);
  Key('P', platform::mod::kShift | platform::mod::kAlt);
  const int rowTop = views::Editor().geometry.headerHeight + 1;
  int zeros = 0;
  int twos = 0;
  for (const auto& t : Painted(4)) {
    if (t.rect.top < rowTop) continue;
    zeros += t.text == "0" ? 1 : 0;
    twos += t.text == "2" ? 1 : 0;
  }
  EXPECT_EQ(twos, 1);
  EXPECT_GT(zeros, 0);
}

TEST_F(HorizontalEditorTest, TheFoundRowMarksThePeriodsThatMayNotShareTheCursorPeriod) {
  model::SetNonSimultaneousEntry(0, 16, 2);
  OpenForm(TwoUnits());
  ClickRowCell(model::kGroups, w_.groupA, 0);
  ASSERT_EQ(views::Editor().cursorDay, 0);
  ASSERT_EQ(views::Editor().cursorPeriod, 0);
  const std::vector<platform::driver::DrawnText> row = Painted(4);
  const views::EditorGeometry& g = views::Editor().geometry;
  const auto back = [&](int column) {
    for (const auto& t : row) {
      if (t.rect.top > 0 && t.rect.left == g.zoomedLabelWidth + column * g.zoomedCellWidth + 1) return t.backColour;
    }
    return platform::ColourRef{0xFFFFFFFF};
  };
  using platform::SysColour;
  EXPECT_EQ(back(0), platform::SystemColour(SysColour::Highlight));
  EXPECT_EQ(back(2), platform::SystemColour(SysColour::ButtonFace));
  EXPECT_EQ(back(1), platform::SystemColour(SysColour::Window));
  EXPECT_EQ(back(6 + 2), platform::SystemColour(SysColour::Window));
}

// Box 6 of the teachers grid: the teacher's gaps, or with "Huecos en
// minutos" its gap time of the week in minutes (one free hour: 60).
TEST_F(HorizontalEditorTest, WithGapsInMinutesTheTeachersBoxShowsTheWeeksGapMinutes) {
  for (int p = 0; p < 6; ++p) {
    model::SetParameterWord(model::kPeriodStartOffset + 2 * p, 540 + 60 * p);
    model::SetParameterWord(model::kPeriodEndOffset + 2 * p, 600 + 60 * p);
  }
  OpenForm({UnitSpec(At(0, 0), {EntryWords{w_.room, w_.mat, w_.ana, {w_.groupA}}}),
            UnitSpec(At(0, 2), {EntryWords{w_.room, w_.len, w_.ana, {w_.groupA}}})});
  ClickRowCell(model::kTeachers, w_.ana, 0);
  const platform::Rect box6 = views::Editor().boxes[6];
  const auto box6Text = [&] {
    for (const auto& t : Painted(model::kTeachers)) {
      if (t.rect.left == box6.left + 1 && t.rect.top == box6.top + 1) return t.text;
    }
    return std::string();
  };
  EXPECT_EQ(box6Text(), "1");
  Command(kGapMinutes);
  ASSERT_NE(views::Editor().gapMinutes, 0);
  EXPECT_EQ(box6Text(), "60");
}

TEST_F(HorizontalEditorTest, AUnitDraggedAlongItsRowIsPlacedAndAJUnitIsRefused) {
  OpenForm(TwoUnits());
  views::EditorState& e = views::Editor();
  model::Model().modifiedFlags = model::kModifiedNewUndoSlot;
  ClickRowCell(model::kGroups, w_.groupA, 0);
  ASSERT_EQ(e.cursorUnit, 1);
  const WindowHandle groups = Grid(model::kGroups);
  const platform::Point start = RowCell(model::kGroups, w_.groupA, 0);

  // A press off the cursor cell starts nothing.
  const platform::Point other = RowCell(model::kGroups, w_.groupA, 1);
  platform::driver::MouseDown(groups, other);
  platform::driver::MoveMouse(groups, other, platform::mod::kLeftButton);
  platform::driver::MoveMouse(groups, {other.x + 3 * views::FixedCharWidth(), other.y}, platform::mod::kLeftButton);
  EXPECT_EQ(e.floatingCell, platform::kNoWindow);
  platform::driver::MouseUp(groups, other);

  const platform::Point target = RowCell(model::kGroups, w_.groupA, 4);
  platform::driver::MouseDown(groups, start);
  platform::driver::MoveMouse(groups, start, platform::mod::kLeftButton);
  platform::driver::MoveMouse(groups, {start.x + views::FixedCharWidth() + 1, start.y}, platform::mod::kLeftButton);
  ASSERT_NE(e.floatingCell, platform::kNoWindow);
  EXPECT_EQ(e.moveMode, views::kFirstKindGrid + model::kGroups);
  EXPECT_EQ(platform::WindowRect(e.floatingCell).Width(), e.geometry.zoomedCellWidth);
  const platform::Point at = platform::ToClient(Editor(), platform::ToScreen(groups, target));
  platform::driver::MoveMouse(Editor(), at, platform::mod::kLeftButton);
  platform::driver::MouseUp(Editor(), at);
  EXPECT_EQ(e.moveMode, 0);
  EXPECT_EQ(CellOf(1), Cell(0, 4));
  EXPECT_EQ(NewestUndoAction(), kActionMove);

  // A unit fixed with J is refused.
  ClickRowCell(model::kGroups, w_.groupA, 4);
  model::UpdateChainFlagBits(e.cursorUnit, 4, 0xC0);
  platform::driver::ClearShownMessageBoxes();
  const platform::Point from = RowCell(model::kGroups, w_.groupA, 4);
  platform::driver::MouseDown(groups, from);
  platform::driver::MoveMouse(groups, from, platform::mod::kLeftButton);
  platform::driver::MoveMouse(groups, {from.x + views::FixedCharWidth() + 1, from.y}, platform::mod::kLeftButton);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].rfind("Unidad fija (J):", 0), 0u);
  platform::driver::MouseUp(groups, from);
  EXPECT_EQ(CellOf(1), Cell(0, 4));
}

// A command leaves the tip of a box shown here, where the editor hides it.
TEST_F(HorizontalEditorTest, ACommandLeavesABoxTipShown) {
  OpenForm(TwoUnits());
  const platform::Rect box = views::Editor().boxes[39];
  platform::driver::Click(Editor(), {box.left + 2, box.top + 2}, platform::driver::Button::Right, platform::mod::kControl);
  const std::string tip = ui::HoverTipShown();
  ASSERT_NE(tip, "");
  Command(1613);  // "Siguiente": nothing to repeat
  EXPECT_EQ(ui::HoverTipShown(), tip);
  ui::HideHoverTip();
}

// A right click on a grid cell: with the form's context menu allowed it
// puts the cursor there first; with Ctrl it shows the cell's text instead.
TEST_F(HorizontalEditorTest, ARightClickMovesTheCursorOrWithCtrlExplainsTheCell) {
  OpenForm(TwoUnits());
  views::EditorState& e = views::Editor();
  services::pref::SetInt16(views::kPrefContextMenus, views::kContextMenuHorizontalBit);
  ClickRowCell(model::kGroups, w_.groupA, 0);
  platform::driver::ClearShownPopupMenus();
  platform::driver::Click(Grid(model::kTeachers), RowCell(model::kTeachers, w_.lui, 5), platform::driver::Button::Right);
  platform::DispatchPending();
  EXPECT_EQ(e.currentKind, model::kTeachers);
  EXPECT_EQ(e.currentElement, w_.lui);
  EXPECT_EQ(views::Columns().cursorOffset, 5);
  EXPECT_EQ(ui::HoverTipShown(), "");
  EXPECT_EQ(platform::driver::ShownPopupMenus().size(), 1U);  // the context menu, on the clicked cell

  ClickRowCell(model::kGroups, w_.groupA, 0);
  platform::driver::Click(Grid(model::kTeachers), RowCell(model::kTeachers, w_.lui, 5), platform::driver::Button::Right,
                          platform::mod::kControl);
  EXPECT_EQ(e.currentKind, model::kGroups);
  EXPECT_EQ(views::Columns().cursorOffset, 0);
  EXPECT_NE(ui::HoverTipShown(), "");
  ui::HideHoverTip();
}

// The cell text shown while Ctrl and the right button are held keeps that
// click's menu away, not the next one's. The shown tip takes its button's
// release (so no menu message follows it) and hides on it.
TEST_F(HorizontalEditorTest, TheRightClickAfterAHeldCellTextOpensTheContextMenu) {
  OpenForm(TwoUnits());
  services::pref::SetInt16(views::kPrefContextMenus, views::kContextMenuHorizontalBit);
  const WindowHandle grid = Grid(model::kTeachers);
  const platform::Point cell = RowCell(model::kTeachers, w_.lui, 5);
  platform::driver::MouseDown(grid, cell, platform::driver::Button::Right, platform::mod::kControl);
  ASSERT_NE(ui::HoverTipShown(), "");
  ui::HideHoverTip();

  platform::driver::ClearShownPopupMenus();
  platform::driver::Click(grid, cell, platform::driver::Button::Right);
  platform::DispatchPending();
  EXPECT_EQ(platform::driver::ShownPopupMenus().size(), 1U);
}

// The floating cell of a dragged chain lies along the row, one cell per unit
// from the chain's first, each with the row's two-character label.
TEST_F(HorizontalEditorTest, TheFloatingCellOfADraggedChainShowsItsUnitsSideBySide) {
  OpenForm({UnitSpec(At(0, 0), {EntryWords{w_.room, w_.mat, w_.ana, {w_.groupA}}}, 0, 2),
            UnitSpec(At(0, 1), {EntryWords{w_.room, w_.len, w_.lui, {w_.groupA}}}, 0, 1)});
  views::EditorState& e = views::Editor();
  ClickRowCell(model::kGroups, w_.groupA, 0);
  ASSERT_EQ(e.cursorUnit, 1);
  const WindowHandle groups = Grid(model::kGroups);
  const platform::Point start = RowCell(model::kGroups, w_.groupA, 0);
  platform::driver::MouseDown(groups, start);
  platform::driver::MoveMouse(groups, start, platform::mod::kLeftButton);
  platform::driver::MoveMouse(groups, {start.x + views::FixedCharWidth() + 1, start.y}, platform::mod::kLeftButton);
  ASSERT_NE(e.floatingCell, platform::kNoWindow);
  const int width = e.geometry.zoomedCellWidth;
  EXPECT_EQ(platform::WindowRect(e.floatingCell).Width(), 2 * width);

  platform::driver::RecordingCanvas recorder(400, 100);
  views::PaintFloatingCell(recorder.canvas());
  std::vector<std::pair<int, std::string>> cells;
  for (const auto& t : recorder.Texts()) cells.emplace_back(t.rect.left, t.text);
  EXPECT_EQ(cells, (std::vector<std::pair<int, std::string>>{{0, "MA"}, {width, "LE"}}));
  for (const auto& t : recorder.Texts()) EXPECT_EQ(t.rect.top, 0);
  platform::driver::MouseUp(groups, start);
}

// A move started on a teacher's cursor cell asks for its destination with
// the abbreviation of the group the cell shows.
TEST_F(HorizontalEditorTest, AMoveTakesTheCursorCellsAbbreviationForItsDestinationQuestion) {
  OpenForm(TwoUnits());
  ClickRowCell(model::kTeachers, w_.ana, 0);
  platform::RepaintNow(Grid(model::kTeachers));
  Key(platform::key::kF9);
  ASSERT_TRUE(views::MoveUnderWay(views::Editor().moveMode));
  EXPECT_EQ(std::string(views::Editor().floatingCellText, 5), "1A   ");
  Key(platform::key::kEscape);
}

TEST_F(HorizontalEditorTest, UndoReopensThisFormOnTheSameKindAndTheBarStaysForAOneRowGrid) {
  OpenForm(TwoUnits());
  views::EditorState& e = views::Editor();
  model::Model().modifiedFlags = model::kModifiedNewUndoSlot;
  ClickRowCell(model::kTeachers, w_.ana, 0);
  Key(platform::key::kF9);
  ClickRowCell(model::kTeachers, w_.ana, 5);
  Key(platform::key::kF9);
  ASSERT_EQ(CellOf(1), Cell(0, 5));
  UndoNewestChange();
  ASSERT_NE(Editor(), platform::kNoWindow);
  EXPECT_EQ(platform::ClassNameOf(Editor()), "ProgHorEdiHorhor");
  EXPECT_EQ(e.currentKind, model::kTeachers);
  EXPECT_EQ(CellOf(1), Cell(0, 0));

  // The subjects grid of the standard layout has two rows; in a layout that
  // gives it one, "Subir barra" does nothing.
  Key(platform::key::kEnter);
  ASSERT_EQ(e.currentKind, model::kSubjects);
  Key(platform::key::kF3, platform::mod::kAlt);
  Key(platform::key::kF3, platform::mod::kAlt);
  views::HorizontalLayoutMode() = 2;
  views::RelayoutHorizontalEditor();
  ASSERT_EQ(Rows(0), 1);
  const int bound = views::HorizontalGridBound(0);
  Command(kBarUp);
  EXPECT_EQ(views::HorizontalGridBound(0), bound);
  EXPECT_FALSE(ItemOffered(kBarUp));
}

TEST_F(HorizontalEditorTest, CtrlF9ExchangesTheClassesOfTheCursorPeriodWithAnotherOfItsDay) {
  OpenForm({UnitSpec(At(0, 1), {EntryWords{w_.room, w_.mat, w_.ana, {w_.groupA}}}),
            UnitSpec(At(0, 3), {EntryWords{w_.room, w_.len, w_.lui, {w_.groupA}}})});
  model::Model().modifiedFlags = model::kModifiedNewUndoSlot;
  ClickRowCell(model::kGroups, w_.groupA, 1);
  EXPECT_EQ(SwapCursorPeriodWith(4), "Intercambiar horas");
  EXPECT_EQ(CellOf(1), Cell(0, 3));
  EXPECT_EQ(CellOf(2), Cell(0, 1));
  UndoNewestChange();
  ASSERT_NE(Editor(), platform::kNoWindow);
  EXPECT_EQ(CellOf(1), Cell(0, 1));
  EXPECT_EQ(CellOf(2), Cell(0, 3));
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
}

// F6 chooses the room among the rooms grid's rows: the room mode starts at
// the grid's position, Up and Down step it, and Return gives the class the
// room the grid shows.
TEST_F(HorizontalEditorTest, F6GivesTheClassTheRoomAtTheRoomsGridsPosition) {
  const int second = fixtures::AddElement(model::kRooms, "A2", "Aula 2");
  OpenForm({UnitSpec(At(0, 1), {EntryWords{0, w_.mat, w_.ana, {w_.groupA}}})});
  views::EditorState& e = views::Editor();
  ClickRowCell(model::kGroups, w_.groupA, 1);
  ASSERT_EQ(e.cursorUnit, 1);
  const int position = model::OrderPositionOf(model::kRooms, second);
  ASSERT_GE(position, 2);
  views::SetListPosition(model::kRooms, position);
  Key(platform::key::kF6);
  ASSERT_GE(e.moveMode, views::kRoomModeFirst);
  EXPECT_EQ(e.roomOfRoomMode, second);
  platform::driver::PressKey(Child(views::kFirstKindGrid + model::kRooms), platform::key::kUp);
  const int above = model::ElementAtOrderPosition(model::kRooms, position - 1);
  EXPECT_EQ(e.roomOfRoomMode, above);
  Key(platform::key::kEnter);
  EXPECT_EQ(e.moveMode, 0);
  EXPECT_EQ(model::EntryRoom(model::EntriesOfUnitOrBlock(1, 6)), above);
}

TEST_F(HorizontalEditorTest, ATeacherClickedInTheUnitStripBecomesCurrentUnlessTeachersArePinned) {
  OpenForm({UnitSpec(At(0, 0), {EntryWords{w_.room, w_.mat, w_.ana, {w_.groupA}}, EntryWords{0, w_.len, w_.lui, {w_.groupB}}})});
  views::EditorState& e = views::Editor();
  ClickRowCell(model::kTeachers, w_.ana, 0);
  ASSERT_EQ(e.cursorUnit, 1);
  const WindowHandle strip = Child(views::kUnitPane);
  platform::RepaintNow(strip);
  const auto clickTeacher = [&](int teacher) {
    const std::vector<views::UnitPaneItem> items = views::UnitPaneItems();
    int index = -1;
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (items[i].kind == model::kTeachers && items[i].value == teacher) index = static_cast<int>(i);
    }
    ASSERT_GE(index, 0);
    ASSERT_LT(index, e.paneVisibleItems / 2);
    const int cw = views::FontCharWidth();
    platform::driver::Click(strip, {cw + index * 6 * cw + 3, 3});
    platform::DispatchPending();
  };
  clickTeacher(w_.lui);
  EXPECT_EQ(e.currentElement, w_.lui);
  Command(kPinTeachers);
  clickTeacher(w_.ana);
  EXPECT_EQ(e.currentElement, w_.lui);
}

// The rows of the printed table: "Día" and "Hora" over the labels, the day
// number over each day's first period, the period labels; a teacher's cell
// names the group as on the screen, a subject's row counts its classes.
TEST_F(HorizontalEditorTest, ThePrintedTableRowsShowWhatTheGridsShow) {
  OpenForm(TwoUnits());
  views::PrintedTableMeasures m;
  m.charWidth = 10;
  m.lineHeight = 16;
  m.top = 40;
  m.leftMargin = 5;
  const int dayLine = m.top;
  const int periodLine = m.top + m.lineHeight;
  const int firstRowTop = m.top + 2 * m.lineHeight + m.lineHeight / 8;
  using Texts = std::vector<std::pair<int, std::string>>;
  // The texts drawn with their tops, empty cells left out.
  const auto printed = [&](int row, int kind, int element, int firstColumn) {
    platform::driver::RecordingCanvas recorder(2000, 400);
    views::PrintHorizontalTableRow(recorder.canvas(), m, row, kind, element, firstColumn, 7);
    Texts texts;
    for (const auto& t : recorder.Texts()) {
      if (!t.text.empty()) texts.emplace_back(t.rect.top, t.text);
    }
    return texts;
  };
  const auto on = [](const Texts& texts, int line) {
    std::vector<std::string> found;
    for (const auto& [top, text] : texts) {
      if (top == line) found.push_back(text);
    }
    return found;
  };
  const Texts teacher = printed(0, model::kTeachers, w_.ana, 0);
  EXPECT_EQ(on(teacher, firstRowTop), (std::vector<std::string>{"ANA  ", "1A"}));
  EXPECT_EQ(on(teacher, dayLine), (std::vector<std::string>{"Día", "1", "2"}));
  EXPECT_EQ(on(teacher, periodLine).size(), 1u + 7u) << "Hora and the period of each column";
  const Texts subject = printed(0, model::kSubjects, w_.len, 6);  // from Tuesday
  EXPECT_EQ(on(subject, firstRowTop), (std::vector<std::string>{"LEN  ", "1"}));
  EXPECT_EQ(on(subject, dayLine), (std::vector<std::string>{"Día", "2", "3"}));
  const int secondRowTop = firstRowTop + m.lineHeight + 1;
  EXPECT_EQ(printed(1, model::kTeachers, w_.lui, 0), (Texts{{secondRowTop, "LUI  "}, {secondRowTop, "1A"}}));

  // In colour, a row's label prints in its kind's colour and a unit's cell in
  // the colour of the element it names (8 bytes per kind: text, background).
  services::PrintJob& job = services::PrintEngine();
  const auto savedColour = job.colour;
  auto& colours = services::ShellState().activeColourSet;
  const auto savedColours = colours;
  job.colour = 1;
  services::WriteU32(colours.data() + 8 * model::kGroups, 0x0000C0);
  services::WriteU32(colours.data() + 8 * model::kTeachers, 0x00C000);
  platform::driver::RecordingCanvas recorder(2000, 400);
  views::PrintHorizontalTableRow(recorder.canvas(), m, 1, model::kTeachers, w_.lui, 0, 7);
  std::vector<std::pair<std::string, platform::ColourRef>> coloured;
  for (const auto& t : recorder.Texts()) {
    if (!t.text.empty()) coloured.emplace_back(t.text, t.textColour);
  }
  job.colour = savedColour;
  colours = savedColours;
  EXPECT_EQ(coloured, (std::vector<std::pair<std::string, platform::ColourRef>>{{"LUI  ", 0x00C000}, {"1A", 0x0000C0}}));
}

// "Imprimir cuadro horarios...": with "only those with classes" a teacher
// without classes leaves nothing to print; the teachers with classes print.
TEST_F(HorizontalEditorTest, PrintingTheTableKeepsOnlyTheElementsWithClassesWhenAsked) {
  using platform::driver::DialogDriver;
  const std::filesystem::path pdf =
      std::filesystem::temp_directory_path() / ("vako_horizontal_table_" + std::to_string(::getpid()) + ".pdf");
  OpenForm(TwoUnits());
  ClickRowCell(model::kTeachers, w_.ana, 0);
  // Yes to going on with a blank centre name and to printing only the
  // elements with classes (the table fits the page across).
  const auto print = [&](const std::vector<int>& rows) {
    platform::driver::ClearShownMessageBoxes();
    platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes, platform::kAnswerYes});
    for (const char* layout : {"HazSelImpresion", "HazSelImpresion1"}) {
      platform::driver::OnDialog(layout, [rows](DialogDriver& d) {
        for (int row : rows) d.ClickRow(200, row);
        d.Click(1);
      });
    }
    platform::driver::OnDialog("TituloImpresion", [](DialogDriver& t) {
      if (!t.Checked(120)) t.Click(120);
      t.Click(1);
    });
    platform::driver::ScriptChooserAnswers({platform::driver::AnswerPath(pdf), platform::driver::AnswerPrintFont()});
    std::filesystem::remove(pdf);
    Command(kPrintTable);
  };
  const auto position = [](int teacher) { return model::OrderPositionOf(model::kTeachers, teacher); };
  print({position(w_.pep)});
  EXPECT_FALSE(std::filesystem::exists(pdf));
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"El nombre del centro está en blanco. ¿Continuar?",
                                               "¿Imprimir sólo los que tengan clase?", "No hay elementos que imprimir"}));

  print({position(w_.ana), position(w_.lui), position(w_.pep)});
  EXPECT_TRUE(std::filesystem::exists(pdf));
  const std::uint8_t* marks = model::ElementMarkArray();
  EXPECT_NE(marks[w_.ana] & 2, 0);
  EXPECT_NE(marks[w_.lui] & 2, 0);
  EXPECT_EQ(marks[w_.pep] & 2, 0);
  services::PrintEngine().toPdf = false;
  std::filesystem::remove(pdf);
}

// Shift+F6 in the form goes to the next teacher with a chosen condition
// broken and lists it at the top left of the teachers' grid.
TEST_F(HorizontalEditorTest, ShiftF6ListsTheUnmetPreferencesAtTheKindsGrid) {
  model::SetGridMark(model::AvailabilityGrid(model::TeacherRecord(w_.lui)), 1, 0, model::kMarkQuestion);
  reports::SetConditionChosen(model::kTeachers, 0, true);  // "?"
  OpenForm(TwoUnits());
  ClickRowCell(model::kTeachers, w_.ana, 3);
  Key(platform::key::kF6, platform::mod::kShift);
  reports::ClearChosenConditions();
  EXPECT_EQ(views::Editor().currentElement, w_.lui);
  const platform::WindowHandle popup = ui::PreferencesPopup().window;
  ASSERT_TRUE(platform::WindowVisible(popup));
  EXPECT_EQ(ui::PreferencesPopup().listLines, std::vector<std::string>{"  ?   Interrogaciones: 1"});
  EXPECT_EQ(platform::WindowRect(popup).left, platform::WindowRect(Grid(model::kTeachers)).left);
  EXPECT_EQ(platform::WindowRect(popup).top, platform::WindowRect(Grid(model::kTeachers)).top);
  ui::HideTipWindow();
}

}  // namespace
}  // namespace apptest
