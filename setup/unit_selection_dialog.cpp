// HazSelPoner1: the unit criteria of the placing selection, taken from the
// units window's saved selection, its history or the earlier selections to
// place.
#include <algorithm>
#include <string>

#include "model/lists/placing_selection.h"
#include "model/model.h"
#include "model/records/selection_state.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "setup/dialog_basics.h"
#include "setup/placing_summary.h"
#include "setup/selection_to_place.h"
#include "ui/owner_draw.h"

namespace setup {
namespace {

using platform::WindowHandle;

constexpr int kClearUnitSelection = 99;
// Buttons from this id up to kCriteriaButton end the dialog with their distance from it: 100 gives
// 0, 103 gives 3.
constexpr int kFirstUnitKindButton = 100;
constexpr int kCriteriaButton = 104;
constexpr int kUndo = 151;
constexpr int kHistoryList = 200;
constexpr int kSavedText = 201;
constexpr int kPlacingList = 202;
constexpr int kCurrentText = 203;
constexpr int kHistoryPosition = 190;
constexpr int kPlacingPosition = 192;
constexpr int kTakeHistory = 500;
constexpr int kTakeSaved = 501;
constexpr int kTakePlacing = 502;
constexpr int kDeselectUnits = 503;
constexpr int kUnitSelectionHelpContext = 17514;

const std::uint8_t* SavedSelection() { return model::HeaderSelectionState(model::kUnitSelection2Offset).data(); }
// Both lists read the one unit history: a row of kHistoryList is the record number itself, row 0
// of kPlacingList is record kFirstSavedToPlaceRecord. The row is not tested here and must lie in
// 0..RowCount(list) - 1.
const std::uint8_t* HistoryRecord(int list, int row) {
  return model::UnitHistoryRecord(list == kHistoryList ? row : model::kFirstSavedToPlaceRecord + row).data();
}
int RowCount(int list) { return list == kHistoryList ? model::kHistoryLength : model::kSavedToPlaceCount; }

// Overwrites the whole placing criteria state in the model, so state must point to
// kSelectionStateBytes bytes. An empty state is copied too; callers that must not take one test
// HasCriteria first.
void TakeCriteria(const std::uint8_t* state) {
  std::copy_n(state, model::kSelectionStateBytes, model::PlacingCriteriaState().begin());
}

void Refresh(WindowHandle dialog) {
  ShowSelectedCounts(dialog);
  const bool criteria = model::PlacingSelectionHasCriteria();
  platform::SetItemText(dialog, kSavedText, model::UnitSelectionLine(SavedSelection()));
  platform::SetItemText(dialog, kCurrentText, criteria ? model::UnitSelectionLine(model::PlacingCriteriaState().data()) : "");
  platform::EnableItem(dialog, kTakeSaved, model::HasCriteria(SavedSelection()));
  platform::EnableItem(dialog, kDeselectUnits, criteria);
}

void FillHistory(WindowHandle dialog, int id) {
  const WindowHandle list = platform::DialogItem(dialog, id);
  platform::ListReset(list);
  for (int row = 0; row < RowCount(id); ++row) platform::ListAddItem(list, model::UnitSelectionLine(HistoryRecord(id, row)));
}

// With no row chosen, the position and the button stay as they were. Otherwise the position counts
// from 1, so row 0 shows as 1.
void OnHistoryChange(WindowHandle dialog, int id) {
  const int row = platform::ListCurrent(platform::DialogItem(dialog, id));
  if (row < 0) return;
  platform::SetItemInt(dialog, id == kHistoryList ? kHistoryPosition : kPlacingPosition, row + 1);
  platform::EnableItem(dialog, id == kHistoryList ? kTakeHistory : kTakePlacing, model::HasCriteria(HistoryRecord(id, row)));
}

// Tests the row again instead of relying on the button, so a missing choice or an empty record
// leaves the criteria as they are.
void TakeFromList(WindowHandle dialog, int id) {
  const int row = platform::ListCurrent(platform::DialogItem(dialog, id));
  if (row >= 0 && model::HasCriteria(HistoryRecord(id, row))) TakeCriteria(HistoryRecord(id, row));
}

std::intptr_t OnCreateUnitSelection(WindowHandle dialog) {
  services::CentreDialog(dialog);
  services::ShellState().activeDialog = dialog;
  platform::EnableItem(dialog, kCriteriaButton, false);
  FillHistory(dialog, kHistoryList);
  FillHistory(dialog, kPlacingList);
  // Filling the lists chooses no row, so both buttons stay off until OnHistoryChange finds a row
  // with criteria.
  platform::EnableItem(dialog, kTakeHistory, false);
  platform::EnableItem(dialog, kTakePlacing, false);
  Refresh(dialog);
  return 0;
}

void OnUnitSelectionCommand(WindowHandle dialog, const platform::Message& m) {
  const int id = m.commandId;
  if (id >= kFirstUnitKindButton && id < kCriteriaButton) return platform::EndDialog(dialog, id - kFirstUnitKindButton);
  switch (id) {
    // Choosing a row changes no criteria, so these return without the Refresh after the switch.
    case kHistoryList:
    case kPlacingList:
      if (m.notifyCode == platform::notify::kListSelChange) OnHistoryChange(dialog, id);
      return;
    case kTakeHistory:
    case kTakePlacing: TakeFromList(dialog, id == kTakeHistory ? kHistoryList : kPlacingList); break;
    case kTakeSaved:
      if (model::HasCriteria(SavedSelection())) TakeCriteria(SavedSelection());
      break;
    case kDeselectUnits: model::ResetSelectionState(model::PlacingCriteriaState().data()); break;
    // Unlike kDeselectUnits, which resets the criteria state alone, this goes through
    // ClearPlacingSelection and sets bits 2 and 4 of modifiedFlags.
    case kClearUnitSelection:
      model::Model().modifiedFlags |= 6;
      model::ClearPlacingSelection();
      break;
    // Copies criteriaAtDialog back even when it holds no criteria. The dialog just reads it, so it
    // has to be filled before the dialog runs.
    case kUndo: TakeCriteria(SelectionToPlace().criteriaAtDialog.data()); break;
    case kHelpButton: return services::ShowContextHelp(dialog);
    case 1: return platform::EndDialog(dialog, kSelectionAccepted);
    // The commands above write straight into the model, so ending here does not put the criteria
    // back by itself; the result tells the caller.
    case 2: return platform::EndDialog(dialog, kSelectionCancelled);
    default: return;
  }
  Refresh(dialog);
}

std::intptr_t UnitSelectionProcedure(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateUnitSelection(m.window);
    case platform::Msg::Command:
      OnUnitSelectionCommand(m.window, m);
      return 1;
    default: return 0;
  }
}

}  // namespace

int RunUnitSelectionDialog(WindowHandle owner) {
  // A dialog that cannot be opened counts as cancelled.
  const int result =
      services::RunDialogWithHelp("HazSelPoner1", owner, UnitSelectionProcedure, kUnitSelectionHelpContext);
  return result == platform::kDialogFailed ? kSelectionCancelled : result;
}

}  // namespace setup
