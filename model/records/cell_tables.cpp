/*
 * Keeps the one-byte-per-cell tables aligned when the number of periods in a day changes, since
 * every cell number after the first day then shifts. The new number is read from the parameters
 * and the old one comes from the caller. Each table is re-laid in place, day by day from the
 * front.
 */
#include "model/records/cell_tables.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "model/records/model_header.h"
#include "model/records/model_state.h"
#include "model/records/parameter_block.h"

namespace model {
namespace {

// One table of `days` days of oldPeriods cells re-laid to newPeriods cells a
// day, the cells opened or dropped at `position` of each day.
void Relay(std::uint8_t* table, int days, int position, int oldPeriods, int newPeriods) {
  int cells = days * oldPeriods;
  int at = std::clamp(position, 0, oldPeriods);
  for (int day = 0; day < days; ++day) {
    if (newPeriods > oldPeriods) {
      const int grow = newPeriods - oldPeriods;
      // Stops before the table would overflow; days already re-laid stay so.
      if (cells + grow > kCellTableBytes) return;
      std::memmove(table + at + grow, table + at, static_cast<std::size_t>(cells - at));
      std::memset(table + at, 0, static_cast<std::size_t>(grow));
      cells += grow;
    } else {
      const int shrink = oldPeriods - newPeriods;
      if (at + shrink > cells) return;
      std::memmove(table + at, table + at + shrink, static_cast<std::size_t>(cells - at - shrink));
      cells -= shrink;
    }
    // Earlier days already have the new length. With 3 periods growing to 4 at position 1, day 0
    // opens cell 1 and day 1 opens cell 5.
    at += newPeriods;
  }
}

}  // namespace

void ResizeCellTables(int position, int oldPeriods) {
  const int newPeriods = PeriodsPerDay();
  if (newPeriods == oldPeriods || oldPeriods <= 0 || oldPeriods > kMaxPeriods) return;
  const int days = DayCount();
  Relay(Model().header.data() + kCellChoiceMarksOffset, days, position, oldPeriods, newPeriods);
  for (int offset : kParameterCellTableOffsets) Relay(Parameters() + offset, days, position, oldPeriods, newPeriods);
}

std::array<std::uint8_t, kCellTableBytes>& MixedClassesCellTable() {
  static std::array<std::uint8_t, kCellTableBytes> table{};
  return table;
}

}  // namespace model
