// The items of a unit's row in the units list, column by column.
#include "model/model.h"
#include "model/lists/unit_queries.h"
#include "model/lists/unit_queries_state.h"
#include "model/lists/unit_queries_walk.h"

namespace model {
namespace {

// Lays a unit's row out as numbered columns: header, chain link and relations, then the items of
// each entry, closed by a past-end item. WalkUnitRow alone fixes that order, and both the item
// lookup and the row length go through it, so their column numbers agree. The shared view options
// decide which columns exist, so a column number holds only while they stay unchanged.
struct Item {
  int kind = kItemPastEnd;
  ConstWords address = nullptr;
  int value = 0;
};

// Calls take(item) for each column of the unit's row in order, stopping when
// it returns true; the past-end item closes the row. Returns the number of
// columns before the one taken (the row length when none was taken).
template <typename Take>
int WalkUnitRow(int unit, Take take) {
  const UnitListViewOptions& options = UnitListOptions();
  int column = 0;
  auto offer = [&](int kind, ConstWords address, int value) {
    if (take(Item{kind, address, value})) return true;
    ++column;
    return false;
  };
  const ConstWords header = UnitEntryListAt(unit);
  if (offer(kItemHeader, header, WordAt(header, 0))) return column;
  if (!options.hideRelations) {
    const int link = GetUnitChainLink(unit);
    const ConstWords words = GetUnitRelationWords(unit);
    // A unit linked to itself is in no chain with another and shows 0.
    if (offer(kItemChainLink, words, (link & 0x7FFF) == unit ? 0 : link & 0x7FFF)) return column;
    for (int i = 1; i <= CountUnitRelations(unit); ++i) {
      const int word = WordAt(words, i);
      if (offer(word & kSplitRelation ? kItemSplit : kItemIncompatible, words + kWordBytes * i, word & 0x7FFF)) {
        return column;
      }
    }
  }
  bool taken = false;
  auto offerGroups = [&](ConstWords entry) {
    // The group walk cannot be stopped early, so taken blocks further offers; otherwise column
    // would move past the item taken.
    ForEachGroupOfEntry(entry, [&](ConstWords at, int g) { taken = taken || offer(kItemGroup, at, g); });
    return taken;
  };
  const ConstWords entries = EntriesOfUnitOrBlock(unit, 6);
  const ConstWords end = ForEachEntry(entries, [&](ConstWords e, const UnpackedUnitEntry&) {
    // Subject, teacher and room are offered in that order although they lie in words 1, 2 and 0,
    // and each address points at the item's own word.
    taken = offer(kItemSubject, e + kWordBytes, WordAt(e, 1) & 0xFFF) ||
            offer(kItemTeacher, e + 2 * kWordBytes, WordAt(e, 2) & 0x1FF) ||
            (!options.hideRooms && offer(kItemRoom, e, WordAt(e, 0) & 0xFF)) ||
            (!options.groupsAfterEntries && offerGroups(e));
    return !taken;
  });
  if (taken) return column;
  if (options.groupsAfterEntries) {
    ForEachEntry(entries, [&](ConstWords e, const UnpackedUnitEntry&) { return !offerGroups(e); });
    if (taken) return column;
  }
  // Offered without adding to column, so it never counts in the length. Header, link, one relation
  // and one entry with two groups give 1 + 1 + 1 + 3 + 2 = 8 with all columns shown.
  take(Item{kItemPastEnd, end, WordAt(end, 0)});
  return column;
}

}  // namespace

UnitListViewOptions& UnitListOptions() { return Queries().unitList; }

int GetUnitListItem(int unit, int column, ConstWords* address, int* value) {
  if (!IsValidUnit(unit)) return kItemInvalidUnit;
  Item found;
  int current = 0;
  WalkUnitRow(unit, [&](const Item& item) {
    // Columns count from 0, and one beyond the row gets the past-end item instead of an empty
    // result.
    if (current++ < column && item.kind != kItemPastEnd) return false;
    found = item;
    return true;
  });
  if (address) *address = found.address;
  if (value) *value = found.value;
  return found.kind;
}

int ComputeUnitListLength(int unit) {
  if (!IsValidUnit(unit)) return -1;
  return WalkUnitRow(unit, [](const Item& item) { return item.kind == kItemPastEnd; });
}

}  // namespace model
