// The cells of every chosen group, of every room and of every chosen
// teacher counted by mark; the hours of the groups by half and by central
// or extreme period; the teachers' mark averages and estimated hours; and
// the half-day plan of each chosen teacher, which takes its kept-free cells
// out of the teachers' blank counts.
#include "reports/preference_totals.h"

#include <algorithm>
#include <climits>

#include "model/lists/free_half_days.h"
#include "model/model.h"
#include "reports/half_day_plan.h"
#include "reports/preference_shares.h"

namespace reports {
namespace {

constexpr int kGroupRow = 0;
constexpr int kRoomRow = 1;
constexpr int kTeacherRow = 2;
constexpr int kMixedHalves = model::kFreeMorning | model::kFreeAfternoon;

// Uses the same index as PreferenceTotals::At, but gives a writable counter. Days and periods take
// their fixed maximum, so teachers (2), blank (0), day 1, period 3 is ((2 * 4 + 0) * 7 + 1) * 48 +
// 3 = 2739 of 4032 counters. Nothing checks the range: the grid must have been assigned already,
// and the mark must stay within 0 to 3.
std::uint16_t& TotalAt(PreferenceTotals& s, int kind, int mark, int day, int period) {
  return s.grid[static_cast<std::size_t>(((kind * kTotalsMarks + mark) * kTotalsDays + day) * kTotalsPeriods + period)];
}

// Tests bit 0x02 alone, so 3 is chosen while 1 and 0 are not. An index outside the marks counts as
// not chosen.
bool Chosen(const std::vector<std::uint8_t>& marks, int element) {
  return element >= 0 && static_cast<std::size_t>(element) < marks.size() && (marks[static_cast<std::size_t>(element)] & kTotalsChosen) != 0;
}

bool Fictitious(int kind, int element) { return model::IsFictitiousElement(kind, element) != 0; }

// Calls visit(day, half, period) for every period of every half of every day.
template <typename Visit>
void ForEachHalfCell(Visit visit) {
  for (int d = 0; d < model::DayCount(); ++d) {
    for (int half = 0; half < model::DayTables().dayHalfCount; ++half) {
      for (int p = HalfFirstPeriod(half); p <= HalfLastPeriod(half); ++p) visit(d, half, p);
    }
  }
}

int Mark(int kind, int element, int day, int period) {
  // The cap counts a higher grid mark as "N" and keeps the index of TotalAt inside the four marks.
  return std::min(model::GetGridMark(model::AvailabilityGrid(model::ElementRecordAt(kind, element)), day, period), 3);
}

bool LaterInOrder(int group, int than) {
  // Compares positions in the list order, not element indexes. ComputePreferenceTotals adds groups
  // in this same order, so a later group is one whose cells have not been added yet.
  return model::OrderPositionOf(model::kGroups, group) > model::OrderPositionOf(model::kGroups, than);
}

bool Deselectable(const PreferenceTotals& s, int group, int than) {
  return LaterInOrder(group, than) && model::IsMultipleGroup(group) == 0 && Chosen(s.groupMarks, group);
}

// A group that shares its classes with one chosen after it: the later one
// leaves the choice (it stays offered).
void DeselectJoinedLaterGroup(PreferenceTotals& s, int group, const std::vector<std::uint8_t>& counts) {
  // Looks at the groups x whose count is at least the group's own, the group itself included. The
  // first joined group that can leave the choice does; failing that, the groups that
  // CountGroupsOnlyWith reports for the joined one are tried. Only later groups are touched, so no
  // cells already counted have to be taken back.
  const int groups = model::ElementCountOfKind(model::kGroups);
  for (int x = 0; x < groups; ++x) {
    if (counts[static_cast<std::size_t>(x)] < counts[static_cast<std::size_t>(group)]) continue;
    for (int slot = 0; slot < model::kGroupJoinedSlots; ++slot) {
      // Slots hold the index plus one, so an empty slot gives -1 and is skipped.
      const int j = model::GroupJoinedPlusOne(model::GroupRecord(x), slot) - 1;
      if (j < 0 || j >= groups) continue;
      if (Deselectable(s, j, group)) {
        // Writing 1 clears the chosen bit, and the group loop of ComputePreferenceTotals then
        // passes over this group. The mark belongs to the choices, so it outlasts this
        // computation.
        s.groupMarks[static_cast<std::size_t>(j)] = 1;
        return;
      }
      std::vector<std::uint8_t> sharing(static_cast<std::size_t>(groups), 0);
      if (model::CountGroupsOnlyWith(j, sharing.data()) <= 0) continue;
      for (int pos = model::OrderPositionOf(model::kGroups, group) + 1; pos < groups; ++pos) {
        const int y = model::ElementAtOrderPosition(model::kGroups, pos);
        if (y >= 0 && y < groups && sharing[static_cast<std::size_t>(y)] > 0 && Deselectable(s, y, group)) {
          s.groupMarks[static_cast<std::size_t>(y)] = 1;
          break;
        }
      }
      // The search ends at the first joined group with sharing groups, even when none of them
      // could be deselected.
      return;
    }
  }
}

// A shadow group's extreme cells do not count in the hours by position: a
// subgroup of another group, or a group always together with a larger one.
bool IsShadowGroup(PreferenceTotals& s, int group) {
  // Besides answering, this may change the choice: a group found not to be a shadow goes on to
  // DeselectJoinedLaterGroup. It must therefore run once per group, in list order, before the
  // later groups are tested with Chosen.
  const int groups = model::ElementCountOfKind(model::kGroups);
  if (model::FindGroupOfSubgroup(group) < groups) return true;
  std::vector<std::uint8_t> counts(static_cast<std::size_t>(groups), 0);
  if (model::CountGroupsInAllUnitsOf(group, counts.data()) <= 0) return false;
  const int own = counts[static_cast<std::size_t>(group)];
  for (int x = 0; x < groups; ++x) {
    // Only a strictly larger count makes a shadow. Two groups with equal counts are not shadows of
    // each other; that case is left to the deselection below.
    if (x != group && !Fictitious(model::kGroups, x) && model::IsMultipleGroup(x) == 0 && counts[static_cast<std::size_t>(x)] > own) {
      return true;
    }
  }
  DeselectJoinedLaterGroup(s, group, counts);
  return false;
}

struct Tally {
  std::int64_t groupHours = 0;  // S
  int teachers = 0;             // n
  std::array<std::int64_t, 3> markSums{};
};

// Needs groupHalfDays filled by MarkGroupHalfDays. A blank cell weighs 1, or the cell's class
// count for a multiple group with an extra record; a cell with another mark weighs 1.
void AddGroupCells(PreferenceTotals& s, Tally& tally, int group) {
  const bool shadow = IsShadowGroup(s, group);
  const bool mixed = s.groupHalfDays[static_cast<std::size_t>(group)] == kMixedHalves && model::IsMultipleGroup(group) == 0;
  const bool multiple = model::ExtraRecordOfMultipleGroup(model::kGroups, group) >= 0;
  auto& pairs = s.summary.pairs;
  ForEachHalfCell([&](int d, int half, int p) {
    const int m = Mark(model::kGroups, group, d, p);
    int w = 1;
    if (m == model::kMarkBlank) {
      if (multiple) w = model::GetGroupCellCount(group, d, p);
      // Added before the shadow test, so the hours behind the estimate include the extreme cells
      // that the pairs and the grid leave out.
      tally.groupHours += w;
      const bool extreme = PeriodExtremeCode(p) != 0;
      if (shadow && extreme) {
        w = 0;
      } else {
        if (half == 0 || mixed) pairs[static_cast<std::size_t>(half)] += w;
        // Pairs 2 to 5 hold central and extreme hours for each half: an extreme afternoon cell
        // goes to 2 + 2 * 1 + 1 = 5, a central morning cell to 2.
        pairs[static_cast<std::size_t>(2 + 2 * half + (extreme ? 1 : 0))] += w;
      }
    }
    TotalAt(s, kGroupRow, m, d, p) += static_cast<std::uint16_t>(w);
  });
}

void AddRoomCells(PreferenceTotals& s, int room) {
  ForEachHalfCell([&](int d, int, int p) { ++TotalAt(s, kRoomRow, Mark(model::kRooms, room, d, p), d, p); });
}

// Relies on ForEachHalfCell visiting a half's periods in ascending order: the first period resets
// the half's counters and the last one settles them.
void AddTeacherCells(PreferenceTotals& s, Tally& tally, int teacher) {
  std::array<int, 3> halfMarks{};
  bool blankInHalf = false;
  ForEachHalfCell([&](int d, int half, int p) {
    if (p == HalfFirstPeriod(half)) {
      halfMarks = {};
      blankInHalf = false;
    }
    const int m = Mark(model::kTeachers, teacher, d, p);
    ++TotalAt(s, kTeacherRow, m, d, p);
    if (m == model::kMarkBlank) {
      blankInHalf = true;
    } else {
      ++halfMarks[static_cast<std::size_t>(m - 1)];
    }
    // A half without a blank cell adds nothing to the averages. A half marked blank, "?", "?", "N"
    // adds 2, 0 and 1; the same half with "!" in place of the blank adds nothing.
    if (p == HalfLastPeriod(half) && blankInHalf) {
      for (std::size_t i = 0; i < 3; ++i) tally.markSums[i] += halfMarks[i];
    }
  });
  s.plans[static_cast<std::size_t>(teacher)] = BlankSlotPlan(teacher);
}

// Runs once all groups and teachers are tallied, and before the half-day plans, which use the
// limits. Without teachers the averages and hours stay 0 and the limits stay at twice the days.
void SetAveragesAndLimits(PreferenceTotals& s, const Tally& tally) {
  PreferenceSummary& sum = s.summary;
  const int twiceDays = 2 * model::DayCount();
  sum.extremeLimits = {0, twiceDays, twiceDays};
  const int n = tally.teachers;
  if (n <= 0) return;
  for (std::size_t i = 0; i < 3; ++i) sum.markAverages[i] = static_cast<int>(tally.markSums[i] * 100 / n);
  // Adding n / 2 rounds to the nearest hour: 100 hours over 8 teachers give (100 + 4) / 8 = 13.
  const int e0 = static_cast<int>((tally.groupHours + n / 2) / n);
  sum.estimatedHours = {e0, e0 + 2, e0 + 4};
  for (int w = 1; w <= 2; ++w) {
    const std::int64_t central = sum.pairs[static_cast<std::size_t>(2 * w)];
    const std::int64_t extreme = sum.pairs[static_cast<std::size_t>(2 * w + 1)];
    if (central + extreme == 0) continue;
    // The teacher's proportional part of the extreme hours plus 2, at most two slots a day. With 5
    // days, 18 hours, 60 central and 40 extreme: 18 * 40 / 100 + 2 = 9, under the cap of 10.
    sum.extremeLimits[static_cast<std::size_t>(w)] =
        static_cast<int>(std::min<std::int64_t>(twiceDays, e0 * extreme / (central + extreme) + 2));
  }
}

// The slack of a slot: teachers blank less groups blank, the least over the
// half (view 0) or at the extreme period (views 1 and 2).
int SlotSlack(const PreferenceTotals& s, int view, int day, int side) {
  // The slack goes negative where groups outnumber teachers. The teachers' counts already lack the
  // cells kept free for teachers planned earlier.
  auto slack = [&](int p) { return s.At(kTeacherRow, 0, day, p) - s.At(kGroupRow, 0, day, p); };
  if (view > 0) return slack(side == 0 ? HalfFirstPeriod(view - 1) : HalfLastPeriod(view - 1));
  int least = INT_MAX;
  for (int p = HalfFirstPeriod(side); p <= HalfLastPeriod(side); ++p) least = std::min(least, slack(p));
  return least == INT_MAX ? 0 : least;
}

// The cells of a slot kept free: the teachers blank count drops there where
// the teacher is blank.
void LowerKeptFreeCells(PreferenceTotals& s, const TeacherHalfDayPlan& plan, int teacher, int view) {
  for (int d = 0; d < model::DayCount(); ++d) {
    for (int h = 0; h < 2; ++h) {
      // The plan byte is view * 16 + 2 * day + side, so view 2, day 3, side 1 is byte 39.
      if (plan[static_cast<std::size_t>(view * kPlanViewBytes + 2 * d + h)] != kSlotKeptFree) continue;
      const int half = view == 0 ? h : view - 1;
      for (int p = HalfFirstPeriod(half); p <= HalfLastPeriod(half); ++p) {
        // In the extreme views only one end of the half is lowered: side 0 takes periods with code
        // 1, side 1 those with code 2.
        if (view > 0 && PeriodExtremeCode(p) != h + 1) continue;
        if (Mark(model::kTeachers, teacher, d, p) != model::kMarkBlank) continue;
        std::uint16_t& blank = TotalAt(s, kTeacherRow, 0, d, p);
        // The counter is unsigned, so lowering it from 0 would wrap to 65535.
        if (blank > 0) --blank;
      }
    }
  }
}

// Plans one teacher view by view. Slack is measured afresh for each view because
// LowerKeptFreeCells has just changed the counts; for the same reason, the order in which teachers
// are planned affects the result.
void PlanTeacherHalves(PreferenceTotals& s, int teacher) {
  TeacherHalfDayPlan& plan = s.plans[static_cast<std::size_t>(teacher)];
  const int days = model::DayCount();
  KeptFreeHalves view0{};
  for (int view = 0; view <= model::DayTables().dayHalfCount; ++view) {
    std::vector<int> order(static_cast<std::size_t>(2 * days));
    std::vector<int> slack(order.size());
    for (int slot = 0; slot < 2 * days; ++slot) {
      order[static_cast<std::size_t>(slot)] = slot;
      // Slots run through all days of side 0, then all days of side 1: with 5 days, slot 7 is day
      // 2, side 1.
      slack[static_cast<std::size_t>(slot)] = SlotSlack(s, view, slot % days, slot / days);
    }
    SortSlotsByLargestKey(order, slack);
    // View 0 has no extreme limit and passes -1. Its kept halves are then handed to the later
    // views.
    const int limit = view > 0 ? s.summary.extremeLimits[static_cast<std::size_t>(view)] : -1;
    const KeptFreeHalves kept = PlanTeacherView(plan, view, TeacherViewConditions(teacher, view), order, view0, limit);
    if (view == 0) view0 = kept;
    LowerKeptFreeCells(s, plan, teacher, view);
  }
}

// Must precede AddGroupCells, which reads these bits to decide whether afternoon hours enter the
// first pair.
void MarkGroupHalfDays(PreferenceTotals& s) {
  const int groups = model::ElementCountOfKind(model::kGroups);
  s.groupHalfDays.assign(static_cast<std::size_t>(groups), 0);
  s.mixedGroups = false;
  for (int g = 0; g < groups; ++g) {
    if (Fictitious(model::kGroups, g)) continue;
    const int bits = model::FindFreeHalfDays(model::kGroups, g) & 7;
    s.groupHalfDays[static_cast<std::size_t>(g)] = static_cast<std::uint8_t>(bits);
    s.mixedGroups = s.mixedGroups || (bits == kMixedHalves && model::IsMultipleGroup(g) == 0);
  }
}

// The choices fit the element counts (an element added since is left out).
void FitChoices(PreferenceTotals& s) {
  // Added elements get 0, so they are not chosen; marks beyond a shrunken count are dropped.
  s.groupMarks.resize(static_cast<std::size_t>(model::ElementCountOfKind(model::kGroups)), 0);
  s.teacherMarks.resize(static_cast<std::size_t>(model::ElementCountOfKind(model::kTeachers)), 0);
}

bool HasCountedCell(int group) {
  for (int d = 0; d < model::DayCount(); ++d) {
    for (int p = 0; p < model::PeriodsPerDay(); ++p) {
      if (model::GetGroupCellCount(group, d, p) > 0) return true;
    }
  }
  return false;
}

}  // namespace

PreferenceTotals& PreferenceTotalsState() {
  // One instance serves the whole program. The choices and figures live in it together, so a
  // reference stays valid across recomputations, but its vectors may reallocate.
  static PreferenceTotals state;
  return state;
}

void ChooseDefaultTotalsElements() {
  PreferenceTotals& s = PreferenceTotalsState();
  const int groups = model::ElementCountOfKind(model::kGroups);
  s.groupMarks.assign(static_cast<std::size_t>(groups), 3);
  s.teacherMarks.assign(static_cast<std::size_t>(model::ElementCountOfKind(model::kTeachers)), 3);
  for (int g = 0; g < groups; ++g) {
    bool leave = Fictitious(model::kGroups, g);
    if (!leave && model::IsMultipleGroup(g) == 0) {
      // Only earlier groups still in the choice can push this one out. If 0 is linked to 1 and 1
      // to 2, but 0 not to 2, then 1 leaves and 2 stays.
      for (int e = 0; e < g && !leave; ++e) leave = s.groupMarks[static_cast<std::size_t>(e)] != 0 && model::GroupsLinkedByUnits(e, g) != 0;
    } else if (!leave) {
      leave = model::ExtraRecordOfMultipleGroup(model::kGroups, g) >= 0 && !HasCountedCell(g);
    }
    if (leave) s.groupMarks[static_cast<std::size_t>(g)] = 0;
  }
}

// The order matters: group halves first, then the cell counts, then averages and limits, then the
// plans, which lower the teachers' blank counts. Class counts and share flags follow the plans.
void ComputePreferenceTotals() {
  PreferenceTotals& s = PreferenceTotalsState();
  FitChoices(s);
  const std::size_t teachers = static_cast<std::size_t>(model::ElementCountOfKind(model::kTeachers));
  s.grid.assign(static_cast<std::size_t>(kTotalsRowKinds * kTotalsMarks * kTotalsDays * kTotalsPeriods), 0);
  s.summary = PreferenceSummary{};
  s.classCounts.assign(teachers, {});
  TeacherHalfDayPlan allFree;
  // Teachers that are not chosen keep this plan, with every slot free anyway.
  allFree.fill(kSlotFreeAnyway);
  s.plans.assign(teachers, allFree);
  s.shareFlags.assign(teachers, 0);
  MarkGroupHalfDays(s);
  Tally tally;
  const int groups = model::ElementCountOfKind(model::kGroups);
  for (int pos = 0; pos < groups; ++pos) {
    const int g = model::ElementAtOrderPosition(model::kGroups, pos);
    if (g >= 0 && g < groups && !Fictitious(model::kGroups, g) && Chosen(s.groupMarks, g)) AddGroupCells(s, tally, g);
  }
  const int rooms = model::ElementCountOfKind(model::kRooms);
  // Rooms and teachers start at 1, both by position and by index; element 0 is not counted.
  for (int pos = 1; pos < rooms; ++pos) {
    const int r = model::ElementAtOrderPosition(model::kRooms, pos);
    if (r > 0 && r < rooms && !Fictitious(model::kRooms, r)) AddRoomCells(s, r);
  }
  for (std::size_t pos = 1; pos < teachers; ++pos) {
    const int t = model::ElementAtOrderPosition(model::kTeachers, static_cast<int>(pos));
    if (t <= 0 || static_cast<std::size_t>(t) >= teachers || Fictitious(model::kTeachers, t) || !Chosen(s.teacherMarks, t)) continue;
    ++tally.teachers;
    AddTeacherCells(s, tally, t);
  }
  SetAveragesAndLimits(s, tally);
  // A second pass is needed because each plan weighs the complete totals of groups and teachers.
  for (std::size_t t = 1; t < teachers; ++t) {
    if (!Fictitious(model::kTeachers, static_cast<int>(t)) && Chosen(s.teacherMarks, static_cast<int>(t))) {
      PlanTeacherHalves(s, static_cast<int>(t));
    }
  }
  CountTeacherClassesByGroupKind(s);
  FlagTeachersBelowShare(s);
}

// Looks at all groups, chosen or not, and needs no computed totals.
int HasAfternoonOnlyGroup() {
  if (model::DayTables().dayHalfCount != 2) return 0;
  const int groups = model::ElementCountOfKind(model::kGroups);
  for (int g = 0; g < groups; ++g) {
    if (model::FindFreeHalfDays(model::kGroups, g) == model::kFreeAfternoon) return 1;
  }
  return 0;
}

int CellsShortOfTeachers() {
  const PreferenceTotals& s = PreferenceTotalsState();
  if (s.grid.empty()) return 0;
  for (int d = 0; d < model::DayCount(); ++d) {
    for (int p = 0; p < model::PeriodsPerDay(); ++p) {
      // The teachers' count is the one left after the plans: 5 blank teachers for 5 groups become
      // short once one of them is kept free there.
      if (!model::IsNoClassCell(d, p) && s.At(kTeacherRow, 0, d, p) < s.At(kGroupRow, 0, d, p)) return 1;
    }
  }
  return 0;
}

void FreePreferenceTotals() {
  PreferenceTotals& s = PreferenceTotalsState();
  // The empty grid is the sign that no figures exist; CellsShortOfTeachers and
  // PrintPreferenceTotals both test for it.
  s.grid.clear();
  s.summary = PreferenceSummary{};
  s.classCounts.clear();
  s.plans.clear();
  s.shareFlags.clear();
}

}  // namespace reports
