// The packed choices of the hour sets and the overlap of paired bands, as
// the working timetable reads them.
#include <gtest/gtest.h>

#include "model/model.h"
#include "model/records/hour_sets.h"
#include "model/working/working_timetable.h"
#include "tests/fixtures/built_tables.h"
#include "tests/fixtures/school_builder.h"

using namespace model;

namespace {

void SetBandPair(int k, int partner) { SetParameterWord(2 * (kBandPairWord + k), partner << 8); }
void PutInBand(int period, int band) { Parameters()[kBandsOffset + period] |= static_cast<std::uint8_t>(1 << (band + 1)); }

TEST(HourSets, ChoicesAreTwoBitsEach) {
  fixtures::NewSchool(5, 6, 7);
  SetImpliedSubjectsChoice(1, 2);
  SetImpliedSubjectsChoice(3, 1);
  SetTypeFieldOfParam154(7, 2);
  EXPECT_EQ(ParameterWord(2 * kImpliedSubjectsWord), (2 << 2) | (1 << 6));
  EXPECT_EQ(GetImpliedSubjectsChoice(0), 0);
  EXPECT_EQ(GetImpliedSubjectsChoice(1), 2);
  SetImpliedSubjectsChoice(1, 0);
  EXPECT_EQ(GetImpliedSubjectsChoice(1), 0);
  EXPECT_EQ(GetImpliedSubjectsChoice(3), 1);
  EXPECT_EQ(GetTypeFieldOfParam154(7), 2);
  EXPECT_EQ(ParameterWord(2 * kTypeChoicesWord) & 0xFFFF, 2 << 14);
}

TEST(HourSets, PairedBandsOverlapOnlyWithAPartnerThatNamesABand) {
  struct Case {
    int partner;
    int partnerPeriodBand;  // the band the second period is put in
    int overlap;
  };
  const Case cases[] = {
      {2, 2, 0},    // band 1 at period 0, band 2 at period 1: apart
      {1, 2, 1},    // "1 y 1": any period of band 1
      {0, 2, 0},    // never edited
      {7, 2, 0},    // read from a file: no band, no bit outside the byte
      {255, 2, 0},
  };
  for (const Case& c : cases) {
    fixtures::NewSchool(5, 6, 7);
    PutInBand(0, 1);
    PutInBand(1, c.partnerPeriodBand);
    SetBandPair(0, c.partner);
    EXPECT_EQ(CheckBandDoubleDays(0), c.overlap) << c.partner;
  }
  PutInBand(1, 1);
  SetBandPair(0, 2);
  EXPECT_EQ(FirstSharedBandPeriod(0), 1);
}

TEST(HourSets, TheWorkingTimetableTakesTheChoicesAndTheOverlaps) {
  fixtures::NewSchool(5, 6, 7);
  fixtures::AddElement(kGroups, "1A", "Primero A");
  SetParameterWord(2 * kImpliedSubjectsWord, 2 << 2);
  PutInBand(2, 1);
  PutInBand(2, 4);
  SetBandPair(0, 4);
  fixtures::Built built;
  ASSERT_EQ(built.result, 0);
  EXPECT_EQ(Working().runParameters.respectLevels[1], 2);
  EXPECT_EQ(Working().runParameters.bandDoubleDayBits, 1);
}

}  // namespace
