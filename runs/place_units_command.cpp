// "Poner rápido" (command 1126): the frame of a placing run around the
// fast placing of every unit without a cell.
#include "runs/run_shorthands.h"
#include "runs/runs.h"

#include "generator/generator.h"
#include "model/model.h"
#include "model/records/condition_words.h"
#include "platform/msgbox.h"
#include "services/message_boxes.h"
#include "services/polling.h"
#include "services/random.h"
#include "services/shell_state.h"
#include "runs/place_hours.h"
#include "runs/place_units.h"
#include "runs/placing_order.h"
#include "runs/unplaced_marks.h"
#include "runs/run_frame.h"
#include "runs/run_panel.h"
#include "setup/setup.h"

namespace runs {
namespace {

constexpr int kUndoPlaceUnits = 60;

// What every path out of the command puts back (the last steps of the
// frame): the run mode, the run flag and the block elements set aside.
struct RunRelease {
  RunRelease() {
    model::TakeUndoSnapshot(kUndoPlaceUnits, 0);
    model::StripRepeatedBlockElements(model::kStripSave);
  }
  ~RunRelease() {
    SetRunMode(kRunIdle);
    services::ShellState().programFlags &= ~services::kProgramFlagRun;
    model::RestoreBlockElements(1);
  }
  RunRelease(const RunRelease&) = delete;
  RunRelease& operator=(const RunRelease&) = delete;
};

// The run itself; a confirmed stop keeps the last step snapshot.
void RunPlacing(int mode, const PlaceHoursOptions& options) {
  ClearPendingMove();
  try {
    SetRunMode(mode);
    services::SeedRandom();
    DrawUnplacedCountLine(0, true);
    if (mode == kRunPlaceHours) {
      PlaceHoursLoop(options);
    } else {
      PlaceRemainingFast(model::Working().units);
    }
    FinishRunWritePlacements(model::Working().base.unitCellTable.data(), kWriteTableAsGiven);
  } catch (const services::RunStopped&) {
    CompletePendingMove();
    FinishRunWritePlacements(model::GetTimetableSnapshot(kStepSnapshot), kStepSnapshot);
  }
  model::LoadWorkingTimetable();
  DrawTimeLine(kTimeLine, 0, 0);
  DrawUnplacedCountLine(0, true);
  if (mode == kRunPlaceHours) ClearUnplacedMarksOfPlacedUnits();
}

}  // namespace

int PlaceUnitsCommand(int fast) {
  RunRelease release;
  if (model::UnitCount() == 0) {
    services::ShowErrorById(kStrNoUnits);
    return 0;
  }
  generator::RunState& run = generator::Run();
  run.fillGroup = kNoGroup;
  run.selectedClassCells = 0;
  if (!DepthAccepted()) return 0;
  model::CurrentRunOptions().editorFlag = false;
  run.difficultLineShown = false;
  PlaceHoursOptions options;
  if (fast == 1) {
    if (setup::ClearNonFixedPlacements(setup::kAskBeforeClearing) == platform::kAnswerCancel) return 0;
  } else {
    if (!AskPlaceHoursOptions(options)) return 0;
    if (options.clearNonFixed) setup::ClearNonFixedPlacements(setup::kClearWithoutAsking);
  }
  services::ShellState().programFlags |= services::kProgramFlagRun;
  if (model::BuildPlacementTables(kRunBuildKind, kRunBuildFlags) != 0) return 0;
  RunTables tables;
  LeaveEditorAndClearGapMode();
  if (!PrepareRunTables()) return 0;
  run.placingPhase = 1;
  run.placingLevel = 1;
  SaveStepSnapshot();
  RunPlacing(fast == 1 ? kRunPlaceFast : kRunPlaceHours, options);
  return 1;
}

}  // namespace runs
