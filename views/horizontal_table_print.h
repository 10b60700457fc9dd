#pragma once
// "Imprimir cuadro horarios...": the timetables of the chosen elements of the
// current kind printed as one table laid out as the horizontal form's grids,
// a row per element and a column per shown period of every day; pages side
// by side when the columns do not fit the page.
#include "platform/canvas.h"
#include "platform/types.h"
#include "views/printed_table.h"

namespace views {

// The command (the centre name is confirmed first).
void PrintHorizontalTable(platform::WindowHandle owner);

// Row j of a page: the element's label, then the cells of the columns
// first .. first + columns - 1; on row 0 also "Día" and "Hora" over the
// labels, the day numbers and the period labels over the cells.
void PrintHorizontalTableRow(platform::Canvas& dc, const PrintedTableMeasures& m, int row, int kind, int element,
                             int firstColumn, int columns);

}  // namespace views
