#include "runs/timed_gap_phase.h"

#include "files/run_parameter_block.h"
#include "generator/generator.h"
#include "model/model.h"
#include "model/records/condition_words.h"
#include "platform/os.h"
#include "runs/gap_run_state.h"
#include "runs/place_change_panel.h"
#include "runs/place_change_state.h"
#include "runs/run_frame.h"
#include "runs/run_panel.h"
#include "runs/run_shorthands.h"
#include "runs/teacher_pass.h"
#include "services/random.h"

namespace runs {
namespace {

constexpr int kBestSnapshot = 2;  // minimum III
constexpr int kArmedCycles = 3;

// The routine of the next cycle: "Mover horario" when its cycles are due,
// routine 0 after a lowering or another routine, else by word 64 (the
// sequence only runs routine 0; the other kinds draw at random, going back
// to minimum III while armed cycles remain).
int ChooseTimedRoutine(GapRunState& g, int& armed) {
  const model::GapScoreboard& s = Score();
  const bool lowered = s.total < g.cycleStartTotal || (s.total == g.cycleStartTotal && s.packed < g.cycleStartScore);
  if (s.total != g.cycleStartTotal || s.packed != g.cycleStartScore) g.cyclesWithoutChange = 0;
  ++g.cyclesWithoutChange;
  ++g.moveCounter;
  const int moveCycle = model::Condition(model::kWordMoveTimetableCycle) & kCycleMask;
  if (moveCycle != 0 && g.moveCounter > moveCycle) {
    g.moveCounter = 0;
    return kMoveTimetableRoutine;
  }
  if (lowered || g.lastRoutine != 0 || model::Condition(model::kWordIndefiniteRunKind) == kSequenceKind) return 0;
  const int r = services::RandomBelow(3);
  if (r != 0) return r - 1;
  if (armed > 0) {
    --armed;
    return kLastRecoverRoutine;
  }
  return services::RandomBelow(4) != 0 ? 2 : 3 + services::RandomBelow(2);
}

void RunTimedRoutine(GapRunState& g) {
  generator::Run().gapRemovalMode = g.routine;
  if (g.routine >= kFirstRecoverRoutine && g.routine <= kLastRecoverRoutine) {
    generator::RestoreTimetableSnapshot(kBestSnapshot);
    SaveStepSnapshot();
    generator::TotalTeacherGaps();
    ComputeTeacherGapLimits();
    return;
  }
  g.cycleStartTotal = Score().total;
  g.cycleStartScore = Score().packed;
  RunTeacherPass(g);
}

}  // namespace

void TimedGapPhase() {
  generator::RunState& run = generator::Run();
  PlaceChangeState& s = PlaceChange();
  const int seconds = files::RunInt32(files::RunInt::LowerGapsSeconds);
  if (seconds <= 0) return;
  const int variant = run.placingPhase;
  const int level = run.placingLevel;
  const int label = s.phaseName;
  const int teachers = model::ElementCountOfKind(model::kTeachers);
  GapRunState g;
  g.timed = true;
  g.ResetVisitOrder();
  g.routine = 1;  // so that the first cycle runs routine 0
  run.touchedTeachers.assign(static_cast<std::size_t>(teachers) + 1, 0);
  run.teacherExtraGaps.assign(static_cast<std::size_t>(teachers) + 1, 0);
  SaveStepSnapshot();
  generator::SaveTimetableSnapshot(kBestSnapshot);
  s.snapshotTwoHoldsResult = true;
  generator::ResetGapMinima();
  generator::TotalTeacherGaps();
  Improved() = 0;
  int armed = 0;
  const std::uint32_t start = platform::TickCount();
  for (;;) {
    // A new minimum III of the last cycle is kept before the end tests, so
    // that the timetable that ends the phase is the one it leaves.
    if (Improved() & generator::kMinimumThreeImproved) {
      generator::SaveTimetableSnapshot(kBestSnapshot);
      DrawGapScoreStatistics();
      armed = kArmedCycles;
    }
    Improved() = 0;
    if (platform::TickCount() - start > static_cast<std::uint32_t>(seconds) * 1000u || Score().total == 0) break;
    DrawPanelNumber((platform::TickCount() - start) / 1000u, kSecondsLine, kSecondsColumn);
    g.lastRoutine = g.routine;
    g.routine = ChooseTimedRoutine(g, armed);
    RunTimedRoutine(g);
  }
  generator::RestoreTimetableSnapshot(kBestSnapshot);
  SaveStepSnapshot();
  ClearPanelNumberBox(kSecondsLine, kSecondsColumn);
  run.gapRemovalMode = 0;
  run.repairedTeacher = -1;
  run.repairFlag = false;
  run.placingPhase = variant;
  run.placingLevel = level;
  if (label != 0) DrawPhaseName(label);
}

}  // namespace runs
