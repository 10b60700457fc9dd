#include "generator/multiple_rooms.h"

#include <algorithm>
#include <vector>

#include "generator/engine_tables.h"
#include "generator/run_state.h"
#include "generator/timetable_shape.h"
#include "model/model.h"
#include "model/relations/period_slices.h"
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

// The places usable at the cell: the room's chain maximum less what the
// shared larger rooms keep, in a run and in the editor alike. The room's
// working rows may be more, to hold classes placed beforehand that overfill
// one cell; they give no places at the other cells.
int Capacity(int room, int cell) {
  return model::CountMultipleRoomUse(At(Base().roomChainCapacity, room), room, cell, 0, 0);
}

// Movable units in the rows at the cells, counted up to `enough`.
int MovableUnits(int room, int rows, const std::vector<int>& cells, int enough) {
  const int first = RoomFirstExtraRow(room);
  int count = 0;
  for (int r = 0; r < rows && count < enough; ++r) {
    for (const int c : cells) {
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
  // A cell where the room is unavailable holds no classes.
  r.total = need + std::max(r.classes, 0);
  r.excess = r.total - r.capacity;
  return 1;
}

int DayStart(const RoomAtCell& r) { return r.cell - r.cell % Periods(); }

// The classes of the room at a period of the cell's day, the unit's total at the cell's own period.
int LoadAt(const RoomAtCell& r, int period) {
  if (period == r.cell % Periods()) return r.total;
  return std::max<int>(CellOf(model::kRooms, r.room, DayStart(r) + period), 0);
}

// The cells of the day at the periods.
std::vector<int> CellsAt(const RoomAtCell& r, const std::vector<int>& periods) {
  std::vector<int> cells;
  for (int p : periods) cells.push_back(DayStart(r) + p);
  return cells;
}

// One overflow of the room's places that units must leave: the cells whose
// units may leave and how many must.
struct Overflow {
  std::vector<int> cells;
  int excess;
};

// Visits each overflow of the cell's linked periods, by the room's linking
// mode: 1 a linked period's classes against the places of the cell; 2 the
// time slices of the cell's period, with the periods that cover them (a
// linked period without a time range as in mode 1); 3 each of the cell's
// period and its linked periods with their own linked periods. Stops when
// visit returns false.
template <typename Visit>
void ForEachOverflow(const RoomAtCell& r, Visit visit) {
  const int mode = model::GetRoomSharingMode(r.room);
  if (mode == 0) return;
  const int period = r.cell % Periods();
  const bool slices = mode == 2 && model::PeriodHasTimeRange(period);
  if (mode == 1 || mode == 2) {
    for (int p : model::LinkedPeriods(period)) {
      if (p >= Periods() || (slices && model::PeriodHasTimeRange(p))) continue;
      const int t = LoadAt(r, p);
      if (t > 0 && r.capacity < r.total + t && !visit(Overflow{CellsAt(r, {period, p}), r.excess + t})) return;
    }
  }
  if (slices) {
    bool go = true;
    model::ForEachPeriodSlice(period, Periods(), [&](const std::vector<int>& covering) {
      int load = 0;
      for (int q : covering) load += LoadAt(r, q);
      if (go && r.capacity < load) go = visit(Overflow{CellsAt(r, covering), load - r.capacity});
    });
    return;
  }
  if (mode != 3) return;
  std::vector<int> own = model::LinkedPeriods(period);
  own.insert(own.begin(), period);
  for (int q : own) {
    if (q >= Periods()) continue;
    std::vector<int> group = model::LinkedPeriods(q);
    group.erase(std::remove_if(group.begin(), group.end(), [](int x) { return x >= Periods(); }), group.end());
    group.insert(group.begin(), q);
    int load = 0;
    for (int x : group) load += LoadAt(r, x);
    if (r.capacity < load && !visit(Overflow{CellsAt(r, group), load - r.capacity})) return;
  }
}

int UnitInRow(const RoomAtCell& r, int row, int cell) { return CellOf(model::kRooms, RoomFirstExtraRow(r.room) + row, cell); }

// The first unit in the rows at the cells, from the row after the start
// round to it, whose fix letter is one of the letters, weakest first.
int FirstUnitWithLetter(const RoomAtCell& r, int start, const std::vector<int>& cells, const char* letters) {
  for (const char* letter = letters; *letter != 0; ++letter) {
    for (int i = 1; i <= r.rows; ++i) {
      for (const int c : cells) {
        const int unit = UnitInRow(r, (start + i) % r.rows, c);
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
    if (MovableUnits(room, r.rows, {cell}, r.excess) < r.excess) return 2;
    displace = true;
  }
  bool tooFew = false;
  ForEachOverflow(r, [&](const Overflow& o) {
    tooFew = MovableUnits(room, r.rows, o.cells, o.excess) < o.excess;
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
    if (MovableUnits(room, r.rows, {cell}, r.excess) < r.excess) return FirstUnitWithLetter(r, -1, {cell}, "fFJ");
    return FirstMovableUnit(r, startRow());
  }
  int found = 0;
  ForEachOverflow(r, [&](const Overflow& o) {
    found = FirstUnitWithLetter(r, startRow(), o.cells, " fFJ");
    return false;
  });
  if (found != 0) return found;
  return r.classes < 0 ? r.classes : 0;
}

bool TakesRoomOfKind(int unit, int kind) {
  const model::PlacementTables& p = Placement();
  const int room = p.multipleRoomOfKind[kind];
  const std::size_t cells = static_cast<std::size_t>(model::Working().cellsPerWeek);
  return room != 0 && (kind + 1) * cells <= p.roomKindCellCapacity.size() && MultipleRoomDemand(unit, room) != 0;
}

int OverloadedRoom(int unit, int kind, int cell, bool beyondShare) {
  if (!TakesRoomOfKind(unit, kind)) return 0;
  const model::PlacementTables& p = Placement();
  const int cells = model::Working().cellsPerWeek;
  const int room = p.multipleRoomOfKind[kind];
  const int demand = MultipleRoomDemand(unit, room);
  const float share = At(p.unitGroupValue, unit);
  if (beyondShare && demand - share <= 0.01f) return 0;
  const int capacity = model::RoomRecord(room)[kLoadCapacityByte] + (Run().placingLevel == 2 ? 1 : 0);
  return capacity + 0.1f < demand + p.roomKindCellCapacity[kind * cells + cell] - share ? room : 0;
}

}  // namespace generator
