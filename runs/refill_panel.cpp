/*
 * Repaints the complete panel of a refill or preference reduction run from the search's shared
 * state and the engine's run state. The gap record is the switch between the two: with it the
 * worked teacher and the three minima are drawn, without it those rows are left out. The small
 * functions redraw single parts when the worked minimum or teacher changes during a run.
 */
#include "runs/refill_panel.h"

#include "generator/generator.h"
#include "model/model.h"
#include "runs/gap_panel.h"
#include "runs/panel_lines.h"
#include "runs/panel_items.h"
#include "runs/panel_state_lines.h"
#include "runs/panel_surface.h"
#include "runs/place_change_panel.h"
#include "runs/place_change_state.h"
#include "runs/preference_reduction.h"
#include "runs/preference_take_outs.h"
#include "runs/run_frame.h"
#include "runs/run_panel.h"

namespace runs {
namespace {

constexpr int kStrFirstMinimum = 702;  // "Mín.I" .. "Mín.III"
constexpr int kRefillDividerQuarters = 43;  // 10.75 lines

}  // namespace

void DrawMinimumLabels(int minimum) {
  for (int i = 0; i < 3; ++i) {
    DrawPanelText(kStrFirstMinimum + i, kRefillFirstMinimumLine + 2 * i, 0, i == minimum ? kStyleHighlight : kStyleNormal);
  }
}

// Zero or a negative number means no teacher is worked on and clears the repair flag. The run
// state is set before the item is drawn.
void ShowWorkedTeacher(int teacher) {
  generator::RunState& run = generator::Run();
  run.repairedTeacher = teacher;
  run.repairFlag = teacher > 0;
  DrawPanelItem(kItemWorkedTeacher, kStyleNormal);
}

int PaintRefillPanel(const GapRunState* g, int minimum) {
  PlaceChangeState& s = PlaceChange();
  DrawPanelItem(kItemShowConditions, kStyleNormal);
  DrawPanelText(kStrRoutineDone, s.routineLine, 0, kStyleNormal);
  // A phase name of 0 means no phase is set, so nothing is drawn.
  if (s.phaseName != 0) DrawPhaseName(s.phaseName);
  for (int id : {kItemMove, kItemRefillMove, kItemRefillRounds, kItemSave, kItemOneMoreGap, kItemChangeQuit}) {
    DrawPanelItem(id, kStyleNormal);
  }
  DrawMaxGapsLine();
  // The five digits are separate items with consecutive ids starting at kItemFirstTries.
  for (int digit = 0; digit < 5; ++digit) DrawPanelItem(kItemFirstTries + digit, kStyleNormal);
  if (g != nullptr) {
    for (int id : {kItemWorkedTeacher, kItemLowerMinima}) DrawPanelItem(id, kStyleNormal);
    DrawMinimumLabels(minimum);
    for (int i = 0; i < 3; ++i) {
      const int line = kRefillFirstMinimumLine + 2 * i;
      // Score lines count the minima from 1, while the cycle array and the label index count from
      // 0.
      DrawScoreLine(kScoreColumn, line, i + 1);
      DrawPanelNumber(static_cast<unsigned>(g->minimumCycle[static_cast<std::size_t>(i)]), line, kCycleColumn);
      DrawSecondsSince(g->startTime, line, kTimeColumn);
    }
  }
  DrawSaveLine(GoverningSaveState());
  DrawTimeLine(kTimeLine, 0, 0);
  DrawUnplacedCountLine(0, true);
  DrawUnitCounts();
  // The column where this label ends is kept, because the step count goes there and the caller
  // gets it back for the search.
  const int column = DrawPanelText(kStrSteps, kCounterLine, 0, kStyleNormal);
  DrawPanelNumber(static_cast<unsigned>(s.counters[kStepCounter]), kCounterLine, column);
  // RefillRun sets the pass code to 0 before its first paint, so the pass line and refill counter
  // appear only once a pass has begun.
  if (s.passCode != 0) {
    RedrawPassLine();
    DrawRunCounter(kRefillCounter);
  }
  DrawRunCounter(kStartCounter);
  if (g != nullptr) DrawFailedWrites(static_cast<int>(g->failedWrites.size()));
  if (generator::Run().runMode == kRunReducePreferences && (ReductionMask() & kReduceRoomsToo) != 0) DrawAssignedRooms();
  Panel().HorizontalLine(kRefillDividerQuarters);
  DrawMovingGapScore();
  DrawUnitLine(generator::Run().lastUnitShown);
  return column;
}

}  // namespace runs
