/*
 * Puts a class or a group into a unit's entry list and carries it to the linked units. An index in
 * one unit need not fit another, so the place is turned into counts of classes with and without a
 * teacher plus a group index, and each linked unit looks for the entry where its own counts agree.
 * Lists are edited in memory as EntryWords and written back once the questions are answered and a
 * place is found. A class with an empty group list shares the groups of the next class that has
 * some.
 */
#include "units/links/unit_item_insertion.h"

#include <algorithm>
#include <cstddef>

#include "model/model.h"
#include "model/relations/multiple_groups.h"
#include "platform/msgbox.h"
#include "services/message_boxes.h"
#include "units/links/unit_change_checks.h"
#include "units/links/unit_element_choice.h"

namespace units {
namespace {

constexpr int kStrFullGroupInLinked = 464;  // "Se sobrepasan máximas clases a la hora para el grupo."

// The low nine bits hold the teacher number; 0 means the class has none.
bool ClassHasTeacher(const EntryWords& e) { return (e.teacher & 0x1FF) != 0; }

void Count(const EntryWords& e, int& withTeacher, int& withoutTeacher) { ++(ClassHasTeacher(e) ? withTeacher : withoutTeacher); }

// The entry index where a new class goes in a unit of the item's shape,
// and whether it takes that place's groups; -1 when the shape has no such
// place.
int EntryPlaceFor(const UnitWords& words, const ItemPosition& at, bool& takeGroups) {
  const int n = static_cast<int>(words.entries.size());
  int withTeacher = 0;
  int withoutTeacher = 0;
  int lastGroups = 0;
  for (int f = 0; f <= n; ++f) {
    // Past the last class the last class stands for the next one.
    const bool nextHasTeacher = n > 0 && ClassHasTeacher(words.entries[static_cast<std::size_t>(std::min(f, n - 1))]);
    // The teacher count has to agree exactly. The other count may differ when the class before has
    // groups in both units, or when a teacher comes next, since going on would pass the wanted
    // teacher count.
    if (withTeacher == at.withTeacher &&
        (withoutTeacher == at.withoutTeacher || (lastGroups != 0 && at.groupIndex != 0) || nextHasTeacher)) {
      takeGroups = false;
      return f;
    }
    if (f == n) break;
    const EntryWords& e = words.entries[static_cast<std::size_t>(f)];
    Count(e, withTeacher, withoutTeacher);
    lastGroups = static_cast<int>(e.groups.size());
    // Index 0 means that in the first unit the class before shares the new class's groups. With A
    // {} and New {5} there, the position is {1, 0, 0}; a linked unit holding A {5} gives place 1,
    // and New takes over {5}.
    if (withTeacher == at.withTeacher && withoutTeacher == at.withoutTeacher && at.groupIndex == 0) {
      takeGroups = true;
      return f + 1;
    }
  }
  return -1;
}

// The entry whose group list takes a group of the item's shape; -1 none.
int GroupEntryFor(const UnitWords& words, const ItemPosition& at) {
  int withTeacher = 0;
  int withoutTeacher = 0;
  for (std::size_t f = 0; f < words.entries.size(); ++f) {
    Count(words.entries[f], withTeacher, withoutTeacher);
    if (withTeacher != at.withTeacher || withoutTeacher != at.withoutTeacher) continue;
    // Each entry raises one of the counts, so no later entry can match and a list that is too
    // short settles the answer. An index equal to the size appends.
    return at.groupIndex <= static_cast<int>(words.entries[f].groups.size()) ? static_cast<int>(f) : -1;
  }
  return -1;
}

bool MayTakeEntry(int unit, const ItemRecord& record) {
  return UnitAlreadyHasElement(model::kTeachers, record.teacher, unit, true) == 0 &&
         MayPlaceElementInUnit(unit, model::kTeachers, record.teacher, BusyElement::AskFixedOnly, record.subject);
}

}  // namespace

ItemPosition PositionOfItem(const UnitWords& words, const ItemPlace& place, bool isGroup) {
  ItemPosition at;
  // A group counts its own entry, as GroupEntryFor does: group 1 of a third entry with a teacher,
  // after one class with and one without, gives {2, 1, 1}.
  const int before = isGroup ? place.entry + 1 : place.entry;
  for (int f = 0; f < before && f < static_cast<int>(words.entries.size()); ++f) {
    Count(words.entries[static_cast<std::size_t>(f)], at.withTeacher, at.withoutTeacher);
  }
  if (isGroup) {
    at.groupIndex = place.group;
  } else if (place.entry > 0) {
    at.groupIndex = static_cast<int>(words.entries[static_cast<std::size_t>(place.entry) - 1].groups.size());
  }
  return at;
}

void InsertEntryWords(UnitWords& words, int at, const ItemRecord& record, bool takeGroups) {
  EntryWords entry{0, record.subject, record.teacher, {}};
  if (takeGroups && at > 0) std::swap(entry.groups, words.entries[static_cast<std::size_t>(at) - 1].groups);
  words.entries.insert(words.entries.begin() + at, std::move(entry));
}

ItemPlace InsertGroupWord(UnitWords& words, int entry, int index, int group) {
  if (words.entries.empty()) return {};
  int owner = std::clamp(entry, 0, static_cast<int>(words.entries.size()) - 1);
  if (words.entries[static_cast<std::size_t>(owner)].groups.empty()) {
    int shared = owner;
    while (shared < static_cast<int>(words.entries.size()) && words.entries[static_cast<std::size_t>(shared)].groups.empty()) ++shared;
    // With A {} and B {5, 8}, a group 7 put at A goes to the front of B's list and the place
    // returned is {1, 0}. When no later class has groups, the group starts a list on the entry
    // itself.
    if (shared < static_cast<int>(words.entries.size())) {
      owner = shared;
      index = 0;
    }
  }
  std::vector<int>& groups = words.entries[static_cast<std::size_t>(owner)].groups;
  const int size = static_cast<int>(groups.size());
  const int at = index < 0 || index > size ? size : index;
  groups.insert(groups.begin() + at, group);
  return {owner, at};
}

int InsertItemIntoUnit(int unit, int size, const ItemPosition& at, const ItemRecord& record, bool selectionOnly) {
  if (selectionOnly && model::FindInSelectionListLinear(unit) < 0) return 0;
  const bool group = size == kInsertedGroupBytes;
  if (group ? !MayPlaceElementInUnit(unit, model::kGroups, record.group, BusyElement::AskFixedOnly) : !MayTakeEntry(unit, record)) {
    return 0;
  }
  UnitWords words = ReadUnitWords(unit);
  if (group) {
    const int entry = GroupEntryFor(words, at);
    if (entry < 0) return 0;
    std::vector<int>& groups = words.entries[static_cast<std::size_t>(entry)].groups;
    groups.insert(groups.begin() + at.groupIndex, record.group);
  } else {
    bool takeGroups = false;
    const int place = EntryPlaceFor(words, at, takeGroups);
    if (place < 0) return 0;
    InsertEntryWords(words, place, record, takeGroups);
  }
  return WriteUnitWords(unit, words) ? 1 : 0;
}

std::vector<int> InsertIntoLinkedUnits(int unit, const ItemPlace& place, int size, const ItemRecord& record, bool selectionOnly,
                                       int askFullGroups) {
  const UnitWords words = ReadUnitWords(unit);
  const bool group = size == kInsertedGroupBytes;
  const int entries = static_cast<int>(words.entries.size());
  // The place must exist in the unit's own list, so an item appended at the end has to be written
  // there before this call.
  if (place.entry < 0 || place.entry >= entries ||
      (group && (place.group < 0 || place.group >= static_cast<int>(words.entries[static_cast<std::size_t>(place.entry)].groups.size())))) {
    return {};
  }
  const ItemPosition at = PositionOfItem(words, place, group);
  std::vector<int> changed;
  for (int linked : LinkedUnitsOf(unit)) {
    // A No leaves out the full groups alone; linked units where the group is not full still
    // receive it.
    if (group && askFullGroups <= 0 && model::IsMultipleGroupFullAtCell(linked, record.group) != 0) {
      if (askFullGroups < 0) {
        askFullGroups = services::AskContinueById(kStrFullGroupInLinked, '\n') == platform::kAnswerYes ? 1 : 0;
      }
      if (askFullGroups == 0) continue;
    }
    if (InsertItemIntoUnit(linked, size, at, record, selectionOnly) != 0) changed.push_back(linked);
  }
  return changed;
}

}  // namespace units
