#pragma once
// The record grid of the block and unit dialogs: one block or unit shown as
// a row-by-row grid of cells inside the dialog (control 121, with the scroll
// bar 122 and the label 123 that describes the cell clicked): first the
// record's header, then for each entry its subject, teacher, room and groups.
#include <cstdint>
#include <vector>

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

// A cell of a block or unit record: the header (kind -1), or an element of
// an entry.
struct RecordCell {
  int kind = -1;
  int element = 0;
};
// The cells of a record in order: the header, then per entry its subject,
// teacher, room and groups. A record in the model's lists is walked no
// further than its table.
std::vector<RecordCell> RecordCells(const std::uint8_t* record);
// The header cell: for a block its common days and, 3 character widths on,
// its two-letter code; for a unit the day and, 2 on, the period of its
// placement (0 and 0 when not placed).
void PaintRecordHeaderCell(platform::Canvas& canvas, const platform::Rect& rect, int header, bool block);
// An element cell: the abbreviation in the element's colours (selected:
// highlight colours), its right edge moved left by half a character.
void PaintRecordElementCell(platform::Canvas& canvas, platform::Rect rect, const RecordCell& cell, bool selected);

// Sets the grid up as its dialog opens: the cells that fit the control,
// nothing shown, the scroll bar disabled.
void ScrollDialogList(platform::WindowHandle dialog);
// Paints the grid from a block or unit record (its header word, entries and
// end word); no record paints an empty grid.
void PaintDialogGrid(platform::WindowHandle dialog, const platform::DrawItemInfo& item, const std::uint8_t* record);
// Marks a cell of the record shown and scrolls the grid to the start of
// the row that holds it.
void ShowRecordCell(int cell);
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
