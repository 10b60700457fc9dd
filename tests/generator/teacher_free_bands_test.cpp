// A teacher's free bands: free and busy days per band, the days busy in both
// bands of a double pair, and the conditions of the teacher they break.
#include <gtest/gtest.h>

#include "generator/teacher_free_bands.h"
#include "model/model.h"
#include "tests/generator/engine_week.h"

using namespace engine_test;

namespace {

class TeacherFreeBands : public fixtures::KeptModelTest {};

constexpr int kPeriodBands = 8730;

// Band b covers the periods with bit 2 + b of their band byte.
void PutPeriodInBand(int period, int band) { model::Parameters()[kPeriodBands + period] |= static_cast<std::uint8_t>(4 << band); }

TEST_F(TeacherFreeBands, CountsFreeAndBusyDaysAndTheBrokenConditions) {
  EngineWeek week;
  PutPeriodInBand(0, 0);  // band 0: the first period
  PutPeriodInBand(1, 1);  // band 1: the second period
  PutPeriodInBand(5, 1);
  const int t = week.teacher1;
  week.Add({{EngineWeek::Class(0, t, {week.groupA})}, Cell(0, 0)});
  week.Add({{EngineWeek::Class(0, t, {week.groupA})}, Cell(0, 1)});
  week.Add({{EngineWeek::Class(0, t, {week.groupB})}, Cell(2, 0)});
  week.Add({{EngineWeek::Class(0, t, {week.groupB})}, Cell(3, 5)});
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);

  generator::BandDayMasks busy{};
  EXPECT_EQ(generator::CountTeacherFreeBandDays(t, 0, busy[0]), kDays - 2);
  EXPECT_EQ(busy[0], 0b00101);
  EXPECT_EQ(generator::CountTeacherFreeBandDays(t, 1, busy[1]), kDays - 2);
  EXPECT_EQ(busy[1], 0b01001);
  EXPECT_EQ(generator::CountTeacherFreeBandDays(t, 2, busy[2]), kDays);
  EXPECT_EQ(busy[2], 0);
  EXPECT_EQ(generator::CountDaysInBothBands(0, 1, busy), 1);

  std::uint8_t* record = model::TeacherRecord(t);
  record[179] = 0;  // no free day asked of band 0, no double day allowed
  EXPECT_EQ(generator::CheckTeacherFreeBands(t), 0) << "no double pair";
  model::SetParameterWord(2 * 118, 2 << 8);  // double pair 0: bands 0 and 1
  EXPECT_EQ(generator::CheckTeacherFreeBands(t), 1 << 6);  // one double day, none allowed
  record[179] = 0x10 | 3;                                   // one double day allowed; 3 free days of band 0
  EXPECT_EQ(generator::CheckTeacherFreeBands(t), 0);
  record[179] = 4;  // four free days of band 0 asked, three left
  record[181] = 5;  // band 2 is free every day
  EXPECT_EQ(generator::CheckTeacherFreeBands(t), 1 | 1 << 6);
  model::Working().runParameters.bandDoubleDayBits = 1;  // the pair's bands overlap: the pair is not judged
  EXPECT_EQ(generator::CheckTeacherFreeBands(t), 1);

  record[196] = 0x32;
  EXPECT_EQ(generator::GetDistClassesGroupSessionLimit(t), 0x32);
}

}  // namespace
