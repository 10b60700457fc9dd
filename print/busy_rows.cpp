/*
 * Both public counts check the index against the row-start table, then pass the element's first
 * row and row count from the working timetable's base tables to one shared scan of a single cell.
 */
#include "print/busy_rows.h"

#include "model/model.h"

namespace print {
namespace {

int CountBusyRows(int kind, int element, int firstRow, int rows, int day, int period) {
  if (firstRow == 0) return 0;
  // With 6 periods a day, day 2 and period 3 give cell 15 of each row.
  const int cell = day * model::PeriodsPerDay() + period;
  int busy = 0;
  for (int r = 0; r < rows; ++r) {
    // The element's rows are consecutive, so the first row plus r reaches each of them.
    const int unit = model::GetElementTimetableRow(kind, firstRow + r)[cell];
    if (unit > 0 && model::UnitHasElementForOutput(kind, element, unit)) ++busy;
  }
  return busy;
}

}  // namespace

int CountBusyGroupRows(int group, int day, int period) {
  const model::BaseTables& b = model::Working().base;
  if (group < 0 || static_cast<std::size_t>(group) >= b.multipleGroupRowStart.size()) return 0;
  return CountBusyRows(model::kGroups, group, b.multipleGroupRowStart[group], b.multipleGroupRowCount[group], day, period);
}

int CountBusyRoomRows(int room, int day, int period) {
  const model::BaseTables& b = model::Working().base;
  if (room < 0 || static_cast<std::size_t>(room) >= b.roomRowStart.size()) return 0;
  return CountBusyRows(model::kRooms, room, b.roomRowStart[room], b.roomRowsNeeded[room], day, period);
}

}  // namespace print
