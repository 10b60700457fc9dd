#include "generator/ring_choice.h"

#include <array>

#include "generator/engine_tables.h"
#include "model/model.h"
#include "services/random.h"

namespace generator {
namespace {

constexpr int kHeld = 0x01;
constexpr int kKept = 0x02;
constexpr int kUnavailable = 0x04;
constexpr int kMaxRing = 256;

int HolderCode(int unit) { return IsUnitKept(unit) ? kHeld | kKept : kHeld; }

// The room's state at the cell: held (by a kept unit), or unavailable; a
// unit at a period that may not be used together with the cell's period
// holds the room too.
int RoomCode(int room, int cell) {
  const std::int16_t* row = model::GetElementTimetableRow(model::kRooms, room);
  const int v = row[cell];
  if (v > 0) return HolderCode(v);
  int code = v < 0 ? kUnavailable : 0;
  if (v < 1 && (model::DayTables().periodSetFlags & 0x02)) {
    const int periods = model::PeriodsPerDay();
    const int period = cell % periods;
    const int dayStart = cell - period;
    for (int i = 16; i < 40; ++i) {
      const int q = model::NonSimultaneousEntry(period, i);
      if (q >= 0 && q < periods && row[dayStart + q] > 0) code |= HolderCode(row[dayStart + q]);
    }
  }
  return code;
}

}  // namespace

int ChooseRoomInRing(int room, int cell, int n, bool fixedStart) {
  if (n < 1) return room;
  const int rooms = model::ElementCountOfKind(model::kRooms);
  std::array<int, kMaxRing> ring{};
  std::array<int, kMaxRing> code{};
  std::array<bool, kMaxRing> counted{};
  int m = 0;
  for (int r = room; m < kMaxRing && m < rooms;) {
    ring[m] = r;
    code[m] = RoomCode(r, cell);
    ++m;
    r = RingNext(r);
    if (r == room || r <= 0 || r >= rooms) break;
  }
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
  int chosen = pass(0, kHeld | kKept | kUnavailable);
  if (chosen == 0) chosen = pass(fixedStart ? 0 : services::RandomBelow(m), kKept | kUnavailable);
  if (chosen == 0) chosen = pass(0, kUnavailable);
  if (chosen == 0) chosen = pass(0, 0);
  return chosen != 0 ? chosen : room;
}

}  // namespace generator
