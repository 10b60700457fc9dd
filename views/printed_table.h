#pragma once
// The tables printed from the horizontal form and from the room assignment
// window: a label column, then a column per shown period of every day, a
// row per table row; "Día" and "Hora" over the labels with the day numbers
// and the period labels over the cells. The printer is set up until 20 lines
// and 40 characters fit; pages go across the columns first, then down the
// rows, after the question about adjacent pages when the columns do not fit.
#include <functional>
#include <string>

#include "platform/canvas.h"
#include "platform/types.h"

namespace views {

// The measures of the printed table, in printer pixels.
struct PrintedTableMeasures {
  int charWidth = 1;
  int lineHeight = 1;
  int top = 0;             // where the page header and title leave the rows
  int leftMargin = 0;
  int columnsPerPage = 1;
  int rowsPerPage = 1;
  int columnWidth() const { return 5 * charWidth / 2 + 1; }
  int rowHeight() const { return lineHeight + 1; }
  int labelRight() const { return leftMargin + 6 * charWidth; }
  // The top of row j of a page.
  int rowTop(int j) const { return top + 2 * lineHeight + j * rowHeight(); }
};

// Days times shown periods.
int PrintedTableColumns();

enum class TableSetUp { kReady, kAgain, kEnd };
// One round of the printer set-up for the table: kAgain after a refusal the
// user may mend in another set-up ("La fuente elegida es demasiado grande",
// or No to the question about adjacent pages), kEnd when the set-up was
// cancelled.
TableSetUp SetUpPrintedTable(platform::WindowHandle owner, int reportKind, int categoryMask, PrintedTableMeasures& m);
// The rows of a page for the table's rows; false after "La fuente elegida es
// demasiado grande" when not one fits.
bool FitPrintedTableRows(PrintedTableMeasures& m, int totalRows);

// "Día" and "Hora" over the labels, the day numbers over the first period of
// each day and the period labels over the columns of the page.
void DrawPrintedTableHeadings(platform::Canvas& dc, const PrintedTableMeasures& m, int firstColumn, int columns);
// A text in a cell of the table, vertically centred on one line.
void DrawPrintedTableText(platform::Canvas& dc, platform::Rect box, const std::string& text, unsigned align);

// Prints page row j (table row i) from the first column, that many columns.
using PrintedTableRow = std::function<void(platform::Canvas& dc, int j, int i, int firstColumn, int columns)>;
// The job: the table's rows in blocks of rows per page, each block once per
// block of columns, columns varying fastest; the grid of each page under the
// headings.
void RunPrintedTableJob(platform::WindowHandle owner, const std::string& documentName, const PrintedTableMeasures& m,
                        int totalRows, const PrintedTableRow& printRow);

}  // namespace views
