/*
 * Closes the shifts of a day where the classes being placed would push a ring of teachers past its
 * limits on free mornings, free afternoons or full days. TestRingTotals takes the ring's present
 * totals, has RingLimit say which limits hold at the level and how strictly, and counts the
 * chain's teachers who would use up a free shift or complete a day. CountRingTotalsBroken looks at
 * all rings, and its counts decide whether a limit may be loosened outside a selection.
 */
#include "generator/teacher_ring_totals.h"

#include <algorithm>
#include <vector>

#include "generator/engine_tables.h"
#include "generator/level_rule.h"
#include "generator/record_layout.h"
#include "generator/ring_totals.h"
#include "generator/run_state.h"
#include "generator/teacher_rings.h"
#include "model/model.h"

namespace generator {
namespace {

constexpr int kRingCode = 'G';     // "BLiTo": the ring conditions
constexpr int kAlwaysByte = 184;   // teacher record: bits 5, 6, 7 always
constexpr int kRespectWord = 130;  // 130..132

bool InChain(const Evaluation& e, int teacher) {
  return std::any_of(e.teachers.begin(), e.teachers.end(), [&](const Evaluation::ChainTeacher& t) { return t.teacher == teacher; });
}

// The ring's limit i (0 free mornings, 1 free afternoons, 2 full days) at
// the level: -1 when it does not apply, else the limit loosened by `loosen`
// in the relaxed form.
int RingLimit(const Evaluation& e, int teacher, int i, int limit, int broken, int loosen) {
  // A limit with its bit set holds in full at every level and is never loosened.
  if (model::TeacherRecord(teacher)[kAlwaysByte] >> (5 + i) & 1) return limit;
  const int word = Word(kRespectWord + i);
  if (!Applies(e.level, word)) return -1;
  bool relaxed = e.level == 2 && word == 3;
  if (e.selection) {
    relaxed = relaxed || (e.level == 2 && word == 2);
  } else {
    // Outside a selection the level of the run decides, and the limit is loosened only while the
    // rings already breaking it number no more than the threshold.
    relaxed = relaxed || (word == 2 && Run().placingLevel == 2 && broken <= Run().ringTotalThreshold);
  }
  return relaxed ? limit + loosen : limit;
}

// Whether one of the ring's totals applies to the teacher at the level.
bool AnyTotalApplies(const Evaluation& e, int teacher) {
  const int always = model::TeacherRecord(teacher)[kAlwaysByte];
  for (int i = 0; i < 3; ++i) {
    if ((always >> (5 + i) & 1) || Applies(e.level, Word(kRespectWord + i))) return true;
  }
  return false;
}

}  // namespace

int CountRingTotalsBroken(std::array<int, 3>& totals) {
  // Cleared first, so each early return below leaves zeros, which RingLimit then takes as no ring
  // broken.
  totals = {0, 0, 0};
  if (model::IsTeacherConditionIgnored(kRingCode) != 0) return 1;
  if (Run().placingLevel != 2) return Run().placingLevel;
  if (Word(kRespectWord) != 2 && Word(kRespectWord + 1) != 2 && Word(kRespectWord + 2) != 2) return Word(kRespectWord + 2);
  const int teachers = model::ElementCountOfKind(model::kTeachers);
  std::vector<bool> visited(static_cast<std::size_t>(std::max(teachers, 0)), false);
  for (int t = 1; t < teachers; ++t) {
    if (visited[t]) continue;
    // Marks the whole ring, so it is counted once, with the limits read through the first of its
    // teachers met.
    ForEachRingTeacher(t, model::NextAccumulatedTeacher, [&](int r) { visited[r] = true; });
    const RingTotals ring = TeacherRingTotals(t);
    totals[0] += ring.freeMornings < ring.minFreeMornings ? 1 : 0;
    totals[1] += ring.freeAfternoons < ring.minFreeAfternoons ? 1 : 0;
    totals[2] += ring.fullDays > ring.maxFullDays ? 1 : 0;
  }
  return 0;
}

void TestRingTotals(Evaluation& e, const Evaluation::ChainTeacher& t, int day) {
  if (!AnyTotalApplies(e, t.teacher) || model::IsTeacherConditionIgnored(kRingCode) != 0) return;
  std::array<int, 3> broken{};
  // In a selection RingLimit does not look at these counts, so the walk over all teachers is
  // saved.
  if (!e.selection) CountRingTotalsBroken(broken);
  const RingTotals ring = TeacherRingTotals(t.teacher);
  const int shifts = model::DayTables().dayHalfCount;
  const int free[2] = {ring.freeMornings, ring.freeAfternoons};
  const int minimum[2] = {ring.minFreeMornings, ring.minFreeAfternoons};
  for (int s = 0; s < shifts; ++s) {
    const int limit = RingLimit(e, t.teacher, s, minimum[s], broken[s], -1);
    // A minimum of 0 loosened to -1 also ends here, just like a limit that does not apply.
    if (limit < 0) continue;
    int taking = 0;  // the chain's teachers that would take a free shift
    ForEachRingTeacher(t.teacher, model::NextAccumulatedTeacher,
                       [&](int r) { taking += InChain(e, r) && TeacherShiftClasses(r, day, s) == 0 ? 1 : 0; });
    // Each teacher counted takes one free shift from the ring. With 5 free and a limit of 4, one
    // teacher leaves 4 and passes, while two would leave 3 and close the shift.
    if (taking > 0 && free[s] < limit + taking) MarkPeriods(e, day, ShiftStart(s), ShiftEnd(s), kCodeImpossible);
  }
  if (shifts != 2) return;
  const int maximum = RingLimit(e, t.teacher, 2, ring.maxFullDays, broken[2], 1);
  if (maximum < 0) return;
  std::array<int, 2> completing{};  // per shift: the chain's teachers whose day that shift completes
  ForEachRingTeacher(t.teacher, model::NextAccumulatedTeacher, [&](int r) {
    if (!InChain(e, r)) return;
    // A teacher completes the day by a class in shift s only if that shift is still empty and the
    // other one is not.
    for (int s = 0; s < 2; ++s) completing[s] += TeacherShiftClasses(r, day, s) == 0 && TeacherShiftClasses(r, day, 1 - s) != 0 ? 1 : 0;
  });
  for (int s = 0; s < 2; ++s) {
    // With a maximum of 3 and 2 full days, two teachers completing theirs would make 4, so the
    // shift closes.
    if (completing[s] > 0 && maximum < ring.fullDays + completing[s]) MarkPeriods(e, day, ShiftStart(s), ShiftEnd(s), kCodeImpossible);
  }
}

}  // namespace generator
