#pragma once
// What the prints of the grid windows over adjacent pages share: the
// printer set up until its page takes the grid (or the user gives up), the
// text of a cell in an element's colours and print font, and the walk over
// the pages: across the bands of columns first, then down the bands of rows.
#include <functional>
#include <string>

#include "platform/types.h"

namespace reports {

// How the page of the printer just set up takes the grid: it does, its font
// leaves too few lines or characters ("font too large" is shown), or the
// user declined a grid wider than the page.
enum class GridPageCheck { Fits, FontTooLarge, Declined };

// The set-up of the printer for the report kind and fonts with the
// characters a line needs, checked by `check`; when the page does not take
// the grid, the printer is released and another set-up offered. True with
// the printer set up for a page that takes it.
bool SetUpGridPrinter(platform::WindowHandle owner, int reportKind, int fontMask, int charsPerLine,
                      const std::function<GridPageCheck()>& check);
// Fits, or a font too large.
GridPageCheck FontFits(bool fits);

// A text in a cell of the print in the colours of an element kind
// (services::kPlainColourKind: none) and the print font of the category.
void PrintGridText(const std::string& utf8, platform::Rect r, unsigned format, int colourKind, int fontCategory);

// Where the grid starts on the page: beside the label column of
// `labelChars` characters and at the line position, both a quarter of a
// character back.
platform::Point GridPrintOrigin(int labelChars);
// The lines of the head band (five lines high) over the columns, and below
// it the lines of the rows' cells.
void DrawGridPrintLines(platform::Point origin, int cellWidth, int cellHeight, int columns, int rows);

// After a page from the first row and column: the first column moved on a
// band, or back to 0 with the first row of the next band of rows returned.
int NextGridPage(int firstRow, int& firstColumn, int rowsPerPage, int columnsPerPage, int columnCount);

}  // namespace reports
