#pragma once
// The walk of one record's entries shared by the occurrence index and the
// totals counted from the units.
#include "model/lists/entry_lists.h"
#include "model/lists/unit_queries_walk.h"
#include "model/records/element_kind.h"
#include "model/records/element_totals.h"

namespace model {

template <typename Visit>
void ForEachElementInRecord(int kind, int number, int listKind, Visit visit) {
  ForEachEntry(EntriesOfUnitOrBlock(number, listKind), [&](ConstWords entry, const UnpackedUnitEntry& e) {
    if (kind == kGroups) {
      ForEachGroupOfEntry(entry, [&](ConstWords, int g) { visit(g); });
    } else if (kind == kSubjects) {
      visit(e.subject);
    } else if (kind == kTeachers) {
      visit(e.teacher);
    } else {
      visit(e.room);
      ForEachRoomReachedFrom(e.room, [&](int r) {
        visit(r);
        return true;
      });
    }
    return true;
  });
}

}  // namespace model
