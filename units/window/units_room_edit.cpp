// Return on the room of a class: the new room chosen in the room dialog; a
// room that another unit (or another class of the unit itself) holds at the
// unit's cell is given back in exchange for the old one, after the questions for fixed
// rooms; the class's room then fixed as the room options say.
#include <vector>

#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "services/program_preferences.h"
#include "units/dialogs/entry_room.h"
#include "units/dialogs/room_choice_area.h"
#include "units/dialogs/room_choice_dialog.h"
#include "units/linked_rooms.h"
#include "units/links/unit_element_choice.h"
#include "units/units.h"
#include "units/window/units_window.h"
#include "ui/element_chooser.h"
#include "model/undo/undo.h"
#include "units/window/units_cursor_edits.h"

namespace units {
namespace {

constexpr int kRoomRepetitionByte = 1193;
constexpr int kRepeatedRoomsBit = 0x40;
constexpr int kCmdRoomEditCommand = 1458;
constexpr int kCmdEditInLinked = 1423;
constexpr int kUndoLinkedRooms = 157;

model::Words WritableEntry(model::ConstWords entry) { return const_cast<model::Words>(entry); }

// The room written into a class that gives its own room back.
void SetEntryRoom(model::ConstWords entry, int room) {
  model::SetWordAt(WritableEntry(entry), 0, (model::WordAt(entry, 0) & 0xFF00) | room);
}

bool RoomRepetitionAllowed() { return (model::Parameters()[kRoomRepetitionByte] & kRepeatedRoomsBit) != 0; }

// The entries of the unit that have the room, the edited one left out.
std::vector<model::ConstWords> EntriesWithRoom(int unit, int room, model::ConstWords edited) {
  std::vector<model::ConstWords> entries;
  model::ForEachUnitEntry(unit, [&](model::ConstWords e, const model::UnpackedUnitEntry& u) {
    if (u.room == room && e != edited) entries.push_back(e);
  });
  return entries;
}

// The unit that holds the room at the unit's cell: the unit itself when
// another of its classes has it, else a valid unit placed in the same cell;
// 0 when none.
int RoomOccupant(int unit, int room, model::ConstWords edited) {
  if (!EntriesWithRoom(unit, room, edited).empty()) return unit;
  const int placement = model::GetUnitPlacementWord(unit) & 0x7FF;
  if (!model::IsPlacedHeader(placement)) return 0;
  for (int other = 1; other <= model::UnitCount(); ++other) {
    if (other == unit || !model::IsValidUnit(other) || model::IsUnitInvalid(other) != 0) continue;
    if ((model::GetUnitPlacementWord(other) & 0x7FF) != placement) continue;
    if (!EntriesWithRoom(other, room, nullptr).empty()) return other;
  }
  return 0;
}

// The occupant gives the new room back and takes the edited class's room;
// false when a question stopped it.
bool ExchangeRooms(int unit, int occupant, model::ConstWords edited, int room, int newRoom) {
  const std::vector<model::ConstWords> entries = EntriesWithRoom(occupant, newRoom, edited);
  if (!entries.empty() && !MayReplaceFixedRoom(entries.front(), newRoom, room)) return false;
  for (const model::ConstWords e : entries) {
    SetEntryRoom(e, room);
    if (room == 0) SetEntryRoomFixed(WritableEntry(e), false);
  }
  model::MarkUnitChanged(occupant);
  if (room == 0 || occupant == unit) return true;
  for (const model::ConstWords e : EntriesWithRoom(unit, room, nullptr)) {
    SetEntryRoom(e, 0);
    SetEntryRoomFixed(WritableEntry(e), false);
  }
  return true;
}

// Whether the room may simply be taken: a multiple room, a room free at
// the cell, or the unit's own room where repetition is allowed; then the
// question of its mark at the cell decides.
bool TakesRoomWithoutExchange(int unit, int occupant, int newRoom) {
  return model::GetRoomMaxClasses(newRoom) > 0 || occupant == 0 || (occupant == unit && RoomRepetitionAllowed());
}

// The edited class: its subject and teacher, and which of the unit's
// classes with them it is.
LinkedClass ClassOfEntry(int unit, model::ConstWords edited) {
  LinkedClass linked;
  model::UnpackedUnitEntry e;
  model::UnpackUnitEntry(edited, &e);
  linked.subject = e.subject;
  linked.teacher = e.teacher;
  bool reached = false;
  model::ForEachUnitEntry(unit, [&](model::ConstWords entry, const model::UnpackedUnitEntry& u) {
    reached = reached || entry == edited;
    if (!reached && u.subject == linked.subject && u.teacher == linked.teacher) ++linked.occurrence;
  });
  return linked;
}

void SkipToNextClassWithoutRoom() {
  const ui::ListViewState& v = UnitsWindow().view;
  ui::ElementSearch().backwards = false;
  if (SearchClassWithoutRoom(v.firstRow + v.cursorRow, v.firstColumn + v.cursorColumn) != 0 &&
      services::pref::AnyBit(kRoomChoiceOptions, kOptionEnter)) {
    PostEditCursorItem();
  }
}

// "Seguidas" or "Asignatura" in the room dialog ("Editar y en seg-inc..."
// always "Asignatura"): the linked units' same class takes the room too;
// with "Ir a Sin aula (f7)" the next linked class without room follows.
void PassRoomToLinkedUnits(int unit, const LinkedClass& linked, int result, int id) {
  const int scope = id == kCmdEditInLinked ? kLinkedScopeSubject : (result >> kRoomWidthShift) & kOptionWidthBits;
  if (id != kCmdRoomEditCommand && id != kCmdEditInLinked) return;
  if (scope == kLinkedScopeChain || scope == kLinkedScopeSubject) {
    if (id != kCmdEditInLinked) model::TakeUndoSnapshot(kUndoLinkedRooms, 0);
    if (AssignRoomToLinkedUnits(unit, linked, 0, scope)) ReapplyUnitSelection();
  }
  if (services::pref::AnyBit(kRoomChoiceOptions, kOptionGoToNoRoom)) GoToNextLinkedUnitWithoutRoom(unit, linked);
}

}  // namespace

void EditCursorRoom(const CursorItem& item, int id) {
  const int unit = item.unit;
  const model::ConstWords entry = item.address;
  const LinkedClass linked = ClassOfEntry(unit, entry);
  // "Saltar" (-1) goes on to the next class without room; "Cancelar" leaves
  // the class as it is. The dialog may change rooms on its way, this
  // class's too: its room is read after it.
  // "Editar sin considerar errores..." offers every room, whatever its cell.
  const int result = ChooseRoomForEntry(UnitsWindow().window, unit, WritableEntry(entry), id == kCmdEditWithoutErrors);
  if (result == kRoomChoiceSkipped) SkipToNextClassWithoutRoom();
  if (result < 0) return;
  const int newRoom = result & 0xFF;
  const int room = model::EntryRoom(entry);
  if (!MayReplaceFixedRoom(entry, room, newRoom)) return;
  bool exchanged = false;
  if (newRoom != 0) {
    const int occupant = RoomOccupant(unit, newRoom, entry);
    if (TakesRoomWithoutExchange(unit, occupant, newRoom)) {
      if (ConfirmPlaceOnMarkedCell(unit, model::kRooms, newRoom) != 0) return;
    } else if (!ExchangeRooms(unit, occupant, entry, room, newRoom)) {
      return;
    } else {
      exchanged = true;
    }
  }
  if (newRoom != room && !GiveEntryRoom(unit, WritableEntry(entry), newRoom, OverMaximum::kAsk)) return;
  if (newRoom == 0 || model::GetRoomMaxClasses(newRoom) > 0) {
    SetEntryRoomFixed(WritableEntry(entry), false);
  } else if (services::pref::AnyBit(kRoomChoiceOptions, kOptionFixRoom)) {
    SetEntryRoomFixed(WritableEntry(entry), true);
  }
  if (newRoom > 0 && !exchanged) PassRoomToLinkedUnits(unit, {linked.subject, linked.teacher, newRoom, linked.occurrence}, result, id);
  if (newRoom != room) ReplaceDatumInSelection(id, model::kRooms, room, newRoom);
}

}  // namespace units
