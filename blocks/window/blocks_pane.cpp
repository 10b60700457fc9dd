// The list pane ProgHorBloLis of the blocks window: one block per row, one
// field per cell, the cell cursor walked by keys, clicks and scroll bars;
// the tips of its cells; the drag of an element; and the texts the
// cursor's block gives the header fields.
#include <algorithm>
#include <array>
#include <set>
#include <string>

#include "blocks/block_list.h"
#include "blocks/window/block_edit_commands.h"
#include "blocks/window/blocks_window.h"
#include "model/model.h"
#include "model/records/list_cursors.h"
#include "platform/window.h"
#include "services/message_boxes.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "ui/hover_tip_texts.h"
#include "ui/hover_tips.h"
#include "ui/list_pane.h"
#include "ui/sort_order_text.h"

namespace blocks {
namespace {

using platform::Message;
using platform::Msg;
using platform::Point;

// Turns the pane's messages into moves of a shared view, whose cursor row and column count from
// the first visible cell. Mouse and scroll events go to the general list helpers with the
// callbacks of BlocksPane, which lead back to MoveBlockCursorToCell and the scroll methods here;
// keys are passed to the frame instead. Those methods change the view first and then call
// UpdateBlockCursorStatus, which stores the current block in the model and rewrites the header
// fields. Painting calls it too, so the fields also catch up after a command that only repaints
// the list.
constexpr int kCmdCursorElement = 1380;
constexpr int kCmdGoToData = 1796;
constexpr int kCmdEdit = 1310;
constexpr int kTipOtherItem = 10;
constexpr int kHeaderTipChars = 30;
constexpr int kStrCommonDaysExplained = 13129;  // "Número de días comunes, empezando por\nla izquierda, ..."
constexpr int kMarksLength = 12;
constexpr int kStatusFieldCursorRow = 14;
constexpr int kStatusFieldCursorBlock = 15;
constexpr int kStatusFieldListCount = 16;
constexpr int kStatusFieldCounts = 17;
constexpr int kStatusFieldMarks = 18;
constexpr int kStatusFieldGeneratedUnits = 25;

ui::ListViewState& View() { return BlocksWindow().view; }
int ListCount() { return BlockSelectionList().count; }

// The keys' pane explains the common days of a header cell; the right
// button's shows them.
ui::ListPane BlocksPane(bool explainDays = true) {
  // Built anew for each event, so the row count handed to the helpers is that of the list as it
  // stands now.
  return {BlocksWindow(), ListCount(), MoveBlockCursorToCell, ScrollBlocksToRow, ScrollBlocksToColumn,
          [explainDays](int column, int row) { ShowBlockCellTip(column, row, explainDays); }};
}

// The incompatibility strip of every row follows the cursor's block.
void InvalidateIncompatibilityStrip() {
  const ui::ListViewState& v = View();
  // The strip belongs to the first column, so there is nothing to repaint once the list is
  // scrolled sideways.
  if (v.firstColumn > 0 || BlocksWindow().pane == platform::kNoWindow) return;
  // The strip is one character wide and ends half a character before the column's edge. With a
  // left margin of 10, a column width of 40 and a character width of 8 it runs from 38 to 46.
  const int right = v.leftMargin + v.columnWidth - v.charWidth / 2;
  platform::InvalidateArea(BlocksWindow().pane, {right - v.charWidth, 0, right, v.visibleRows * v.rowHeight}, false);
}

// The distinct teachers and ordinary groups of the row before the cursor
// cell and in the whole row; multiple groups count apart.
struct RowCounts {
  std::set<int> teachers;
  std::set<int> groups;
  int multipleGroups = 0;
  // The sets make a repeated teacher or group count once. Teacher 0 is skipped but group 0 counts;
  // group values past the group count are ignored, and neither multiple nor fictitious groups
  // enter the text.
  void See(const BlockField& f) {
    if (f.kind == kFieldTeacher && f.value != 0) teachers.insert(f.value);
    if (f.kind != kFieldGroup || f.value >= model::ElementCount(model::kCountGroups)) return;
    if (model::IsMultipleGroup(f.value) != 0) {
      ++multipleGroups;
    } else if (model::IsFictitiousElement(model::kGroups, f.value) == 0) {
      groups.insert(f.value);
    }
  }
  std::string Text() const { return std::to_string(teachers.size()) + "-" + std::to_string(groups.size()); }
};

// The 12 mark characters of the cursor's block and entry.
std::string MarksText(int block, const BlockField& cell) {
  // Each mark has a fixed place and the rest stay blank: 0 to 3 for the digits, 4 for P, 5 for T,
  // 7 for S, 8 for W and 11 for R.
  std::string marks(kMarksLength, ' ');
  const int header = model::WordAt(model::BlockRecordAt(block), 0);
  for (int mark = 0; mark < 4; ++mark) {
    // Bits 12 to 15 of the header word give the digits 0 to 3 at their own places. A header of
    // 0x5000 has bits 12 and 14 set, so the text begins with 0, a blank and 2.
    if ((header >> (12 + mark) & 1) != 0) marks[static_cast<std::size_t>(mark)] = static_cast<char>('0' + mark);
  }
  // Group cells are left out because the step back to the entry's start is known only for the
  // room, subject and teacher words.
  if (cell.entry > 0 && cell.word != nullptr && cell.kind >= kFieldSubject && cell.kind <= kFieldTeacher &&
      cell.kind != kFieldGroup) {
    // The entry's words from the field's: room, subject, teacher.
    const int offset = cell.kind == kFieldRoom ? 0 : cell.kind == kFieldSubject ? 1 : 2;
    // Steps back from the cell's own word to word 0 of the entry: a teacher cell points at word 2,
    // so two words are taken off. The subject and teacher words can then be read from whichever of
    // the three cells the cursor is on.
    const std::uint8_t* entry = cell.word - offset * model::kWordBytes;
    const int subjectWord = model::WordAt(entry, 1);
    const int teacherWord = model::WordAt(entry, 2);
    if ((teacherWord & model::kEntryFollowsPrevious) != 0) marks[7] = 'S';
    if ((teacherWord & model::kEntryJoinedToPrevious) != 0) marks[8] = 'W';
    if (cell.kind == kFieldTeacher) {
      if ((subjectWord & model::kEntryTeacherFixed) != 0) marks[4] = 'P';
      if ((subjectWord & model::kEntryTutorClass) != 0) marks[5] = 'T';
    }
  }
  if ((model::WordAt(model::BlockSecondRecordAt(block), 0) & model::kBlockMarkR) != 0) marks[11] = 'R';
  return marks;
}

void ClearCursorFields() {
  for (int f : {kStatusFieldCursorRow, kStatusFieldCursorBlock, kStatusFieldCounts, kStatusFieldMarks, kStatusFieldGeneratedUnits}) {
    DrawBlockStatusField(f, "");
  }
  // Index 0 is the first block, so after a spell without a cursor the next rebuild looks for block
  // 1.
  model::SetListCursorOf(model::kCountBlocks, 0);
}

void WriteCursorBlockFields(int block) {
  const ui::ListViewState& v = View();
  const BlockField cell = CursorCell();
  DrawCursorRowCounts(BlocksWindow(), block, cell, v.firstColumn + v.cursorColumn);
  DrawBlockStatusField(kStatusFieldGeneratedUnits, GeneratedUnitsText(block));
  if (cell.kind >= kFieldSubject && cell.kind <= kFieldTeacher) {
    // The kind is used directly as the index, which is why this stays inside the range test. The
    // last element seen of each kind is kept for use outside the pane.
    model::RememberedElements()[static_cast<std::size_t>(cell.kind)] = cell.value;
    DrawBlockStatusField(kElementField, ui::ElementDescription(cell.kind, cell.value));
  } else {
    DrawBlockStatusField(kElementField, ui::SortOrderText(model::ActiveSelectionState().data(), kListKindBlocks, 0));
  }
}

// ---- Mouse.

void OnLeftButtonBlocksPane(const Message& m, bool doubleClick) {
  BlocksWindowState& w = BlocksWindow();
  // Focus goes to the frame, not to the pane, and also when the click hits no cell.
  platform::GiveFocus(w.window);
  int column = 0;
  int row = 0;
  if (!ui::ClickListCell(BlocksPane(), m, column, row)) return;
  int command = 0;
  // Control wins over Shift, and both win over a double click, so a double click with Control held
  // sends the cursor element command and not the edit one. The command is sent only after
  // ClickListCell has accepted the cell.
  if ((m.modifiers & platform::mod::kControl) != 0) {
    command = kCmdCursorElement;
  } else if ((m.modifiers & platform::mod::kShift) != 0) {
    command = kCmdGoToData;
  } else if (doubleClick) {
    command = kCmdEdit;
  }
  if (command != 0) platform::SendMsg(w.window, platform::CommandMessage(command));
}

void OnMouseMoveBlocksPane(const Message& m) {
  BlocksWindowState& w = BlocksWindow();
  if ((m.modifiers & platform::mod::kLeftButton) != 0) {
    w.dragArmed = true;
    DragFieldInPane(m.point);
    return;
  }
  // A move without the button also ends a press whose release never reached this pane; otherwise
  // the next move could carry on an old drag.
  w.dragArmed = false;
  w.drag.pressed = false;
  if (services::pref::Byte(pref::kHoverFollowsMouse) == 0 || w.drag.active) return;
  ui::ShowListPointer(BlocksPane(), m.point, [](int column, int row) {
    // The row from the pointer is relative to the view, so the first visible row and column are
    // added before the field is looked up.
    const int kind =
        BlockFieldAtColumn(SelectedBlockAt(View().firstRow + row), View().firstColumn + column, CurrentRowOptions()).kind;
    return kind >= kFieldSubject && kind <= kFieldHeader;
  });
}

void OnRightButtonBlocksPane(const Message& m) {
  const bool contextMenus = services::pref::AnyBit(pref::kContextMenus, kContextMenusBit);
  ui::OnListPaneRightButton(BlocksPane(false), m, contextMenus, BlocksWindow().suppressContextMenu);
}

// ---- Painting.

// The rows, the cursor's last; then the header fields and the side list's
// totals follow the blocks as the rows now show them (a command that changed
// a block repaints only the list).
void OnPaintBlocksPane(const Message& m) {
  const BlockListPane pane = BlocksListPane();
  ui::PaintListPane(m.window, View(), ListCount(), true, [&pane](platform::Canvas& canvas, int position, int row, bool cursor) {
    PaintBlockRow(canvas, pane, SelectedBlockAt(position), row, cursor);
  });
  // Whatever is called from here must not invalidate this pane, or each paint would ask for
  // another.
  UpdateBlockCursorStatus();
  ComputeSideListTotals();
}

void OnSizeBlocksPane() { RecountVisibleCells(); }

void OnFocusBlocksPane() {
  auto& shell = services::ShellState();
  // Clears the lowest bit alone and leaves the other view flags as they are.
  shell.viewFlags &= static_cast<std::uint8_t>(~1u);
  shell.helpContextId = kOpenBlocksCommand;
  BlocksWindow().dragArmed = false;
}

}  // namespace

// `cursorColumn` counts from the row's first field, not from the first visible one, and the
// cursor's own cell belongs only to the second half. With one teacher and two groups before the
// cursor, and two teachers and three groups in the row, the field reads 1-2/2-3.
void DrawCursorRowCounts(BlocksWindowState& w, int block, const BlockField& cell, int cursorColumn) {
  const std::vector<BlockField> cells = BlockRowFields(block, CurrentRowOptions());
  RowCounts before;
  RowCounts all;
  for (int c = 0; c < static_cast<int>(cells.size()); ++c) {
    if (c < cursorColumn) before.See(cells[static_cast<std::size_t>(c)]);
    all.See(cells[static_cast<std::size_t>(c)]);
  }
  DrawBlockStatusField(w, kStatusFieldCounts, before.Text() + "/" + all.Text());
  DrawBlockStatusField(w, kStatusFieldMarks, MarksText(block, cell));
}

bool PaneCellAtPoint(Point point, int& column, int& row) { return ui::ListCellAtPoint(View(), ListCount(), point, column, row); }

bool HasBlockCursor() { return ui::ListHasCursor(View(), ListCount()); }

// Returns a block number from 1 up, or 0 when the list has no cursor; callers must test for 0
// before they read a record.
int CursorBlock() { return HasBlockCursor() ? SelectedBlockAt(ui::AbsoluteCursorRow(View())) : 0; }

BlockField CursorCell() {
  // Without a cursor the cell has its own kind and a null word, so the kind has to be tested
  // before the word is used.
  if (!HasBlockCursor()) return {kNoCursorCell, 0, nullptr, 0};
  const ui::ListViewState& v = View();
  return BlockFieldAtColumn(CursorBlock(), v.firstColumn + v.cursorColumn, CurrentRowOptions());
}

void MoveBlockCursorToCell(int column, int row) {
  ui::ListViewState& v = View();
  // `row` counts from the first visible row: with first row 20, row 5 is position 25 and needs a
  // list of at least 26 blocks. A move outside the list is ignored, whereas a negative column
  // becomes 0.
  if (ListCount() == 0 || v.firstRow + row < 0 || v.firstRow + row >= ListCount()) return;
  // The old row is invalidated while cursorRow still names it; after the change its cursor would
  // stay on the screen.
  ui::InvalidateListRow(BlocksWindow(), v.cursorRow);
  v.cursorColumn = std::max(column, 0);
  v.cursorRow = row;
  UpdateBlockCursorStatus();
  // With this preference on, a move repaints the frame and the whole pane. Otherwise the old row,
  // the new row and the incompatibility strip are enough, which keeps cursor moves cheap.
  if (services::pref::AnyBit(pref::kCommonElements, kCommonElementsBit)) {
    if (BlocksWindow().window != platform::kNoWindow) platform::InvalidateWindow(BlocksWindow().window, false);
    RepaintBlocksPane();
  } else {
    ui::InvalidateListRow(BlocksWindow(), row);
    InvalidateIncompatibilityStrip();
  }
}

void UpdateBlockCursorStatus() {
  BlocksWindowState& w = BlocksWindow();
  DrawBlockStatusField(kStatusFieldListCount, std::to_string(ListCount()));
  if (HasBlockCursor()) {
    const int block = CursorBlock();
    // Stored zero-based, one less than the number shown in the field. RebuildBlockListPosition
    // reads it back to find the same block after a rebuild, so it must be current before the list
    // changes.
    model::SetListCursorOf(model::kCountBlocks, block - 1);
    DrawBlockStatusField(kStatusFieldCursorRow, std::to_string(ui::AbsoluteCursorRow(w.view) + 1));
    DrawBlockStatusField(kStatusFieldCursorBlock, std::to_string(block));
    WriteCursorBlockFields(block);
  } else {
    ClearCursorFields();
    DrawBlockStatusField(kElementField, ui::SortOrderText(model::ActiveSelectionState().data(), kListKindBlocks, 0));
  }
  UpdateBlockMenuState();
  ui::FollowCountInMainMenu(model::BlockCount(), w.blockCountAtOpen);
}

void ScrollBlocksToRow(int row) {
  ui::ListViewState& v = View();
  if (!ui::ScrollListViewToRow(BlocksWindow(), row)) return;
  // Near the end fewer rows may be left than the cursor row needs. With 50 blocks, first row 45
  // and cursor row 8, the cursor goes to row 4, the last block; an empty list gives 0.
  if (v.firstRow + v.cursorRow >= ListCount()) v.cursorRow = std::max(ListCount() - v.firstRow - 1, 0);
  UpdateBlockCursorStatus();
  RepaintBlocksPane();
}

void ScrollBlocksToColumn(int column) {
  if (!ui::ScrollListViewToColumn(BlocksWindow(), column)) return;
  // The cursor's field is the first column plus the cursor column, so a sideways scroll can change
  // the field under the cursor and its header texts.
  UpdateBlockCursorStatus();
  RepaintBlocksPane();
}

void SetBlocksScrollBars() { ui::SetListScrollPositions(BlocksWindow()); }

void RepaintBlocksPane() {
  if (BlocksWindow().pane != platform::kNoWindow) platform::InvalidateWindow(BlocksWindow().pane, true);
}

void OnBlocksKeyDown(const Message& m) {
  if (!ui::OnListPaneKey(BlocksPane(), m)) platform::DefaultProcedure(m);
}

// `column` and `row` are relative to the view and must lie on a cell with a block, since the
// block's record is fetched without a test. `explainDays` matters only for a header cell: true
// shows the fixed explanation, false the block's common days.
void ShowBlockCellTip(int column, int row, bool explainDays) {
  const ui::ListViewState& v = View();
  const int block = SelectedBlockAt(v.firstRow + row);
  const BlockField field = BlockFieldAtColumn(block, v.firstColumn + column, CurrentRowOptions());
  const Point at = ui::ListCellCorner(v, column, row);
  const platform::WindowHandle pane = BlocksWindow().pane;
  const std::uint8_t* record = model::BlockRecordAt(block);
  if (field.kind >= kFieldSubject && field.kind <= kFieldTeacher) {
    ui::ShowUnitCommonTip(field.kind, kListKindBlocks, block, pane, record,
                          static_cast<int>((field.word - record) / model::kWordBytes), at.x, at.y);
  } else if (field.kind == kFieldHeader && explainDays) {
    ui::ShowTextTip(pane, at, kHeaderTipChars, services::LoadResString(kStrCommonDaysExplained));
  } else if (field.kind == kFieldHeader) {
    ui::ShowBlockCommonDaysTip(pane, record, at.x, at.y);
  } else if (field.kind == kFieldIncompatible) {
    ui::ShowInfoTip(pane, kTipOtherItem, field.value, at.x, at.y, 0);
  } else {
    ui::ShowInfoTip(pane, kTipOtherItem, block, at.x, at.y, 0);
  }
}

std::intptr_t ProgHorBloLisWndProc(const Message& m) {
  switch (m.id) {
    case Msg::Paint: OnPaintBlocksPane(m); return 0;
    case Msg::Size: OnSizeBlocksPane(); return 0;
    case Msg::LeftButtonDown: OnLeftButtonBlocksPane(m, false); return 0;
    case Msg::LeftButtonDoubleClick: OnLeftButtonBlocksPane(m, true); return 0;
    // Called for every release, also when no drag was under way, so DropDraggedField has to cope
    // with a plain click.
    case Msg::LeftButtonUp: DropDraggedField(m.point); return 0;
    case Msg::RightButtonDown: OnRightButtonBlocksPane(m); return 0;
    case Msg::MouseMove: OnMouseMoveBlocksPane(m); return 0;
    case Msg::VScroll: ui::OnListPaneScroll(BlocksPane(), m, true); return 0;
    case Msg::HScroll: ui::OnListPaneScroll(BlocksPane(), m, false); return 0;
    case Msg::SetFocus: OnFocusBlocksPane(); return 0;
    case Msg::KeyDown:
    case Msg::Char:
    case Msg::ContextMenu:
    case Msg::MouseWheel:
      // Keys, the wheel and the context menu are handled by the frame, so they work the same
      // whichever of the two windows has the focus. Once the frame's handle is cleared they are
      // swallowed with 0.
      return BlocksWindow().window != platform::kNoWindow ? platform::SendMsg(BlocksWindow().window, m) : 0;
    default: return platform::DefaultProcedure(m);
  }
}

}  // namespace blocks
