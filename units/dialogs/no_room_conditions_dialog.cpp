/*
 * Loads the stored conditions into two multiple-selection lists, a number field and two check
 * boxes, and stores them again when the dialog is accepted. AskNoRoomConditions runs the dialog
 * procedure, which hands creation and commands to the functions before it. The lists share one set
 * of layout controls, so a static record remembers which list those controls, the search key and
 * the remaining commands act on. The record is reset at each creation, before anything reads it.
 */
#include "units/dialogs/no_room_conditions_dialog.h"

#include <algorithm>
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "services/check_boxes.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/modal_state.h"
#include "services/number_dialogs.h"
#include "services/shell_state.h"
#include "ui/dialog_keys.h"
#include "ui/element_list.h"
#include "ui/element_row_texts.h"
#include "ui/notes_editor.h"
#include "ui/owner_draw.h"
#include "units/no_room_conditions.h"

namespace units {
namespace {

using platform::WindowHandle;

constexpr int kGroupList = 200;
constexpr int kRoomList = 300;
constexpr int kGroupCount = 203;
constexpr int kRoomCount = 303;
constexpr int kConditionsDescription = 205;
constexpr int kPreviousTeacherRoomBox = 1810;
constexpr int kSwapKeysBox = 1811;
constexpr int kMinimumEdit = 2000;
constexpr int kMinimumUpDown = 1900;
constexpr int kFindGroup = 991;
constexpr int kFindRoom = 992;
constexpr int kGroupListId = 5;  // the groups' list layout
constexpr int kRoomListId = 6;   // the rooms' list layout
constexpr int kConditionsHelpContext = 31111;
constexpr int kMinimumDigits = 2;

struct ConditionsDialog {
  // Holds a control id; KindOfConditionList and LayoutOfList turn it into the element kind and the
  // layout.
  int focusedList = kGroupList;
};

ConditionsDialog& OpenConditions() {
  static ConditionsDialog dialog;
  return dialog;
}

// Any id other than the room list's counts as the groups', here and in LayoutOfList.
int KindOfConditionList(int id) { return id == kRoomList ? model::kRooms : model::kGroups; }
int LayoutOfList(int id) { return id == kRoomList ? kRoomListId : kGroupListId; }

void ShowChosenCounts(WindowHandle dialog) {
  for (const auto& [list, count] : {std::pair{kGroupList, kGroupCount}, std::pair{kRoomList, kRoomCount}}) {
    platform::SetItemText(dialog, count, "S:" + std::to_string(platform::ListSelectedCount(platform::DialogItem(dialog, list))));
  }
}

// The stored conditions hold element numbers while the list works by row, so each element is
// selected at its position in the display order. The rows must be in the list before they can be
// selected.
void FillConditionList(WindowHandle dialog, int id, const std::vector<int>& chosen) {
  const WindowHandle list = platform::DialogItem(dialog, id);
  const int kind = KindOfConditionList(id);
  platform::SetListItemHeight(list, ui::ListRowHeight(LayoutOfList(id)));
  ui::FillElementList(list, kind, LayoutOfList(id));
  for (int element : chosen) platform::SetListSelected(list, model::OrderPositionOf(kind, element), true);
}

// The layout controls ("Nombre", "Anchura:", "Altura:") follow the list that
// last had the focus or a click.
void ShowLayoutOfFocusedList(WindowHandle dialog) {
  const int id = OpenConditions().focusedList;
  ui::ShowListCountCaptionFor(dialog, LayoutOfList(id), false, KindOfConditionList(id));
}

std::intptr_t OnCreateConditions(WindowHandle dialog) {
  services::CentreDialog(dialog);
  services::ShellState().activeDialog = dialog;
  services::ShellState().helpContextId = kConditionsHelpContext;
  // Puts the groups' list back as the focused one; ShowLayoutOfFocusedList reads this at the end
  // of the creation.
  OpenConditions() = ConditionsDialog();
  const NoRoomConditions c = ReadNoRoomConditions();
  FillConditionList(dialog, kGroupList, c.groups);
  FillConditionList(dialog, kRoomList, c.rooms);
  ShowChosenCounts(dialog);
  services::SetItemChecked(dialog, kPreviousTeacherRoomBox, (c.options & kConsiderPreviousTeacherRoom) != 0);
  services::SetItemChecked(dialog, kSwapKeysBox, (c.options & kSwapSearchKeys) != 0);
  const WindowHandle edit = platform::DialogItem(dialog, kMinimumEdit);
  const WindowHandle upDown = platform::DialogItem(dialog, kMinimumUpDown);
  platform::SetEditLimit(edit, kMinimumDigits);
  platform::SetUpDownBuddy(upDown, edit);
  // The range comes before the position, because an up-down control keeps its position within the
  // range it has.
  platform::SetUpDownRange(upDown, 0, kMaxMinimumHours);
  platform::SetUpDownPosition(upDown, c.minimumHours);
  platform::SetItemInt(dialog, kMinimumEdit, c.minimumHours);
  ShowLayoutOfFocusedList(dialog);
  return 1;
}

// The chosen elements of a list in display order, at most `maximum`.
std::vector<int> ChosenElements(WindowHandle dialog, int id, int maximum) {
  std::vector<int> elements;
  for (int row : platform::ListSelectedItems(platform::DialogItem(dialog, id))) {
    // Tested before adding: with a maximum of 3 and five rows selected, the first three are kept
    // and the other two are dropped without a message.
    if (static_cast<int>(elements.size()) == maximum) break;
    elements.push_back(model::ElementAtOrderPosition(KindOfConditionList(id), row));
  }
  return elements;
}

void AcceptConditions(WindowHandle dialog) {
  NoRoomConditions c;
  c.options = (services::IsItemChecked(dialog, kPreviousTeacherRoomBox) ? kConsiderPreviousTeacherRoom : 0) |
              (services::IsItemChecked(dialog, kSwapKeysBox) ? kSwapSearchKeys : 0);
  // Clamped here as well as on leaving the field, since Enter can accept the dialog while the
  // field still has the focus.
  c.minimumHours = services::ClampedNumberField(dialog, kMinimumEdit, 0, kMaxMinimumHours, false);
  c.groups = ChosenElements(dialog, kGroupList, kMaxSearchGroups);
  c.rooms = ChosenElements(dialog, kRoomList, kMaxWithoutRoomRooms);
  WriteNoRoomConditions(c);
  platform::EndDialog(dialog, 0);
}

// Taking the focus only moves the layout controls to the list; a selection change also updates the
// counts and the description.
void OnListCommand(WindowHandle dialog, const platform::Message& m) {
  const bool selected = m.notifyCode == platform::notify::kListSelChange;
  if ((m.notifyCode == platform::notify::kListSetFocus || selected) && OpenConditions().focusedList != m.commandId) {
    OpenConditions().focusedList = m.commandId;
    ShowLayoutOfFocusedList(dialog);
  }
  if (!selected) return;
  // With several rows selected, the caret tells which one the user has just changed.
  const int row = platform::ListCaret(platform::DialogItem(dialog, m.commandId));
  // Comes before ShowChosenCounts, so that the counts include what a range selection changed.
  ui::ShiftSelectRange(dialog, row, m.commandId);
  ShowChosenCounts(dialog);
  const int kind = KindOfConditionList(m.commandId);
  const int element = model::ElementAtOrderPosition(kind, row);
  // Rows count from 0 and are shown from 1: the caret on row 4 gives "5: " and the description.
  platform::SetItemText(dialog, kConditionsDescription,
                        std::to_string(row + 1) + ": " + platform::Utf8From1252(ui::ElementShortDescription(kind, element)));
}

// The counts are shown again because the search can change the selection.
void FindInList(WindowHandle dialog, int id) {
  ui::SelectListItemByKey(dialog, id, KindOfConditionList(id), false);
  ShowChosenCounts(dialog);
}

std::intptr_t OnConditionsCommand(WindowHandle dialog, const platform::Message& m) {
  switch (m.commandId) {
    case kGroupList:
    case kRoomList: OnListCommand(dialog, m); break;
    case kFindGroup: FindInList(dialog, kGroupList); break;
    case kFindRoom: FindInList(dialog, kRoomList); break;
    // The two buttons name their list; the key searches the one last used.
    case ui::kSearchKey: FindInList(dialog, OpenConditions().focusedList); break;
    case ui::kNotesKey: ui::ToggleNotesEditor(); break;
    case kMinimumEdit:
      if (m.notifyCode == platform::notify::kEditKillFocus) {
        services::ClampNumberField(dialog, kMinimumEdit, 0, kMaxMinimumHours, false);
      }
      break;
    case 1: AcceptConditions(dialog); break;
    // Differs from the 0 of AcceptConditions, so the caller can tell that nothing was stored.
    case 2: platform::EndDialog(dialog, -1); break;
    case services::kHelpCommand: services::ShowContextHelp(dialog); break;
    // Every other command is offered to the layout controls, on behalf of the list last used.
    default: {
      const int id = OpenConditions().focusedList;
      ui::HandleListLayoutCommandFor(dialog, m.commandId, LayoutOfList(id), true, KindOfConditionList(id), id, 0);
      break;
    }
  }
  return 1;
}

std::intptr_t CondicionesBusquedaAulaDlgProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateConditions(m.window);
    case platform::Msg::MeasureItem:
      // Both lists send this message, so the control id decides the layout and with it the row
      // height.
      if (m.measureItem != nullptr) ui::MeasureListItem(*m.measureItem, LayoutOfList(m.measureItem->controlId), 0);
      return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem != nullptr) {
        const int id = m.drawItem->controlId;
        ui::DrawElementItem(*m.drawItem, static_cast<unsigned>(KindOfConditionList(id)), ui::kColourBySelection, ui::kViewDialogs,
                            ui::ListRowWord(LayoutOfList(id)), 0);
      }
      return 1;
    case platform::Msg::Command: return OnConditionsCommand(m.window, m);
    default: return 0;
  }
}

}  // namespace

// A dialog that could not be opened gives -1 like a cancelled one; in both cases the stored
// conditions are unchanged.
int AskNoRoomConditions(WindowHandle owner) {
  const int result = services::RunDialogInModalLevel("CondicionesBusquedaAula", owner, CondicionesBusquedaAulaDlgProc);
  return result == platform::kDialogFailed ? -1 : result;
}

}  // namespace units
