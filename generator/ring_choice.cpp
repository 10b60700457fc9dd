#include "generator/ring_choice.h"

#include <array>

#include "generator/engine_tables.h"
#include "model/model.h"
#include "services/random.h"

namespace generator {
namespace {

constexpr int kHeld = 0x01;
constexpr int kKept = 0x02;
constexpr int kUnavailableRoom = 0x04;
constexpr int kMaxRing = 256;

int HolderCode(int unit) { return IsUnitKept(unit) ? kHeld | kKept : kHeld; }

// The units standing in the row at the periods that may not be used
// together with the cell's period (same day), while such periods exist.
template <typename Visit>
void ForEachLinkedHolder(const std::int16_t* row, int cell, Visit visit) {
  if (!(model::DayTables().periodSetFlags & 0x02)) return;
  const int periods = model::PeriodsPerDay();
  const int period = cell % periods;
  const int dayStart = cell - period;
  for (int i = 16; i < 40; ++i) {
    const int q = model::NonSimultaneousEntry(period, i);
    if (q >= 0 && q < periods && row[dayStart + q] > 0) visit(row[dayStart + q]);
  }
}

// The room's state at the cell: held (by a kept unit), or unavailable; a
// unit at a period that may not be used together with the cell's period
// holds the room too.
int RoomCode(int room, int cell) {
  const std::int16_t* row = model::GetElementTimetableRow(model::kRooms, room);
  const int v = row[cell];
  if (v > 0) return HolderCode(v);
  int code = v < 0 ? kUnavailableRoom : 0;
  ForEachLinkedHolder(row, cell, [&](int unit) { code |= HolderCode(unit); });
  return code;
}

// Walks the ring from the room: visit(room) until it returns true, the ring
// comes back to the room, or a damaged link leaves the rooms (at most as
// many steps as there are rooms).
template <typename Visit>
void WalkRing(int room, Visit visit) {
  const int rooms = model::ElementCountOfKind(model::kRooms);
  int r = room;
  for (int step = 0; step < rooms; ++step) {
    if (visit(r)) return;
    r = RingNext(r);
    if (r == room || r <= 0 || r >= rooms) return;
  }
}

}  // namespace

int ChooseRoomInRing(int room, int cell, int n, bool fixedStart) {
  if (n < 1) return room;
  std::array<int, kMaxRing> ring{};
  std::array<int, kMaxRing> code{};
  std::array<bool, kMaxRing> counted{};
  int m = 0;
  WalkRing(room, [&](int r) {
    ring[m] = r;
    code[m] = RoomCode(r, cell);
    return ++m == kMaxRing;
  });
  int found = 0;
  auto pass = [&](int start, int excluded) {
    for (int i = 0; i < m; ++i) {
      const int k = (start + i) % m;
      if (counted[k] || (code[k] & excluded)) continue;
      counted[k] = true;
      if (++found == n) return ring[k];
    }
    return 0;
  };
  int chosen = pass(0, kHeld | kKept | kUnavailableRoom);
  if (chosen == 0) chosen = pass(fixedStart ? 0 : services::RandomBelow(m), kKept | kUnavailableRoom);
  if (chosen == 0) chosen = pass(0, kUnavailableRoom);
  if (chosen == 0) chosen = pass(0, 0);
  return chosen != 0 ? chosen : room;
}

int ChooseEquivalentRoom(int room, int cell) {
  int answer = room;
  WalkRing(room, [&](int r) {
    const std::int16_t* row = model::GetElementTimetableRow(model::kRooms, r);
    if (row[cell] > 0) return false;
    bool conflict = false;
    ForEachLinkedHolder(row, cell, [&](int) { conflict = true; });
    if (conflict) return false;
    if (row[cell] == 0) {
      answer = r;
      return true;
    }
    answer = r;  // marked: the fallback
    return false;
  });
  return answer;
}

}  // namespace generator
