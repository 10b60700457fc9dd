/*
 * Keeps the change search's bookkeeping in the shared run and placement state: a depth, one mark
 * per unit and, for each depth, a copy of the step counters. The reset sets the depth, flags and
 * marks but leaves the counter copies alone, so a restore is meaningful only after a save at the
 * same depth.
 */
#include "generator/search_state.h"

#include <algorithm>
#include <cstdint>

#include "generator/chain_walk.h"
#include "generator/engine_tables.h"
#include "generator/run_state.h"

namespace generator {

void ResetChangeSearch() {
  RunState& run = Run();
  run.searchDepth = -1;
  run.searchClean = true;
  run.failedSteps = 0;
  model::ByteTable& marks = Placement().searchMarks;
  std::fill(marks.begin(), marks.end(), static_cast<std::uint8_t>(model::kSearchUntouched));
}

int SearchMark(int unit) { return At(Placement().searchMarks, unit, model::kSearchUntouched); }

void SetSearchMark(int unit, int mark) {
  model::ByteTable& marks = Placement().searchMarks;
  if (unit >= 0 && static_cast<std::size_t>(unit) < marks.size()) marks[unit] = static_cast<std::uint8_t>(mark);
}

// The walk's callback cannot end the walk, so the marked flag turns the remaining visits into
// no-ops. With members A, B and C and A already moved, this call marks B and leaves C.
void MarkUnitMoved(int unit) {
  bool marked = false;
  ForEachChainUnit(unit, [&](int member) {
    if (marked || SearchMark(member) == model::kSearchMoved) return;
    SetSearchMark(member, model::kSearchMoved);
    marked = true;
  });
}

void SaveStepCountersAt(int depth) {
  std::vector<model::SavedStepCounters>& saved = Placement().savedStepCounters;
  if (depth < 0 || static_cast<std::size_t>(depth) >= saved.size()) return;
  const RunState& run = Run();
  model::SavedStepCounters& s = saved[depth];
  // The counters are narrowed to 16 bits, so only values in that range come back unchanged.
  s.firstBudget = static_cast<std::int16_t>(run.levelTwoBudgets[0]);
  s.secondBudget = static_cast<std::int16_t>(run.levelTwoBudgets[1]);
  s.teachersOverLimit = static_cast<std::int16_t>(run.gapLimitTotal);
  s.searchClean = run.searchClean ? 1 : 0;
}

void RestoreStepCountersFrom(int depth) {
  const std::vector<model::SavedStepCounters>& saved = Placement().savedStepCounters;
  if (depth < 0 || static_cast<std::size_t>(depth) >= saved.size()) return;
  RunState& run = Run();
  const model::SavedStepCounters& s = saved[depth];
  run.levelTwoBudgets[0] = s.firstBudget;
  run.levelTwoBudgets[1] = s.secondBudget;
  run.gapLimitTotal = s.teachersOverLimit;
  run.searchClean = s.searchClean != 0;
}

}  // namespace generator
