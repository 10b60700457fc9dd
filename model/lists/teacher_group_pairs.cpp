/*
 * Finds the groups a teacher meets in more than one place and lists them as record, group and
 * teacher triples. Entries are read as runs: teachers accumulate until an entry names groups, and
 * together they teach those groups. BuildTeacherGroupPairs collects the units or blocks as runs of
 * records, takes the teacher's groups from each and searches the later runs for the same group,
 * with TeacherGroupRunCount deciding which record stands for a run. The remaining functions put
 * that count, or a plain count of entries, behind a validity check of the unit or block.
 */
#include "model/lists/teacher_group_pairs.h"

#include <algorithm>

#include "model/lists/entry_list_kinds.h"
#include "model/lists/unit_queries_walk.h"
#include "model/lists/value_lists.h"
#include "model/model.h"
#include "model/records/model_counts.h"
#include "model/working/unit_clusters.h"

namespace model {
namespace {

// The range test must come first, since the group's record is read only for numbers below
// Groups().
bool IsOrdinaryGroup(int g) { return g < Groups() && GroupMultiple(GroupRecord(g)) == 0; }

// Calls visit(teachers of the run, groups of the run) per entry run.
template <typename Visit>
void ForEachRun(ConstWords entries, Visit visit) {
  std::vector<int> teachers;
  ForEachEntry(entries, [&](ConstWords e, const UnpackedUnitEntry& u) {
    teachers.push_back(u.teacher);
    // The teacher stays in the list and shares the groups of the next entry that has some;
    // teachers after the last such entry are never visited.
    if (EntryHasNoGroups(e)) return true;
    std::vector<int> groups;
    ForEachGroupOfEntry(e, [&](ConstWords, int g) { groups.push_back(g); });
    visit(teachers, groups);
    teachers.clear();
    return true;
  });
}

// The groups that are not multiple of the runs that hold the teacher.
std::vector<int> TaughtGroups(ConstWords entries, int teacher) {
  std::vector<int> taught;
  ForEachRun(entries, [&](const std::vector<int>& teachers, const std::vector<int>& groups) {
    if (!HoldsValue(teachers, teacher)) return;
    for (int g : groups) {
      if (IsOrdinaryGroup(g) && !HoldsValue(taught, g)) taught.push_back(g);
    }
  });
  return taught;
}

// A unit with the teacher, from the first entry with the teacher on, lists
// a group that is not multiple.
bool UnitTeachesGroups(int unit, int teacher) {
  bool found = false;
  bool teacherSeen = false;
  ForEachUnitEntry(unit, [&](ConstWords e, const UnpackedUnitEntry& u) {
    // Once set this stays set, so groups of later runs without the teacher count too; this test is
    // wider than TaughtGroups, and a listed unit may still yield no group there.
    teacherSeen = teacherSeen || u.teacher == teacher;
    if (!teacherSeen) return;
    ForEachGroupOfEntry(e, [&](ConstWords, int g) { found = found || IsOrdinaryGroup(g); });
  });
  return found;
}

// The listed units, one per run of equal units of a cluster, sorted by
// cluster; each inner vector is a cluster's run.
std::vector<std::vector<int>> UnitRuns(int teacher, const std::vector<std::uint8_t>* eligible) {
  RebuildUnitIndex();
  const std::vector<std::int16_t> clusters = ComputeUnitClusters();
  auto clusterOf = [&clusters](int unit) { return clusters[static_cast<std::size_t>(unit)]; };
  std::vector<int> listed;
  for (int unit = 1; unit <= UnitCount(); ++unit) {
    if (eligible != nullptr && (static_cast<std::size_t>(unit) >= eligible->size() || (*eligible)[static_cast<std::size_t>(unit)] == 0)) continue;
    if (IsUnitInvalid(unit) != 0 || !UnitTeachesGroups(unit, teacher)) continue;
    // Only the unit listed last is compared, so equal units with another listed unit between them
    // both stay.
    if (!listed.empty() && clusterOf(listed.back()) == clusterOf(unit) &&
        UnitEntriesDiffer(listed.back(), unit) == 0) {
      continue;
    }
    listed.push_back(unit);
  }
  // The stable sort keeps ascending unit numbers within a cluster, which settles ties in
  // BestRecord.
  std::stable_sort(listed.begin(), listed.end(),
                   [&](int a, int b) { return clusterOf(a) < clusterOf(b); });
  std::vector<std::vector<int>> runs;
  for (int unit : listed) {
    if (runs.empty() || clusterOf(runs.back().front()) != clusterOf(unit)) runs.emplace_back();
    runs.back().push_back(unit);
  }
  return runs;
}

// Every block with the teacher is a run of its own (once per entry of the
// teacher when asked).
std::vector<std::vector<int>> BlockRuns(int teacher, bool perEntry) {
  std::vector<std::vector<int>> runs;
  for (int block = 1; block <= BlockCount(); ++block) {
    const int entries = CountBlockEntriesWithTeacher(block, teacher);
    // With three entries of the teacher, a block gives three runs when perEntry is set and
    // otherwise one.
    for (int k = 0; k < (perEntry ? entries : std::min(entries, 1)); ++k) runs.push_back({block});
  }
  return runs;
}

// The record of the run with the smallest positive count, 0 when none.
int BestRecord(const std::vector<int>& run, int teacher, int group, int kind) {
  int best = 0;
  int bestCount = 0;
  for (int record : run) {
    const int count = TeacherGroupRunCount(EntriesOfUnitOrBlock(record, kind), teacher, group);
    // Zero means the teacher and the group share no run in this record. On equal counts the
    // earlier record stays: counts 3, 2, 2 choose the second.
    if (count > 0 && (best == 0 || count < bestCount)) {
      best = record;
      bestCount = count;
    }
  }
  return best;
}

}  // namespace

// Adds up the teachers other than 0 over all runs with the group, but returns the sum only if one
// of these runs also holds the teacher. With teachers 5 and 7 on group 3 in one run and 9 on group
// 3 in another, teacher 5 gets 3, and teacher 8 gets 0.
int TeacherGroupRunCount(ConstWords entries, int teacher, int group) {
  int total = 0;
  bool both = false;
  ForEachRun(entries, [&](const std::vector<int>& teachers, const std::vector<int>& groups) {
    if (!HoldsValue(groups, group)) return;
    for (int t : teachers) total += t != 0 ? 1 : 0;
    both = both || HoldsValue(teachers, teacher);
  });
  return both ? total : 0;
}

int CountBlockEntriesWithTeacher(int block, int teacher) {
  if (IsValidBlock(block) == 0) return 0;
  int count = 0;
  ForEachEntry(EntriesOfUnitOrBlock(block, kBlocksKind), [&](ConstWords, const UnpackedUnitEntry& u) {
    count += u.teacher == teacher ? 1 : 0;
    return true;
  });
  return count;
}

int FindTeacherGroupEntryPosition(int teacher, int group, int unit) {
  return IsValidUnit(unit) != 0 ? TeacherGroupRunCount(EntriesOfUnitOrBlock(unit, kUnitsKind), teacher, group) : 0;
}

int CountTeacherEntriesWithGroup(int teacher, int group, int unit, int* subject) {
  if (IsValidUnit(unit) == 0) return 0;
  if (subject != nullptr) {
    // The last entry of the teacher wins, whatever its groups; without one, or for an invalid
    // unit, the caller's value stays untouched.
    ForEachUnitEntry(unit, [&](ConstWords, const UnpackedUnitEntry& u) {
      if (u.teacher == teacher) *subject = u.subject;
    });
  }
  return FindTeacherGroupEntryPosition(teacher, group, unit);
}

int FindTeacherGroupInBlock(int teacher, int group, int block) {
  return IsValidBlock(block) != 0 ? TeacherGroupRunCount(EntriesOfUnitOrBlock(block, kBlocksKind), teacher, group) : 0;
}

std::vector<TeacherGroupPair> BuildTeacherGroupPairs(int teacher, bool units, const TeacherGroupScope& scope) {
  const int kind = units ? kUnitsKind : kBlocksKind;
  const std::vector<std::vector<int>> runs = units ? UnitRuns(teacher, scope.eligible) : BlockRuns(teacher, scope.blockPerEntry);
  std::vector<TeacherGroupPair> pairs;
  // Each group is handled once, from the first run that has it; TaughtGroups returns only numbers
  // below Groups(), which keeps the index in range.
  std::vector<bool> handled(static_cast<std::size_t>(Groups()), false);
  for (std::size_t r = 0; r < runs.size(); ++r) {
    std::vector<int> groups;
    for (int record : runs[r]) {
      for (int g : TaughtGroups(EntriesOfUnitOrBlock(record, kind), teacher)) {
        if (!handled[static_cast<std::size_t>(g)] && !HoldsValue(groups, g)) groups.push_back(g);
      }
    }
    for (int g : groups) {
      handled[static_cast<std::size_t>(g)] = true;
      bool first = true;
      for (std::size_t later = r + 1; later < runs.size(); ++later) {
        const int record = BestRecord(runs[later], teacher, g, kind);
        if (record == 0) continue;
        // The run's own record goes in only when a later run matches, and just once. A group in
        // runs 0, 2 and 3 gives three triples, a group in one run none.
        if (first) {
          const int own = BestRecord(runs[r], teacher, g, kind);
          if (own != 0) pairs.push_back({own, g, teacher});
          first = false;
        }
        pairs.push_back({record, g, teacher});
      }
    }
  }
  return pairs;
}

}  // namespace model
