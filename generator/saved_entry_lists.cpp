#include "generator/saved_entry_lists.h"

#include <algorithm>

#include "generator/engine_tables.h"
#include "model/lists/unit_queries_walk.h"
#include "model/model.h"

namespace generator {
namespace {

constexpr int kRoomMask = 0xFF;
constexpr int kMaxEnclosingRooms = 256;

std::size_t CopiedBytes() {
  const std::size_t capacity = static_cast<std::size_t>(std::max(model::TableCapacity(model::kUnitTable), 0));
  return std::min(Base().unitStreamCopy.size(), capacity);
}

// A row that counts the classes at a cell: an unavailable mark becomes 0
// before the count grows.
void Count(std::int16_t& value) {
  if (value < 0) value = 0;
  ++value;
}

// The unit in the first capacity row of the room that is free at the cell,
// when the room's count before this class was below its capacity.
void HoldInCapacityRow(int room, int cell, int unit, int countBefore) {
  if (countBefore >= RoomExtraRows(room)) return;
  for (int r = 0; r < RoomExtraRows(room); ++r) {
    std::int16_t& slot = CellOf(model::kRooms, RoomFirstExtraRow(room) + r, cell);
    if (slot < 1) {
      slot = static_cast<std::int16_t>(unit);
      return;
    }
  }
}

// A class of the unit in a room with extra rows, then counted in every
// enclosing room up the chain.
void EnterCountedRoom(int room, int cell, int unit) {
  std::int16_t& own = CellOf(model::kRooms, room, cell);
  const int before = std::max<int>(own, 0);
  Count(own);
  HoldInCapacityRow(room, cell, unit, before);
  int steps = 0;
  for (int x = LargerRoom(room); x != 0 && steps < kMaxEnclosingRooms; x = LargerRoom(x), ++steps) {
    Count(CellOf(model::kRooms, x, cell));
  }
}

void EnterRoom(int room, int cell, int unit) {
  if (RoomExtraRows(room) == 0) {
    CellOf(model::kRooms, room, cell) = static_cast<std::int16_t>(unit);
    room = AssociatedMultipleRoom(room);
    if (room == 0 || RoomExtraRows(room) == 0) return;
  }
  EnterCountedRoom(room, cell, unit);
}

}  // namespace

bool KeepsEntryLists() { return !Base().unitStreamCopy.empty(); }

void SaveEntryLists() {
  const std::uint8_t* table = model::TableData(model::kUnitTable);
  if (table != nullptr) std::copy_n(table, CopiedBytes(), Base().unitStreamCopy.data());
}

void RestoreEntryLists() {
  std::uint8_t* table = model::TableData(model::kUnitTable);
  if (table != nullptr && KeepsEntryLists()) std::copy_n(Base().unitStreamCopy.data(), CopiedBytes(), table);
}

void RebuildRoomRows() {
  model::WorkingTimetable& w = model::Working();
  const int rooms = model::ElementCountOfKind(model::kRooms);
  const std::size_t cells = static_cast<std::size_t>(w.cellsPerWeek);
  model::WordTable& matrix = w.base.matrix[model::kRooms];
  if (matrix.size() > static_cast<std::size_t>(rooms) * cells) {
    std::fill(matrix.begin() + static_cast<std::ptrdiff_t>(rooms * cells), matrix.end(), 0);
  }
  const int periods = model::PeriodsPerDay();
  for (int room = 1; room < rooms; ++room) {
    const std::uint8_t* grid = model::AvailabilityGrid(model::ElementRecordAt(model::kRooms, room));
    std::int16_t* row = model::GetElementTimetableRow(model::kRooms, room);
    for (int cell = 0; cell < w.cellsPerWeek; ++cell) {
      row[cell] = static_cast<std::int16_t>(-model::GetGridMark(grid, cell / periods, cell % periods));
    }
  }
  for (int unit = 1; unit <= w.units; ++unit) {
    const int cell = UnitCell(unit);
    if (model::IsUnitInvalid(unit) || cell >= w.cellsPerWeek) continue;
    model::ForEachEntry(model::EntriesOfUnitOrBlock(unit, 6), [&](model::ConstWords entry, const model::UnpackedUnitEntry&) {
      const int room = model::WordAt(entry, 0) & kRoomMask;
      if (room != 0 && room < rooms) EnterRoom(room, cell, unit);
      return true;
    });
  }
}

}  // namespace generator
