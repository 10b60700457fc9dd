// What both ITACA session dialogs do with their group list: the rows a
// command acts on, and a chosen session given to the selected rows too.
#include <algorithm>
#include <string>
#include <vector>

#include "interchange/itaca_sessions.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/msgbox.h"
#include "platform/text1252.h"
#include "services/message_boxes.h"
#include "ui/element_list.h"

namespace interchange {
namespace {

// True when other items than the cursor item are selected.
bool OthersSelected(platform::WindowHandle dialog) {
  const platform::WindowHandle list = SessionGroupBox(dialog);
  const int caret = platform::ListCaret(list);
  // The cursor item is skipped because it may itself be selected: with the cursor on 3, a
  // selection of 3 alone gives false, while 3 and 5 give true.
  for (const int item : platform::ListSelectedItems(list)) {
    if (item != caret) return true;
  }
  return false;
}

}  // namespace

platform::WindowHandle SessionGroupBox(platform::WindowHandle dialog) { return platform::DialogItem(dialog, kSessionGroupList); }

// A negative caret, meaning no cursor, becomes item 0 here. SessionTargetRows reads the raw caret
// instead, so that no cursor adds no row there.
int SessionCursorItem(platform::WindowHandle dialog) { return std::max(platform::ListCaret(SessionGroupBox(dialog)), 0); }

int SessionUnit() { return std::max(ui::ElementLists().charWidth, 1); }

void DrawSessionText(platform::Canvas& canvas, platform::Rect rect, std::string_view text, unsigned flags) {
  canvas.DrawText(rect, text, flags);
}

void FillSessionGroupList(platform::WindowHandle dialog) {
  const platform::WindowHandle list = SessionGroupBox(dialog);
  platform::ListReset(list);
  const int groups = model::ElementCount(model::kCountGroups);
  // The bound is inclusive: with 12 groups, items 0 to 11 are groups and item 12 is the common
  // row.
  for (int item = 0; item <= groups; ++item) {
    platform::ListAddItem(list, platform::Utf8From1252(SessionRowName(SessionRowOfItem(item))));
  }
}

std::vector<bool> SessionTargetRows(platform::WindowHandle dialog, bool includeSelection) {
  const platform::WindowHandle list = SessionGroupBox(dialog);
  // The flags are indexed by map row, not by list item, so a row that is both under the cursor and
  // selected is still acted on once.
  std::vector<bool> rows(static_cast<std::size_t>(model::ElementCount(model::kCountGroups)) + 1, false);
  const int caret = platform::ListCaret(list);
  if (caret >= 0) rows[static_cast<std::size_t>(SessionRowOfItem(caret))] = true;
  if (includeSelection) {
    for (const int item : platform::ListSelectedItems(list)) rows[static_cast<std::size_t>(SessionRowOfItem(item))] = true;
  }
  return rows;
}

void StoreChosenSession(platform::WindowHandle dialog, int row, int value) {
  const ItacaSessionState& s = ItacaSessions();
  // The cursor cell is stored before the question, so any answer but Yes still keeps the choice
  // there, even when that cell is marked.
  StoreSessionCell(row, s.cursorDay, s.currentPeriod, value);
  if (!OthersSelected(dialog) ||
      services::AskYesNoById(kStrSameForSelection, services::kStyleExclamation | services::kStyleSecondDefault) != platform::kAnswerYes) {
    return;
  }
  const bool marked = platform::ItemCheck(dialog, kPreferencesBox) == platform::CheckState::Checked;
  const int groups = model::ElementCount(model::kCountGroups);
  for (const int item : platform::ListSelectedItems(SessionGroupBox(dialog))) {
    const int target = SessionRowOfItem(item);
    // The common row has no grid of marks and is written regardless; a group's marked cell is left
    // alone unless the box is checked. Meeting the cursor row again does no harm, as
    // StoreSessionCell ignores an equal value.
    if (target == groups || marked || !SessionCellMarked(target, s.cursorDay, s.currentPeriod)) {
      StoreSessionCell(target, s.cursorDay, s.currentPeriod, value);
    }
  }
}

void ChooseSessionForRow(platform::WindowHandle dialog, int row) {
  const int chosen = RunItacaSessionCodeDialog(dialog, row);
  // A result below 1 changes nothing, so a session cannot be removed from a cell this way.
  if (chosen >= 1) StoreChosenSession(dialog, row, chosen);
}

}  // namespace interchange
