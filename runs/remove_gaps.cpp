#include "runs/remove_gaps.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "files/files.h"
#include "files/run_parameter_block.h"
#include "generator/generator.h"
#include "model/model.h"
#include "model/records/condition_words.h"
#include "platform/msgbox.h"
#include "runs/gap_cycle.h"
#include "runs/gap_move_variants.h"
#include "runs/gap_moves.h"
#include "runs/gap_minima_files.h"
#include "runs/gap_raise.h"
#include "runs/gap_panel.h"
#include "runs/gap_settings.h"
#include "runs/place_change_command.h"
#include "runs/result_files.h"
#include "runs/run_controls.h"
#include "runs/run_frame.h"
#include "runs/run_panel.h"
#include "runs/run_shorthands.h"
#include "services/message_boxes.h"
#include "services/polling.h"
#include "services/random.h"
#include "services/shell_state.h"
#include "services/work_status_help.h"

namespace runs {
namespace {

constexpr int kRemoveGapsCommand = 1129;
constexpr int kRemoveGapsHelpContext = 31013;
constexpr int kGapModeMoving = 3;
constexpr int kCurrentTimetable = 3;
constexpr int kAfterPlaceChange = 2;
constexpr int kStrStopWithEscape = 16967;  // "Pulse Escape (o "Cancelar") para terminar Quitar huecos ..."
constexpr int kStrKeptTimetable = 16968;   // "Horario dejado puesto: "
constexpr int kStrKeptGaps = 16969;        // " - Huecos de profesores: "
constexpr int kStrFirstMinimumRow = 702;   // "Mín.I", "Mín.II", "Mín.III", as the panel's rows read
constexpr int kStrCurrentKept = 16973;     // "Actual"

// The teachers' gaps of the timetable kept: a minimum's or the current one's.
std::uint32_t KeptGapTotal(int choice) {
  const model::GapScoreboard& s = model::Working().placement.gapScoreboard;
  switch (choice) {
    case 0: return s.minimumOneTotal;
    case 1: return s.minimumTwoTotal;
    case 2: return s.minimumThreeTotal;
    default: return s.total;
  }
}

// The status line names the timetable kept and its teachers' gaps (taken
// before the run's tables go).
void ShowKeptTimetable(int choice, std::uint32_t gaps) {
  const int name = choice < kCurrentTimetable ? kStrFirstMinimumRow + choice : kStrCurrentKept;
  services::ShowStatusNotice(services::LoadResString(kStrKeptTimetable) + services::LoadResString(name) +
                             services::LoadResString(kStrKeptGaps) + std::to_string(gaps));
}

// What every path out of the run puts back.
struct GapRunRelease {
  GapRunRelease() { model::StripRepeatedBlockElements(model::kStripSave); }
  ~GapRunRelease() {
    SetRunMode(kRunIdle);
    generator::RunState& run = generator::Run();
    run.saveMode = 0;
    run.gapRemovalMode = 0;
    run.repairedTeacher = -1;
    run.repairFlag = false;
    Controls().runRequests = 0;
    Controls().requestedRoutine = -1;
    files::SetSilentWriteErrors(false);
    services::ShellState().programFlags &= ~services::kProgramFlagRun;
    model::RestoreBlockElements(1);
    SetRunningGapRemover(nullptr);
  }
  GapRunRelease(const GapRunRelease&) = delete;
  GapRunRelease& operator=(const GapRunRelease&) = delete;
};

void PrepareGapRun(GapRunState& g) {
  generator::RunState& run = generator::Run();
  services::SeedRandom();
  LoadSequenceCounters(g);
  Controls().requestedRoutine = -1;
  GapMoveFlagsValue() = kGapMoveRelatedLocked;
  model::MarkDataModified();
  g.ResetVisitOrder();
  g.gaveUp.assign(g.visitOrder.size(), 0);
  run.touchedTeachers.assign(g.visitOrder.size() + 1, 0);
  run.teacherExtraGaps.assign(g.visitOrder.size() + 1, 0);
  SaveStepSnapshot();
  for (int k = 0; k < 3; ++k) generator::SaveTimetableSnapshot(k);
  generator::ResetGapMinima();
  generator::TotalTeacherGaps();
  g.startTime = services::RunClockNow();
  g.minimumTime.fill(g.startTime);
  run.timers[0] = g.startTime;
}

// After Poner/Cambiar, "Huecos:" raises every teacher's maximum gaps at
// once, unless it raises the number of teachers with one gap more
// ("Totales") or the run enters moving the timetable.
void RaiseLimitsAfterPlaceChange() {
  const int steps = files::RunInt8(files::RunByte::GapRaiseSteps);
  if (steps == 0 || (files::RunInt8(files::RunByte::GapLimitMode) & kRaiseTotals) != 0 || generator::Run().gapMode == 0 ||
      ReadGapRemovalSettings().enterMoving) {
    return;
  }
  GapRaise().counter = 0;
  RaiseTeacherGapLimits(steps);
}

void EnterMoving() {
  model::SetCondition(model::kWordMoveTimetableCycle, 0);
  Controls().moveTimetableSwitch = true;
  generator::RunState& run = generator::Run();
  if (run.gapMode == 0) {
    run.gapMode = kGapModeMoving;
    model::SetCondition(model::kWordTeacherGapLimitsRespect, kGapModeMoving);
    ComputeTeacherGapLimits();
  }
}

// The cycles until one ends the run; the minimum handed over, or 0.
int RunCycles(GapRunState& g) {
  while (true) {
    const CycleResult r = RunGapCycle(g);
    if (r.end == CycleEnd::kNoImprovement) return r.handedOver;
    if (r.end == CycleEnd::kDone) return 0;
  }
}

// The end of the run: the kept timetable chosen (or handed over) written
// into the units.
void FinishGapRun(GapRunState& g, int handedOver) {
  if (generator::Run().unplacedCount < g.unplacedAtCycleStart) {
    RestoreStepSnapshot();
    generator::ResetGapMinima();
    generator::TotalTeacherGaps();
    RecordNewMinima(g);
  }
  SaveStepSnapshot();
  WritePendingMinima(g);
  int choice = kCurrentTimetable;
  if (handedOver > 0) {
    WriteMinimaFiles(g);
    choice = handedOver - 1;
  } else {
    choice = AskTimetableType();
  }
  choice = std::clamp(choice, 0, kCurrentTimetable);
  const std::uint32_t gaps = KeptGapTotal(choice);
  FinishRunWritePlacements(model::GetTimetableSnapshot(choice), choice);
  model::LoadWorkingTimetable();
  ShowKeptTimetable(choice, gaps);
}

}  // namespace

namespace {
GapRunState* running = nullptr;
}  // namespace

GapRunState* RunningGapRemover() { return running; }
void SetRunningGapRemover(GapRunState* state) { running = state; }

int RemoveGapsRun(int argument) {
  GapRunRelease release;
  generator::RunState& run = generator::Run();
  Controls().runRequests = 0;
  run.selectedClassCells = 0;
  services::ShellState().helpContextId = kRemoveGapsHelpContext;
  int fileMode = 0;
  if (argument == 0) {
    if (CheckMaximumDepth() != platform::kAnswerYes) return 0;
    fileMode = PrepareIntermediateFileFolder(true);
    if (fileMode == 0) return 0;
  } else {
    // Inside the alternation the result folder is the one the run before chose.
    fileMode = WriteMinimaFilesSetting() ? kMinimaMode : 1;
  }
  services::ShellState().currentCommandId = kRemoveGapsCommand;
  services::ShellState().programFlags |= services::kProgramFlagRun;
  files::SetSilentWriteErrors(true);
  if (model::BuildPlacementTables(kRunBuildKind, kRunBuildFlags) != 0) return 0;
  RunTables tables;
  LeaveEditorAndClearGapMode();
  if (!PrepareRunTables()) return 0;
  if (argument == kAfterPlaceChange) RaiseLimitsAfterPlaceChange();
  run.saveMode = fileMode;
  GapRunState g;
  SetRunningGapRemover(&g);
  PrepareGapRun(g);
  ClearPendingMove();
  int handedOver = 0;
  try {
    // The run mostly goes on until the user stops it: the status line says how.
    services::ShowStatusNotice(services::LoadResString(kStrStopWithEscape));
    if (ReadGapRemovalSettings().enterMoving) EnterMoving();
    SetRunMode(kRunRemoveGaps);
    PaintGapPanel(g);
    g.routine = 1;
    handedOver = RunCycles(g);
  } catch (const services::RunStopped&) {
    RestoreStepSnapshot();
    CompletePendingMove();
  }
  FinishGapRun(g, handedOver);
  ReportFailedWrites(g);
  return handedOver;
}

}  // namespace runs
