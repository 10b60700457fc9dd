/*
 * Fills, counts and paints a list whose rows each stand for a numbered record, drawn as its number
 * followed by its cells. AddRecordChoiceRows comes first and returns the caret row, which the
 * caller hands to StartRecordChoiceList once the rows exist. Both filling and drawing use the
 * shared DialogListOffset: filling sets how far it may scroll, and drawing reads the current
 * offset as the first cell to show.
 */
#include "ui/record_choice_list.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "ui/dialog_list_scroll.h"
#include "ui/element_list.h"
#include "ui/list_drawing.h"
#include "ui/owner_draw.h"
#include "ui/record_grid.h"

namespace ui {

int AddRecordChoiceRows(platform::WindowHandle dialog, int layout, const std::vector<int>& numbers, int caretNumber,
                        const std::function<const std::uint8_t*(int)>& recordOf) {
  const platform::WindowHandle list = platform::DialogItem(dialog, kRecordChoiceList);
  platform::SetListItemHeight(list, ListRowHeight(layout));
  int caretRow = 0;
  int widest = 0;
  for (std::size_t row = 0; row < numbers.size(); ++row) {
    const int number = numbers[row];
    platform::ListAddItem(list, std::to_string(number), number);
    // Row 0 stays the caret row if the number is not in the list; if it occurs twice, the last one
    // wins.
    if (number == caretNumber) caretRow = static_cast<int>(row);
    widest = std::max(widest, static_cast<int>(RecordCells(recordOf(number)).size()));
  }
  // The scroll limit is counted in cells of the longest record, header cells included, not in
  // pixels.
  DialogListOffset().maximum = widest;
  return caretRow;
}

void StartRecordChoiceList(platform::WindowHandle dialog, int caretRow) {
  const platform::WindowHandle list = platform::DialogItem(dialog, kRecordChoiceList);
  platform::SetListCaret(list, caretRow);
  ElementLists().shift = {};
  // The present selection becomes the baseline against which the next Shift+click is compared.
  ElementLists().shift.lastCount = platform::ListSelectedCount(list);
  ResetDialogScroll(dialog);
  ShowRecordChoiceCounts(dialog);
}

void ShowRecordChoiceCounts(platform::WindowHandle dialog) {
  const platform::WindowHandle list = platform::DialogItem(dialog, kRecordChoiceList);
  // Rows show from 1; a caret of -1 shows as 0.
  platform::SetItemText(dialog, kRecordChoiceCaretRow, std::to_string(platform::ListCaret(list) + 1));
  const int selected = platform::ListSelectedCount(list);
  platform::SetItemText(dialog, kRecordChoiceCount, "TS:" + std::to_string(selected));
  // Item 1 can be pressed only while at least one row is selected.
  platform::EnableItem(dialog, 1, selected > 0);
  platform::InvalidateWindow(list);
}

void FillStyledCell(platform::Canvas& canvas, const platform::Rect& rect, int style) {
  // The style must be set first, because the brush takes its colour from the canvas.
  services::SetSystemColours(canvas, style);
  canvas.FillRect(rect, platform::SolidBrush(canvas.BackColour()));
}

void DrawRecordChoiceRow(const platform::DrawItemInfo& item, int number, const std::uint8_t* record, int numberStyle,
                         const RecordHeaderPainter& paintHeader) {
  if (item.canvas == nullptr) return;
  platform::Canvas& canvas = *item.canvas;
  const bool selected = (item.state & platform::itemstate::kSelected) != 0;
  const int cw = ListCharWidth();
  const platform::Rect row = item.rect;
  FillStyledCell(canvas, row, kStyleWindow);
  canvas.SelectFont(services::ShellState().fonts.listFont);
  int x = row.left;
  const int offset = DialogListOffset().offset;
  // The number is drawn only when unscrolled. At offset 2 the row starts directly with cell 2 at
  // the left edge.
  if (offset == 0) {
    const platform::Rect cell{x, row.top, x + kRecordChoiceCellChars * cw, row.bottom};
    FillStyledCell(canvas, cell, numberStyle);
    DrawNumberLeft(canvas, cell, static_cast<std::uint32_t>(number));
    x = cell.right;
  }
  const std::vector<RecordCell> cells = RecordCells(record);
  // Half a character wider than the number cell: with cw = 8, the pitch is 4 pixels more.
  const int pitch = kRecordChoiceCellChars * cw + cw / 2;
  for (std::size_t i = static_cast<std::size_t>(std::max(offset, 0)); i < cells.size(); ++i) {
    // A cell that would not fit whole is not drawn; the rest of the row is cleared and "»" shows
    // that more follows.
    if (x + pitch > row.right) {
      platform::Rect rest{x, row.top, row.right, row.bottom};
      FillStyledCell(canvas, rest, kStyleWindow);
      canvas.DrawText(rest, "»", platform::kTextLeft | platform::kTextSingleLine | platform::kTextNoPrefix);
      break;
    }
    if (cells[i].kind < 0) {
      // A negative kind is a header, not an element. The caller's painter draws it and returns
      // where the next cell starts, so its width need not equal the pitch.
      x = paintHeader(canvas, x, row, pitch);
      continue;
    }
    PaintRecordElementCell(canvas, {x, row.top, x + pitch, row.bottom}, cells[i], selected);
    x += pitch;
  }
  // The cells may leave other colours on the canvas, so the window style is restored before the
  // focus rectangle and for whatever is drawn next.
  services::SetSystemColours(canvas, kStyleWindow);
  if ((item.state & platform::itemstate::kFocus) != 0) canvas.DrawFocusRect(row);
}

}  // namespace ui
