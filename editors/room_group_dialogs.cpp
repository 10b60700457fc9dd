// The groups that use a room (ElijaGrupoAu) and the room of a group
// (ElijaAulaGr): two groups given one room must not share an available cell
// unless the user goes on all the same.
#include <algorithm>
#include <string>
#include <vector>

#include "editors/choice_dialogs.h"
#include "editors/choice_family.h"
#include "editors/dialog_controls.h"
#include "editors/editor_state.h"
#include "editors/list_rows.h"
#include "editors/tutor_dialogs.h"
#include "model/model.h"
#include "model/records/list_cursors.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/msgbox.h"
#include "platform/text1252.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/key_hook.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "ui/choice_ending.h"
#include "ui/element_list.h"
#include "ui/notes_editor.h"
#include "ui/owner_draw.h"

namespace editors {
namespace {

using platform::Message;
using platform::WindowHandle;

constexpr int kRoomCount = 104;
constexpr int kRoomText = 105;
constexpr int kStrMultipleRoomNotAssigned = 458;
constexpr int kStrCommonCellsSameRoom = 4265;
constexpr int kGroupsLayout = 118;
constexpr int kRoomsLayout = 119;
// ShowUnderCaret stops collecting group codes after twelve, while the count label beside them
// takes its figure from the model, so the label can show 15 above twelve codes.
constexpr int kShownGroups = 12;
constexpr int kGroupColumn = 16;

enum class RoomGroupMember { GroupsOfRoom, RoomOfGroup };

// The state of the one open dialog, shared by both members. RunRoomGroup writes it before the
// dialog runs; the handlers then read the member from it to decide which kind is listed, which
// layout applies and which accept routine runs. The list holds the opposite kind to the element:
// groups when a room is edited, rooms when a group is.
struct RoomGroupDialog {
  RoomGroupMember member = RoomGroupMember::GroupsOfRoom;
  int element = 0;  // the room, or the group
  // The room selected on opening, used by the room dialog alone. The group dialog passes 0, since
  // it takes its first selection from the mark array.
  int initial = 0;
  int chosenRow = -1;  // the room dialog keeps one row chosen
};

// One static instance, because the dialog procedure receives just a message and has no other way
// to reach the state. A second room or group dialog opened inside the first would overwrite it.
RoomGroupDialog& OpenRoomGroup() {
  static RoomGroupDialog dialog;
  return dialog;
}

int RoomGroupListKind() { return OpenRoomGroup().member == RoomGroupMember::GroupsOfRoom ? model::kGroups : model::kRooms; }
int Layout() { return OpenRoomGroup().member == RoomGroupMember::GroupsOfRoom ? kGroupsLayout : kRoomsLayout; }
// List rows follow the display order, not the element numbers, so a row must pass through here
// before it indexes marks or records.
int RoomGroupAtRow(int row) { return model::ElementAtOrderPosition(RoomGroupListKind(), row); }
bool FromElementDialog() { return Editors().elementDialogIndex >= 0; }

std::string RoomGroupCodeLevel(int kind, int element) {
  char text[16] = {};
  model::FormatCodeLevel(kind, element, text);
  return platform::Utf8From1252(text);
}

// Refreshes the labels for the row under the caret. With no caret (-1) the row number shows 0 and
// the other labels stay as they were. For a group it shows its room; for a room, the groups that
// already have it.
void ShowUnderCaret(WindowHandle dialog) {
  const int row = platform::ListCaret(ListControl(dialog));
  platform::SetItemInt(dialog, kCaretNumberLabel, row + 1);
  if (row < 0 || row >= model::ElementCountOfKind(RoomGroupListKind())) return;
  // The kind's list opens next time where the caret was left here.
  model::SetListCursorOf(RoomGroupListKind(), row);
  const int element = RoomGroupAtRow(row);
  platform::SetItemText(dialog, kUnderCaretLabel, ShortDescriptionText(RoomGroupListKind(), element));
  if (OpenRoomGroup().member == RoomGroupMember::GroupsOfRoom) {
    const int room = model::GroupRoom(model::GroupRecord(element));
    // Room 0 means no room, and a number past the last room is treated the same way: empty text
    // and count 0.
    const bool valid = room > 0 && room < model::ElementCountOfKind(model::kRooms);
    platform::SetItemText(dialog, kRoomText, valid ? RoomGroupCodeLevel(model::kRooms, room) : std::string());
    platform::SetItemInt(dialog, kRoomCount, valid ? 1 : 0);
    return;
  }
  platform::SetItemInt(dialog, kRoomCount, model::CountGroupsWithRoom(element));
  std::string groups;
  int shown = 0;
  for (int g = 0; g < model::ElementCountOfKind(model::kGroups) && shown < kShownGroups; ++g) {
    // For room 0 no codes are listed, because a match there would mean groups without a room.
    if (element == 0 || model::GroupRoom(model::GroupRecord(g)) != element) continue;
    std::string column = RoomGroupCodeLevel(model::kGroups, g);
    // Makes each code exactly 16 characters, padded or cut, so that the codes line up in columns:
    // a 5-character code gets 11 spaces.
    column.resize(kGroupColumn, ' ');
    groups += column;
    ++shown;
  }
  platform::SetItemText(dialog, kRoomText, groups);
}

std::intptr_t OnCreateRoomGroup(WindowHandle dialog) {
  RoomGroupDialog& d = OpenRoomGroup();
  services::CentreDialog(dialog);
  services::ShellState().activeDialog = dialog;
  ui::ElementLists().context = {Layout(), kListControl, RoomGroupListKind()};
  DisableElementNavigation(dialog);
  if (!FromElementDialog()) ui::ShowListCountCaptionFor(dialog, Layout(), false, RoomGroupListKind());
  const WindowHandle list = ListControl(dialog);
  platform::SetListItemHeight(list, ui::ListRowHeight(Layout()));
  ui::FillElementList(list, RoomGroupListKind(), Layout());
  platform::SetItemInt(dialog, kElementCountLabel, model::ElementCountOfKind(RoomGroupListKind()));
  // The caption names the edited element, whose kind is the opposite of the listed one.
  const int editedKind = d.member == RoomGroupMember::GroupsOfRoom ? model::kRooms : model::kGroups;
  char description[100] = {};
  model::DescribeElement(d.element, editedKind, description);
  platform::SetDialogCaption(dialog, platform::DialogCaption(dialog) + platform::Utf8From1252(description));
  if (d.member == RoomGroupMember::GroupsOfRoom) {
    // Bit 0 of a group's mark means it had the room on opening. RunElijaGrupoAu sets it, so the
    // marks must be ready before the dialog is created.
    for (int row = 0; row < model::ElementCountOfKind(model::kGroups); ++row) {
      if ((model::ElementMarkArray()[RoomGroupAtRow(row)] & 1) != 0) platform::SetListSelected(list, row, true);
    }
  } else {
    const bool valid = d.initial > 0 && d.initial < model::ElementCountOfKind(model::kRooms);
    // The room number becomes a display position here, since the list is addressed by row. Without
    // a valid room nothing is selected and the caret goes to row 0.
    d.chosenRow = valid ? model::OrderPositionOf(model::kRooms, d.initial) : -1;
    if (valid) platform::SetListSelected(list, d.chosenRow, true);
    platform::SetListCaret(list, valid ? d.chosenRow : 0);
  }
  // Records the caret and the number of selected rows after the first selection is in place, as
  // the starting state for shift selection.
  ui::ElementLists().shift = {platform::ListCaret(list), platform::ListSelectedCount(list)};
  ShowUnderCaret(dialog);
  return 1;
}

// Two groups with one room that share an available cell: the user goes on
// or the dialog stays open.
bool GoOnDespiteCommonCell(int a, int b) {
  // No common cell, no question. Otherwise the two codes go on a second line of the message, as in
  // "1A-1B", and No is the default button.
  if (model::HaveCommonAvailableCell(a, b, model::kGroups) == 0) return true;
  const std::string pair = "\n" + RoomGroupCodeLevel(model::kGroups, a) + "-" + RoomGroupCodeLevel(model::kGroups, b);
  return services::AskYesNoByIdWithText(kStrCommonCellsSameRoom,
                                         services::kStyleQuestion | services::kStyleYesNo | services::kStyleSecondDefault,
                                         pair) == platform::kAnswerYes;
}

// The groups of the room: marks bit 1 on the chosen ones; -2 keeps the dialog open.
int AcceptGroups(WindowHandle dialog) {
  const WindowHandle list = ListControl(dialog);
  std::uint8_t* marks = model::ElementMarkArray();
  std::vector<int> chosen;
  for (int row = 0; row < model::ElementCountOfKind(model::kGroups); ++row) {
    const int g = RoomGroupAtRow(row);
    // Keeps the opening state in bit 0 and clears bit 1, which may remain from an earlier attempt
    // that was answered with No.
    marks[g] &= 1;
    if (!platform::ListSelected(list, row)) continue;
    marks[g] |= 2;
    for (int before : chosen) {
      if (!GoOnDespiteCommonCell(before, g)) return -2;
    }
    chosen.push_back(g);
  }
  for (int g = 0; g < model::ElementCountOfKind(model::kGroups); ++g) {
    // Mark 1 is a group taken out of the room and 2 one newly added; 3 was and stays chosen, 0
    // neither. So 1 or 2 anywhere is a change.
    if (marks[g] == 1 || marks[g] == 2) return 1;
  }
  return 0;
}

// The room of the group: 0 for none; -2 keeps the dialog open.
int AcceptRoom(WindowHandle dialog) {
  const int row = OpenRoomGroup().chosenRow;
  // The chosen row is remembered even after the user deselects it, so its selection is tested
  // again here; a deselected row gives 0, no room.
  const int room = row > 0 && platform::ListSelected(ListControl(dialog), row) ? RoomGroupAtRow(row) : 0;
  if (room <= 0) return 0;
  for (int g = 0; g < model::ElementCountOfKind(model::kGroups); ++g) {
    // Compares the edited group with the other groups that have this room, leaving out the group
    // itself, which may have the room already.
    if (g == OpenRoomGroup().element || model::GroupRoom(model::GroupRecord(g)) != room) continue;
    if (!GoOnDespiteCommonCell(OpenRoomGroup().element, g)) return -2;
  }
  if (model::GetRoomMaxClasses(room) > 0) services::ShowNoticeById(kStrMultipleRoomNotAssigned);
  return room;
}

void AcceptRoomGroup(WindowHandle dialog, int command) {
  const int result = OpenRoomGroup().member == RoomGroupMember::GroupsOfRoom ? AcceptGroups(dialog) : AcceptRoom(dialog);
  // On -2 the dialog stays open with its selection, so the user can correct it and accept again.
  if (result != -2) ui::EndChoice(dialog, command, result);
}

// The room list keeps one row chosen: a newly selected row deselects the other.
void OnRoomGroupSelectionChange(WindowHandle dialog) {
  const WindowHandle list = ListControl(dialog);
  const int caret = platform::ListCaret(list);
  if (OpenRoomGroup().member == RoomGroupMember::GroupsOfRoom) {
    // Several groups may be chosen, so this branch extends a range; the room branch below allows
    // one row.
    ui::ShiftSelectRange(dialog, caret, kListControl);
  } else if (caret >= 0 && platform::ListSelected(list, caret) && caret != OpenRoomGroup().chosenRow) {
    // The old row is deselected before the new one is remembered, since chosenRow is the sole
    // record of which row to clear.
    if (OpenRoomGroup().chosenRow >= 0) platform::SetListSelected(list, OpenRoomGroup().chosenRow, false);
    OpenRoomGroup().chosenRow = caret;
  }
  ShowUnderCaret(dialog);
}

std::intptr_t OnCommandRoomGroup(WindowHandle dialog, const Message& m) {
  switch (m.commandId) {
    case kListControl:
      if (m.notifyCode == platform::notify::kListSelChange) OnRoomGroupSelectionChange(dialog);
      if (m.notifyCode == platform::notify::kListDoubleClick && OpenRoomGroup().member == RoomGroupMember::RoomOfGroup) {
        // Brings chosenRow up to the double-clicked row first; AcceptRoom reads chosenRow and not
        // the caret.
        OnRoomGroupSelectionChange(dialog);
        AcceptRoomGroup(dialog, m.commandId);
      }
      return 1;
    case 1:
    case kAcceptButton: AcceptRoomGroup(dialog, m.commandId); return 1;
    case 2: ui::EndChoice(dialog, m.commandId, -1); return 1;
    case kSearchButton:
    case kSearchKey: ui::SelectListItemByKey(dialog, kListControl, RoomGroupListKind(), true); return 1;
    case kNotesKey: ui::ToggleNotesEditor(); return 1;
    case services::kHelpCommand: services::ShowContextHelp(dialog); return 1;
    default:
      // Layout commands work just when the list was not opened from an element dialog, the same
      // condition under which OnCreateRoomGroup shows the count caption.
      if (!FromElementDialog()) ui::HandleListLayoutCommand(dialog, m.commandId, Layout(), true);
      return 1;
  }
}

void DrawRoomGroup(const platform::DrawItemInfo& item) {
  int state = ui::kColourBySelection;
  // A row outside the list gives element -1, which matches neither of the special states below and
  // avoids a lookup with a bad row.
  const int element = item.item >= 0 && item.item < model::ElementCountOfKind(RoomGroupListKind()) ? RoomGroupAtRow(item.item) : -1;
  if (OpenRoomGroup().member == RoomGroupMember::RoomOfGroup && element == 0) state = kGreyRowState;
  if (OpenRoomGroup().member == RoomGroupMember::GroupsOfRoom && element == OpenRoomGroup().element) state = kEditedRowState;
  ui::DrawElementItem(item, static_cast<unsigned>(RoomGroupListKind()), state, ui::kViewDialogs, ui::ListRowWord(Layout()), 0);
}

std::intptr_t RoomGroupProcedure(const Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateRoomGroup(m.window);
    case platform::Msg::MeasureItem:
      if (m.measureItem != nullptr) ui::MeasureListItem(*m.measureItem, Layout(), 0);
      return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem != nullptr) DrawRoomGroup(*m.drawItem);
      return 1;
    case platform::Msg::Command: return OnCommandRoomGroup(m.window, m);
    default: return 0;
  }
}

int RunRoomGroup(const char* name, WindowHandle owner, const RoomGroupDialog& dialog, int help) {
  // The state must be in place before the dialog runs: on Windows an owner-drawn list can ask for
  // its row height before the create message, and Layout() already depends on the member.
  OpenRoomGroup() = dialog;
  const int result = services::RunDialogWithHelp(name, owner, RoomGroupProcedure, help);
  // A dialog that could not be opened looks like Cancel to the caller.
  return result == platform::kDialogFailed ? -1 : result;
}

}  // namespace

// Returns 1 changed, 0 unchanged, -1 cancelled. Nothing here stores the rooms: the outcome is left
// in the shared mark array, with bit 0 for the groups that had the room and bit 1 for those
// chosen, so the caller must read it before the array is used again.
int RunElijaGrupoAu(WindowHandle owner, int room) {
  std::uint8_t* marks = model::ElementMarkArray();
  for (int g = 0; g < model::ElementCountOfKind(model::kGroups); ++g) {
    marks[g] = model::GroupRoom(model::GroupRecord(g)) == room ? 1 : 0;
  }
  if (model::GetRoomMaxClasses(room) > 0) services::ShowNoticeById(kStrMultipleRoomNotAssigned);
  return RunRoomGroup("ElijaGrupoAu", owner, {RoomGroupMember::GroupsOfRoom, room, 0, -1}, 31117);
}

// Returns the chosen room, 0 for none or -1 on Cancel, and leaves storing it to the caller. The
// room passed in is just the first selection.
int RunElijaAulaGr(WindowHandle owner, int group, int room) {
  return RunRoomGroup("ElijaAulaGr", owner, {RoomGroupMember::RoomOfGroup, group, room, -1}, 31116);
}

}  // namespace editors
