/*
 * Paints a record as one list row, taking its cells from RecordCells and drawing them with the
 * record grid's cell painters. A left edge x moves along the row, one pitch per cell, until the
 * cells or the width run out. RecordRowVisibleCells counts with the same spacing.
 */
#include "ui/record_row.h"

#include <algorithm>
#include <vector>

#include "model/model.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "ui/list_drawing.h"
#include "ui/owner_draw.h"
#include "ui/record_grid.h"

namespace ui {
namespace {

constexpr int kRecordRowInvalidStyle = 5;

void FillRecordRowCell(platform::Canvas& canvas, const platform::Rect& rect, int style) {
  services::SetSystemColours(canvas, style);
  canvas.FillRect(rect, platform::SolidBrush(canvas.BackColour()));
}

}  // namespace

int RecordRowCellPitch() { return kRecordRowCellChars * ListCharWidth() + ListCharWidth() / 2; }

int RecordRowVisibleCells(int listWidth) {
  // Both sides are doubled so that the half character of the pitch stays a whole number: at 8
  // pixels a character and a width of 448, 440 * 2 / 88 = 10 cells.
  return std::max((listWidth - ListCharWidth()) * 2 / (2 * kRecordRowCellChars * ListCharWidth() + ListCharWidth()), 1);
}

void PaintRecordRow(platform::Canvas& canvas, const platform::Rect& row, int number, const std::uint8_t* record,
                    bool block, const RecordRowLook& look) {
  const int cw = ListCharWidth();
  const int cellWidth = kRecordRowCellChars * cw;
  FillRecordRowCell(canvas, row, kStyleWindow);
  canvas.SelectFont(services::ShellState().fonts.listFont);
  int x = row.left;
  if (look.firstCell <= 0) {
    const platform::Rect cell{x, row.top, x + cellWidth, row.bottom};
    FillRecordRowCell(canvas, cell, look.selected ? kStyleHighlight : kStyleWindow);
    DrawNumberLeft(canvas, cell, static_cast<std::uint32_t>(number));
    x = cell.right;
  }
  const std::vector<RecordCell> cells = RecordCells(record);
  int index = std::max(look.firstCell, 0);
  for (; index < static_cast<int>(cells.size()); ++index) {
    if (x + cellWidth > row.right) {
      platform::Rect rest{x, row.top, row.right, row.bottom};
      FillRecordRowCell(canvas, rest, kStyleWindow);
      canvas.DrawText(rest, "\xC2\xBB", platform::kTextLeft | platform::kTextSingleLine | platform::kTextNoPrefix);
      break;
    }
    const bool current = index == look.currentCell;
    const RecordCell& c = cells[static_cast<std::size_t>(index)];
    if (c.kind < 0) {
      const int header = model::WordAt(record, 0);
      const bool invalid = !block && (header & model::kUnitInvalidBit) != 0;
      const platform::Rect cell{x, row.top, x + cellWidth, row.bottom};
      FillRecordRowCell(canvas, cell, current ? kStyleHighlight : invalid ? kRecordRowInvalidStyle : kStyleWindow);
      PaintRecordHeaderCell(canvas, cell, header, block);
    } else {
      // The rectangle is a whole pitch wide because the painter takes half a character off its
      // right edge, which leaves the 5 characters of the other cells.
      PaintRecordElementCell(canvas, {x, row.top, x + RecordRowCellPitch(), row.bottom}, c, current);
    }
    x += RecordRowCellPitch();
  }
  // After a cut x + cellWidth still passes the right edge, so no empty cell is highlighted.
  // Otherwise, with 6 cells and currentCell 7, the highlight stands one pitch past the first free
  // place.
  if (look.currentCell >= index && look.currentCell >= 0 && x + cellWidth <= row.right) {
    FillRecordRowCell(canvas, {x + (look.currentCell - index) * RecordRowCellPitch(), row.top,
                      x + (look.currentCell - index) * RecordRowCellPitch() + cellWidth, row.bottom},
             kStyleHighlight);
  }
  services::SetSystemColours(canvas, kStyleWindow);
}

}  // namespace ui
