/*
 * Keeps the placing order split in two, placed units before the first pending position and the
 * rest from it on, and offers a quick placing built on that split. The quick walk compacts the
 * order at each position, then gives an unplaced unit's chain leader up to two random placings. A
 * success saves the step snapshot and compacts again, so later positions see the new order.
 */
#include "runs/place_units.h"

#include "generator/generator.h"
#include "model/model.h"
#include "runs/f_fixed_cells.h"
#include "runs/place_change_search.h"
#include "runs/place_change_state.h"
#include "runs/placing_moves.h"
#include "runs/run_frame.h"
#include "runs/run_panel.h"
#include "runs/run_poll.h"
#include "runs/run_shorthands.h"
#include "runs/unplaced_marks.h"

namespace runs {
namespace {

// The leading unit of the chain at the position, placed once in a random
// possible cell at the run's current level.
bool TryOnce(int leader) { return PlaceAtRandomCell(leader, kNoExcludedCell, kPushAsideLevel, 0) >= 0; }

void AfterSuccess(int position) {
  SaveStepSnapshot();
  CompactPlacedUnits(position);
}

}  // namespace

int CompactPlacedUnits(int position) {
  // The unit at the position gates the whole step: while it has no cell, nothing is moved, even if
  // others were placed. Otherwise the result is 1 when no unit had to move and 2 when at least one
  // did.
  if (model::UnitCellInWorkingTimetable(UnitAt(position)) == model::kNoCell) return 0;
  generator::RunState& run = generator::Run();
  model::WordTable& order = Order();
  const int last = model::Working().units;
  int result = 1;
  for (int p = run.firstPending; p <= last; ++p) {
    const std::int16_t unit = order[p];
    if (model::UnitCellInWorkingTimetable(unit) == model::kNoCell) continue;
    --run.unplacedCount;
    // Shifting instead of swapping keeps the pending units in their order. With A B C D, first
    // pending position 2 and C and D placed, the steps give A C B D, then A C D B, and the first
    // pending position ends at 4.
    for (int q = p; q > run.firstPending; --q) order[q] = order[q - 1];
    order[run.firstPending] = unit;
    ++run.firstPending;
    result = 2;
  }
  if (result == 2 && PlaceChange().fFixedListExists) ReleaseFinishedGroupCells();
  // Outside Poner/Cambiar and its phases this only redraws the unplaced count.
  RecordBestTimetable();
  return result;
}

int PlaceOneFast(int position) {
  // A unit that already stands gives 0, the same result as a failed placing.
  if (CompactPlacedUnits(position) != 0) return 0;
  generator::RunState& run = generator::Run();
  ResetStepCounters(1);
  model::MarkDataModified();
  const int leader = model::LeadingUnitOfChain(UnitAt(position));
  int result = 0;
  if (TryOnce(leader)) {
    AfterSuccess(position);
    result = 1;
  } else {
    // This is the state a failed second try returns to.
    SaveStepSnapshot();
    run.currentUnit = 0;
    ResetStepCounters(2);
    if (TryOnce(leader)) {
      AfterSuccess(position);
      result = 1;
    } else {
      RestoreStepSnapshot();
      run.currentUnit = leader;
    }
  }
  ResetStepCounters(1);
  return result;
}

int PlaceRemainingFast(int last) {
  if (generator::Run().unplacedCount < 1) return 0;
  int placed = 0;
  for (int position = generator::Run().firstPending; position <= last; ++position) {
    PollOrStop();
    // A failure does not end the walk; the result is 1 once any position succeeded.
    placed |= PlaceOneFast(position);
  }
  return placed;
}

void ClearDifficultMarksOfChain(int unit, int threshold) {
  generator::RunState& run = generator::Run();
  int member = unit;
  for (int step = 0; step < model::kMaxChainUnits; ++step) {
    // A unit beyond the attempts table counts as never tried, so its mark stays. The counts
    // themselves are only read here.
    const int attempts = static_cast<std::size_t>(member) < run.attempts.size() ? run.attempts[member] : 0;
    if (attempts > threshold) {
      if (run.difficultCount > 0) --run.difficultCount;
      ClearUnplacedMark(member);
      if (run.difficultLineShown) DrawUnplacedCountLine(1, true);
    }
    member = model::NextUnitInChainUnchecked(member);
    if (member == unit) break;
  }
}

}  // namespace runs
