/*
 * Takes classes and groups out of the entry lists of units and finds the units linked to a unit. A
 * class with an empty group list shares the groups of the next class that has some; such a run
 * ends at the class holding the list, so taking that class out means passing the list to one that
 * stays. The removal functions edit EntryWords in memory, and DeleteItemFromUnit reads and writes
 * the unit around them. An item may stand elsewhere in a linked unit, so it is looked up there by
 * its ItemRecord and not by its index.
 */
#include "units/links/unit_item_removal.h"

#include <algorithm>
#include <string>
#include <vector>

#include "model/lists/unit_chain_members.h"
#include "model/model.h"
#include "services/message_boxes.h"
#include "units/links/unit_joins.h"

namespace units {
namespace {

constexpr int kStrItemNotRemoved = 4220;  // "No se ha podido borrar el elemento."
constexpr int kStrUnitNumberIs = 510;     // "Número de unidad "

// The last word closes the group list, so a class without groups has it too.
int EntryWordCount(const EntryWords& e) { return model::kEntryFixedWords + static_cast<int>(e.groups.size()) + 1; }

bool IsListed(int unit) { return model::FindInSelectionListLinear(unit) >= 0; }

// The entry the record names, -1 when none or when two match.
int FindRecordEntry(const UnitWords& words, const ItemRecord& record) {
  int found = -1;
  int withoutTeacher = 0;
  for (std::size_t i = 0; i < words.entries.size(); ++i) {
    const EntryWords& e = words.entries[i];
    const int teacher = e.teacher & 0x1FF;
    if (teacher == 0) ++withoutTeacher;
    const bool match = record.teacher != 0 ? teacher == record.teacher
                                           : teacher == 0 && (e.subject & 0xFFF) == record.subject && (e.room & 0xFF) == record.room;
    if (!match) continue;
    if (found >= 0) return -1;
    found = static_cast<int>(i);
  }
  // Nothing matched, but a single class has no teacher: it is taken although its subject or room
  // differs. With two such classes the answer stays -1.
  if (found < 0 && record.teacher == 0 && withoutTeacher == 1) {
    for (std::size_t i = 0; i < words.entries.size(); ++i) {
      if ((words.entries[i].teacher & 0x1FF) == 0) return static_cast<int>(i);
    }
  }
  return found;
}

bool RemoveGroupAnywhere(UnitWords& words, int group) {
  for (EntryWords& e : words.entries) {
    const auto at = std::find(e.groups.begin(), e.groups.end(), group);
    if (at == e.groups.end()) continue;
    e.groups.erase(at);
    return true;
  }
  return false;
}

}  // namespace

namespace {

// Walks the raw list in step with the words, so both must come from the same list. An address
// anywhere in a class's fixed words finds the class; a group needs the exact start of its word.
ItemPlace PlaceInList(const UnitWords& words, const std::uint8_t* list, const std::uint8_t* address, bool isGroup) {
  const std::uint8_t* at = list + model::kWordBytes;
  for (std::size_t i = 0; i < words.entries.size(); ++i) {
    const std::uint8_t* groups = at + model::kWordBytes * model::kEntryFixedWords;
    if (!isGroup && address >= at && address < groups) return {static_cast<int>(i), -1};
    for (std::size_t g = 0; isGroup && g < words.entries[i].groups.size(); ++g) {
      if (groups + model::kWordBytes * g == address) return {static_cast<int>(i), static_cast<int>(g)};
    }
    at += model::kWordBytes * EntryWordCount(words.entries[i]);
  }
  return {};
}

}  // namespace

ItemPlace PlaceOfItem(int unit, const std::uint8_t* address, bool isGroup) {
  return PlaceInList(ReadUnitWords(unit), model::UnitEntryListAt(unit), address, isGroup);
}

ItemPlace PlaceOfBlockItem(int block, const std::uint8_t* address, bool isGroup) {
  return model::IsValidBlock(block) ? PlaceInList(ReadBlockWords(block), model::BlockRecordAt(block), address, isGroup) : ItemPlace{};
}

// The groups of the class taken out are added to the class before it, so classes that shared them
// keep them: A {}, B {5, 8} without B leaves A {5, 8}. Entry 0 has no class before it, and its
// groups go with it.
void RemoveEntryAt(UnitWords& words, int entry) {
  if (entry < 0 || entry >= static_cast<int>(words.entries.size())) return;
  const auto at = words.entries.begin() + entry;
  if (entry > 0) {
    std::vector<int>& previous = words.entries[static_cast<std::size_t>(entry) - 1].groups;
    previous.insert(previous.end(), at->groups.begin(), at->groups.end());
  }
  words.entries.erase(at);
}

bool RemoveGroupsFromRuns(UnitWords& words, const std::function<bool(int)>& picked, bool wholeRuns) {
  bool changed = false;
  std::vector<EntryWords> kept;
  std::size_t runStart = 0;
  for (std::size_t i = 0; i < words.entries.size(); ++i) {
    std::vector<int>& groups = words.entries[i].groups;
    // The last entry ends a run even without groups, so trailing classes are not lost from the
    // result.
    if (groups.empty() && i + 1 < words.entries.size()) continue;
    const std::size_t before = groups.size();
    groups.erase(std::remove_if(groups.begin(), groups.end(), picked), groups.end());
    const bool removed = groups.size() != before;
    changed = changed || removed;
    // With wholeRuns a run goes when this call took its last group: A {}, B {5}, C {8} without
    // group 5 leaves C. A run that had no groups to begin with stays.
    if (!(wholeRuns && removed && groups.empty())) {
      kept.insert(kept.end(), std::make_move_iterator(words.entries.begin() + static_cast<std::ptrdiff_t>(runStart)),
                  std::make_move_iterator(words.entries.begin() + static_cast<std::ptrdiff_t>(i) + 1));
    }
    runStart = i + 1;
  }
  words.entries = std::move(kept);
  return changed;
}

bool RemoveEntriesFromRuns(UnitWords& words, const std::function<bool(const EntryWords&)>& picked) {
  bool changed = false;
  bool firstOfRun = true;
  for (std::size_t i = 0; i < words.entries.size();) {
    const bool endsRun = !words.entries[i].groups.empty();
    if (!picked(words.entries[i])) {
      firstOfRun = endsRun;
      ++i;
      continue;
    }
    changed = true;
    // The first entry of a run has groups only when it is alone in it; a
    // later one hands its list (empty or the run's) to the entry before it.
    if (!firstOfRun) words.entries[i - 1].groups = std::move(words.entries[i].groups);
    words.entries.erase(words.entries.begin() + static_cast<std::ptrdiff_t>(i));
    // When the class that ended the run goes, the next entry starts a new run; i does not advance,
    // as the erase has moved that entry to it.
    firstOfRun = firstOfRun || endsRun;
  }
  return changed;
}

ItemRecord RecordOfPlace(const UnitWords& words, const ItemPlace& place) {
  if (place.entry < 0 || place.entry >= static_cast<int>(words.entries.size())) return {};
  const EntryWords& e = words.entries[static_cast<std::size_t>(place.entry)];
  // The masks keep the element numbers apart from other bits in the same words. A group index must
  // lie inside the entry's list.
  return {e.subject & 0xFFF, place.group >= 0 ? e.groups[static_cast<std::size_t>(place.group)] : -1, e.room & 0xFF, e.teacher & 0x1FF};
}

int DeleteItemFromUnit(int unit, int kind, const ItemRecord& record, bool selectionOnly) {
  UnitWords words = ReadUnitWords(unit);
  bool removed = false;
  if (!selectionOnly || IsListed(unit)) {
    if (kind == kItemIsGroup) {
      removed = RemoveGroupAnywhere(words, record.group);
    } else if (words.entries.size() > 1) {
      const int entry = FindRecordEntry(words, record);
      if (entry >= 0) RemoveEntryAt(words, entry);
      removed = entry >= 0;
    }
  }
  // A unit outside the selection list, a record not found, a unit's sole class and a failed write
  // all end in the same message and 0.
  if (removed && WriteUnitWords(unit, words)) return 1;
  services::ShowErrorText(services::LoadResString(kStrItemNotRemoved) + "\n" + services::LoadResString(kStrUnitNumberIs) +
                          std::to_string(unit));
  return 0;
}

std::vector<int> LinkedUnitsOf(int unit) {
  std::vector<int> targets;
  const std::vector<int> chain = ChainMembers(unit);
  const auto add = [&targets, unit](int u) {
    if (u != unit && std::find(targets.begin(), targets.end(), u) == targets.end()) targets.push_back(u);
  };
  // The unit's own chain comes first, then the whole chain of each unit related to a member, split
  // relations left out. A unit reached twice is listed once, so it gets a change once.
  for (int member : chain) add(member);
  for (int member : chain) {
    for (int word : model::RelationWords(member)) {
      if ((word & model::kSplitRelation) != 0) continue;
      for (int partner : ChainMembers(word & 0x7FFF)) add(partner);
    }
  }
  return targets;
}

void DeleteFromLinkedUnits(int unit, int kind, const ItemRecord& record, bool selectionOnly) {
  // The linked units are collected before the first deletion, and a failure in one does not stop
  // the rest.
  for (int target : LinkedUnitsOf(unit)) DeleteItemFromUnit(target, kind, record, selectionOnly);
}

namespace {

// One mark array serves the four kinds with a bit each: a value of 9 at index 5 marks subject 5
// and teacher 5.
constexpr int kFictitiousSubjectBit = 1;
constexpr int kFictitiousGroupBit = 2;
constexpr int kFictitiousRoomBit = 4;
constexpr int kFictitiousTeacherBit = 8;

bool Marked(int element, int bit) {
  return element >= 0 && element < model::kElementMarkArraySize && (model::ElementMarkArray()[element] & bit) != 0;
}

bool ClassChosen(const EntryWords& c) {
  return Marked(c.subject & 0xFFF, kFictitiousSubjectBit) || Marked(c.teacher & 0x1FF, kFictitiousTeacherBit);
}

}  // namespace

bool RemoveChosenFictitious(UnitWords& words, int roomFlagBits) {
  bool changed = false;
  std::vector<EntryWords> kept;
  std::vector<EntryWords> run;
  for (EntryWords& e : words.entries) {
    // The size before the removal decides where the run ends, so a list emptied by the next step
    // still closes its run.
    const std::size_t before = e.groups.size();
    e.groups.erase(std::remove_if(e.groups.begin(), e.groups.end(), [](int g) { return Marked(g, kFictitiousGroupBit); }), e.groups.end());
    changed = changed || e.groups.size() != before;
    if (Marked(e.room & 0xFF, kFictitiousRoomBit) && (e.room & 0xFF) != 0) {
      e.room &= ~0xFF;
      e.subject &= ~roomFlagBits;
      changed = true;
    }
    run.push_back(e);
    if (before == 0) continue;
    // The run ends at the class with groups: its groups go to the last class
    // of the run that stays.
    const std::vector<int> groups = run.back().groups;
    std::vector<EntryWords> staying;
    for (EntryWords& c : run) {
      if (ClassChosen(c)) {
        changed = true;
        continue;
      }
      c.groups.clear();
      staying.push_back(c);
    }
    // A {}, B {5, 8} with B's teacher marked leaves A {5, 8}; when no class of the run stays, the
    // groups go with it.
    if (!staying.empty()) staying.back().groups = groups;
    kept.insert(kept.end(), staying.begin(), staying.end());
    run.clear();
  }
  // Classes after the last group list have no groups to pass on, so each is judged alone.
  for (EntryWords& c : run) {
    if (ClassChosen(c)) {
      changed = true;
      continue;
    }
    kept.push_back(c);
  }
  words.entries = std::move(kept);
  return changed;
}


}  // namespace units
