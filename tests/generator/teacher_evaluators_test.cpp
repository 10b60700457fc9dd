// The measures of one teacher's week that the reports read: the totals of a
// ring of teachers, the classes missing below a shift's minimum, the
// occupied mornings and afternoons, the pairs of cell sets and the three
// daily conditions measured together.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "generator/generator.h"
#include "generator/teacher_day_conditions.h"
#include "model/model.h"
#include "tests/generator/engine_week.h"

using namespace engine_test;

namespace {

// SetParameterWord takes a byte offset, so word 16 is passed as 2 * 16 = 32. The offsets below
// index the teacher's record instead.
constexpr int kToleranceWord = 32;  // ParameterBlock word 16: bit 0
// The byte holds other bits too, so a test that sets the day count must keep the upper five.
constexpr int kDaysWithClasses = 148;  // bits 0-2
constexpr int kShiftMinima = 164;      // low nibble mornings, high afternoons
constexpr int kOccupiedHalves = 208;   // bits 0-2 mornings, 4-6 afternoons
// The second set is shifted by 3: sets 1 and 2 give 1 + 16 = 17.
constexpr int kSetPairs = 192;         // sets in bits 0-2 and 3-5
constexpr int kMaxRun = 156;           // bits 0-6

class TeacherEvaluators : public fixtures::KeptModelTest {};

// The pointer leads into the model's own record, so a write through it changes the model at once.
std::uint8_t* Teacher(int t) { return model::TeacherRecord(t); }

// A case runs in a fixed order: setUp on a new week, then the classes in cells, then the build,
// and measure last, on the built tables.
struct EvaluatorCase {
  std::string name;
  std::function<void(const EngineWeek&)> setUp;
  std::vector<int> cells;  // the first teacher's classes; -1 one not placed
  std::function<int(const EngineWeek&)> measure;
  int expected;
};

// Fills each day from its first period without gaps: days {0, 2} with 1 class give Cell(0, 0) and
// Cell(2, 0). Keep classes at 4 or fewer, as period 4 already counts as afternoon.
std::vector<int> Mornings(std::vector<int> days, int classes) {
  std::vector<int> cells;
  for (const int d : days) {
    for (int p = 0; p < classes; ++p) cells.push_back(Cell(d, p));
  }
  return cells;
}

int Shortfall3(const EngineWeek& w) { return generator::OccupiedHalfDaysShortfall(w.teacher1, 0); }

TEST_F(TeacherEvaluators, MeasureTheFirstTeachersWeek) {
  // Two classes at least in an occupied morning, on three days of the five. That leaves 5 - 3 = 2
  // mornings that may stay empty; with classes on only two days the third empty morning costs the
  // full minimum, 2. The high nibble stays 0, so afternoons have no minimum.
  auto minimumOfTwoOnThreeDays = [](const EngineWeek& w) {
    Teacher(w.teacher1)[kDaysWithClasses] = static_cast<std::uint8_t>((Teacher(w.teacher1)[kDaysWithClasses] & 0xF8) | 3);
    Teacher(w.teacher1)[kShiftMinima] = 2;
  };
  auto threeMornings = [](const EngineWeek& w) { Teacher(w.teacher1)[kOccupiedHalves] = 3; };
  // More unplaced classes than the three mornings asked for, so that they can cover the whole
  // shortfall once the tolerance is on.
  const std::vector<int> fiveUnplaced(5, -1);
  // The figures follow from a week of five days: one busy morning leaves 4 free, two busy
  // afternoons leave 3. A complete day needs a class in both halves, so Monday counts and Tuesday,
  // with a morning class only, does not.
  const EvaluatorCase cases[] = {
      {"NoRingFreeMornings", [](const EngineWeek&) {}, {Cell(0, 0)},
       [](const EngineWeek& w) { return generator::SumTeacherRingDayCount(w.teacher1, 0); }, 4},
      {"NoRingFreeAfternoons", [](const EngineWeek&) {}, {Cell(0, 4), Cell(1, 5)},
       [](const EngineWeek& w) { return generator::SumTeacherRingDayCount(w.teacher1, 1); }, 3},
      {"NoRingCompleteDays", [](const EngineWeek&) {}, {Cell(0, 0), Cell(0, 4), Cell(1, 0)},
       [](const EngineWeek& w) { return generator::SumTeacherRingValue(w.teacher1); }, 1},
      {"TwoEmptyMorningsForgiven", minimumOfTwoOnThreeDays, Mornings({0, 1, 2}, 2),
       [](const EngineWeek& w) { return generator::MinHalfDayClassesShortfall(w.teacher1, 0); }, 0},
      {"TheThirdEmptyMorningAddsTheMinimum", minimumOfTwoOnThreeDays, Mornings({0, 1}, 2),
       [](const EngineWeek& w) { return generator::MinHalfDayClassesShortfall(w.teacher1, 0); }, 2},
      {"AShortMorningAddsWhatItLacks", minimumOfTwoOnThreeDays, {Cell(0, 0), Cell(0, 1), Cell(1, 0), Cell(1, 1), Cell(2, 0)},
       [](const EngineWeek& w) { return generator::MinHalfDayClassesShortfall(w.teacher1, 0); }, 1},
      {"OccupiedMorningsShortWithoutTolerance", threeMornings, fiveUnplaced, Shortfall3, 3},
      {"OccupiedMorningsCoveredByUnplacedClasses",
       [&](const EngineWeek& w) {
         // Same condition and classes as the case before; only the tolerance bit differs, and it
         // takes the result from 3 to 0.
         threeMornings(w);
         model::SetParameterWord(kToleranceWord, 1);
       },
       fiveUnplaced, Shortfall3, 0},
      {"OccupiedMorningsMet", threeMornings, Mornings({0, 2, 4}, 1), Shortfall3, 0},
      {"OccupiedMorningsCountedAndShort", threeMornings, Mornings({0, 2}, 1),
       [](const EngineWeek& w) { return generator::CountOccupiedHalfDays(w.teacher1, 0); }, 2 | generator::kOccupiedHalvesShort},
      {"OccupiedAfternoonsCounted", [](const EngineWeek& w) { Teacher(w.teacher1)[kOccupiedHalves] = 0x10; }, {Cell(3, 5)},
       [](const EngineWeek& w) { return generator::CountOccupiedHalfDays(w.teacher1, 1); }, 1},
      {"CellSetsEqual", [](const EngineWeek& w) { Teacher(w.teacher1)[kSetPairs] = 1 | 1 << 3; }, {Cell(0, 0), Cell(0, 1)},
       [](const EngineWeek& w) { return generator::CountNonSimultaneousSetPairs(w.teacher1); }, 0},
      {"CellSetsBothBusy",
       [](const EngineWeek& w) {
         // Bit 1 puts the first period in set 1 and bit 2 puts the second in set 2, so the
         // teacher's two classes occupy both sets of the pair.
         model::Parameters()[model::kCellBytes1Offset + Cell(0, 0)] = 0x02;
         model::Parameters()[model::kCellBytes1Offset + Cell(0, 1)] = 0x04;
         Teacher(w.teacher1)[kSetPairs] = 1 | 2 << 3;
       },
       {Cell(0, 0), Cell(0, 1)}, [](const EngineWeek& w) { return generator::CountNonSimultaneousSetPairs(w.teacher1); },
       generator::kSetPairDefined | 1},
      {"AllDailyConditionsAtOnce",
       [](const EngineWeek& w) { Teacher(w.teacher1)[kMaxRun] = static_cast<std::uint8_t>((Teacher(w.teacher1)[kMaxRun] & 0x80) | 2); },
       Mornings({0}, 3),
       [](const EngineWeek& w) {
         generator::DailyShortfalls amounts;
         // Three classes in a row against a maximum of two give 1. The combined call returns 0 and
         // hands its figures back through amounts; the figure must equal what the call for
         // condition 86 alone returns. The -1 can't match the expected 1, so a disagreement fails
         // the case.
         const int result = generator::SumTeacherDailyShortfall(w.teacher1, generator::kAllDailyConditions, &amounts);
         return result == 0 && amounts.consecutive == generator::SumTeacherDailyShortfall(w.teacher1, 86) ? amounts.consecutive : -1;
       },
       1},
  };
  for (const EvaluatorCase& c : cases) {
    SCOPED_TRACE(c.name);
    EngineWeek week;
    c.setUp(week);
    for (const int cell : c.cells) week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupA})}, cell});
    BuiltWeek built(week);
    // A failed build leaves the whole test, so the cases after it do not run; the trace names the
    // one that stopped it.
    ASSERT_EQ(built.result, 0);
    EXPECT_EQ(c.measure(week), c.expected);
  }
}

// The links close the circle 1, 2, 3, 1, so the walk covers the same three teachers from whichever
// one it starts.
TEST_F(TeacherEvaluators, EveryTeacherOfARingOfThreeHasTheSameTotals) {
  EngineWeek week;
  model::SetTeacherSeveralNext(Teacher(week.teacher1), week.teacher2);
  model::SetTeacherSeveralNext(Teacher(week.teacher2), week.teacher3);
  model::SetTeacherSeveralNext(Teacher(week.teacher3), week.teacher1);
  week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupA})}, Cell(0, 0)});
  week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupA})}, Cell(0, 4)});
  week.Add({{EngineWeek::Class(0, week.teacher2, {week.groupB})}, Cell(1, 5)});
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  for (const int t : {week.teacher1, week.teacher2, week.teacher3}) {
    // Teacher 1 has one busy morning and the others none: 4 + 5 + 5 = 14. The afternoons lose one
    // each for teachers 1 and 2, and the only complete day is teacher 1's Monday.
    EXPECT_EQ(generator::SumTeacherRingDayCount(t, 0), 4 + 5 + 5) << t;
    EXPECT_EQ(generator::SumTeacherRingDayCount(t, 1), 4 + 4 + 5) << t;
    EXPECT_EQ(generator::SumTeacherRingValue(t), 1) << t;
  }
  EXPECT_EQ(generator::SumTeacherRingDayCount(week.teacher4, 0), 5) << "outside the ring";
}

// A ring whose last teacher leads back into it past the start ends, each of
// its teachers counted once.
TEST_F(TeacherEvaluators, ARingThatNeverComesBackEndsCountingEachTeacherOnce) {
  EngineWeek week;
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  // Links the data checks refuse, as a damaged file may hold them.
  model::SetTeacherSeveralNext(Teacher(week.teacher1), week.teacher2);
  model::SetTeacherSeveralNext(Teacher(week.teacher2), week.teacher3);
  // From teacher 1 the walk goes 2, 3, 2, 3 and so on, so waiting for the start to come round
  // again would not end it.
  model::SetTeacherSeveralNext(Teacher(week.teacher3), week.teacher2);
  // With no classes each teacher has five free mornings; counting teacher 2 a second time would
  // give 20 instead of 15.
  EXPECT_EQ(generator::SumTeacherRingDayCount(week.teacher1, 0), 3 * 5);
}

TEST_F(TeacherEvaluators, AWeekWithoutDaysHasNoFewestFreeTeachers) {
  EngineWeek week;
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  // Set after the build, so the tables are still made for a normal week. With no day to compare,
  // the minimum has no candidate and the result is 65535.
  model::SetParameterWord(model::kDaysOffset, 0);
  EXPECT_EQ(generator::MinRingTeachersFreeInBand(week.teacher1, 0), 65535);
}

}  // namespace
