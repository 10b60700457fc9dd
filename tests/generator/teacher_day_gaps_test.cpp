// The gaps of a teacher per day: free periods between classes of a shift,
// under the hours conditions and the teacher's own conditions.
#include <array>
#include <vector>

#include "generator/pending_units.h"
#include "generator/teacher_day_gaps.h"
#include "tests/generator/condition_week.h"

using namespace model;
using generator::CountTeacherDayGaps;

namespace {

constexpr int kWord35 = 70;    // MxCS considered
constexpr int kWord105 = 210;  // MxP1 "Disminuir:"
constexpr int kWord121 = 242;  // MxP1 "Respetar:"
constexpr int kWord63 = 126;   // the teacher sets of non-simultaneous periods in use
constexpr int kSecondTeacherSet = 52;  // the first entry of set 5 in a period's row

// Classes on day 0 at 0, 1, 3, 4, 6, 7, 9 of one shift of ten periods.
const std::vector<condition_test::Class> kSevenClasses = {{0, 0}, {0, 1}, {0, 3}, {0, 4}, {0, 6}, {0, 7}, {0, 9}};

// Periods 2, 5 and 8 are the hours of MxP1, respected, with "Disminuir:" 5
// and the teacher's maximum given.
template <int Maximum>
void PartialMaximumOverTheGaps(int teacher) {
  for (int p : {2, 5, 8}) Parameters()[kPeriodValuesOffset + p] = 0x01;
  SetParameterWord(kWord121, 3);
  SetParameterWord(kWord105, 5);
  TeacherRecord(teacher)[197] = Maximum;
}

// Periods 2 and 5 tied in teacher set 5, which the teacher takes part in;
// the sets in use given.
void TeachersSecondSetTies(int teacher, int setsInUse) {
  SetNonSimultaneousEntry(2, kSecondTeacherSet, 5);
  SetNonSimultaneousEntry(5, kSecondTeacherSet, 2);
  TeacherRecord(teacher)[145] |= 2 << 2;
  SetParameterWord(kWord63, setsInUse);
  BuildDayTables();
}

std::vector<int> GapList() {
  const ByteTable& list = Working().base.teacherGapList;
  return std::vector<int>(list.begin() + 1, list.begin() + 1 + list[0]);
}

}  // namespace

class TeacherDayGaps : public condition_test::ConditionWeek {};

TEST_F(TeacherDayGaps, OneShiftUnderTheConditions) {
  struct Case {
    const char* what;
    void (*set)(int teacher);             // before the working timetable is built
    void (*after)(std::int16_t* row);     // on the built row
    int gaps;
    std::vector<int> list;
  };
  const std::vector<Case> cases = {
      {"plain", [](int) {}, nullptr, 3, {2, 5, 8}},
      {"MxCS 3 considered: two breaks needed", [](int t) { SetParameterWord(kWord35, 1); TeacherRecord(t)[156] = 3; },
       nullptr, 1, {2, 5, 8}},
      {"MxCS 3 not considered", [](int t) { TeacherRecord(t)[156] = 3; }, nullptr, 3, {2, 5, 8}},
      {"a ? at period 5", [](int t) { SetGridMark(AvailabilityGrid(TeacherRecord(t)), 0, 5, kMarkQuestion); }, nullptr,
       2, {2, 8}},
      {"a cell held by a move", [](int) {}, [](std::int16_t* row) { row[5] = -5; }, 3, {2, 5, 8}},
      {"gaps not counted", [](int t) { TeacherRecord(t)[165] = 1; }, nullptr, 0, {}},
      {"2 and 5 incompatible", [](int) { SetNonSimultaneousEntry(2, 16, 5); SetNonSimultaneousEntry(5, 16, 2); BuildDayTables(); },
       nullptr, 2, {2, 8}},
      {"2 and 5 in the teacher's second set", [](int t) { TeachersSecondSetTies(t, 2); }, nullptr, 2, {2, 8}},
      {"2 and 5 in a teacher set not in use", [](int t) { TeachersSecondSetTies(t, 1); }, nullptr, 3, {2, 5, 8}},
      {"a break period", [](int) { Parameters()[kPeriodLabel2Offset + 5] = '-'; }, nullptr, 2, {2, 8}},
      {"MxP1 of 96 over the gap hours", PartialMaximumOverTheGaps<96>, nullptr, 3, {2, 5, 8}},
      {"MxP1 of 1 over the gap hours: two of the three let off", PartialMaximumOverTheGaps<1>, nullptr, 1, {2, 5, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewWeek(5, 10, 11);
    c.set(t);
    Place(kSevenClasses);
    if (c.after != nullptr) c.after(TeacherRow());
    std::array<std::uint8_t, 7> days{};
    days.fill(9);
    for (int midday : {0, 1}) {  // one shift: the midday step counts nothing
      EXPECT_EQ(CountTeacherDayGaps(t, days.data(), midday, nullptr, nullptr), c.gaps);
      EXPECT_EQ(days[0], c.gaps);
      EXPECT_EQ(days[1] + days[2] + days[3] + days[4], 0);
      EXPECT_EQ(GapList(), c.list);
    }
    FreePlacementTables();
    FreeBaseTables(true);
  }
}

TEST_F(TeacherDayGaps, TwoShiftsWriteEachDaysRangesAndTheMiddayGaps) {
  NewWeek(3, 8, 5);  // morning 0-3, afternoon 4-7
  Place({{1, 1}, {1, 6}});
  std::array<std::uint8_t, 7> days{};
  std::array<std::uint8_t, 12> ranges{};
  ranges.fill(255);
  EXPECT_EQ(CountTeacherDayGaps(t, days.data(), 0, nullptr, ranges.data()), 0);
  // Day 0 empty: one past the last, one before the first; day 1 its classes.
  EXPECT_EQ(ranges, (std::array<std::uint8_t, 12>{4, 255, 8, 3, 1, 1, 6, 6, 4, 255, 8, 3}));
  EXPECT_EQ(CountTeacherDayGaps(t, days.data(), 1, nullptr, nullptr), 4);
  EXPECT_EQ(days[1], 4);
  EXPECT_EQ(GapList(), (std::vector<int>{8 + 2, 8 + 3, 8 + 4, 8 + 5}));
}

TEST_F(TeacherDayGaps, CountsTheUnitsAChangeSearchIsMoving) {
  NewWeek(5, 10, 11);
  std::vector<condition_test::Class> classes = kSevenClasses;
  classes.push_back({0, -1});  // unit 8, unplaced
  Place(classes);
  generator::Run().searchDepth = 0;
  Working().placement.searchUnitPerDepth[0] = 8;
  Working().placement.searchMarks[8] = 2;  // the search frees cell 2 for it
  std::array<std::uint8_t, 7> days{};
  int pending = -1;
  EXPECT_EQ(CountTeacherDayGaps(t, days.data(), 0, &pending, nullptr), 2);
  EXPECT_EQ(pending, 1);
  EXPECT_EQ(GapList(), (std::vector<int>{5, 8}));
  EXPECT_EQ(TeacherRow()[2], 0);  // the real row is left alone
  Working().placement.searchMarks[8] = kSearchMoved;
  EXPECT_EQ(CountTeacherDayGaps(t, days.data(), 0, &pending, nullptr), 3);
  EXPECT_EQ(pending, 0);
}
