#pragma once
// The print of a grid of the cross totals family: the title, the printer
// set-up for report kind 9, the check that the font leaves room, the question
// about adjacent pages when the columns do not fit, and the pages, across the
// columns first and then down the rows, each with the column headers over
// its rows. The window gives the layout, its rows and, when it has them, its
// totals.
#include <string>

#include "platform/types.h"

namespace reports {

// The page layout of one print.
struct CrossPrintLayout {
  int cellWidth = 1;       // the screen cell at the printer's scale
  int cellHeight = 1;
  int extra = 0;           // one column more for the second levels beside the first
  int columnsPerPage = 1;
  int rowsPerPage = 1;
};

// What the window that shows the grid gives its print.
struct CrossGridPrint {
  int title = 0;           // string id: the title and the document name
  int reportBit = 0;
  int fontCategories = 0;
  int requiredChars = 0;   // characters a line needs
  // The layout for the printer set up; sets the job's left margin.
  CrossPrintLayout (*measure)() = nullptr;
  // A row: its label from the left margin and its cells from x0.
  void (*printRow)(const CrossPrintLayout& p, int x0, int top, int rowKey, int firstColumn, int columns) = nullptr;
  // What follows the rows of a page (none: nothing), below y0's header band.
  void (*printTotals)(const CrossPrintLayout& p, int x0, int y0, int firstColumn, int columns, int rows) = nullptr;
};

void PrintCrossGrid(platform::WindowHandle owner, const CrossGridPrint& print);

// The column headers of a page: the first characters of each column's
// element (or level) one a line, in the column kind's colours and font.
void PrintCrossColumnHeads(const CrossPrintLayout& p, int x0, int y0, int firstColumn, int columns);
// The row's element label (abbreviation and level, 11 characters) in the
// row kind's colours and font, 12 characters wide from the left margin.
void PrintCrossRowLabel(const CrossPrintLayout& p, int top, int rowKey);
// The screen cell at the printer's scale.
CrossPrintLayout ScaledCrossPrintCells(int screenCharWidth, int screenLineHeight);
// The columns a page holds, n = (page width - labelChars) / cell width -
// extraCells, between 1 and the column count, and the job's left margin:
// half of what is left of the page beside marginChars and n + extraCells
// cells, at most 20 mm, 0 when nothing is left. When not all columns fit,
// more than five do and less than 20 mm would be left, one column fewer.
void FitCrossColumns(CrossPrintLayout& p, int labelChars, int marginChars, int extraCells);
// The rows a page holds under its header less `lines` lines and extraRows
// rows, between 1 and the row count.
void FitCrossRows(CrossPrintLayout& p, int lines, int extraRows);

}  // namespace reports
