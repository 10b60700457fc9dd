#pragma once
// Walks over the entries and group words of one unit or block record (or of
// a unit image in a work list). Every walk ends at the record's 0xFFFF and
// never passes the end of the list table that holds the record.
#include <vector>

#include "model/lists/entry_lists.h"
#include "model/lists/entry_walk.h"
#include "model/lists/unit_entry.h"

namespace model {

// Calls visit(entry address, unpacked entry) for every entry of the record
// whose first entry is at `entries`; visit returns false to stop. Returns the
// address where the walk stopped (the record's 0xFFFF when it was reached).
template <typename Visit>
ConstWords ForEachEntry(ConstWords entries, Visit visit) {
  const std::uint8_t* end = ListTableEnd(entries);
  ConstWords at = entries;
  UnpackedUnitEntry unpacked;
  while (CanRead(at, end, kEntryFixedWords + 1) && UnpackUnitEntry(at, end, &unpacked)) {
    if (!visit(at, unpacked)) return at;
    at = SkipEntry(at, end);
  }
  return at;
}

// Calls visit(group word address, group) for each group word of one entry,
// in a list table that ends at `end` (ListTableEnd).
template <typename Visit>
void ForEachGroupOfEntry(ConstWords entry, const std::uint8_t* end, Visit visit) {
  for (ConstWords at = EntryGroups(entry); BoundedWord(at, end) != kEndWord; at += kWordBytes) {
    visit(at, WordAt(at, 0));
  }
}
template <typename Visit>
void ForEachGroupOfEntry(ConstWords entry, Visit visit) {
  ForEachGroupOfEntry(entry, ListTableEnd(entry), visit);
}

// True when the entry has no group words of its own.
inline bool EntryHasNoGroups(ConstWords entry) {
  return BoundedWord(EntryGroups(entry), ListTableEnd(entry)) == kEndWord;
}

// Entries of unit u (an invalid unit number has none).
template <typename Visit>
void ForEachUnitEntry(int unit, Visit visit) {
  if (!IsValidUnit(unit)) return;
  ForEachEntry(EntriesOfUnitOrBlock(unit, 6), [&](ConstWords e, const UnpackedUnitEntry& u) {
    visit(e, u);
    return true;
  });
}

// Group words of every entry of unit u, in order.
template <typename Visit>
void ForEachUnitGroup(int unit, Visit visit) {
  if (!IsValidUnit(unit)) return;
  ConstWords entries = EntriesOfUnitOrBlock(unit, 6);
  const std::uint8_t* end = ListTableEnd(entries);
  ForEachEntry(entries, [&](ConstWords e, const UnpackedUnitEntry&) {
    ForEachGroupOfEntry(e, end, visit);
    return true;
  });
}

// Calls visit(entries of the run, groups of the run) for each run of a
// record's entries: a run ends at an entry with a group list, whose groups
// stand for the whole run; entries after the last group list form a run
// without groups.
template <typename Visit>
void ForEachEntryRun(ConstWords entries, Visit visit) {
  std::vector<UnpackedUnitEntry> run;
  ForEachEntry(entries, [&](ConstWords e, const UnpackedUnitEntry& u) {
    run.push_back(u);
    if (EntryHasNoGroups(e)) return true;
    std::vector<int> groups;
    ForEachGroupOfEntry(e, [&](ConstWords, int g) { groups.push_back(g); });
    visit(run, groups);
    run.clear();
    return true;
  });
  if (!run.empty()) visit(run, std::vector<int>{});
}

}  // namespace model
