// "Imprimir..." of the cell occupation window: every day across the page,
// the periods in bands down the pages, each class cell with its six lines
// and the totals under the grid's last row. The grid is centred on what is
// drawn: the period labels and the day columns.
#include <string>
#include <vector>

#include "model/model.h"
#include "reports/cell_occupation.h"
#include "reports/period_day_print.h"

namespace reports {

void PrintCellOccupations(platform::WindowHandle owner) {
  PeriodDayPrint week;
  week.title = 4991;  // "Ocupaciones por casillas"
  week.dayChars = 13;
  week.rowLines = 7;
  week.fewestChars = 65;
  week.gridStyle = model::ParameterWord(model::kPrintGridStyleOffset);
  week.centredLabelChars = 7;
  week.leftAlignedCells = true;
  week.cellLines = [](int day, int period) {
    std::vector<std::string> lines;
    if (!IsOccupationClassCell(day, period)) return lines;
    const OccupationRow& row = CellOccupation().figures.Cell(day * model::PeriodsPerDay() + period);
    for (int line = 0; line < kOccupationLines; ++line) {
      lines.push_back(OccupationLineLabel(line) + " " + std::to_string(row[static_cast<std::size_t>(line)]));
    }
    return lines;
  };
  week.totals = [] { return FormatOccupationTotals(CellOccupation().figures); };
  PrintPeriodDayGrid(owner, week);
}

}  // namespace reports
