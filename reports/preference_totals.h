#pragma once
// The totals of preferences: cell by cell, how many groups, rooms and
// teachers carry each mark (blank, "?", "!", "N"); how the classes of the
// chosen groups spread over mornings, afternoons and the extreme periods of
// each half; and, for each teacher, whether the teacher keeps fewer
// available cells than its share of them. Built from the data alone (marks,
// blocks or units, teacher conditions), no working timetable needed.
#include <array>
#include <cstdint>
#include <vector>

namespace reports {

constexpr int kTotalsRowKinds = 3;  // groups, rooms, teachers
constexpr int kTotalsMarks = 4;     // blank, "?", "!", "N"
constexpr int kTotalsDays = 7;
constexpr int kTotalsPeriods = 48;
constexpr int kTotalsViews = 3;     // afternoons, extremes of the morning, extremes of the afternoon
constexpr int kPlanViewBytes = 16;  // byte 2 x day + side of a view
constexpr int kSourceBlocks = 4;
constexpr int kSourceUnits = 6;

// The marks over the count columns of a day.
constexpr const char* kTotalsMarkHeads = " ?!N";

// Selection bit of the group and teacher marks.
constexpr std::uint8_t kTotalsChosen = 0x02;

// The half-day plan of one teacher: three views of 16 bytes. A byte is 1
// where the teacher has no blank cell (free anyway), 0 where it may teach
// and 2 where the plan keeps it free.
using TeacherHalfDayPlan = std::array<std::uint8_t, kTotalsViews * kPlanViewBytes>;
constexpr std::uint8_t kSlotFreeAnyway = 1;
constexpr std::uint8_t kSlotKeptFree = 2;

struct PreferenceSummary {
  std::array<int, 3> markAverages{};  // hundredths, for "?", "!", "N"
  std::array<int, 3> estimatedHours{};  // E0, E0 + 2, E0 + 4
  // P[0], P[1] morning and afternoon class hours (the afternoon from mixed
  // groups only); P[2], P[3] central and extreme hours of the morning;
  // P[4], P[5] of the afternoon.
  std::array<std::int64_t, 6> pairs{};
  std::array<int, 3> extremeLimits{};  // L[1], L[2]; L[0] unused
  std::array<int, kTotalsViews> belowShare{};  // B[0..2]
};

struct PreferenceTotals {
  // [row kind][mark][day][period].
  std::vector<std::uint16_t> grid;
  PreferenceSummary summary;
  // Per teacher: classes given to chosen groups that are mixed (0), free
  // only in the morning (1) or only in the afternoon (2); at most 255.
  std::vector<std::array<std::uint8_t, 3>> classCounts;
  std::vector<TeacherHalfDayPlan> plans;
  // Per teacher: bit v set when it keeps fewer available cells than its share in view v.
  std::vector<std::uint8_t> shareFlags;
  // The choices that survive a recomputation: groups and teachers
  // (kTotalsChosen), and the class source (kSourceBlocks or kSourceUnits).
  std::vector<std::uint8_t> groupMarks;
  std::vector<std::uint8_t> teacherMarks;
  int source = kSourceUnits;
  // Per group its free halves (FindFreeHalfDays), and whether some group
  // that is not multiple has free cells in both halves.
  std::vector<std::uint8_t> groupHalfDays;
  bool mixedGroups = false;

  int At(int kind, int mark, int day, int period) const {
    return grid[static_cast<std::size_t>(((kind * kTotalsMarks + mark) * kTotalsDays + day) * kTotalsPeriods + period)];
  }
};

PreferenceTotals& PreferenceTotalsState();

// The default choice: every group and teacher chosen, except fictitious
// groups, a group linked through units to an earlier chosen one, and a
// multiple group without a cell that asks for classes.
void ChooseDefaultTotalsElements();
// Rebuilds every figure from the choices and the source.
void ComputePreferenceTotals();
// The teacher's own available cells in each view (afternoons, extremes of
// the morning, extremes of the afternoon) after its half-day plan.
std::array<int, kTotalsViews> ComputeTeacherFreeShare(int teacher);
// 1 when the day has two halves and some group has free cells only in the afternoon.
int HasAfternoonOnlyGroup();
// 1 when some class cell has fewer teachers blank than groups blank.
int CellsShortOfTeachers();
// The rounded-up share of x in the second of a pair of hour counts; 0 when
// the pair holds no hour.
std::int64_t ShareOfPair(std::int64_t x, std::int64_t first, std::int64_t second);
// Frees the figures (the choices stay).
void FreePreferenceTotals();

}  // namespace reports
