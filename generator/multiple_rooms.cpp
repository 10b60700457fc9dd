#include "generator/multiple_rooms.h"

#include <algorithm>

#include "generator/engine_tables.h"
#include "model/model.h"

namespace generator {
namespace {

constexpr int kRoomTooSmall = -4;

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

}  // namespace

int MultipleRoomDemand(int unit, int room) {
  const model::WorkingTimetable& w = model::Working();
  const std::size_t index = static_cast<std::size_t>(At(w.base.multipleRoomOrdinal, room)) * (w.units + 1) + unit;
  return index < w.base.unitMultipleRoomFit.size() ? w.base.unitMultipleRoomFit[index] : 0;
}

int MultipleRoomCellCode(int, int room, int cell, int need, bool keepMarked) {
  if (RoomFirstExtraRow(room) == 0) return 0;
  const int capacity = Capacity(room, cell);
  const int rows = ChainRows(room);
  const int classes = CellOf(model::kRooms, room, cell);
  if (capacity < need) return kRoomTooSmall;
  if (classes < 0 && !keepMarked) return classes;
  const int total = need + std::max(classes, 0);
  const int excess = total - capacity;
  bool displace = false;
  if (excess > 0) {
    if (MovableUnits(room, rows, cell, -1, excess) < excess) return 2;
    displace = true;
  }
  if (model::GetRoomSharingMode(room) != 0) {
    // Classes at a period linked to the cell's period count against the same capacity.
    const int periods = model::PeriodsPerDay();
    const int period = cell % periods;
    for (int i = 16; i < 40; ++i) {
      const int q = model::NonSimultaneousEntry(period, i);
      if (q < 0 || q >= periods) continue;
      const int linked = cell - period + q;
      const int t = CellOf(model::kRooms, room, linked);
      if (t <= 0 || capacity >= total + t) continue;
      if (MovableUnits(room, rows, cell, linked, excess + t) < excess + t) return 2;
      displace = true;
    }
  }
  if (displace) return 1;
  return classes < 0 ? classes : 0;
}

}  // namespace generator
