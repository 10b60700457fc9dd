// The list pane ProgHorBloLis2 of the second blocks list: one block of the
// second list per row, painted by the blocks list's row painter, with a
// cell cursor of its own walked by keys, clicks, typing and scroll bars.
#include <algorithm>

#include "blocks/block_list.h"
#include "blocks/second_blocks_window.h"
#include "blocks/window/blocks_window.h"
#include "model/model.h"
#include "platform/window.h"
#include "services/message_boxes.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "ui/hover_mode.h"
#include "ui/hover_tip_texts.h"
#include "ui/hover_tips.h"
#include "ui/list_pane.h"
#include "ui/sort_order_text.h"
#include "ui/type_ahead.h"
#include "units/second_list_state.h"

namespace blocks {
namespace {

using platform::Message;
using platform::Msg;

// Handles the messages of the list pane: painting, sizing, keys, clicks, tips, pointer shape and
// scrolling. View, list and window handles sit in SecondBlocksView(), and the shared list code of
// ui receives a freshly built SecondBlocksPane() whose callbacks lead back here to move the cursor
// or scroll. The cursor is stored relative to the first shown cell, so firstRow or firstColumn is
// added to reach a place in the list. Cursor moves end in ShowSecondListPosition, which fills the
// frame's status cells and also writes the current block into the model header. The list pointer
// must be set before the pane paints.
constexpr int kCmdSecondCursorElement = 1380;
constexpr int kPaneHelpContext = 1106;
constexpr int kStrCommonDaysTip = 13129;
constexpr int kStrSecondNotFound = 181;
constexpr int kTipWidth = 30;
constexpr int kTipSecondInfo = 10;

ui::ListViewState& PaneView() { return SecondBlocksView().view; }
const model::SelectionList& PaneList() { return *SecondBlocksView().list; }
// Takes a row of the whole list, not a shown row. A row outside the list gives 0, which callers
// read as no block.
int BlockAt(int row) { return row >= 0 && row < SecondBlocksCount() ? PaneList().items[static_cast<std::size_t>(row)] : 0; }

bool HasCursor() { return ui::ListHasCursor(PaneView(), SecondBlocksCount()); }

// Column and row count from the first shown cell: with firstRow 20, row 3 is list row 23. The
// current row options go in because they decide which field stands in which column.
BlockField SecondPaneCellAt(int column, int row) {
  const ui::ListViewState& v = PaneView();
  return BlockFieldAtColumn(BlockAt(v.firstRow + row), v.firstColumn + column, CurrentRowOptions());
}

// Without a cursor the stored column and row mean nothing, so a cell of kind kNoCursorCell is
// returned instead of a lookup.
BlockField SecondCursorCell() {
  if (!HasCursor()) return {kNoCursorCell, 0, nullptr, 0};
  return SecondPaneCellAt(PaneView().cursorColumn, PaneView().cursorRow);
}

// Gathers what the shared row painter needs, with the second selection's state and cursor in place
// of the blocks list's own. It dereferences the list, so the list has to be set by then.
BlockListPane SecondPane() {
  const units::SecondListView& s = SecondBlocksView();
  return {s.view, s.pane, PaneList(), model::SecondSelectionState().data(), SecondCursorCell(), false};
}

bool CellAtPoint(platform::Point point, int& column, int& row) {
  return ui::ListCellAtPoint(PaneView(), SecondBlocksCount(), point, column, row);
}

// A range test, so it relies on the element kinds lying without gaps between kFieldSubject and
// kFieldTeacher.
bool IsElement(int kind) { return kind >= kFieldSubject && kind <= kFieldTeacher; }

// The tip of a cell: the elements common with the cursor's block, the
// block's common days, or the information tip. The Insert key gives the
// common days' explanation in place of their tip.
void ShowCellTip(int column, int row, bool explainDays) {
  const ui::ListViewState& v = PaneView();
  const int block = BlockAt(v.firstRow + row);
  const BlockField field = SecondPaneCellAt(column, row);
  const auto [x, y] = ui::ListCellCorner(v, column, row);
  const platform::WindowHandle pane = SecondBlocksView().pane;
  const std::uint8_t* record = model::BlockRecordAt(block);
  if (IsElement(field.kind)) {
    // The element's place in the record is passed as a word index: the byte distance from the
    // record's start divided by the word size. With 2-byte words, a field 12 bytes in would be
    // word 6.
    ui::ShowUnitCommonTip(field.kind, kListKindBlocks, block, pane, record,
                          static_cast<int>((field.word - record) / model::kWordBytes), x, y);
  } else if (field.kind == kFieldHeader && explainDays) {
    ui::ShowTextTip(pane, {x, y}, kTipWidth, services::LoadResString(kStrCommonDaysTip));
  } else if (field.kind == kFieldHeader) {
    ui::ShowBlockCommonDaysTip(pane, record, x, y);
  } else {
    ui::ShowInfoTip(pane, kTipSecondInfo, block, x, y, 0);
  }
}

// The cells a typed character can reach in a row: elements, and the block
// number column as its common-days digit.
std::vector<ui::ListCellItem> TypedCellsOfRow(int row) {
  // One entry is pushed per field, in field order, so an entry's index is also its column in the
  // list.
  std::vector<ui::ListCellItem> cells;
  const int block = BlockAt(row);
  for (const BlockField& f : BlockRowFields(block, CurrentRowOptions())) {
    if (IsElement(f.kind)) {
      cells.push_back({f.kind, f.value});
    } else if (f.kind == kFieldHeader) {
      // Only the last digit can be typed, so a block with 12 common days answers to '2'.
      cells.push_back({kFieldHeader, '0' + model::BlockCommonDays(block) % 10});
    } else {
      // An empty entry still holds the column's place; leaving it out would shift the columns
      // found after it.
      cells.push_back({});
    }
  }
  return cells;
}

// The search looks for cells of the kind under the cursor, so it starts only from an element or
// the block number column. The start is given as absolute row and column, and so is the result.
void JumpInSecondBlocks(int character, bool backwards) {
  const BlockField cell = SecondCursorCell();
  if (!IsElement(cell.kind) && cell.kind != kFieldHeader) return;
  const ui::ListViewState& v = PaneView();
  const ui::ListCellPosition found = ui::TypeAheadInList(character, cell.kind, backwards, SecondBlocksCount(),
                                                         {ui::AbsoluteCursorRow(v), v.firstColumn + v.cursorColumn},
                                                         TypedCellsOfRow);
  // A negative row means no match: the notice appears and the cursor stays where it is.
  if (found.row < 0) {
    services::ShowNoticeById(kStrSecondNotFound);
    return;
  }
  PutSecondCursorOnCell(found.row, found.column);
}

// The Insert key explains the common days on the block number column.
ui::ListPane SecondBlocksPane() {
  // Built anew for each message, so the count is the present one. Tips asked for through this
  // route explain the common days; the right click calls ShowCellTip itself with false.
  return {SecondBlocksView(), SecondBlocksCount(), MoveSecondListCursor, ScrollSecondRows, ScrollSecondColumns,
          [](int column, int row) { ShowCellTip(column, row, true); }, JumpInSecondBlocks};
}

// The list follows a held button past the pane's edges.
void ScrollAtSecondPaneEdges() {
  units::SecondListView& s = SecondBlocksView();
  ui::ScrollAtPaneEdges(s.pane, s.view, s.edgeScroll, [](int row, int column) {
    ScrollSecondRows(row);
    ScrollSecondColumns(column);
  });
}

void OnLeftButtonPane(const Message& m) {
  // The same handler serves double clicks, but only the first press starts the edge scrolling.
  if (m.id == Msg::LeftButtonDown) ui::StartEdgeScroll(SecondBlocksView().pane, SecondBlocksView().edgeScroll);
  int column = 0;
  int row = 0;
  if (!ui::ClickListCell(SecondBlocksPane(), m, column, row)) return;
  // With Control held, the click also sends the frame the command for the element under the
  // cursor. SendMsg waits, so the command has run before the click is finished.
  if ((m.modifiers & platform::mod::kControl) != 0) {
    platform::SendMsg(SecondBlocksWindow().window, platform::CommandMessage(kCmdSecondCursorElement));
  }
}

void OnRightButtonPane(const Message& m) {
  // While hover information is on show, a right click leaves it alone.
  if (ui::IsHoverInfoVisible()) return;
  int column = 0;
  int row = 0;
  if (CellAtPoint(m.point, column, row)) ShowCellTip(column, row, false);
}

void OnMouseMovePane(const Message& m) {
  if (services::pref::Byte(pref::kHoverFollowsMouse) == 0) return;
  // The test passed in marks element cells alone as the ones the pointer reacts to.
  ui::ShowListPointer(SecondBlocksPane(), m.point, [](int column, int row) { return IsElement(SecondPaneCellAt(column, row).kind); });
}

void OnPaintPane(const Message& m) {
  const BlockListPane pane = SecondPane();
  // The painter is captured by reference and lives only for this call. Position is the row in the
  // whole list and picks the block, while row is the line on the pane where it is drawn.
  ui::PaintListPane(m.window, PaneView(), SecondBlocksCount(), true,
                    [&pane](platform::Canvas& canvas, int position, int row, bool cursor) {
                      PaintBlockRow(canvas, pane, BlockAt(position), row, cursor);
                    });
  ShowSecondListPosition();
  // A button still held at the edge goes on scrolling after each paint, as well as on the timer.
  ScrollAtSecondPaneEdges();
}

// The cell sizes follow the blocks list's.
void OnSizePane() {
  const ui::ListViewState& blocks = BlocksWindow().view;
  ui::ListViewState& v = PaneView();
  // The lower limit of 1 keeps the divisions below from dividing by zero while the blocks list has
  // no sizes yet.
  v.rowHeight = std::max(blocks.rowHeight, 1);
  v.columnWidth = std::max(blocks.columnWidth, 1);
  v.leftMargin = blocks.leftMargin;
  v.charWidth = blocks.charWidth;
  const platform::WindowHandle pane = SecondBlocksView().pane;
  if (pane != platform::kNoWindow) {
    const platform::Rect client = platform::ClientRect(pane);
    // Only whole rows count: a client height of 205 with rows of 20 gives 10. A pane lower than
    // one row still counts as 1.
    v.visibleRows = std::max(client.bottom / v.rowHeight, 1);
    // Three margins are taken off before dividing: width 300, margin 10 and columns of 60 give 270
    // / 60, so 4 columns.
    v.visibleColumns = std::max((client.right - 3 * v.leftMargin) / v.columnWidth, 1);
  }
  // Comes after the visible counts are set, because the scroll bars are updated from this same
  // view.
  units::SetSecondListScrollRanges(units::kSecondBlocksList);
  RepaintSecondBlocksPane();
}

}  // namespace

int SecondCursorBlock() { return HasCursor() ? BlockAt(ui::AbsoluteCursorRow(PaneView())) : 0; }

BlockField SecondCursorField() { return SecondCursorCell(); }

void MoveSecondListCursor(int column, int row) {
  ui::ListViewState& v = PaneView();
  // Nothing moves when there is no cursor (cursorRow below 0) or when the row is negative or past
  // the list's end.
  if (v.cursorRow < 0 || v.firstRow + row >= SecondBlocksCount() || row < 0) return;
  v.cursorRow = row;
  // The column is held inside the shown ones: with 4 visible, a request for column 6 lands on 3.
  v.cursorColumn = std::clamp(column, 0, std::max(v.visibleColumns - 1, 0));
  RepaintSecondBlocksPane();
  ShowSecondListPosition();
}

void PutSecondCursorOnCell(int row, int column) {
  ui::ListViewState& v = PaneView();
  if (column < v.firstColumn || column >= v.firstColumn + v.visibleColumns) {
    // A column out of view is brought in as the last shown one: with 5 visible, column 12 sets
    // firstColumn to 8 and the cursor to 4. A column near the left edge clamps to 0, so column 2
    // is shown from the start.
    v.firstColumn = std::clamp(column - v.visibleColumns + 1, 0, std::max(v.horizontalExtent, 0));
  }
  v.cursorColumn = column - v.firstColumn;
  ui::PlaceListCursorOnRow(v, row, SecondBlocksCount());
  units::SetSecondListScrollRanges(units::kSecondBlocksList);
  RepaintSecondBlocksPane();
  ShowSecondListPosition();
}

// More than display: it stores the cursor's block as the current block, which the next rebuild
// uses to place the cursor again. It runs after each paint as well as after cursor moves.
void ShowSecondListPosition() {
  BlocksWindowState& w = SecondBlocksWindow();
  if (w.window == platform::kNoWindow) return;
  const int block = SecondCursorBlock();
  const BlockField cell = SecondCursorCell();
  if (block == 0) {
    DrawBlockStatusField(w, 14, "");
    SetSecondCurrentBlock(0);
  } else {
    DrawBlockStatusField(w, 14, std::to_string(ui::AbsoluteCursorRow(PaneView()) + 1));
    // The header keeps the number less one, so block 7 is stored as 6.
    SetSecondCurrentBlock(block - 1);
    DrawCursorRowCounts(w, block, cell, PaneView().firstColumn + PaneView().cursorColumn);
  }
  DrawBlockStatusField(w, 15, block != 0 ? std::to_string(block) : "");
  // The same cell shows the element under the cursor or, on other cells and without a cursor, the
  // list's sort order.
  if (IsElement(cell.kind)) {
    DrawBlockStatusField(w, kElementField, ui::ElementDescription(cell.kind, cell.value));
  } else {
    DrawBlockStatusField(w, kElementField, ui::SortOrderText(model::SecondSelectionState().data(), kListKindBlocks, 0));
  }
  DrawBlockStatusField(w, 25, block != 0 ? GeneratedUnitsText(block) : "");
  UpdateSecondBlocksMenu();
}

std::intptr_t ProgHorBloLis2WndProc(const Message& m) {
  switch (m.id) {
    case Msg::Size: OnSizePane(); return 0;
    case Msg::SetFocus: {
      // The second list is the active list while its pane has the keyboard.
      std::uint8_t& flags = services::ShellState().viewFlags;
      // Clears bit 0 and sets bit 1 and leaves the rest, so 101 in binary becomes 110. KillFocus
      // clears bit 1 but does not set bit 0 again.
      flags = static_cast<std::uint8_t>((flags & ~1u) | 2u);
      services::ShellState().helpContextId = kPaneHelpContext;
      return 0;
    }
    case Msg::KillFocus: services::ShellState().viewFlags &= static_cast<std::uint8_t>(~2u); return 0;
    case Msg::Paint: OnPaintPane(m); return 0;
    case Msg::HScroll: ui::OnListPaneScroll(SecondBlocksPane(), m, false); return 0;
    case Msg::VScroll: ui::OnListPaneScroll(SecondBlocksPane(), m, true); return 0;
    case Msg::KeyDown: ui::OnListPaneKey(SecondBlocksPane(), m); return 0;
    case Msg::Char: ui::OnListPaneChar(SecondBlocksPane(), m); return 0;
    case Msg::LeftButtonDown:
    case Msg::LeftButtonDoubleClick: OnLeftButtonPane(m); return 0;
    case Msg::RightButtonDown: OnRightButtonPane(m); return 0;
    case Msg::MouseMove: OnMouseMovePane(m); return 0;
    case Msg::Timer:
      if (m.timerId == ui::kEdgeScrollTimer) ScrollAtSecondPaneEdges();
      return 0;
    // The wheel goes to the frame, whose handler scrolls this pane's view. The frame in turn sends
    // its keys here; as each passes on different messages, they cannot bounce between the two.
    case Msg::MouseWheel:
      return SecondBlocksWindow().window != platform::kNoWindow ? platform::SendMsg(SecondBlocksWindow().window, m) : 0;
    default: return platform::DefaultProcedure(m);
  }
}

}  // namespace blocks
