// What the ruled listing of units prints of a unit: which units it lists
// for an element, how many lines a unit takes, and which units print as one
// row.
#include <algorithm>
#include <set>

#include "model/lists/entry_walk.h"
#include "model/lists/meeting_entries.h"
#include "model/model.h"
#include "print/units_listing.h"
#include "print/units_listing_unit.h"

namespace print {
namespace {

// The same bit as kRowNotListed in units_listing_row_plan.cpp: set here for units outside the
// element, there for units already gathered into a row, so the two must keep one value.
constexpr std::uint8_t kUnitNotListed = 0x02;
constexpr int kUnitGroupsPerLine = 3;
constexpr int kBlockGroupsPerLine = 4;

bool PrintsFictitious() { return (ListedUnits().options & kListFictitious) != 0; }

std::vector<int> GroupWords(model::ConstWords groups, const std::uint8_t* end) {
  std::vector<int> words;
  for (model::ConstWords g = groups; model::BoundedWord(g, end) != model::kEndWord; g += model::kWordBytes) {
    words.push_back(model::WordAt(g, 0));
  }
  return words;
}

// The set sorts the groups and drops repeats, so words 7, 3, 7 give 3, 7; the size of this result
// decides how many group lines an entry takes.
std::vector<int> ShownGroupsOf(const std::vector<int>& words) {
  std::set<int> shown;
  for (int g : words) {
    if (ShownElement(model::kGroups, g)) shown.insert(g);
  }
  return {shown.begin(), shown.end()};
}

// Gives each run of entries the group list of its last entry.
void ShareRunGroupLists(ListedUnit& unit) {
  std::size_t runStart = 0;
  for (std::size_t i = 0; i < unit.entries.size(); ++i) {
    // An entry without groups of its own waits for the next one that has some; the last entry
    // closes its run in either case, perhaps with an empty list. Own groups {}, {}, {4, 2}, {5}
    // make two runs: the first three entries share {4, 2}, shown as 2, 4, and only the first of
    // them starts a list.
    const bool closesRun = !unit.entries[i].ownGroups.empty() || i + 1 == unit.entries.size();
    if (!closesRun) continue;
    const std::vector<int> shown = ShownGroupsOf(unit.entries[i].ownGroups);
    for (std::size_t k = runStart; k <= i; ++k) {
      unit.entries[k].startsList = k == runStart;
      unit.entries[k].listWords = unit.entries[i].ownGroups;
      unit.entries[k].shownGroups = shown;
    }
    runStart = i + 1;
  }
}

// For the meetings `element` plays no part. Groups are looked up in the entries' own words, before
// fictitious ones are filtered out; that covers a whole run, because its last entry holds the
// run's groups.
bool InvolvesElement(int unit, int kind, int element) {
  if (kind == kListingMeetings) return model::CountMeetingEntries(unit, model::kCountMeetings) != 0;
  for (const ListedEntry& e : ReadListedUnit(unit).entries) {
    if (kind == model::kTeachers && e.teacher == element) return true;
    if (kind == model::kRooms && e.room == element) return true;
    if (kind == model::kGroups && std::find(e.ownGroups.begin(), e.ownGroups.end(), element) != e.ownGroups.end()) return true;
  }
  return false;
}

bool SameSubject(int a, int b) {
  if (a == b) return true;
  const auto* ra = reinterpret_cast<const char*>(model::Abbreviation(model::SubjectRecord(a)));
  const auto* rb = reinterpret_cast<const char*>(model::Abbreviation(model::SubjectRecord(b)));
  return model::CompareTextNoCase(ra, rb, model::kAbbreviationLength) == 0;
}

// The second unit's group list at an entry holds only groups of the first's
// and as many words as the first has distinct groups.
bool SameGroupList(const std::vector<int>& first, const std::vector<int>& second) {
  const std::set<int> distinct(first.begin(), first.end());
  if (second.size() != distinct.size()) return false;
  return std::all_of(second.begin(), second.end(), [&](int g) { return distinct.count(g) != 0; });
}

}  // namespace

ListedUnit ReadListedUnit(int unit) {
  ListedUnit listed;
  model::ConstWords entry = model::EntriesOfUnitOrBlock(unit, kListingOfUnits);
  const std::uint8_t* end = model::ListTableEnd(entry);
  while (entry != nullptr && model::CanRead(entry, end, model::kEntryFixedWords + 1) &&
         model::WordAt(entry, 0) != model::kEndWord) {
    ListedEntry e;
    e.subject = model::EntrySubject(entry);
    e.teacher = model::EntryTeacher(entry);
    e.room = model::EntryRoom(entry);
    e.ownGroups = GroupWords(model::EntryGroups(entry), end);
    listed.entries.push_back(std::move(e));
    entry = model::SkipEntry(entry, end);
  }
  // Has to wait until the entries are complete, as a run takes its groups from its last entry.
  ShareRunGroupLists(listed);
  return listed;
}

int GroupsPerLine() { return ListedUnits().listKind == kListingOfBlocks ? kBlockGroupsPerLine : kUnitGroupsPerLine; }

// Rounds up: 7 groups at 3 a line give 9 / 3 = 3 lines. No groups give 0, so callers add the one
// line of such an entry themselves.
int GroupLinesOf(int groups, int perLine) { return (groups + perLine - 1) / perLine; }

int GroupLinesOf(int groups) { return GroupLinesOf(groups, GroupsPerLine()); }

// With kListFictitious on, element 0 passes too, which is why the counting code tests for 0 first.
bool ShownElement(int kind, int element) { return PrintsFictitious() || model::IsFictitiousElement(kind, element) == 0; }

// Must agree with the line count in CountUnitLines, because the printed row compares the lines it
// has used with that count.
bool EntryHasLines(const ListedEntry& entry) {
  return PrintsFictitious() || (entry.teacher != 0 && ShownElement(model::kTeachers, entry.teacher)) ||
         (entry.room != 0 && ShownElement(model::kRooms, entry.room)) || !entry.shownGroups.empty();
}

bool ShowsListedPlacement(int unit) {
  const ListedUnitsState& state = ListedUnits();
  if (state.listKind != kListingOfUnits || !model::IsPlacedHeader(model::GetUnitPlacementWord(unit))) return false;
  switch (model::GetUnitCodeLetter(unit)) {
    case 'f': return (state.options & kListPlacedf) != 0;
    case 'F': return (state.options & kListPlacedF) != 0;
    case 'J': return (state.options & kListPlacedJ) != 0;
    default: return false;
  }
}

int MarkUnitsOfElement(int kind, int element) {
  ListedUnitsState& state = ListedUnits();
  const int units = model::UnitCount();
  // Clears the deferral and cluster bits of the previous element as well. Units count from 1, so
  // slot 0 stays zero and the size is one more than the number of units.
  state.marks.assign(static_cast<std::size_t>(std::max(units, 0) + 1), 0);
  int count = 0;
  for (int unit = 1; unit <= units; ++unit) {
    std::uint8_t& mark = state.marks[static_cast<std::size_t>(unit)];
    mark |= kUnitNotListed;
    if (unit < state.firstUnit || model::IsUnitInvalid(unit) != 0 || !InvolvesElement(unit, kind, element)) continue;
    mark &= static_cast<std::uint8_t>(~kUnitNotListed);
    ++count;
  }
  return count;
}

// Teachers and rooms count once per entry, groups once per unit. Two entries with a teacher each
// that share 4 shown groups, at 3 a line, give 2 teachers, 4 groups and 2 + 2 = 4 lines, since
// each entry repeats the run's list.
UnitLineCounts CountUnitLines(int unit) {
  UnitLineCounts counts;
  std::set<int> groups;
  for (const ListedEntry& e : ReadListedUnit(unit).entries) {
    if (e.teacher != 0 && ShownElement(model::kTeachers, e.teacher)) ++counts.teachers;
    if (e.room != 0 && ShownElement(model::kRooms, e.room)) ++counts.rooms;
    for (int g : e.ownGroups) {
      if (ShownElement(model::kGroups, g)) groups.insert(g);
    }
    if (!e.shownGroups.empty()) {
      counts.lines += GroupLinesOf(static_cast<int>(e.shownGroups.size()));
    } else if (EntryHasLines(e)) {
      ++counts.lines;
    }
  }
  counts.groups = static_cast<int>(groups.size());
  return counts;
}

bool SameListedContent(int unit1, int unit2) {
  // The day and period belong to one unit, so a unit that shows them keeps a row to itself.
  if (ShowsListedPlacement(unit1) || ShowsListedPlacement(unit2)) return false;
  if (model::IsUnitInvalid(unit1) != 0 || model::IsUnitInvalid(unit2) != 0) return false;
  const ListedUnit a = ReadListedUnit(unit1);
  const ListedUnit b = ReadListedUnit(unit2);
  if (a.entries.empty() || a.entries.size() != b.entries.size()) return false;
  for (std::size_t i = 0; i < a.entries.size(); ++i) {
    const ListedEntry& x = a.entries[i];
    const ListedEntry& y = b.entries[i];
    if (x.teacher != y.teacher || x.room != y.room || !SameSubject(x.subject, y.subject)) return false;
    if (x.listWords.empty() != y.listWords.empty()) return false;
    // Once per run is enough, as the entries of a run carry the same list.
    if (x.startsList && !SameGroupList(x.listWords, y.listWords)) return false;
  }
  return true;
}

}  // namespace print
