// The blocks window's commands that give teachers to the entries without
// one: "Asignación automática de profesores...", "Asignar profesores
// forzados..." and "Ver asignación de profesores a grupos...". Both
// assignments take one undo snapshot before they run and mark the data
// changed as soon as an entry changes, also when the user stops the run.
#include <optional>
#include <string>

#include "blocks/assignment_check.h"
#include "blocks/assignment_errors.h"
#include "blocks/assignment_grid.h"
#include "blocks/generated_units.h"
#include "blocks/window/block_edit_commands.h"
#include "blocks/window/blocks_window.h"
#include "model/lists/teacher_assignment.h"
#include "model/lists/teacher_checks.h"
#include "model/lists/teacher_class_lists.h"
#include "model/model.h"
#include "platform/msgbox.h"
#include "services/message_boxes.h"
#include "services/polling.h"
#include "services/random.h"
#include "services/shell_state.h"
#include "ui/element_selection.h"

namespace blocks {
namespace {

constexpr int kCmdViewAssignment = 2744;
constexpr int kStrAskForcedAssignment = 4552;
constexpr int kStrFinishedCorrectly = 621;
constexpr int kStrSplitSubjectsWarning = 150;
constexpr int kStrNoCommonFormatWarning = 279;
constexpr int kStrLinkedBlocksWarning = 348;
constexpr int kStrClassesWithoutTeacher = 196;
constexpr int kStrAssignedInClassLists = 195;
constexpr int kStrTryImproving = 52;
constexpr int kStrChooseAssignedSubjects = 627;
constexpr int kUndoAutoAssignment = 50;
constexpr int kUndoForcedAssignment = 81;
constexpr int kPurposeOnlyForcedSubjects = 114;
constexpr int kOnlyForcedTicked = 0x10000;
constexpr int kCodeSubjectCriterion = 0;

// The problem in the one-button dialog; its block at the cursor, among its
// subject's blocks when it names one.
void ShowAssignmentReport(const model::AssignmentReport& report) {
  if (report.message.empty()) return;
  ShowAssignmentError(report.message, true);
  if (report.subject >= 0) {
    RememberHistoryCursor();
    AddBlockCriterion(0, kCodeSubjectCriterion, report.subject);
  }
  if (report.block > 0) PlaceCursorOnBlock(report.block);
}

// The class lists built and ordered, the index in number order.
bool PrepareClassLists() {
  if (model::BuildTeacherClassLists() == 0) return false;
  model::PrepareBlockTeacherCheck();
  return true;
}

model::AssignHooks RunHooks(BlockChangeScope& scope, bool showBlocks) {
  model::AssignHooks hooks;
  hooks.poll = services::StopWhenAsked;
  hooks.changed = [&scope](int block) { scope.Changed(block); };
  if (showBlocks) hooks.working = model::DrawBlockNumber;
  return hooks;
}

// The assignment's tables freed, the block offsets among them: the list the
// window paints is built again.
void FreeAssignmentTables() {
  model::FreeAutoAssignTables(true);
  RefreshBlockList();
}

void TakeAssignmentSnapshot(int action) {
  ParkBlockSelectionState();
  model::TakeUndoSnapshot(action, 0);
}

// The warnings of the scan, in order; false when one is declined.
bool AcceptScanWarnings(const model::AutoAssignScan& scan) {
  const std::pair<bool, int> warnings[] = {{scan.splitSubjects, kStrSplitSubjectsWarning},
                                           {scan.noCommonFormat, kStrNoCommonFormatWarning},
                                           {scan.linked, kStrLinkedBlocksWarning},
                                           {scan.withoutTeacher, kStrClassesWithoutTeacher}};
  for (const auto& [found, id] : warnings) {
    if (found && services::AskContinueById(id, ' ') != platform::kAnswerYes) return false;
  }
  return true;
}

// The mode decisions and the subjects to assign; false when the run ends.
bool DecideModeAndSubjects(const model::AutoAssignScan& scan) {
  model::AutoAssignTables& t = model::AutoAssign();
  if (t.mode == model::kAutoViewMode && scan.assignable) {
    services::ShowErrorById(kStrAssignedInClassLists);
    return false;
  }
  if (t.mode == model::kAutoAssignMode && !scan.AssignableFlags() &&
      services::AskYesNoById(kStrTryImproving, services::kStyleYesNo | services::kStyleQuestion | services::kStyleSecondDefault) !=
          platform::kAnswerYes) {
    t.mode = model::kAutoViewMode;
  }
  model::MarkCompleteSubjects();
  if (t.mode != model::kAutoAssignMode || !scan.AssignableFlags()) return true;
  services::ShellState().dialogPurposeCode = kPurposeOnlyForcedSubjects;
  const int chosen = ui::RunHazSelImpresion(BlocksWindow().window, services::LoadResString(kStrChooseAssignedSubjects), ui::kKeepMarks,
                                            model::kSubjects);
  if (chosen < 0) return false;
  if ((chosen & kOnlyForcedTicked) != 0) model::KeepOnlySingleTeacherSubjects();
  return true;
}

// Steps 5 to 8 in the run mode; the problem that ended the assignment, if any.
std::optional<model::AssignmentReport> RunAutoAssignment(const model::AssignHooks& hooks, bool& stopped) {
  const bool assign = model::AutoAssign().mode == model::kAutoAssignMode;
  std::optional<model::AssignmentReport> report;
  stopped = !services::RunLongCommand(assign ? services::kRunAssignTeachers : services::kRunWithoutPanel, [&] {
    if (assign) model::DrawBlockNumberLabel();
    services::SeedRandom();
    report = model::AssignBlocksTeachers(hooks);
    if (report) return;
    model::ComputeGroupAssignStats();
    model::KeepPreviousSummaries();
    if (assign) model::ImproveGroupAssignment(hooks);
    model::SortGroupsByStats(0);
  });
  return report;
}

void AutoAssignTeachers() {
  model::AutoAssignTables& t = model::AutoAssign();
  if (!PrepareClassLists()) return;
  const bool assign = t.mode == model::kAutoAssignMode;
  const bool stoppedAtCheck = assign && CheckAssignmentsBeforeAutoAssign(BlocksWindow().window) != 0;
  const model::AutoAssignScan scan = model::ScanBlocksForAutoAssign();
  if (stoppedAtCheck || !AcceptScanWarnings(scan)) {
    FreeAssignmentTables();
    return;
  }
  model::BuildAutoAssignTables();
  if (!DecideModeAndSubjects(scan)) {
    FreeAssignmentTables();
    return;
  }
  bool stopped = false;
  std::optional<model::AssignmentReport> report;
  {
    BlockChangeScope scope;
    if (t.mode == model::kAutoAssignMode) TakeAssignmentSnapshot(kUndoAutoAssignment);
    report = RunAutoAssignment(RunHooks(scope, t.mode == model::kAutoAssignMode), stopped);
  }
  if (stopped || report) {
    FreeAssignmentTables();
    if (report) ShowAssignmentReport(*report);
    return;
  }
  RefreshBlockList();
  model::FreeAutoAssignTables(false);
  OpenAssignmentGrid();
}

}  // namespace

void AutoAssignTeachersCommand(int id) {
  model::AutoAssign().mode = id == kCmdViewAssignment ? model::kAutoViewMode : model::kAutoAssignMode;
  AutoAssignTeachers();
}

void ForcedTeachersCommand(int) {
  if (!PrepareClassLists()) return;
  if (CheckAssignmentsBeforeAutoAssign(BlocksWindow().window) != 0 ||
      services::AskYesNoById(kStrAskForcedAssignment, services::kStyleYesNo | services::kStyleQuestion | services::kStyleSecondDefault) !=
          platform::kAnswerYes) {
    model::ReleaseClassTeacherTables(1);
    RefreshBlockList();
    return;
  }
  model::MarkCompleteSubjects();
  model::ForcedOutcome outcome;
  {
    BlockChangeScope scope;
    TakeAssignmentSnapshot(kUndoForcedAssignment);
    outcome = model::AssignForcedTeachers(RunHooks(scope, false));
  }
  model::ReleaseClassTeacherTables(1);
  RefreshBlockList();
  if (outcome.problem) {
    ShowAssignmentReport(*outcome.problem);
  } else {
    services::ShowNoticeById(kStrFinishedCorrectly);
  }
}

}  // namespace blocks
