/*
 * Tries to bring one of a teacher's classes into a wanted cell, or to move a class anywhere when
 * no target is given. GapMove checks the flags and starts a Move, which walks the week from a
 * random cell, picks the teacher's movable units and makes one attempt after another until one
 * ends the walk or the cells or the budget run out. Before each attempt the gap allowances go into
 * the engine's shared run state, so they must be written before the search starts.
 */
#include "runs/gap_moves.h"

#include <algorithm>
#include <array>

#include "generator/chain_walk.h"
#include "generator/generator.h"
#include "model/model.h"
#include "model/records/condition_words.h"
#include "model/working/occupancy.h"
#include "runs/chain_leader_cell.h"
#include "runs/change_search.h"
#include "runs/gap_move_variants.h"
#include "runs/gap_panel.h"
#include "runs/place_units.h"
#include "runs/run_panel.h"
#include "runs/run_shorthands.h"
#include "runs/timetable_changed.h"
#include "services/random.h"

namespace runs {
namespace {

constexpr int kNoPreTest = 255;       // word 85: the budget that also switches the target pre-test off
constexpr int kMoveTimetable = 8;     // the routine that moves the whole timetable
constexpr int kGlobalRoutine = 1;     // the routine with one global allowance
constexpr int kGainingAllowance = 257;
constexpr int kPreTestLevel = 3;      // the highest code a target may have

// When the day is not split in two, each period belongs to half 0; otherwise half 1 begins at
// dayHalfRanges[2], that period included.
int HalfOf(int period) {
  const model::DerivedDayTables& t = model::DayTables();
  return t.dayHalfCount == 2 && period >= t.dayHalfRanges[2] ? 1 : 0;
}

// The target cell passes for the unit: taken out, the one cell evaluated at
// level 0, put back where it stood.
bool TargetPasses(int unit, int target) {
  int entry = unit;
  const int cell = generator::RemoveUnit(entry);
  std::array<std::uint8_t, 256> codes{};
  generator::EvaluatePossibleSlots(unit, codes.data(), model::kNoCell, target, 1, 0, 0, nullptr);
  // A unit that stood nowhere before the test has no cell to return to and stays unplaced.
  if (cell != model::kNoCell) generator::PlaceUnit(entry, cell);
  return codes[static_cast<std::size_t>(target)] <= kPreTestLevel;
}

// Hands the allowances of one move to the engine.
void HandOverAllowance(int teacher, int edge) {
  generator::RunState& run = generator::Run();
  const int routine = run.gapRemovalMode;
  run.placingLevel = 0;
  run.placingPhase = 0;
  // Writing the whole table again keeps an allowance of an earlier move from carrying over. The
  // extra element lets teacher numbers, which start at 1, serve as indexes.
  run.teacherExtraGaps.assign(static_cast<std::size_t>(model::ElementCountOfKind(model::kTeachers)) + 1,
                              static_cast<std::int16_t>(routine == kMoveTimetable ? kGainingAllowance : 0));
  run.repairedPenalty = edge;
  // This routine leaves early: each teacher keeps the 257 given above, and the shared pool is not
  // written.
  if (routine == kMoveTimetable) {
    const bool unplaced = run.unplacedCount > 0;
    if (unplaced || Word(model::kWordMoveTimetableCycle) == 0) run.placingPhase = 2;
    run.placingLevel = unplaced || PlacingSelectionActive() ? 1 : 0;
    return;
  }
  // The global routine gets a pool of 1 for an edge class and 0 for an inner one; the others get
  // the configured maximum negated, so 3 becomes -3.
  run.sharedGapPool = routine == kGlobalRoutine ? edge : -Word(model::kWordGlobalRemovalMaxGaps);
  run.teacherExtraGaps[static_cast<std::size_t>(teacher)] = static_cast<std::int16_t>(-edge);
}

// The walk of one move: its passes, budget and the answer once a move counted.
class Move {
 public:
  Move(int teacher, int target, int flags) : teacher_(teacher), target_(target), flags_(flags) {}

  // Edge classes are tried in the first pass and inner ones in the second, each pass with a fresh
  // budget. Without a target each class counts as an edge class, so a second pass would find
  // nothing to try.
  int Run() {
    const int cells = model::Working().cellsPerWeek;
    const int start = services::RandomBelow(cells);
    const int passes = generator::Run().gapRemovalMode < Word(model::kWordNoRecomposeRoutine) ? 2 : 1;
    for (pass_ = 0; pass_ < passes; ++pass_) {
      budget_ = Word(model::kWordGapMoveAttempts);
      for (int i = 0; i < cells && !passOver_; ++i) {
        // The walk wraps: with 30 cells and a start of 28 it visits 28, 29, 0, 1 and so on, each
        // cell once.
        if (TryCell((start + i) % cells)) return 1;
      }
      passOver_ = false;
    }
    // A move may have counted without ending the walk, and the answer is then still 1.
    return moved_;
  }

 private:
  // True when the move is over with a counted move.
  bool TryCell(int cell) {
    const int unit = TeacherRow(teacher_)[cell];
    if (unit <= 0 || (model::UnitRunFlagsInWorkingTimetable(unit) & model::kRunFixCode) != 0) return false;
    const int periods = model::PeriodsPerDay();
    const ChainExtent e = ChainPeriodExtent(unit);
    const generator::HalfDayWindow w = generator::TeacherWindow(teacher_, cell / periods, HalfOf(cell % periods));
    // The whole chain's extent is compared with the window, so a double class touching the
    // window's end with either period is an edge class.
    const bool edge = target_ == kNoGapTarget || e.lowest == w.first || e.highest == w.last;
    if (edge != (pass_ == 0)) return false;
    const bool preTest = Word(model::kWordGapMoveAttempts) != kNoPreTest;
    // A unit that is its own successor has no chain and can go to the target directly. Without a
    // target, a chain is also handed over as it is, since there is no cell to fit its members to.
    if (target_ == kNoGapTarget || model::NextUnitInChainUnchecked(unit) == unit) {
      if (target_ != kNoGapTarget && preTest && !TargetPasses(unit, target_)) return false;
      const bool over = Attempt(unit, target_, edge);
      if (budget_ <= 0) passOver_ = true;
      return over;
    }
    const int day = target_ / periods;
    // Holds the unit the first member led to: -1 before there is one, -2 once the rest of the
    // chain is to be skipped. When a later member leads to that same unit, the attempts would
    // repeat.
    int first = -1;
    bool over = false;
    generator::ForEachChainUnit(unit, [&](int member) {
      if (over || first == -2) return;
      int toPlace = member;
      const int period = LeaderPeriodForChainMember(toPlace, target_ % periods, day, unit);
      if (first == toPlace) {
        first = -2;  // the cell is finished
        return;
      }
      if (first == -1) first = toPlace;
      if (period < 0) return;
      const int at = day * periods + period;
      if (preTest && !TargetPasses(toPlace, at)) return;
      over = Attempt(toPlace, at, edge);
      if (budget_ <= 0) first = -2;  // the chain's remaining members are skipped
    });
    return over;
  }

  // One change search, or one variant move; true when the move is over
  // with a counted move.
  bool Attempt(int unit, int at, bool edge) {
    generator::RunState& run = generator::Run();
    HandOverAllowance(teacher_, edge ? 1 : 0);
    const bool plain = flags_ == kPlainGapMove;
    const int r = plain ? StartGapChangeSearch(unit, at) : VariantGapMove(flags_, unit, at);
    --budget_;
    // A plain search answering 0 still counts if it changed the timetable; a variant must answer
    // above 0.
    if (!(r > 0 || (plain && r == 0 && TimetableChangedBySearch()))) return false;
    moved_ = 1;
    if (run.saveMode != 0 && run.unplacedCount > 0) {
      if (PlaceRemainingFast(model::Working().units)) generator::ResetGapMinima();
      run.placingPhase = 0;
    }
    // The totals are taken again after units were placed, so that the score drawn and the
    // improvement flags read below follow them.
    generator::TotalTeacherGaps();
    if (run.saveMode != 0) DrawScoreLine(kScoreColumn, kCurrentLine, 0);
    const int improved = model::Working().placement.minimaImprovedFlags;
    // In routine 0 a plain move of the first pass does not end the walk by itself: it needs an
    // improvement or an occupied target. Other routines stop at their first counted plain move.
    return (run.saveMode != 0 && improved != 0) || (improved & generator::kMinimumThreeImproved) ||
           (plain && (run.gapRemovalMode != 0 || pass_ == 1)) ||
           (target_ != kNoGapTarget && model::GetCellOccupant(model::kTeachers, teacher_, target_, 1) != 0);
  }

  int teacher_;
  int target_;
  int flags_;
  int pass_ = 0;
  int budget_ = 0;
  bool passOver_ = false;
  int moved_ = 0;
};

}  // namespace

int FindFreeWindowCell(int teacher, int cell, int count) {
  const int cells = model::Working().cellsPerWeek;
  const int periods = model::PeriodsPerDay();
  if (count <= 0 || cells <= 0 || cell < 0) return kNoFreeWindowCell;
  // No cell is looked at twice, even when the count exceeds the week.
  count = std::min(count, cells);
  for (int i = 0; i < count; ++i) {
    const int c = (cell + i) % cells;
    const int period = c % periods;
    const generator::HalfDayWindow w = generator::TeacherWindow(teacher, c / periods, HalfOf(period));
    if (period < w.first || period > w.last || model::IsNoClassPeriod(period)) continue;
    if (model::GetCellOccupant(model::kTeachers, teacher, c, 1) == 0) return c;
  }
  return kNoFreeWindowCell;
}

ChainExtent ChainPeriodExtent(int unit) {
  ChainExtent e;
  const int periods = model::PeriodsPerDay();
  // The chain walk cannot be broken off, so this flag makes it ignore later members, even placed
  // ones. If the first unit is unplaced, the extent stays at 48 and 0.
  bool stopped = false;
  generator::ForEachChainUnit(unit, [&](int member) {
    const int cell = model::UnitCellInWorkingTimetable(member);
    if (stopped || cell == model::kNoCell) {
      stopped = true;
      return;
    }
    e.lowest = std::min(e.lowest, cell % periods);
    e.highest = std::max(e.highest, cell % periods);
  });
  return e;
}

int GapMove(int teacher, int target, std::uint32_t, int flags) {
  // The flags are compared as whole values, not as bits: 6 is refused although 2 and 4 are both
  // known.
  const bool known = flags == kPlainGapMove || flags == kGapMoveDisplaced || flags == kGapMoveRelated ||
                     flags == kGapMoveExchange || flags == kGapMoveRelatedLocked;
  return known ? Move(teacher, target, flags).Run() : 0;
}

}  // namespace runs
