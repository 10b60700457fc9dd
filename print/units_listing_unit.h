#pragma once
// A unit as the ruled listing reads it: its entries, each with the group
// list it shares with the entries of its run (the groups of the next entry
// that has groups), and the groups it prints.
#include <vector>

namespace print {

struct ListedEntry {
  int subject = 0;
  int teacher = 0;
  int room = 0;
  bool startsList = false;          // the first entry of a run
  std::vector<int> ownGroups;       // as stored
  std::vector<int> listWords;       // the run's group list as stored
  std::vector<int> shownGroups;     // the run's groups printed: distinct, ascending
};

struct ListedUnit {
  std::vector<ListedEntry> entries;
};

// The entries of the unit, read no further than the end of the unit list.
ListedUnit ReadListedUnit(int unit);
// Groups on one line of the listing, and the group lines of a run that
// prints `groups` groups.
int GroupsPerLine();
int GroupLinesOf(int groups);
int GroupLinesOf(int groups, int perLine);
// Whether an entry prints something (a teacher or room, groups, or every
// entry when fictitious elements are printed).
bool EntryHasLines(const ListedEntry& entry);
// An element as printed in the listing: none (0), a shown one, or a
// fictitious one left blank.
bool ShownElement(int kind, int element);

}  // namespace print
