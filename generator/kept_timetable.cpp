/*
 * Compares the whole UnitCellTable byte by byte with snapshot k, and reports no difference when
 * that snapshot is null or saveMode is 0.
 */
#include "generator/kept_timetable.h"

#include <algorithm>

#include "generator/engine_tables.h"
#include "generator/run_state.h"
#include "model/model.h"

namespace generator {

int DiffersFromKeptTimetable(int k) {
  if (Run().saveMode == 0) return 0;
  const std::uint8_t* kept = model::GetTimetableSnapshot(k);
  const model::ByteTable& cells = Base().unitCellTable;
  return kept != nullptr && !std::equal(cells.begin(), cells.end(), kept) ? 1 : 0;
}

}  // namespace generator
