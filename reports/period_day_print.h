#pragma once
// The print of a week grid of the marks and cell occupation windows: the
// title step, the printer set up until every day fits across the page, then
// the periods in bands down the pages, each row with its period's times and
// label character, the day names over the first row of a page, the lines of
// each cell, and the window's totals line under the last period.
#include <functional>
#include <string>
#include <vector>

#include "platform/types.h"

namespace reports {

struct PeriodDayPrint {
  int title = 0;         // string id of the title and the document name
  int dayChars = 0;      // the width of a day column, in print characters
  int rowLines = 0;      // the height of a period row, in print lines
  int fewestChars = 0;   // a font must leave more characters than this a line
  int gridStyle = 0;     // of the print grid's lines
  // The left margin centres the page on this many label characters beside
  // the day columns.
  int centredLabelChars = 0;
  bool leftAlignedCells = false;  // else centred in the day's width
  std::function<std::vector<std::string>(int day, int period)> cellLines;
  std::function<std::string()> totals;
};

void PrintPeriodDayGrid(platform::WindowHandle owner, const PeriodDayPrint& week);

}  // namespace reports
