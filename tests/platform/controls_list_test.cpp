// List boxes: contents, selection, caret and scrolling, owner-drawn rows,
// type-ahead and the notifications the user's actions send.
#include <gtest/gtest.h>

#include "controls_fixture.h"
#include "platform/canvas.h"
#include "platform/control_styles.h"
#include "platform/drag.h"
#include "platform/testing/input.h"
#include "platform/testing/window_images.h"

namespace {

using namespace platform;
using controls_test::ControlHost;

// Reads the texts from row 0 up, so a comparison covers the order as well as the contents.
std::vector<std::string> Rows(WindowHandle list) {
  std::vector<std::string> rows;
  for (int i = 0; i < ListCount(list); ++i) rows.push_back(ListItemText(list, i));
  return rows;
}

TEST(ListBox, ContentsAndBadPositions) {
  ControlHost host;
  const WindowHandle sorted = host.Make(ControlKind::ListBox, kListSort | kListNotify, 5);
  // The first letter is stored as item data to show that data moves with its row: Manzana goes in
  // at row 0 before pera, then ciruela pushes it to row 1, where 'M' is found.
  for (const char* t : {"pera", "Manzana", "uva", "ciruela"}) ListAddItem(sorted, t, t[0]);
  // The order ignores case; by character code 'M' (77) would come before 'c' (99).
  EXPECT_EQ(Rows(sorted), (std::vector<std::string>{"ciruela", "Manzana", "pera", "uva"}));
  EXPECT_EQ(ListItemData(sorted, 1), 'M');

  const WindowHandle list = host.Make(ControlKind::ListBox, kListNotify, 6);
  EXPECT_EQ(ListAddItem(list, "a"), 0);
  EXPECT_EQ(ListAddItem(list, "c"), 1);
  // Inserting at 1 pushes "c" down to row 2; the result is the new row's position.
  EXPECT_EQ(ListInsertItem(list, 1, "b", 42), 1);
  // Position -1 appends, here as row 3, while a position past the end, such as 9 with four rows,
  // is an error and adds nothing.
  EXPECT_EQ(ListInsertItem(list, -1, "d"), 3);
  EXPECT_EQ(ListInsertItem(list, 9, "x"), kListError);
  // Returns how many rows are left, not the position deleted. Three rows leave 0 to 2 valid, so
  // deleting row 3 next fails.
  EXPECT_EQ(ListDeleteItem(list, 0), 3);
  EXPECT_EQ(ListDeleteItem(list, 3), kListError);
  EXPECT_EQ(Rows(list), (std::vector<std::string>{"b", "c", "d"}));
  EXPECT_EQ(ListItemData(list, 0), 42);
  // A bad position reads as 0, the same value as a row whose data is 0, so callers that must tell
  // them apart check the count.
  EXPECT_EQ(ListItemData(list, 7), 0);
  EXPECT_FALSE(SetListItemData(list, -2, 1));
  EXPECT_EQ(ListItemText(list, 5), "");
  EXPECT_EQ(ListFindPrefix(list, 0, "C"), 1);
  // The search does not wrap round: "c" is in row 1, before the start given.
  EXPECT_EQ(ListFindPrefix(list, 2, "c"), -1);
  ListReset(list);
  EXPECT_EQ(ListCount(list), 0);
  EXPECT_EQ(ListCurrent(list), -1);
  // Operations on a window of another kind fail quietly.
  EXPECT_EQ(ListCount(host.window), kListError);
  EXPECT_EQ(host.Count(6, notify::kListSelChange), 0);
}

TEST(ListBox, SelectionCaretAndNotificationsOfTheUser) {
  ControlHost host;
  const WindowHandle single = host.Make(ControlKind::ListBox, kListNotify, 7);
  // Placed to the right of the first list, whose default rectangle ends at x = 210, so the two do
  // not overlap.
  const WindowHandle extended = host.Make(ControlKind::ListBox, kListNotify | kListExtendedSel, 8, {220, 10, 420, 300});
  for (int i = 0; i < 8; ++i) {
    ListAddItem(single, "fila " + std::to_string(i));
    ListAddItem(extended, "fila " + std::to_string(i));
  }
  EXPECT_TRUE(SetListCurrent(single, 2));
  EXPECT_EQ(ListCurrent(single), 2);
  // Rows run from 0 to 7, so 8 is refused; the failed call also drops the selection of row 2.
  EXPECT_FALSE(SetListCurrent(single, 8));
  EXPECT_EQ(ListCurrent(single), -1);

  // The ends may come in either order: 5 and 2 select rows 2 to 5.
  EXPECT_TRUE(SelectListRange(extended, 5, 2, true));
  EXPECT_EQ(ListSelectedItems(extended), (std::vector<int>{2, 3, 4, 5}));
  EXPECT_TRUE(SetListSelected(extended, 3, false));
  EXPECT_TRUE(SetListCaret(extended, 6));
  EXPECT_EQ(ListCaret(extended), 6);
  EXPECT_EQ(ListSelectedCount(extended), 3) << "moving the caret selects nothing";
  // Row -1 stands for all rows, so this clears the three still selected.
  EXPECT_TRUE(SetListSelected(extended, -1, false));
  EXPECT_EQ(ListSelectedCount(extended), 0);
  EXPECT_EQ(host.Count(8, notify::kListSelChange), 0) << "changes of the program are not notified";

  // The user: a click, a Shift-click extends, a double click.
  const auto centre = [](WindowHandle l, int row) {
    const Rect r = ListItemRect(l, row);
    return Point{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  };
  driver::Click(extended, centre(extended, 1));
  // The plain click on row 1 sets the anchor, and the Shift-click selects from there to row 4.
  // Each click sends one notification, which makes the two counted below.
  driver::Click(extended, centre(extended, 4), driver::Button::Left, mod::kShift);
  EXPECT_EQ(ListSelectedItems(extended), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(ListCaret(extended), 4);
  EXPECT_EQ(host.Count(8, notify::kListSelChange), 2);
  driver::DoubleClick(single, centre(single, 3));
  EXPECT_EQ(ListCurrent(single), 3);
  EXPECT_EQ(host.Count(7, notify::kListDoubleClick), 1);
  // A click on the row already selected is told too; the program's own
  // change of it is not.
  const int told = host.Count(7, notify::kListSelChange);
  driver::Click(single, centre(single, 3));
  EXPECT_EQ(host.Count(7, notify::kListSelChange), told + 1);
  EXPECT_TRUE(SetListCurrent(single, 3));
  EXPECT_EQ(host.Count(7, notify::kListSelChange), told + 1);
  EXPECT_EQ(ListItemFromPoint(single, centre(single, 3)), 3);
  // A point below the last row belongs to no row.
  EXPECT_EQ(ListItemFromPoint(single, {5, 5000}), -1);
}

TEST(ListBox, TypeAheadOnTheFirstCharacter) {
  ControlHost host;
  const WindowHandle list = host.Make(ControlKind::ListBox, kListNotify, 9);
  for (const char* t : {"Lengua", "Matemáticas", "música", "Inglés", "Mates 2"}) ListAddItem(list, t);
  GiveFocus(list);
  // Each press goes to the next row that begins with the letter, whatever its case: from no
  // selection to Matemáticas (1), then música (2), past Inglés to Mates 2 (4), and round to row 1
  // again.
  for (const int want : {1, 2, 4, 1}) {
    driver::PressKey(list, 'M');
    EXPECT_EQ(ListCurrent(list), want);
  }
  // No row begins with Z, so the selection stays and no notification is sent; the count below
  // remains at the four presses of M.
  driver::PressKey(list, 'Z');
  EXPECT_EQ(ListCurrent(list), 1);
  EXPECT_EQ(host.Count(9, notify::kListSelChange), 4);
}

TEST(ListBox, OwnerDrawnRowsAskTheirHeightAndAreDrawnByTheParent) {
  ControlHost host;
  std::vector<int> measured;
  std::vector<std::pair<int, unsigned>> drawn;
  // Must be in place before rows are added, since the list asks for each height as its row goes
  // in.
  host.answer = [&](const Message& m) -> std::intptr_t {
    if (m.id == Msg::MeasureItem) {
      measured.push_back(m.measureItem->item);
      // Gives each row a height of its own: 12, 16, 20 and 24 pixels for rows 0 to 3, so a
      // mixed-up row shows in the checks below.
      m.measureItem->height = 12 + 4 * m.measureItem->item;
      // A nonzero result keeps the host from passing the message on to the default procedure.
      return 1;
    }
    if (m.id == Msg::DrawItem) {
      drawn.emplace_back(m.drawItem->item, m.drawItem->state);
      const bool selected = (m.drawItem->state & itemstate::kSelected) != 0;
      m.drawItem->canvas->FillRect(m.drawItem->rect, SolidBrush(selected ? Rgb(200, 0, 0) : Rgb(0, 0, 200)));
      return 1;
    }
    return 0;
  };
  const WindowHandle list =
      host.Make(ControlKind::ListBox, kListNotify | kListOwnerDrawVariable | kListHasStrings | kListMultipleSel, 10);
  for (int i = 0; i < 4; ++i) ListAddItem(list, std::string(1, static_cast<char>('A' + i)), 100 + i);
  EXPECT_EQ(measured, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(ListItemHeight(list, 2), 20);
  EXPECT_EQ(ListItemRect(list, 2).Height(), 20);
  // Rows of different heights still lie edge to edge.
  EXPECT_EQ(ListItemRect(list, 3).top, ListItemRect(list, 2).bottom);
  SetListSelected(list, 1, true);
  const Rect r1 = ListItemRect(list, 1), r2 = ListItemRect(list, 2);
  // The list's client area starts inside its border; WindowPixel reads the whole control.
  const Point inside1{r1.left + 5, r1.top + 3}, inside2{r2.left + 5, r2.top + 3};
  const ColourRef pixel1 = driver::WindowPixel(list, inside1);
  const ColourRef pixel2 = driver::WindowPixel(list, inside2);
  EXPECT_EQ(pixel1, Rgb(200, 0, 0));
  EXPECT_EQ(pixel2, Rgb(0, 0, 200));
  // The whole state is compared, so row 1 must have been drawn at least once with the selected bit
  // and no other.
  EXPECT_NE(std::find(drawn.begin(), drawn.end(), std::pair<int, unsigned>{1, itemstate::kSelected}), drawn.end());
}

// Rows measured shorter than the font their text is painted in grow to it,
// whatever the parent measured: descenders and accents are not cut.
TEST(ListBox, RowsGrowToTheFontTheirTextIsPaintedIn) {
  ControlHost host;
  int textHeight = 0;
  host.answer = [&](const Message& m) -> std::intptr_t {
    if (m.id == Msg::MeasureItem) {
      // Too short for text on purpose, so that any growth comes from painting and not from the
      // answer.
      m.measureItem->height = 6;
      return 1;
    }
    if (m.id == Msg::DrawItem) {
      Rect r = m.drawItem->rect;
      m.drawItem->canvas->DrawText(r, "Última", kTextSingleLine);
      // Keeps the height of the font in use on the canvas, the value the rows are expected to grow
      // to.
      textHeight = m.drawItem->canvas->Metrics().height;
      return 1;
    }
    return 0;
  };
  const WindowHandle fixed = host.Make(ControlKind::ListBox, kListOwnerDrawFixed | kListHasStrings, 13);
  const WindowHandle variable = host.Make(ControlKind::ListBox, kListOwnerDrawVariable | kListHasStrings, 14, {220, 10, 420, 110});
  for (const WindowHandle list : {fixed, variable}) {
    for (int i = 0; i < 3; ++i) ListAddItem(list, "x");
  }
  EXPECT_EQ(ListItemHeight(fixed), 6) << "as measured, until painted";
  // Painting waits in the message queue; the list learns the text's font only when the rows are
  // drawn here.
  DispatchPending();
  ASSERT_GT(textHeight, 6);
  EXPECT_EQ(ListItemHeight(fixed), textHeight);
  // The tops must move with the height as well: row 2 starts two full rows below row 0.
  EXPECT_EQ(ListItemRect(fixed, 2).top - ListItemRect(fixed, 0).top, 2 * textHeight);
  EXPECT_EQ(ListItemHeight(variable, 1), textHeight);
}

TEST(ListBox, FixedRowHeightAndTopIndex) {
  ControlHost host;
  int measures = 0;
  host.answer = [&](const Message& m) -> std::intptr_t {
    if (m.id != Msg::MeasureItem) return 0;
    ++measures;
    m.measureItem->height = 15;
    return 1;
  };
  const WindowHandle list = host.Make(ControlKind::ListBox, kListOwnerDrawFixed | kListNoIntegralHeight, 12);
  for (int i = 0; i < 40; ++i) ListAddItem(list, "x");
  EXPECT_EQ(measures, 1) << "fixed rows are measured once";
  EXPECT_EQ(ListItemHeight(list), 15);
  // Replaces the measured 15 for all rows, so row 3 starts 3 * 21 = 63 pixels below row 0.
  SetListItemHeight(list, 21);
  EXPECT_EQ(ListItemRect(list, 3).Height(), 21);
  EXPECT_EQ(ListItemRect(list, 3).top - ListItemRect(list, 0).top, 63);
  EXPECT_TRUE(SetListTopIndex(list, 10));
  EXPECT_EQ(ListTopIndex(list), 10);
  // Points are taken in the visible area, so y = 2 falls in the top row, now row 10, and not in
  // row 0.
  EXPECT_EQ(ListItemFromPoint(list, {5, 2}), 10);
  // Forty rows end at 39, so 40 is refused.
  EXPECT_FALSE(SetListTopIndex(list, 40));
}

TEST(ListBox, MultiColumnRowsFlowIntoColumnsOfTheGivenWidth) {
  ControlHost host;
  const WindowHandle list = host.Make(ControlKind::ListBox, kListMultiColumn, 11, {10, 10, 310, 90});
  SetListColumnWidth(list, 70);
  for (int i = 0; i < 30; ++i) ListAddItem(list, std::to_string(i));
  const Rect first = ListItemRect(list, 0);
  EXPECT_EQ(first.Width(), 70);
  int secondColumn = -1;
  // How many rows fit in a column depends on the row height, so the start of the second column is
  // searched for: it is the first row lying further right than row 0.
  for (int i = 1; i < 30 && secondColumn < 0; ++i) {
    if (ListItemRect(list, i).left > first.left) secondColumn = i;
  }
  // Fails both when no second column was found (-1) and when the first column held a single row.
  ASSERT_GT(secondColumn, 1);
  EXPECT_EQ(ListItemRect(list, secondColumn).left, first.left + 70);
  EXPECT_EQ(ListItemRect(list, secondColumn).top, first.top);
}

// A drag over a list: the mouse filter sees the press, the moves with the
// button held and the release, in row coordinates, whether the list holds
// the capture or not; what it swallows the list never sees.
TEST(ListBox, MouseFilterFollowsADragToItsRelease) {
  ControlHost host;
  const WindowHandle list = host.Make(ControlKind::ListBox, kListNotify | kListExtendedSel, 12, {10, 10, 210, 300});
  for (int i = 0; i < 10; ++i) ListAddItem(list, "fila " + std::to_string(i));
  struct Seen {
    Msg id;
    int row;
  };
  std::vector<Seen> seen;
  bool capture = false;
  // Returning true swallows a message. The press is let through, so the list selects row 1; the
  // moves and the release are kept from it.
  SetControlMouseFilter(list, [&](const Message& m) {
    seen.push_back({m.id, ListItemFromPoint(list, m.point)});
    // In the second pass the capture is taken in the middle of the drag, at the first move, and
    // given back at the release, so no captor is left at the end of either pass.
    if (m.id == Msg::MouseMove && capture) CaptureMouse(list);
    if (m.id == Msg::LeftButtonUp && MouseCaptor() == list) ReleaseMouse();
    return m.id != Msg::LeftButtonDown;
  });
  const auto centre = [&](int row) {
    const Rect r = ListItemRect(list, row);
    return Point{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  };
  for (const bool captured : {false, true}) {
    SCOPED_TRACE(captured ? "captured" : "not captured");
    capture = captured;
    seen.clear();
    driver::MouseDown(list, centre(1));
    driver::MoveMouse(list, centre(2), mod::kLeftButton);
    driver::MoveMouse(list, centre(5), mod::kLeftButton);
    driver::MouseUp(list, centre(5));
    ASSERT_EQ(seen.size(), 4u);
    const std::vector<Msg> ids{seen[0].id, seen[1].id, seen[2].id, seen[3].id};
    EXPECT_EQ(ids, (std::vector<Msg>{Msg::LeftButtonDown, Msg::MouseMove, Msg::MouseMove, Msg::LeftButtonUp}));
    EXPECT_EQ(seen[0].row, 1);
    EXPECT_EQ(seen[2].row, 5);
    EXPECT_EQ(seen[3].row, 5);
    EXPECT_EQ(ListSelectedItems(list), (std::vector<int>{1})) << "the swallowed moves select nothing more";
    EXPECT_EQ(MouseCaptor(), kNoWindow);
  }
  // The filter refers to locals that are destroyed before the host and its list, so it is taken
  // off first.
  SetControlMouseFilter(list, nullptr);
}

// A row dragged out of a list is handed to a window: it follows the moves
// in the window's client coordinates and drops at the release over it; a
// release outside it or Escape cancels, and nothing more reaches the drag.
TEST(ListBox, ADragOutOfTheListIsHandedToAWindowUntilDroppedOrCancelled) {
  ControlHost host;
  const WindowHandle list = host.Make(ControlKind::ListBox, kListNotify, 13, {10, 10, 210, 300});
  for (int i = 0; i < 10; ++i) ListAddItem(list, "fila " + std::to_string(i));
  std::vector<std::string> told;
  const auto at = [](const char* what, Point p) { return std::string(what) + " " + std::to_string(p.x) + "," + std::to_string(p.y); };
  SetControlMouseFilter(list, [&](const Message& m) {
    // The press returns false and reaches the list as usual; the drag begins at the first move
    // with the left button held.
    if (m.id != Msg::MouseMove || (m.modifiers & mod::kLeftButton) == 0) return false;
    DragHandlers handlers;
    handlers.follow = [&](Point p) { told.push_back(at("follow", p)); };
    handlers.drop = [&](Point p) { told.push_back(at("drop", p)); };
    handlers.cancel = [&] { told.push_back("cancel"); };
    // The result doubles as the filter's answer: once the drag has begun, the list does not see
    // the move that started it.
    return BeginDrag(host.window, std::move(handlers));
  });
  EXPECT_FALSE(BeginDrag(host.window, {})) << "no button is held";

  driver::DragFromList(list, 2, host.window, {300, 40});
  ASSERT_FALSE(told.empty());
  EXPECT_EQ(told.back(), "drop 300,40");
  // The release point is followed before it is dropped on, so a window has its feedback up to date
  // when drop arrives.
  EXPECT_EQ(told[told.size() - 2], "follow 300,40");
  EXPECT_FALSE(DragUnderWay());
  EXPECT_EQ(MouseCaptor(), kNoWindow);

  told.clear();
  // x = -5 lies left of the client area, so the release cancels instead of dropping.
  driver::DragFromList(list, 2, host.window, {-5, 40});
  EXPECT_EQ(told.back(), "cancel") << "released outside the window";

  told.clear();
  const Rect row = ListItemRect(list, 4);
  const Point centre{(row.left + row.right) / 2, (row.top + row.bottom) / 2};
  driver::MouseDown(list, centre);
  // The pointer has not moved from the press; the button held is enough for the filter above to
  // begin the drag.
  driver::MoveMouse(list, centre, mod::kLeftButton);
  EXPECT_TRUE(DragUnderWay());
  // The key goes to the list where the drag started, not to the window that follows it, and still
  // ends the drag. No follow comes before the cancel, since the pointer never moved on.
  driver::PressKey(list, key::kEscape);
  EXPECT_EQ(told, std::vector<std::string>{"cancel"});
  EXPECT_FALSE(DragUnderWay());
  told.clear();
  // Taken off before the next move, so that whatever reached told from here on could come only
  // from the cancelled drag.
  SetControlMouseFilter(list, nullptr);
  driver::MoveMouse(host.window, {300, 40}, mod::kLeftButton);
  driver::MouseUp(host.window, {300, 40});
  EXPECT_TRUE(told.empty()) << "the cancelled drag gets nothing more";
}

}  // namespace
