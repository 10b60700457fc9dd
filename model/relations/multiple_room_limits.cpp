/*
 * Weighs the classes that units hold in a multiple room against the values of the groups attending
 * them, and manages the limitation numbers stored in the room records. GroupsValueOfMultipleRoom
 * comes first: it fills a table of units per group that CountRoomsWithWholeGroups and
 * FillMultipleRoomUnitLists take as input. FillMultipleRoomUnitLists gets a balance for each valid
 * unit and sorts those with enough excess into two lists. The numbering functions work on their
 * own and keep the numbers in use free of gaps.
 */
#include "model/relations/multiple_room_limits.h"

#include <algorithm>

#include "model/lists/unit_queries.h"
#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "model/records/group_value.h"
#include "model/records/model_counts.h"
#include "model/relations/multiple_rooms.h"

namespace model {
namespace {

constexpr int kLimitNumberByte = 153;
constexpr int kLimitByte = 154;
constexpr int kCountCap = 255;
constexpr float kWholeGroupsMargin = 0.95f;
constexpr float kListedExcess = 0.1f;

// Room 0 stands for no room, so it is not valid here and ends a chain.
bool ValidRoom(int room) { return room > 0 && room < Rooms(); }

bool InChain(int room, int multiple) {
  // Starts at the multiple room itself and goes on to its larger rooms. The step limit ends the
  // walk even if the links form a loop.
  int r = multiple;
  for (int steps = 0; steps < Rooms() && ValidRoom(r); ++steps, r = GetLargerRoom(r)) {
    if (r == room) return true;
  }
  return false;
}

// Stops at 255, where a byte would otherwise wrap to 0 and make a group or room look unused.
void Raise(std::uint8_t& counter) {
  if (counter < kCountCap) ++counter;
}

// The length in words of a unit's entry list: its header word, its entries
// with their group lists and the 0xFFFF that ends it.
int UnitEntryListWords(int unit) {
  const ConstWords first = EntriesOfUnitOrBlock(unit, 6);
  const ConstWords end = ForEachEntry(first, [](ConstWords, const UnpackedUnitEntry&) { return true; });
  return static_cast<int>((end - first) / kWordBytes) + 2;
}

// The excesses vector runs parallel to list.units and must stay in decreasing order. An equal
// excess goes behind those already there: 2 inserted into 3, 2, 1 lands at index 2, so units with
// equal excess keep their unit order.
void Insert(MixedUnitList& list, std::vector<float>& excesses, int unit, const UnitRoomBalance& b) {
  auto at = std::upper_bound(excesses.begin(), excesses.end(), b.excess(), std::greater<float>());
  list.units.insert(list.units.begin() + (at - excesses.begin()), unit);
  excesses.insert(at, b.excess());
  list.entries += b.entries;
  list.values += b.values;
}

}  // namespace

int RoomLimitNumber(int room) { return RoomRecord(room)[kLimitNumberByte] & 0x0F; }
void SetRoomLimitNumber(int room, int number) {
  std::uint8_t& byte = RoomRecord(room)[kLimitNumberByte];
  // The upper four bits of the byte belong to other data and are kept; the number is cut to 0..15.
  byte = static_cast<std::uint8_t>((byte & 0xF0) | (number & 0x0F));
}
int RoomLimit(int room) { return RoomRecord(room)[kLimitByte]; }
void SetRoomLimit(int room, int limit) { RoomRecord(room)[kLimitByte] = static_cast<std::uint8_t>(limit); }

// The room may belong directly or through its associated multiple room. An index outside the table
// is treated as having no associated room, so its record is not read.
int RoomBelongsToMultipleRoom(int room, int multiple) {
  const int associated = room >= 0 && room < Rooms() ? GetAssociatedMultipleRoom(room) : 0;
  if (room == multiple || (associated != 0 && associated == multiple)) return 1;
  if (room == 0) return 0;
  return InChain(room, multiple) || (associated != 0 && InChain(associated, multiple)) ? 1 : 0;
}

float GroupsValueOfMultipleRoom(int multiple, std::vector<std::uint8_t>& units) {
  units.assign(static_cast<std::size_t>(Groups()), 0);
  std::vector<std::uint8_t> seen(static_cast<std::size_t>(Groups()), 0);
  for (int unit = 1; unit <= UnitCount(); ++unit) {
    if (IsUnitInvalid(unit) != 0) continue;
    // Cleared for each unit, so a group with several classes in one unit raises its counter by
    // one.
    std::fill(seen.begin(), seen.end(), 0);
    ForEachUnitEntry(unit, [&](ConstWords e, const UnpackedUnitEntry& u) {
      if (RoomBelongsToMultipleRoom(u.room, multiple) == 0) return;
      ForEachGroupOfEntry(e, [&](ConstWords, int g) {
        if (!IsRealGroup(g) || seen[static_cast<std::size_t>(g)] != 0) return;
        seen[static_cast<std::size_t>(g)] = 1;
        Raise(units[static_cast<std::size_t>(g)]);
      });
    });
  }
  float sum = 0;
  for (int p = 0; p < Groups(); ++p) {
    const int g = ElementAtOrderPosition(kGroups, p);
    // Each counted group adds its value once, however many units it attends.
    if (units[static_cast<std::size_t>(g)] != 0) sum += GroupValue(g);
  }
  return sum;
}

// The units table must have one element per group, as GroupsValueOfMultipleRoom leaves it, since
// it is indexed by group.
std::vector<std::uint8_t> CountRoomsWithWholeGroups(int multiple, const std::vector<std::uint8_t>& units) {
  std::vector<std::uint8_t> rooms(static_cast<std::size_t>(std::max(Rooms(), 1)), 0);
  std::vector<std::uint8_t> concerned(rooms.size(), 0);
  std::vector<std::uint8_t> seen(static_cast<std::size_t>(Groups()), 0);
  for (int unit = 1; unit <= UnitCount(); ++unit) {
    if (IsUnitInvalid(unit) != 0) continue;
    std::fill(concerned.begin(), concerned.end(), 0);
    std::fill(seen.begin(), seen.end(), 0);
    float classes = 0;
    float values = 0;
    ForEachUnitEntry(unit, [&](ConstWords e, const UnpackedUnitEntry& u) {
      if (RoomBelongsToMultipleRoom(u.room, multiple) != 0) {
        classes += 1;
      } else if (ValidRoom(u.room)) {
        const int associated = GetAssociatedMultipleRoom(u.room);
        // Classes in an ordinary room are charged to its associated multiple room when it has one.
        concerned[static_cast<std::size_t>(ValidRoom(associated) ? associated : u.room)] = 1;
      }
      // Runs for entries outside the multiple room too, so values covers the unit's attending
      // groups wherever they have class in it.
      ForEachGroupOfEntry(e, [&](ConstWords, int g) {
        if (g >= Groups() || units[static_cast<std::size_t>(g)] == 0 || seen[static_cast<std::size_t>(g)] != 0) return;
        seen[static_cast<std::size_t>(g)] = 1;
        values += GroupValue(g);
      });
    });
    // With 2 classes in the room, groups worth 3 pass the bound of 2.95, while groups worth 2.9 do
    // not.
    if (values <= classes + kWholeGroupsMargin) continue;
    for (std::size_t r = 0; r < rooms.size(); ++r) {
      if (concerned[r] != 0) Raise(rooms[r]);
    }
  }
  return rooms;
}

// Three entries in the room with two groups worth 1 each give an excess of 3 - 2 = 1. An invalid
// unit gives a zero balance.
UnitRoomBalance UnitRoomClassesLessGroupValues(int multiple, int unit, const std::vector<std::uint8_t>& units) {
  UnitRoomBalance b;
  std::vector<std::uint8_t> seen(static_cast<std::size_t>(Groups()), 0);
  if (!IsValidUnit(unit)) return b;
  ForEachEntryRun(EntriesOfUnitOrBlock(unit, 6), [&](const std::vector<UnpackedUnitEntry>& run,
                                                    const std::vector<int>& groups) {
    int counting = 0;
    for (const UnpackedUnitEntry& u : run) counting += RoomBelongsToMultipleRoom(u.room, multiple);
    b.entries += counting;
    for (int g : groups) {
      if (!IsRealGroup(g) || seen[static_cast<std::size_t>(g)] != 0) continue;
      // A run with no entry in the room still counts those of its groups that attend the room
      // somewhere, in this unit or another.
      if (counting == 0 && units[static_cast<std::size_t>(g)] == 0) continue;
      seen[static_cast<std::size_t>(g)] = 1;
      b.values += GroupValue(g);
    }
  });
  return b;
}

MixedUnitLists FillMultipleRoomUnitLists(int multiple, const std::vector<std::uint8_t>& units) {
  MixedUnitLists lists;
  // These hold the excess of each listed unit, in step with the two result lists, so that Insert
  // can find the place.
  std::vector<float> simple;
  std::vector<float> doubled;
  for (int unit = 1; unit <= UnitCount(); ++unit) {
    if (IsUnitInvalid(unit) != 0) continue;
    const UnitRoomBalance b = UnitRoomClassesLessGroupValues(multiple, unit, units);
    if (b.excess() <= kListedExcess) continue;
    if (CountUnitGroups(unit) == 0) {
      Insert(lists.simple, simple, unit, b);
    } else {
      Insert(lists.doubled, doubled, unit, b);
    }
    // Units left out above do not affect this maximum, which covers both lists.
    lists.longestEntryList = std::max(lists.longestEntryList, UnitEntryListWords(unit));
  }
  return lists;
}

// Numbers move downwards only, and the first matching room is the one changed.
void RenumberMultipleRoomLimit(int from, int to) {
  if (!(0 < to && to < from && from <= kMaxRoomLimits)) return;
  for (int room = 0; room < Rooms(); ++room) {
    if (GetRoomMaxClasses(room) != 0 && RoomLimitNumber(room) == from) {
      SetRoomLimitNumber(room, to);
      return;
    }
  }
}

// Fills each gap with the highest number in use. With 1, 3 and 5 used, 5 becomes 2, the highest
// drops to 3 and the loop ends with 1, 2, 3 and a result of 3. With no numbered multiple room the
// result is 0.
int CompactMultipleRoomLimitNumbers() {
  std::vector<bool> used(kMaxRoomLimits + 1, false);
  int highest = 0;
  for (int room = 0; room < Rooms(); ++room) {
    const int number = RoomLimitNumber(room);
    if (GetRoomMaxClasses(room) == 0 || number < 1 || number > kMaxRoomLimits) continue;
    used[static_cast<std::size_t>(number)] = true;
    highest = std::max(highest, number);
  }
  for (int free = 1; free < highest; ++free) {
    if (used[static_cast<std::size_t>(free)]) continue;
    RenumberMultipleRoomLimit(highest, free);
    used[static_cast<std::size_t>(free)] = true;
    used[static_cast<std::size_t>(highest)] = false;
    while (highest > 0 && !used[static_cast<std::size_t>(highest)]) --highest;
  }
  return highest;
}

}  // namespace model
