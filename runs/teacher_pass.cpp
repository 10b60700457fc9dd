/*
 * Runs one pass over the teachers, trying gap moves for one after another. RunTeacherPass picks
 * the next teacher with ChoosePosition, swaps it into place in the visit order and hands it to
 * WorkTeacher, which walks the week's cells from a random start. After a move, Restarts compares
 * the improvement flags and the gap total with the cycle's start and can end the whole pass early.
 * GapRunState carries the visit order and the alternating choice rule from one pass to the next.
 */
#include "runs/teacher_pass.h"

#include <algorithm>

#include "generator/generator.h"
#include "model/model.h"
#include "model/records/condition_words.h"
#include "runs/gap_moves.h"
#include "runs/gap_panel.h"
#include "runs/run_frame.h"
#include "runs/run_panel.h"
#include "runs/run_shorthands.h"
#include "services/random.h"

namespace runs {
namespace {

constexpr int kCyclesBeforeUntargeted = 11;  // cycles without change before a move without target

bool Touched(int teacher) { return model::TableValue(generator::Run().touchedTeachers, teacher, 0) != 0; }

// The position from p on whose teacher has the most gaps, by the rule.
int MostGapsFrom(const std::vector<std::uint16_t>& order, int p, bool touchedOnly) {
  // Stays -1 when no touched teacher is left from p on. Among touched teachers the first of equals
  // wins; otherwise each later tie replaces the best on a coin flip, which favours later
  // positions.
  int best = -1;
  for (int q = p; q < static_cast<int>(order.size()); ++q) {
    const int t = order[static_cast<std::size_t>(q)];
    if (touchedOnly && !Touched(t)) continue;
    if (best < 0 || Gaps(t) > Gaps(order[static_cast<std::size_t>(best)])) {
      best = q;
    } else if (!touchedOnly && Gaps(t) == Gaps(order[static_cast<std::size_t>(best)]) && services::RandomBelow(2) != 0) {
      best = q;
    }
  }
  return best;
}

// Position 1 skips the touched teachers outside the last recompose steps, because the pass has
// just cleared their flags. The random rule draws only from the unvisited rest: with 10 entries
// and p = 4 it gives 4 to 9.
int ChoosePosition(const GapRunState& g, int p, bool randomRule) {
  const int teachers = static_cast<int>(g.visitOrder.size());
  if (!g.timed && g.routine > 1 && (p > 1 || g.InLastRecomposeSteps())) {
    const int q = MostGapsFrom(g.visitOrder, p, true);
    if (q >= 0) return q;
  }
  if (randomRule) return p + services::RandomBelow(teachers - p);
  return MostGapsFrom(g.visitOrder, p, false);
}

// Teacher 0 means that no teacher is being worked. The threshold is the gap count at this call and
// does not follow later moves.
void SetWorkedTeacher(int teacher) {
  generator::RunState& run = generator::Run();
  run.repairedTeacher = teacher;
  run.repairFlag = teacher > 0;
  run.extraGapThreshold = teacher > 0 ? Gaps(teacher) : 0;
}

// The restart rules after a move; true when the cycle restarts at once.
bool Restarts(const GapRunState& g) {
  // A timed run restarts only for a new minimum III. Otherwise any improved minimum restarts, and
  // so does a total beyond the slack: from a start of 40 with slack 3, 43 goes on and 44 restarts.
  // Negative slack counts as 0.
  const model::PlacementTables& p = model::Working().placement;
  if (g.timed) return (p.minimaImprovedFlags & generator::kMinimumThreeImproved) != 0;
  if (p.minimaImprovedFlags != 0) return true;
  const std::uint32_t total = p.gapScoreboard.total;
  if (g.routine == kMoveTimetableRoutine && Word(model::kWordMoveTimetableCycle) != 0) {
    return total > g.cycleStartTotal + static_cast<std::uint32_t>(std::max(Word(model::kWordMoveTimetableMaxGaps), 0));
  }
  if (g.routine >= 1 && g.routine <= 7) {
    return total > g.cycleStartTotal + static_cast<std::uint32_t>(std::max(Word(model::kWordGlobalRemovalMaxGaps), 0));
  }
  return false;
}

// The target cells of one teacher; true when the cycle restarts.
bool WorkTeacher(GapRunState& g, int teacher) {
  const int cells = model::Working().cellsPerWeek;
  const int c0 = services::RandomBelow(cells);
  int c = c0;
  int tries = 0;
  const generator::RunState& run = generator::Run();
  while (true) {
    // A teacher already within the maximum needs no target cell, so one move without target is
    // tried instead.
    if (!g.timed && g.routine == kMoveTimetableRoutine && run.gapMode != 0 && Word(model::kWordMoveTimetableCycle) == 0 &&
        MaximumGaps(teacher) < kNoMaximumGaps && Gaps(teacher) <= MaximumGaps(teacher)) {
      c = kNoGapTarget;
      SetWorkedTeacher(0);
    }
    if (c != kNoGapTarget) {
      // Counts the cells left before the walk is back at c0: with 30 cells, c0 = 10 and c = 13, 27
      // remain. At the start the formula would give 0, hence the separate case.
      const int count = c == c0 ? cells : (c0 - c + cells) % cells;
      c = FindFreeWindowCell(teacher, c, count);
      if (c == kNoFreeWindowCell) {
        const bool stuck = g.cyclesWithoutChange >= kCyclesBeforeUntargeted;
        if ((!g.timed && tries > 0) || !stuck) return false;
        c = kNoGapTarget;
      }
    }
    const int r = GapMove(teacher, c, g.cycleStartTotal, kPlainGapMove);
    if (g.timed) SaveStepSnapshot();
    // A timed run tests for a restart even when the move reports no success.
    if (r > 0 || g.timed) {
      if (r > 0 && !g.timed) CountCycleMove(g);
      if (Restarts(g)) return true;
      if (r > 0 && g.routine > Word(model::kWordAdjustmentRoutines)) return false;
    }
    if (c == kNoGapTarget) return false;
    c = (c + 1) % cells;
    // The test comes after the move, so a limit of 0 or 1 still allows one attempt.
    if (c == c0 || ++tries >= Word(model::kWordGapRemovalAttempts)) return false;
  }
}

}  // namespace

void GapRunState::ResetVisitOrder() {
  const int teachers = model::ElementCountOfKind(model::kTeachers);
  visitOrder.assign(static_cast<std::size_t>(std::max(teachers, 1)), 0);
  for (int t = 0; t < teachers; ++t) visitOrder[static_cast<std::size_t>(t)] = static_cast<std::uint16_t>(t);
}

PassEnd RunTeacherPass(GapRunState& g) {
  generator::BuildTeacherWindows();
  SaveStepSnapshot();
  generator::RunState& run = generator::Run();
  // Routine 0 and the last recompose steps keep the marks of earlier removals.
  if (g.routine != 0 && !g.InLastRecomposeSteps()) std::fill(run.touchedTeachers.begin(), run.touchedTeachers.end(), 0);
  bool randomRule = false;
  if (g.timed && g.routine == kMoveTimetableRoutine) {
    randomRule = true;
  } else if (g.routine != 2 && g.routine != kMoveTimetableRoutine) {
    randomRule = g.randomRule[static_cast<std::size_t>(g.routine)];
    // Flipping the stored rule makes the routine's passes alternate between random choice and most
    // gaps.
    g.randomRule[static_cast<std::size_t>(g.routine)] = !randomRule;
  }
  if (g.visitOrder.size() != static_cast<std::size_t>(model::ElementCountOfKind(model::kTeachers))) g.ResetVisitOrder();
  const int teachers = static_cast<int>(g.visitOrder.size());
  for (int p = 1; p < teachers; ++p) {
    const int q = ChoosePosition(g, p, randomRule);
    // Positions below p hold the teachers already worked, so the swap gives each teacher one turn
    // per pass; entry 0 is never moved.
    std::swap(g.visitOrder[static_cast<std::size_t>(p)], g.visitOrder[static_cast<std::size_t>(q)]);
    const int teacher = g.visitOrder[static_cast<std::size_t>(p)];
    SetWorkedTeacher(teacher);
    if (WorkTeacher(g, teacher)) return PassEnd::kRestart;
  }
  SetWorkedTeacher(0);
  return PassEnd::kDone;
}

}  // namespace runs
