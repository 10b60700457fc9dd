#pragma once
// Bounded reads of the working timetable's tables for the reports: an index
// outside a table (or a table not built) reads as `none`.
#include <cstddef>

namespace reports {

template <typename Table>
int TableValue(const Table& table, int index, int none = 0) {
  return index >= 0 && static_cast<std::size_t>(index) < table.size() ? table[static_cast<std::size_t>(index)] : none;
}

}  // namespace reports
