#pragma once
// A class (subject-teacher-room entry) or a group taken out of a unit, and
// the same taken out of the units linked to it.
#include <cstdint>
#include <functional>
#include <vector>

#include "units/links/unit_words.h"

namespace units {

// The element values of the item: its entry's subject, room and teacher,
// and the group (for a group item).
struct ItemRecord {
  int subject = 0;
  int group = -1;
  int room = 0;
  int teacher = 0;
};

constexpr int kItemIsEntry = 0;
constexpr int kItemIsGroup = 1;

// Where an item of a unit's row lies in the unit's words: its entry (from
// 0) and, for a group, its index in the entry's group list (-1 otherwise).
struct ItemPlace {
  int entry = -1;
  int group = -1;
};
ItemPlace PlaceOfItem(int unit, const std::uint8_t* address, bool isGroup);
// The same in a block's record.
ItemPlace PlaceOfBlockItem(int block, const std::uint8_t* address, bool isGroup);
// The entry goes: the first with its own groups; a later one gives its
// groups to the entry before it.
void RemoveEntryAt(UnitWords& words, int entry);
// A run is the entries up to one that carries a group list: the entries
// before it in the run share its list.
// The groups the test picks leave every run's list; with wholeRuns a run
// that loses its last group this way goes with its entries (the list may
// end up without entries). True when a group went.
bool RemoveGroupsFromRuns(UnitWords& words, const std::function<bool(int)>& picked, bool wholeRuns);
// The entries the test picks go as members of their runs: an entry alone in
// its run goes with the run's list; in a longer run the list stays with the
// entries left (the one before the last takes it over). True when one went.
bool RemoveEntriesFromRuns(UnitWords& words, const std::function<bool(const EntryWords&)>& picked);
// The elements chosen in "ElijaFicticios" (marked in the ElementMarkArray:
// bit 0 subjects, 1 groups, 2 rooms, 3 teachers) taken out of a unit's or
// block's list: the classes of chosen subjects or teachers leave, their
// run's groups going to the last class of the run that stays (or with the
// run when none stays); chosen groups leave every group list; chosen rooms
// become no room, and the subject word loses roomFlagBits with them. True
// when something went.
bool RemoveChosenFictitious(UnitWords& words, int roomFlagBits);
// The item's values at the place.
ItemRecord RecordOfPlace(const UnitWords& words, const ItemPlace& place);

// Removes the item from the unit: a group wherever it stands, an entry
// (when the unit has more than one) found by its teacher, or for teacher 0
// by its subject and room (two such entries: not found). With
// selectionOnly a unit outside the list fails. Failure shows 4220 with
// the unit's number. 1 removed, else 0.
int DeleteItemFromUnit(int unit, int kind, const ItemRecord& record, bool selectionOnly);
// The other members of the unit's chain and the members of the chains of
// the units incompatible with any of its members, each once.
std::vector<int> LinkedUnitsOf(int unit);
// DeleteItemFromUnit in each of the unit's linked units.
void DeleteFromLinkedUnits(int unit, int kind, const ItemRecord& record, bool selectionOnly);

}  // namespace units
