/*
 * Answers small questions about units and marks a teacher's week, without keeping state between
 * calls. The unit questions walk a unit's entries and groups through the shared callbacks and
 * reduce them to 0 or 1. MarkTeacherColumnCells instead reads the teacher's working row and writes
 * into the caller's bytes.
 */
#include "model/working/timetable_queries.h"

#include <vector>

#include "model/lists/entry_lists.h"
#include "model/lists/unit_queries_walk.h"
#include "model/lists/unit_relations.h"
#include "model/records/condition_access.h"
#include "model/records/day_tables.h"
#include "model/records/parameter_block.h"
#include "model/records/element_kind.h"
#include "model/records/elements.h"
#include "model/records/parameter_offsets.h"
#include "model/working/working_timetable.h"

namespace model {
namespace {

constexpr int kNonSimultaneousLast = 39;
constexpr int kFirstTeacherSetClass = 4;
constexpr int kTeacherSetClasses = 3;

void MarkGroupsOf(int unit, int mark, std::vector<std::uint8_t>& marks) {
  ForEachUnitGroup(unit, [&](ConstWords, int group) {
    // Marks are combined by OR, so a group named by both units ends at 3 and repeated groups do no
    // harm.
    if (group >= 0 && static_cast<std::size_t>(group) < marks.size()) marks[group] |= mark;
  });
}

}  // namespace

int HasEntryWithoutRoom(int unit) {
  bool found = false;
  ForEachUnitEntry(unit, [&](ConstWords e, const UnpackedUnitEntry&) {
    // The four conditions must meet in the same entry; parts spread over several entries do not
    // count.
    found = found || (EntryRoom(e) == 0 && EntryTeacher(e) != 0 && !SubjectFlag04(EntrySubject(e)) && HasRealGroup(e));
  });
  return found ? 1 : 0;
}

int HaveSameGroups(int a, int b) {
  if (!IsValidUnit(a) || !IsValidUnit(b)) return 0;
  if (a == b) return 1;
  std::vector<std::uint8_t> marks(ElementCountOfKind(kGroups), 0);
  MarkGroupsOf(a, 1, marks);
  MarkGroupsOf(b, 2, marks);
  for (std::uint8_t m : marks) {
    // A remaining 1 or 2 is a group that only one unit names. Groups {3, 4} against {4} leave mark
    // 1 on group 3 and answer 0; two units without groups count as equal.
    if (m == 1 || m == 2) return 0;
  }
  return 1;
}

int IsLoneSingleClassUnit(int unit) {
  if (!IsValidUnit(unit) || IsUnitInvalid(unit)) return 0;
  // A unit that is its own successor is alone in its chain.
  if (NextUnitInChain(unit) != unit || CountUnitRelations(unit) != 0) return 0;
  int classes = 0;
  bool lone = false;
  ForEachUnitEntry(unit, [&](ConstWords e, const UnpackedUnitEntry&) {
    int groups = 0;
    ForEachGroupOfEntry(e, [&](ConstWords, int) { ++groups; });
    // Each entry overwrites this value, which is harmless because it is used only when there is
    // exactly one entry.
    lone = groups == 0 || (groups <= 1 && SubjectFlag04(EntrySubject(e)));
    ++classes;
  });
  return classes == 1 && lone ? 1 : 0;
}

int FirstEarlierPeriodChar(int period) {
  const std::uint8_t* types = Parameters() + kPeriodOptionOffset;
  int rank = 0;
  for (int p = 0; p < period; ++p) {
    bool seen = false;
    // Only the first appearance of a type raises the rank. With types 5, 5, 7, 5, 9, period 3 has
    // rank 0 and period 4 has rank 2.
    for (int q = 0; q < p && !seen; ++q) seen = types[q] == types[p];
    if (!seen && types[p] == types[period]) return rank;
    if (!seen) ++rank;
  }
  // Reached when no earlier period shares the type, so the rank equals the number of different
  // types before it.
  return rank;
}

void MarkTeacherColumnCells(int teacher, std::uint8_t* cells) {
  const int periods = PeriodsPerDay();
  const std::int16_t* row = GetElementTimetableRow(kTeachers, teacher);
  const int sets = GetTeacherGapModeMasked(teacher);
  for (int d = 0; d < DayCount(); ++d) {
    std::uint8_t* day = cells + d * periods;
    for (int j = 0; j < periods; ++j) {
      if (row[d * periods + j] <= 0) continue;
      day[j] = 2;
      for (int i = kNonSimultaneousFirst; i <= kNonSimultaneousLast; ++i) {
        const int q = NonSimultaneousEntry(j, i);
        // Entries outside 0..periods-1 name no period of the day and are ignored, which also keeps
        // the write within this day's bytes.
        if (q >= 0 && q < periods) day[q] = 3;
      }
      for (int k = 0; k < kTeacherSetClasses; ++k) {
        if (!(sets & (1 << k))) continue;
        // Bit k selects class 4 + k, whose entries run up to the start of the next class, that one
        // excluded: bit 1 takes class 5.
        for (int i = kPeriodClassStart[kFirstTeacherSetClass + k]; i < kPeriodClassStart[kFirstTeacherSetClass + k + 1]; ++i) {
          const int q = NonSimultaneousEntry(j, i);
          // The weakest mark goes only on an empty byte, and a class or conflict met later may
          // still replace it.
          if (q >= 0 && q < periods && day[q] == 0) day[q] = 5;
        }
      }
    }
  }
}

}  // namespace model
