/*
 * Turns a double click with Shift or Ctrl into a call of the registered element dialog, then
 * rebuilds the list behind it. The chosen rows are translated to elements before the dialog opens
 * and back to rows after the refill, because an edit may move elements in the display order. One
 * availability test serves both the action and the hint text, so the two agree.
 */
#include "ui/element_list_editing.h"

#include <algorithm>
#include <vector>

#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"
#include "ui/element_list.h"
#include "ui/notifications.h"
#include "ui/string_ids.h"

namespace ui {
namespace {

// In a single-selection list a current row below zero means no choice and gives an empty result.
std::vector<int> ChosenElements(platform::WindowHandle list, int kind, bool multiple) {
  std::vector<int> rows = multiple ? platform::ListSelectedItems(list) : std::vector<int>{};
  if (!multiple && platform::ListCurrent(list) >= 0) rows.push_back(platform::ListCurrent(list));
  std::vector<int> elements;
  for (int row : rows) elements.push_back(model::ElementAtOrderPosition(kind, row));
  return elements;
}

}  // namespace

bool AddOrEditFromElementList(platform::WindowHandle dialog, int control, int kind, int listId, bool multiple) {
  // Shift wins when both keys are held: the dialog then adds.
  const bool add = platform::IsKeyHeld(platform::key::kShift);
  if ((!add && !platform::IsKeyHeld(platform::key::kControl)) || !CanAddOrEditElements()) return false;
  const platform::WindowHandle list = platform::DialogItem(dialog, control);
  // The caret supplies the row in a multiple-selection list, or when a single one has nothing
  // selected.
  const int row = multiple || platform::ListCurrent(list) < 0 ? platform::ListCaret(list) : platform::ListCurrent(list);
  std::vector<int> chosen = ChosenElements(list, kind, multiple);
  const int changed = Notifications().openElementDialog(dialog, kind, model::ElementAtOrderPosition(kind, std::max(row, 0)), add);
  services::ShellState().activeDialog = dialog;
  // A negative result leaves list and selection as they were, yet the double click counts as
  // handled.
  if (changed < 0) return true;
  if (add) chosen.push_back(changed);
  platform::ListReset(list);
  FillElementList(list, kind, listId);
  for (int element : chosen) {
    const int position = model::OrderPositionOf(kind, element);
    if (multiple) {
      platform::SetListSelected(list, position, true);
    } else {
      platform::SetListCurrent(list, position);
    }
  }
  // After an edit the caret returns to the old row position, even if the element itself has moved.
  platform::SetListCaret(list, add ? model::OrderPositionOf(kind, changed) : std::max(row, 0));
  return true;
}

bool CanAddOrEditElements() {
  const UiNotifications& n = Notifications();
  // The second callback is optional; when it is not registered, it does not prevent opening.
  return n.openElementDialog && (services::ShellState().programFlags & services::kStateElementDialogOpen) == 0 &&
         (!n.canOpenElementDialog || n.canOpenElementDialog());
}

void ShowAddEditHint(platform::WindowHandle dialog, int control) {
  platform::SetItemText(dialog, control, CanAddOrEditElements() ? services::LoadResString(kStrAddEditHint) : std::string());
}

}  // namespace ui
