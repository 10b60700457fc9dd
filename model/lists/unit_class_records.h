#pragma once
// The classes of a unit as the timetable exports write them: one record per
// printable group of each entry whose subject and teacher are printable,
// with the room carried over from an earlier entry where asked, and the
// group day masks from which the exports rank a class among the group's
// periods of its day and of the week.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace model {

// The subject, group, room and teacher of a record and its cell as
// (day + 1) x 256 + (period + 1), 0 for a class not placed.
using ClassRecord = std::array<int, 5>;
constexpr int kNoRecordGroup = 0xFFFF;  // a record of an entry whose unit has no printable group
constexpr int kRecordCellSlot = 4;

// The entries of a unit with their own group lists, and the room of each
// entry after the carry described below.
struct ClassEntry {
  int room = 0;
  int subject = 0;
  int teacher = 0;
  std::vector<int> groups;
};
std::vector<ClassEntry> UnitClassEntries(int unit);
std::vector<int> CarriedRooms(const std::vector<ClassEntry>& entries, bool keepPreviousRoom);

// The records of one unit: none for an invalid unit, or an unplaced one
// unless `unplacedUnits`. An entry without a room takes the room of the
// nearest earlier entry that had one when `keepPreviousRoom` (an entry with
// a group list in between ends the carry); a room that is not printable
// becomes room 0. The groups are the printable ones of the entry, or of the
// first entry after it that has some, in the order of the group list;
// kNoRecordGroup when there are none.
std::vector<ClassRecord> UnitClassRecords(int unit, bool unplacedUnits, bool keepPreviousRoom);

// Per group the periods in which it has a class, one row per day (bit p for
// period p + 1) and row 7 for the whole week, from the placed records of the
// units.
using GroupDayMasks = std::vector<std::array<std::uint64_t, 8>>;
constexpr std::size_t kWeekMaskRow = 7;
GroupDayMasks BuildGroupDayMasks(std::span<const int> units);

// The rank of the 0-based period among the periods of the row that hold a
// class: the period number less the free periods before it.
int RankInRow(std::uint64_t row, int period);

}  // namespace model
