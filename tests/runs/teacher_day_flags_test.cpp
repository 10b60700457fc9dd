// The teachers' day-condition flags computed again from a complete
// timetable: a day short of the minimum of classes, a required half day
// without a class, a band set short of its minimum; nothing while units are
// unplaced.
#include <gtest/gtest.h>

#include "generator/generator.h"
#include "model/model.h"
#include "runs/teacher_day_flags.h"
#include "tests/runs/search_week.h"

using namespace search_test;

namespace {

class TeacherDayFlags : public fixtures::KeptModelTest {
 protected:
  void TearDown() override {
    generator::Run() = generator::RunState{};
    KeptModelTest::TearDown();
  }
};

std::uint8_t& Flags(int t) { return model::Working().base.teacherWarnings[static_cast<std::size_t>(t)]; }

// Teacher 1 has one class on Monday and two on Tuesday, and may keep the
// other three days free.
TEST_F(TeacherDayFlags, EachFlagFollowsTheTeachersCounts) {
  const struct {
    const char* name;
    int minimumPerDay;
    int occupiedDays;  // bit d: the morning of day d must hold a class
    int bandMinimum;   // of band set 0
    std::uint8_t flags;
  } cases[] = {
      {"no minima", 0, 0, 0, 0},
      {"Monday below two classes", 2, 0, 0, runs::kDayFlagMinimumPerDay},
      {"one class a day is enough", 1, 0, 0, 0},
      {"Wednesday morning empty", 0, 0x04, 0, runs::kDayFlagOccupiedHalfDay},
      {"Monday morning held", 0, 0x01, 0, 0},
      {"band set 0 short", 0, 0, 1, runs::kDayFlagFirstBandMinimum},
  };
  for (const auto& c : cases) {
    SearchWeek week;
    const auto k = SearchWeek::Class(week.teacher1, {week.groupA});
    for (int cell : {Cell(0, 0), Cell(1, 1), Cell(1, 2)}) week.Add({{k}, cell});
    BuiltWeek built(week);
    ASSERT_EQ(built.result, 0);
    const int t = week.teacher1;
    model::BaseTables& b = model::Working().base;
    b.teacherMaxDays[static_cast<std::size_t>(t)] = 2;  // classes on two days: three days may stay free
    b.teacherConditionTable[0][static_cast<std::size_t>(t)] = static_cast<std::uint8_t>(c.minimumPerDay);
    b.teacherConditionTable[13][static_cast<std::size_t>(t)] = static_cast<std::uint8_t>(c.bandMinimum);
    std::uint8_t* record = const_cast<std::uint8_t*>(static_cast<const std::uint8_t*>(model::TeacherRecord(t)));
    record[176] = static_cast<std::uint8_t>(c.occupiedDays);
    record[178] = c.occupiedDays != 0 ? 0x80 : 0;
    Flags(t) = 0xFF;
    generator::Run().unplacedCount = 1;
    runs::ComputeTeacherDayFlags();
    EXPECT_EQ(Flags(t), 0xFF) << c.name;
    generator::Run().unplacedCount = 0;
    runs::ComputeTeacherDayFlags();
    EXPECT_EQ(Flags(t), c.flags) << c.name;
  }
}

}  // namespace
