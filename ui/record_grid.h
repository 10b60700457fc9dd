#pragma once
// The record grid of the block and unit dialogs: one block or unit shown as
// a row-by-row grid of cells inside the dialog (control 121, with the scroll
// bar 122 and the label 123 that describes the cell clicked): first the
// record's header, then for each entry its subject, teacher, room and groups.
#include <cstdint>

#include "platform/message.h"
#include "platform/types.h"

namespace ui {

constexpr int kRecordGridControl = 121;
constexpr int kRecordGridScrollBar = 122;
constexpr int kRecordGridLabel = 123;

struct RecordGridState {
  int recordShown = 0;   // block or unit number, 0 none; the caller sets it
  int columns = 1;
  int rows = 1;
  int visibleCells = 1;
  int firstCell = 0;
  int selectedCell = -1;
  int totalCells = 0;    // counted by the last painting
};
RecordGridState& RecordGrid();

// Sets the grid up as its dialog opens: the cells that fit the control,
// nothing shown, the scroll bar disabled.
void ScrollDialogList(platform::WindowHandle dialog);
// Paints the grid from a block or unit record (its header word, entries and
// end word); no record paints an empty grid.
void PaintDialogGrid(platform::WindowHandle dialog, const platform::DrawItemInfo& item, const std::uint8_t* record);
// Scrolls by a cell (line codes) or five (page, top and bottom codes), or to
// the thumb's position.
void ScrollDialogGrid(platform::WindowHandle dialog, platform::ScrollCode code, int thumbPosition);
// Selects the cell under the mouse pointer.
void DialogGridClick(platform::WindowHandle dialog);

// (row << 16) | column of the cell 6 list character widths wide from a margin
// of marginChars under a point packed as x | y << 16, or 0xFFFF; rows are a
// list text height and 2 pixels high (1 pixel in the tight form).
std::uint32_t DialogGridCellAtPoint(std::uint32_t point, int columns, int rows, int marginChars);
std::uint32_t DialogGridCellAtPointTight(std::uint32_t point, int columns, int rows, int marginChars);

}  // namespace ui
