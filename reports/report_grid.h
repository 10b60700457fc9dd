#pragma once
// The one report grid of the result windows and of the editor's unmet
// preferences: the element of each row in display order, the shown columns,
// a value per element and column of the kind's column list with a last row
// of column totals, and the order byte (low 7 bits: 0 element order, n the
// value of column n - 1; bit 7 descending). Its operations: the sort of the
// rows, writing the row order into the data, the name search over the rows.
#include <cstdint>
#include <vector>

#include "platform/types.h"

namespace reports {

constexpr int kDescendingOrder = 0x80;
constexpr std::uint16_t kValueMark = 0x8000;   // a mark beside the count
constexpr std::uint16_t kValueCount = 0x7FFF;  // the count itself
// "DiCGS" of teachers: its values pack two shortfalls, (shared << 4) + alone.
constexpr int kGroupDistanceCode = 112;

// The amount a value of the condition's column stands for: its count, or
// the two shortfalls of a kGroupDistanceCode value summed.
int ReportValueAmount(int code, std::uint16_t value);

struct ReportGrid {
  int kind = 0;
  int columns = 0;  // columns of the kind's list
  std::vector<std::int16_t> rowKeys;
  std::vector<std::int16_t> columnKeys;
  std::vector<std::uint16_t> values;  // (elements + 1) rows of `columns` values
  std::uint8_t orderByte = 0;

  std::uint16_t& At(int element, int column) {
    return values[static_cast<std::size_t>(element) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(column)];
  }
  int TotalsRow() const { return columns == 0 ? 0 : static_cast<int>(values.size()) / columns - 1; }
};

ReportGrid& CurrentReportGrid();

// Adds the amount (its bit 15 a mark kept beside the count) to the cell of
// the element and the condition's column when the grid shows that kind;
// amounts below 1 add nothing.
void AddToReportCell(int kind, int element, int code, int amount);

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
void FreeReportGridTables();

}  // namespace reports
