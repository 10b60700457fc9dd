#pragma once
// The cross table of totals ("Totales de...") written as an HTML page (data
// kind 181) or as a dBASE III table (data kind 136): a row per row element,
// a column per column element (or per level), the row totals and a last row
// of column totals with the grand total.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/types.h"

namespace print {

constexpr int kHtmlTotalsKind = 181;
constexpr int kDbfTotalsKind = 136;
// The levels a table by levels shows: the first, the second, both side by
// side; 0 shows their sum.
constexpr int kTotalsFirstLevel = 0x08;
constexpr int kTotalsSecondLevel = 0x10;
constexpr int kTotalsBothLevels = 0x18;

// The table as the window shows it. A count is a pair: the first and the
// second level by levels, the count and 0 otherwise.
using TotalsPair = std::array<int, 2>;
struct TotalsCrossTable {
  int rowKind = 0;
  int columnKind = 0;  // by levels: the kind whose levels are the columns
  bool byLevels = false;
  int levelsShown = 0;
  std::vector<int> rows;     // elements, in the window's order
  std::vector<int> columns;  // elements or levels, in the window's order
  std::vector<TotalsPair> cells;  // row-major: rows x columns
  std::vector<TotalsPair> rowTotals;
  std::vector<TotalsPair> columnTotals;
  int grandTotal = 0;
  int firstLevelTotal = 0;
  int secondLevelTotal = 0;

  const TotalsPair& Cell(std::size_t row, std::size_t column) const { return cells[row * columns.size() + column]; }
};

// "Salida html...": the title (offering the names of the rows by levels),
// the colours, by levels with both levels shown whether they go in
// separate columns, then the file. Nothing is written when a step is
// cancelled.
void ExportTotalsHtmlCommand(platform::WindowHandle owner, const TotalsCrossTable& table);
// "Salida dbf...": "¿Escribir caracteres OEM?", by levels whether the names
// of the rows go in a field, then the file.
void ExportTotalsDbfCommand(platform::WindowHandle owner, const TotalsCrossTable& table);
// Registers the writers of the two data kinds with the file layer.
void RegisterTotalsExports();

// A dBASE field name made of any text: letters in capitals, every other
// character but digits and capitals "_", leading blanks dropped and
// trailing "_" removed.
std::string SanitizeDbfFieldName(std::string text);
// Field names made of stems, in order: each at most 10 characters and
// distinct from those before it, the stem cut to leave room for a number
// (2, 3 ... after a name already taken) and, with `twoLevels`, two fields
// per stem ending in "1" and "2".
std::vector<std::string> UniqueDbfFieldNames(const std::vector<std::string>& stems, bool twoLevels);

}  // namespace print
