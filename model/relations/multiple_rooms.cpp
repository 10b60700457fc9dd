/*
 * Works out whether the classes put into a room exceed what it and its larger rooms can take.
 * Rooms form chains through their next larger room, and an ordinary room may point to an
 * associated multiple room that stands in for it. CountRoomDemandAtCell brings the parts together:
 * it starts at the multiple room concerned, walks down to the smaller rooms, and compares the load
 * at the unit's placement with the chain capacity there. Periods that share time are added
 * according to the room's sharing mode. The chain walks are limited by the number of rooms, so a
 * loop in the links cannot hang them.
 */
#include "model/relations/multiple_rooms.h"

#include <algorithm>
#include <array>
#include <string>

#include "model/records/model_counts.h"
#include "services/message_boxes.h"
#include "model/records/element_texts.h"
#include "model/records/elements.h"
#include "model/lists/entry_lists.h"
#include "model/records/model_header.h"
#include "model/relations/multiple_rooms_periods.h"
#include "model/records/parameter_block.h"
#include "platform/text1252.h"

namespace model {
namespace {

constexpr int kContinueQuestion = 118;
constexpr int kContinueStyle = 0x120;

// The room whose classes count against a multiple room for an entry's room:
// the room itself when multiple, else its associated multiple room (0 none).
int MultipleRoomFor(int room) {
  if (room == 0) return 0;
  if (GetRoomMaxClasses(room) > 0) return room;
  const int associated = GetAssociatedMultipleRoom(room);
  return associated != 0 && GetRoomMaxClasses(associated) > 0 ? associated : 0;
}

// Starts below the multiple room, so the room itself does not match unless the links lead back to
// it.
bool IsInSmallerRooms(int multiple, int room) {
  int s = multiple;
  for (int steps = 0; steps < Rooms(); ++steps) {
    s = FindSmallerRoom(s);
    if (s <= 0) return false;
    if (s == room) return true;
  }
  return false;
}

// An entry in a larger room also counts against the smaller rooms below it, because their chain
// capacity includes that larger room. If room 5 has 6 as its larger room, a class in 6 uses 5, but
// a class in 5 does not use 6.
int EntryUsesRoom(int entryRoom, int room) {
  if (entryRoom == 0) return 0;
  if (entryRoom == room) return 1;
  const bool multiple = GetRoomMaxClasses(entryRoom) > 0;
  const int associated = multiple ? 0 : GetAssociatedMultipleRoom(entryRoom);
  if (associated != 0 && associated == room) return 1;
  const int chainRoom = multiple ? entryRoom : associated;
  return chainRoom != 0 && GetRoomMaxClasses(chainRoom) > 0 && IsInSmallerRooms(chainRoom, room) ? 1 : 0;
}

// Entries of valid units placed at the day and period whose room (or, for an
// ordinary room, its associated multiple room) is the room.
int CountPlacedEntriesInRoom(int room, int day, int period) {
  int count = 0;
  const int placement = MakePlacement(day, period);
  for (int u = 1; u <= UnitCount(); ++u) {
    const ConstWords header = UnitEntryListAt(u);
    const int word = WordAt(header, 0);
    if ((word & kUnitInvalidBit) != 0 || PlacementOfHeader(word) != placement) continue;
    for (ConstWords e = header + kWordBytes; WordAt(e, 0) != kEndWord; e = NextEntry(e)) {
      const int r = EntryRoom(e);
      // The chain is left out here on purpose of the caller's sum: this count is set against one
      // room's own maximum, not a chain capacity.
      if (r == room || (r != 0 && GetRoomMaxClasses(r) == 0 && GetAssociatedMultipleRoom(r) == room)) ++count;
    }
  }
  return count;
}

std::string RoomDescription(int room) {
  char text[128] = {};
  DescribeElement(room, 2, text);
  return platform::Utf8From1252(text);
}

// Per period of the day the classes that valid units placed on the day put
// into the room.
PeriodValues DayRoomLoad(int room, int day) {
  PeriodValues load{};
  for (int u = 1; u <= UnitCount(); ++u) {
    const int word = WordAt(UnitEntryListAt(u), 0);
    if ((word & kUnitInvalidBit) != 0 || !IsPlacedHeader(word)) continue;
    const int placement = PlacementOfHeader(word);
    const int period = PeriodOfPlacement(placement);
    // Periods from kMaxPeriods on are dropped, as the array has no element for them.
    if (DayOfPlacement(placement) == day && period < kMaxPeriods) load[period] += CountUnitRoomUses(u, room);
  }
  return load;
}

// Whether the room's sharing mode puts it over the limit at period p, given
// the load of each period of the day.
bool SharedLoadOver(int room, int p, const PeriodValues& load, int limit) {
  const int count = load[p];
  const int mode = GetRoomSharingMode(room);
  const std::vector<int> linked = LinkedPeriods(p);
  if (mode == 1 || (mode == 2 && !PeriodHasTimeRange(p))) {
    return std::any_of(linked.begin(), linked.end(), [&](int q) { return load[q] + count > limit; });
  }
  if (mode == 3) {
    std::vector<int> heads = {p};
    heads.insert(heads.end(), linked.begin(), linked.end());
    // Each linked period is tried as a head as well, because its own linked periods may differ
    // from those of p.
    for (int h : heads) {
      int sum = load[h];
      for (int q : LinkedPeriods(h)) {
        sum += load[q];
        if (sum > limit) return true;
      }
      if (sum > limit) return true;
    }
    return false;
  }
  if (mode == 2) {
    // With a time range the loads are compared slice by slice; linked periods without a range have
    // no slices and are added pairwise below.
    for (int sum : SliceLoads(p, load)) {
      if (sum > limit) return true;
    }
    for (int q : linked) {
      if (!PeriodHasTimeRange(q) && load[q] + count > limit) return true;
    }
  }
  return false;
}

}  // namespace

int GetRoomMaxClasses(int room) { return RoomMultiple(RoomRecord(room)); }
int GetLargerRoom(int room) { return RoomNextLarger(RoomRecord(room)); }
int GetAssociatedMultipleRoom(int room) { return RoomAssociatedMultiple(RoomRecord(room)); }
// The two low bits hold the mode, 0 to 3; the next bit is the separate flag read by
// IsMultipleRoomShared.
int GetRoomSharingMode(int room) { return RoomSharing(RoomRecord(room)) & 3; }
int IsMultipleRoomShared(int room) {
  return GetRoomMaxClasses(room) > 0 && (RoomSharing(RoomRecord(room)) & 4) != 0 ? 1 : 0;
}

int FindSmallerRoom(int room) {
  // Without this test room 0 would match the first room that has no larger one.
  if (room == 0) return 0;
  for (int i = 1; i < Rooms(); ++i) {
    if (GetLargerRoom(i) == room) return i;
  }
  return 0;
}

// Gives 1 when b is reached from a by following larger rooms, so b is the larger of the two.
int IsLargerRoomOf(int a, int b) {
  const int rooms = Rooms();
  if (a < 1 || a >= rooms || b < 1 || b >= rooms) return 0;
  int r = a;
  for (int steps = 0; steps < rooms; ++steps) {
    r = GetLargerRoom(r);
    if (r == 0) return 0;
    if (r == b) return 1;
  }
  return 0;
}

// A room for 2 classes whose larger room takes 3 has a chain sum of 5. An ordinary room gives 0
// without looking at its links.
int SumRoomMaxClassesOverChain(int room) {
  if (GetRoomMaxClasses(room) == 0) return 0;
  int sum = GetRoomMaxClasses(room);
  int r = room;
  for (int steps = 0; steps < Rooms(); ++steps) {
    r = GetLargerRoom(r);
    if (r <= 0) break;
    sum += GetRoomMaxClasses(r);
  }
  return sum;
}

int FindFirstAssociatedRoom() {
  for (int r = 1; r < Rooms(); ++r) {
    if (GetAssociatedMultipleRoom(r) != 0) return r;
  }
  return 0;
}

// Period ends count as well as starts. With periods 480-540 and 550-610, minute 500 gives 540 and
// minute 540 gives 550. After the last end the result is kNoMinuteBoundary.
int FindNextPeriodStart(int minute) {
  int next = kNoMinuteBoundary;
  for (int p = 0; p < PeriodsPerDay(); ++p) {
    if (!PeriodHasTimeRange(p)) continue;
    const int start = PeriodStartMinute(p);
    const int end = PeriodEndMinute(p);
    if (start > minute) next = std::min(next, start);
    if (start <= minute && end > minute) next = std::min(next, end);
  }
  return next;
}

int CountUnitRoomUses(int unit, int room) {
  int count = 0;
  for (ConstWords e = EntriesOfUnitOrBlock(unit, 6); WordAt(e, 0) != kEndWord; e = NextEntry(e)) {
    count += EntryUsesRoom(EntryRoom(e), room);
  }
  return count;
}

// The unused places of a shared larger room are taken off the sum. With 2 places here and a shared
// larger room of 3 holding 1 class, the capacity is 5 - 2 = 3. A day out of range gives the whole
// sum.
int GetChainCapacityAtDayPeriod(int room, int day, int period) {
  int capacity = SumRoomMaxClassesOverChain(room);
  if (day < 0 || day >= DayCount() || capacity <= 0) return capacity;
  int r = room;
  for (int steps = 0; steps < Rooms(); ++steps) {
    r = GetLargerRoom(r);
    if (r <= 0) break;
    if (!IsMultipleRoomShared(r)) continue;
    const int free = GetRoomMaxClasses(r) - CountPlacedEntriesInRoom(r, day, period);
    if (free > 0) capacity -= free;
  }
  return capacity;
}

// Returns a room that is over its limit, or 0, and not a count. Mode 0 reports silently, mode 1
// asks whether to go on, mode 2 shows an error and stops, and other modes show an error for each
// room over its limit and return the first.
int CountRoomDemandAtCell(int unit, int room, int mode) {
  const int placement = GetUnitPlacementWord(unit);
  const bool placed = placement != kNotPlaced;
  // An unplaced unit is measured against the whole chain capacity.
  const int day = placed ? DayOfPlacement(placement) : DayCount();
  const int period = placed ? PeriodOfPlacement(placement) : 0;
  int firstOver = 0;
  int r = MultipleRoomFor(room);
  for (int steps = 0; r > 0 && steps <= Rooms(); ++steps, r = FindSmallerRoom(r)) {
    const int limit = GetChainCapacityAtDayPeriod(r, day, period);
    bool over = false;
    if (!placed || period >= kMaxPeriods) {
      over = CountUnitRoomUses(unit, r) > limit;
    } else {
      const PeriodValues load = DayRoomLoad(r, day);
      over = load[period] > limit || SharedLoadOver(r, period, load, limit);
    }
    if (!over) continue;
    if (mode == 0) return r;
    if (mode == 1) {
      if (services::AskYesNoWithLines(kContinueQuestion, kContinueStyle, kRoomOverCapacityMessage,
                                 RoomDescription(r)) != platform::kAnswerYes) {
        return r;
      }
      // A room accepted by the user is not remembered, so the result is 0 if each question is
      // answered with yes.
      continue;
    }
    services::ShowErrorByIdWithText(kRoomOverCapacityMessage, RoomDescription(r), '\n');
    if (mode == 2) return r;
    if (firstOver == 0) firstOver = r;
  }
  return firstOver;
}

}  // namespace model
