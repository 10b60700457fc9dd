// "Salida html..." and "Salida dbf..." of the cross totals window: the
// table as the window shows it (its rows and columns in their order, the
// level view) handed to the exports.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "print/totals_export.h"
#include "reports/cross_totals.h"
#include "reports/cross_totals_window.h"
#include "reports/report_grid.h"

namespace reports {
namespace {

// By levels the totals lie in pairs, both levels of one key side by side: index 3 reads values[6]
// and values[7]. Without levels there is one value per key, and the second of the pair stays 0.
print::TotalsPair CrossPairAt(const std::vector<int>& values, std::size_t index, bool byLevels) {
  if (!byLevels) return {values[index], 0};
  return {values[2 * index], values[2 * index + 1]};
}

print::TotalsCrossTable ShownCrossTable() {
  const CrossTotalsSettings& s = CrossSettings();
  const CrossTotalsTables& t = CrossTables();
  const ReportGrid& g = CurrentReportGrid();
  print::TotalsCrossTable table;
  table.rowKind = s.rowKind;
  table.columnKind = s.columnKind;
  table.byLevels = s.byLevels;
  table.levelsShown = CrossLevelView();
  table.rows.assign(g.rowKeys.begin(), g.rowKeys.end());
  table.columns.assign(g.columnKeys.begin(), g.columnKeys.end());
  // Cells are appended row after row, so the cell at row position r and column position c ends up
  // at r * columns.size() + c. Rows and columns hold keys in the shown order, and these keys, not
  // the positions, index the count tables.
  for (const int row : table.rows) {
    for (const int column : table.columns) {
      if (!s.byLevels) {
        table.cells.push_back({t.table[static_cast<std::size_t>(row * t.stride + column)], 0});
        continue;
      }
      // By levels each column takes two neighbouring entries and the rows are kLevelStride apart,
      // not t.stride: column 5 of row 0 reads entries 10 and 11.
      const std::size_t at = static_cast<std::size_t>(row * kLevelStride + 2 * column);
      table.cells.push_back({t.table[at], t.table[at + 1]});
    }
    table.rowTotals.push_back(CrossPairAt(t.rowTotals, static_cast<std::size_t>(row), s.byLevels));
  }
  for (const int column : table.columns) table.columnTotals.push_back(CrossPairAt(t.columnTotals, static_cast<std::size_t>(column), s.byLevels));
  table.grandTotal = t.grandTotal;
  table.firstLevelTotal = t.firstLevelTotal;
  table.secondLevelTotal = t.secondLevelTotal;
  return table;
}

}  // namespace

void ExportCrossTotals(platform::WindowHandle window, bool html) {
  const print::TotalsCrossTable table = ShownCrossTable();
  if (html) {
    print::ExportTotalsHtmlCommand(window, table);
  } else {
    print::ExportTotalsDbfCommand(window, table);
  }
}

}  // namespace reports
