// Selection marks, the explanations of the window and its menu state.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "data/data.h"
#include "data/data_state.h"
#include "data/data_window.h"
#include "data_fixture.h"
#include "model/model.h"
#include "platform/os.h"
#include "platform/text1252.h"
#include "platform/testing/clock.h"
#include "platform/testing/input.h"
#include "platform/testing/menus.h"
#include "platform/window.h"
#include "services/message_boxes.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "tests/fixtures/school_builder.h"
#include "ui/hover_mode.h"
#include "ui/hover_tips.h"

namespace datatest {
namespace {

using platform::Point;

// The tests send real key, mouse and timer events to the window or its list pane and then read
// marks, tips and menu items back. Positions in the list and element numbers are different things:
// Marked and CellCentre take positions, while HasSelectionMark takes an element.
class SelectionTest : public DataWindowTest {
 protected:
  platform::WindowHandle List() const { return data::ListPaneHandle(); }
  bool Marked(int position) const {
    return data::HasSelectionMark(model::ElementAtOrderPosition(data::DataWindow().kind, position));
  }
  // The list fills column by column. With 10 rows and no scrolling, position 23 is column 2, row
  // 3. Only the height is centred; x lies 5 pixels inside the column. The column must be in view,
  // since one scrolled off to the left gives a negative x.
  Point CellCentre(int position) const {
    const data::ElementListState& l = data::ListPane();
    return {(position / l.rows - l.firstColumn) * l.columnWidth + 5, (position % l.rows) * l.rowHeight + l.rowHeight / 2};
  }
  // The timer message is sent by hand, so a test first moves the fixed clock and then lets the
  // window look at it.
  void Timer() {
    platform::Message m;
    m.id = platform::Msg::Timer;
    m.timerId = ui::kHoverTimerId;
    platform::SendMsg(window_, m);
  }
};

TEST_F(SelectionTest, ShiftAndCtrlMarkWhatTheCursorLeaves) {
  ASSERT_TRUE(Open(model::kSubjects));
  data::SetListCursor(model::kSubjects, 3);
  data::RefreshDataWindow(true);
  // Shift marks the element the cursor leaves, not the one it reaches: 3 is marked and 4 is not.
  platform::driver::PressKey(List(), platform::key::kDown, platform::mod::kShift);
  EXPECT_EQ(Cursor(), 4);
  EXPECT_TRUE(Marked(3));
  EXPECT_FALSE(Marked(4));
  // Ctrl+click toggles the element under the old cursor, then moves.
  platform::driver::Click(List(), CellCentre(7), platform::driver::Button::Left, platform::mod::kControl);
  EXPECT_EQ(Cursor(), 7);
  EXPECT_TRUE(Marked(4));
  EXPECT_FALSE(Marked(7));
  // Two marked and the cursor's own unmarked: three in the count.
  EXPECT_EQ(ChildText(data::kSelectionTextId), "S:3");
  // Escape parks the selection: the marks stay, the list shows none.
  Command(1246);
  EXPECT_EQ(ChildText(data::kSelectionTextId), "");
  EXPECT_TRUE(Marked(7));
  Command(1245);  // "Recuperar selección actual"
  EXPECT_EQ(ChildText(data::kSelectionTextId), "S:3");
}

TEST_F(SelectionTest, SelectAllNeverMarksRoomOne) {
  ASSERT_TRUE(Open(model::kRooms));
  Command(1247);
  EXPECT_FALSE(data::HasSelectionMark(0));
  // The loop includes the last element, where the cursor ends. Here the cursor's own element is
  // marked too, unlike after Shift or Ctrl.
  for (int e = 1; e < model::ElementCountOfKind(model::kRooms); ++e) EXPECT_TRUE(data::HasSelectionMark(e)) << e;
  EXPECT_EQ(Cursor(), model::ElementCountOfKind(model::kRooms) - 1);
}

TEST_F(SelectionTest, RightClickOnTheTotalsLineExplainsIt) {
  ASSERT_TRUE(Open(model::kGroups));
  const platform::Rect totals = data::DataWindow().regions[8].rect;
  // The point lies two pixels inside area 8, and the expected tip is two resource strings joined.
  platform::driver::Click(window_, {totals.left + 2, totals.top + 2}, platform::driver::Button::Right,
                          platform::mod::kControl);
  EXPECT_EQ(ui::HoverTipShown(), services::LoadResString(13188) + services::LoadResString(13199));
}

// The tip of an element shown while Ctrl and the right button are held keeps
// that click's menu away, not the next one's. The shown tip takes its
// button's release (so no menu message follows it) and hides on it.
TEST_F(SelectionTest, TheRightClickAfterAHeldElementTipOpensTheContextMenu) {
  ASSERT_TRUE(Open(model::kGroups));
  // The preference keeps one bit per kind, so this turns the context menu on for groups alone.
  services::pref::SetInt16(data::kContextMenuPreference, 1 << model::kGroups);
  // The button goes down and is not released, which leaves the tip in its held state. The test
  // then hides it directly, so the next click must not be taken for the end of this one.
  platform::driver::MouseDown(List(), CellCentre(1), platform::driver::Button::Right, platform::mod::kControl);
  ASSERT_NE(ui::HoverTipShown(), "");
  ui::HideHoverTip();

  platform::driver::ClearShownPopupMenus();
  platform::driver::Click(List(), CellCentre(2), platform::driver::Button::Right);
  // The menu comes through queued messages, so these must run before the shown menus are counted.
  platform::DispatchPending();
  EXPECT_EQ(Cursor(), 2);
  EXPECT_EQ(platform::driver::ShownPopupMenus().size(), 1U);
}

// The right end of the second totals line explains itself with the current
// group's classes, length by length, rather than a fixed text.
TEST_F(SelectionTest, RightClickOnTheClassLengthsShowsTheElementsClasses) {
  const auto s = fixtures::NewSmallSchoolAs<School>("LEN", "Lengua");
  fixtures::SetUnits({fixtures::UnitSpec(model::kNotPlaced, {{s.room, s.mat, s.ana, {s.g1}}})});
  ASSERT_TRUE(Open(model::kGroups));
  data::SetCurrentElement(s.g1);
  // This call leaves its text where ElementClassesText reads it, so the text is copied before the
  // window can describe anything else. It is in code page 1252 and must be converted before it is
  // compared with the tip.
  ASSERT_EQ(model::DescribeElementClasses(model::kGroups, s.g1, 1), 1);
  const std::string classes = platform::Utf8From1252(model::ElementClassesText());
  // Without this check, an empty description would match an empty tip and the test would prove
  // nothing.
  ASSERT_NE(classes.find("MAT"), std::string::npos);
  const platform::Rect lengths = data::DataWindow().regions[11].rect;
  ASSERT_TRUE(data::DataWindow().regions[11].active);
  platform::driver::Click(window_, {lengths.left + 2, lengths.top + 2}, platform::driver::Button::Right,
                          platform::mod::kControl);
  EXPECT_EQ(ui::HoverTipShown(), classes);
  // The units belong to the shared model, so they are removed again at the end.
  fixtures::SetUnits({});
}

TEST_F(SelectionTest, TheTotalsAreasAnswerByKindAndCurrentElement) {
  struct Case {
    int kind;
    int element;
    std::array<bool, 5> active;  // areas 8 to 12
  };
  // In each case exactly one of areas 8, 9 and 10 is active. Element 0 of rooms and of teachers
  // has area 10 alone, while room 1 and teacher 2 also have areas 11 and 12.
  const Case cases[] = {
      {model::kGroups, 0, {true, false, false, true, true}},
      {model::kRooms, 0, {false, false, true, false, false}},
      {model::kRooms, 1, {true, false, false, true, true}},
      {model::kTeachers, 0, {false, false, true, false, false}},
      {model::kTeachers, 2, {false, true, false, true, true}},
      {model::kSubjects, 0, {false, false, true, true, true}},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Open(c.kind));
    data::SetCurrentElement(c.element);
    for (int k = 8; k <= 12; ++k) {
      EXPECT_EQ(data::DataWindow().regions[static_cast<std::size_t>(k)].active, c.active[static_cast<std::size_t>(k - 8)])
          << "kind " << c.kind << " element " << c.element << " area " << k;
    }
  }
  fixtures::SetUnits({});
  fixtures::SetBlocks({});
  // The current element changes after the units and blocks are gone, and the areas are read after
  // that. Subject 0 had three active areas with data; without any, none is left.
  data::SetCurrentElement(1);
  for (int k = 8; k <= 12; ++k) EXPECT_FALSE(data::DataWindow().regions[static_cast<std::size_t>(k)].active) << k;
}

TEST_F(SelectionTest, InsExplainsTheFieldUnderTheFieldCursor) {
  ASSERT_TRUE(Open(model::kTeachers));
  // The field cursor holds an index within the kind's fields, not a field code, so the code is
  // converted first. The same index also selects the field's string, counted from 13028 for
  // teachers.
  data::DataWindow().fieldCursor = model::FieldCodeIndex(120, model::kTeachers);
  Command(1180);
  EXPECT_EQ(ui::HoverTipShown(), "Cargo del profesor");
  data::DataWindow().fieldCursor = model::FieldCodeIndex(81, model::kTeachers);  // "Máx.hueco&s:"
  Command(1180);
  EXPECT_EQ(ui::HoverTipShown(), services::LoadResString(13028 + data::DataWindow().fieldCursor) +
                                     services::LoadResString(12969));
}

TEST_F(SelectionTest, ACaptionExplainsItselfAfterTheMouseRests) {
  // The count starts 256 ticks before it wraps to zero, so the first step of 600 crosses the wrap
  // and ends at 344. The waiting time must come out right all the same.
  platform::driver::SetFixedClock({}, 0xFFFFFF00u);  // the tick count wraps meanwhile
  ASSERT_TRUE(Open(model::kSubjects));
  Command(1218);  // hover information on
  ASSERT_TRUE(ui::Hover().active);
  const int j = model::FieldCodeIndex(26, model::kSubjects);  // "Difíci&l:"
  const platform::Rect caption = data::DataWindow().captions[static_cast<std::size_t>(j)];
  platform::driver::MoveMouse(window_, {caption.left + 2, caption.top + 2});
  platform::driver::AdvanceFixedClock(600);
  // After 600 ticks of rest there is no tip yet and after 800 there is, so the delay lies between
  // the two.
  Timer();
  EXPECT_EQ(ui::HoverTipShown(), "");
  platform::driver::AdvanceFixedClock(200);
  Timer();
  EXPECT_EQ(ui::HoverTipShown(), services::LoadResString(12970 + j) + services::LoadResString(12969));
  // The tip is still up 29000 ticks after it was seen and gone at 30000, so it ends by itself
  // although the mouse has not moved.
  platform::driver::AdvanceFixedClock(29000);
  Timer();
  EXPECT_NE(ui::HoverTipShown(), "");
  platform::driver::AdvanceFixedClock(1000);
  Timer();
  EXPECT_EQ(ui::HoverTipShown(), "");
  // The fixed clock is shared by the whole program, so it is released for the tests that follow.
  platform::driver::ReleaseFixedClock();
}

TEST_F(SelectionTest, MovingGreysTheFileItemsButSave) {
  // Save depends on a current file, so a path is set first; otherwise item 1003 would be greyed
  // for that reason and not because of the move.
  services::ShellState().currentFilePath = "/tmp/colegio";
  ASSERT_TRUE(Open(model::kSubjects));
  Command(1234);
  // A moved element of 0 or more means that a move is under way, which the greyed items below
  // depend on.
  ASSERT_GE(data::DataWindow().movedElement, 0);
  for (int id : {1201, 1202, 1203}) EXPECT_TRUE(Greyed(id)) << id;
  EXPECT_FALSE(Greyed(1003));
  EXPECT_FALSE(Greyed(1532));
  // The command that parks a selection elsewhere ends the move here, and the file items come back.
  Command(1246);
  EXPECT_FALSE(Greyed(1201));
  // Clearing the path restores the shared state and also shows that Save is greyed without a file.
  services::ShellState().currentFilePath.clear();
  EXPECT_TRUE(Greyed(1003));
}

TEST_F(SelectionTest, RoomOneGreysMovingAndWhatCannotActOnIt) {
  ASSERT_TRUE(Open(model::kRooms));
  ASSERT_EQ(Cursor(), 0);
  for (int id : {1234, 1176, 1249}) EXPECT_TRUE(Greyed(id)) << id;
  // One step down reaches room 1, an ordinary room, where moving and item 1176 become available.
  platform::driver::PressKey(List(), platform::key::kDown);
  EXPECT_FALSE(Greyed(1234));
  EXPECT_FALSE(Greyed(1176));
  // "Ir a Bloques" is offered while there are blocks to go to.
  EXPECT_EQ(Greyed(1868), model::BlockCount() == 0);
  EXPECT_FALSE(Greyed(1211));
}

}  // namespace
}  // namespace datatest
