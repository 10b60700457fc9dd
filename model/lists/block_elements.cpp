#include "model/lists/block_elements.h"

#include "model/lists/unit_queries_walk.h"
#include "model/records/element_kind.h"

namespace model {

bool BlockHasElement(int block, int kind, int element) {
  if (!IsValidBlock(block)) return false;
  bool found = false;
  ForEachEntry(EntriesOfUnitOrBlock(block, 4), [&](ConstWords entry, const UnpackedUnitEntry& e) {
    switch (kind) {
      case kSubjects: found = e.subject == element; break;
      case kRooms: found = e.room == element; break;
      case kTeachers: found = e.teacher == element; break;
      case kGroups:
        ForEachGroupOfEntry(entry, [&](ConstWords, int group) { found = found || group == element; });
        break;
      default: break;
    }
    return !found;
  });
  return found;
}

}  // namespace model
