// The choice of the room assignment window kept for the rest of the run:
// the rooms that had a room row and the (unit, entry offset) of every row
// when the window last closed with rows. The next opening puts them back;
// rows whose class is gone or moved to another word are dropped.
#include <algorithm>

#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "model/records/element_deletion.h"
#include "views/editor_shared.h"
#include "views/room_assignment.h"
#include "views/room_assignment_state.h"
#include "views/views.h"

namespace views {
namespace {

SavedRoomSelectionData& Saved() { return SavedRoomSelection(); }

// The words of the entry that starts at word offset of the unit's list, or null.
model::ConstWords EntryAtOffset(int unit, int offset) {
  model::ConstWords list = model::UnitEntryListAt(unit);
  if (list == nullptr) return nullptr;
  model::ConstWords entry = list + model::kWordBytes;
  for (int i = 0; i < model::CountUnitEntries(unit) && model::WordAt(entry, 0) != model::kEndWord; ++i) {
    const int at = static_cast<int>((entry - list) / model::kWordBytes);
    if (at == offset) return entry;
    if (at > offset) return nullptr;
    entry = model::NextEntry(entry);
  }
  return nullptr;
}

// A deleted room leaves the kept choice: every room after it moves down one
// number, and its bit with it.
void ShiftSavedRoomsAfterDeletion(int room) {
  std::optional<std::array<std::uint8_t, 32>>& rooms = Saved().rooms;
  if (!rooms || room < 0) return;
  constexpr int kRoomBits = 8 * 32;
  const auto bit = [&](int r) { return r < kRoomBits && (((*rooms)[static_cast<std::size_t>(r / 8)] >> (r % 8)) & 1) != 0; };
  for (int r = room; r < kRoomBits; ++r) {
    std::uint8_t& byte = (*rooms)[static_cast<std::size_t>(r / 8)];
    const auto mask = static_cast<std::uint8_t>(1u << (r % 8));
    byte = bit(r + 1) ? static_cast<std::uint8_t>(byte | mask) : static_cast<std::uint8_t>(byte & ~mask);
  }
}

}  // namespace

void RegisterRoomDeletionFollower() { model::DeletionHooks().roomDeleted = ShiftSavedRoomsAfterDeletion; }

SavedRoomSelectionData& SavedRoomSelection() {
  static SavedRoomSelectionData saved;
  return saved;
}

void SaveRoomSelection() {
  const RoomAssignmentState& s = RoomAssignment();
  if (s.rowCount <= 0) return;
  SavedRoomSelectionData& saved = Saved();
  saved.rooms.emplace();
  saved.rooms->fill(0);
  for (int room = 1; room < model::ElementCountOfKind(model::kRooms) && room < 256; ++room) {
    if (HasRoomRow(room)) (*saved.rooms)[static_cast<std::size_t>(room / 8)] |= static_cast<std::uint8_t>(1u << (room % 8));
  }
  saved.rows.clear();
  for (int row = 1; row <= s.rowCount; ++row) {
    saved.rows.emplace_back(s.rows[static_cast<std::size_t>(row)].unit, s.rows[static_cast<std::size_t>(row)].entryOffset);
  }
  saved.rememberedCount = s.rowCount;
}

bool RestoreRoomSelectionRooms() {
  RoomAssignmentState& s = RoomAssignment();
  const SavedRoomSelectionData& saved = Saved();
  if (!saved.rooms) return false;
  std::uint8_t* marks = model::ElementMarkArray();
  const int rooms = model::ElementCountOfKind(model::kRooms);
  std::fill(marks, marks + std::max(0, rooms), 0);
  int count = 0;
  for (int room = 1; room < rooms && room < 256; ++room) {
    if (((*saved.rooms)[static_cast<std::size_t>(room / 8)] >> (room % 8)) & 1) {
      marks[room] = kMarkShown;
      ++count;
    }
  }
  if (count == 0) return false;
  s.firstRow[1] = 0;
  BuildRoomRows();
  AddClassRows(model::kRooms, true);
  FillRoomAssignmentMatrices();
  UpdateAllRowPossibilities();
  SortUnassignedByPossibilities();
  return true;
}

void RebuildClassRowsFromSaved(int count) {
  RoomAssignmentState& s = RoomAssignment();
  s.rows.resize(1);
  s.rowCount = 0;
  const SavedRoomSelectionData& saved = Saved();
  const int n = std::min(count, static_cast<int>(saved.rows.size()));
  for (int i = 0; i < n; ++i) {
    const auto [unit, offset] = saved.rows[static_cast<std::size_t>(i)];
    if (model::IsValidUnit(unit) == 0 || model::IsUnitInvalid(unit) != 0 || PlacedCellOfUnit(unit) == model::kNoCell) continue;
    const model::ConstWords entry = EntryAtOffset(unit, offset);
    if (entry == nullptr) continue;
    InsertClassRow(ClassRow{unit, offset, model::EntryTeacher(entry), model::EntryRoom(entry), 0});
  }
  RecountUnassignedSlots();
}

int CountUnplacedEntriesOfRoom(int room) {
  if (room < 1 || room >= model::ElementCountOfKind(model::kRooms)) return 0;
  if (model::TableValue(model::Working().base.roomRowStart, room) == 0) return 0;
  int count = 0;
  for (int unit = 1; unit <= model::UnitCount(); ++unit) {
    if (!model::IsValidUnit(unit) || model::IsUnitInvalid(unit) != 0 || PlacedCellOfUnit(unit) != model::kNoCell) continue;
    model::ForEachUnitEntry(unit, [&](model::ConstWords, const model::UnpackedUnitEntry& u) {
      if (EntryRoomServes(u.room, room)) ++count;
    });
  }
  return count;
}

int SavedRoomRowCount() { return Saved().rememberedCount; }
bool HasSavedRoomSelection() { return !Saved().rows.empty(); }
void ReleaseSavedRows() { Saved().rows.clear(); }

}  // namespace views
