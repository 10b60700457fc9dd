// The meeting finder from start to end: the groups chosen, the candidate
// lists built, the dialog shown, and, for units, what the dialog changed
// kept or given up.
#include <algorithm>

#include "model/model.h"
#include "platform/dialog.h"
#include "platform/msgbox.h"
#include "platform/window.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "setup/setup.h"
#include "tutorships/meeting_finder_dialog.h"
#include "tutorships/meeting_search.h"
#include "tutorships/meeting_state.h"
#include "tutorships/tutorships.h"
#include "ui/element_list.h"
#include "ui/element_selection.h"

namespace tutorships {
namespace {

// Three entry points, for a block, a unit or a cell the user picks, come down to one run over the
// shared MeetingFinderState. PrepareMeetingFinder fills that state, the groups are chosen,
// candidate lists and rows are built from them, and the modal dialog works on the result.
// ReleaseMeetingFinder follows even when the run stops early. The answer is 1 when a run for units
// leaves the data changed, otherwise 0.
constexpr int kPurposeMeetingGroups = 157;
constexpr int kPurposeMeetingRows = 153;
constexpr int kStrChooseGroups = 4227;
constexpr int kStrAbandonChanges = 6;
constexpr int kUndoMeetingAction = 194;
constexpr int kCheckErrorsCommand = 1490;
constexpr int kCellChooserOption = 510;

bool ChooseMeetingGroups(platform::WindowHandle owner) {
  services::ShellState().dialogPurposeCode = kPurposeMeetingGroups;
  OfferMeetingGroups();
  return ui::RunHazSelImpresion(owner, services::LoadResString(kStrChooseGroups), ui::kKeepMarks, model::kGroups) > 0;
}

// LayRowsInGroupOrder fills rowOrder, so the copies into rowGroup and rowOrderBest and the search
// for the longest list have to come after it.
void LayOutRows() {
  MeetingFinderState& s = MeetingFinder();
  s.rowWork.assign(s.rowCount, kRowNoCandidate);
  s.rowChoice.assign(s.rowCount, -1);
  s.groupRowsToCover = s.groupRowCount;
  LayRowsInGroupOrder();
  s.rowGroup = s.rowOrder;
  s.rowOrderBest = s.rowOrder;
  int most = 0;
  for (int g : s.rowOrder) most = std::max<int>(most, s.groupCandidateCount[g]);
  // With a longest list of 5 this gives 7, and the column cursor, which stays below it, can go one
  // column past the last candidate.
  s.maxColumns = most + 2;
}

// Units: "Cancelar" after a unit was put in the cell offers to give the
// changes up; what stays marks the data changed and has the units window
// check its errors.
int SettleUnitChanges(int dialogResult, bool snapshotTaken) {
  MeetingFinderState& s = MeetingFinder();
  if (dialogResult < 0 && s.changed && snapshotTaken &&
      services::AskYesNoById(kStrAbandonChanges, services::kStyleQuestion | services::kStyleSecondDefault) ==
          platform::kAnswerYes) {
    model::RestoreUndoSnapshot(0);
    // Clearing the flag after the restore makes the next test return 0, so the restored data are
    // not marked as modified.
    s.changed = false;
  }
  if (!s.changed) return 0;
  model::Model().modifiedFlags |= model::kDataEditFlags;
  const platform::WindowHandle work = services::ShellState().workWindow;
  if (work != platform::kNoWindow) platform::PostMsg(work, platform::CommandMessage(kCheckErrorsCommand));
  return 1;
}

int RunPreparedFinder(platform::WindowHandle owner) {
  MeetingFinderState& s = MeetingFinder();
  if (!ChooseMeetingGroups(owner)) return 0;
  // Without saved occurrences or without a single candidate there is nothing to show, and the
  // dialog is not opened.
  if (!SaveGroupOccurrences() || BuildMeetingCandidateLists() == 0) return 0;
  LayOutRows();
  services::ShellState().dialogPurposeCode = kPurposeMeetingRows;
  ui::ElementLists().context = {kRowLayoutId, kRowList, model::kGroups};
  s.changed = false;
  // Taken before the dialog opens, because units are put in the cell while it runs; if it fails,
  // cancelling cannot offer to restore.
  const bool snapshotTaken = model::TakeUndoSnapshot(kUndoMeetingAction, -1) != 0;
  services::EnterModalState();
  const int result = OpenMeetingFinderDialog(owner);
  services::LeaveModalState();
  return s.listKind == kMeetingUnits ? SettleUnitChanges(result, snapshotTaken) : 0;
}

}  // namespace

int RunMeetingFinder(platform::WindowHandle owner, int listKind, int cell, int item) {
  PrepareMeetingFinder(listKind, cell, item);
  const int result = RunPreparedFinder(owner);
  ReleaseMeetingFinder();
  return result;
}

int RunMeetingFinderForBlock(platform::WindowHandle owner, int block) {
  if (!model::IsValidBlock(block)) return 0;
  return RunMeetingFinder(owner, kMeetingBlocks, kNoMeetingCell, block);
}

int RunMeetingFinderForUnit(platform::WindowHandle owner, int unit) {
  if (!model::IsValidUnit(unit)) return 0;
  if (model::IsUnitInvalid(unit)) {
    services::ShowErrorById(model::kInvalidUnitMessage);
    return 0;
  }
  return RunMeetingFinder(owner, kMeetingUnits, model::GetUnitPlacementWord(unit), unit);
}

int RunMeetingFinderAtChosenCell(platform::WindowHandle owner) {
  const int cell = setup::OpenElijaDiaHoraCuadro(owner, kCellChooserOption);
  // The cell stands in the low 16 bits, so the higher ones are masked off before it is compared
  // and passed on.
  if (cell < 0 || (cell & 0xFFFF) == kNoMeetingCell) return 0;
  // Item 0 tells the dialog that no unit was given, and it then shows the cell in its caption.
  return RunMeetingFinder(owner, kMeetingUnits, cell & 0xFFFF, 0);
}

}  // namespace tutorships
