#include "generator/multiple_rooms.h"

#include <algorithm>

#include "generator/engine_tables.h"
#include "generator/run_state.h"
#include "model/model.h"
#include "services/random.h"

namespace generator {
namespace {

constexpr int kRoomTooSmall = -4;
constexpr int kLoadCapacityByte = 154;

// The rows of the room and of its larger rooms (consecutive extra rows).
int ChainRows(int room) {
  const int rooms = model::ElementCountOfKind(model::kRooms);
  int rows = 0;
  for (int r = room, step = 0; r > 0 && r < rooms && step < rooms; r = LargerRoom(r), ++step) rows += RoomExtraRows(r);
  return rows;
}

int Capacity(int room, int cell) {
  if (model::CurrentRunOptions().editorFlag) return RoomExtraRows(room);
  return model::CountMultipleRoomUse(At(Base().roomChainCapacity, room), room, cell, 0, 0);
}

// Movable units in the rows at the cells, counted up to `enough`.
int MovableUnits(int room, int rows, int cell, int otherCell, int enough) {
  const int first = RoomFirstExtraRow(room);
  int count = 0;
  for (int r = 0; r < rows && count < enough; ++r) {
    for (const int c : {cell, otherCell}) {
      if (c < 0) continue;
      const int unit = CellOf(model::kRooms, first + r, c);
      if (unit > 0 && !IsUnitKept(unit)) ++count;
    }
  }
  return count;
}

// What both questions about a multiple room at a cell start from.
struct RoomAtCell {
  int room;
  int cell;
  int capacity;
  int rows;
  int classes;  // the room's entry at the cell: classes, or its mark
  int total;    // the classes with the unit's need
  int excess;
};

// The room's state at the cell, or the answer when the start decides it.
int StartAt(RoomAtCell& r, int room, int cell, int need, bool keepMarked) {
  if (RoomFirstExtraRow(room) == 0) return 0;
  r = {room, cell, Capacity(room, cell), ChainRows(room), CellOf(model::kRooms, room, cell), 0, 0};
  if (r.capacity < need) return kRoomTooSmall;
  if (r.classes < 0 && !keepMarked) return r.classes;
  r.total = need + std::max(r.classes, 0);
  r.excess = r.total - r.capacity;
  return 1;
}

// Visits the periods linked to the cell's period whose classes overflow the
// capacity with the cell's: the linked cell and its classes.
template <typename Visit>
void ForEachOverflowingLink(const RoomAtCell& r, Visit visit) {
  if (model::GetRoomSharingMode(r.room) == 0) return;
  const int periods = model::PeriodsPerDay();
  const int period = r.cell % periods;
  for (int i = 16; i < 40; ++i) {
    const int q = model::NonSimultaneousEntry(period, i);
    if (q < 0 || q >= periods) continue;
    const int linked = r.cell - period + q;
    const int t = CellOf(model::kRooms, r.room, linked);
    if (t > 0 && r.capacity < r.total + t && !visit(linked, t)) return;
  }
}

int UnitInRow(const RoomAtCell& r, int row, int cell) { return CellOf(model::kRooms, RoomFirstExtraRow(r.room) + row, cell); }

// The first unit in the rows at the cells, from the row after the start
// round to it, whose fix letter is one of the letters, weakest first.
int FirstUnitWithLetter(const RoomAtCell& r, int start, int cell, int otherCell, const char* letters) {
  for (const char* letter = letters; *letter != 0; ++letter) {
    for (int i = 1; i <= r.rows; ++i) {
      for (const int c : {cell, otherCell}) {
        const int unit = c < 0 ? 0 : UnitInRow(r, (start + i) % r.rows, c);
        if (unit > 0 && model::GetUnitCodeLetter(unit) == *letter) return unit;
      }
    }
  }
  return kNoUnitToFree;
}

// The first movable unit in the rows at the cell, from the row after the start round to it.
int FirstMovableUnit(const RoomAtCell& r, int start) {
  for (int i = 1; i <= r.rows; ++i) {
    const int unit = UnitInRow(r, (start + i) % r.rows, r.cell);
    if (unit > 0 && !IsUnitKept(unit)) return unit;
  }
  return kNoUnitToFree;
}

}  // namespace

int MultipleRoomDemand(int unit, int room) {
  const model::WorkingTimetable& w = model::Working();
  const std::size_t index = static_cast<std::size_t>(At(w.base.multipleRoomOrdinal, room)) * (w.units + 1) + unit;
  return index < w.base.unitMultipleRoomFit.size() ? w.base.unitMultipleRoomFit[index] : 0;
}

int MultipleRoomCellCode(int, int room, int cell, int need, bool keepMarked) {
  RoomAtCell r{};
  const int start = StartAt(r, room, cell, need, keepMarked);
  if (start != 1) return start;
  bool displace = false;
  if (r.excess > 0) {
    if (MovableUnits(room, r.rows, cell, -1, r.excess) < r.excess) return 2;
    displace = true;
  }
  // Classes at a period linked to the cell's period count against the same capacity.
  bool tooFew = false;
  ForEachOverflowingLink(r, [&](int linked, int t) {
    tooFew = MovableUnits(room, r.rows, cell, linked, r.excess + t) < r.excess + t;
    displace = true;
    return !tooFew;
  });
  if (tooFew) return 2;
  if (displace) return 1;
  return r.classes < 0 ? r.classes : 0;
}

int PickUnitToFreeMultipleRoom(int, int room, int cell, int need, bool deterministic) {
  RoomAtCell r{};
  const int start = StartAt(r, room, cell, need, deterministic);
  if (start != 1) return start;
  auto startRow = [&] { return deterministic ? 0 : services::RandomBelow(r.rows); };
  if (r.excess > 0) {
    // Too few movable units: only a fixed one, of the weakest fix, frees the room.
    if (MovableUnits(room, r.rows, cell, -1, r.excess) < r.excess) return FirstUnitWithLetter(r, -1, cell, -1, "fFJ");
    return FirstMovableUnit(r, startRow());
  }
  int found = 0;
  ForEachOverflowingLink(r, [&](int linked, int) {
    found = FirstUnitWithLetter(r, startRow(), cell, linked, " fFJ");
    return false;
  });
  if (found != 0) return found;
  return r.classes < 0 ? r.classes : 0;
}

int OverloadedRoom(int unit, int kind, int cell, bool beyondShare) {
  const model::PlacementTables& p = Placement();
  const int cells = model::Working().cellsPerWeek;
  const int room = p.multipleRoomOfKind[kind];
  if (room == 0 || static_cast<std::size_t>((kind + 1) * cells) > p.roomKindCellCapacity.size()) return 0;
  const int demand = MultipleRoomDemand(unit, room);
  const float share = At(p.unitGroupValue, unit);
  if (demand == 0 || (beyondShare && demand - share <= 0.01f)) return 0;
  const int capacity = model::RoomRecord(room)[kLoadCapacityByte] + (Run().placingLevel == 2 ? 1 : 0);
  return capacity + 0.1f < demand + p.roomKindCellCapacity[kind * cells + cell] - share ? room : 0;
}

}  // namespace generator
