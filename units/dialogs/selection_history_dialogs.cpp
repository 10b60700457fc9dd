/*
 * Runs two modal lists of earlier selections, one over a whole history buffer and one over the
 * saved selections to place. Both share a static RecordListDialog that RunRecordList fills before
 * the dialog opens and resets once it has closed, so one such list can be open at a time. Each
 * dialog procedure offers a command first to OnRecordListCommand, which removes, restores and
 * shows records, and then handles what that function leaves over. Removal and undo work directly
 * on the buffer, and the removed record waits in a state lent by the caller. The dialog's result
 * is a row number, or a negative or extra code for the other ways out.
 */
#include "units/dialogs/selection_history_dialogs.h"

#include <algorithm>
#include <string>

#include "model/lists/placing_selection.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "ui/sort_order_text.h"

namespace units {
namespace {

using platform::WindowHandle;

constexpr int kRecordList = 200;
constexpr int kCurrentToPlaceList = 203;
constexpr int kRecordNumber = 100;
constexpr int kRecordSortText = 210;
constexpr int kToPlaceSortText = 213;
constexpr int kRemoveButton = 300;
constexpr int kUndoButton = 301;
constexpr int kTakeButton = 500;
constexpr int kDeselectButton = 503;
constexpr int kHistoryHelpContext = 31078;
constexpr int kToPlaceHelpContext = 31169;
constexpr int kAccepted = -1;
constexpr int kCancelled = -2;
constexpr const char* kLeadingDash = " - ";

// The list the open dialog edits: records first .. first + count - 1.
struct RecordListDialog {
  // Borrowed, like undoSlot: the caller's buffer must outlive the dialog, which edits it in place.
  model::SelectionHistoryBuffer* history = nullptr;
  int first = 0;
  int count = 0;
  SelectionDescription describe;
  bool removed = false;  // the undo slot holds a removed record
  std::uint8_t* undoSlot = nullptr;  // a 52-byte state the caller restores
  int helpContext = 0;
};

RecordListDialog& OpenRecordList() {
  static RecordListDialog dialog;
  return dialog;
}

// Rows count from the dialog's first record, so with first at 30, row 2 is record 32. The row must
// lie in 0 .. count - 1, since nothing is checked here.
const std::uint8_t* RecordOfRow(int row) {
  const RecordListDialog& d = OpenRecordList();
  return model::HistoryRecord(*d.history, d.first + row).data();
}

int SelectedRecordRow(WindowHandle dialog) { return platform::ListCurrent(platform::DialogItem(dialog, kRecordList)); }

// Rebuilds the whole list, because removing or inserting a record shifts the ones after it.
// Callers follow it with ShowSelectedRecord so that the number, the sort text and the button match
// the new selection.
void FillRecordList(WindowHandle dialog, int row) {
  const RecordListDialog& d = OpenRecordList();
  const WindowHandle list = platform::DialogItem(dialog, kRecordList);
  platform::ListReset(list);
  for (int r = 0; r < d.count; ++r) platform::ListAddItem(list, d.describe(RecordOfRow(r)));
  // The clamp needs a count of at least 1: with 0 its upper bound would be -1, below the lower
  // one, which std::clamp does not allow.
  platform::SetListCurrent(list, std::clamp(row, 0, d.count - 1));
}

void ShowSelectedRecord(WindowHandle dialog) {
  const int row = SelectedRecordRow(dialog);
  if (row < 0) return;
  const RecordListDialog& d = OpenRecordList();
  // Numbers shown start at 1, so row 0 appears as 1.
  platform::SetItemInt(dialog, kRecordNumber, row + 1);
  platform::SetItemText(dialog, kRecordSortText, ui::SortOrderText(RecordOfRow(row), d.history->kind, 0));
  platform::EnableItem(dialog, kTakeButton, model::HasCriteria(RecordOfRow(row)));
}

// "Suprimir": the record goes to the undo slot, the later ones move up.
void RemoveRecord(WindowHandle dialog) {
  RecordListDialog& d = OpenRecordList();
  const int row = SelectedRecordRow(dialog);
  if (row < 0) return;
  const model::SelectionStateBytes removed = model::RemoveHistoryRow(*d.history, d.first, d.count, row);
  // The slot holds one record, so a second removal overwrites the first and only the latest can be
  // undone.
  std::copy(removed.begin(), removed.end(), d.undoSlot);
  d.removed = true;
  platform::EnableItem(dialog, kUndoButton, true);
  // The same row is selected again and now shows the record that moved up into it.
  FillRecordList(dialog, row);
  ShowSelectedRecord(dialog);
}

// "Deshacer": the removed record comes back at the selected line.
void UndoRemoval(WindowHandle dialog) {
  RecordListDialog& d = OpenRecordList();
  const int row = SelectedRecordRow(dialog);
  // The row is checked as well as the flag because it is the place of insertion, which need not be
  // the line the record was removed from.
  if (!d.removed || row < 0) return;
  model::InsertHistoryRow(*d.history, d.first, d.count, row, d.undoSlot);
  // Clearing the flag stops the same record from being inserted twice.
  d.removed = false;
  platform::EnableItem(dialog, kUndoButton, false);
  FillRecordList(dialog, row);
  ShowSelectedRecord(dialog);
}

// The commands both lists share; false for the others.
bool OnRecordListCommand(WindowHandle dialog, const platform::Message& m) {
  switch (m.commandId) {
    case kRemoveButton: RemoveRecord(dialog); return true;
    case kUndoButton: UndoRemoval(dialog); return true;
    case services::kHelpCommand: services::ShowContextHelp(dialog); return true;
    case kRecordList:
      if (m.notifyCode == platform::notify::kListSelChange) ShowSelectedRecord(dialog);
      // A double click is reported as not handled, so that each dialog can close on it in its own
      // way. Other notifications of the list end here.
      return m.notifyCode != platform::notify::kListDoubleClick;
    default: return false;
  }
}

void OpenRecordListDialog(WindowHandle dialog, int row) {
  services::CentreDialog(dialog);
  services::ShellState().activeDialog = dialog;
  services::ShellState().helpContextId = OpenRecordList().helpContext;
  // Nothing has been removed yet: RunRecordList passes a state whose removed flag is false.
  platform::EnableItem(dialog, kUndoButton, false);
  FillRecordList(dialog, row);
  ShowSelectedRecord(dialog);
}

// ---- ElijaSeleccionBloUni.

std::intptr_t ElijaSeleccionBloUniDlgProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create:
      OpenRecordListDialog(m.window, OpenRecordList().history->position);
      return 1;
    case platform::Msg::Command:
      if (OnRecordListCommand(m.window, m)) return 1;
      // The record list gets this far only on a double click, which therefore counts as accepting.
      // With no row selected the result is negative, which reads as no choice.
      if (m.commandId == 1 || m.commandId == kRecordList) platform::EndDialog(m.window, SelectedRecordRow(m.window));
      if (m.commandId == 2) platform::EndDialog(m.window, -1);
      return 1;
    default: return 0;
  }
}

// ---- ElijaSeleccionUniPon.

void ShowSelectionToPlace(WindowHandle dialog) {
  // Points at the live selection to place, so each call shows what the buttons have just changed.
  const std::uint8_t* placing = model::PlacingCriteriaState().data();
  const WindowHandle list = platform::DialogItem(dialog, kCurrentToPlaceList);
  platform::ListReset(list);
  platform::ListAddItem(list, UnitHistoryLine(placing));
  platform::SetItemText(dialog, kToPlaceSortText, ui::SortOrderText(placing, model::kCountUnits, 0));
  platform::EnableItem(dialog, kDeselectButton, model::HasCriteria(placing));
}

// Cases that change the selection to place break out of the switch and reach the refresh at the
// end. Those that close the dialog or change nothing return before it.
void OnSelectionToPlaceCommand(WindowHandle dialog, const platform::Message& m) {
  const auto placing = model::PlacingCriteriaState();
  switch (m.commandId) {
    case kTakeButton: {
      const int row = SelectedRecordRow(dialog);
      // A record without criteria is never copied, so taking one cannot empty the selection to
      // place. Deselecting is the way to do that.
      if (row >= 0 && model::HasCriteria(RecordOfRow(row))) std::copy_n(RecordOfRow(row), model::kSelectionStateBytes, placing.begin());
      break;
    }
    case kDeselectButton: model::ResetSelectionState(placing.data()); break;
    // Only a double click arrives here, since the shared handler keeps the list's other
    // notifications.
    case kRecordList: platform::EndDialog(dialog, SelectedRecordRow(dialog)); return;
    case kCurrentToPlaceList:
      // The single line can be chosen only while it has criteria. Its result, 16, lies just above
      // the saved rows 0 to 15.
      if (m.notifyCode == platform::notify::kListDoubleClick && model::HasCriteria(placing.data())) {
        platform::EndDialog(dialog, kChosenCurrentToPlace);
      }
      return;
    case 1: platform::EndDialog(dialog, kAccepted); return;
    case 2: platform::EndDialog(dialog, kCancelled); return;
    default: return;
  }
  ShowSelectionToPlace(dialog);
}

std::intptr_t ElijaSeleccionUniPonDlgProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create:
      OpenRecordListDialog(m.window, 0);
      ShowSelectionToPlace(m.window);
      return 1;
    case platform::Msg::Command:
      if (!OnRecordListCommand(m.window, m)) OnSelectionToPlaceCommand(m.window, m);
      return 1;
    default: return 0;
  }
}

int RunRecordList(const char* name, WindowHandle owner, platform::DialogProcedure procedure, RecordListDialog list,
                  int helpContext, int failed) {
  // Must come before the dialog runs, because the Create handlers read this state to fill the
  // list.
  OpenRecordList() = std::move(list);
  OpenRecordList().helpContext = helpContext;
  const int result = services::RunDialogInModalLevel(name, owner, procedure);
  // Drops the pointers to the caller's buffer and undo slot, and the description function, once
  // the dialog no longer needs them.
  OpenRecordList() = RecordListDialog();
  // A dialog that could not be opened returns the caller's own code for no choice, so callers need
  // no separate failure case.
  return result == platform::kDialogFailed ? failed : result;
}

}  // namespace

std::string UnitHistoryLine(const std::uint8_t* state) {
  std::string text = model::UnitSelectionLine(state);
  // Only a dash at the very start is cut: " - A - B" becomes "A - B".
  if (text.rfind(kLeadingDash, 0) == 0) text.erase(0, std::string(kLeadingDash).size());
  return text;
}

int ChooseHistoryRecord(WindowHandle owner, model::SelectionHistoryBuffer& history, const SelectionDescription& describe,
                        std::uint8_t* undoSlot) {
  // The rows cover the buffer from record 0, so the row returned is also the record's number in
  // the history.
  return RunRecordList("ElijaSeleccionBloUni", owner, ElijaSeleccionBloUniDlgProc,
                       {&history, 0, model::kHistoryLength, describe, false, undoSlot}, kHistoryHelpContext, -1);
}

int ChooseHistoryRecord(WindowHandle owner, model::SelectionHistoryBuffer& history, const SelectionDescription& describe) {
  return ChooseHistoryRecord(owner, history, describe, model::ActiveSelectionState().data());
}

int ChooseSelectionToPlace(WindowHandle owner) {
  // Only the stretch of the unit history that starts at kFirstSavedToPlaceRecord is listed. The
  // result is a row within that stretch, not a record number of the whole buffer.
  return RunRecordList("ElijaSeleccionUniPon", owner, ElijaSeleccionUniPonDlgProc,
                       {&model::UnitHistory(), model::kFirstSavedToPlaceRecord, model::kSavedToPlaceCount, UnitHistoryLine, false,
                        model::ActiveSelectionState().data()},
                       kToPlaceHelpContext, kCancelled);
}

}  // namespace units
