/*
 * Looks through the entries of blocks and units for a given element, and flags the blocks that use
 * a subject. The membership test and the unit count share one walk that stops at the first match,
 * whereas the subject marking visits every entry because it needs their number.
 */
#include "model/lists/block_elements.h"

#include "model/lists/unit_queries_walk.h"
#include "model/records/element_kind.h"
#include "model/records/model_header.h"
#include "model/lists/entry_lists.h"

namespace model {

namespace {

// Whether an entry of the block (list kind 4) or unit (6) names the element.
bool EntriesHaveElement(int number, int listKind, int kind, int element) {
  bool found = false;
  ForEachEntry(EntriesOfUnitOrBlock(number, listKind), [&](ConstWords entry, const UnpackedUnitEntry& e) {
    switch (kind) {
      case kSubjects: found = e.subject == element; break;
      case kRooms: found = e.room == element; break;
      case kTeachers: found = e.teacher == element; break;
      case kGroups:
        // The result is accumulated because the group walk goes on after a match, and a plain
        // assignment would let a later group undo it.
        ForEachGroupOfEntry(entry, [&](ConstWords, int group) { found = found || group == element; });
        break;
      default: break;
    }
    // Stopping here also keeps a match from being overwritten by the next entry.
    return !found;
  });
  return found;
}

}  // namespace

bool BlockHasElement(int block, int kind, int element) {
  return IsValidBlock(block) && EntriesHaveElement(block, 4, kind, element);
}

int CountUnitsWithElement(int kind, int element) {
  int count = 0;
  for (int unit = 1; unit <= UnitCount(); ++unit) {
    // A unit that names the element in several entries still counts once.
    if (IsValidUnit(unit) && !IsUnitInvalid(unit) && EntriesHaveElement(unit, 6, kind, element)) ++count;
  }
  return count;
}

int MarkBlocksWithSubjectChanged(int subject) {
  int entries = 0;
  for (int block = 1; block <= BlockCount(); ++block) {
    if (!IsValidBlock(block)) continue;
    int found = 0;
    ForEachEntry(EntriesOfUnitOrBlock(block, 4), [&](ConstWords, const UnpackedUnitEntry& e) {
      if (e.subject == subject) ++found;
      return true;
    });
    const Words second = BlockSecondRecordAt(block);
    // The mark is ORed in so that the word's other bits survive; entries are counted even where
    // there is no second record.
    if (found > 0 && second != nullptr) SetWordAt(second, 0, WordAt(second, 0) | kBlockMarkM);
    entries += found;
  }
  return entries;
}

}  // namespace model
