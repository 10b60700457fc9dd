/*
 * Scans the working timetable for broken conditions and returns totals, adding to report grid
 * cells when the caller names a row kind. The two run counters pass callbacks for the limit and
 * the joining rule to one shared loop over the teachers' classes, which also packs the tally per
 * teacher. The position counter sums teacher cells, separated subjects and group cells, while the
 * others loop over subjects, groups or units themselves. Where a counter can return -1, that means
 * no condition applied, as against 0 for conditions that are all met. Work by unit marks chains in
 * a vector as it goes, so that related units are not started from again.
 */
#include "reports/condition_counters.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <vector>

#include "generator/forward_runs.h"
#include "generator/generator.h"
#include "generator/unmet_preferences.h"
#include "model/lists/unit_chain_members.h"
#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "reports/report_grid.h"
#include "services/numbers.h"

namespace reports {
namespace {

constexpr int kReiterationCode = 30;
constexpr int kPositionCode = 31;
constexpr int kSequenceCode = 33;
constexpr int kDifficultCode = 42;
constexpr int kDistanceCode = 17;
constexpr int kComplementaryRunCode = 109;

constexpr int kComplementaryRunByte = 174;  // teacher: bits 0-5
// Larger than the number of periods in a half day, so a run measured against it stays within the
// limit and adds no case.
constexpr int kNoRunLimit = 0x7FFF;  // a run measured without counting cases
constexpr int kSeparatedCategory = 7;
constexpr int kFreeCategory = 6;
constexpr int kAllPositions = 255;
// Bits 0 to 2, while the two masks below are bits 3 and 4. As they do not overlap, teacher rows
// can test them in separate passes without counting one position twice.
constexpr int kShiftPositions = 7;                 // first, last, extreme
constexpr int kApartPositionMasks[] = {0x08, 0x10};  // central, not isolated
constexpr int kToleranceWord = 32;                   // ParameterBlock word 16
constexpr int kPositionToleranceBit = 0x02;
constexpr int kNoUnitCheck = 5650;
constexpr int kNoEntryCheck = 6666;
// Taken off the day-spread measure before it is summed: a measure of 35 adds 3, and one of 32 or
// less adds 0.
constexpr int kMeasureBase = 32;
constexpr int kDistanceTest = 2;
constexpr int kMeasureForm = 5;

int Count(int kind) { return model::ElementCountOfKind(kind); }
int Teachers() { return Count(model::kTeachers); }
int Periods() { return model::PeriodsPerDay(); }

bool AnySubject(const std::function<bool(int)>& test) {
  for (int s = 0; s < Count(model::kSubjects); ++s) {
    if (test(s)) return true;
  }
  return false;
}

// Every class of the teacher: the day row, the period and its shift.
void ForEachTeacherClass(int teacher, const std::function<void(const std::int16_t*, int, int)>& visit) {
  const std::int16_t* row = model::GetElementTimetableRow(model::kTeachers, teacher);
  const model::DerivedDayTables& dt = model::DayTables();
  for (int d = 0; d < model::DayCount(); ++d) {
    const std::int16_t* dayRow = row + d * Periods();
    for (int h = 0; h < dt.dayHalfCount; ++h) {
      // The half-day bounds are stored in pairs with both ends included, so half 1 uses entries 2
      // and 3. The callback gets the row of the day, not of the week, so the period indexes it
      // directly. Cells of 0 or below hold no unit and are passed over.
      for (int p = dt.dayHalfRanges[2 * h]; p <= dt.dayHalfRanges[2 * h + 1]; ++p) {
        if (dayRow[p] > 0) visit(dayRow, p, h);
      }
    }
  }
}

bool IsOrdinaryGroup(int group) { return model::IsMultipleGroup(group) == 0; }

// The subject the teacher teaches in the unit at the cell (5650 and subject
// 0 when the cell holds no unit).
int TeacherSubjectAt(int teacher, int cell) {
  const int unit = model::GetElementTimetableRow(model::kTeachers, teacher)[cell];
  if (unit <= 0) {
    services::Checkpoint(kNoUnitCheck);
    return 0;
  }
  // A negative result, when the teacher has no subject in the unit, becomes subject 0 so that it
  // can still serve as a grid row.
  return std::max(0, model::SubjectOfTeacherInUnit(teacher, unit));
}

// The "LG" subject among the entries of the group's unit at the cell that
// include the group; 5650 (subject 0) without a unit, 6666 (the last entry's
// subject) when none qualifies.
int FreeGroupSubjectAt(int group, int cell) {
  const int unit = model::GetElementTimetableRow(model::kGroups, group)[cell];
  if (unit <= 0) {
    services::Checkpoint(kNoUnitCheck);
    return 0;
  }
  int found = -1;
  int last = 0;
  model::ForEachUnitEntry(unit, [&](model::ConstWords entry, const model::UnpackedUnitEntry& e) {
    // Set before the early return, so it ends as the subject of the unit's final entry even after
    // a match. The first matching entry wins, since later ones return as soon as found is set.
    last = e.subject;
    if (found >= 0 || model::SubjectPosition(model::SubjectRecord(e.subject)) != kFreeCategory) return;
    model::ForEachGroupOfEntry(entry, [&](model::ConstWords, int g) {
      if (g == group) found = e.subject;
    });
  });
  if (found >= 0) return found;
  services::Checkpoint(kNoEntryCheck);
  return last;
}

// The runs that start at each class accepted by `starts` (its limit > 0)
// and go on while `joins` accepts: a case per start whose run passes the
// limit. -1 when no class started a run.
// The longest run of each teacher goes to `longestOf` when given.
int CountRunExcess(CaseRows rows, int* out, int code, const std::function<int(int, int)>& limitOf,
                   const std::function<bool(int, int, int)>& joins, const std::function<int(int, int)>& subjectRow,
                   const std::function<void(int, int)>& longestOf = {}) {
  // Each accepted class is measured as a start of its own, so a long run is counted once per start
  // that still passes the limit. With a limit of 2 and four classes in a row, the starts measure
  // 4, 3, 2 and 1; the first two pass the limit and give 2 cases.
  generator::TeacherTally tally;
  bool any = false;
  for (int t = 1; t < Teachers(); ++t) {
    int cases = 0;
    int longest = 0;
    ForEachTeacherClass(t, [&](const std::int16_t* dayRow, int period, int shift) {
      const int unit = dayRow[period];
      const int limit = limitOf(t, unit);
      if (limit <= 0) return;
      // Set by the first class with a limit, whether or not it breaks it, so that a timetable
      // without faults returns 0 and not -1.
      any = true;
      // The run is confined to the half day of its start, and each later unit is tested against
      // the starting unit, not against its neighbour.
      const int run = generator::ForwardRunLength(t, dayRow, period, shift, [&](int u) { return joins(t, unit, u); });
      longest = std::max(longest, run);
      if (run <= limit) return;
      ++cases;
      if (rows == kTeacherRows) AddToReportCell(model::kTeachers, t, code, 1);
      if (rows == kSubjectRows) AddToReportCell(model::kSubjects, subjectRow(t, unit), code, 1);
    });
    // Called for teachers without a run too, with 0, so their value cells are also written.
    if (longestOf) longestOf(t, longest);
    tally.Add(cases);
  }
  // The tally is written even when the function goes on to return -1; out may be null.
  if (out) *out = tally.Packed();
  return any ? tally.total : -1;
}

// The central or not-isolated classes (apart 0 or 1) the teacher may still
// leave out of place: the unplaced classes that could mend them, when the run
// lets unplaced classes cover a shortfall (ParameterBlock word 16 bit 1).
int ApartPositionTolerance(int teacher, std::size_t apart) {
  if ((model::ParameterWord(kToleranceWord) & kPositionToleranceBit) == 0) return 0;
  const model::ByteTable& unplaced = model::Working().base.typeCounters[apart];
  const auto at = static_cast<std::size_t>(teacher);
  // A teacher beyond the end of the table has no tolerance, so each broken class counts.
  return at < unplaced.size() ? unplaced[at] : 0;
}

int CountTeacherPositionCases(CaseRows rows, int* out) {
  generator::TeacherTally tally;
  // Teacher rows leave the central and not-isolated checks out of this pass, because the loop
  // further down handles them with a tolerance. The other row kinds test all positions at once and
  // apply no tolerance.
  const int mask = rows == kTeacherRows ? kShiftPositions : kAllPositions;
  for (int t = 1; t < Teachers(); ++t) {
    const std::uint8_t* types = model::TeacherTypeCells(t);
    if (types == nullptr) continue;
    int cases = 0;
    for (int cell = 0; cell < model::CellsPerWeek(); ++cell) {
      if (types[cell] == 0 || generator::CheckTeacherSubjectPositionAtSlot(t, cell, mask) == 0) continue;
      ++cases;
      if (rows == kSubjectRows) AddToReportCell(model::kSubjects, TeacherSubjectAt(t, cell), kPositionCode, 1);
      if (rows == kTeacherRows) AddToReportCell(model::kTeachers, t, kPositionCode, 1);
    }
    if (rows == kTeacherRows) {
      for (std::size_t i = 0; i < std::size(kApartPositionMasks); ++i) {
        int broken = 0;
        for (int cell = 0; cell < model::CellsPerWeek(); ++cell) {
          if (types[cell] != 0 && generator::CheckTeacherSubjectPositionAtSlot(t, cell, kApartPositionMasks[i]) != 0) ++broken;
        }
        // The tolerance lowers the count but cannot make it negative: 3 broken classes with a
        // tolerance of 2 add 1, and 1 broken class adds 0. This amount goes to the grid cell
        // alone; the tally and the returned total hold just the cases of the first pass.
        AddToReportCell(model::kTeachers, t, kPositionCode, std::max(0, broken - ApartPositionTolerance(t, i)));
      }
    }
    tally.Add(cases);
  }
  if (out) *out = tally.Packed();
  return tally.total;
}

void MarkChainSeen(int unit, std::vector<std::uint8_t>& seen) {
  for (const int m : model::ChainMembers(unit)) {
    // Members that are negative or past the end of the vector are ignored, so callers may pass
    // relation targets without checking them first.
    if (m >= 0 && static_cast<std::size_t>(m) < seen.size()) seen[static_cast<std::size_t>(m)] = 1;
  }
}

bool HasEntryWithTeacher(int unit, int teacher) {
  bool found = false;
  model::ForEachUnitEntry(unit, [&](model::ConstWords, const model::UnpackedUnitEntry& e) { found = found || e.teacher == teacher; });
  return found;
}

}  // namespace

int CountMaxRepetitionExcess(CaseRows rows, int* out) {
  const auto subjectOf = [](int t, int unit) { return model::SubjectOfTeacherInUnit(t, unit); };
  return CountRunExcess(
      rows, out, kReiterationCode,
      [&](int t, int unit) {
        const int s = subjectOf(t, unit);
        // A teacher without a subject in the unit gets limit 0, which keeps the class from
        // starting a run. It also means that the joining test below compares against a real
        // subject.
        return s < 0 ? 0 : model::SubjectMaxRepetition(model::SubjectRecord(s));
      },
      [&](int t, int start, int u) { return subjectOf(t, u) == subjectOf(t, start); }, subjectOf);
}

int CountComplementaryRunExcess(CaseRows rows, int* out) {
  const auto complementary = [](int t, int unit) { return model::TeacherEntryWithFlag04(t, unit) != 0; };
  // The maximum is the low six bits of the byte, 0 to 63; the two upper bits must be masked off.
  const auto maximum = [](int t) { return model::TeacherRecord(t)[kComplementaryRunByte] & 0x3F; };
  const bool values = rows == kTeacherValueRows;
  return CountRunExcess(
      rows, out, kComplementaryRunCode,
      [&](int t, int unit) { return !complementary(t, unit) ? 0 : values ? kNoRunLimit : maximum(t); },
      [&](int t, int, int u) { return complementary(t, u); }, [](int, int) { return 0; },
      [&](int t, int longest) {
        if (!values) return;
        const int c = maximum(t);
        // The mark is combined with the length in one cell value. A longest run of 5 against a
        // maximum of 4 is marked; against a maximum of 0, which stands for no maximum, it is not.
        SetTeacherValueCell(t, kComplementaryRunCode, longest | (c != 0 && c < longest ? kValueMark : 0));
      });
}

// Whether some subject must stand apart from its linked subjects.
bool AnySeparatedSubject() {
  return AnySubject([](int s) { return model::SubjectPosition(model::SubjectRecord(s)) == kSeparatedCategory; });
}

// Whether some teacher or group has position cells, or some subject must
// stand apart.
bool AnyPositionCondition() {
  // Starts at 1 because teacher 0 stands for an entry without a teacher; groups are counted from
  // 0.
  for (int t = 1; t < Teachers(); ++t) {
    if (model::TeacherTypeCells(t) != nullptr) return true;
  }
  for (int g = 0; g < Count(model::kGroups); ++g) {
    if (model::GroupType6Cells(g) != nullptr) return true;
  }
  return AnySeparatedSubject();
}

int CountSubjectPositionExcess(CaseRows rows, int* out) {
  int cases = 0;
  // Group rows skip the teachers' part altogether, so out is left untouched for them. Teacher rows
  // return right after it, before the test for -1 at the end.
  if (rows != kGroupRows) cases += CountTeacherPositionCases(rows, out);
  if (rows == kTeacherRows) return cases;
  const int cells = model::CellsPerWeek();
  const int groups = Count(model::kGroups);
  if (AnySeparatedSubject()) {
    for (int g = 0; g < groups; ++g) {
      if (!IsOrdinaryGroup(g)) continue;
      for (int cell = 0; cell < cells; ++cell) {
        // A negative result means there is nothing to report at this cell; otherwise it is the
        // subject that receives the case.
        const int subject = generator::FindAdjacentSeparatedClass(g, cell, true);
        if (subject < 0) continue;
        ++cases;
        if (rows == kSubjectRows) AddToReportCell(model::kSubjects, subject, kPositionCode, 1);
        if (rows == kGroupRows) AddToReportCell(model::kGroups, g, kPositionCode, 1);
      }
    }
  }
  for (int g = 0; g < groups; ++g) {
    const std::uint8_t* types = model::GroupType6Cells(g);
    if (types == nullptr) continue;
    for (int cell = 0; cell < cells; ++cell) {
      if (types[cell] == 0 || generator::CheckGroupSubjectPositionAtSlot(g, cell) == 0) continue;
      ++cases;
      if (rows == kSubjectRows) AddToReportCell(model::kSubjects, FreeGroupSubjectAt(g, cell), kPositionCode, 1);
      if (rows == kGroupRows) AddToReportCell(model::kGroups, g, kPositionCode, 1);
    }
  }
  return AnyPositionCondition() ? cases : -1;
}

int CountSubjectSequenceExcess(CaseRows rows) {
  bool any = false;
  int cases = 0;
  for (int j = 0; j < Count(model::kSubjects); ++j) {
    const int word = model::SubjectPosterior(model::SubjectRecord(j));  // bit 15 linked, bits 0-11 the subject + 1
    if ((word & 0x8000) == 0) continue;
    any = true;
    // The low 12 bits hold the subject plus one: 0x8005 is linked and names subject 4.
    const int c = (word & 0xFFF) - 1;
    for (int k = 0; k < Count(model::kGroups); ++k) {
      if (generator::CheckSubjectOrderForGroup(k, j, c) == 0) continue;
      ++cases;
      if (rows == kSubjectRows) {
        // One broken order is entered under both subjects, so the subject cells add up to twice
        // the returned total.
        AddToReportCell(model::kSubjects, c, kSequenceCode, 1);
        AddToReportCell(model::kSubjects, j, kSequenceCode, 1);
      }
      if (rows == kGroupRows) AddToReportCell(model::kGroups, k, kSequenceCode, 1);
    }
  }
  return any ? cases : -1;
}

int CountDifficultClassExcess(CaseRows rows) {
  if (!AnySubject([](int s) { return model::SubjectDifficulty(model::SubjectRecord(s)) != 0; })) return -1;
  // Each group owns eight bytes: the counts of the days come first and the maximum is byte 7.
  // Group 3 starts at byte 24 and has its maximum at byte 31. The bound on at + 7 passes over
  // groups the table does not cover.
  const model::ByteTable& perDay = model::Working().base.groupDayCounts;
  int total = 0;
  for (int g = 0; g < Count(model::kGroups); ++g) {
    if (!IsOrdinaryGroup(g)) continue;
    int cases = 0;
    const std::size_t at = 8 * static_cast<std::size_t>(g);
    for (int d = 0; d < model::DayCount() && at + 7 < perDay.size(); ++d) {
      // A day counts once however far it is over: counts of 4, 1 and 2 with a maximum of 2 give
      // one case.
      if (perDay[at + static_cast<std::size_t>(d)] > perDay[at + 7]) ++cases;
    }
    for (int cell = 0; cell < model::CellsPerWeek(); ++cell) {
      if (generator::CheckGroupSeparationAtSlot(g, cell, true) > 0) ++cases;
    }
    if (rows == kGroupRows) AddToReportCell(model::kGroups, g, kDifficultCode, cases);
    total += cases;
  }
  return total;
}

int EvalIncompatibleDistanceGroups(CaseRows rows) {
  // One place more than the unit count, because units are numbered from 1 and index the vector
  // directly.
  std::vector<std::uint8_t> visited(static_cast<std::size_t>(model::UnitCount()) + 1, 0);
  int sum = 0;
  for (int unit = 1; unit <= model::UnitCount(); ++unit) {
    if (visited[static_cast<std::size_t>(unit)] || !model::IsValidUnit(unit)) continue;
    std::vector<int> met;
    model::ForEachUnitEntry(unit, [&](model::ConstWords entry, const model::UnpackedUnitEntry& e) {
      model::ForEachGroupOfEntry(entry, [&](model::ConstWords, int group) {
        // A group that appears in several entries of the unit is measured once, with the teacher
        // of the first entry that includes it.
        if (std::find(met.begin(), met.end(), group) != met.end()) return;
        met.push_back(group);
        const int amount = std::max(0, model::EvaluateUnitDaySpread(unit, kDistanceTest, kMeasureForm, e.teacher) - kMeasureBase);
        sum += amount;
        if (rows == kGroupRows) AddToReportCell(model::kGroups, group, kDistanceCode, amount);
      });
    });
    // Marks the chains of all members and of the units their relations name, so the set is
    // measured at the first of its units the loop reaches. The mask removes the top bit, which is
    // not part of the unit number.
    for (const int m : model::ChainMembers(unit)) {
      MarkChainSeen(m, visited);
      for (const int w : model::RelationWords(m)) MarkChainSeen(w & 0x7FFF, visited);
    }
  }
  return sum;
}

int CountClassSessionsWithTeacher(int unit, int teacher, std::vector<std::uint8_t>& seen) {
  if (unit < 0 || static_cast<std::size_t>(unit) >= seen.size() || seen[static_cast<std::size_t>(unit)]) return 0;
  // Marking comes before the checks, so a chain turned away here is not examined again through
  // another of its members. A caller that shares one vector between calls therefore counts each
  // chain from one starting unit.
  MarkChainSeen(unit, seen);
  if (!model::IsValidUnit(unit) || !model::IsPlacedHeader(model::GetUnitPlacementWord(unit)) ||
      !HasEntryWithTeacher(unit, teacher)) {
    return 0;
  }
  // A unit whose relation kind is not 0 stands for one session, and its relations are not
  // followed.
  if (model::GetUnitRelationKind(unit, 0) != 0) return 1;
  int sessions = 1;
  for (const int m : model::ChainMembers(unit)) {
    for (const int w : model::RelationWords(m)) {
      const int related = w & 0x7FFF;
      // Split relations, invalid units and units with a relation kind of their own are passed over
      // before marking, so a later call can still start from them.
      if ((w & model::kSplitRelation) || !model::IsValidUnit(related) || model::GetUnitRelationKind(related, 0) != 0) continue;
      MarkChainSeen(related, seen);
      const std::vector<int> members = model::ChainMembers(related);
      // One member with the teacher is enough, and the whole related chain adds a single session.
      // A unit with two plain relations, one of which leads to the teacher, gives 2.
      if (std::any_of(members.begin(), members.end(), [&](int r) { return HasEntryWithTeacher(r, teacher); })) ++sessions;
    }
  }
  return sessions;
}

}  // namespace reports
