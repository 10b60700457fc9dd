// The element list pane: cursor keys, type-ahead, scrolling, moving
// elements in the display order, and the navigation among the fields.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/data_state.h"
#include "data/data_window.h"
#include "data/measures.h"
#include "data_fixture.h"
#include "files/timetable_state.h"
#include "model/model.h"
#include "platform/menu.h"
#include "platform/os.h"
#include "platform/testing/clock.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/input.h"
#include "platform/testing/message_boxes.h"
#include "platform/testing/painted_texts.h"
#include "platform/testing/window_images.h"
#include "platform/window.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "ui/element_list.h"
#include "ui/element_row_texts.h"

namespace datatest {
namespace {

using platform::Point;
using platform::WindowHandle;

class ListPaneTest : public DataWindowTest {
 protected:
  WindowHandle List() const { return data::ListPaneHandle(); }
  // The centre of the visible cell of a display position.
  Point CellCentre(int position) const {
    const data::ElementListState& l = data::ListPane();
    const int column = position / l.rows - l.firstColumn;
    return {column * l.columnWidth + l.columnWidth / 4, (position % l.rows) * l.rowHeight + l.rowHeight / 2};
  }
  void SetAbbreviation(int kind, int position, const char* text) {
    model::Record r = model::ElementRecordAt(kind, model::ElementAtOrderPosition(kind, position));
    std::string padded(text);
    padded.resize(5, ' ');
    std::copy(padded.begin(), padded.end(), r);
  }
  void Key(int key, unsigned modifiers = 0) { platform::driver::PressKey(List(), key, modifiers); }
  // The teachers in columns wider than a narrow window shows.
  bool OpenWideTeacherColumns() {
    ui::SetListLayout(model::kTeachers, 40 * ui::ElementLists().charWidth, ui::ElementLists().textHeight + 4);
    if (!Open(model::kTeachers)) return false;
    platform::ResizeWindow(window_, {700, 320});
    platform::DispatchPending();
    return true;
  }
  int Element(int position) const { return model::ElementAtOrderPosition(data::DataWindow().kind, position); }
};

// In a column 27 half gaps wide the abbreviation keeps 12 of them and the
// level text starts one half gap after it: the first ink of the level
// stands between 13 and 14 half gaps from the cell's left edge.
TEST_F(ListPaneTest, TheLevelTextOfAWideCellStartsThirteenHalfGapsIn) {
  int flag = 0;
  model::SetLabel(model::kSubjects * model::kLabelsPerKind + 3, "MMMMM", &flag);
  model::SetLevel(model::SubjectRecord(Element(1)), 3);
  ASSERT_TRUE(Open(model::kSubjects));
  const int h = data::CurrentMeasures().lw / 2;
  ASSERT_GE(h, 2);
  const int position = 1;
  ASSERT_NE(Element(position), data::DataWindow().currentElement);
  ASSERT_EQ(ui::ElementRowTexts(model::kSubjects, Element(position), false).level[0], 'M');
  Close();
  ui::SetListLayout(model::kSubjects, 27 * h, ui::ElementLists().textHeight + 4);
  ASSERT_TRUE(Open(model::kSubjects));
  ASSERT_EQ(data::ListPane().columnWidth, 27 * h);
  platform::DispatchPending();
  const data::ElementListState& l = data::ListPane();
  const int left = (position / l.rows - l.firstColumn) * l.columnWidth;
  const int top = (position % l.rows) * l.rowHeight;
  int firstInk = -1;
  for (int x = left + 12 * h; x < left + 27 * h && firstInk < 0; ++x) {
    const platform::ColourRef background = platform::driver::WindowPixel(List(), {x, top});
    for (int y = top + 1; y < top + l.rowHeight && firstInk < 0; ++y) {
      if (platform::driver::WindowPixel(List(), {x, y}) != background) firstInk = x - left;
    }
  }
  EXPECT_GE(firstInk, 13 * h);
  EXPECT_LT(firstInk, 14 * h);
}

// A group of the fictitious level, as a conditioning group is made: its row
// shows the abbreviation and the whole level text "FIC" in the list's
// default columns.
TEST_F(ListPaneTest, AGroupOfTheFictitiousLevelShowsItsAbbreviationAndTheWholeLevelText) {
  int flag = 0;
  model::SetLabel(model::kGroups * model::kLabelsPerKind + model::kFictitiousLevel, "FIC  FICTICIOS", &flag);
  const int g = model::ElementAtOrderPosition(model::kGroups, 1);
  model::SetLevel(model::GroupRecord(g), model::kFictitiousLevel);
  const std::string abbreviation = ui::ElementAbbreviation(model::kGroups, g);
  ASSERT_TRUE(Open(model::kGroups));
  std::vector<std::string> texts;
  for (const platform::driver::PaintedText& t : platform::driver::RenderedTexts(List())) texts.push_back(t.text);
  EXPECT_NE(std::find(texts.begin(), texts.end(), abbreviation), texts.end()) << ::testing::PrintToString(texts);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "FIC  "), texts.end()) << ::testing::PrintToString(texts);
}

TEST_F(ListPaneTest, TypeAheadFindsTheNextAbbreviationAfterTheCursor) {
  ASSERT_TRUE(Open(model::kSubjects));
  const int count = model::ElementCountOfKind(model::kSubjects);
  for (int p = 0; p < count; ++p) SetAbbreviation(model::kSubjects, p, "XX");
  SetAbbreviation(model::kSubjects, 0, "Qa");
  SetAbbreviation(model::kSubjects, 3, "qb");
  platform::driver::TypeText(List(), "q");
  EXPECT_EQ(Cursor(), 3);
  platform::driver::TypeText(List(), "Q");
  EXPECT_EQ(Cursor(), 0);
  // Only the cursor's own abbreviation begins with "A": nothing moves.
  SetAbbreviation(model::kSubjects, 0, "AAA");
  platform::driver::TypeText(List(), "a");
  EXPECT_EQ(Cursor(), 0);
}

TEST_F(ListPaneTest, KeysMoveTheCursorAndRightOnTheLastElementScrolls) {
  ASSERT_TRUE(OpenWideTeacherColumns());
  data::ElementListState& l = data::ListPane();
  const int count = model::ElementCountOfKind(model::kTeachers);
  ASSERT_GT(l.maxFirstColumn, 0) << "the teachers need more columns than the pane shows";
  Key(platform::key::kDown);
  EXPECT_EQ(Cursor(), 1);
  Key(platform::key::kRight);
  EXPECT_EQ(Cursor(), 1 + l.rows);
  Key(platform::key::kPageDown, platform::mod::kControl);
  EXPECT_EQ(Cursor(), count - 1);
  EXPECT_EQ(ChildText(data::kCursorTextId), std::to_string(count) + "/" + std::to_string(count));
  const int first = l.firstColumn;
  if (first > 0) data::ScrollListTo(first - 1);
  const int before = l.firstColumn;
  Key(platform::key::kRight);
  EXPECT_EQ(Cursor(), count - 1);
  EXPECT_EQ(l.firstColumn, before + 1);
  Key(platform::key::kPageUp, platform::mod::kControl);
  EXPECT_EQ(Cursor(), 0);
}

// Each notch moves the list by the desktop's wheel lines (3 headless),
// within 0..the last first column.
TEST_F(ListPaneTest, TheWheelScrollsTheListByWholeNotchesWithinItsRange) {
  ASSERT_TRUE(OpenWideTeacherColumns());
  const data::ElementListState& l = data::ListPane();
  ASSERT_GT(l.maxFirstColumn, 0);
  platform::GiveFocus(List());
  const struct {
    int delta;
    int first;
  } turns[] = {{-120, 3}, {-60, 3}, {120, 0}, {120, 0}, {-240, 6}, {-120 * 100, l.maxFirstColumn}, {120 * 100, 0}};
  for (const auto& t : turns) {
    platform::driver::Wheel(List(), {5, 5}, t.delta);
    EXPECT_EQ(l.firstColumn, std::min(t.first, l.maxFirstColumn)) << t.delta;
  }
  EXPECT_EQ(platform::ScrollBarOf(List(), platform::ScrollBarKind::Horizontal).position, 0);
}

TEST_F(ListPaneTest, ElementAtListCellCountsFromTheFirstVisibleColumn) {
  ASSERT_TRUE(OpenWideTeacherColumns());
  data::ElementListState& l = data::ListPane();
  const int count = model::ElementCountOfKind(model::kTeachers);
  ASSERT_GT(l.maxFirstColumn, 0);
  data::ScrollListTo(1);
  const int lastColumn = (count - 1) / l.rows - l.firstColumn;
  EXPECT_EQ(data::ElementAtListCell(0, 1), Element(l.rows + 1));
  EXPECT_EQ(data::ElementAtListCell(1, 0), Element(2 * l.rows));
  EXPECT_EQ(data::ElementAtListCell(lastColumn, (count - 1) % l.rows), Element(count - 1));
  EXPECT_EQ(data::ElementAtListCell(lastColumn + 1, 0), -1);  // past the last element
  data::ScrollListTo(0);
  EXPECT_EQ(data::ElementAtListCell(0, 0), -1);  // the cursor's own cell
  l.cursorRow = -1;
  EXPECT_EQ(data::ElementAtListCell(0, 1), -1);  // no cell recorded yet
}

TEST_F(ListPaneTest, RoomOneIsNeverDraggedAndADropOnItLandsAfterIt) {
  ASSERT_TRUE(Open(model::kRooms));
  // A drag from room 1 never starts.
  platform::driver::MouseDown(List(), CellCentre(0));
  platform::driver::MoveMouse(List(), {CellCentre(0).x + 1, CellCentre(0).y}, platform::mod::kLeftButton);
  platform::driver::MoveMouse(List(), {CellCentre(0).x, CellCentre(0).y + 40}, platform::mod::kLeftButton);
  EXPECT_EQ(data::DataWindow().movedElement, -1);
  platform::driver::MouseUp(List(), {CellCentre(0).x, CellCentre(0).y + 40});
  // Room at position 3 dragged onto position 0 lands at position 1.
  const int moved = Element(3);
  platform::driver::MouseDown(List(), CellCentre(3));
  platform::driver::MoveMouse(List(), {CellCentre(3).x + 1, CellCentre(3).y}, platform::mod::kLeftButton);
  platform::driver::MoveMouse(List(), CellCentre(2), platform::mod::kLeftButton);
  EXPECT_EQ(data::DataWindow().movedElement, moved);
  EXPECT_FALSE(platform::WindowEnabled(platform::ChildById(window_, 2)));
  platform::driver::MoveMouse(List(), CellCentre(0), platform::mod::kLeftButton);
  platform::driver::MouseUp(List(), CellCentre(0));
  EXPECT_EQ(data::DataWindow().movedElement, -1);
  EXPECT_EQ(Element(0), 0);
  EXPECT_EQ(Element(1), moved);
  EXPECT_EQ(Cursor(), 1);
  EXPECT_NE(data::SortFlags(model::kRooms) & data::kHandOrderBit, 0);
  EXPECT_TRUE(platform::WindowEnabled(platform::ChildById(window_, 2)));
}

TEST_F(ListPaneTest, F9BlinksTheTitleStripUntilReturnDropsAtTheCursor) {
  platform::driver::SetFixedClock({}, 1000);
  ASSERT_TRUE(Open(model::kSubjects));
  const int moved = Element(0);
  const int target = Element(4);
  Command(1234);
  EXPECT_EQ(data::DataWindow().movedElement, moved);
  EXPECT_TRUE(data::DataWindow().moveTimerRunning);
  const bool blink = data::DataWindow().blink;
  platform::SendMsg(window_, [] {
    platform::Message m;
    m.id = platform::Msg::Timer;
    m.timerId = data::kMoveTimerId;
    return m;
  }());
  EXPECT_NE(data::DataWindow().blink, blink);
  // Commands outside the first group wait; the cursor keys still move.
  Command(1247);
  EXPECT_EQ(data::DataWindow().selectionCount, 0);
  Key(platform::key::kDown);
  Key(platform::key::kDown);
  Key(platform::key::kDown);
  Key(platform::key::kDown);
  Command(902);
  EXPECT_EQ(data::DataWindow().movedElement, -1);
  EXPECT_FALSE(data::DataWindow().moveTimerRunning);
  EXPECT_EQ(Element(4), moved);
  EXPECT_EQ(Element(3), target);
  platform::driver::ReleaseFixedClock();
}

TEST_F(ListPaneTest, ReturnFollowsTheDirectionAcrossFieldsAndElements) {
  ASSERT_TRUE(Open(model::kRooms));
  data::DataWindowState& w = data::DataWindow();
  Key(platform::key::kDown);
  // The code, then "Grupos aula" (disabled here) and the grid.
  const int last = data::DataFieldCount(model::kRooms) - 3;
  platform::SetWindowEnabled(platform::ChildById(window_, data::DataFieldCode(model::kRooms, last + 1)), false);
  services::pref::SetByte(404 + model::kRooms, 3);             // "Este"
  w.fieldCursor = last;
  platform::GiveFocus(List());
  Command(902);  // into the field
  EXPECT_EQ(platform::FocusedWindow(), platform::ChildById(window_, data::DataFieldCode(model::kRooms, last)));
  Command(902);  // back, and on past the disabled field to the grid
  EXPECT_EQ(w.fieldCursor, last + 2);
  Command(902);  // from the last field: the first field of the next element
  EXPECT_EQ(w.fieldCursor, 0);
  EXPECT_EQ(Cursor(), 2);
  EXPECT_EQ(platform::FocusedWindow(), platform::ChildById(window_, 2));
  services::pref::SetByte(404 + model::kRooms, 4);  // "Oeste"
  Command(902);  // on the first field: the previous element
  EXPECT_EQ(Cursor(), 1);
  EXPECT_EQ(w.fieldCursor, 0);
}

TEST_F(ListPaneTest, ReturnOnADisabledFieldLeavesTheFocusOnTheList) {
  ASSERT_TRUE(Open(model::kTeachers));
  Key(platform::key::kDown);
  data::DataWindowState& w = data::DataWindow();
  w.fieldCursor = model::FieldCodeIndex(77, model::kTeachers);  // no incompatible hours defined
  ASSERT_FALSE(platform::WindowEnabled(platform::ChildById(window_, 77)));
  platform::GiveFocus(List());
  Command(902);
  EXPECT_EQ(platform::FocusedWindow(), List());
  // Room 1 and teacher 1 cannot be edited.
  Key(platform::key::kUp);
  Command(902);
  EXPECT_EQ(LastMessageText(), "El aula 1 y el profesor 1 no son editables");
}

TEST_F(ListPaneTest, TabSkipsDisabledFieldsAndStopsAfterOneTurn) {
  ASSERT_TRUE(Open(model::kTeachers));
  data::DataWindowState& w = data::DataWindow();
  w.fieldCursor = model::FieldCodeIndex(6, model::kTeachers);
  // 77 is disabled (no incompatible hours).
  data::StepFieldCursor(1);
  EXPECT_EQ(data::DataFieldCode(model::kTeachers, w.fieldCursor), 120);
  data::StepFieldCursor(-1);
  EXPECT_EQ(data::DataFieldCode(model::kTeachers, w.fieldCursor), 6);
  w.fieldCursor = 0;
  data::StepFieldCursor(-1);  // from the first to the last enabled field
  EXPECT_EQ(w.fieldCursor, data::DataFieldCount(model::kTeachers) - 1);
  // With no field enabled the cursor makes one turn and stops.
  for (int j = 0; j < data::DataFieldCount(model::kTeachers); ++j) {
    platform::SetWindowEnabled(platform::ChildById(window_, data::DataFieldCode(model::kTeachers, j)), false);
  }
  w.fieldCursor = 3;
  data::StepFieldCursor(1);
  EXPECT_EQ(w.fieldCursor, 3);
}

TEST_F(ListPaneTest, NextAndPreviousEqualFieldGoRoundTheList) {
  ASSERT_TRUE(Open(model::kGroups));
  const int count = model::ElementCountOfKind(model::kGroups);
  for (int p = 0; p < count; ++p) model::ElementRecordAt(model::kGroups, Element(p))[147] = 0;
  for (int p : {2, 5, 9}) model::ElementRecordAt(model::kGroups, Element(p))[147] = 7;  // field 42
  data::DataWindow().fieldCursor = model::FieldCodeIndex(42, model::kGroups);
  Command(1193);
  Key(platform::key::kDown);
  Key(platform::key::kDown);
  Command(1236);
  EXPECT_EQ(Cursor(), 5);
  Command(1236);
  EXPECT_EQ(Cursor(), 9);
  Command(1236);
  EXPECT_EQ(Cursor(), 2);
  Command(1237);
  EXPECT_EQ(Cursor(), 9);
}

// "Ir a..." and the search open with their field's text ready to be typed
// over: 5 goes to the fifth element, and a search after an earlier one
// looks for what was typed.
TEST_F(ListPaneTest, GoToAndSearchTakeWhatIsTypedOverTheTextTheyShow) {
  ASSERT_TRUE(Open(model::kGroups));
  SetAbbreviation(model::kGroups, 6, "ABC");
  const auto typing = [](std::string keys) {
    return [keys](platform::driver::DialogDriver& d) {
      for (char c : keys) d.PressKey(c, c >= 'A' && c <= 'Z');
      d.PressKey(platform::key::kEnter);
    };
  };
  Command(1193);
  platform::driver::OnDialog("PideNumeroEntre", typing("5"));
  Command(1243);
  EXPECT_EQ(Cursor(), 4);

  platform::driver::OnDialog("BuscarCad", typing("XYZ"));
  Command(1244);
  platform::driver::OnDialog("BuscarCad", typing("ABC"));
  Command(1244);
  EXPECT_EQ(Cursor(), 6);
}

TEST_F(ListPaneTest, OrderCommandsKeepOrCancelTheSortOrder) {
  ASSERT_TRUE(Open(model::kSubjects));
  const int kind = model::kSubjects;
  Command(1232);  // "Cancelar orden"
  EXPECT_NE(data::SortFlags(kind) & data::kHandOrderBit, 0);
  EXPECT_TRUE(Greyed(1232));
  Command(1827);  // "No reordenar al entrar"
  EXPECT_NE(data::SortFlags(kind) & data::kNoResortBit, 0);
  Command(2578);  // "Orden: A-Nivel/A-Abrev"
  EXPECT_EQ(model::SortKey(kind, 0), 4);
  EXPECT_EQ(model::SortKey(kind, 1), 2);
  EXPECT_EQ(data::SortFlags(kind) & data::kHandOrderBit, 0);
  EXPECT_NE(data::SortFlags(kind) & data::kNoResortBit, 0);
  // The selected elements and the current one go first, each part in its order.
  Command(1193);
  Key(platform::key::kDown, platform::mod::kShift);  // marks position 0
  Key(platform::key::kDown);
  Key(platform::key::kDown);
  Key(platform::key::kDown, platform::mod::kControl);  // marks position 3
  const int count = model::ElementCountOfKind(kind);
  std::vector<int> expected = {Element(0), Element(3), Element(4)};
  for (int p = 1; p < count; ++p) {
    if (p != 3 && p != 4) expected.push_back(Element(p));
  }
  Command(1947);
  for (int p = 0; p < count; ++p) EXPECT_EQ(Element(p), expected[static_cast<std::size_t>(p)]) << p;
  EXPECT_NE(data::SortFlags(kind) & data::kHandOrderBit, 0);
  Command(1235);  // "Reordenar"
  EXPECT_EQ(data::SortFlags(kind) & data::kHandOrderBit, 0);
}

// A key of the kind's accelerator table, as the main loop applies it.
TEST_F(ListPaneTest, AcceleratorsRunTheirCommandsUnlessTheItemIsGreyed) {
  ASSERT_TRUE(Open(model::kGroups));
  const auto table = services::ShellState().workAccelerators;
  ASSERT_NE(table, platform::kNoAccelerators);
  const auto key = [](int code, unsigned modifiers) {
    platform::Message m;
    m.id = platform::Msg::KeyDown;
    m.key = code;
    m.modifiers = modifiers;
    return m;
  };
  EXPECT_TRUE(platform::ApplyAccelerator(window_, table, key(platform::key::kPageDown, platform::mod::kControl)));
  platform::DispatchPending();
  EXPECT_EQ(Cursor(), model::ElementCountOfKind(model::kGroups) - 1);
  // Shift+F12 ("Código erróneo") is greyed while no administration codes are active.
  Command(1193);  // Ctrl+PgUp
  platform::ApplyAccelerator(window_, table, key(platform::key::kF12, platform::mod::kShift));
  platform::DispatchPending();
  EXPECT_EQ(Cursor(), 0);
  // F9 starts a move; the same key drops it.
  platform::ApplyAccelerator(window_, table, key(platform::key::kF9, 0));
  EXPECT_EQ(data::DataWindow().movedElement, Element(0));
  platform::ApplyAccelerator(window_, table, key(platform::key::kEscape, 0));
  EXPECT_EQ(data::DataWindow().movedElement, -1);
}

// "Poner anchura y altura en cuadros diálogo": after the question, the
// dialog lists of the window's kind take its width and height and keep their
// choice of names; lists of other kinds and the windows' own stay.
TEST_F(ListPaneTest, TheListSizeGoesToTheDialogListsOfTheKind) {
  const auto saved = files::TimetableFile().header.listLayouts;
  ASSERT_TRUE(Open(model::kGroups));
  constexpr int kSubgroupsGroups = 82;   // groups, names shown
  constexpr int kConditionGroups = 155;  // groups
  constexpr int kRoomSearch = 6;         // rooms
  ui::SetListLayout(kSubgroupsGroups, 50, ui::kNamesBit | 20);
  ui::SetListLayout(kConditionGroups, 51, 21);
  ui::SetListLayout(kRoomSearch, 52, 22);
  ui::SetListLayout(model::kRooms, 53, 23);
  Command(1534);  // "Aumentar altura": the window's own layout holds its size
  const int width = ui::ListColumnWidth(model::kGroups);
  const int height = ui::ListRowHeight(model::kGroups);
  ASSERT_NE(height, 21);
  model::Model().modifiedFlags = 0;
  auto layout = [](int id) { return std::make_pair(ui::ListColumnWidth(id), ui::ListRowWord(id)); };

  platform::driver::ClearShownMessageBoxes();
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo});
  Command(2469);
  EXPECT_EQ(Texts(), std::vector<std::string>{"Cuadros de diálogo de Grupos\n¿Poner la anchura y altura actuales en todos ellos?"});
  EXPECT_EQ(layout(kConditionGroups), std::make_pair(51, 21));
  EXPECT_EQ(model::Model().modifiedFlags, 0);

  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  Command(2469);
  EXPECT_EQ(layout(kSubgroupsGroups), std::make_pair(width, ui::kNamesBit | height));
  EXPECT_EQ(layout(kConditionGroups), std::make_pair(width, height));
  EXPECT_EQ(layout(kRoomSearch), std::make_pair(52, 22));
  EXPECT_EQ(layout(model::kRooms), std::make_pair(53, 23));
  EXPECT_EQ(model::Model().modifiedFlags & 6, 6);
  files::TimetableFile().header.listLayouts = saved;
}

TEST_F(ListPaneTest, WidthAndHeightCommandsStopAtTheirBounds) {
  ASSERT_TRUE(Open(model::kGroups));
  const data::Measures m = data::CurrentMeasures();
  data::ElementListState& l = data::ListPane();
  l.columnWidth = 40 * m.lw - 1;
  Command(1532);
  EXPECT_EQ(l.columnWidth, 40 * m.lw);
  EXPECT_TRUE(Greyed(1532));
  EXPECT_FALSE(Greyed(1533));
  Command(1532);
  EXPECT_EQ(l.columnWidth, 40 * m.lw);
  l.columnWidth = 9 * m.lw / 2 + 1;
  Command(1533);
  Command(1533);
  EXPECT_EQ(l.columnWidth, 9 * m.lw / 2);
  EXPECT_TRUE(Greyed(1533));
  l.rowHeight = 2 * m.lch;
  Command(1534);
  EXPECT_EQ(l.rowHeight, 2 * m.lch);
  l.rowHeight = m.lch;
  Command(1535);
  EXPECT_EQ(l.rowHeight, m.lch);
  EXPECT_TRUE(Greyed(1535));
  EXPECT_FALSE(Greyed(1534));
}

}  // namespace
}  // namespace datatest
