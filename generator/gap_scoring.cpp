/*
 * Counts the teachers' gaps, adds them up over the timetable and compares the result with the best
 * records of three minima. TotalTeacherGaps is the main pass: it stores each teacher's count, sets
 * it against the teacher's allowance and lowers the records that the new score beats.
 * TotalTeacherGapsByType makes a separate score and leaves those records alone. The gap list in
 * the base tables is shared state: CountBlockedUnplacedUnits reads it and uses up its cells, so it
 * must follow the count of the same teacher.
 */
#include "generator/gap_scoring.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <vector>

#include "generator/engine_tables.h"
#include "generator/run_state.h"
#include "generator/kept_teacher_gaps.h"
#include "generator/kept_timetable.h"
#include "generator/teacher_condition_codes.h"
#include "generator/teacher_day_gaps.h"
#include "model/model.h"
#include "model/lists/unit_queries_walk.h"
#include "model/records/condition_words.h"

namespace generator {
namespace {

constexpr int kAllowanceClasses = 0;   // word 86: "Clases"
constexpr int kAllowanceLimit = 1;     // "MxHu"
constexpr int kAllowancePossible = 2;  // "Cl.posibles"
constexpr int kListedEnd = 255;        // a listed cell taken by a counted unit

// The maximum of a value over the teachers and how many reach it.
struct Maximum {
  int value = 0;
  int teachers = 0;
  // The values 0, 3, 3, 1 end as value 3 with 2 teachers. As the start value is 0, teachers with 0
  // are counted until a larger value comes.
  void Add(int v) {
    if (v > value) {
      value = v;
      teachers = 1;
    } else if (v == value) {
      ++teachers;
    }
  }
  std::uint32_t Packed() const { return PackGapScore(value, teachers); }
};

int Gaps(int teacher) {
  std::array<std::uint8_t, model::kMaxDays> days{};
  return CountScoredTeacherGaps(teacher, days.data(), model::HasTeacherTwoShiftsFlag(teacher));
}

int Pending(int teacher) { return Base().unplacedChainCounts[2][teacher]; }
int KeptUnplaced(int teacher) { return Base().teacherUnplacedOutCount[teacher]; }
int WeekGapLimit(int teacher) { return Base().teacherWeekGapLimit[1][teacher]; }
bool StrictGaps() { return model::Model().runParameters.values[2] != 0; }

// The allowance of minimum III reads each teacher's gap list as the count
// of that teacher has just left it.
bool AllowanceReadsGapLists() {
  // During a trial TeacherGapAllowance gives 0 without reading a list, so the kept counts will do.
  return model::Condition(model::kWordMinimumIIIAllowance) == kAllowancePossible && !Run().trialRunning;
}

// Whether an equal score counts as better: the run keeps the last of equal
// minima and the timetable differs from the one stored.
bool EqualCounts(int k) { return model::Condition(model::kWordKeepLastEqualMinimum) != 0 && DiffersFromKeptTimetable(k) != 0; }

// Whether the score improves best record k, its keys compared in order: the
// first key that differs decides, and a lower one is stored with the keys
// after it; an equal score improves only as EqualCounts says, storing nothing.
template <std::size_t N>
bool Improves(const std::array<std::uint32_t, N>& score, const std::array<std::uint32_t*, N>& record, int k) {
  // A score of 2, 9, 1 against a record of 2, 10, 0 ties on the first key and wins on the second;
  // 9 and 1 are stored, although the last key gets worse.
  for (std::size_t i = 0; i < N; ++i) {
    if (score[i] > *record[i]) return false;
    if (score[i] < *record[i]) {
      for (std::size_t j = i; j < N; ++j) *record[j] = score[j];
      return true;
    }
  }
  return EqualCounts(k);
}

}  // namespace

void TotalTeacherGaps() {
  model::PlacementTables& p = Placement();
  model::GapScoreboard& s = p.gapScoreboard;
  const int teachers = model::ElementCountOfKind(model::kTeachers);
  const bool minutes = Run().gapsInMinutes;
  std::uint32_t total = 0;
  std::uint32_t totalMinutes = 0;
  Maximum gaps;
  Maximum excess;
  Maximum gapMinutes;
  std::array<std::uint16_t, model::kMaxDays> perDay{};
  // The teachers a move left as they were keep their counts, unless the
  // allowance needs each teacher's gap list in turn.
  const std::vector<int>* kept = AllowanceReadsGapLists() ? nullptr : &GapsOfEveryTeacher();
  for (int t = 1; t < teachers; ++t) {
    const int g = kept != nullptr ? (*kept)[static_cast<std::size_t>(t)] : Gaps(t);
    p.teacherGapCount[t] = static_cast<std::uint8_t>(g);
    // Must come straight after the teacher's own count: the allowance may read the gap list, which
    // the next teacher's count replaces.
    const int a = TeacherGapAllowance(t, g);
    total += static_cast<std::uint32_t>(g);
    gaps.Add(g);
    // Cut off at 0, so that one teacher's unused allowance does not offset another's excess.
    excess.Add(std::max(0, g - a));
    if (!minutes) continue;
    const int m = model::TeacherGapMinutesByDay(t, perDay.data());
    totalMinutes += static_cast<std::uint32_t>(m);
    gapMinutes.Add(m);
  }
  std::uint32_t pg = gaps.Packed();
  const std::uint32_t pe = excess.Packed();
  int improved = 0;
  // Minimum III is judged before minutes replace the totals below, so its records hold numbers of
  // gaps in either kind of run.
  if (Improves<3>({pe, total, pg}, {&s.minimumThreeExcess, &s.minimumThreeTotal, &s.minimumThreePacked}, 2)) {
    improved |= kMinimumThreeImproved;
  }
  if (minutes) {
    total = totalMinutes;
    pg = gapMinutes.Packed();
  }
  if (Improves<2>({pg, total}, {&s.minimumTwoPacked, &s.minimumTwoTotal}, 1)) improved |= kMinimumTwoImproved;
  if (Improves<2>({total, pg}, {&s.minimumOneTotal, &s.minimumOnePacked}, 0)) improved |= kMinimumOneImproved;
  p.minimaImprovedFlags = improved;
  s.packed = pg;
  s.total = total;
}

// Only the best records go back to their default values; the current score and the by-type score
// stay.
void ResetGapMinima() {
  model::GapScoreboard& s = Placement().gapScoreboard;
  const model::GapScoreboard largest{};
  s.minimumOneTotal = largest.minimumOneTotal;
  s.minimumOnePacked = largest.minimumOnePacked;
  s.minimumTwoPacked = largest.minimumTwoPacked;
  s.minimumTwoTotal = largest.minimumTwoTotal;
  s.minimumThreeExcess = largest.minimumThreeExcess;
  s.minimumThreeTotal = largest.minimumThreeTotal;
  s.minimumThreePacked = largest.minimumThreePacked;
}

void RefreshGapTotals() {
  // Clears the whole scoreboard, by-type score included, so the count that follows is compared
  // with default records.
  Placement().gapScoreboard = model::GapScoreboard{};
  TotalTeacherGaps();
}

std::uint32_t TotalTeacherGapsByType(int type) {
  model::PlacementTables& p = Placement();
  const int teachers = model::ElementCountOfKind(model::kTeachers);
  std::uint32_t total = 0;
  Maximum excess;
  const std::vector<int>& gaps = GapsOfEveryTeacher();
  const bool pendingOff = !StrictGaps() || type == 3;
  const bool byLimit = model::Condition(model::kWordMinimumIIIAllowance) == kAllowanceLimit || type == 2;
  for (int t = 1; t < teachers; ++t) {
    int g = gaps[static_cast<std::size_t>(t)];
    total += static_cast<std::uint32_t>(g);
    // The total above keeps the full count; only the excess is eased by pending classes. With 5
    // gaps, 2 pending classes and a limit of 1, the total grows by 5 and the excess is 2.
    if (pendingOff) g = std::max(0, g - Pending(t));
    if (type == 3) {
      const bool excluded = Base().teacherClassGapLimit[t] == kExcludedFromGapCounting;
      p.teacherPendingGapExcess[t] = static_cast<std::uint8_t>(excluded ? model::kExcludedFromGaps : g);
    }
    // Here the stored count may already be reduced by the pending classes, whereas
    // TotalTeacherGaps stores the full one.
    if (type == 1 || type == 2) p.teacherGapCount[t] = static_cast<std::uint8_t>(g);
    excess.Add(std::max(0, g - (byLimit ? WeekGapLimit(t) : KeptUnplaced(t))));
  }
  p.gapScoreboard.byTypeExcess = excess.Packed();
  p.gapScoreboard.byTypeTotal = total;
  return excess.Packed();
}

int TeacherUnplacedClasses(int teacher) { return KeptUnplaced(teacher) + Pending(teacher); }

int TeacherGapAllowance(int teacher, int gaps) {
  switch (model::Condition(model::kWordMinimumIIIAllowance)) {
    case kAllowanceClasses: return TeacherUnplacedClasses(teacher);
    case kAllowanceLimit: return WeekGapLimit(teacher);
    case kAllowancePossible: return Run().trialRunning ? 0 : CountBlockedUnplacedUnits(teacher, gaps);
    default: return 0;
  }
}

// Counts the teacher's unplaced units that can still use a listed gap, up to the limit. Say cells
// 3 and 9 are listed and two units both have groups marked at 3: the first takes 9, the second
// finds nothing left and is not counted, so the result is 1.
int CountBlockedUnplacedUnits(int teacher, int limit) {
  if (limit < 1) return 0;
  model::WorkingTimetable& w = model::Working();
  const model::PlacementTables& p = w.placement;
  if (static_cast<std::size_t>(teacher) + 1 >= p.occurrenceStarts.size()) return 0;
  std::uint8_t* list = w.base.teacherGapList.data();
  const int listed = list[0];
  std::bitset<model::kMaxCells + 4> unavailable;
  int count = 0;
  for (int i = p.occurrenceStarts[teacher]; i < p.occurrenceStarts[teacher + 1]; ++i) {
    const int unit = p.occurrenceUnits[i];
    if (!model::IsValidUnit(unit) || UnitCell(unit) != model::kNoCell) continue;
    unavailable.reset();
    model::ForEachUnitGroup(unit, [&](model::ConstWords, int g) {
      if (g < 0 || g >= model::ElementCountOfKind(model::kGroups)) return;
      const std::int16_t* row = model::GetElementTimetableRow(model::kGroups, g);
      for (int c = 0; c < w.cellsPerWeek; ++c) {
        if (row[c] < 0) unavailable.set(static_cast<std::size_t>(c));
      }
    });
    int free = -1;
    bool anyMarked = false;
    for (int j = 1; j <= listed; ++j) {
      const int cell = list[j];
      // Also passes over cells already taken, since kListedEnd lies beyond the cells of the week.
      if (cell >= w.cellsPerWeek) continue;
      if (unavailable.test(static_cast<std::size_t>(cell))) {
        anyMarked = true;
      } else if (free < 0) {
        free = j;
      }
    }
    // A unit with no marked cell in the list is counted without taking one; only a unit with some
    // cell barred uses up its first free cell.
    if (anyMarked) {
      if (free < 0) continue;
      list[free] = kListedEnd;
    }
    if (++count >= limit) return count;
  }
  return count;
}

}  // namespace generator
