// Room changes from the room totals window (command 1235): the room of one
// entry, with the column cursor of the detail list on its room field, or the
// room of every class behind the selected cell. Each change is tested
// against the block's rules or the unit's rooms at its cell, marks the
// block or unit changed, and the totals are counted again.
#include <algorithm>

#include "files/files.h"
#include "model/model.h"
#include "model/records/list_cursors.h"
#include "platform/controls.h"
#include "platform/window.h"
#include "reports/cross_totals.h"
#include "reports/department_rooms.h"
#include "reports/department_rooms_internal.h"
#include "reports/report_grid.h"
#include "services/message_boxes.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "ui/element_chooser.h"
#include "units/units.h"

namespace reports {
namespace {

using platform::WindowHandle;

constexpr int kStrEmptyCell = 17706;
constexpr int kStrNotAllAssigned = 17707;
constexpr int kUnitRoomPurpose = 193;
constexpr int kBlockRoomPurpose = 192;
constexpr int kCellRoomPurpose = 194;
constexpr int kChooseMarked = 2;       // ChooseElement offers the rooms marked for it
constexpr int kCellChangeUndoAction = 98;
constexpr int kLinkedRoomOptionMask = 0x03;

bool ChangingUnits() { return DepartmentRooms().listKind == kCrossSourceUnits; }

void SetEntryRoom(model::Words entry, int room) { model::SetWordAt(entry, 0, (model::WordAt(entry, 0) & 0xFF00) | (room & 0xFF)); }

// The room choosers of this window open on the rooms list's current room,
// the position every room chooser of the program shares.
int ChooserRoom() { return model::ElementAtListCursor(model::kRooms); }

// Whether the block keeps its rules with the entry in the room.
bool BlockTakesRoom(int block, model::Words entry, int room) {
  const int word = model::WordAt(entry, 0);
  SetEntryRoom(entry, room);
  const bool fits = model::TestBlockRecord(model::kRooms, room, block) == 0 && model::TestBlockEntryPair(room, block, 0) == 0;
  model::SetWordAt(entry, 0, word);
  return fits;
}

// The block's room choice: room 0 and every room the block takes there.
int ChooseBlockRoom(WindowHandle owner, int block, model::Words entry) {
  auto& chooser = ui::ElementChooser();
  const int rooms = model::ElementCountOfKind(model::kRooms);
  for (int room = 0; room < ui::kMaxChoosable; ++room) {
    chooser.choosable[static_cast<std::size_t>(room)] = room == 0 || (room < rooms && BlockTakesRoom(block, entry, room)) ? 1 : 0;
  }
  services::ShellState().dialogPurposeCode = kBlockRoomPurpose;
  return ui::ChooseElement(owner, ChooserRoom(), kChooseMarked, model::kRooms, 0, -1);
}

bool IsListedUnit(int unit) {
  const WindowHandle list = DepartmentChild(kDepartmentRoomsListId);
  for (int item = 0; item < platform::ListCount(list); ++item) {
    if (ListedNumberAt(item) == unit) return true;
  }
  return false;
}

// With the option of giving linked units the room on, the same class of
// the chain or of the related units listed takes it where it can.
void PassRoomToListedLinkedUnits(int unit, model::ConstWords entry, int room) {
  const int option = services::pref::Byte(ui::kPlacementChoicePreference) & kLinkedRoomOptionMask;
  if (option == 0) return;
  const int subject = model::EntrySubject(entry);
  const int teacher = model::EntryTeacher(entry);
  const units::LinkedClass linked{subject, teacher, room, model::IndexOfUnitEntry(unit, subject, teacher, entry)};
  units::AssignRoomToLinkedUnits(unit, linked, 0, option == units::kLinkedScopeChain ? units::kLinkedScopeChain : units::kLinkedScopeSubject,
                                 IsListedUnit);
}

bool IsMultipleRoom(int room) { return room > 0 && room < model::ElementCountOfKind(model::kRooms) && model::GetRoomMaxClasses(room) != 0; }

// A unit's entry from R to the chosen room H: the fixed-room question, the
// mark question at its cell, the multiple rooms' limits at its cell. False
// when the entry keeps its room.
bool MoveUnitEntryRoom(int unit, model::Words entry, int from, int to) {
  if (!units::MayReplaceFixedRoom(entry, from, to) || units::ConfirmPlaceOnMarkedCell(unit, model::kRooms, to) != 0) return false;
  SetEntryRoom(entry, to);
  if (to != 0 && model::CountRoomDemandAtCell(unit, to, 1) != 0) {
    SetEntryRoom(entry, from);
    return false;
  }
  model::MarkUnitChanged(unit);
  return true;
}

// Choosing the entry's own room again still drops the fixed mark of no room
// or a multiple room and gives the room to the linked units listed.
void ChangeUnitEntryRoom(WindowHandle list, int unit, model::Words entry) {
  const int from = model::EntryRoom(entry);
  const int to = units::ChooseAnyElementForUnitFrom(list, unit, model::kRooms, from, ChooserRoom(), kUnitRoomPurpose);
  if (to < 0) return;
  if (to != from && !MoveUnitEntryRoom(unit, entry, from, to)) return;
  if ((to == 0 || IsMultipleRoom(to)) && (model::WordAt(entry, 1) & model::kEntryRoomFixed) != 0) {
    units::SetEntryRoomFixed(entry, false);
    model::MarkUnitChanged(unit);
  }
  PassRoomToListedLinkedUnits(unit, entry, to);
}

void ChangeBlockEntryRoom(WindowHandle list, int block, model::Words entry) {
  const int to = ChooseBlockRoom(list, block, entry);
  if (to < 0 || to == model::EntryRoom(entry)) return;
  SetEntryRoom(entry, to);
  model::MarkBlockChangedAfterGeneration(block);
}

// The room field under the column cursor of the selected item; null (after
// the message) when the cursor stands on another field.
model::Words EntryUnderListCursor(int number) {
  const std::vector<ListedField> fields = ListedFieldsOf(number);
  const std::size_t column = static_cast<std::size_t>(FirstListedColumn() + DepartmentRooms().listCursor);
  if (column >= fields.size() || fields[column].kind != model::kRooms) {
    services::ShowNoticeById(kStrDepartmentNoRoomCursor);
    return nullptr;
  }
  return fields[column].entry;
}

void ChangeListedEntryRoom(WindowHandle list) {
  const int number = ListedNumberAt(platform::ListCurrent(list));
  if (number <= 0) return;
  const model::Words entry = EntryUnderListCursor(number);
  if (entry == nullptr) return;
  if (ChangingUnits()) {
    ChangeUnitEntryRoom(list, number, entry);
  } else {
    ChangeBlockEntryRoom(list, number, entry);
  }
  RecountAfterRoomChange();
}

bool RoomMarkedAtUnitCell(int unit, int room) {
  const int placement = model::PlacementOfHeader(model::GetUnitPlacementWord(unit));
  if (!model::IsPlacedHeader(placement)) return false;
  return model::GetGridMark(model::AvailabilityGrid(model::ElementRecordAt(model::kRooms, room)), model::DayOfPlacement(placement),
                            model::PeriodOfPlacement(placement)) != model::kMarkBlank;
}

// One class of a unit to the room; false when it counts as a failure.
bool GiveUnitClassRoom(int unit, model::Words entry, int room) {
  units::MarkElementsAvailableForUnit(model::kRooms, unit, -1);
  if (model::ElementMarkArray()[room] == 0) return false;
  if (RoomMarkedAtUnitCell(unit, room)) return true;
  if (!units::GiveEntryRoom(unit, entry, room)) return false;
  if (room == 0) units::SetEntryRoomFixed(entry, false);
  return true;
}

// A block's class to the room when the block's rules allow it there.
void GiveBlockClassRoom(int block, model::Words entry, int room) {
  if (!BlockTakesRoom(block, entry, room)) return;
  SetEntryRoom(entry, room);
  model::MarkBlockChangedAfterGeneration(block);
}

void ChangeCellRoom(WindowHandle frame) {
  const ReportGrid& g = CurrentReportGrid();
  const int row = SelectedDepartmentRow();
  const int from = SelectedDepartmentRoom();
  if (row < 0 || from < 0 || CrossCellValue(g.rowKeys[static_cast<std::size_t>(row)], from) == 0) {
    services::ShowNoticeById(kStrEmptyCell);
    return;
  }
  services::ShellState().dialogPurposeCode = kCellRoomPurpose;
  const int to = ui::ChooseElement(frame, ChooserRoom(), ui::kChooseAny, model::kRooms, 0, -1);
  if (to < 0 || to == from) return;
  files::ChooseDataFile(frame, files::kKindTimetable, 3);
  model::TakeUndoSnapshot(kCellChangeUndoAction, -1);
  const WindowHandle list = DepartmentChild(kDepartmentRoomsListId);
  bool failed = false;
  for (int item = 0; item < platform::ListCount(list); ++item) {
    const int number = ListedNumberAt(item);
    for (const ListedField& f : ListedFieldsOf(number)) {
      if (f.kind != model::kRooms || !EntryCountsInSelectedCell(f.entry)) continue;
      if (!ChangingUnits()) {
        GiveBlockClassRoom(number, f.entry, to);
      } else if (!GiveUnitClassRoom(number, f.entry, to)) {
        failed = true;
      }
    }
  }
  if (failed) services::ShowNoticeById(kStrNotAllAssigned);
  RecountAfterRoomChange();
}

}  // namespace

void ChangeRoomFromWindow(WindowHandle frame) {
  const WindowHandle list = DepartmentChild(kDepartmentRoomsListId);
  if (list != platform::kNoWindow && platform::FocusedWindow() == list && platform::ListCurrent(list) >= 0) {
    ChangeListedEntryRoom(list);
    return;
  }
  ChangeCellRoom(frame);
}

}  // namespace reports
