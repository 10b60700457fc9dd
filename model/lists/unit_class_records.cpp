/*
 * Turns the entries of a unit into flat records of subject, group, room, teacher and cell, and
 * condenses such records into bit rows per group and day. UnitClassRecords combines the unpacked
 * entries with carried rooms and shared group lists, applying the print filter on the way.
 * BuildGroupDayMasks uses these records, so filtered elements leave no bits, and RankInRow reads a
 * position from one row.
 */
#include "model/lists/unit_class_records.h"

#include <utility>

#include "model/lists/entry_lists.h"
#include "model/lists/unit_entry.h"
#include "model/lists/unit_queries_walk.h"
#include "model/records/element_kind.h"
#include "model/records/elements.h"
#include "model/working/output_filter.h"

namespace model {
namespace {

bool IsGroup(int g) { return g >= 0 && g < ElementCountOfKind(kGroups); }

// The printable groups of the entry, or of the first entry after it that has some.
std::vector<int> GroupsFrom(const std::vector<ClassEntry>& entries, std::size_t from) {
  for (std::size_t i = from; i < entries.size(); ++i) {
    std::vector<int> groups;
    for (int g : entries[i].groups) {
      if (IsGroup(g) && IsElementPrintable(kGroups, g)) groups.push_back(g);
    }
    if (!groups.empty()) return groups;
  }
  return {};
}

}  // namespace

std::vector<ClassEntry> UnitClassEntries(int unit) {
  std::vector<ClassEntry> entries;
  ForEachUnitEntry(unit, [&](ConstWords entry, const UnpackedUnitEntry& e) {
    ClassEntry c{e.room, e.subject, e.teacher, {}};
    ForEachGroupOfEntry(entry, [&](ConstWords, int g) { c.groups.push_back(g); });
    entries.push_back(std::move(c));
  });
  return entries;
}

// With keepPreviousRoom, rooms 4, 0, 0 where the second entry has groups give 4, 4, 0: the groups
// end the run, so the third entry starts without a room. Without it, carried stays 0.
std::vector<int> CarriedRooms(const std::vector<ClassEntry>& entries, bool keepPreviousRoom) {
  std::vector<int> rooms;
  int carried = 0;
  for (const ClassEntry& e : entries) {
    rooms.push_back(e.room != 0 ? e.room : carried);
    if (keepPreviousRoom && e.room != 0) carried = e.room;
    if (!e.groups.empty()) carried = 0;
  }
  return rooms;
}

std::vector<ClassRecord> UnitClassRecords(int unit, bool unplacedUnits, bool keepPreviousRoom) {
  if (IsUnitInvalid(unit)) return {};
  const int placement = GetUnitPlacementWord(unit);
  const bool placed = IsPlacedHeader(placement);
  if (!placed && !unplacedUnits) return {};
  // Day and period are both stored plus one, so 0 is free to mean unplaced. Day 2, period 3 gives
  // 3 * 256 + 4 = 772.
  const int cell = placed ? (DayOfPlacement(placement) + 1) * 256 + PeriodOfPlacement(placement) + 1 : 0;
  const std::vector<ClassEntry> entries = UnitClassEntries(unit);
  // Worked out over the full list before filtering, so an entry that is not printed can still pass
  // its room on.
  const std::vector<int> rooms = CarriedRooms(entries, keepPreviousRoom);
  std::vector<ClassRecord> records;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const ClassEntry& e = entries[i];
    if (!IsElementPrintable(kSubjects, e.subject) || !IsElementPrintable(kTeachers, e.teacher)) continue;
    // An unprintable room is only blanked, whereas an unprintable subject or teacher drops the
    // entry.
    const int room = IsElementPrintable(kRooms, rooms[i]) ? rooms[i] : 0;
    std::vector<int> groups = GroupsFrom(entries, i);
    if (groups.empty()) groups.push_back(kNoRecordGroup);
    // The order of the values matters, as readers pick them by slot, such as kGroups and
    // kRecordCellSlot.
    for (int g : groups) records.push_back({e.subject, g, room, e.teacher, cell});
  }
  return records;
}

GroupDayMasks BuildGroupDayMasks(std::span<const int> units) {
  GroupDayMasks masks(static_cast<std::size_t>(ElementCountOfKind(kGroups)));
  for (int unit : units) {
    for (const ClassRecord& r : UnitClassRecords(unit, false, false)) {
      const int cell = r[kRecordCellSlot];
      if (cell == 0 || !IsGroup(r[kGroups])) continue;
      // Undoes the packing of the cell: 772 has the low byte 4 and so bit 3, and its high byte 3
      // selects row 2.
      const std::uint64_t bit = std::uint64_t{1} << ((cell & 0xFF) - 1);
      auto& rows = masks[static_cast<std::size_t>(r[kGroups])];
      rows[static_cast<std::size_t>((cell >> 8) - 1)] |= bit;
      // The extra row gathers the periods used on any day of the week.
      rows[kWeekMaskRow] |= bit;
    }
  }
  return masks;
}

// Starts from the full position and takes one off per unset earlier period. Row 0b10110 with
// period 4 starts at 5 and loses periods 0 and 3, giving 3. The bit of the period itself is not
// tested.
int RankInRow(std::uint64_t row, int period) {
  int rank = period + 1;
  for (int q = 0; q < period; ++q) {
    if ((row & (std::uint64_t{1} << q)) == 0) --rank;
  }
  return rank;
}

}  // namespace model
