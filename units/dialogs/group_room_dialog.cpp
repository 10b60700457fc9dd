/*
 * Shows the rooms in a multiple-selection list whose selected rows count as having no room,
 * together with three option boxes where the template has them. Creation selects the rows from the
 * stored search conditions, or by a built-in rule when those hold no list. Accepting turns the
 * selection back into a list and stores it, after the boxes have gone into the preferences byte.
 * One dialog procedure serves both layouts, and list rows are matched to rooms through the display
 * order. Nothing is stored before command 1, so cancelling leaves the preferences and conditions
 * as they were.
 */
#include "units/dialogs/group_room_dialog.h"

#include <algorithm>
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/message.h"
#include "platform/text1252.h"
#include "services/check_boxes.h"
#include "services/dialog_centring.h"
#include "services/modal_state.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "ui/element_list.h"
#include "ui/element_row_texts.h"
#include "ui/owner_draw.h"
#include "units/no_room_conditions.h"
#include "units/units.h"

namespace units {
namespace {

using platform::WindowHandle;

constexpr int kWithoutRoomList = 300;
constexpr int kRoomCaretRow = 301;
constexpr int kWithoutRoomCount = 303;
constexpr int kRoomDescription = 205;
constexpr int kWithoutTeacherBox = 400;
constexpr int kDoublesBox = 404;
constexpr int kMixedBox = 412;
constexpr int kGroupRoomListLayout = 131;
// The bits of the preferences byte that this dialog owns; the rest of the byte must survive an
// accept.
constexpr int kOptionBits = kGroupRoomWithoutTeacher | kGroupRoomDoubles | kGroupRoomMixed;

WindowHandle RoomList(WindowHandle dialog) { return platform::DialogItem(dialog, kWithoutRoomList); }
// One box stands for all three: the template has either the whole set or none of it.
bool HasOptions(WindowHandle dialog) { return platform::DialogItem(dialog, kWithoutTeacherBox) != platform::kNoWindow; }

// The rooms that count as "sin aula" when no list is kept.
bool IsDefaultWithoutRoom(int room) {
  // Used both to select the starting rows and to recognise an untouched selection on accept. The
  // two must keep sharing one rule, or accepting without a change would store an explicit list.
  return room == 0 || model::IsFictitiousElement(model::kRooms, room) != 0 || model::GetRoomMaxClasses(room) > 0;
}

std::intptr_t OnCreateGroupRooms(WindowHandle dialog) {
  services::CentreDialog(dialog);
  // The layout keys of the rooms list come through the keyboard hook.
  services::ShellState().activeDialog = dialog;
  if (HasOptions(dialog)) {
    const int options = services::pref::Byte(kGroupRoomOptionsPreference);
    services::SetItemChecked(dialog, kWithoutTeacherBox, (options & kGroupRoomWithoutTeacher) != 0);
    services::SetItemChecked(dialog, kDoublesBox, (options & kGroupRoomDoubles) != 0);
    services::SetItemChecked(dialog, kMixedBox, (options & kGroupRoomMixed) != 0);
  }
  const WindowHandle list = RoomList(dialog);
  platform::SetListItemHeight(list, ui::ListRowHeight(kGroupRoomListLayout));
  ui::FillElementList(list, model::kRooms, kGroupRoomListLayout);
  // An empty kept list means the default rule, not that no room is chosen.
  const std::vector<int> kept = ReadNoRoomConditions().rooms;
  for (int position = 0; position < model::ElementCountOfKind(model::kRooms); ++position) {
    const int room = model::ElementAtOrderPosition(model::kRooms, position);
    const bool chosen = kept.empty() ? IsDefaultWithoutRoom(room) : std::find(kept.begin(), kept.end(), room) != kept.end();
    if (chosen) platform::SetListSelected(list, position, true);
  }
  // Forgets the Shift range of whichever list was used before, so that a range here does not start
  // from a foreign row.
  ui::ElementLists().shift = {};
  ShowRoomCount(dialog);
  return 1;
}

void OnRoomSelection(WindowHandle dialog) {
  const int row = platform::ListCaret(RoomList(dialog));
  if (row < 0) return;
  // The range may select further rows, so it has to come before the count is shown.
  ui::ShiftSelectRange(dialog, row, kWithoutRoomList);
  platform::SetItemText(dialog, kRoomCaretRow, std::to_string(row + 1));
  const int room = model::ElementAtOrderPosition(model::kRooms, row);
  platform::SetItemText(dialog, kRoomDescription, platform::Utf8From1252(ui::ElementShortDescription(model::kRooms, room)));
  ShowRoomCount(dialog);
}

// The selected rooms, or none when they are just the default set; at most
// the first 16 in display order.
std::vector<int> ChosenWithoutRoomRooms(WindowHandle dialog) {
  std::vector<int> rooms;
  bool defaultSet = true;
  const WindowHandle list = RoomList(dialog);
  for (int position = 0; position < model::ElementCountOfKind(model::kRooms); ++position) {
    const int room = model::ElementAtOrderPosition(model::kRooms, position);
    const bool selected = platform::ListSelected(list, position);
    // The comparison runs over the whole list, even after 16 rooms have been collected. With 20
    // default rooms selected, `rooms` stops at 16 but the set is still recognised as the default
    // and is kept as an empty list.
    defaultSet = defaultSet && selected == IsDefaultWithoutRoom(room);
    if (selected && static_cast<int>(rooms.size()) < kMaxWithoutRoomRooms) rooms.push_back(room);
  }
  if (defaultSet) rooms.clear();
  return rooms;
}

void AcceptGroupRooms(WindowHandle dialog) {
  if (HasOptions(dialog)) {
    // Only the three owned bits are cleared before the boxes are read. A stored 0x15 with just the
    // doubles box checked becomes 0x01 and then 0x09, so bit 0x01 is kept.
    int options = services::pref::Byte(kGroupRoomOptionsPreference) & ~kOptionBits;
    if (services::IsItemChecked(dialog, kWithoutTeacherBox)) options |= kGroupRoomWithoutTeacher;
    if (services::IsItemChecked(dialog, kDoublesBox)) options |= kGroupRoomDoubles;
    if (services::IsItemChecked(dialog, kMixedBox)) options |= kGroupRoomMixed;
    services::pref::SetByte(kGroupRoomOptionsPreference, static_cast<std::uint8_t>(options));
  }
  // The conditions are read again and only their rooms replaced, so that the other conditions are
  // written back unchanged.
  NoRoomConditions conditions = ReadNoRoomConditions();
  conditions.rooms = ChosenWithoutRoomRooms(dialog);
  WriteNoRoomConditions(conditions);
  platform::EndDialog(dialog, 1);
}

std::intptr_t ElijaFormaAsign1DlgProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateGroupRooms(m.window);
    case platform::Msg::MeasureItem:
      if (m.measureItem != nullptr) ui::MeasureListItem(*m.measureItem, kGroupRoomListLayout, 0);
      return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem != nullptr) {
        ui::DrawElementItem(*m.drawItem, static_cast<unsigned>(model::kRooms), ui::kColourBySelection, ui::kViewDialogs,
                            ui::ListRowWord(kGroupRoomListLayout), 0);
      }
      return 1;
    case platform::Msg::Command:
      if (m.commandId == kWithoutRoomList && m.notifyCode == platform::notify::kListSelChange) OnRoomSelection(m.window);
      if (m.commandId == ui::kCmdTaller || m.commandId == ui::kCmdLower || m.commandId == ui::kCmdWider || m.commandId == ui::kCmdNarrower ||
          m.commandId == ui::kCmdToggleNames) {
        // The layout commands get the same layout number as the measuring and drawing above; a
        // different one would make row height and contents disagree.
        ui::HandleListLayoutCommandFor(m.window, m.commandId, kGroupRoomListLayout, true, model::kRooms, kWithoutRoomList, 0);
      }
      if (m.commandId == 1) AcceptGroupRooms(m.window);
      if (m.commandId == 2) platform::EndDialog(m.window, 0);
      return 1;
    default: return 0;
  }
}

}  // namespace

int AskGroupRoomOptions(WindowHandle owner, const char* templateName) {
  // Any result other than 1, a failed dialog included, is reported as a cancel.
  return services::RunDialogInModalLevel(templateName, owner, ElijaFormaAsign1DlgProc) == 1 ? 1 : 0;
}

int RunElijaFormaAsign1(WindowHandle owner) { return AskGroupRoomOptions(owner, "ElijaFormaAsign1"); }

int ShowRoomCount(WindowHandle dialog) {
  const int count = platform::ListSelectedCount(RoomList(dialog));
  platform::SetItemText(dialog, kWithoutRoomCount, "S:" + std::to_string(count));
  return count;
}

}  // namespace units
