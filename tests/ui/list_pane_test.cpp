// The list-pane kit on a pane with no window: the moves and scrolls each
// key and scroll-bar action asks of the window, the hit test and the order
// rows are painted in.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/message.h"
#include "ui/list_pane.h"

namespace {

using platform::Message;

// A list of 10 rows and 8 columns shown 4 rows by 3 columns, cells 20 by
// 10 pixels after a 5-pixel margin; the window's answers are recorded.
ui::ListViewState View(int firstRow = 0, int cursorRow = 0, int firstColumn = 0, int cursorColumn = 0,
                      int verticalExtent = 6, int horizontalExtent = 5) {
  // The extents are the largest first row and column: 10 - 4 = 6 and 8 - 3 = 5. Cursor positions
  // count from the first shown row and column, not from the start of the list.
  return {.firstRow = firstRow, .firstColumn = firstColumn, .cursorRow = cursorRow, .cursorColumn = cursorColumn,
          .visibleRows = 4, .visibleColumns = 3, .verticalExtent = verticalExtent, .horizontalExtent = horizontalExtent,
          .rowHeight = 10, .columnWidth = 20, .leftMargin = 5};
}

// Stands in for the window: requests are written down as text, column before row, and not carried
// out, so the view stays as the test set it.
struct Recorder {
  ui::ListPaneState state{platform::kNoWindow, View()};
  int count = 10;
  std::vector<std::string> calls;

  // The callbacks capture this recorder, so it must outlive the pane and stay in place while the
  // pane is used.
  ui::ListPane Pane(bool tips = true) {
    ui::ListPane list{state, count,
                      [this](int column, int row) { calls.push_back("move " + std::to_string(column) + "," + std::to_string(row)); },
                      [this](int row) { calls.push_back("row " + std::to_string(row)); },
                      [this](int column) { calls.push_back("column " + std::to_string(column)); }, nullptr};
    // Without tips the callback stays null, and Insert is then not handled by the pane.
    if (tips) list.showTip = [this](int column, int row) { calls.push_back("tip " + std::to_string(column) + "," + std::to_string(row)); };
    return list;
  }
};

Message Key(int key, unsigned modifiers = 0) {
  Message m;
  m.id = platform::Msg::KeyDown;
  m.key = key;
  m.modifiers = modifiers;
  return m;
}

// The fields from firstRow to horizontalExtent are the starting view, with the list's row count in
// between.
struct KeyCase {
  const char* name;
  int firstRow, cursorRow, firstColumn, cursorColumn, count, verticalExtent, horizontalExtent;
  int key;
  unsigned modifiers;
  const char* call;  // "" when the window is asked nothing
};

TEST(ListPaneKeys, EachKeyAsksTheWindowForOneMoveOrScroll) {
  namespace k = platform::key;
  constexpr unsigned ctrl = platform::mod::kControl;
  // A page is the four shown rows: from first row 2, page down asks for 2 + 4 = 6 and page up for
  // 2 - 4 = -2. The request is not clamped here; ScrollListViewToRow does that. End goes to shown
  // row 3, or to the last list row if that comes sooner: with first row 8 of 10 rows it is shown
  // row 1. Down from shown row 2 of a three-row list would reach row 3, so nothing is asked.
  const KeyCase cases[] = {
      {"page down", 2, 1, 0, 0, 10, 6, 5, k::kPageDown, 0, "row 6"},
      {"page up", 2, 1, 0, 0, 10, 6, 5, k::kPageUp, 0, "row -2"},
      {"page with nothing to scroll", 0, 1, 0, 0, 3, 0, 5, k::kPageDown, 0, ""},
      {"home", 2, 3, 0, 1, 10, 6, 5, k::kHome, 0, "move 1,0"},
      {"home on the first row", 2, 0, 0, 1, 10, 6, 5, k::kHome, 0, ""},
      {"ctrl home is the menu's", 2, 3, 0, 1, 10, 6, 5, k::kHome, ctrl, ""},
      {"end", 2, 0, 0, 2, 10, 6, 5, k::kEnd, 0, "move 2,3"},
      {"end where the list ends before the view", 8, 0, 0, 0, 10, 6, 5, k::kEnd, 0, "move 0,1"},
      {"ctrl end is the menu's", 2, 0, 0, 2, 10, 6, 5, k::kEnd, ctrl, ""},
      {"left", 0, 0, 2, 1, 10, 6, 5, k::kLeft, 0, "move 0,0"},
      {"left at the first shown column", 0, 0, 2, 0, 10, 6, 5, k::kLeft, 0, "column 1"},
      {"left with no columns to scroll", 0, 0, 0, 0, 10, 6, 0, k::kLeft, 0, ""},
      {"right", 0, 0, 0, 1, 10, 6, 5, k::kRight, 0, "move 2,0"},
      {"right at the last shown column", 0, 0, 1, 2, 10, 6, 5, k::kRight, 0, "column 2"},
      {"right with no columns to scroll", 0, 0, 0, 2, 10, 6, 0, k::kRight, 0, ""},
      {"up", 2, 2, 0, 1, 10, 6, 5, k::kUp, 0, "move 1,1"},
      {"up at the first shown row", 2, 0, 0, 1, 10, 6, 5, k::kUp, 0, "row 1"},
      {"down", 2, 1, 0, 1, 10, 6, 5, k::kDown, 0, "move 1,2"},
      {"down at the last shown row", 2, 3, 0, 1, 10, 6, 5, k::kDown, 0, "row 3"},
      {"down on the last row of the list", 0, 2, 0, 0, 3, 0, 5, k::kDown, 0, ""},
      {"insert", 0, 2, 0, 1, 10, 6, 5, k::kInsert, 0, "tip 1,2"},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    Recorder r;
    r.state.view = View(c.firstRow, c.cursorRow, c.firstColumn, c.cursorColumn, c.verticalExtent, c.horizontalExtent);
    r.count = c.count;
    // The key counts as handled even in the cases where the window is asked nothing.
    EXPECT_TRUE(ui::OnListPaneKey(r.Pane(), Key(c.key, c.modifiers)));
    // An empty call means no request at all, which differs from a list holding one empty string.
    const std::vector<std::string> expected = *c.call == '\0' ? std::vector<std::string>{} : std::vector<std::string>{c.call};
    EXPECT_EQ(r.calls, expected);
  }
}

TEST(ListPaneKeys, NoCursorOrAKeyOfTheWindowIsLeftToTheWindow) {
  Recorder r;
  EXPECT_FALSE(ui::OnListPaneKey(r.Pane(), Key(platform::key::kF5)));
  EXPECT_FALSE(ui::OnListPaneKey(r.Pane(false), Key(platform::key::kInsert)));
  // A cursor row of -1 means the list has no cursor.
  r.state.view.cursorRow = -1;
  EXPECT_FALSE(ui::OnListPaneKey(r.Pane(), Key(platform::key::kDown)));
  // The cursor is put back first, so that the empty list is the sole reason for the refusal below.
  r.state.view.cursorRow = 0;
  r.count = 0;
  EXPECT_FALSE(ui::OnListPaneKey(r.Pane(), Key(platform::key::kDown)));
  EXPECT_TRUE(r.calls.empty());
}

TEST(ListPaneChar, PrintableCharactersOnAListWithACursorGoToTheTypeAhead) {
  Recorder r;
  ui::ListPane list = r.Pane();
  list.typeAhead = [&r](int character, bool backwards) {
    r.calls.push_back(std::string(1, static_cast<char>(character)) + (backwards ? " back" : ""));
  };
  Message m;
  m.id = platform::Msg::Char;
  // The tab is not printable and leaves no record. 'M' is sent with Shift held and searches
  // backwards.
  for (const int character : {'m', '\t', 'M'}) {
    m.character = character;
    m.modifiers = character == 'M' ? platform::mod::kShift : 0;
    ui::OnListPaneChar(list, m);
  }
  // The pane built above sees this change, since it works on the recorder's state and not on a
  // copy. The message still holds the shifted 'M', so the missing cursor is what stops it.
  r.state.view.cursorRow = -1;
  ui::OnListPaneChar(list, m);
  EXPECT_EQ(r.calls, (std::vector<std::string>{"m", "M back"}));
}

TEST(ListPaneScroll, BarsScrollOnlyWhileThereIsAnExtent) {
  Recorder r;
  r.state.view.firstRow = 1;
  Message m;
  m.scrollCode = platform::ScrollCode::PageDown;
  // The last argument picks the vertical bar: a page down from row 1 asks for 1 + 4 = 5.
  ui::OnListPaneScroll(r.Pane(), m, true);
  m.scrollCode = platform::ScrollCode::Bottom;
  // Bottom on the horizontal bar asks for the end of its extent, column 5.
  ui::OnListPaneScroll(r.Pane(), m, false);
  r.state.view.verticalExtent = 0;
  ui::OnListPaneScroll(r.Pane(), m, true);
  EXPECT_EQ(r.calls, (std::vector<std::string>{"row 5", "column 5"}));
}

// The result tells whether the first row or column changed. Row 40 is cut to 6 and reported as a
// change; row 7 is then cut to the same 6 and is not.
TEST(ListPaneScroll, TheFirstRowAndColumnStayWithinTheExtent) {
  Recorder r;
  EXPECT_TRUE(ui::ScrollListViewToRow(r.state, 40));
  EXPECT_EQ(r.state.view.firstRow, 6);
  EXPECT_FALSE(ui::ScrollListViewToRow(r.state, 7));
  EXPECT_TRUE(ui::ScrollListViewToColumn(r.state, 2));
  EXPECT_TRUE(ui::ScrollListViewToColumn(r.state, -3));
  EXPECT_EQ(r.state.view.firstColumn, 0);
  EXPECT_FALSE(ui::ScrollListViewToColumn(r.state, 0));
}

// The column is clamped but the row is refused: shown row 3 after first row 7 is list row 10, one
// past the end, while column -2 becomes 0. A list without a cursor does not gain one by a move,
// even onto a valid cell.
TEST(ListPaneCursor, TheCursorMovesOnlyOntoRowsOfTheList) {
  Recorder r;
  r.state.view.firstRow = 7;
  EXPECT_FALSE(ui::MoveListViewCursor(r.state, r.count, 1, 3));  // row 10 of 10
  EXPECT_TRUE(ui::MoveListViewCursor(r.state, r.count, -2, 2));
  EXPECT_EQ(r.state.view.cursorRow, 2);
  EXPECT_EQ(r.state.view.cursorColumn, 0);
  r.state.view.cursorRow = -1;
  EXPECT_FALSE(ui::MoveListViewCursor(r.state, r.count, 0, 0));
  EXPECT_EQ(r.state.view.cursorRow, -1);
}

TEST(ListPaneCells, APointIsACellOnlyInsideTheShownCellsOfTheList) {
  Recorder r;
  r.state.view.firstRow = 5;
  int column = -1;
  int row = -1;
  // x 50 less the margin of 5 is 45, and 45 / 20 gives column 2; y 39 / 10 gives row 3. The row is
  // the shown one, although list row 5 + 3 = 8 lies under the point.
  EXPECT_TRUE(ui::ListCellAtPoint(r.state.view, r.count, {5 + 45, 39}, column, row));
  EXPECT_EQ(column, 2);
  EXPECT_EQ(row, 3);
  EXPECT_FALSE(ui::ListCellAtPoint(r.state.view, r.count, {4, 5}, column, row));     // in the margin
  EXPECT_FALSE(ui::ListCellAtPoint(r.state.view, r.count, {5 + 60, 5}, column, row));  // past the shown columns
  // With eight rows the list ends at row 7, so shown row 3 (5 + 3 = 8) is blank space.
  r.count = 8;
  EXPECT_FALSE(ui::ListCellAtPoint(r.state.view, r.count, {10, 35}, column, row));  // past the list
  // The inverse of the hit test, margin included: 5 + 2 * 20 = 45 and 3 * 10 = 30.
  const platform::Point corner = ui::ListCellCorner(r.state.view, 2, 3);
  EXPECT_EQ(corner.x, 45);
  EXPECT_EQ(corner.y, 30);
}

// From first row 7 the ten-row list fills three of the four shown rows, so the fourth is not
// painted. Each entry reads list row @ shown row, with a star on the cursor row. With cursorLast
// that row moves to the end of the order, keeping its own position numbers.
TEST(ListPanePaint, ShownRowsInOrderOrTheCursorRowLast) {
  Recorder r;
  r.state.view.firstRow = 7;
  r.state.view.cursorRow = 1;
  for (const bool cursorLast : {false, true}) {
    std::vector<std::string> rows;
    ui::PaintListPane(platform::kNoWindow, r.state.view, r.count, cursorLast, [&rows](platform::Canvas&, int position, int row, bool cursor) {
      rows.push_back(std::to_string(position) + "@" + std::to_string(row) + (cursor ? "*" : ""));
    });
    const std::vector<std::string> expected =
        cursorLast ? std::vector<std::string>{"7@0", "9@2", "8@1*"} : std::vector<std::string>{"7@0", "8@1*", "9@2"};
    EXPECT_EQ(rows, expected);
  }
}

}  // namespace
