/*
 * Changes a group's multiplicity and moves the extra group records to match. Extra records follow
 * the group records in one table and are numbered from 1, with 0 meaning none. SetMultipleGroup
 * checks its arguments, then hands over to MakeOrdinary for value 0, to CapCellCounts for a group
 * that already has an extra record, or to AddExtraRecord for one that has none.
 */
#include <algorithm>
#include <cstddef>
#include <cstring>

#include "model/records/cell_grids.h"
#include "model/records/day_tables.h"
#include "model/records/parameter_block.h"
#include "model/records/elements.h"
#include "model/records/model_header.h"
#include "model/records/table_registry.h"
#include "model/relations/multiple_groups.h"

namespace model {
namespace {

std::uint8_t* RecordAddress(int index) {
  return TableData(kGroups) + static_cast<std::size_t>(index) * RecordSize(kGroups);
}

// The group's extra record leaves; the extra records after it move down one
// place and their groups follow.
void MakeOrdinary(int group) {
  const Record r = GroupRecord(group);
  const int n = GroupExtraRecordNumber(r);
  const int groups = ElementCount(kCountGroups);
  const int extras = ElementCount(kCountExtraGroups);
  // A group without a valid extra record skips the move and just has its two fields cleared below.
  if (GroupMultiple(r) != 0 && n > 0 && n <= extras) {
    const int at = groups + n - 1;
    // With 10 groups, 3 extras and n = 2, at is 11 and one record moves from 12 to 11. For the
    // last extra record the length is 0.
    std::memmove(RecordAddress(at), RecordAddress(at + 1),
                 static_cast<std::size_t>(groups + extras - at - 1) * RecordSize(kGroups));
    // The last slot still holds a copy of the record moved out of it, or the removed record
    // itself, so it is cleared.
    std::memset(RecordAddress(groups + extras - 1), 0, static_cast<std::size_t>(RecordSize(kGroups)));
    for (int g = 0; g < groups; ++g) {
      const Record other = GroupRecord(g);
      if (GroupExtraRecordNumber(other) > n) SetGroupExtraRecordNumber(other, GroupExtraRecordNumber(other) - 1);
    }
    SetElementCount(kCountExtraGroups, extras - 1);
  }
  SetGroupExtraRecordNumber(r, 0);
  SetGroupMultiple(r, 0);
}

// No cell of the group's counts may ask for more than its new value.
void CapCellCounts(int group, int value) {
  const int extra = ExtraRecordOfMultipleGroup(kGroups, group);
  if (extra < 0) return;
  std::uint8_t* grid = RecordAddress(extra);
  // A value of 20 still caps at 15, while a value of 3 lowers a count of 5 to 3 and leaves a 2
  // alone.
  const int cap = std::min(value, 15);
  for (int d = 0; d < DayCount(); ++d) {
    for (int p = 0; p < PeriodsPerDay(); ++p) {
      if (GetGridCount(grid, d, p) > cap) SetGridCount(grid, d, p, cap);
    }
  }
}

// A new, cleared extra record after the last one.
int AddExtraRecord(int group) {
  const int groups = ElementCount(kCountGroups);
  const int extras = ElementCount(kCountExtraGroups);
  if (GrowTable(kGroups, (groups + extras + 1) * RecordSize(kGroups), 0) == nullptr) return 0;
  std::memset(RecordAddress(groups + extras), 0, static_cast<std::size_t>(RecordSize(kGroups)));
  SetElementCount(kCountExtraGroups, extras + 1);
  // The record is fetched after GrowTable, which may have moved the table; the callers below fetch
  // it again for the same reason.
  SetGroupExtraRecordNumber(GroupRecord(group), extras + 1);
  return 1;
}

}  // namespace

int SetMultipleGroup(int group, int value) {
  if (group < 0 || group >= ElementCount(kCountGroups) || value < 0 || value > 255) return 0;
  const Record r = GroupRecord(group);
  if (value == 0) {
    MakeOrdinary(group);
    return 1;
  }
  if (GroupMultiple(r) != 0 && GroupExtraRecordNumber(r) != 0) {
    SetGroupMultiple(r, value);
    CapCellCounts(group, value);
    return 1;
  }
  if (AddExtraRecord(group) == 0) {
    SetGroupMultiple(GroupRecord(group), 0);
    return 0;
  }
  SetGroupMultiple(GroupRecord(group), value);
  return 1;
}

}  // namespace model
