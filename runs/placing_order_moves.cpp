/*
 * Rearranges the order in which units are placed, positions 1 to Units(), in place and without a
 * second list. The run's firstPending splits that order into a front part and a pending part, and
 * the functions keep the split and unplacedCount in step with what is really placed. Most moves
 * shift the entries in between, so these keep their relative order; the sort and the move to the
 * first pending position swap instead.
 */
#include "runs/placing_order_moves.h"

#include <algorithm>
#include <vector>

#include "files/run_parameter_block.h"
#include "generator/chain_walk.h"
#include "generator/generator.h"
#include "model/model.h"
#include "runs/f_fixed_cells.h"
#include "runs/place_change_state.h"
#include "runs/place_units.h"
#include "runs/run_shorthands.h"
#include "runs/unit_flags.h"
#include "runs/unplaced_marks.h"

namespace runs {
namespace {

constexpr int kMaxElementWeight = 31;
constexpr int kMaxRelationWeight = 7;

// Moves the entry at `from` to `to`, the entries between one place towards `from`.
void MoveEntry(int from, int to) {
  model::WordTable& order = Order();
  const std::int16_t unit = order[from];
  // The ranges overlap, so the copy direction matters: moving 5 to 2 shifts 2..4 up to 3..5 and
  // must start from the back.
  if (from > to) {
    std::copy_backward(order.begin() + to, order.begin() + from, order.begin() + from + 1);
  } else if (from < to) {
    std::copy(order.begin() + from + 1, order.begin() + to + 1, order.begin() + from);
  }
  order[to] = unit;
}

// Its rooms, teachers and groups and the other units of its chain.
int ElementsOf(int unit) {
  int groups = 0;
  int teachers = 0;
  int rooms = 0;
  model::CountUnitElements(unit, &groups, &teachers, &rooms, 1);
  int chain = 0;
  generator::ForEachChainUnit(unit, [&](int) { ++chain; });
  // The chain walk also visits the unit itself, hence the -1.
  return groups + teachers + rooms + chain - 1;
}

int Weight(int unit) {
  // Relations are capped at 7, below one element step of 8, so they only decide between equal
  // element counts: 5 elements with 9 relations give 47, 6 elements with none 48.
  return 8 * std::min(kMaxElementWeight, ElementsOf(unit)) + std::min(kMaxRelationWeight, model::CountUnitRelations(unit));
}

}  // namespace

int MovableRangeStart() { return model::PlacementRunCounts().firstPlaced; }

bool IsMarkedUnplacedUnit(int unit) { return !model::IsUnitInvalid(unit) && HasUnplacedMark(unit); }

int CompactPlacingOrder() {
  generator::RunState& run = generator::Run();
  bool moved = false;
  for (int p = run.firstPending; p <= Units(); ++p) {
    if (!IsPlaced(Order()[p])) continue;
    // The shift leaves an already checked unplaced entry at p, so the loop can go on with p + 1.
    MoveEntry(p, run.firstPending);
    ++run.firstPending;
    --run.unplacedCount;
    moved = true;
  }
  int end = run.firstPending;
  for (int p = run.firstPending; p <= Units(); ++p) {
    if (!IsMarkedUnplacedUnit(Order()[p])) continue;
    MoveEntry(p, end);
    ++end;
  }
  if (moved && PlaceChange().fFixedListExists) ReleaseFinishedGroupCells();
  return end;
}

int PullChainBehind(int k) {
  const int a = Order()[k];
  if ((model::UnitRunFlagsInWorkingTimetable(a) & kChainMember) || IsPlaced(a)) return k;
  generator::ForEachChainUnit(a, [&](int b) {
    if (b == a) return;
    for (int p = k + 1; p <= Units(); ++p) {
      if (Order()[p] != b) continue;
      MoveEntry(p, k + 1);
      // The captured k advances, so the next member lands behind this one: with k = 4 and two
      // members found they take 5 and 6, and 6 is returned. Members standing before k stay there.
      ++k;
      break;
    }
  });
  return k;
}

void CountUnplacedToEnd() {
  generator::RunState& run = generator::Run();
  const int start = MovableRangeStart();
  run.unplacedCount = 0;
  // Going downwards, the shift only brings entries already seen to p. The unplaced units end up
  // reversed: A b C d, with b and d unplaced, becomes A C d b.
  for (int p = Units(); p >= start; --p) {
    if (IsPlaced(Order()[p])) continue;
    ++run.unplacedCount;
    MoveEntry(p, Units());
  }
  // Stays one past the last position when nothing is pending, so loops from firstPending do not
  // run.
  run.firstPending = Units() + 1;
  for (int p = start; p <= Units(); ++p) {
    if (IsPlaced(Order()[p])) continue;
    run.firstPending = p;
    break;
  }
}

void SortPendingByWeight() {
  generator::RunState& run = generator::Run();
  model::WordTable& order = Order();
  std::vector<int> weight(static_cast<std::size_t>(Units() + 1), 0);
  for (int p = run.firstPending; p <= Units(); ++p) weight[order[p]] = Weight(order[p]);
  for (int p = run.firstPending; p < Units(); ++p) {
    int best = p;
    for (int q = p + 1; q <= Units(); ++q) {
      if (weight[order[q]] > weight[order[best]]) best = q;
    }
    if (best != p) std::swap(order[p], order[best]);
  }
}

int CountDifficultUnitsAboveElementLimit() {
  const int limit = files::RunInt8(files::RunByte::MinElements);
  int count = 0;
  for (int p = generator::Run().firstPending; p <= Units(); ++p) {
    const int unit = Order()[p];
    if (!IsPlaced(unit) && HasUnplacedMark(unit) && ElementsOf(unit) > limit) ++count;
  }
  return count;
}

void MoveUnitToFirstPending(int unit) {
  generator::RunState& run = generator::Run();
  if (IsPlaced(unit)) return;
  // A unit already at the first pending position, or before it, is left where it is.
  for (int p = run.firstPending + 1; p <= Units(); ++p) {
    if (Order()[p] != unit) continue;
    std::swap(Order()[p], Order()[run.firstPending]);
    return;
  }
}

}  // namespace runs
