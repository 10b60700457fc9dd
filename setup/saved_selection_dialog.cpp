// ElijaSelPonGuaAGAP: one of the sixteen saved placing selections, shown
// over the elements of the four kinds, made the current selection again.
#include <algorithm>
#include <string>

#include "model/lists/placing_selection.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/resources.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/dialog_centring.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "setup/placing_summary.h"
#include "setup/selection_to_place.h"
#include "ui/dialog_keys.h"
#include "ui/element_list.h"
#include "ui/element_row_texts.h"
#include "ui/notes_editor.h"
#include "ui/owner_draw.h"

namespace setup {
namespace {

using platform::WindowHandle;

constexpr int kSelections = 802;
// The ids of the four kinds lie 100 apart, in lists and counts alike, so a kind and its controls
// convert into each other by arithmetic; a new control must not break that spacing.
constexpr int kFirstElementList = 102;  // 102, 202, 302, 402
constexpr int kFirstCount = 103;        // 103, 203, 303, 403
constexpr int kSavedDescription = 502;
constexpr int kFirstLayout = 159;
constexpr int kFirstSearchButton = 990;  // 990 + kind
constexpr char kSavedTemplate[] = "ElijaSelPonGuaAGAP";
constexpr int kStrTotal = 4603;  // "TS:"
constexpr int kHistoryDepth = 16;
constexpr int kHighlighted = 1;
constexpr int kNormal = 0;

int ListOfKind(int kind) { return kFirstElementList + 100 * kind; }
int KindOfList(int id) { return (id - kFirstElementList) / 100; }
// The remainder test separates the lists from the labels next to them: 302 leaves 0 and is a list,
// while 303 leaves 1 and is the count beside it.
bool IsElementList(int id) { return id >= kFirstElementList && id <= ListOfKind(model::kTeachers) && (id - kFirstElementList) % 100 == 0; }
// Groups have one row more than elements; it stands for the units without a group, and its index
// is the group count.
int SavedRowCount(int kind) { return model::ElementCountOfKind(kind) + (kind == model::kGroups ? 1 : 0); }
// The display order covers only real elements, so the extra row maps to itself. With 12 groups,
// rows 0 to 11 go through the order and row 12 returns 12, the index under which a saved selection
// keeps "no group".
int SavedElementAtRow(int kind, int row) {
  return row < model::ElementCountOfKind(kind) ? model::ElementAtOrderPosition(kind, row) : row;
}
int LayoutOf(int kind) { return kFirstLayout + kind; }
int DialogFontHeight() { return platform::DialogBaseUnits(*platform::FindDialogTemplate(kSavedTemplate)).height; }
// A list with no current row gives a negative index; raising it to 0 keeps the result usable as a
// saved selection number in the counts, the drawing and the accepting.
int Chosen(WindowHandle dialog) { return std::max(platform::ListCurrent(platform::DialogItem(dialog, kSelections)), 0); }

// Membership is counted by element index, not by row, since the display order does not alter the
// total. The lists are redrawn here because DrawSavedRow takes each highlight from the chosen
// selection, which has just changed.
void ShowSavedCounts(WindowHandle dialog) {
  const int k = Chosen(dialog);
  for (int kind = model::kSubjects; kind <= model::kTeachers; ++kind) {
    int members = 0;
    for (int i = 0; i < SavedRowCount(kind); ++i) members += model::InSavedPlacingSelection(k, i, kind) ? 1 : 0;
    platform::SetItemText(dialog, kFirstCount + 100 * kind, services::LoadResString(kStrTotal) + std::to_string(members));
    platform::RedrawList(platform::DialogItem(dialog, ListOfKind(kind)));
  }
}

// The layout commands work on the list of the kind, and 30998 names it.
void FollowList(WindowHandle dialog, int kind) {
  ui::ElementLists().context = {LayoutOf(kind), ListOfKind(kind), kind};
  ui::ShowListCountCaptionFor(dialog, LayoutOf(kind), false, kind);
}

std::intptr_t OnCreateSaved(WindowHandle dialog) {
  services::CentreDialog(dialog);
  services::ShellState().activeDialog = dialog;
  FollowList(dialog, model::kSubjects);
  for (int kind = model::kSubjects; kind <= model::kTeachers; ++kind) {
    const WindowHandle list = platform::DialogItem(dialog, ListOfKind(kind));
    ui::FillElementList(list, kind, LayoutOf(kind));
    // This row has to follow the filled elements: SavedElementAtRow takes the row equal to the
    // group count as "no group".
    if (kind == model::kGroups) platform::ListAddItem(list, "S");
  }
  const WindowHandle selections = platform::DialogItem(dialog, kSelections);
  for (int k = 1; k <= kHistoryDepth; ++k) platform::ListAddItem(selections, services::LoadResString(kStrSelection) + " " + std::to_string(k));
  platform::SetListCurrent(selections, 0);
  ShowSavedCounts(dialog);
  return 0;
}

// Works from the caret row, so the description follows the row last moved to. The highlights of
// these lists show membership in the saved selection, not what the user picked. Without a caret
// the old description stays.
void ShowElement(WindowHandle dialog, int id) {
  const int kind = KindOfList(id);
  const int row = platform::ListCaret(platform::DialogItem(dialog, id));
  if (row < 0) return;
  const int element = SavedElementAtRow(kind, row);
  const bool noGroup = element >= model::ElementCountOfKind(kind);
  platform::SetItemText(dialog, kSavedDescription, noGroup ? services::LoadResString(kStrNoGroup)
                                                           : platform::Utf8From1252(ui::ElementShortDescription(kind, element)));
}

// Writes members and non-members alike, so the saved selection replaces the current one instead of
// being added to it. The flag is updated once, after the last element has been set. Nothing is
// written before this point, which is why cancelling has nothing to restore.
int Accept(WindowHandle dialog) {
  const int k = Chosen(dialog);
  for (int kind = model::kSubjects; kind <= model::kTeachers; ++kind) {
    for (int i = 0; i < SavedRowCount(kind); ++i) model::SetElementInPlacingSelection(kind, i, model::InSavedPlacingSelection(k, i, kind));
  }
  model::UpdatePlacingSelectionFlag();
  return k;
}

void DrawSavedRow(const platform::DrawItemInfo& item) {
  const int kind = KindOfList(item.controlId);
  if (item.item < 0 || item.canvas == nullptr) return;
  const int element = SavedElementAtRow(kind, item.item);
  // The state is looked up at drawing time in the selection chosen in the parent dialog; the list
  // itself stores no membership.
  const int state = model::InSavedPlacingSelection(Chosen(platform::ParentOf(item.control)), element, kind) ? kHighlighted : kNormal;
  // The extra row has no element behind it, so it is drawn as plain text and never reaches the
  // element drawing below.
  if (element >= model::ElementCountOfKind(kind)) {
    ui::DrawTextListItem(item, ui::kRowOnePiece | ui::kRowNoElement, state, ui::kViewDialogs);
    return;
  }
  ui::DrawElementItem(item, static_cast<unsigned>(kind), state, ui::kViewDialogs, ui::ListRowWord(LayoutOf(kind)), 0);
}

// F2 searches the list that has the focus, the subjects' list when the
// focus is elsewhere; the buttons search the list of their kind.
int SearchKind(WindowHandle dialog, int commandId) {
  // The buttons are numbered from 990 by kind, so 992 searches kind 2.
  if (commandId != ui::kSearchKey) return commandId - kFirstSearchButton;
  for (int kind = model::kSubjects; kind <= model::kTeachers; ++kind) {
    if (platform::FocusedWindow() == platform::DialogItem(dialog, ListOfKind(kind))) return kind;
  }
  return model::kSubjects;
}

void Search(WindowHandle dialog, int commandId) {
  const int kind = SearchKind(dialog, commandId);
  // The context moves to the searched list first, so that later layout commands apply to the list
  // where the result is shown.
  FollowList(dialog, kind);
  ui::SelectListItemByKey(dialog, ListOfKind(kind), kind, false);
  services::ShellState().activeDialog = dialog;  // the search dialog took the keys
}

void OnSavedCommand(WindowHandle dialog, const platform::Message& m) {
  const int id = m.commandId;
  if (id == kSelections) {
    if (m.notifyCode == platform::notify::kListSelChange) ShowSavedCounts(dialog);
    return;
  }
  // Notifications of the lists end here, whatever their code, and so cannot fall through to the
  // layout commands in the default branch.
  if (IsElementList(id)) {
    if (m.notifyCode == platform::notify::kListSetFocus) FollowList(dialog, KindOfList(id));
    if (m.notifyCode == platform::notify::kListSelChange) ShowElement(dialog, id);
    return;
  }
  if (id == ui::kSearchKey || (id >= kFirstSearchButton && id <= kFirstSearchButton + model::kTeachers)) {
    Search(dialog, id);
    return;
  }
  switch (id) {
    case 1: platform::EndDialog(dialog, Accept(dialog)); return;
    case 2: platform::EndDialog(dialog, -1); return;
    case ui::kNotesKey: ui::ToggleNotesEditor(); return;
    default: {
      // Other ids are offered as layout commands for the list last focused or searched, which
      // FollowList keeps in the shared context.
      const ui::DialogListContext& c = ui::ElementLists().context;
      ui::HandleListLayoutCommandFor(dialog, id, c.listId, false, c.kind, c.controlId, 0);
      return;
    }
  }
}

std::intptr_t SavedProcedure(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateSaved(m.window);
    case platform::Msg::MeasureItem:
      if (m.measureItem != nullptr && IsElementList(m.measureItem->controlId)) {
        ui::MeasureListItem(*m.measureItem, LayoutOf(KindOfList(m.measureItem->controlId)), 0);
      }
      // The selections list is not an element list and has no layout to measure by, so its rows
      // take twice the font height of the dialog template.
      if (m.measureItem != nullptr && m.measureItem->controlId == kSelections) m.measureItem->height = 2 * DialogFontHeight();
      return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem != nullptr && IsElementList(m.drawItem->controlId)) DrawSavedRow(*m.drawItem);
      if (m.drawItem != nullptr && m.drawItem->controlId == kSelections) {
        ui::DrawListItem(*m.drawItem, ui::kRowOnePiece | ui::kRowNoElement, ui::kColourBySelection);
      }
      return 1;
    case platform::Msg::Command: OnSavedCommand(m.window, m); return 1;
    default: return 0;
  }
}

}  // namespace

int RunSavedSelectionDialog(WindowHandle owner) {
  // FollowList overwrites the shared list context while this dialog is open. The caller's context
  // is put back on each outcome, or its layout commands would address lists of a closed dialog.
  const ui::DialogListContext previous = ui::ElementLists().context;
  const int result = services::RunDialogInModalLevel(kSavedTemplate, owner, SavedProcedure);
  ui::ElementLists().context = previous;
  // A dialog that could not be opened reports the same -1 as a cancelled one, so callers need to
  // tell apart only a selection number and a negative result.
  return result == platform::kDialogFailed ? -1 : result;
}

}  // namespace setup
