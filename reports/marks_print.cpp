// "Imprimir..." of the marks window: every day across the page, the periods
// in bands down the pages, each cell with the lines the window shows and the
// week's totals under the grid's last row. A font that leaves fewer than 30
// lines or 51 characters, or not every day across, goes back to the set-up.
#include <string>
#include <vector>

#include "model/model.h"
#include "reports/marks_window.h"
#include "reports/period_day_print.h"
#include "services/print_primitives.h"

namespace reports {

void PrintMarksGrid(platform::WindowHandle owner) {
  PeriodDayPrint week;
  week.title = 758;  // "?!N no respetados"
  week.dayChars = 15;
  week.rowLines = 4;
  week.fewestChars = 50;
  week.gridStyle = model::ParameterWord(model::kPrintGridStyleOffset);
  week.centredLabelChars = 8;
  week.cellLines = [](int day, int period) {
    const MarksStatistics& s = MarksWindow().statistics;
    const int cell = day * model::PeriodsPerDay() + period;
    return cell < s.cellCount ? MarkCellLines(s.cells[static_cast<std::size_t>(cell)]) : std::vector<std::string>{};
  };
  week.totals = [] { return MarksTotalsLine(MarksWindow().statistics, FixedMarksHidden()); };
  PrintPeriodDayGrid(owner, week);
}

}  // namespace reports
