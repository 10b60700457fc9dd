/*
 * Tests the limits that a ring of teachers keeps together. IsTeacherOverLimits compares the ring's
 * free mornings, free afternoons and full days first, then asks for both rules how many of its
 * teachers are free in their cells, stopping at the first limit broken.
 */
#include "generator/teacher_ring_limits.h"

#include <algorithm>

#include "generator/ring_free_cells.h"
#include "generator/ring_totals.h"
#include "generator/teacher_rings.h"
#include "model/model.h"

namespace generator {
namespace {

// Above anything the five-bit requirement can hold, so a week without days breaks no rule.
constexpr int kNoDays = 65535;
constexpr int kFreeRequiredByte = 150;  // 154 for the second rule: low 5 bits

int FreeTeachersOfRing(int teacher, int which, int day) {
  int free = 0;
  // Each teacher is tested in the cells of its own type, not in those of the teacher the walk
  // starts from.
  ForEachRingTeacher(teacher, model::NextAccumulatedTeacher,
                     [&](int t) { free += TeachesInCellType(t, RingCellType(t, which), day) ? 0 : 1; });
  return free;
}

}  // namespace

int MinRingTeachersFreeInBand(int teacher, int which) {
  const int days = model::DayCount();
  if (days <= 0) return kNoDays;
  if (!RingCountsPerDay(teacher, which)) return FreeTeachersOfRing(teacher, which, -1);
  // The worst day decides: 3, 1 and 2 free teachers give 1.
  int fewest = kNoDays;
  for (int d = 0; d < days; ++d) fewest = std::min(fewest, FreeTeachersOfRing(teacher, which, d));
  return fewest;
}

int GetTeacherBandFreeRequired(int teacher, int which) { return model::TeacherRecord(teacher)[kFreeRequiredByte + 4 * which] & 31; }

int IsTeacherOverLimits(int teacher) {
  const RingTotals ring = TeacherRingTotals(teacher);
  if (ring.freeMornings < GetTeacherRingMinimum(teacher, 0)) return 1;
  if (ring.freeAfternoons < GetTeacherRingMinimum(teacher, 1)) return 1;
  if (ring.fullDays > GetTeacherRingMaximum(teacher)) return 1;
  for (int which = 0; which < 2; ++which) {
    if (MinRingTeachersFreeInBand(teacher, which) < GetTeacherBandFreeRequired(teacher, which)) return 1;
  }
  return 0;
}

}  // namespace generator
