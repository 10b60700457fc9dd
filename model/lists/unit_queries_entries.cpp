// Where a teacher, subject or group stands in a unit, and the status of the
// set of incompatible units around it.
#include <vector>

#include "model/records/condition_access.h"
#include "model/model.h"
#include "model/lists/unit_queries.h"
#include "model/lists/unit_queries_walk.h"

namespace model {
namespace {

// Looks up teachers, rooms, subjects and groups in a unit's entries, counts them, and works out a
// placement status for a unit together with its related units. The lookups walk the entry list in
// order and stop at the first match, giving -1 or null when there is none. For the status,
// GetUnitEntryStatus goes through the entries and asks GetIncompatibleSetStatus about each, which
// compares the teacher's room and the placement across the related units. The status keeps a
// placement word in its low 16 bits and the two flags declared here above them.
constexpr int kUnplacedRelated = 1 << 16;
constexpr int kOtherRoom = 1 << 17;

bool HasSplitRelation(int unit) {
  const int n = CountUnitRelations(unit);
  const ConstWords words = GetUnitRelationWords(unit);
  // Word 0 is not a relation, so the relations run from 1 to n inclusive.
  for (int i = 1; i <= n; ++i) {
    if (WordAt(words, i) & kSplitRelation) return true;
  }
  return false;
}

// Position (from 0) among the matching items of the first one at or after
// the address; the last one when none lies there; -1 when none matches.
struct OccurrenceIndex {
  ConstWords address;
  int count = 0;
  int found = -1;
  // Matches must be visited in ascending address order, or the first one at or after the address
  // would not be the one kept.
  void Visit(ConstWords at) {
    if (found < 0 && at >= address) found = count;
    ++count;
  }
  int Result() const { return count == 0 ? -1 : (found >= 0 ? found : count - 1); }
};

}  // namespace

int CountUnitElements(int unit, int* groups, int* teachers, int* rooms, int includeFictitious) {
  // A null list still sets the outputs to 0, so callers get defined counts for an invalid unit.
  if (!IsValidUnit(unit)) return CountRecordElements(nullptr, groups, teachers, rooms, includeFictitious);
  return CountRecordElements(EntriesOfUnitOrBlock(unit, 6), groups, teachers, rooms, includeFictitious);
}

// Teachers and rooms count once per entry, groups once per record. Two entries with the same
// teacher and the same group give 2 teachers and 1 group, and the result, teachers minus groups,
// is 1. Output pointers may be null.
int CountRecordElements(ConstWords entries, int* groups, int* teachers, int* rooms, int includeFictitious) {
  int teacherCount = 0;
  int roomCount = 0;
  std::vector<std::uint8_t> seen(static_cast<std::size_t>(ElementCountOfKind(kGroups)) + 1, 0);
  int groupCount = 0;
  const auto visit = [&](ConstWords entry, const UnpackedUnitEntry& e) {
    if (e.teacher != 0 && (includeFictitious || !IsFictitiousElement(kTeachers, e.teacher))) ++teacherCount;
    if (e.room != 0 && (includeFictitious || !IsFictitiousElement(kRooms, e.room))) ++roomCount;
    ForEachGroupOfEntry(entry, [&](ConstWords, int g) {
      // Group numbers from the element count up are skipped, which also keeps the index inside
      // seen.
      if (g >= static_cast<int>(seen.size()) - 1 || seen[g]) return;
      seen[g] = 1;
      // Without includeFictitious, groups with a nonzero GroupMultiple are left out along with the
      // fictitious ones.
      if (includeFictitious || (GroupMultiple(GroupRecord(g)) == 0 && !IsFictitiousElement(kGroups, g))) {
        ++groupCount;
      }
    });
    return true;
  };
  if (entries != nullptr) ForEachEntry(entries, visit);
  if (groups) *groups = groupCount;
  if (teachers) *teachers = teacherCount;
  if (rooms) *rooms = roomCount;
  return teacherCount - groupCount;
}

// A result of 0 or more means the teacher was found, 0 being an entry without a room; entry is
// written only then.
int FindUnitEntryByTeacher(int unit, int teacher, ConstWords* entry) {
  int room = -1;
  if (!IsValidUnit(unit)) return room;
  ForEachEntry(EntriesOfUnitOrBlock(unit, 6), [&](ConstWords at, const UnpackedUnitEntry& e) {
    if (e.teacher != teacher) return true;
    room = e.room;
    if (entry) *entry = at;
    return false;
  });
  return room;
}

Words FindEntryByRoom(int unit, int room) {
  Words found = nullptr;
  if (!IsValidUnit(unit)) return found;
  const Words list = EntriesOfUnitOrBlock(unit, 6);
  ForEachEntry(list, [&](ConstWords at, const UnpackedUnitEntry& e) {
    if (e.room != room) return true;
    // The walk hands out a read-only address, so the writable one is rebuilt from its distance to
    // the start of the list.
    found = list + (at - list);
    return false;
  });
  return found;
}

int FindUnitEntryRoom(int unit, int subject, int teacher, int n, ConstWords* entry) {
  int room = -1;
  int seen = 0;
  if (!IsValidUnit(unit)) return room;
  ForEachEntry(EntriesOfUnitOrBlock(unit, 6), [&](ConstWords at, const UnpackedUnitEntry& e) {
    if (e.subject != subject || e.teacher != teacher) return true;
    // n counts from 0: n 1 skips the first match and takes the second. IndexOfUnitEntry numbers
    // the same matches in the same way.
    if (seen++ < n) return true;
    room = e.room;
    if (entry) *entry = at;
    return false;
  });
  return room;
}

int IndexOfUnitEntry(int unit, int subject, int teacher, ConstWords address) {
  OccurrenceIndex index{address};
  ForEachUnitEntry(unit, [&](ConstWords at, const UnpackedUnitEntry& e) {
    if (e.subject == subject && e.teacher == teacher) index.Visit(at);
  });
  return index.Result();
}

int IndexOfGroupOccurrence(int unit, int group, ConstWords address) {
  OccurrenceIndex index{address};
  ForEachUnitGroup(unit, [&](ConstWords at, int g) {
    if (g == group) index.Visit(at);
  });
  return index.Result();
}

int FindTeacherEntryRoom(int unit, int subject, int teacher) {
  if (!IsValidUnit(unit)) return -1;
  // With this mark on the unit, the teacher alone is not enough and the subject must match too.
  const bool subjectToo = (WordAt(UnitRelationRecordAt(unit), 0) & kUnitMarkR) != 0;
  int room = -1;
  ForEachEntry(EntriesOfUnitOrBlock(unit, 6), [&](ConstWords, const UnpackedUnitEntry& e) {
    if (e.teacher != teacher || (subjectToo && e.subject != subject)) return true;
    room = e.room;
    return false;
  });
  return room;
}

int GetIncompatibleSetStatus(int unit, int subject, int teacher) {
  if (unit < 1 || teacher == 0 || !IsValidUnit(unit)) return kNotPlaced;
  int result = GetUnitPlacementWord(unit);
  // A unit with a split relation reports its own placement only; related units with one are passed
  // over below.
  if (HasSplitRelation(unit)) return result;
  const int ownRoom = FindTeacherEntryRoom(unit, subject, teacher);
  for (int i = 0; i <= UnitCount(); ++i) {
    const int related = EnumerateUnitRelations(unit, i, 0);
    if (related <= 0) break;
    if (HasSplitRelation(related)) continue;
    const int room = FindTeacherEntryRoom(related, subject, teacher);
    // Related units in which the teacher has no matching entry do not affect the status.
    if (room < 0) continue;
    const int placement = GetUnitPlacementWord(related);
    // The lowest placement word wins while flags already set are kept. An own placement of 0x0312
    // and a related one of 0x0205 in another room give 0x20205.
    if ((placement & 0xFFFF) < (result & 0xFFFF)) result = (result & ~0xFFFF) | placement;
    if (placement == kNotPlaced) result |= kUnplacedRelated;
    if (room != ownRoom) result |= kOtherRoom;
  }
  return result;
}

int GetUnitEntryStatus(int unit, int mode, int teacher) {
  int status = kNotPlaced;
  if (!IsValidUnit(unit)) return status;
  ForEachEntry(EntriesOfUnitOrBlock(unit, 6), [&](ConstWords, const UnpackedUnitEntry& e) {
    if (mode == 3 && e.teacher != teacher) return true;
    status = GetIncompatibleSetStatus(unit, e.subject, e.teacher);
    // Mode 3 ends at the teacher's first entry. Other modes go on until an entry shows a different
    // room; if none does, the last entry's status is returned.
    return !(status & kOtherRoom) && mode != 3;
  });
  return status;
}

}  // namespace model
