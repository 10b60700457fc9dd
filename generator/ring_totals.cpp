/*
 * Adds up a teacher ring's half-day counts in one walk and reads the limits from its
 * lowest-numbered member, so the answer does not depend on which teacher of the ring is asked.
 */
#include "generator/ring_totals.h"

#include <algorithm>

#include "generator/engine_tables.h"
#include "generator/record_layout.h"
#include "generator/teacher_rings.h"
#include "model/model.h"

namespace generator {
namespace {

constexpr int kMinFreeMorningsByte = 188;  // 189 afternoons
constexpr int kMaxFullDaysByte = 190;

}  // namespace

RingTotals TeacherRingTotals(int teacher) {
  RingTotals totals;
  const model::BaseTables& b = Base();
  int first = teacher;
  int members = 0;
  ForEachRingTeacher(teacher, model::NextAccumulatedTeacher, [&](int member) {
    totals.fullDays += b.teacherFullHalfDays[0][member];
    // Each teacher has 16 bytes here, with the afternoons right after the mornings.
    totals.freeMornings += b.teacherHalfDayCounts[0][16 * member + kFreeDaysByte];
    totals.freeAfternoons += b.teacherHalfDayCounts[0][16 * member + kFreeDaysByte + 1];
    first = std::min(first, member);
    ++members;
  });
  // The teacher counts itself, so one alone gives 1: no ring, and the totals are its own.
  totals.ring = members > 1;
  totals.minFreeMornings = GetTeacherRingMinimum(first, 0);
  totals.minFreeAfternoons = GetTeacherRingMinimum(first, 1);
  totals.maxFullDays = GetTeacherRingMaximum(first);
  return totals;
}

int SumTeacherRingDayCount(int teacher, int which) {
  const RingTotals totals = TeacherRingTotals(teacher);
  return which == 0 ? totals.freeMornings : totals.freeAfternoons;
}

int SumTeacherRingValue(int teacher) { return TeacherRingTotals(teacher).fullDays; }

// Reads the given teacher's own record; to get the ring's limit, pass its first teacher, as
// TeacherRingTotals does.
int GetTeacherRingMinimum(int teacher, int which) { return model::TeacherRecord(teacher)[kMinFreeMorningsByte + which]; }

int GetTeacherRingMaximum(int teacher) { return model::TeacherRecord(teacher)[kMaxFullDaysByte]; }

}  // namespace generator
