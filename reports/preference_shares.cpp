/*
 * Works out whether each teacher gets a fair share of the free time that the group timetable
 * allows. CountTeacherClassesByGroupKind first counts each chosen teacher's classes by the kind of
 * their groups, and the other functions read those counts. ComputeTeacherFreeShare plans the
 * halves a teacher keeps free and counts, for each view, the blank marks that remain.
 * FlagTeachersBelowShare compares these values with shares derived from the summary's pairs and
 * records the shortfalls. All of them work on the shared totals state, whose tables must be sized
 * and whose pairs must be filled beforehand.
 */
#include "reports/preference_shares.h"

#include <algorithm>

#include "model/lists/free_half_days.h"
#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "reports/half_day_plan.h"

namespace reports {
namespace {

constexpr int kMixedKind = 0;
constexpr int kAfternoonKind = 2;
constexpr int kMaxClassCount = 255;

// The kind of the entry's class: that of the first chosen group of its
// group list whose free halves are one of them (or both while mixed groups
// exist); -1 when none.
int EntryGroupKind(const PreferenceTotals& s, model::ConstWords entry) {
  const std::uint8_t* end = model::ListTableEnd(entry);
  const int groups = static_cast<int>(s.groupHalfDays.size());
  for (model::ConstWords g = model::FirstEntryWithGroups(const_cast<model::Words>(entry)); model::BoundedWord(g, end) != model::kEndWord;
       g += model::kWordBytes) {
    const int group = services::ReadU16(g);
    // The group number is checked against the table before it is used as an index; unknown and
    // unchosen groups are passed over.
    if (group >= groups || (s.groupMarks[static_cast<std::size_t>(group)] & kTotalsChosen) == 0) continue;
    const int bits = s.groupHalfDays[static_cast<std::size_t>(group)];
    // The bit itself is returned as the kind and later indexes a three-element count, so the two
    // bits must be 1 and 2, next to the mixed kind 0.
    if (bits == model::kFreeMorning || bits == model::kFreeAfternoon) return bits;
    // When there are no mixed groups, a group with both halves free decides nothing and the search
    // goes on to the next.
    if (bits == (model::kFreeMorning | model::kFreeAfternoon) && s.mixedGroups) return kMixedKind;
  }
  return -1;
}

void CountRecord(PreferenceTotals& s, model::ConstWords entries) {
  model::ForEachEntry(entries, [&](model::ConstWords e, const model::UnpackedUnitEntry& u) {
    const int kind = EntryGroupKind(s, e);
    const int t = u.teacher;
    if (kind < 0 || t <= 0 || static_cast<std::size_t>(t) >= s.classCounts.size() ||
        (s.teacherMarks[static_cast<std::size_t>(t)] & kTotalsChosen) == 0) {
      return true;
    }
    // A block entry counts with the sum of its subject's format, a unit entry as one class.
    const int weight = s.source == kSourceBlocks ? model::SumSubjectFormat(u.subject) : 1;
    std::uint8_t& count = s.classCounts[static_cast<std::size_t>(t)][static_cast<std::size_t>(kind)];
    // The counter is one byte, so it stops at 255: 250 + 10 stays at 255 instead of wrapping to 4.
    count = static_cast<std::uint8_t>(std::min(count + weight, kMaxClassCount));
    return true;
  });
}

// Which slots of the first view to give up first: mornings before
// afternoons, and among those the days with fewer blank afternoon periods.
std::vector<int> FreeShareOrder(const std::array<int, kTotalsDays>& afternoons) {
  const int days = model::DayCount();
  // Slots hold all the mornings first, then all the afternoons: with 5 days, slot 7 is the
  // afternoon of day 2.
  std::vector<int> order(static_cast<std::size_t>(2 * days));
  std::vector<int> key(order.size());
  for (int slot = 0; slot < 2 * days; ++slot) {
    order[static_cast<std::size_t>(slot)] = slot;
    // Largest first: the morning, then fewer blank afternoon periods.
    key[static_cast<std::size_t>(slot)] = (1 - slot / days) * 1000 - afternoons[static_cast<std::size_t>(slot % days)];
  }
  SortSlotsByLargestKey(order, key);
  return order;
}

// The first view's conditions: at most the days as complete days, and the
// days left over shared between free mornings and free afternoons by the
// teacher's morning and afternoon classes.
void ShareFreeHalves(std::array<int, 3>& r, const std::array<std::uint8_t, 3>& c, const PreferenceSummary& sum) {
  const int days = model::DayCount();
  r[0] = std::min(r[0], days);
  const int left = days - r[0] - r[1] - r[2];
  // Nothing is shared when the conditions already use up the days or the teacher has no afternoon
  // classes; r[1] and r[2] then stay as they were.
  if (left <= 0 || c[kAfternoonKind] == 0) return;
  const std::int64_t total = sum.pairs[0] + sum.pairs[1];
  // The part of the mixed classes taken off x, in proportion to the second pair value and rounded
  // to the nearest: 5 mixed classes with pairs 3 and 2 give (10 + 2) / 5 = 2.
  const std::int64_t t0 = total < 1 ? 0 : (c[kMixedKind] * sum.pairs[1] + total / 2) / total;
  const std::int64_t x = c[0] + c[1] - t0;
  const std::int64_t y = c[kAfternoonKind];
  // Guards the division below, whose divisor is x + y.
  if (x < 0 || x + y <= 0) return;
  // Rounded to the nearest, with r[1] taking the rest so that the two add up to left: x = 6, y = 4
  // and left = 3 give (18 + 5) / 10 = 2, leaving 1.
  r[2] = static_cast<int>((x * left + (x + y) / 2) / (x + y));
  r[1] = left - r[2];
}

}  // namespace

// The second value's part of x, rounded up: 5 with 2 and 1 gives (5 + 2) / 3 = 2. An empty pair
// gives 0 instead of dividing by zero.
std::int64_t ShareOfPair(std::int64_t x, std::int64_t first, std::int64_t second) {
  const std::int64_t total = first + second;
  return total == 0 ? 0 : (x * second + total - 1) / total;
}

// Adds to the counts already there, so they must be cleared before a new run. Records are numbered
// from 1, and invalid units are left out.
void CountTeacherClassesByGroupKind(PreferenceTotals& s) {
  if (s.source == kSourceBlocks) {
    for (int b = 1; b <= model::BlockCount(); ++b) CountRecord(s, model::EntriesOfUnitOrBlock(b, kSourceBlocks));
    return;
  }
  for (int u = 1; u <= model::UnitCount(); ++u) {
    if (model::IsUnitInvalid(u) == 0) CountRecord(s, model::EntriesOfUnitOrBlock(u, kSourceUnits));
  }
}

std::array<int, kTotalsViews> ComputeTeacherFreeShare(int teacher) {
  const PreferenceTotals& s = PreferenceTotalsState();
  const int days = model::DayCount();
  TeacherHalfDayPlan plan = BlankSlotPlan(teacher);
  std::array<int, kTotalsDays> afternoons{};
  const std::uint8_t* grid = model::AvailabilityGrid(model::TeacherRecord(teacher));
  for (int d = 0; d < days; ++d) {
    // Each comparison adds 1 or 0, giving the blank afternoon periods of each day.
    for (int p = HalfFirstPeriod(1); p <= HalfLastPeriod(1); ++p) afternoons[static_cast<std::size_t>(d)] += model::GetGridMark(grid, d, p) == model::kMarkBlank;
  }
  const std::array<std::uint8_t, 3> c =
      static_cast<std::size_t>(teacher) < s.classCounts.size() ? s.classCounts[static_cast<std::size_t>(teacher)] : std::array<std::uint8_t, 3>{};
  KeptFreeHalves view0{};
  // View 0 must come first: the halves it keeps are handed to the later views, and only it shares
  // out the left-over days and uses the special order.
  for (int view = 0; view <= model::DayTables().dayHalfCount; ++view) {
    std::array<int, 3> r = TeacherViewConditions(teacher, view);
    std::vector<int> order(static_cast<std::size_t>(2 * days));
    for (int slot = 0; slot < 2 * days; ++slot) order[static_cast<std::size_t>(slot)] = slot;
    if (view == 0) {
      ShareFreeHalves(r, c, s.summary);
      order = FreeShareOrder(afternoons);
    }
    const KeptFreeHalves kept = PlanTeacherView(plan, view, r, order, view0, -1);
    if (view == 0) view0 = kept;
  }
  std::array<int, kTotalsViews> values{};
  for (int d = 0; d < days; ++d) {
    for (int h = 0; h < 2; ++h) {
      if (PlanByte(plan, 0, d, h) == 0) continue;
      // A half freed in view 0 is marked at both ends in that half's own view, so that it is not
      // planned as a separate gain there. This has to precede the view loop for the same day.
      PlanByte(plan, h + 1, d, 0) = kSlotFreeAnyway;
      PlanByte(plan, h + 1, d, 1) = kSlotFreeAnyway;
    }
    // View 0 counts the blank afternoon periods of the days whose afternoon was not freed.
    if (PlanByte(plan, 0, d, 1) == 0) values[0] += afternoons[static_cast<std::size_t>(d)];
    for (int view = 1; view < kTotalsViews; ++view) {
      for (int h = 0; h < 2; ++h) {
        if (PlanByte(plan, view, d, h) != 0) continue;
        // From view 1 on, h selects an end of the half, not a half: in view 2, h = 0 is the
        // afternoon's first period and h = 1 its last.
        const int p = h == 0 ? HalfFirstPeriod(view - 1) : HalfLastPeriod(view - 1);
        values[static_cast<std::size_t>(view)] += model::GetGridMark(grid, d, p) == model::kMarkBlank;
      }
    }
  }
  return values;
}

void FlagTeachersBelowShare(PreferenceTotals& s) {
  PreferenceSummary& sum = s.summary;
  const auto& P = sum.pairs;
  const bool afternoonOnly = HasAfternoonOnlyGroup() != 0;
  for (std::size_t t = 1; t < s.classCounts.size(); ++t) {
    const std::array<int, kTotalsViews> v = ComputeTeacherFreeShare(static_cast<int>(t));
    const std::array<std::uint8_t, 3>& c = s.classCounts[t];
    std::uint8_t flags = 0;
    // Sets the view's bit and adds to its tally; equalling the share is enough to pass. The
    // tallies are not reset here, so they must start at zero.
    auto below = [&](int view, std::int64_t share) {
      if (v[static_cast<std::size_t>(view)] >= share) return;
      flags |= static_cast<std::uint8_t>(1 << view);
      ++sum.belowShare[static_cast<std::size_t>(view)];
    };
    std::int64_t s0 = 0;
    if (s.mixedGroups) {
      // s0 also shifts classes between the next two tests: counts 4, 6 and 2 with pairs 2 and 1
      // give s0 = 2, so view 1 uses 8 and view 2 uses 4, which still add up to 12. Without mixed
      // groups it stays 0.
      s0 = ShareOfPair(c[0] + c[2], P[0], P[1]);
      below(0, s0);
    }
    below(1, ShareOfPair(c[0] + c[1] - s0, P[2], P[3]));
    if (afternoonOnly && c[kAfternoonKind] > 0) below(2, ShareOfPair(c[kAfternoonKind] + s0, P[4], P[5]));
    s.shareFlags[t] = flags;
  }
}

}  // namespace reports
