/*
 * Compares the working timetable's unit cells with a stored snapshot.
 */
#include "runs/timetable_changed.h"

#include <algorithm>

#include "model/model.h"

namespace runs {
namespace {

constexpr int kSearchStartSnapshot = 4;

}  // namespace

int TimetableChangedBySearch() {
  const model::ByteTable& cells = model::Working().base.unitCellTable;
  const std::uint8_t* start = model::GetTimetableSnapshot(kSearchStartSnapshot);
  // Without a snapshot or cells there is nothing to compare, and the answer is 0.
  if (start == nullptr || cells.empty()) return 0;
  return std::equal(cells.begin(), cells.end(), start) ? 0 : 1;
}

}  // namespace runs
