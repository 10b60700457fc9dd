// Shift-click range selection in multiple-selection element lists, and the
// search that selects a list item.
#include "ui/element_list.h"

#include <functional>

#include "ui/range_selection.h"
#include "model/model.h"
#include "services/shell_state.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "ui/text_search_dialog.h"

namespace ui {
namespace {

// Rows are display positions but marks are stored by element, so the position goes through the
// kind's order first. The kind comes from the shared list context, which has to describe the list
// being clicked.
bool Eligible(int position) {
  const int kind = ElementLists().context.kind;
  return (ElementMark(model::ElementAtOrderPosition(kind, position)) & 1) != 0;
}

int ShiftSelect(ShiftSelection& s, platform::WindowHandle dialog, int clicked, int listControlId, bool eligibleOnly,
                const std::function<void(int)>& apply = {}) {
  const platform::WindowHandle list = platform::DialogItem(dialog, listControlId);
  // The anchor of a list closed since (handles are never reused) would
  // stretch the first range of this one, or its count swallow the first click.
  if (s.list != list && s.list != platform::kNoWindow) s = {};
  s.list = list;
  int count = platform::ListSelectedCount(list);
  // An unchanged count means the click selected and cleared nothing, so the anchor stays where it
  // was.
  if (count == s.lastCount) return count;
  // The clicked row is applied here because the loop below starts at the anchor and stops before
  // it.
  if (apply) apply(clicked);
  if (clicked != s.anchor && s.anchor >= 0 && platform::IsKeyHeld(platform::key::kShift)) {
    // The range takes the state the click gave its last row, so a shift-click can also clear. With
    // the anchor at 3 and a click on 7, rows 3 to 6 are set to the state of row 7.
    const bool state = platform::ListSelected(list, clicked);
    const int step = clicked > s.anchor ? 1 : -1;
    for (int item = s.anchor; item != clicked; item += step) {
      if (eligibleOnly && !Eligible(item)) continue;
      platform::SetListSelected(list, item, state);
      if (apply) apply(item);
    }
    platform::SetListCaret(list, clicked);
    // Counted again because the loop changed the selection; a stale count would make the next call
    // misjudge whether a click changed anything.
    count = platform::ListSelectedCount(list);
  }
  s.anchor = clicked;
  s.lastCount = count;
  return count;
}

}  // namespace

int ElementMark(int element) {
  // An element outside the array reads as 0, that is, with no mark bit set.
  return element >= 0 && element < model::kElementMarkArraySize ? model::ElementMarkArray()[element] : 0;
}

int ShiftSelectRange(platform::WindowHandle dialog, int clickedItem, int listControlId) {
  return ShiftSelect(ElementLists().shift, dialog, clickedItem, listControlId, false);
}

int ShiftSelectRangeApplying(platform::WindowHandle dialog, int clickedItem, int listControlId,
                              const std::function<void(int)>& apply) {
  return ShiftSelect(ElementLists().shift, dialog, clickedItem, listControlId, false, apply);
}

int ShiftSelectEligibleRange(platform::WindowHandle dialog, int clickedItem, int listControlId) {
  return ShiftSelect(ElementLists().shiftEligible, dialog, clickedItem, listControlId, true);
}

int SelectListItemByKey(platform::WindowHandle dialog, int listControlId, int kind, bool caretOnly) {
  const platform::WindowHandle list = platform::DialogItem(dialog, listControlId);
  if (list == platform::kNoWindow) return -1;
  const int current = caretOnly ? platform::ListCaret(list) : platform::ListCurrent(list);
  const int found = FindInElementList(dialog, kind, current < 0 ? 0 : current);
  if (found >= 0) {
    platform::GiveFocus(list);
    if (caretOnly) {
      platform::SetListCaret(list, found);
    } else {
      platform::SetListCurrent(list, found);
    }
    // A list box sends no selection notice when code moves its selection, so the dialog is told by
    // hand and runs its usual handling.
    platform::SendMsg(dialog, platform::CommandMessage(listControlId, platform::notify::kListSelChange, list));
  }
  services::ShellState().activeDialog = dialog;
  return found;
}

}  // namespace ui
