/*
 * Switches a group between ordinary and multiple while keeping the group table packed. The table
 * holds the Groups() group records first and the Extras() extra records behind them, and a group
 * refers to its extra record by a number counted from 1, so number n sits at index Groups() + n -
 * 1. SetMultipleGroup removes, caps or appends an extra record to suit the value.
 */
#include "model/relations/multiple_group_setter.h"

#include <algorithm>
#include <cstring>

#include "model/records/cell_grids.h"
#include "model/records/day_tables.h"
#include "model/records/element_kind.h"
#include "model/records/element_record.h"
#include "model/records/elements.h"
#include "model/records/model_header.h"
#include "model/records/table_registry.h"

namespace model {
namespace {

constexpr int kMaxCount = 15;

int Groups() { return ElementCount(kCountGroups); }
int Extras() { return ElementCount(kCountExtraGroups); }
std::uint8_t* RecordAddress(int index) { return TableData(kGroups) + index * RecordSize(kGroups); }

// With 10 groups and 3 extras, removing number 1 moves records 11 and 12 to 10 and 11, and numbers
// 2 and 3 become 1 and 2. The removed record's own group keeps its number here; the caller clears
// it.
void RemoveExtraRecord(int number) {
  const int size = RecordSize(kGroups);
  const int later = Extras() - number;
  if (later > 0) {
    std::memmove(RecordAddress(Groups() + number - 1), RecordAddress(Groups() + number), later * size);
  }
  for (int g = 0; g < Groups(); ++g) {
    const Record r = GroupRecord(g);
    if (GroupExtraRecordNumber(r) > number) SetGroupExtraRecordNumber(r, GroupExtraRecordNumber(r) - 1);
  }
  SetElementCount(kCountExtraGroups, Extras() - 1);
}

void CapCounts(std::uint8_t* counts, int value) {
  const int limit = std::min(value, kMaxCount);
  for (int day = 0; day < DayCount(); ++day) {
    for (int period = 0; period < PeriodsPerDay(); ++period) {
      if (GetGridCount(counts, day, period) > limit) SetGridCount(counts, day, period, limit);
    }
  }
}

}  // namespace

int SetMultipleGroup(int group, int value) {
  if (group < 0 || group >= Groups() || value < 0 || value > 255) return 0;
  const Record r = GroupRecord(group);
  const int number = GroupExtraRecordNumber(r);
  // A number outside 1..Extras() counts as having no extra record, so nothing is moved or capped
  // through it.
  const bool owned = number >= 1 && number <= Extras();
  if (value == 0) {
    if (owned) RemoveExtraRecord(number);
    SetGroupExtraRecordNumber(r, 0);
    SetGroupMultiple(r, 0);
    return 1;
  }
  if (owned) {
    SetGroupMultiple(r, value);
    CapCounts(RecordAddress(Groups() + number - 1), value);
    return 1;
  }
  const int index = Groups() + Extras();
  const int size = RecordSize(kGroups);
  if (GrowTable(kGroups, (index + 1) * size, 0) == nullptr) {
    SetGroupMultiple(GroupRecord(group), 0);
    return 0;
  }
  std::memset(RecordAddress(index), 0, size);
  // Raised before the number is stored, because Extras() then equals the new record's number.
  SetElementCount(kCountExtraGroups, Extras() + 1);
  const Record grown = GroupRecord(group);  // the table may have moved
  SetGroupExtraRecordNumber(grown, Extras());
  SetGroupMultiple(grown, value);
  return 1;
}

}  // namespace model
