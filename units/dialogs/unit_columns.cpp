/*
 * Splits a unit's record into columns and draws them along a list row, with a cursor that moves
 * from column to column. UnitColumns builds the columns and MeasureColumns works out how many fit;
 * drawing, hit testing and stepping rely on that number, so measuring comes first. The first
 * visible column is not part of ColumnCursor but the shared offset of ui::DialogListOffset(),
 * which DrawUnitColumns and ColumnAtX read and StepColumn changes.
 */
#include "units/dialogs/unit_columns.h"

#include <algorithm>

#include "model/model.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "services/system_colours.h"
#include "ui/dialog_list_scroll.h"
#include "ui/list_drawing.h"
#include "ui/record_grid.h"

namespace units {
namespace {

constexpr int kColumnPitchChars = 6;
constexpr int kMarkOffsetChars = 4;  // 2 past the period
constexpr const char* kMoreColumns = "\xC2\xBB";

int ColumnCw() { return ui::ListCharWidth(); }

// With characters 8 wide, a margin of 4 and position 2, the cell starts 32 + 96 = 128 past the
// row's left edge and is 44 wide, leaving a gap of 4 in the pitch of 48.
platform::Rect CellRect(const platform::Rect& row, const ColumnCursor& c, int position) {
  const int left = row.left + c.marginChars * ColumnCw() + position * kColumnPitchChars * ColumnCw();
  return {left, row.top, left + (11 * ColumnCw()) / 2, row.bottom};
}

void DrawTextColumn(platform::Canvas& canvas, const platform::Rect& rect, const UnitColumn& column, bool selected) {
  services::SetSystemColours(canvas, selected ? ui::kStyleHighlight : ui::kStyleWindow);
  canvas.FillRect(rect, platform::SolidBrush(canvas.BackColour()));
  if (column.header >= 0) {
    ui::PaintRecordHeaderCell(canvas, rect, column.header, false);
  } else {
    platform::Rect text = rect;
    canvas.DrawText(text, column.text, ui::kRowTextFlags);
  }
  if (column.mark.empty()) return;
  // The mark is drawn in window colours even when its cell is selected.
  services::SetSystemColours(canvas, ui::kStyleWindow);
  platform::Rect mark{rect.left + kMarkOffsetChars * ColumnCw(), rect.top, rect.right, rect.bottom};
  canvas.DrawText(mark, column.mark, ui::kRowTextFlags);
}

}  // namespace

std::string PairRelationLetter(int unit, int other) {
  if (unit == other || !model::IsValidUnit(unit) || !model::IsValidUnit(other)) return "";
  // The order decides when several hold: a relation with a kind beats the chain, and the chain
  // beats a plain link.
  if (model::GetUnitRelationKind(unit, other) != 0) return "D";
  if (model::AreUnitsInSameChain(unit, other) != 0) return "S";
  return model::AreUnitsLinked(unit, other) > 0 ? "I" : "";
}

std::vector<UnitColumn> UnitColumns(int unit, const std::string& mark) {
  std::vector<UnitColumn> columns;
  if (!model::IsValidUnit(unit)) return columns;
  const std::uint8_t* record = model::UnitEntryListAt(unit);
  // Kind -1 sends this column to DrawTextColumn, which paints the header word and ignores the
  // empty text.
  columns.push_back({-1, 0, {}, model::WordAt(record, 0), mark});
  const std::vector<ui::RecordCell> cells = ui::RecordCells(record);
  // Cell 0 is the placement, already added above with its mark, so the elements start at 1.
  for (std::size_t i = 1; i < cells.size(); ++i) columns.push_back({cells[i].kind, cells[i].element, {}, -1, {}});
  return columns;
}

int WidestEntryWords(const std::vector<int>& units) {
  int widest = 0;
  for (int unit : units) {
    // The cast to int precedes the subtraction, so an empty cell list gives -1 and not a huge
    // unsigned number. The result is also the index of the unit's last column: 5 cells give 4.
    if (model::IsValidUnit(unit)) widest = std::max(widest, static_cast<int>(ui::RecordCells(model::UnitEntryListAt(unit)).size()) - 1);
  }
  return widest;
}

void MeasureColumns(ColumnCursor& c, platform::WindowHandle list, int spareChars) {
  const int width = platform::ClientRect(list).right;
  // A list 400 wide with characters 8 wide and 4 to spare shows (400 - 32) / 48 = 7 columns. A
  // list too narrow for one still counts 1.
  c.visible = std::max((width - spareChars * ColumnCw()) / (kColumnPitchChars * ColumnCw()), 1);
}

DrawnColumns DrawUnitColumns(platform::Canvas& canvas, const platform::Rect& row, const ColumnCursor& c,
                             const std::vector<UnitColumn>& columns, bool showSelected) {
  DrawnColumns drawn;
  const int first = ui::DialogListOffset().offset;
  int position = 0;
  for (int k = first; k < static_cast<int>(columns.size()); ++k, ++position) {
    if (position >= c.visible) {
      services::SetSystemColours(canvas, ui::kStyleWindow);
      platform::Rect more = CellRect(row, c, position);
      canvas.DrawText(more, kMoreColumns, ui::kRowTextFlags);
      break;
    }
    const UnitColumn& column = columns[static_cast<std::size_t>(k)];
    const bool selected = showSelected && k == c.selected;
    const platform::Rect rect = CellRect(row, c, position);
    if (column.kind >= 0) {
      // Half a character wider than a text cell, which closes the gap to the next column: 44 + 4 =
      // 48 for characters 8 wide.
      ui::PaintRecordElementCell(canvas, {rect.left, rect.top, rect.right + ColumnCw() / 2, rect.bottom}, {column.kind, column.element}, selected);
    } else {
      DrawTextColumn(canvas, rect, column, selected);
    }
    if (selected) {
      drawn.selectedDrawn = true;
      drawn.selectedColumn = column;
    }
  }
  // The cursor can stand past the end of a short row. It then gets a blank highlighted cell; when
  // it is scrolled out of view, neither flag is set.
  const int beyond = c.selected - first;
  if (showSelected && !drawn.selectedDrawn && beyond >= 0 && beyond < c.visible) {
    services::SetSystemColours(canvas, ui::kStyleHighlight);
    canvas.FillRect(CellRect(row, c, beyond), platform::SolidBrush(canvas.BackColour()));
    drawn.selectedBlank = true;
  }
  services::SetSystemColours(canvas, ui::kStyleWindow);
  return drawn;
}

int ColumnAtX(const ColumnCursor& c, int x) {
  const int from = x - c.marginChars * ColumnCw();
  // Tested before dividing, since -3 / 48 truncates to 0 and a click in the margin would hit the
  // first visible column.
  if (from < 0) return -1;
  const int position = from / (kColumnPitchChars * ColumnCw());
  return position < c.visible ? position + ui::DialogListOffset().offset : -1;
}

bool StepColumn(ColumnCursor& c, platform::WindowHandle dialog, int step) {
  ui::DialogListScroll& scroll = ui::DialogListOffset();
  const int next = c.selected + step;
  // Left stops at 0 and right at the scroll maximum; a refused step changes neither cursor nor
  // scroll bar.
  if (next < 0 || (step > 0 && c.selected >= scroll.maximum)) return false;
  c.selected = next;
  int first = scroll.offset;
  if (next < first) first = next;
  // Scrolls just far enough to make the new column the last visible one: with offset 0 and 7
  // visible, moving to column 7 gives offset 1.
  if (next >= first + c.visible) first = next - c.visible + 1;
  if (first != scroll.offset) {
    scroll.offset = std::clamp(first, 0, std::max(scroll.maximum, 0));
    platform::SetScrollControlPosition(platform::DialogItem(dialog, ui::kDialogScrollBar), scroll.offset);
  }
  return true;
}

}  // namespace units
