#pragma once
// The printing of a grid of days across and periods down, four lines a
// period, on pages of adjacent columns: the title, the printer set up until
// the font leaves room, the columns and rows a page holds (a page that
// cannot hold all the columns holds one fewer than fit when the spare
// width is under 20 mm), the question before adjacent pages, and the pages
// across the columns first, then down the periods.
#include <functional>
#include <string>

#include "platform/types.h"

namespace reports {

struct DayGridPrint {
  int titleId = 0;
  int reportBit = 0;
  int reportKind = 0;
  int charsPerLine = 0;   // the font is chosen for these
  int labelChars = 0;     // the label area left of the columns
  int columnChars = 0;    // one day column
  int columns = 0;        // the columns to print (the days, and a totals column)
  int rows = 0;           // the rows to print (the periods, and a totals row)
  int linesBelow = 0;     // lines kept free under the grid of a page
  // The spare width measured with every column (else with those a page
  // holds), and every page numbered (else only when the rows take pages).
  bool spareOfAllColumns = false;
  bool alwaysNumbered = false;
};

// Where a page starts and what the pages hold, in device units.
struct DayGridPage {
  int firstRow = 0;
  int firstColumn = 0;
  int rowsPerPage = 0;
  int columnsPerPage = 0;
  int leftMargin = 0;
};

// Prints page after page, the page function drawing each under its header
// (last: no page follows). False when the title, the set-up or the question
// was declined.
bool PrintDayGrid(platform::WindowHandle owner, const DayGridPrint& print,
                  const std::function<void(const DayGridPage& page, bool last)>& drawPage);

// The period's label character as UTF-8.
std::string PeriodLabelText(int period);

}  // namespace reports
