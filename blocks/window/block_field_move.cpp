// "Mover o copiar as-pr-au o gr..." (1436, F9; a drag in the list pane): the
// first use picks the element of the cursor cell, the second (Return, F9 or
// the release of the drag) drops it on a cell. On a field of its own kind of
// another block, without Ctrl, it replaces that field; otherwise (Ctrl, the
// block it came from, a field of another kind or the end of the row) the
// element is copied into the target block: a group joins the group list of
// the target's run after the target group, a subject, teacher or room
// becomes a new entry after the target entry that shares the run's groups.
// A subject dropped with Shift on a field other than a group enters as a new
// entry before the target entry. Copies pass the same trials as a
// replacement.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "blocks/blocks.h"
#include "blocks/block_list.h"
#include "blocks/window/block_edit_commands.h"
#include "blocks/window/blocks_window.h"
#include "model/model.h"
#include "model/undo/undo.h"
#include "platform/message.h"
#include "platform/os.h"
#include "platform/window.h"
#include "ui/element_list.h"
#include "ui/list_drag_scroll.h"
#include "units/units.h"

namespace blocks {
namespace {

constexpr int kUndoDropField = 115;
constexpr int kDragScrollRowMs = 50;
constexpr int kDragScrollColumnMs = 200;

bool IsElementField(int kind) { return kind >= kFieldSubject && kind <= kFieldTeacher; }

std::vector<std::uint8_t> RecordBytes(const std::vector<int>& words) {
  std::vector<std::uint8_t> bytes(words.size() * model::kWordBytes);
  for (std::size_t i = 0; i < words.size(); ++i) model::SetWordAt(bytes.data(), static_cast<int>(i), words[i]);
  return bytes;
}

// The element copied into the block next to the target's entry (before it
// with `before`); false when a trial refused it, the target's group list
// holds the group already or the block would grow too long.
bool CopyIntoBlock(int block, const BlockField& target, int kind, int element, bool before, BlockChangeScope& scope) {
  units::UnitWords words = units::ReadBlockWords(block);
  if (words.entries.empty()) return false;
  const units::ItemPlace place = IsElementField(target.kind)
                                     ? units::PlaceOfBlockItem(block, target.word, target.kind == kFieldGroup)
                                     : units::ItemPlace{static_cast<int>(words.entries.size()) - 1, -1};
  if (place.entry < 0) return false;
  if (kind == kFieldGroup) {
    const units::ItemPlace joined = units::InsertGroupWord(words, place.entry, place.group < 0 ? -1 : place.group + 1, element);
    const std::vector<int>& list = words.entries[static_cast<std::size_t>(joined.entry)].groups;
    if (std::count(list.begin(), list.end(), element) > 1) return false;
  } else {
    units::ItemRecord record;
    if (kind == kFieldSubject) record.subject = element;
    if (kind == kFieldTeacher) record.teacher = element;
    const int at = before ? place.entry : place.entry + 1;
    const bool takeGroups = !before && !words.entries[static_cast<std::size_t>(place.entry)].groups.empty();
    units::InsertEntryWords(words, at, record, takeGroups);
    units::EntryWords& added = words.entries[static_cast<std::size_t>(at)];
    if (kind == kFieldRoom) added.room = element;
    if (kind == kFieldTeacher && element != 0) added.subject |= model::kEntryRoomFixed;
  }
  if (!ElementFitsRecord(block, kind, element, RecordBytes(units::ListWordsOf(words)).data())) return false;
  if (!units::WriteBlockWords(block, words)) return false;
  scope.Changed(block);
  if (kind == kFieldSubject) WarnBlockFormatProblems(block);
  return true;
}

int DropOnField(int block, const BlockField& target, int kind, int element, int source) {
  const bool ctrl = platform::IsKeyHeld(platform::key::kControl);
  const bool shift = platform::IsKeyHeld(platform::key::kShift);
  ParkBlockSelectionState();
  model::TakeUndoSnapshot(kUndoDropField, block);
  BlockChangeScope scope;
  if (!scope.Allow(block)) return 1;
  bool done = false;
  if (shift && kind == kFieldSubject && target.kind != kFieldGroup) {
    done = CopyIntoBlock(block, target, kind, element, true, scope);
  } else if (!ctrl && block != source && target.kind == kind) {
    if (target.value == element) return 1;
    done = ElementFitsCell(block, target, element) && PutElementInCell(block, target, element, scope);
  } else {
    done = CopyIntoBlock(block, target, kind, element, false, scope);
  }
  if (!done) return 0;
  ProposeRMarkForBlock(block);
  model::UpdateEntryFlagBits(kListKindBlocks);
  return 1;
}

// The move begins with the element of the cell; refused, after the notice
// that asks for them, while rooms are hidden or groups are painted at the
// end.
bool StartFieldMove(int block, const BlockField& cell) {
  if (!IsElementField(cell.kind) || cell.word == nullptr || !ItemsShownInPlace()) return false;
  BlocksWindowState& w = BlocksWindow();
  w.moveWordOffset = static_cast<int>(cell.word - model::TableData(model::kBlockTable));
  w.pairBlock = block;
  w.pairOperation = kPairMove;
  w.moveKind = cell.kind;
  w.moveElement = cell.value;
  ShowPendingOperation();
  return true;
}

// The label is a cell less a character width.
platform::Rect LabelCell(int column, int row) {
  const ui::ListViewState& v = BlocksWindow().view;
  const int left = v.leftMargin + column * v.columnWidth;
  const int top = v.topMargin + row * v.rowHeight;
  return {left, top, left + v.columnWidth - v.charWidth, top + v.rowHeight};
}

void ScrollDraggedList(int row, int column) {
  ScrollBlocksToRow(row);
  ScrollBlocksToColumn(column);
}

}  // namespace

int DropMovedField(int block, int column) {
  const BlocksWindowState& w = BlocksWindow();
  const BlockField target = model::IsValidBlock(block) ? BlockFieldAtColumn(block, column, CurrentRowOptions()) : BlockField{};
  int result = 0;
  if (w.moveElement >= 0 && model::IsValidBlock(block) && (IsElementField(target.kind) || target.kind == kFieldEnd)) {
    result = DropOnField(block, target, w.moveKind, w.moveElement, w.pairBlock);
  }
  RepaintBlocksPane();
  EndBlockMove();
  return result;
}

void EndBlockMove() {
  BlocksWindowState& w = BlocksWindow();
  ui::EndDragLabel(w.drag);
  w.pairBlock = 0;
  w.moveKind = -1;
  w.moveElement = -1;
  w.dragArmed = false;
  w.assignTeacher = -1;
  ShowPendingOperation();
}

void MoveOrCopyFieldCommand(int) {
  if (!HasBlockCursor()) return;
  const BlocksWindowState& w = BlocksWindow();
  if (w.pairBlock != 0) {
    if (w.pairOperation == kPairMove && w.moveElement >= 0) DropMovedField(CursorBlock(), w.view.firstColumn + w.view.cursorColumn);
    return;
  }
  if (!w.drag.active && w.moveElement < 0 && StartFieldMove(CursorBlock(), CursorCell())) RepaintBlocksPane();
}

void DragFieldInPane(platform::Point at) {
  BlocksWindowState& w = BlocksWindow();
  if (w.drag.active) {
    ui::FollowDragLabel(w.drag, at);
  } else {
    // Half a character across or half a line of the list font up or down.
    const int halfWidth = std::max(1, w.view.charWidth / 2);
    const int halfHeight = std::max(1, ui::ElementLists().textHeight / 2);
    int column = 0;
    int row = 0;
    if (!ui::DragLeavesPressPoint(w.drag, at, halfWidth, halfHeight) || w.pairBlock != 0 || !PaneCellAtPoint(w.drag.press, column, row)) {
      return;
    }
    const int block = SelectedBlockAt(w.view.firstRow + row);
    if (!StartFieldMove(block, BlockFieldAtColumn(block, w.view.firstColumn + column, CurrentRowOptions()))) return;
    ui::ShowDragLabel(w.pane, w.drag, LabelCell(column, row), at);
    platform::InvalidateWindow(w.drag.label);
  }
  const ui::ListViewState& v = w.view;
  ui::AutoScrollWhileDragging(w.pane, v, w.drag, v.verticalExtent > 0, kDragScrollRowMs, v.horizontalExtent > 0, kDragScrollColumnMs,
                              ScrollDraggedList);
}

void DropDraggedField(platform::Point at) {
  BlocksWindowState& w = BlocksWindow();
  w.dragArmed = false;
  if (!ui::EndDragLabel(w.drag)) return;
  int column = 0;
  int row = 0;
  if (PaneCellAtPoint(at, column, row) && DropMovedField(SelectedBlockAt(w.view.firstRow + row), w.view.firstColumn + column) != 0) {
    MoveBlockCursorToCell(column, row);
  }
  EndBlockMove();
  RepaintBlocksPane();
}

std::intptr_t ProgDatCasWndProc(const platform::Message& m) {
  if (m.id != platform::Msg::Paint) return platform::DefaultProcedure(m);
  const BlocksWindowState& w = BlocksWindow();
  ui::PaintDragLabel(m.window, w.moveKind, w.moveElement, w.view.charWidth);
  return 0;
}

}  // namespace blocks
