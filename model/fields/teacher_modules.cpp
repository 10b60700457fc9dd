/*
 * Lists a teacher's modules as fixed-position text rows, split into three lists by timetable type.
 * CollectTeacherModules seeds the counts from the teacher's totals, has the unit index or block
 * offsets built, and lets CollectRows walk the units or blocks. Each row is packed by RowText and
 * ends in the unit or block number. ModuleRowField reads the numeric fields back, and
 * ModuleMembers turns that last number into the units or blocks behind the row.
 */
#include "model/fields/teacher_modules.h"

#include <cstdio>

#include "model/fields/classes_text.h"
#include "model/fields/shift_counters.h"
#include "model/fields/totals_buffer.h"
#include "model/lists/criteria.h"
#include "model/lists/entry_list_kinds.h"
#include "model/lists/free_half_days.h"
#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "model/records/cell_grids.h"
#include "model/records/day_tables.h"

namespace model {
namespace {

constexpr int kNoGroup = 99999;

// Keeps a count to one column: 7 gives '7', 12 gives 'C', 40 gives 'e', and zero or less gives a
// blank.
char CountCharacter(int n) {
  if (n <= 0) return ' ';
  if (n < 10) return static_cast<char>('0' + n);
  if (n < 36) return static_cast<char>('A' + n - 10);
  return static_cast<char>('a' + n - 36);
}

// The first entry of the record taught by the teacher, with its first group.
bool TeacherEntry(ConstWords entries, int teacher, int* subject, int* group) {
  bool found = false;
  ForEachEntry(entries, [&](ConstWords entry, const UnpackedUnitEntry& e) {
    // Returning true moves on to the next entry; the false further down stops the walk at the
    // first match.
    if (e.teacher != teacher) return true;
    *subject = e.subject;
    *group = kNoGroup;
    // Only the first group is kept. An entry without groups leaves kNoGroup, which still fits the
    // five digits of the row.
    ForEachGroupOfEntry(entry, [&](ConstWords, int g) {
      if (*group == kNoGroup) *group = g;
    });
    found = true;
    return false;
  });
  return found;
}

// Types above 2 join the indifferent list, so the result can index the three-element arrays.
int ListOfType(int type) { return type > kIndifferentModules ? kIndifferentModules : type; }

// The leading space fills position 0, which puts the subject at 1, the group at 6, the counts at
// 11, the days at 19 and the number at 26. These must agree with the kModule...At constants in the
// header.
std::string RowText(int subject, int group, const std::string& counts, int list, int days, int fixedDays, int number) {
  char text[40];
  std::snprintf(text, sizeof text, " %05d%05d", subject, group);
  std::string row(text);
  std::string shown = counts;
  // Padding or cutting to eight characters keeps the day columns at their position whatever the
  // number of clusters.
  shown.resize(kModuleCounts, ' ');
  row += shown;
  // Mornings are in the low byte and afternoons in the high one. With days = 0x0205 the morning
  // list shows days 0 and 2, the afternoon list day 1, and the indifferent list days 0, 1 and 2.
  const int mask = list == kMorningModules ? days & 0xFF : list == kAfternoonModules ? days >> 8 : (days | (days >> 8)) & 0xFF;
  for (int d = 0; d < static_cast<int>(kModuleDays); ++d) {
    // A fixed unit shows as '2' only on a day that is also in the mask; otherwise that day stays
    // '0'.
    row += ((fixedDays >> d) & 1) != 0 && ((mask >> d) & 1) != 0 ? '2' : ((mask >> d) & 1) != 0 ? '1' : '0';
  }
  return row + std::to_string(number);
}

// A unit's cluster counts, one character a cluster; the clusters' units
// are marked visited and the days of their fixed units ORed in.
std::string ClusterCounts(int unit, int teacher, std::vector<bool>& visited, int* fixedDays, int* modules) {
  std::array<int, 16> counts{};
  *modules = CountClusterUnitsMarked(unit, counts, kTeachers, teacher, fixedDays, visited);
  std::string shown;
  // At most eight clusters are shown, while *modules keeps the full number.
  for (int c = 0; c < *modules && c < static_cast<int>(kModuleCounts); ++c) shown += CountCharacter(counts[static_cast<std::size_t>(c)]);
  return shown;
}

// The session lengths of the subject's format, one character a session.
std::string SessionLengths(int subject, int* modules) {
  std::string lengths;
  *modules = 0;
  for (int i = 0; i < static_cast<int>(kModuleCounts); ++i) {
    // A blank keeps the place of an empty session, so the position of each character matches its
    // index in the format.
    const int n = SubjectFormat(SubjectRecord(subject), i);
    lengths += CountCharacter(n);
    *modules += n > 0 ? 1 : 0;
  }
  return lengths;
}

// One row per unit (or block) whose first entry with the teacher is of a
// subject that is not complementary, then of one that is; a unit taken in
// another's clusters gives no row of its own.
void CollectRows(int teacher, bool fromUnits, TeacherModuleRows& out) {
  const int count = fromUnits ? UnitCount() : BlockCount();
  // The marks outlive the first pass: a unit taken into a cluster there gives no row in the second
  // pass either. Units count from 1, hence the extra element.
  std::vector<bool> visited(static_cast<std::size_t>(count) + 1, false);
  for (int pass = 0; pass < 2; ++pass) {
    for (int n = 1; n <= count; ++n) {
      if (fromUnits ? visited[static_cast<std::size_t>(n)] || IsUnitInvalid(n) : !IsValidBlock(n)) continue;
      int subject = 0;
      int group = kNoGroup;
      const ConstWords entries = EntriesOfUnitOrBlock(n, fromUnits ? kUnitsKind : kBlocksKind);
      if (!TeacherEntry(entries, teacher, &subject, &group)) continue;
      const bool complementary = SubjectComplementary(SubjectRecord(subject));
      // This test has to come before ClusterCounts, which marks units as visited; a unit marked
      // here and then skipped would be lost to the second pass.
      if (complementary != (pass == 1)) continue;
      int days = 0;
      const int list = ListOfType(UnitTypeAndDays(entries, &days));
      int fixedDays = 0;
      int modules = 0;
      const std::string shown =
          fromUnits ? ClusterCounts(n, teacher, visited, &fixedDays, &modules) : SessionLengths(subject, &modules);
      // CountInUnit leaves complementary subjects out of the per-type counters, so their modules
      // are added here.
      if (complementary) out.counts[static_cast<std::size_t>(list)] += modules;
      out.rows[static_cast<std::size_t>(list)].push_back(RowText(subject, group, shown, list, days, fixedDays, n));
    }
  }
}

bool BlockHasTeacher(int block, int teacher) {
  int subject = 0;
  int group = 0;
  return IsValidBlock(block) && TeacherEntry(EntriesOfUnitOrBlock(block, kBlocksKind), teacher, &subject, &group);
}

}  // namespace

int UnitTypeAndDays(ConstWords entries, int* days) {
  // One mask gathers the cells of every subject and group in the list, so a cell counts as free
  // only if none of them has marked it. Teachers and rooms take no part.
  std::uint8_t mask[kHalfDayCellMaskSize] = {};
  ForEachEntry(entries, [&](ConstWords entry, const UnpackedUnitEntry& e) {
    AddElementToCellMask(mask, e.subject, kSubjects);
    ForEachGroupOfEntry(entry, [&](ConstWords, int g) { AddElementToCellMask(mask, g, kGroups); });
    return true;
  });
  const DerivedDayTables& tables = DayTables();
  const int periods = PeriodsPerDay();
  *days = 0;
  for (int day = 0; day < DayCount(); ++day) {
    for (int p = 0; p < periods; ++p) {
      if (CellTableEntry(day, p) < 0 || mask[day * periods + p] != 0) continue;
      // With two halves, periods from dayHalfRanges[2] on are afternoon: a free afternoon cell on
      // day 2 sets bit 10, a morning one bit 2.
      const bool afternoon = tables.dayHalfCount >= 2 && p >= tables.dayHalfRanges[2];
      *days |= 1 << (day + (afternoon ? 8 : 0));
    }
  }
  return ClassifyListTimetableType(entries);
}

int ModuleRowField(const std::string& row, std::size_t at) {
  if (row.size() <= at) return -1;
  // The number is the last field and may have any length, so it is read to the end of the row; the
  // other fields take five digits. A row too short to reach the field gives -1.
  return std::atoi(row.substr(at, at == kModuleNumberAt ? std::string::npos : 5).c_str());
}

TeacherModuleRows CollectTeacherModules(int teacher, bool fromUnits) {
  TeacherModuleRows out;
  // Without a totals buffer the counts start at zero and end up holding the complementary modules
  // alone.
  if (HasTotalsBuffer(kTeachers)) {
    const ElementTotals totals = ElementTotalsOf(kTeachers, teacher);
    for (int list = 0; list < 3; ++list) out.counts[static_cast<std::size_t>(list)] = totals.values[static_cast<std::size_t>(kMorningCounter + list)];
  }
  // When the index or the offsets cannot be had, the rows stay empty but the seeded counts are
  // still returned.
  if (fromUnits ? RebuildUnitIndex() != nullptr : BuildBlockOffsets() != nullptr) CollectRows(teacher, fromUnits, out);
  return out;
}

std::vector<int> ModuleMembers(int teacher, int number, bool fromUnits) {
  std::vector<int> members;
  if (fromUnits) {
    if (!IsValidUnit(number)) return members;
    // Fresh marks make the result the whole cluster set around this unit, independent of what an
    // earlier listing had visited. Reading them in order sorts the members.
    std::vector<bool> marks(static_cast<std::size_t>(UnitCount()) + 1, false);
    std::array<int, 16> counts{};
    CountClusterUnitsMarked(number, counts, kTeachers, teacher, nullptr, marks);
    for (int unit = 1; unit <= UnitCount(); ++unit) {
      if (marks[static_cast<std::size_t>(unit)]) members.push_back(unit);
    }
    return members;
  }
  if (!IsValidBlock(number)) return members;
  // The block itself comes first and the related ones follow in ascending order: block 5 related
  // to 2 and 7 gives 5, 2, 7.
  members.push_back(number);
  for (int other = 1; other <= BlockCount(); ++other) {
    if (other != number && BlockSecondRecordContains(number, other) && BlockHasTeacher(other, teacher)) members.push_back(other);
  }
  return members;
}

}  // namespace model
