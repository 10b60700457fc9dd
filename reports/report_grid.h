#pragma once
// The one report grid of the result windows and of the editor's unmet
// preferences: the element of each row in display order, the shown columns,
// a value per element and column of the kind's column list with a last row
// of column totals, and the order byte (low 7 bits: 0 element order, n the
// value of column n - 1; bit 7 descending); the tables of elements by
// elements keep their row and column elements in the keys and their totals by
// element number. Beside them the scroll state and the pixel geometry of the
// pane that shows the grid. Its operations: the sort of the rows, writing the
// row order into the data, the name searches over the rows.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/types.h"

namespace reports {

constexpr int kDescendingOrder = 0x80;
constexpr std::uint16_t kValueMark = 0x8000;   // a mark beside the count
constexpr std::uint16_t kValueCount = 0x7FFF;  // the count itself
// "DiCGS" of teachers: its values pack two shortfalls, (shared << 4) + alone.
constexpr int kGroupDistanceCode = 112;
// "SeOcu" of teachers: bit 15 marks misses of half days the teacher keeps.
constexpr int kOccupiedSessionsCode = 73;

// The amount a value of the condition's column stands for: its count, or
// the two shortfalls of a kGroupDistanceCode value summed.
int ReportValueAmount(int code, std::uint16_t value);
// The element kind of a grid's rows: the teachers for the teachers' values.
int ReportRecordKind(int kind);

struct ReportGrid {
  int kind = 0;
  int columns = 0;  // columns of the kind's list
  std::vector<std::int16_t> rowKeys;
  std::vector<std::int16_t> columnKeys;
  std::vector<std::uint16_t> values;  // (elements + 1) rows of `columns` values
  std::uint8_t orderByte = 0;
  // Totals by element number of the row kind and of the column kind.
  std::vector<std::uint16_t> rowTotals;
  std::vector<std::uint16_t> columnTotals;

  // Scrolling: the first row and column shown, the cursor (the selected
  // cell) relative to them (cursor row -1: none), how many rows and columns
  // the pane shows, and the largest first row and column (0: all fit).
  int firstRow = 0;
  int firstColumn = 0;
  int cursorRow = 0;
  int cursorColumn = 0;
  int visibleRows = 1;
  int visibleColumns = 1;
  int verticalRange = 0;
  int horizontalRange = 0;
  // The grid starts at (leftMargin, topMargin) of the pane, in cells of
  // cellWidth by cellHeight pixels.
  int leftMargin = 0;
  int topMargin = 0;
  int cellWidth = 0;
  int cellHeight = 0;

  std::uint16_t& At(int element, int column) {
    return values[static_cast<std::size_t>(element) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(column)];
  }
  int TotalsRow() const { return columns == 0 ? 0 : static_cast<int>(values.size()) / columns - 1; }
  int RowCount() const { return static_cast<int>(rowKeys.size()); }
  int ColumnCount() const { return static_cast<int>(columnKeys.size()); }
};

ReportGrid& CurrentReportGrid();

// The text of a value of the grid kind's column (0..4): the count, "C" after
// the teachers' occupied sessions with the mark, the two shortfalls of the
// teachers' class distance per group and session as "a -b".
std::string ReportValueText(int kind, int column, std::uint16_t value);

// Adds the amount (its bit 15 a mark kept beside the count) to the cell of
// the element and the condition's column when the grid shows that kind;
// amounts below 1 add nothing.
void AddToReportCell(int kind, int element, int code, int amount);
// Sets the value (its bit 15 a mark) of the teacher's cell of the condition
// when the grid shows the teachers' values.
void SetTeacherValueCell(int teacher, int code, int value);

// Sorts the row keys by the order byte (binary insertion, equal rows keep
// their order); for rooms and teachers the first row never moves.
void SortGridRowKeys();
// After "¿Poner el orden actual en Datos?" answered Yes: the row order
// becomes the kind's element order, the data marked changed when it moved,
// and the kind's order marked as set by hand.
void SaveReportOrderToData();
// The name search ("BuscarCad") over `count` rows of keys from the row after
// `start`; the row found, or -1.
int SearchReportListByName(int kind, int start, int count, const std::int16_t* keys, platform::WindowHandle owner);
// The same over a list that may name an element in several rows one after
// the other: only the first row of such a run is tried, and keys that name
// no element of the kind are passed over.
int SearchDistinctListByName(platform::WindowHandle owner, int kind, int start, int count, const std::int16_t* keys);
// Releases the keys, the values and the totals.
void FreeReportGridTables();
// The grid made anew over the teachers with the periods as its rows and the
// days as its columns, scrolled to its corner; its cells cellChars characters
// wide and cellLines lines high in the pane's font, beside the period names
// and below the day names.
void PreparePeriodDayGrid(int charWidth, int lineHeight, int cellChars, int cellLines);

}  // namespace reports
