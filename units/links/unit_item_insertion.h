#pragma once
// A class (subject-teacher entry) or a group put into a unit at a place of
// its entry list, and the same put into the units linked to it at the place
// that corresponds there.
#include <vector>

#include "units/links/unit_item_removal.h"
#include "units/links/unit_words.h"

namespace units {

constexpr int kInsertedEntryBytes = 8;  // room, subject, teacher and an empty group list
constexpr int kInsertedGroupBytes = 2;

// Where an item stands, as a linked unit of the same shape finds it again:
// the entries with and without a teacher before it (for a group, its
// entry included) and, for a group, its index in its list, for an entry the
// number of groups of the entry before it.
struct ItemPosition {
  int withTeacher = 0;
  int withoutTeacher = 0;
  int groupIndex = 0;
};
ItemPosition PositionOfItem(const UnitWords& words, const ItemPlace& place, bool isGroup);

// The new class (room 0, the record's subject and teacher) enters the words
// at entry index `at` with an empty group list, sharing the groups of the
// class after it; with `takeGroups` it goes after entry at - 1 and takes
// that entry's groups instead (which then shares them).
void InsertEntryWords(UnitWords& words, int at, const ItemRecord& record, bool takeGroups);
// The group list a group put at (entry, index) joins: the entry's own, or
// when the entry has none the list of the class whose groups it shares.
// Index -1 is the end of the list. The group's place.
ItemPlace InsertGroupWord(UnitWords& words, int entry, int index, int group);

// Puts the item into the unit at the position: skipped outside the list
// with selectionOnly, for a teacher it already has (the message shown), or
// when a question about the element's cell is answered No (a busy element
// takes a placed unit out of place after the fixed-unit question). 1 when
// the unit took it.
int InsertItemIntoUnit(int unit, int size, const ItemPosition& at, const ItemRecord& record, bool selectionOnly);
// The item at the place of the unit put into each of its linked units. A
// full multiple group asks "¿Continuar?" once when askFullGroups is -1 (the
// answer holds for the rest); 0 skips full groups, 1 puts them in. The
// units that took the item.
std::vector<int> InsertIntoLinkedUnits(int unit, const ItemPlace& place, int size, const ItemRecord& record, bool selectionOnly,
                                       int askFullGroups);

}  // namespace units
