/*
 * Works out which half days and extreme periods a teacher's conditions keep free. BlankSlotPlan
 * marks the slots where teaching is possible, TeacherViewConditions reads what is wanted, and
 * SortSlotsByLargestKey puts the slots in order of preference. PlanTeacherView then closes open
 * slots in that order. View 0 must be planned before views 1 and 2, which read its bytes in the
 * plan and take its result as `view0`.
 */
#include "reports/half_day_plan.h"

#include <algorithm>

#include "model/model.h"

namespace reports {
namespace {

constexpr int kConditionBase = 147;  // teacher record: three bytes per view, top 3 bits
constexpr int kConditionShift = 5;

bool BothSidesOpen(TeacherHalfDayPlan& plan, int view, int day) {
  return PlanByte(plan, view, day, 0) == 0 && PlanByte(plan, view, day, 1) == 0;
}

}  // namespace

int HalfFirstPeriod(int half) { return model::DayTables().dayHalfRanges[static_cast<std::size_t>(2 * half)]; }

int HalfLastPeriod(int half) {
  const model::DerivedDayTables& t = model::DayTables();
  // For a missing half the last period is one below the first, so a loop from first to last runs
  // no times.
  return half < t.dayHalfCount ? t.dayHalfRanges[static_cast<std::size_t>(2 * half + 1)] : HalfFirstPeriod(half) - 1;
}

int PeriodExtremeCode(int period) {
  const model::DerivedDayTables& t = model::DayTables();
  const int half = t.dayHalfCount == 2 && period >= HalfFirstPeriod(1) ? 1 : 0;
  // The first period is tested first, so a half of a single period gives 1 and not 2. With halves
  // 0 to 5 and 6 to 11, period 6 gives 1, 11 gives 2 and 3 gives 0.
  if (period == HalfFirstPeriod(half)) return 1;
  return period == HalfLastPeriod(half) ? 2 : 0;
}

TeacherHalfDayPlan BlankSlotPlan(int teacher) {
  TeacherHalfDayPlan plan;
  plan.fill(kSlotFreeAnyway);
  const std::uint8_t* grid = model::AvailabilityGrid(model::TeacherRecord(teacher));
  const int halves = model::DayTables().dayHalfCount;
  for (int d = 0; d < model::DayCount(); ++d) {
    for (int half = 0; half < halves; ++half) {
      for (int p = HalfFirstPeriod(half); p <= HalfLastPeriod(half); ++p) {
        if (model::GetGridMark(grid, d, p) != model::kMarkBlank) continue;
        PlanByte(plan, 0, d, half) = 0;
        const int code = PeriodExtremeCode(p);
        // Views 1 and 2 belong to halves 0 and 1, and codes 1 and 2 to sides 0 and 1: a blank last
        // period of the afternoon opens view 2, side 1.
        if (code > 0) PlanByte(plan, half + 1, d, code - 1) = 0;
      }
    }
  }
  return plan;
}

std::array<int, 3> TeacherViewConditions(int teacher, int view) {
  const model::ConstRecord record = model::TeacherRecord(teacher);
  std::array<int, 3> r{};
  for (int i = 0; i < 3; ++i) r[static_cast<std::size_t>(i)] = record[kConditionBase + 3 * view + i] >> kConditionShift;
  return r;
}

void SortSlotsByLargestKey(std::vector<int>& order, const std::vector<int>& key) {
  for (std::size_t i = 0; i < order.size(); ++i) {
    std::size_t best = i;
    for (std::size_t j = i + 1; j < order.size(); ++j) {
      // Keys are looked up by slot, not by position. The swap can reorder equal keys: slots 0, 1,
      // 2 with keys 3, 3, 5 end as 2, 1, 0.
      if (key[static_cast<std::size_t>(order[j])] > key[static_cast<std::size_t>(order[best])]) best = j;
    }
    std::swap(order[i], order[best]);
  }
}

KeptFreeHalves PlanTeacherView(TeacherHalfDayPlan& plan, int view, const std::array<int, 3>& r,
                               const std::vector<int>& order, const KeptFreeHalves& view0, int extremeLimit) {
  const int days = model::DayCount();
  const int held = view > 0 ? view0[static_cast<std::size_t>(view - 1)] : 0;
  auto halfOpen = [&](int day) { return view == 0 || PlanByte(plan, 0, day, view - 1) == 0; };
  std::array<int, 2> need{};
  for (int h = 0; h < 2; ++h) {
    int freeAnyway = 0;
    for (int d = 0; d < days; ++d) freeAnyway += PlanByte(plan, view, d, h) == kSlotFreeAnyway;
    // Three free mornings wanted with one free anyway leaves two to find. A result of zero or less
    // closes nothing.
    need[static_cast<std::size_t>(h)] = r[static_cast<std::size_t>(1 + h)] - freeAnyway - held;
  }
  KeptFreeHalves kept{};
  // Days with both sides open go first, because closing one side there also leaves one complete
  // day fewer.
  for (const bool bothOpen : {true, false}) {
    for (const int slot : order) {
      const int d = slot % days;
      const int h = slot / days;
      if (need[static_cast<std::size_t>(h)] <= 0 || PlanByte(plan, view, d, h) != 0 || !halfOpen(d)) continue;
      if (bothOpen && !BothSidesOpen(plan, view, d)) continue;
      PlanByte(plan, view, d, h) = kSlotKeptFree;
      --need[static_cast<std::size_t>(h)];
      if (view == 0) ++kept[static_cast<std::size_t>(h)];
    }
  }
  int complete = -held;
  for (int d = 0; d < days; ++d) complete += BothSidesOpen(plan, view, d);
  for (const int slot : order) {
    // With 5 complete days and at most 3 allowed, two more days lose a side, the one that comes
    // first in the order.
    if (complete <= r[0]) break;
    const int d = slot % days;
    if (!BothSidesOpen(plan, view, d)) continue;
    PlanByte(plan, view, d, slot / days) = kSlotKeptFree;
    --complete;
  }
  if (extremeLimit < 0) return kept;
  int open = 0;
  // Counts what is still open after the steps above: 7 open slots with a limit of 5 close the
  // first two in the order.
  for (const int slot : order) open += PlanByte(plan, view, slot % days, slot / days) == 0 && halfOpen(slot % days);
  for (const int slot : order) {
    if (open <= extremeLimit) break;
    const int d = slot % days;
    std::uint8_t& b = PlanByte(plan, view, d, slot / days);
    if (b != 0 || !halfOpen(d)) continue;
    b = kSlotKeptFree;
    --open;
  }
  return kept;
}

}  // namespace reports
