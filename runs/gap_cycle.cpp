/*
 * Runs the gap removal one cycle at a time: RunGapCycle answers requests, tries units without a
 * cell, records the minima the last cycle reached, tests for an end, then chooses a routine and
 * runs it. GapRunState carries the counters, the recompose step, the walk position and the
 * lowering clock from cycle to cycle, while RunControls holds switches and requests. A routine
 * leaves its improvement flags behind, and the next cycle turns them into snapshots and times
 * before the end tests read those times. LoadSequenceCounters has to fill the counters before the
 * sequence choice draws on them.
 */
#include "runs/gap_cycle.h"

#include <algorithm>
#include <cstdlib>

#include "files/run_parameter_fields.h"
#include "generator/generator.h"
#include "model/model.h"
#include "model/records/condition_words.h"
#include "platform/os.h"
#include "runs/change_search.h"
#include "runs/gap_move_variants.h"
#include "runs/gap_moves.h"
#include "runs/gap_minima_files.h"
#include "runs/gap_panel.h"
#include "runs/gap_run_state.h"
#include "runs/gap_settings.h"
#include "runs/panel_items.h"
#include "runs/panel_lines.h"
#include "runs/panel_surface.h"
#include "runs/place_change_search.h"
#include "runs/place_one_unit.h"
#include "runs/place_units.h"
#include "runs/run_controls.h"
#include "runs/run_frame.h"
#include "runs/run_panel.h"
#include "runs/run_poll.h"
#include "runs/run_shorthands.h"
#include "runs/teacher_pass.h"
#include "runs/timetable_changed.h"
#include "services/random.h"
#include "services/polling.h"

namespace runs {
namespace {

constexpr int kTwentyLoops = 0x4000;     // word 83: twenty loops of "Mover horario"
constexpr int kManualKind = 2;           // word 64 "Man."
constexpr int kPlaceHoursLabel = 17;     // string 710 + 17 "Poner horas"
constexpr int kPlaceChangeLabel = 18;    // string 710 + 18 "Poner/Cambiar"
constexpr std::uint32_t kWaitRedrawMs = 500;

void ReloadCounters(GapRunState& g, int from, int to) {
  for (int i = from; i <= to; ++i) g.counters[static_cast<std::size_t>(i)] = g.reload[static_cast<std::size_t>(i)];
}


// The minima are reset only when something was placed, as a fuller timetable starts the comparison
// afresh. The label stays in g.routine and becomes lastRoutine in the same cycle, so
// ChooseCycleRoutine then prefers routine 0 to the sequence or random choice.
void PeriodicPlaceUnplaced(GapRunState& g, int label) {
  DrawRoutineName(label, kStyleNormal);
  g.routine = label;  // the routine box shows the placing
  if (PlaceUnplacedUnits(label == kPlaceHoursLabel ? 0 : 1)) {
    generator::ResetGapMinima();
    Total();
  }
}

// A period of zero or less switches the action off, and this test also keeps the modulo from
// dividing by zero. A period of 5 is due at cycles 0, 5, 10 and so on.
bool Periodic(int every, int cycle) { return every > 0 && cycle % every == 0; }

void PlaceUnplacedOfCycle(GapRunState& g) {
  if (Run().unplacedCount <= 0) return;
  bool ran = false;
  if (Periodic(Word(model::kWordPlaceChangeCycle), g.cycle)) {
    PeriodicPlaceUnplaced(g, kPlaceChangeLabel);
    ran = true;
  }
  if (Run().unplacedCount > 0 && Periodic(Word(model::kWordPlaceHoursCycle), g.cycle)) {
    PeriodicPlaceUnplaced(g, kPlaceHoursLabel);
    ran = true;
  }
  if (!ran && PlaceRemainingFast(model::Working().units)) {
    generator::ResetGapMinima();
    Total();
  }
}

void AnswerRequests() {
  RunControls& c = Controls();
  if (c.runRequests & kRequestBackToMinimumIII) {
    c.runRequests &= ~kRequestBackToMinimumIII;
    generator::RestoreTimetableSnapshot(2);
    model::GapScoreboard& s = model::Working().placement.gapScoreboard;
    // With the largest unsigned value in all three figures, the old minimum III cannot hold out
    // against the score that Total takes next.
    s.minimumThreeExcess = s.minimumThreeTotal = s.minimumThreePacked = 0xFFFFFFFFu;
    SaveStepSnapshot();
    Total();
    DrawScoreLine(kScoreColumn, kCurrentLine, 0);
  }
}

// Routine 8 proper: every placed unit of the placing order handed to the
// gap search; true when a new minimum restarts the cycle.
bool RunMoveTimetable(GapRunState& g) {
  generator::RunState& run = Run();
  run.placingPhase = 2;
  SaveStepSnapshot();
  if (run.unplacedCount > 0 || PlacingSelectionActive()) ResetStepCounters(1);
  const model::WordTable& order = model::Working().base.unitPlacementOrder;
  const int loops = (Word(model::kWordMoveTimetableCycle) & kTwentyLoops) ? 20 : 1;
  const int teachers = model::ElementCountOfKind(model::kTeachers);
  for (int loop = 0; loop < loops; ++loop) {
    // A position kept from an earlier cycle is used while it lies in 1 to end - 1. After a full
    // loop it equals end, so the next loop starts over at 1.
    const int end = std::min(run.firstPending, static_cast<int>(order.size()));
    if (g.movePosition < 1 || g.movePosition >= end) g.movePosition = 1;
    for (; g.movePosition < end; ++g.movePosition) {
      // Looks for a teacher over the weekly maximum when none is under repair, from a random start
      // so that low numbers are not favoured: with teachers = 5 and start = 3 the walk is 3, 4, 1,
      // 2. The choice outlives searches that change nothing and is dropped after a change without
      // a new minimum.
      if (run.gapMode != 0 && run.repairedTeacher <= 0 && teachers > 1) {
        const int start = 1 + services::RandomBelow(teachers - 1);
        for (int i = 0; i < teachers - 1; ++i) {
          const int t = 1 + (start - 1 + i) % (teachers - 1);
          const int maximum = model::Working().base.teacherWeekGapLimit[1][static_cast<std::size_t>(t)];
          if (maximum < kNoMaximumGaps && maximum < model::Working().placement.teacherGapCount[static_cast<std::size_t>(t)]) {
            run.repairedTeacher = t;
            run.repairFlag = true;
            break;
          }
        }
      }
      const int unit = order[static_cast<std::size_t>(g.movePosition)];
      if (model::UnitCellInWorkingTimetable(unit) == model::kNoCell) continue;
      const int r = StartGapChangeSearch(unit, 254);
      // A result of 0 still counts when the search left the timetable different.
      if (!(r > 0 || (r == 0 && TimetableChangedBySearch()))) continue;
      SaveStepSnapshot();
      if (run.unplacedCount > 0 && PlaceRemainingFast(model::Working().units)) generator::ResetGapMinima();
      CountCycleMove(g);
      Total();
      DrawScoreLine(kScoreColumn, kCurrentLine, 0);
      if (Improved() != 0) {
        // Moves past this unit first, so the next call goes on behind it. The flags stay set for
        // RecordNewMinima in the next cycle.
        ++g.movePosition;
        run.placingPhase = 0;
        run.placingLevel = 0;
        return true;
      }
      run.repairedTeacher = -1;
      run.repairFlag = false;
    }
  }
  run.placingPhase = 0;
  run.placingLevel = 0;
  return false;
}

// A negative reload value is a period, not a count: -7 asks for its routine at multiples of 7, and
// -1 is widened to every second cycle. The first one due is posted as a request, which
// ChooseCycleRoutine takes before its own rules; a waiting request or a recompose run is left
// alone.
void ForcedRoutine(GapRunState& g) {
  if (g.sequenceStep >= kRecomposeAllFirstStep || Controls().requestedRoutine >= 0) return;
  for (int r = kFirstRecoverRoutine; r <= kLastRecoverRoutine; ++r) {
    const int w = g.reload[static_cast<std::size_t>(r)];
    if (w >= 0) continue;
    if (g.cycle % std::max(std::abs(w), 2) == 0) {
      Controls().requestedRoutine = r;
      DrawPanelItem(kItemFirstRoutine + r, kStyleHighlight);
      return;
    }
  }
}

void WaitForRoutine(const GapRunState& g) {
  std::uint32_t drawn = 0;
  while (Word(model::kWordIndefiniteRunKind) == kManualKind && g.sequenceStep < kRecomposeAllFirstStep &&
         Controls().requestedRoutine < 0) {
    DrawRoutineName(-1, kStyleHighlight);
    PollOrStop();
    if (platform::TickCount() - drawn >= kWaitRedrawMs) {
      drawn = platform::TickCount();
      DrawSecondsSince(g.startTime, kCurrentLine, kTimeColumn);
    }
  }
}

// Refilling counter 0 gives one slower routine a turn, as the wheels of an odometer do: reload
// values 2, 1, 1, 1, 0 answer 0 0 1 0 0 2 0 0 3. Routines 1 and 2 have to run out before 3 and 4
// get a turn, and those before the recover routines count down.
int SequenceRoutine(GapRunState& g) {
  auto take = [&](int r) {
    if (g.counters[static_cast<std::size_t>(r)] == 0) return false;
    --g.counters[static_cast<std::size_t>(r)];
    return true;
  };
  if (take(0)) return 0;
  ReloadCounters(g, 0, 0);
  if (take(1)) return 1;
  if (take(2)) return 2;
  ReloadCounters(g, 1, 2);
  if (take(3)) return 3;
  if (take(4)) return 4;
  ReloadCounters(g, 3, 4);
  bool anyPositive = false;
  for (int r = kFirstRecoverRoutine; r <= kLastRecoverRoutine; ++r) {
    int& n = g.counters[static_cast<std::size_t>(r)];
    if (n <= 0) continue;
    anyPositive = true;
    if (--n == 0) return r;
  }
  if (!anyPositive) ReloadCounters(g, kFirstRecoverRoutine, kLastRecoverRoutine);
  return 0;
}

// With even draws, routines 0 and 1 each come up once in 3, routine 2 once in 4, and routines 3
// and 4 once in 24 each.
int RandomRoutine() {
  const int r = services::RandomBelow(3);
  if (r != 0) return r - 1;
  return services::RandomBelow(4) != 0 ? 2 : 3 + services::RandomBelow(2);
}

// The limit-lowering clock of a "Mover horario" cycle: started when off,
// else run on and stopped when the lowering answers 0.
void StepLoweringClock(GapRunState& g) {
  if (g.loweringStart != 0) {
    g.loweringStart = LowerGapLimitsTimed(g, g.loweringStart);
    return;
  }
  if (Word(model::kWordMoveTimetableCycle) == 0 && Run().gapMode != 0 && ReadGapRemovalSettings().loweringSeconds > 0) {
    // Without this, marks from an earlier lowering would let the maxima fall without waiting for
    // those teachers.
    std::fill(g.gaveUp.begin(), g.gaveUp.end(), 0);
    g.loweringStart = LowerGapLimitsTimed(g, platform::TickCount());
  }
}

// The order of the tests is the priority: a request, a recompose run under way, a due Mover
// horario cycle, a due recompose run, then routine 0 after a falling score or after another
// routine, and last the sequence or random choice. A request returns before the counters advance.
int ChooseCycleRoutine(GapRunState& g) {
  RunControls& c = Controls();
  if (c.requestedRoutine >= 0) {
    const int r = c.requestedRoutine;
    c.requestedRoutine = -1;
    g.sequenceStep = r;
    if (r == kRecomposeAllRoutine) {
      g.sequenceStep = kRecomposeAllFirstStep;
      return 1;
    }
    return r;
  }
  const model::GapScoreboard& s = Score();
  const bool lowered = s.total < g.cycleStartTotal || (s.total == g.cycleStartTotal && s.packed < g.cycleStartScore);
  if (s.total != g.cycleStartTotal || s.packed != g.cycleStartScore) g.cyclesWithoutChange = 0;
  ++g.cyclesWithoutChange;
  const int moveCycle = Word(model::kWordMoveTimetableCycle) & kCycleMask;
  if (c.moveTimetableSwitch) DrawPanelNumber(static_cast<unsigned>(++g.moveCounter), kCountersLine, kMoveCyclesColumn);
  if (c.recomposeAllSwitch && (!c.moveTimetableSwitch || moveCycle != 0)) {
    DrawPanelNumber(static_cast<unsigned>(++g.recomposeCounter), kCountersLine, kRecomposeCyclesColumn);
  }
  if (g.sequenceStep >= kRecomposeAllFirstStep) {
    // The answer is the step before it is advanced, less 7. The step just before kRecomposeAllEnd
    // closes the run with routine 0 and reloaded counters.
    if (g.sequenceStep + 1 < kRecomposeAllEnd) return g.sequenceStep++ - 7;
    g.recomposeCounter = 0;
    ReloadCounters(g, 0, 4);
    g.sequenceStep = 0;
    return 0;
  }
  // The test is strict: a moveCycle of 3 counts three cycles and takes the fourth, and 0 takes
  // each one.
  if (c.moveTimetableSwitch && g.moveCounter > moveCycle) {
    g.moveCounter = 0;
    ReloadCounters(g, 0, 4);
    StepLoweringClock(g);
    return kMoveTimetableRoutine;
  }
  if (c.recomposeAllSwitch && g.recomposeCounter >= Word(model::kWordRecomposeAllCycle)) {
    g.sequenceStep = kRecomposeAllFirstStep;
    return 1;
  }
  if (lowered || g.lastRoutine != 0) return 0;
  if (Word(model::kWordIndefiniteRunKind) == kSequenceKind) return SequenceRoutine(g);
  return RandomRoutine();
}

void RunRoutine(GapRunState& g) {
  generator::RunState& run = Run();
  DrawRoutineName(g.routine, kStyleNormal);
  ++g.cycle;
  GapMoveFlagsValue() = kPlainGapMove;
  DrawPanelNumber(static_cast<unsigned>(g.cycle), kCurrentLine, kCycleColumn);
  run.gapRemovalMode = g.routine;
  if (g.routine >= kFirstRecoverRoutine && g.routine <= kLastRecoverRoutine) {
    generator::RestoreTimetableSnapshot(g.routine - kFirstRecoverRoutine);
    SaveStepSnapshot();
    Total();
    DrawScoreLine(kScoreColumn, kCurrentLine, 0);
    ComputeTeacherGapLimits();
    return;
  }
  g.cycleStartTotal = Score().total;
  g.cycleStartScore = Score().packed;
  g.cycleMoves = 0;
  DrawCycleMoves(0);
  DrawSecondsSince(g.startTime, kCurrentLine, kTimeColumn);
  if (Controls().runRequests & kRequestSaveMinima) {
    Controls().runRequests &= ~kRequestSaveMinima;
    WriteRequestedMinima(g);
    // The writing left the working timetable at a kept minimum; the routine has to go on from the
    // step.
    RestoreStepSnapshot();
  }
  const int moveCycle = Word(model::kWordMoveTimetableCycle);
  // The walk over the units is skipped when all are placed and the word holds a plain count. A
  // walk without a new minimum is still followed by the teacher pass.
  if (g.routine == kMoveTimetableRoutine && (run.unplacedCount > 0 || moveCycle == 0 || (moveCycle & kTwentyLoops))) {
    if (RunMoveTimetable(g)) return;
  }
  RunTeacherPass(g);
}

}  // namespace

int PlaceUnplacedUnits(int shift) {
  const model::WordTable& order = model::Working().base.unitPlacementOrder;
  int placed = 0;
  for (int position = Run().firstPending; position <= model::Working().units; ++position) {
    PollOrStop();
    if (position >= static_cast<int>(order.size())) break;
    const int unit = model::LeadingUnitOfChain(order[static_cast<std::size_t>(position)]);
    DrawUnitLine(unit);
    // The order of the conditions matters: a chain whose leader already has a cell is passed over,
    // and CompactPlacedUnits runs after a successful PlaceOneUnit and has to answer nonzero as
    // well before 1 is reported.
    if (model::UnitCellInWorkingTimetable(unit) == model::kNoCell && UnitElementsMayTakeCell(unit) &&
        PlaceOneUnit(unit, 1, shift) > 0 &&
        CompactPlacedUnits(position) != 0) {
      placed = 1;
    }
    DrawUnplacedCountLine(0, false);
  }
  return placed;
}

std::uint32_t LowerGapLimitsTimed(GapRunState& g, std::uint32_t start) {
  generator::RunState& run = Run();
  const int seconds = ReadGapRemovalSettings().loweringSeconds;
  if (seconds == 0 || run.gapMode == 0) return 0;
  model::BaseTables& b = model::Working().base;
  const model::ByteTable& gaps = model::Working().placement.teacherGapCount;
  const int teachers = static_cast<int>(std::min({b.teacherWeekGapLimit[1].size(), gaps.size(), b.teacherClassGapLimit.size()}));
  g.gaveUp.resize(static_cast<std::size_t>(std::max(teachers, 0)), 0);
  auto takesPart = [&](int t) { return b.teacherClassGapLimit[static_cast<std::size_t>(t)] != 1; };
  // One call can lower several times: 2 gaps under a maximum of 3 give 2, then 1, and as 2 > 1 the
  // call returns the time of that last lowering. A later call waits from there.
  while (true) {
    bool over = false;
    for (int t = 1; t < teachers && !over; ++t) {
      over = takesPart(t) && !g.gaveUp[static_cast<std::size_t>(t)] &&
             gaps[static_cast<std::size_t>(t)] > b.teacherWeekGapLimit[1][static_cast<std::size_t>(t)];
    }
    if (over && platform::TickCount() - start <= static_cast<std::uint32_t>(seconds) * 1000u) return start;
    int sum = 0;
    bool lowered = false;
    for (int t = 1; t < teachers; ++t) {
      if (!takesPart(t)) continue;
      std::uint8_t& maximum = b.teacherWeekGapLimit[1][static_cast<std::size_t>(t)];
      // New marks arise only after the time has run out, since otherwise whoever exceeds the
      // maximum is marked already. Marked teachers no longer hold the lowering up, though their
      // maxima can go on falling.
      if (gaps[static_cast<std::size_t>(t)] > maximum) g.gaveUp[static_cast<std::size_t>(t)] = 1;
      if (b.teacherClassGapLimit[static_cast<std::size_t>(t)] != 0 && maximum > 0) {
        --maximum;
        lowered = true;
      }
      sum += maximum;
    }
    if (model::Condition(model::kWordMinimumIIIAllowance) == 1) Controls().runRequests |= kRequestBackToMinimumIII;
    ComputeTeacherGapLimits();
    DrawMaxGapsLine();
    // With no maximum left to lower the sum stays where it is: the lowering
    // is over as when the maxima have come down far enough.
    if (2 * sum < teachers - 1 || !lowered) {
      // With ten teachers the lowering ends at a sum of 4 or less, as 2 * 4 < 10. The time
      // returned does not keep the clock running: the next RunGapCycle sets it to 0 because the
      // switch is off.
      Controls().moveTimetableSwitch = false;
      DrawPanelItem(kItemMoveSwitch, kStyleNormal);
      return platform::TickCount();
    }
    start = platform::TickCount();
  }
}

void LoadSequenceCounters(GapRunState& g) {
  for (int i = 0; i < kSequenceCounters; ++i) {
    int w = model::Condition(static_cast<model::ConditionWord>(model::kWordGapRemovalRepeats + i));
    if (i == kMoveTimetableRoutine) w &= kCycleMask;
    g.reload[static_cast<std::size_t>(i)] = w;
  }
  g.counters = g.reload;
  Controls().moveTimetableSwitch = (Word(model::kWordMoveTimetableCycle) & kCycleMask) != 0;
  Controls().recomposeAllSwitch = Word(model::kWordRecomposeAllCycle) != 0;
}

void RecordNewMinima(GapRunState& g) {
  int& flags = Improved();
  for (int i = 0; i < 3; ++i) {
    if (!(flags & (1 << i))) continue;
    const int line = g.firstMinimumLine + 2 * i;
    DrawScoreLine(kScoreColumn, line, i + 1);
    g.minimumCycle[static_cast<std::size_t>(i)] = g.cycle;
    DrawPanelNumber(static_cast<unsigned>(g.cycle), line, kCycleColumn);
    DrawSecondsSince(g.startTime, line, kTimeColumn);
    g.minimumTime[static_cast<std::size_t>(i)] = services::RunClockNow();
    generator::SaveTimetableSnapshot(g.minimumSnapshots[static_cast<std::size_t>(i)]);
    NoteNewMinimumForWriting(g, i + 1);
  }
  flags = 0;
}

int NoImprovementTimeout(const GapRunState& g) {
  const GapRemovalSettings s = ReadGapRemovalSettings();
  if (s.noImprovementSeconds <= 0) return 0;
  int m = s.switchTimetable;
  if (m == kSwitchOnLatest) {
    // The most recent of the three; on equal times III, then I, then II.
    m = 3;
    for (int k : {1, 2}) {
      if (g.minimumTime[static_cast<std::size_t>(k - 1)] > g.minimumTime[static_cast<std::size_t>(m - 1)]) m = k;
    }
  }
  const std::uint32_t since = services::RunClockNow() - g.minimumTime[static_cast<std::size_t>(m - 1)];
  return since > static_cast<std::uint32_t>(s.noImprovementSeconds) * 1000u ? m : 0;
}

CycleResult RunGapCycle(GapRunState& g) {
  generator::RunState& run = Run();
  const int moveCycle = Word(model::kWordMoveTimetableCycle);
  // The lowering clock runs only with the whole word at 0, the switch on and a gap mode set;
  // losing one of these stops it, and a later start clears the marks.
  if (moveCycle != 0 || !Controls().moveTimetableSwitch || run.gapMode == 0) g.loweringStart = 0;
  AnswerRequests();
  if (Controls().runRequests & kRequestReloadCycles) {
    Controls().runRequests &= ~kRequestReloadCycles;
    for (int r = kFirstRecoverRoutine; r <= kLastRecoverRoutine; ++r) {
      g.reload[static_cast<std::size_t>(r)] = model::Condition(static_cast<model::ConditionWord>(model::kWordGapRemovalRepeats + r));
      g.counters[static_cast<std::size_t>(r)] = g.reload[static_cast<std::size_t>(r)];
    }
  }
  PlaceUnplacedOfCycle(g);
  // The timetable as the last routine left it, beside the minima it set.
  DrawScoreLine(kScoreColumn, kCurrentLine, 0);
  if (Improved() != 0) {
    RecordNewMinima(g);
    ComputeTeacherGapLimits();
    if (g.routine < kFirstRecoverRoutine || g.routine > kLastRecoverRoutine) {
      g.moveCounter = g.recomposeCounter = g.cyclesWithoutChange = 0;
    }
  }
  WriteCurrentIfDue(g);
  PollOrStop();
  if (moveCycle != 0 || !Controls().moveTimetableSwitch) {
    if (const int m = NoImprovementTimeout(g)) {
      SetWriteMinimaFilesSetting(run.saveMode == 2);
      // A minimum chosen to watch is the one the refill then works on.
      if (ReadGapRemovalSettings().switchTimetable != kSwitchOnLatest) files::RunArea(files::kRefillGapAreaOffset)[files::kRefillLowerBitsByte] = static_cast<std::uint8_t>(1 << (m - 1));
      return {CycleEnd::kNoImprovement, m};
    }
  }
  if (Score().total == 0 && run.unplacedCount == 0) return {CycleEnd::kDone, 0};
  ForcedRoutine(g);
  WaitForRoutine(g);
  g.lastRoutine = g.routine;
  g.routine = ChooseCycleRoutine(g);
  g.unplacedAtCycleStart = run.unplacedCount;
  // A total of 0 here means units are still unplaced, as the end test has returned otherwise. If
  // the fast placing succeeds, the fuller timetable becomes the step and no routine runs; if not,
  // Mover horario replaces the routine chosen above.
  if (Score().total == 0) {
    if (!PlaceRemainingFast(model::Working().units)) {
      g.routine = kMoveTimetableRoutine;
    } else {
      SaveStepSnapshot();
      generator::ResetGapMinima();
      Total();
      return {};
    }
  }
  RunRoutine(g);
  return {};
}

}  // namespace runs
