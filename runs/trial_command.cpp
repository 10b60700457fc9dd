// "Probar horario" (command 1125): the stages in their order inside the run
// frame, from the resume point the timetable keeps, with the stop at a
// finding and what the trial leaves in the data.
#include "runs/run_shorthands.h"
#include "runs/trial_command.h"

#include "files/run_parameter_block.h"
#include "generator/generator.h"
#include "model/lists/placing_selection.h"
#include "model/model.h"
#include "model/records/condition_words.h"
#include "model/records/trial_settings.h"
#include "platform/msgbox.h"
#include "runs/panel_surface.h"
#include "runs/run_frame.h"
#include "runs/run_panel.h"
#include "runs/trial_panel.h"
#include "runs/trial_stages.h"
#include "services/message_boxes.h"
#include "services/polling.h"
#include "services/random.h"
#include "services/shell_state.h"
#include "setup/setup.h"
#include "ui/editor_requests.h"

namespace runs {
namespace {

constexpr int kCommandTrial = 1125;
constexpr int kUndoStartTrial = 55;
constexpr int kStrSeeAlso = 17413;
constexpr int kBuildFlags = 64;
constexpr int kLastPlacedStage = 3;
constexpr int kBlocksStage = -2;
constexpr int kFirstGroupStage = 4;
// What every way out of the command puts back.
class TrialExit {
 public:
  explicit TrialExit(TrialRun& run) : run_(run) {
    std::uint8_t& option = services::ShellState().preferences[kUnitListOptionByte];
    savedOption_ = option & kUnitListOptionBit;
    option |= kUnitListOptionBit;
    model::StripRepeatedBlockElements(model::kStripSave);
    generator::Run().selectedClassCells = 0;
  }
  ~TrialExit() {
    generator::Run().placingLevel = 1;
    run_.onlySelection = false;
    std::uint8_t& option = services::ShellState().preferences[kUnitListOptionByte];
    option = static_cast<std::uint8_t>((option & ~kUnitListOptionBit) | savedOption_);
    SetRunMode(kRunIdle);
    model::SetTrialResumePoint(run_.stage, run_.step);
    services::ShellState().programFlags &= ~services::kProgramFlagRun;
    model::RestoreBlockElements(1);
  }
  TrialExit(const TrialExit&) = delete;
  TrialExit& operator=(const TrialExit&) = delete;

 private:
  TrialRun& run_;
  std::uint8_t savedOption_ = 0;
};

// The working timetable, freed on every way out.
struct TrialTables {
  ~TrialTables() {
    model::FreeBaseTables(true);
    model::FreePlacementTables();
    FreeRunTables();
  }
};

// Runs the selected stages from the resume point; false when one stopped.
bool RunStages(TrialRun& run, int resumeStage) {
  bool groupsReviewed = false;
  for (const TrialStage& s : TrialStages()) {
    if (!model::IsTrialStageSelected(s.stage) || resumeStage > s.stage || s.run == nullptr) continue;
    if (s.stage >= kFirstGroupStage && !groupsReviewed) {
      groupsReviewed = true;
      run.stage = s.stage;
      if (ReportGroupsBeyondTheirCells(run) == kTrialStop) return false;
    }
    if (s.stage == kBlocksStage) run.listKind = setup::kListBlocks;
    if (s.stage == kImpossibleUnitsStage) {
      run.listKind = setup::kListUnits;
      generator::ResetChangeSearch();
    }
    if (s.stage == kClusterStage) {
      run.messageCode = kClusterMessageCode;
      services::SeedRandom();
    }
    run.stage = s.stage;
    run.unitPreferencesShown = false;
    if (!s.resumesAtStep) run.step = 0;
    const int result = s.run(run);
    if (s.stage <= kLastPlacedStage && s.resumesAtStep) run.resumeStep = 0;
    if (result < 0) return false;
  }
  return true;
}

// The stages inside the run frame; the stop handling writes the placements
// back: the partial trial when the user keeps it, else the start state.
void RunTrial(TrialRun& run, int resumeStage) {
  bool keep = false;
  ClearPendingMove();
  try {
    SetRunMode(kRunTrial);
    generator::RunState& state = generator::Run();
    state.placingPhase = 1;
    state.placingLevel = kFinalAttempt;
    generator::ResetChangeSearch();
    DrawPanelText(kStrTesting, kTestingLine, 0, kStyleNormal);
    DrawTimeLine(kClockLine, 0, 0);
    services::ShellState().currentCommandId = kCommandTrial;
    if (RunStages(run, resumeStage)) {
      run.stage = model::kFirstTrialStage;
      run.step = 0;
      services::ShowNoticeById(kStrSeeAlso);
      model::ClearPlacingSelection();
      run.state = kTrialChecking;
    }
  } catch (const services::RunStopped&) {
    CompletePendingMove();
  }
  // A stop after an element's counts leaves the editor on that element.
  if (run.state >= kTrialElementCounted && run.stage >= 1 && run.stage <= kLastPlacedStage) {
    generator::Run().currentUnit = 0;
    ui::SetEditorOpening(run.stage, model::ElementAtOrderPosition(run.stage, run.step));
  }
  if (run.state == kTrialPlacing) keep = setup::TrialDialogs().askKeepTimetable(run.stage, run.inHandStep);
  if (keep) {
    FinishRunWritePlacements(model::Working().base.unitCellTable.data(), kWriteTableAsGiven);
  } else {
    FinishRunWritePlacements(model::GetTimetableSnapshot(kStartSnapshot), kStartSnapshot);
  }
}

}  // namespace

int RunTrialPlacement() {
  // The trial places no unit first for its type and counts none as
  // difficult; the run options keep it so afterwards.
  files::RunParameterSet()[static_cast<int>(files::RunByte::NotConsidered)] =
      files::kIgnoreFirstToPlace | files::kIgnoreDifficult;
  TrialRun run;
  run.stage = model::TrialResumeStage();
  run.step = model::TrialResumeStep();
  TrialExit exit(run);
  const setup::TrialFrontEnd& dialogs = setup::TrialDialogs();
  if (!dialogs.chooseStages || !dialogs.showProblem || !dialogs.askKeepTimetable ||
      !dialogs.reviewSubjectPreferences || !dialogs.showUnitPreferences || !DepthAccepted()) {
    return 0;
  }
  const int keptStage = run.stage;
  const int keptStep = run.step;
  if (dialogs.chooseStages(&run.onlySelection) < 1) {
    run.stage = keptStage;
    run.step = keptStep;
    return 0;
  }
  run.stage = model::TrialResumeStage();
  run.step = model::TrialResumeStep();
  if (run.stage < model::kFirstTrialStage || run.stage > model::kLastTrialStage) {
    run.stage = model::kFirstTrialStage;
    run.step = 0;
  }
  run.resumeStep = run.step;
  // One undo entry per start, before anything is cleared.
  model::TakeUndoSnapshot(kUndoStartTrial, 0);
  model::MarkDataModified();
  setup::ClearNonFixedPlacements(setup::kClearWithoutAsking);
  services::ShellState().programFlags |= services::kProgramFlagRun;
  if (model::BuildPlacementTables(kRunBuildKind, kBuildFlags) != 0) return 0;
  TrialTables tables;
  if (!PrepareRunTables()) return 0;
  run.messageCode = -1;
  run.listKind = setup::kListNone;
  run.unitMarks.assign(static_cast<std::size_t>(model::Working().units + 1), 0);
  generator::SaveTimetableSnapshot(kStartSnapshot);
  RunTrial(run, run.stage);
  return run.openPreferenceTotals ? 1 : 0;
}

}  // namespace runs
