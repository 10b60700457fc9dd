#pragma once
// The half-day plan of a teacher: which halves of the days (view 0) and
// which extreme periods of the morning (view 1) and of the afternoon (view
// 2) the teacher's conditions want free, chosen among the slots where the
// teacher may teach. A slot is (day, side): side 0 the morning or the first
// extreme, side 1 the afternoon or the last extreme; slot index side x days
// + day.
#include <array>
#include <vector>

#include "reports/preference_totals.h"

namespace reports {

inline std::uint8_t& PlanByte(TeacherHalfDayPlan& plan, int view, int day, int side) {
  return plan[static_cast<std::size_t>(view * kPlanViewBytes + 2 * day + side)];
}

// 1 for the first period of its half, 2 for the last, 0 for a central one.
int PeriodExtremeCode(int period);
// The first and last period of half 0 (morning) or 1 (afternoon); last
// below first when the day has no such half.
int HalfFirstPeriod(int half);
int HalfLastPeriod(int half);

// Every slot 1, then 0 in view 0 for each half with a blank cell of the
// teacher and in the extreme view for each blank extreme period.
TeacherHalfDayPlan BlankSlotPlan(int teacher);

// The three conditions of a view: the most complete days (or days with both
// extremes), then the free halves (or free extremes) wanted on each side.
std::array<int, 3> TeacherViewConditions(int teacher, int view);

// How many mornings (0) and afternoons (1) the two passes of view 0 kept free.
using KeptFreeHalves = std::array<int, 2>;

// Plans one view in the order of the slots: keeps free what the wanted free
// sides still need (first on days with both sides open, then on any), then
// days until at most r[0] are complete, then (extremeLimit not negative)
// slots until at most extremeLimit stay open. Views 1 and 2 leave alone the
// days whose half is not open in view 0 and count the halves view 0 kept
// free as sides already free.
KeptFreeHalves PlanTeacherView(TeacherHalfDayPlan& plan, int view, const std::array<int, 3>& r,
                               const std::vector<int>& order, const KeptFreeHalves& view0, int extremeLimit);

// Moves into each position from the first the first slot of the largest key
// among those from that position on.
void SortSlotsByLargestKey(std::vector<int>& order, const std::vector<int>& key);

}  // namespace reports
