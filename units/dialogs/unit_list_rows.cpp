/*
 * Paints one row of an owner-drawn unit list, and works out the relation text and the widest row
 * that such a list needs. A row is built from left to right with a running x: the unit number,
 * then the cells of the unit's record, the placement cell being drawn apart from the element
 * cells. The shared DialogListOffset counts whole cells, so scrolling skips cells rather than
 * pixels, and the number appears only at offset 0.
 */
#include "units/dialogs/unit_list_rows.h"

#include <algorithm>
#include <cstdint>

#include "model/model.h"
#include "platform/canvas.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "ui/colour_schemes.h"
#include "ui/dialog_list_scroll.h"
#include "ui/list_drawing.h"
#include "ui/owner_draw.h"
#include "ui/record_grid.h"

namespace units {
namespace {

constexpr int kListRowCellChars = 5;
constexpr int kListRowDaysPeriodsPair = 4;
constexpr int kListRowInvalidView = 8;
constexpr unsigned kListRowText = platform::kTextLeft | platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix;

void FillListRowCell(platform::Canvas& canvas, const platform::Rect& rect, int style) {
  services::SetSystemColours(canvas, style);
  canvas.FillRect(rect, platform::SolidBrush(canvas.BackColour()));
}

// The placement cell: day and period (0 and 0 when not placed) and, 2
// characters on, the relation letters.
void PaintListRowPlacement(platform::Canvas& canvas, const platform::Rect& cell, int unit, int textStyle, const std::string& relation) {
  const int cw = ui::ListCharWidth();
  // SetKindColours changes the canvas, so the order of the tests matters: it runs only for an
  // invalid unit that is not highlighted. A negative result falls back to the system colours.
  const bool kindColours =
      model::IsUnitInvalid(unit) != 0 && textStyle != ui::kStyleHighlight && ui::SetKindColours(canvas, kListRowDaysPeriodsPair, kListRowInvalidView) >= 0;
  if (!kindColours) services::SetSystemColours(canvas, textStyle);
  canvas.FillRect(cell, platform::SolidBrush(canvas.BackColour()));
  ui::PaintRecordHeaderCell(canvas, cell, model::WordAt(model::UnitEntryListAt(unit), 0), false);
  // The placement cell is 7 characters wide, which leaves 3 for letters such as "D2".
  platform::Rect letters{cell.left + 4 * cw, cell.top, cell.right, cell.bottom};
  canvas.DrawText(letters, relation, kListRowText);
}

}  // namespace

// The chain link is tested first, so "S" or "I" wins over a split between the same two units. A
// split kind of 2 gives "D2".
std::string UnitRelationText(int unit, int other) {
  if (unit == other || unit <= 0 || other <= 0) return {};
  const int linked = model::AreUnitsLinked(unit, other);
  if (linked < 0) return "S";
  if (linked > 0) return "I";
  const int split = model::GetUnitRelationKind(unit, other);
  return split > 0 ? "D" + std::to_string(split) : std::string();
}

int WidestUnitRow(const std::vector<int>& units) {
  int widest = 0;
  for (int unit : units) widest = std::max(widest, static_cast<int>(ui::RecordCells(model::UnitEntryListAt(unit)).size()));
  return widest;
}

void DrawUnitListRow(const platform::DrawItemInfo& item, int unit, const UnitListRowStyle& style) {
  if (item.item < 0 || item.canvas == nullptr || unit <= 0 || unit > model::UnitCount()) return;
  platform::Canvas& canvas = *item.canvas;
  canvas.SelectFont(services::ShellState().fonts.listFont);
  const bool selected = (item.state & platform::itemstate::kSelected) != 0;
  const int textStyle = selected ? ui::kStyleHighlight : ui::kStyleWindow;
  const int cw = ui::ListCharWidth();
  const platform::Rect row = item.rect;
  // Clears the whole row first; the highlight is then painted cell by cell, and the gaps between
  // cells keep the window colour.
  FillListRowCell(canvas, row, ui::kStyleWindow);
  int x = row.left;
  const int first = ui::DialogListOffset().offset;
  if (first == 0) {
    const int width = (kListRowCellChars + (style.fixLetter ? 1 : 0)) * cw;
    const platform::Rect number{x, row.top, x + width, row.bottom};
    FillListRowCell(canvas, number, textStyle);
    ui::DrawNumberLeft(canvas, {x, row.top, x + kListRowCellChars * cw, row.bottom}, static_cast<std::uint32_t>(unit));
    if (style.fixLetter) {
      platform::Rect letter{x + kListRowCellChars * cw, row.top, number.right, row.bottom};
      canvas.DrawText(letter, std::string(1, model::GetUnitCodeLetter(unit)), kListRowText);
    }
    x = number.right;
  }
  const std::vector<ui::RecordCell> cells = ui::RecordCells(model::UnitEntryListAt(unit));
  for (std::size_t i = static_cast<std::size_t>(std::max(first, 0)); i < cells.size(); ++i) {
    const bool placement = cells[i].kind < 0;
    const int width = (kListRowCellChars + (placement ? 2 : 0)) * cw;
    // Half a character separates the cells. With 8-pixel characters and x at 40, a placement cell
    // runs from 44 to 100.
    const platform::Rect cell{x + cw / 2, row.top, x + cw / 2 + width, row.bottom};
    // One character is kept free after each cell for the cut mark, so a cell ending closer than
    // that to the edge gives way to "»" (the two UTF-8 bytes below) and the drawing stops.
    if (row.right < cell.right + cw) {
      platform::Rect rest{x, row.top, row.right, row.bottom};
      FillListRowCell(canvas, rest, ui::kStyleWindow);
      canvas.DrawText(rest, "\xC2\xBB", kListRowText);
      break;
    }
    if (placement) {
      PaintListRowPlacement(canvas, cell, unit, textStyle, UnitRelationText(unit, style.caretUnit));
    } else {
      const bool standsOut = cells[i].kind == model::kTeachers && cells[i].element == style.highlightTeacher;
      // The extra half character fills the gap up to where the next cell starts.
      ui::PaintRecordElementCell(canvas, {cell.left, cell.top, cell.right + cw / 2, cell.bottom}, cells[i], selected || standsOut);
    }
    x = cell.right;
  }
  // Drops the colours left by the last cell before the focus rectangle is drawn.
  services::SetSystemColours(canvas, ui::kStyleWindow);
  if ((item.state & platform::itemstate::kFocus) != 0) canvas.DrawFocusRect(row);
}

}  // namespace units
