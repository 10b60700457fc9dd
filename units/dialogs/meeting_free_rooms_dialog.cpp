/*
 * Shows the meeting units in one list and, in a second, the rooms that stand empty during the
 * selected meeting. Selecting a meeting recomputes the marks and copies the resulting rooms into
 * the dialog state; double-clicking a room edits the meeting in the model at once. The state is a
 * single static object that outlives each window, so switching the size can close the dialog,
 * reopen it in the other layout and still keep the row and the record of changes.
 */
#include "units/dialogs/meeting_free_rooms_dialog.h"

#include <algorithm>
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/canvas.h"
#include "platform/control_fonts.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/message.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/dialog_centring.h"
#include "services/modal_state.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "ui/colour_schemes.h"
#include "ui/list_drawing.h"
#include "ui/record_grid.h"
#include "units/dialogs/meeting_free_rooms.h"
#include "units/dialogs/room_row_texts.h"
#include "units/dialogs/unit_cell_list.h"

namespace units {
namespace {

using platform::WindowHandle;

constexpr int kMeetingsList = 200;
constexpr int kFreeRoomsList = 201;
constexpr int kMeetingRow = 198;
constexpr int kFreeRoomsMeetingDescription = 123;
constexpr int kMeetingsScrollBar = 224;
constexpr int kMeetingSizeButton = 11000;
constexpr int kMeetingSizeKey = 31122;
constexpr int kFreeRoomsMeetingLayoutByte = 401;
constexpr std::uint8_t kFreeRoomsMeetingLayoutBit = 0x04;
constexpr int kMeetingMarginChars = 4;
constexpr int kMeetingViewType = 19;

struct FreeRoomsDialog {
  WindowHandle dialog = platform::kNoWindow;
  std::vector<int> meetings;
  std::vector<int> rooms;  // free rooms of the current meeting
  // Unit number of the meeting whose rooms are listed, or 0 for none; units count from 1, so 0
  // matches no meeting.
  int current = 0;
  // Row to select when the window is created; the initial -1 is clamped to the first row.
  int startRow = -1;
  bool reopen = false;
  // Set once a room is given or taken back, and kept across a change of size because it decides
  // the final result.
  bool changed = false;
  UnitCellList pane;
};
FreeRoomsDialog& FreeRooms() {
  static FreeRoomsDialog state;
  return state;
}

WindowHandle MeetingsList() { return platform::DialogItem(FreeRooms().dialog, kMeetingsList); }
WindowHandle RoomsList() { return platform::DialogItem(FreeRooms().dialog, kFreeRoomsList); }

// Row -1, meaning no selection, and rows past the end give 0, which callers treat as no meeting.
int MeetingOfRow(int row) {
  const auto& m = FreeRooms().meetings;
  return row >= 0 && row < static_cast<int>(m.size()) ? m[static_cast<std::size_t>(row)] : 0;
}

// The meeting row's cells after the count of free rooms: the unit number,
// then the placement (day and period from 1, 0 and 0 when not placed).
std::vector<DetailCell> MeetingLeadingCells(int unit, int) {
  DetailCell number;
  number.text = std::to_string(unit);
  const int placement = model::PlacementOfHeader(model::WordAt(model::UnitEntryListAt(unit), 0));
  if (placement == model::kNotPlaced) return {number, DayPeriodCell(0, 0)};
  // Day and period indices count from 0: day 0, period 2 is shown as 1 and 3.
  return {number, DayPeriodCell(model::DayOfPlacement(placement) + 1, model::PeriodOfPlacement(placement) + 1)};
}

void ShowFreeRoomsOf(int meeting) {
  FreeRoomsDialog& s = FreeRooms();
  s.current = meeting;
  // The rooms are copied out at once because drawing a meeting row runs the marking again for that
  // row's meeting and overwrites the shared array.
  s.rooms = MarkFreeRoomsForMeeting(meeting) > 0 ? MarkedFreeRooms() : std::vector<int>{};
  const WindowHandle list = RoomsList();
  platform::ListReset(list);
  for (int room : s.rooms) platform::ListAddItem(list, std::to_string(room), room);
  platform::InvalidateWindow(list);
}

void OnMeetingSelected() {
  FreeRoomsDialog& s = FreeRooms();
  const int row = platform::ListCurrent(MeetingsList());
  // Shows the position counted from 1, so row 0 reads 1 and no selection reads 0.
  platform::SetItemText(s.dialog, kMeetingRow, std::to_string(row + 1));
  const int meeting = MeetingOfRow(row);
  // Skipping the meeting already shown keeps the selection in the room list.
  if (meeting != s.current) ShowFreeRoomsOf(meeting);
  platform::InvalidateWindow(MeetingsList());
}

int RoomOfRow(int row) {
  const auto& r = FreeRooms().rooms;
  return row >= 0 && row < static_cast<int>(r.size()) ? r[static_cast<std::size_t>(row)] : 0;
}

void OnFreeRoomChosen(bool give) {
  FreeRoomsDialog& s = FreeRooms();
  const int room = RoomOfRow(platform::ListCurrent(RoomsList()));
  if (room == 0) return;
  platform::SetItemText(s.dialog, kFreeRoomsMeetingDescription, ElementDescriptionText(model::kRooms, room));
  // The edit is made in the model here, with no later confirmation. The room list needs no refill,
  // since the marking ignores the meeting's own entries; the meeting rows are redrawn, as their
  // cells and the counts of other meetings may differ now.
  if (give && ToggleMeetingRoom(s.current, room)) {
    s.changed = true;
    platform::InvalidateWindow(MeetingsList());
  }
}

void DrawFreeRoomRow(const platform::DrawItemInfo& item) {
  if (item.item < 0 || item.canvas == nullptr) return;
  platform::Canvas& canvas = *item.canvas;
  canvas.SelectFont(services::ShellState().fonts.listFont);
  const int room = RoomOfRow(item.item);
  const bool selected = (item.state & platform::itemstate::kSelected) != 0;
  // A selected row takes the highlight colours without asking for the room's own; the window
  // colours step in when the room has none to set, reported by a negative result.
  if (selected || ui::SetElementColours(canvas, model::kRooms, model::OrderPositionOf(model::kRooms, room), kMeetingViewType) < 0) {
    services::SetSystemColours(canvas, selected ? ui::kStyleHighlight : ui::kStyleWindow);
  }
  canvas.FillRect(item.rect, platform::SolidBrush(canvas.BackColour()));
  const int cw = ui::ListCharWidth();
  DrawRoomSummary(canvas, item.rect, room, cw);
  const int multiple = model::GetAssociatedMultipleRoom(room);
  // A room tied to a multiple room has its right half painted over with that room: a row from 0 to
  // 200 is split at 100. On a selected row the half keeps the highlight colours.
  if (multiple > 0 && model::GetRoomMaxClasses(multiple) > 0) {
    platform::Rect half = item.rect;
    half.left = (item.rect.left + item.rect.right) / 2;
    if (!selected) ui::SetElementColours(canvas, model::kRooms, model::OrderPositionOf(model::kRooms, multiple), kMeetingViewType);
    canvas.FillRect(half, platform::SolidBrush(canvas.BackColour()));
    DrawAssociatedMultipleRoom(canvas, half, multiple, cw);
  }
}

std::intptr_t OnCreateFreeRooms(WindowHandle dialog) {
  FreeRoomsDialog& s = FreeRooms();
  s.dialog = dialog;
  if (services::pref::AnyBit(kFreeRoomsMeetingLayoutByte, kFreeRoomsMeetingLayoutBit)) {
    services::PlaceDialogNearOwner(dialog);
  } else {
    services::CentreDialog(dialog);
  }
  services::ShellState().activeDialog = dialog;
  platform::SetControlFont(MeetingsList(), services::ShellState().fonts.listFont);
  platform::SetControlFont(RoomsList(), services::ShellState().fonts.listFont);
  platform::SetControlFont(platform::DialogItem(dialog, kFreeRoomsMeetingDescription), services::ShellState().fonts.boldFont);
  // Clearing the current meeting makes the selection below fill the room list of the new window;
  // after a change of size the old number would match and the list would stay empty.
  s.current = 0;
  s.meetings = MeetingUnits();
  int widest = 0;
  for (int unit : s.meetings) {
    platform::ListAddItem(MeetingsList(), std::to_string(unit), unit);
    widest = std::max(widest, static_cast<int>(ui::RecordCells(model::UnitEntryListAt(unit)).size()) + 1);
  }
  s.pane = UnitCellList{};
  s.pane.scrollBarId = kMeetingsScrollBar;
  s.pane.descriptionId = kFreeRoomsMeetingDescription;
  s.pane.leadingCells = MeetingLeadingCells;
  // Runs a full marking pass over the units for the row's meeting, so its cost grows with the
  // number of units and it replaces the marks of the meeting shown.
  s.pane.numberShown = [](int unit) { return MarkFreeRoomsForMeeting(unit); };
  SetUpUnitCellList(s.pane, dialog, kMeetingsList, kMeetingMarginChars, widest);
  if (!s.meetings.empty()) {
    // The clamp needs at least one meeting, hence the test above; with 3 meetings a start row of 5
    // becomes 2.
    platform::SetListCurrent(MeetingsList(), std::clamp(s.startRow, 0, static_cast<int>(s.meetings.size()) - 1));
    OnMeetingSelected();
  }
  return 1;
}

void CloseFreeRooms(int result) {
  FreeRoomsDialog& s = FreeRooms();
  // The position is remembered only in the layout that is placed near its owner; the other one is
  // centred each time it opens.
  if (services::pref::AnyBit(kFreeRoomsMeetingLayoutByte, kFreeRoomsMeetingLayoutBit)) services::RememberDialogPosition(s.dialog);
  platform::EndDialog(s.dialog, result);
}

void OnFreeRoomsCommand(const platform::Message& m) {
  FreeRoomsDialog& s = FreeRooms();
  switch (m.commandId) {
    case kMeetingsList:
      if (m.notifyCode == platform::notify::kListSelChange) OnMeetingSelected();
      return;
    case kFreeRoomsList:
      if (m.notifyCode == platform::notify::kListSelChange) OnFreeRoomChosen(false);
      if (m.notifyCode == platform::notify::kListDoubleClick) OnFreeRoomChosen(true);
      return;
    case kMeetingSizeButton:
    case kMeetingSizeKey:
      // The bit is switched before the dialog ends because the loop that reopens it reads the bit
      // to choose the template. The current row travels as the dialog result and becomes the next
      // start row.
      services::pref::ToggleBits(kFreeRoomsMeetingLayoutByte, kFreeRoomsMeetingLayoutBit);
      s.reopen = true;
      platform::EndDialog(s.dialog, std::max(platform::ListCurrent(MeetingsList()), 0));
      return;
    case 1:
    // Both buttons end with 0 and undo nothing, as the room changes are already in the model; with
    // no reopening asked for, the loop ends too.
    case 2: CloseFreeRooms(0); return;
    default: return;
  }
}

std::intptr_t FreeRoomsDuringMeetingsDlgProc(const platform::Message& m) {
  FreeRoomsDialog& s = FreeRooms();
  switch (m.id) {
    case platform::Msg::Create: return OnCreateFreeRooms(m.window);
    case platform::Msg::MeasureItem:
      if (m.measureItem != nullptr) m.measureItem->height = CellListRowHeight() * 5 / 4;
      return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem == nullptr) return 1;
      if (m.drawItem->controlId == kMeetingsList) DrawUnitDetailRow(s.pane, *m.drawItem, MeetingOfRow(m.drawItem->item));
      if (m.drawItem->controlId == kFreeRoomsList) DrawFreeRoomRow(*m.drawItem);
      return 1;
    case platform::Msg::HScroll:
      if (platform::WindowId(m.control) == kMeetingsScrollBar) ScrollUnitCellList(s.pane, m.scrollCode, m.scrollPosition);
      return 1;
    case platform::Msg::Command: OnFreeRoomsCommand(m); return 1;
    default: return 0;
  }
}

}  // namespace

int OpenFreeRoomsDuringMeetings(WindowHandle owner) {
  FreeRoomsDialog& s = FreeRooms();
  s = FreeRoomsDialog{};
  do {
    // Cleared on each round, so that only another change of size reopens the dialog.
    s.reopen = false;
    const char* name = services::pref::AnyBit(kFreeRoomsMeetingLayoutByte, kFreeRoomsMeetingLayoutBit) ? "AULASVACIASREUNIONES1" : "AULASVACIASREUNIONES";
    const int result = services::RunDialogInModalLevel(name, owner, FreeRoomsDuringMeetingsDlgProc);
    s.startRow = result;
  } while (s.reopen);
  // Read before the reset below, which also releases the lists.
  const bool changed = s.changed;
  s = FreeRoomsDialog{};
  return changed ? 1 : 0;
}

}  // namespace units
