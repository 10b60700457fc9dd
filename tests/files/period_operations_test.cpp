// The print background of the no-class cells follows the periods inserted
// and deleted with the model's tables.
#include "files/period_operations.h"

#include <cstdint>

#include "files/files.h"
#include "model/model.h"
#include "model/records/period_columns.h"
#include "tests/fixtures/school_builder.h"
#include "tests/fixtures/substitution_fixture.h"
#include "timetable_test_school.h"

namespace {

constexpr int kDays = 5;
constexpr int kPeriods = 6;

// The fills lie day after day with room for kMaxPeriods each, not for the periods in use, so a
// change of period count does not move the start of a day.
std::uint8_t& Background(int day, int p) {
  return files::TimetableFile().header.periodFills[static_cast<std::size_t>(day * model::kMaxPeriods + p)];
}

class PeriodOperationsTest : public school::FilesTest {
 protected:
  void SetUp() override {
    school::FilesTest::SetUp();
    fixtures::NewSchool(kDays, kPeriods, 7);
    // Cells beyond the week are filled too. Within it the values differ from cell to cell, up to
    // 45, so a misplaced fill shows.
    for (int day = 0; day < model::kMaxDays; ++day) {
      for (int p = 0; p < model::kMaxPeriods; ++p) Background(day, p) = static_cast<std::uint8_t>(day * 10 + p);
    }
  }
};

TEST_F(PeriodOperationsTest, InsertingOpensAValidBackgroundAndDeletingClosesIt) {
  files::InsertOrDeletePeriod(2, model::kInsertPeriod, model::kNewPeriodPlain);
  ASSERT_EQ(model::PeriodsPerDay(), kPeriods + 1);
  // Day 1 goes from 10 11 12 13 14 15 to 10 11 128 12 13 14 15: the new column gets 128 and the
  // later ones move right by one.
  for (int day = 0; day < kDays; ++day) {
    EXPECT_EQ(Background(day, 1), day * 10 + 1);
    EXPECT_EQ(Background(day, 2), 128);
    EXPECT_EQ(Background(day, 3), day * 10 + 2);
    EXPECT_EQ(Background(day, kPeriods), day * 10 + kPeriods - 1);
  }
  files::InsertOrDeletePeriod(2, model::kDeletePeriod, 0);
  ASSERT_EQ(model::PeriodsPerDay(), kPeriods);
  for (int day = 0; day < kDays; ++day) {
    for (int p = 0; p < kPeriods; ++p) EXPECT_EQ(Background(day, p), day * 10 + p) << day << " " << p;
  }
}

TEST_F(PeriodOperationsTest, UnusedPeriodsGoButNotTheLastOfTheDay) {
  fixtures::ClearSubstitutions();
  fixtures::SetUnits({{model::MakePlacement(2, 3), {{0, 0, 0, {}}}}});
  // Of periods 0 to 5, the predicate holds back 1 and the unit holds back 3, so 0, 2, 4 and 5 go.
  // The unit's period 3 then becomes period 1.
  EXPECT_EQ(files::DeleteUnusedPeriods([](int p) { return p != 1; }), 4);
  ASSERT_EQ(model::PeriodsPerDay(), 2) << "period 1 was not wanted and period 3 holds a unit";
  EXPECT_EQ(model::GetUnitPlacementWord(1), model::MakePlacement(2, 1));
  EXPECT_EQ(model::SubstitutionPeriods(), 2);
  fixtures::SetUnits({});
  // Both remaining periods are now unused and wanted, yet one stays so that the day is not left
  // empty.
  EXPECT_EQ(files::DeleteUnusedPeriods([](int) { return true; }), 1);
  EXPECT_EQ(model::PeriodsPerDay(), 1);
}

}  // namespace
