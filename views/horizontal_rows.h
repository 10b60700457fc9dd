#pragma once
// The row and cell painters of the horizontal form's grids, which the
// printed table of all timetables shares.
#include <string>

#include "platform/canvas.h"
#include "platform/types.h"

namespace views {

// The element a unit's cell names in a row (kind -1: no label).
struct CellLabel {
  int kind = -1;
  int element = 0;
};
// In a subjects row the teacher of the row's class; in a rooms row the
// teacher (or, with "Horario aulas grupos", the first group from that class
// on); in a teachers row that group, else the subject; in a groups row the
// subject.
CellLabel UnitCellLabel(int unit, int kind, int element);
// That element's two-character label ("SP" for no teacher), cp1252; empty
// when the unit names none.
std::string UnitCellText(int unit, int kind, int element);
// The row's label: the element's abbreviation, at most 5 characters, cp1252.
std::string RowLabel(int kind, int element);

// One unit or mark cell; type 1 the cursor cell, 3 a cell of the cursor
// unit without colours, 10 a disabled grid; colour a table index or -1.
void PaintHorizontalCell(platform::Canvas& dc, int value, int element, const platform::Rect& rect, int kind, int type, int colour);
// The label cell and the visible cells of one row: a kind grid's row by its
// position (grid 0-3), or the found element's row (grid 4), at y.
void PaintHorizontalRow(int positionOrElement, int grid, int y, platform::Canvas& dc, platform::WindowHandle window);

}  // namespace views
