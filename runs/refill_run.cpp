#include "runs/refill_run.h"

#include <algorithm>
#include <array>
#include <bit>
#include <vector>

#include "files/files.h"
#include "files/run_parameter_block.h"
#include "files/run_parameter_fields.h"
#include "generator/generator.h"
#include "model/model.h"
#include "model/records/condition_words.h"
#include "platform/msgbox.h"
#include "platform/os.h"
#include "runs/change_search.h"
#include "runs/edge_class_take_out.h"
#include "runs/gap_cycle.h"
#include "runs/gap_minima_files.h"
#include "runs/gap_run_state.h"
#include "runs/gap_settings.h"
#include "runs/minima_set.h"
#include "runs/panel_items.h"
#include "runs/panel_surface.h"
#include "runs/place_change_command.h"
#include "runs/place_change_panel.h"
#include "runs/place_change_search.h"
#include "runs/place_change_state.h"
#include "runs/placing_order_moves.h"
#include "runs/refill_frame.h"
#include "runs/refill_limits.h"
#include "runs/refill_panel.h"
#include "runs/remove_gaps.h"
#include "runs/result_files.h"
#include "runs/run_controls.h"
#include "runs/run_frame.h"
#include "runs/run_panel.h"
#include "runs/run_poll.h"
#include "runs/run_shorthands.h"
#include "runs/unplaced_marks.h"
#include "services/polling.h"
#include "services/random.h"
#include "services/shell_state.h"
#include "setup/setup.h"

namespace runs {
namespace {

constexpr int kRefillCommand = 1131;
constexpr int kGapModeRefill = 3;
constexpr int kShakeVariant = 2;
constexpr int kShakePasses = 10;
constexpr std::uint32_t kShakeOneUnitAfterMs = 15000;
constexpr int kNoSaving = 1;
constexpr int kSecondTryCount = -1;

// What one run keeps: the gap remover's record (minima, clocks, files), the
// minimum worked on, the teacher position per minimum, the take-out walk per
// teacher, the search's scratch table and its last result.
struct RefillState {
  GapRunState gaps;
  int minimum = kMinimumI;
  std::array<int, 3> positions{};
  std::vector<TakeOutState> takeOut;
  std::vector<std::uint8_t> scratch;
  int searchResult = 0;
  int column = 0;
  int handedOver = 0;
};

RefillState* runningRefill = nullptr;

int MinimaBits() {
  const int bits = RefillMinimaSet();
  return bits != 0 ? bits : 1 << kMinimumIII;
}

// The minimum after m, cyclically, whose "Intentar bajar" bit is set.
int NextMinimum(int m) {
  const int bits = MinimaBits();
  for (int step = 1; step <= 3; ++step) {
    const int next = (m + step) % 3;
    if (bits & (1 << next)) return next;
  }
  return m;
}

void RecordRefillMinima(RefillState& r) {
  RecordNewMinima(r.gaps);
  ComputeTeacherGapLimits();
}

void SearchRefill(RefillState& r) {
  CountUnplacedToEnd();
  SearchResult out;
  r.searchResult = PonerCambiarSearch(Run().unplacedCount, Run().firstPending, r.column, r.scratch, out);
}

int MinimumSnapshot(const RefillState& r, int m) { return r.gaps.minimumSnapshots[static_cast<std::size_t>(m)]; }

void RestoreAndShake(RefillState& r) {
  generator::RestoreTimetableSnapshot(MinimumSnapshot(r, r.minimum));
  RefillMoveAllUnits(r.gaps);
  Total();
}

// The refill of teacher t, whose class at the edge has just been taken out.
void RefillStep(RefillState& r, RefillTarget target) {
  generator::RunState& run = Run();
  run.weakEssentialBudget = SetFirstTryLimits(target);
  DrawPanelItem(kItemOneMoreGap, kStyleNormal);
  DrawMinimumLabels(r.minimum);
  SearchRefill(r);
  if (NoImprovementTimeout(r.gaps) != 0 || r.searchResult <= 0) return;
  // Second try from the minimum again, with looser limits.
  RestoreAndShake(r);
  target.gaps = Gaps(target.teacher);
  if (target.gaps <= 0 || !TakeOutEdgeClass(target.teacher, r.takeOut[static_cast<std::size_t>(target.teacher)])) return;
  SetSecondTryLimits(target);
  run.weakEssentialBudget = kSecondTryCount;
  DrawPanelItem(kItemOneMoreGap, kStyleNormal);
  ResetStepCounters(0);
  SearchRefill(r);
  run.weakEssentialBudget = 0;
  DrawPanelItem(kItemOneMoreGap, kStyleNormal);
}

// One scan of the teachers of minimum m from its position; true when a
// class was taken out and refilled, false after a scan that found nothing.
bool ScanTeachers(RefillState& r) {
  const int m = r.minimum;
  const std::vector<std::uint16_t> order = TeachersFromWorst(m);
  const int count = static_cast<int>(order.size());
  if (count == 0) return false;
  int& p = r.positions[static_cast<std::size_t>(m)];
  if (p + 1 > count) p = 0;
  // Every visit uses one step; a scan ends after as many visits as there are
  // teachers, even when the worst teacher keeps being taken again.
  for (int visit = 0; visit < count; ++visit) {
    const int worst = order[0];
    int t = order[static_cast<std::size_t>(p)];
    if ((m == kMinimumII && Gaps(t) < Gaps(worst)) || (m == kMinimumIII && Excess(t) < Excess(worst))) {
      p = 0;
      t = worst;
    }
    ShowWorkedTeacher(t);
    ++p;
    if (Gaps(t) > 0) {
      const RefillTarget target{m, t, Gaps(t), Excess(t), Excess(worst)};
      if (TakeOutEdgeClass(t, r.takeOut[static_cast<std::size_t>(t)])) {
        if (p + 1 > count) p = 0;
        RefillStep(r, target);
        return true;
      }
    }
    if (p + 1 > count) p = 0;
  }
  return false;
}

// The loop of refill steps; ends on no gaps, a failed search, the
// no-improvement time or a scan of every chosen minimum without take-out.
void RunRefillLoop(RefillState& r) {
  for (;;) {
    PollOrStop();
    if (r.searchResult < 0) return;
    if (r.searchResult == 0) {
      Total();
      if (model::Working().placement.minimaImprovedFlags != 0) RecordRefillMinima(r);
      if (Score().total == 0) return;
    }
    if ((r.handedOver = NoImprovementTimeout(r.gaps)) != 0) {
      SetWriteMinimaFilesSetting(Run().saveMode == kMinimaMode);
      return;
    }
    // Each chosen minimum is scanned once at most, from the one after the
    // last worked on; a round without a take-out ends the run.
    bool refilled = false;
    for (int tries = std::popcount(static_cast<unsigned>(MinimaBits())); tries > 0 && !refilled; --tries) {
      r.minimum = NextMinimum(r.minimum);
      DrawMinimumLabels(r.minimum);
      RestoreAndShake(r);
      refilled = ScanTeachers(r);
    }
    if (!refilled) return;
  }
}

// The minimum before the first choice, so that the first chosen is the
// first of I, II, III whose bit is set.
int StartingMinimum() {
  const int bits = MinimaBits();
  if (bits & (1 << kMinimumI)) return kMinimumIII;
  return bits & (1 << kMinimumII) ? kMinimumI : kMinimumII;
}

void PrepareRefill(RefillState& r) {
  generator::RunState& run = Run();
  const int teachers = TeacherCount();
  const int cells = std::max(model::Working().cellsPerWeek, 1);
  r.takeOut.resize(static_cast<std::size_t>(std::max(teachers, 1)));
  for (TakeOutState& s : r.takeOut) s = TakeOutStateAt(services::RandomBelow(cells));
  r.scratch.assign(static_cast<std::size_t>(model::Working().units + 1), 0);
  r.minimum = StartingMinimum();
  const int depth = model::Condition(model::kWordSearchDepth);
  r.gaps.minimumSnapshots = {0, depth + 5, depth + 6};
  r.gaps.firstMinimumLine = kRefillFirstMinimumLine;
  run.gapMode = kGapModeRefill;
  SetStrictGapsCopy(0);
  run.attemptsLimit = 1;
  ClearUnplacedMarksOfValidUnits();
  SaveStepSnapshot();
  for (int snapshot : r.gaps.minimumSnapshots) generator::SaveTimetableSnapshot(snapshot);
  run.placingPhase = kRefillVariant;
  run.placingLevel = 0;
  ClearPendingMove();
  run.repairedTeacher = -1;
  run.teacherExtraGaps.assign(static_cast<std::size_t>(teachers) + 1, 0);
  run.touchedTeachers.assign(static_cast<std::size_t>(teachers) + 1, 0);
  generator::ResetGapMinima();
  model::MarkDataModified();
  r.gaps.startTime = services::RunClockNow();
  r.gaps.minimumTime.fill(r.gaps.startTime);
}

// The end: the kept minima II and III become snapshots 1 and 2, and the
// timetable handed over or chosen goes into the units.
void FinishRefill(RefillState& r) {
  ClearUnplacedMarksOfValidUnits();
  generator::CopyTimetableSnapshot(r.gaps.minimumSnapshots[1], 1);
  generator::CopyTimetableSnapshot(r.gaps.minimumSnapshots[2], 2);
  r.gaps.minimumSnapshots = {0, 1, 2};
  SaveStepSnapshot();
  WritePendingMinima(r.gaps);
  int choice = 0;
  if (r.handedOver > 0) {
    WriteMinimaFiles(r.gaps);
    choice = r.handedOver - 1;
  } else {
    choice = AskTimetableType();
  }
  choice = std::clamp(choice, 0, 3);
  FinishRunWritePlacements(model::GetTimetableSnapshot(choice), choice);
  model::LoadWorkingTimetable();
}

}  // namespace

void ShakeTimetable() {
  generator::RunState& run = Run();
  PlaceChangeState& s = PlaceChange();
  const int label = s.phaseName;
  const int variant = run.placingPhase;
  const int level = run.placingLevel;
  DrawPhaseName(kStrPhaseMoving);
  const std::uint32_t start = platform::TickCount();
  const model::WordTable& order = model::Working().base.unitPlacementOrder;
  const int last = std::min(model::Working().units, static_cast<int>(order.size()) - 1);
  for (int pass = 0; pass < kShakePasses; ++pass) {
    for (int p = MovableRangeStart(); p <= last; ++p) {
      PollOrStop();
      const int unit = order[static_cast<std::size_t>(p)];
      if (model::UnitCellInWorkingTimetable(unit) == model::kNoCell ||
          (model::UnitRunFlagsInWorkingTimetable(unit) & model::kRunFixCode) != 0) {
        continue;
      }
      run.placingPhase = kShakeVariant;
      run.placingLevel = 0;
      StartGapChangeSearch(unit, model::kNoCell);
      if (platform::TickCount() - start >= kShakeOneUnitAfterMs) break;
    }
  }
  run.placingPhase = variant;
  run.placingLevel = level;
  if (label != 0) DrawPhaseName(label);
}

void RefillMoveAllUnits(GapRunState& g) {
  ShakeTimetable();
  generator::RunState& run = Run();
  const int keepLast = model::Condition(model::kWordKeepLastEqualMinimum);
  model::SetCondition(model::kWordKeepLastEqualMinimum, 1);
  Total();
  if (model::Working().placement.minimaImprovedFlags != 0) {
    const int saveMode = run.saveMode;
    run.saveMode = kNoSaving;
    RecordNewMinima(g);
    run.saveMode = saveMode;
    ComputeTeacherGapLimits();
  }
  model::SetCondition(model::kWordKeepLastEqualMinimum, keepLast);
}

int RefillRun(int argument) {
  RefillFrame frame;
  struct Forget {
    ~Forget() { runningRefill = nullptr; }
  } forget;
  generator::RunState& run = Run();
  services::ShellState().currentCommandId = kRefillCommand;
  int phase = 0;
  if (argument == 0) {
    if (CheckMaximumDepth() != platform::kAnswerYes) return 0;
    phase = setup::RunPideIndefQui();
    if (phase == 0) return 0;
  } else {
    phase = WriteMinimaFilesSetting() ? kMinimaMode : kNoSaving;
  }
  SwappedRunSet swapped(files::kRefillGapAreaOffset);
  services::SeedRandom();
  PlaceChangeState& s = PlaceChange();
  s.routineLine = kRefillRoutineLine;
  s.counters.fill(0);
  s.passCode = 0;
  s.phaseName = kStrPhasePlaceChange;
  services::ShellState().programFlags |= services::kProgramFlagRun;
  files::SetSilentWriteErrors(true);
  if (model::BuildPlacementTables(kRunBuildKind, kRefillBuildFlags) != 0) return 0;
  RunTables tables;
  LeaveEditorAndClearGapMode();
  if (!PrepareRunTables() || PrepareIntermediateFileFolder(false) == 0) return 0;
  RefillState r;
  runningRefill = &r;
  SetRunningGapRemover(&r.gaps);
  run.saveMode = phase;
  run.phases[kRefillSwitch] = phase;
  PrepareRefill(r);
  try {
    SetRunMode(kRunRefill);
    r.column = PaintRunPanel();
    RunRefillLoop(r);
  } catch (const services::RunStopped&) {
    RestoreStepSnapshot();
    CompletePendingMove();
  }
  FinishRefill(r);
  files::RunArea(files::kRefillGapAreaOffset)[files::kAreaSaveChoiceByte] = static_cast<std::uint8_t>(std::max(run.saveMode - 1, 0));
  ReportFailedWrites(r.gaps);
  return r.handedOver;
}

int PaintRunningRefillPanel() { return runningRefill != nullptr ? PaintRefillPanel(&runningRefill->gaps, runningRefill->minimum) : 0; }

}  // namespace runs
