#include "generator/week_marks.h"

#include <algorithm>

#include "generator/engine_tables.h"
#include "generator/level_rule.h"
#include "generator/record_layout.h"
#include "generator/subject_order_marks.h"
#include "generator/teacher_condition_codes.h"
#include "generator/teacher_free_bands.h"
#include "generator/unit_class_queries.h"
#include "model/model.h"
#include "model/records/condition_words.h"
#include "model/lists/unit_queries_walk.h"

namespace generator {
namespace {

// One class walked from x towards y: whether the walk stops at y (by the
// separation level s) before y can be counted.
struct SeparationWalk {
  const std::int16_t* row;
  int level;  // 0 recesses, 1 sessions, 2 days, 3 weeks, 4 no limit
  int count;  // the blank cells asked for
};

bool IsBreak(int period) { return model::IsNoClassPeriod(period); }

void WalkForward(Evaluation& e, const SeparationWalk& w, int x, int start) {
  const int cells = model::Working().cellsPerWeek;
  const int periods = model::PeriodsPerDay();
  const int afternoon = model::DayTables().firstAfternoonPeriod - 1;
  int counted = start;
  for (int y = x + 1;; ++y) {
    if (y == cells) {
      if (w.level < 4) return;
      y = 0;
    }
    if (y == x) return;
    const int p = y % periods;
    if (w.row[y] < 0) {
      if (w.level == 0 && IsBreak(p)) return;
      continue;
    }
    if (p == 0) {
      if (w.level < 3) return;
    } else if (p == afternoon) {
      if (w.level < 2) return;
    } else if (w.level == 0 && model::PeriodEndMinute(x % periods) + 10 < model::PeriodStartMinute(p)) {
      return;
    }
    Mark(e, y, kCodeImpossible);
    if (++counted >= w.count) return;
  }
}

void WalkBackward(Evaluation& e, const SeparationWalk& w, int x, int start, int chainIndex) {
  const int cells = model::Working().cellsPerWeek;
  const int periods = model::PeriodsPerDay();
  const int lastMorning = model::DayTables().firstAfternoonPeriod - 2;
  int counted = start;
  for (int y = x - 1;; --y) {
    if (y < 0) {
      if (w.level < 4) return;
      y = cells - 1;
    }
    if (y == x) return;
    const int p = y % periods;
    if (w.row[y] < 0) {
      if (w.level == 0 && IsBreak(p)) return;
      continue;
    }
    if (p == periods - 1) {
      if (w.level < 3) return;
    } else if (p == lastMorning) {
      if (w.level < 2) return;
    } else if (w.level == 0 && model::PeriodEndMinute(p) + 10 < model::PeriodStartMinute(x % periods)) {
      return;
    }
    const int at = ChainStartPeriod(e, chainIndex, y / periods, p);
    if (at >= 0) Mark(e, y - p + at, kCodeImpossible);
    if (++counted >= w.count) return;
  }
}

// Difficult subjects of the group: a day at the group's limit is closed, and
// the cells near the group's difficult classes are refused.
void TestDifficulty(Evaluation& e, const WeekEntry& entry, int group, const std::int16_t* row) {
  const Respect respect = RespectAt(e.level, model::Condition(model::kWordGroupDifficultClassesRespect));
  if (entry.difficulty <= 0 || respect == Respect::kNone) return;
  const bool relaxed = respect == Respect::kRelaxed;
  const std::uint8_t* perDay = Base().groupDayCounts.data() + 8 * group;
  const int limit = perDay[7] + (relaxed ? 1 : 0);
  for (int d = 0; d < model::DayCount(); ++d) {
    if (limit <= perDay[d]) e.dayCodes[d] |= kCodeImpossible;
  }
  const int n = entry.difficulty - (relaxed ? 3 : 2);
  if (n < 0) return;
  const int cells = model::Working().cellsPerWeek;
  for (int x = 0; x < cells; ++x) {
    if (row[x] > 0 && GetGroupSeparationValue(row[x], group) > 0) MarkAroundClass(e, entry, row, x, n, kCodeImpossible);
  }
}

// The distance between the teacher's classes with one group in a shift
// ("Dist.Cl.Gr.Ses."): the cells too near a class of the teacher with the
// group are refused (soft), unless the two units are related.
void TestTeacherGroupDistance(Evaluation& e, const WeekEntry& entry) {
  const int limits = GetDistClassesGroupSessionLimit(entry.teacher);
  if (limits == 0 || model::IsTeacherConditionIgnored(kGroupDistanceCode) != 0) return;
  const Respect respect = RespectAt(e.level, model::Condition(model::kWordGroupSessionDistanceRespect));
  if (respect == Respect::kNone) return;
  const int less = respect == Respect::kRelaxed ? 2 : 1;
  const int firstEntries = (limits & 15) - less;
  const int others = (limits >> 4) - less;
  if (firstEntries < 0 && others < 0) return;
  const std::int16_t* teacherRow = model::GetElementTimetableRow(model::kTeachers, entry.teacher);
  const int cells = model::Working().cellsPerWeek;
  model::ForEachGroupOfEntry(entry.words, [&](model::ConstWords, int g) {
    if (g < 0 || g >= model::ElementCountOfKind(model::kGroups) || GroupFirstExtraRow(g) != 0 ||
        (model::GroupRecord(g)[kGroupConditionByte] & 0x80)) {
      return;
    }
    const std::int16_t* row = model::GetElementTimetableRow(model::kGroups, g);
    const int mine = CountTeachersSharingGroup(entry.teacher, g, entry.unit);
    for (int x = 0; x < cells; ++x) {
      const int v = row[x];
      if (v <= 0 || teacherRow[x] != v || model::GetUnitRelationKind(v, entry.unit) != 0) continue;
      const int theirs = CountTeachersSharingGroup(entry.teacher, g, v);
      if (theirs <= 0) continue;
      const int distance = mine == 1 && theirs == 1 ? firstEntries : others;
      if (distance >= 0) MarkAroundClass(e, entry, row, x, distance, SoftCode(e));
    }
  });
}

// Whether a class of the group that is not at a group edge stands at a
// period of the shift after p.
bool InnerClassAfter(const std::int16_t* dayRow, const std::uint8_t* edgeCodes, int p, int shift) {
  for (int q = p + 1; q <= ShiftEnd(shift); ++q) {
    if (dayRow[q] > 0 && edgeCodes[q] != kGroupEdgeKind) return true;
  }
  return false;
}

// A class beside the group's edge classes: the group's classes at an edge
// of a shift keep the others off that edge.
void MarkBesideGroupEdges(Evaluation& e, const WeekEntry& entry, const std::int16_t* row, const std::uint8_t* codes) {
  const int periods = model::PeriodsPerDay();
  for (int d = 0; d < model::DayCount(); ++d) {
    const std::int16_t* dayRow = row + d * periods;
    const std::uint8_t* dayCodes = codes + d * periods;
    for (int h = 0; h < model::DayTables().dayHalfCount; ++h) {
      bool seen = false;
      bool firstEdge = true;
      for (int p = ShiftStart(h); p <= ShiftEnd(h); ++p) {
        if (dayCodes[p] == kGroupEdgeKind) {
          if (!seen && firstEdge && p > ShiftStart(h) && InnerClassAfter(dayRow, dayCodes, p, h)) {
            MarkPeriods(e, d, ShiftStart(h), ChainStartPeriod(e, entry.index, d, p - 1), kCodeImpossible);
          } else if (seen) {
            const int after = ChainStartPeriod(e, entry.index, d, p + 1);
            MarkPeriods(e, d, after >= 0 ? after : ShiftStart(h), ShiftEnd(h), kCodeImpossible);
          }
          firstEdge = false;
        } else if (dayRow[p] > 0) {
          seen = true;
        }
      }
    }
  }
}

// Whether a unit of the chain before (step -1) or after (+1) the entry's
// unit has a class with the group that is not at a group edge.
bool ChainHasInnerClass(const Evaluation& e, const WeekEntry& entry, int group, int step) {
  if (e.selection) return false;
  for (int k = entry.index + step; k >= 0 && k < e.chainLength; k += step) {
    if (HasGroupClassNotFree(e.chain[k], group) != 0) return true;
  }
  return false;
}

// A class at a group edge: inside the group's block of other classes it is
// refused, at the block's ends it asks for a displacement.
void MarkGroupEdgeClass(Evaluation& e, const WeekEntry& entry, int group, const std::int16_t* row, const std::uint8_t* codes) {
  const bool before = ChainHasInnerClass(e, entry, group, -1);
  const bool after = ChainHasInnerClass(e, entry, group, +1);
  const int periods = model::PeriodsPerDay();
  for (int d = 0; d < model::DayCount(); ++d) {
    for (int h = 0; h < model::DayTables().dayHalfCount; ++h) {
      int first = -1;
      int last = -1;
      for (int p = ShiftStart(h); p <= ShiftEnd(h); ++p) {
        if (row[d * periods + p] <= 0 || codes[d * periods + p] != 0) continue;
        if (first < 0) first = p;
        last = p;
      }
      if (first < 0 || (first == last && !before && !after)) continue;
      const int f = ChainStartPeriod(e, entry.index, d, first);
      const int l = ChainStartPeriod(e, entry.index, d, last);
      if (f >= 0) MarkWeighted(e, d * periods + f, kCodeTeacher);
      const int from = before || f < 0 ? ShiftStart(h) : f + 1;
      const int to = after ? ShiftEnd(h) : l - 1;
      MarkPeriods(e, d, from, to, kCodeImpossible);
      if (!after && l >= 0) MarkWeighted(e, d * periods + l, kCodeTeacher);
    }
  }
}

// Two classes of separated subjects of the group stand apart: the periods
// next to such a class within 10 minutes are refused.
void MarkBesideSeparatedClasses(Evaluation& e, const WeekEntry& entry, int group, const std::int16_t* row) {
  const int cells = model::Working().cellsPerWeek;
  for (int x = 0; x < cells; ++x) {
    if (row[x] > 0 && FindSeparatedGroupSubject(row[x], group) >= 0) MarkAroundClass(e, entry, row, x, 0, kCodeImpossible);
  }
}

void TestGroupWeek(Evaluation& e, const WeekEntry& entry, int group) {
  if (group < 0 || group >= model::ElementCountOfKind(model::kGroups) || GroupFirstExtraRow(group) != 0) return;
  const std::int16_t* row = model::GetElementTimetableRow(model::kGroups, group);
  if (const std::uint8_t* codes = model::GroupType6Cells(group)) {
    if (entry.kind == kGroupEdgeKind) {
      MarkGroupEdgeClass(e, entry, group, row, codes);
    } else {
      MarkBesideGroupEdges(e, entry, row, codes);
    }
  }
  if (entry.kind == kSeparatedKind && e.level < model::Condition(model::kWordSubjectSeparationRespect)) {
    MarkBesideSeparatedClasses(e, entry, group, row);
  }
  TestDifficulty(e, entry, group, row);
  // The selected-cells form leaves the group separation out.
  const Respect respect = RespectAt(e.level, model::Condition(model::kWordGroupSeparationRespect));
  if (respect != Respect::kNone && !e.selection) MarkRowSeparation(e, entry, row, model::GetGroupField178(group), respect == Respect::kRelaxed);
}

// The entry of the entry's class that lists the class's groups (a class is
// a run of entries of which only the last lists them).
model::ConstWords ClassGroupsEntry(model::ConstWords entry) {
  for (model::ConstWords e = entry; model::WordAt(e, 0) != model::kEndWord; e = model::NextEntry(e)) {
    if (!model::EntryHasNoGroups(e)) return e;
  }
  return entry;
}

// Subjects in order (word 18): the cells where the entry's class would break
// the order of its subject and the subject paired with it, for each group of
// its class.
void TestSubjectOrder(Evaluation& e, const WeekEntry& entry) {
  const int word = model::GetSubjectField158(entry.subject);
  if (word == 0 || e.level >= model::Condition(model::kWordSubjectPositionRespect)) return;
  const int other = (word & 0xFFF) - 1;
  const bool anteriorPlaced = !(word & 0x8000);
  const int anterior = anteriorPlaced ? entry.subject : other;
  const int posterior = anteriorPlaced ? other : entry.subject;
  const int groups = model::ElementCountOfKind(model::kGroups);
  model::ForEachGroupOfEntry(ClassGroupsEntry(entry.words), [&](model::ConstWords, int g) {
    if (g < 0 || g >= groups) return;
    const int count = CountChainSubjectUnits(e, entry, g);
    if (count > 0) SubjectOrderCodes(e, entry, g, anterior, posterior, anteriorPlaced, count);
  });
}

}  // namespace

void MarkRowSeparation(Evaluation& e, const WeekEntry& entry, const std::int16_t* row, int separation, bool relaxed) {
  const SeparationWalk walk{row, separation >> 8 & 0xFF, separation & 0x7F};
  const int start = relaxed ? 1 : 0;
  if (start >= walk.count) return;
  const int cells = model::Working().cellsPerWeek;
  for (int x = 0; x < cells; ++x) {
    if (row[x] <= 0) continue;
    WalkForward(e, walk, x, start);
    WalkBackward(e, walk, x, start, entry.index);
  }
}

void MarkAroundClass(Evaluation& e, const WeekEntry& entry, const std::int16_t* row, int x, int m, std::uint8_t code) {
  const int periods = model::PeriodsPerDay();
  const int day = x / periods;
  const int p = x % periods;
  const int shift = ShiftOf(p);
  const int most = std::max(m, 1);
  const std::int16_t* dayRow = row + day * periods;
  int counted = 0;
  for (int q = p - 1; q >= ShiftStart(shift) && counted < most; --q) {
    if (dayRow[q] < 0) {
      if (m == 0 && IsBreak(q)) break;
      continue;
    }
    if (m == 0 && model::PeriodEndMinute(q) + 10 < model::PeriodStartMinute(p)) break;
    const int at = ChainStartPeriod(e, entry.index, day, q);
    if (at >= 0) Mark(e, day * periods + at, code);
    ++counted;
  }
  counted = 0;
  for (int q = p + 1; q <= ShiftEnd(shift) && counted < most; ++q) {
    if (dayRow[q] < 0) {
      if (m == 0 && IsBreak(q)) break;
      continue;
    }
    if (m == 0 && model::PeriodEndMinute(p) + 10 < model::PeriodStartMinute(q)) break;
    const int at = ChainStartPeriod(e, entry.index, day, q);
    if (at > p) Mark(e, day * periods + at, code);
    ++counted;
  }
}

void TestEntryWeek(Evaluation& e, WeekEntry& entry) {
  const int rooms = model::ElementCountOfKind(model::kRooms);
  if (entry.room > 0 && entry.room < rooms && RoomFirstExtraRow(entry.room) == 0) {
    const Respect respect = RespectAt(e.level, model::Condition(model::kWordSubjectSeparationRespect));
    if (respect != Respect::kNone) {
      MarkRowSeparation(e, entry, model::GetElementTimetableRow(model::kRooms, entry.room),
                        At(Base().roomWord148, entry.room), respect == Respect::kRelaxed);
    }
  }
  const bool subjectValid = entry.subject >= 0 && entry.subject < model::ElementCountOfKind(model::kSubjects);
  if (subjectValid) TestSubjectOrder(e, entry);
  const int difficulty = subjectValid ? model::GetSubjectField156High(entry.subject) & 7 : 0;
  entry.difficulty = std::max(entry.difficulty, difficulty);
  entry.kind = subjectValid ? model::GetSubjectField156Low(entry.subject) : 0;
  if (entry.kind == kAdjacentKind && e.chainLength > 1) entry.kind = 0;
  if (entry.teacher != 0) {
    TestTeacherWeek(e, entry);
    TestTeacherGroupDistance(e, entry);
  }
  model::ForEachGroupOfEntry(entry.words, [&](model::ConstWords, int g) { TestGroupWeek(e, entry, g); });
}

}  // namespace generator
