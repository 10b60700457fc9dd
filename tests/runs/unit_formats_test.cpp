// The format a class of units follows, and the class chained again to
// another of its subject's formats.
#include <gtest/gtest.h>

#include <vector>

#include "model/model.h"
#include "tests/fixtures/school_builder.h"
#include "units/units.h"

namespace {

constexpr int kMainFormatByte = 148;
constexpr int kFirstPermittedByte = 172;
constexpr int kSecondPermittedByte = 176;
constexpr int kLeadingMark = 0x8000;
constexpr int kFixedF = 0x8000;

class UnitFormatsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fixtures::NewSchool(5, 6, 7);
    maths = fixtures::AddElement(model::kSubjects, "MAT", "Matemáticas");
    music = fixtures::AddElement(model::kSubjects, "MUS", "Música");
    group = fixtures::AddGroup("1A");
    room = fixtures::AddElement(model::kRooms, "A1", "Aula 1");
    ana = fixtures::AddElement(model::kTeachers, "ANA", "Ana");
    // Maths: a double and a single, or three singles (second permitted).
    model::SubjectRecord(maths)[kMainFormatByte] = 0x12;
    model::SubjectRecord(maths)[kSecondPermittedByte] = 0x11;
    model::SubjectRecord(maths)[kSecondPermittedByte + 1] = 0x01;
  }
  // A class of the subject: units 1-2 chained, unit 3 alone and
  // incompatible with the chain.
  void DoubleAndSingle(int subject, int word0 = 0) {
    const std::vector<fixtures::EntryWords> entry = {{room, subject, ana, {group}}};
    fixtures::SetUnits({fixtures::UnitSpec(model::kNotPlaced, entry, word0, 2, {3}),
                        fixtures::UnitSpec(model::kNotPlaced, entry, word0, 1 | kLeadingMark),
                        fixtures::UnitSpec(model::kNotPlaced, entry, word0, -1, {1})});
  }
  static int Choice(int unit) {
    units::FormatChoices choices(4, units::kFormatUnknown);
    return units::GetUnitFormatChoice(unit, choices);
  }
  int maths = 0, music = 0, group = 0, room = 0, ana = 0;
};

TEST_F(UnitFormatsTest, TheChoiceIsTheFormatTheChainsFollow) {
  DoubleAndSingle(maths);
  units::FormatChoices choices(4, units::kFormatUnknown);
  EXPECT_EQ(units::GetUnitFormatChoice(3, choices), units::kMainFormat);
  EXPECT_EQ(choices, (units::FormatChoices{units::kFormatUnknown, 0, 0, 0}));  // the whole class examined

  // Without a permitted format, or with a fixed unit, the class is excluded.
  DoubleAndSingle(music);
  EXPECT_EQ(Choice(1), units::kFormatExcluded);
  DoubleAndSingle(maths, kFixedF);
  EXPECT_EQ(Choice(1), units::kFormatExcluded);
  // Chains that follow no format of the subject.
  model::SubjectRecord(maths)[kMainFormatByte] = 0x03;
  DoubleAndSingle(maths);
  EXPECT_EQ(Choice(2), units::kFormatExcluded);
}

TEST_F(UnitFormatsTest, ApplyingASecondFormatChainsTheClassAgainOnSeparateDays) {
  DoubleAndSingle(maths);
  model::Model().modifiedFlags = 0;
  units::ApplyUnitFormatsForRun({0, 2, 0, 0}, {0, 0, 0, 0});
  for (int u = 1; u <= 3; ++u) EXPECT_EQ(model::CountChainUnits(u), 1) << u;
  EXPECT_NE(model::AreUnitsRelatedThroughChains(1, 2), 0);
  EXPECT_NE(model::AreUnitsRelatedThroughChains(2, 3), 0);
  EXPECT_NE(model::Model().modifiedFlags, 0);

  // Back to the main format: a chain of two, apart from the single.
  units::ApplyUnitFormatsForRun({0, 0, 0, 0}, {0, 2, 0, 0});
  EXPECT_EQ(model::CountChainUnits(1), 2);
  EXPECT_NE(model::AreUnitsInSameChain(1, 2), 0);
  EXPECT_EQ(model::CountChainUnits(3), 1);
  EXPECT_NE(model::AreUnitsRelatedThroughChains(1, 3), 0);
  EXPECT_EQ(Choice(3), units::kMainFormat);
}

TEST_F(UnitFormatsTest, AFormatOfAnotherSizeOrTheSamePatternChangesNothing) {
  model::SubjectRecord(maths)[kFirstPermittedByte] = 0x11;  // two singles: one unit too few
  DoubleAndSingle(maths);
  model::Model().modifiedFlags = 0;
  units::ApplyUnitFormatsForRun({0, 1, 0, 0}, {0, 0, 0, 0});
  units::ApplyUnitFormatsForRun({0, 0, 0, 0}, {0, 1, 0, 0});  // the chains already follow the main format
  EXPECT_EQ(model::CountChainUnits(1), 2);
  EXPECT_EQ(model::Model().modifiedFlags, 0);
}

}  // namespace
