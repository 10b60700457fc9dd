/*
 * Compares the live unit cell table byte for byte with a kept snapshot when the run saves results.
 */
#include "generator/stored_minima.h"

#include <algorithm>

#include "generator/engine_tables.h"
#include "generator/run_state.h"
#include "model/model.h"

namespace generator {

int DiffersFromStoredMinimum(int k) {
  if (Run().saveMode == 0) return 0;
  const std::uint8_t* stored = model::GetTimetableSnapshot(k);
  const model::ByteTable& cells = Base().unitCellTable;
  // A null snapshot counts as no difference.
  return stored != nullptr && !std::equal(cells.begin(), cells.end(), stored) ? 1 : 0;
}

}  // namespace generator
