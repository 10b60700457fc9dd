// The shares of the groups computed from the blocks or the units, and the
// mixed-class value and flag of a unit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/lists/group_shares.h"
#include "model/model.h"
#include "model/records/group_value.h"
#include "tests/fixtures/school_builder.h"

using namespace model;
using namespace fixtures;

namespace {

constexpr int kUnit = 0x0FE;  // valid, not placed
constexpr int kValueSetBit = 0x40;

struct ShareSchool {
  int s1, s2, t1, t2;
};

// Subjects S1 and S2, teachers T1 and T2 (teacher 0 stands for none) and
// the groups asked for.
ShareSchool NewSchoolWithGroups(int groups) {
  NewSchool(5, 6, 7);
  ShareSchool s{};
  s.s1 = AddSubject("S1", {1, 1});
  s.s2 = AddSubject("S2", {1, 1});
  AddElement(kTeachers, "-", "Sin profesor");
  s.t1 = AddElement(kTeachers, "T1", "Uno");
  s.t2 = AddElement(kTeachers, "T2", "Dos");
  AddNumbered(kGroups, groups, "G", "Grupo");
  return s;
}

std::vector<float> SharesFromBlocks() {
  EXPECT_EQ(ComputeGroupShares(kSharesFromBlocks, kSharesInRecords | kKeepShares), 0);
  return CalculatedGroupValues();
}

TEST(GroupShares, GroupsSharingOneTeacherGetHalfEachAndAGroupAloneGetsOne) {
  const ShareSchool s = NewSchoolWithGroups(3);
  SetBlocks({{0, {{0, s.s1, s.t1, {0, 1}}}}, {0, {{0, s.s2, s.t2, {2}}}}});
  const std::vector<float> shares = SharesFromBlocks();
  ASSERT_EQ(shares.size(), 3u);
  EXPECT_FLOAT_EQ(shares[0], 0.5f);
  EXPECT_FLOAT_EQ(shares[1], 0.5f);
  EXPECT_FLOAT_EQ(shares[2], 1.0f);
  EXPECT_FLOAT_EQ(GroupValue(1), 0.5f);  // written into the record
  EXPECT_EQ(GroupRecord(1)[145] & kValueSetBit, 0);
}

TEST(GroupShares, AGroupMetOnlyWithALargerGroupGetsNoShare) {
  const ShareSchool s = NewSchoolWithGroups(2);
  // Group 0 always meets with group 1, which has a class of its own too.
  SetBlocks({{0, {{0, s.s1, s.t1, {0, 1}}}}, {0, {{0, s.s2, s.t2, {1}}}}});
  const std::vector<float> shares = SharesFromBlocks();
  EXPECT_FLOAT_EQ(shares[0], 0.0f);
  EXPECT_FLOAT_EQ(shares[1], 1.0f);
}

TEST(GroupShares, MultipleFictitiousAndFixedGroupsKeepTheirShares) {
  const ShareSchool s = NewSchoolWithGroups(4);
  SetGroupMultiple(GroupRecord(1), 2);
  SetLevel(GroupRecord(2), kFictitiousLevel);
  SetGroupValue(3, 0.25f);  // given by the user
  SetBlocks({{0, {{0, s.s1, s.t1, {0, 1, 2, 3}}}}});
  const std::vector<float> shares = SharesFromBlocks();
  EXPECT_FLOAT_EQ(shares[1], 0.0f);
  EXPECT_FLOAT_EQ(shares[2], 0.0f);
  EXPECT_FLOAT_EQ(shares[3], 0.25f);
  // The one teacher less the fixed share is left to the one open group.
  EXPECT_FLOAT_EQ(shares[0], 0.75f);
  EXPECT_FLOAT_EQ(GroupValue(3), 0.25f);
  // Without the records the fixed share is computed like any other.
  ASSERT_EQ(ComputeGroupShares(kSharesFromBlocks, kKeepShares), 0);
  EXPECT_FLOAT_EQ(CalculatedGroupValues()[3], 0.5f);
  EXPECT_FLOAT_EQ(GroupValue(0), 0.75f);  // the records were left alone
  // Preparing the table does both: the records keep the fixed share, the
  // calculated values ignore it.
  PrepareFormatTable(kSharesFromBlocks);
  EXPECT_FLOAT_EQ(GroupValue(3), 0.25f);
  EXPECT_FLOAT_EQ(GroupValue(0), 0.75f);
  EXPECT_FLOAT_EQ(CalculatedGroupValues()[0], 0.5f);
}

TEST(GroupShares, AGroupWhoseOnlyClassHasTwoTeachersTakesTheirNumber) {
  const ShareSchool s = NewSchoolWithGroups(1);
  // No subject of its own (two entries have one): the group alone takes the
  // smallest estimate, and the computation ends.
  SetBlocks({{0, {{0, s.s1, s.t1, {0}}, {0, s.s1, s.t2, {0}}}}});
  EXPECT_FLOAT_EQ(SharesFromBlocks()[0], 2.0f);
}

TEST(GroupShares, EstimateSpreadsTheTeachersLeftOverTheOpenGroups) {
  const ShareSchool s = NewSchoolWithGroups(3);
  SetBlocks({{0, {{0, s.s1, s.t1, {0, 1}}, {0, s.s2, s.t2, {}}, {0, s.s2, 0, {2}}}}});
  // The entry without groups belongs to the group list of the next entry.
  struct Case {
    std::vector<float> shares;
    int group;
    float estimate;
  };
  const std::vector<Case> cases = {
      {{-1, -1, -1}, 0, 0.5f},                    // one teacher, two open groups
      {{0.25f, -1, -1}, 1, 0.75f},                // one known share
      {{-1, -1, -1}, 2, 1.0f},                    // T2 only: teacher 0 is none
      {{0.5f, 0.5f, -1}, 0, kNoOpenGroupEstimate},  // no open group left
      {{-1, 2.0f, -1}, 0, 0.0f},                  // never below 0
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(EstimateOpenGroupShare(kSharesFromBlocks, c.group, 1, c.shares), c.estimate) << c.group;
  }
}

// Groups G0 (e), G1 (N), G2 (h), G3 (W) and G4 (Y), with no free half day
// (so no level chooses a subject for them); every class is one entry. e's
// smallest class is of S, shared with N; a class of T, met less often than
// S, may take S's place and then gives h its share at once.
TEST(GroupShares, ASubjectThatReplacesTheSmallestClassesGivesEveryOpenGroupItsShare) {
  struct Case {
    const char* what;
    bool secondClassOfN;  // N has a class of S of its own, with T5
    int teacherOfNsT;     // its class of T: no teacher, or T6
    int group;
    float share;
  };
  const Case cases[] = {
      // T replaces S (1 + 0 is within 0.1 of 0.5 + 0.5 + 0): h's class of
      // T alone gives it 1, before its class of U with W could give 0.5.
      {"h from T", false, 0, 2, 1.0f},
      // Every class of S that N has counts in the first sum (0.5 + 0.5 + 1),
      // so T (1 + 1) replaces it and e takes 1 from its class of T alone.
      {"e from T", true, 6, 0, 1.0f},
  };
  for (const Case& c : cases) {
    const ShareSchool s = NewSchoolWithGroups(5);
    const int t = AddSubject("T", {1, 1});
    const int u = AddSubject("U", {1, 1});
    const int v = AddSubject("V", {1, 1});
    for (int i = 3; i <= 6; ++i) AddElement(kTeachers, "T" + std::to_string(i), "Otro");
    for (int g = 0; g < 5; ++g) {
      for (int d = 0; d < DayCount(); ++d) {
        for (int p = 0; p < PeriodsPerDay(); ++p) SetGridMark(AvailabilityGrid(GroupRecord(g)), d, p, kMarkNo);
      }
    }
    std::vector<BlockSpec> blocks = {
        {0, {{0, s.s1, s.t1, {0, 1}}}},         // S: e and N, 0.5 each
        {0, {{0, t, s.t2, {0}}}},               // T: e alone, 1
        {0, {{0, t, c.teacherOfNsT, {1}}}},     // T: N
        {0, {{0, t, 3, {2}}}},                  // T: h alone, 1
        {0, {{0, u, 4, {2, 3}}}},               // U: h and W, 0.5 each
        {0, {{0, v, 0, {3}}}},                  // V: W, no teacher
        {0, {{0, s.s1, 0, {4}}}}, {0, {{0, s.s1, 0, {4}}}}, {0, {{0, s.s1, 0, {4}}}},  // S met more often than T
    };
    if (c.secondClassOfN) blocks.push_back({0, {{0, s.s1, 5, {1}}}});
    SetBlocks(blocks);
    EXPECT_FLOAT_EQ(SharesFromBlocks()[static_cast<std::size_t>(c.group)], c.share) << c.what;
  }
}

TEST(GroupShares, TwoTeachersForOneGroupMakeAMixedClass) {
  const ShareSchool s = NewSchoolWithGroups(1);
  SetUnits({UnitSpec(kUnit, {{0, s.s1, s.t1, {0}}}), UnitSpec(kUnit, {{0, s.s2, s.t1, {0}}, {0, s.s2, s.t2, {0}}})});
  PrepareFormatTable(kSharesFromUnits);
  EXPECT_FLOAT_EQ(GroupValue(0), 1.0f);
  float value = 0;
  EXPECT_EQ(MixedClassValue(2, kSharesFromUnits, &value, nullptr), 1);
  EXPECT_FLOAT_EQ(value, 2.0f);
  EXPECT_TRUE(HasMixedClassFlag(2));
  EXPECT_FALSE(HasMixedClassFlag(1));
  // Without the second teacher the flag goes again.
  std::vector<std::uint8_t> excluded(static_cast<std::size_t>(ElementCountOfKind(kTeachers)), 0);
  excluded[static_cast<std::size_t>(s.t2)] = 1;
  EXPECT_EQ(MixedClassValue(2, kSharesFromUnits, &value, excluded.data()), 0);
  EXPECT_FLOAT_EQ(value, 1.0f);
}

TEST(GroupShares, WithoutSharesTheValueIsTheTeachersLessOne) {
  const ShareSchool s = NewSchoolWithGroups(1);
  SetGroupMultiple(GroupRecord(0), 2);
  SetUnits({UnitSpec(kUnit, {{0, s.s1, s.t1, {0}}, {0, s.s1, s.t2, {0}}})});
  float value = 0;
  EXPECT_EQ(MixedClassValue(1, kSharesFromUnits, &value, nullptr), 1);
  EXPECT_FLOAT_EQ(value, 1.0f);
}

TEST(GroupShares, UnitsInvalidOrFixedOrOnlyFreeAtTheEdgesChooseNoSubject) {
  const ShareSchool s = NewSchoolWithGroups(2);
  // Groups 0 and 1 share T1 in one unit; the unit is left out of the choice
  // of subjects and of the candidates when fixed, so both groups stay open
  // and end with 1.0.
  SetUnits({UnitSpec(kUnit, {{0, s.s1, s.t1, {0, 1}}}, 3 << 14)});
  PrepareFormatTable(kSharesFromUnits);
  EXPECT_FLOAT_EQ(CalculatedGroupValues()[0], 1.0f);
  SetUnits({UnitSpec(kUnit, {{0, s.s1, s.t1, {0, 1}}})});
  PrepareFormatTable(kSharesFromUnits);
  EXPECT_FLOAT_EQ(CalculatedGroupValues()[0], 0.5f);
  SetUnits({UnitSpec(kUnit | kUnitInvalidBit, {{0, s.s1, s.t1, {0, 1}}})});
  PrepareFormatTable(kSharesFromUnits);
  EXPECT_FLOAT_EQ(CalculatedGroupValues()[0], 1.0f);
  // The teacher is free only in the first and last period of the morning.
  SetUnits({UnitSpec(kUnit, {{0, s.s1, s.t1, {0, 1}}})});
  for (int day = 0; day < 5; ++day) {
    for (int p = 1; p <= 4; ++p) SetGridMark(AvailabilityGrid(TeacherRecord(s.t1)), day, p, kMarkNo);
  }
  PrepareFormatTable(kSharesFromUnits);
  EXPECT_FLOAT_EQ(CalculatedGroupValues()[0], 1.0f);
}

}  // namespace

TEST(GroupShares, TheFreeEdgeCellsOfAGroupTakeItsLowestMixedClasses) {
  const ShareSchool s = NewSchoolWithGroups(1);
  // T1 and T2 teach G0 alone (1, 2) and together twice (3, 4): the classes
  // together are mixed, with value 2 even counting only the teachers of
  // ordinary classes.
  const UnitSpec together(kUnit, {{0, s.s2, s.t1, {0}}, {0, s.s2, s.t2, {0}}});
  // Unit 5, invalid, would be a mixed class; it is never one to place.
  const UnitSpec invalid(kUnit | kUnitInvalidBit, {{0, s.s2, s.t1, {0}}, {0, s.s2, s.t2, {0}}});
  SetUnits({UnitSpec(kUnit, {{0, s.s1, s.t1, {0}}}), UnitSpec(kUnit, {{0, s.s1, s.t2, {0}}}), together, together, invalid});
  std::vector<std::uint8_t> map(static_cast<std::size_t>(UnitCount()) + 1, 0);
  EXPECT_EQ(FillUnitFormatFlags(nullptr), 0);
  // Ten free edge cells leave room for every unit of the group.
  EXPECT_EQ(FillUnitFormatFlags(map.data()), 1);
  EXPECT_EQ(map, (std::vector<std::uint8_t>{0, 1, 1, 0, 0, 1}));
  // Three free edge cells, two of them for the ordinary classes: the first
  // mixed class takes the third.
  int left = 3;
  for (int day = 0; day < DayCount(); ++day) {
    for (int p = 0; p < PeriodsPerDay(); ++p) {
      if (DayTables().periodBandClass[static_cast<std::size_t>(p)] == 0) continue;
      if (left > 0) {
        --left;
      } else {
        SetGridMark(AvailabilityGrid(GroupRecord(0)), day, p, 3);
      }
    }
  }
  EXPECT_EQ(CountFreeEdgeCells(0), 3);
  std::fill(map.begin(), map.end(), 0);
  EXPECT_EQ(FillUnitFormatFlags(map.data()), 1);
  EXPECT_EQ(map, (std::vector<std::uint8_t>{0, 1, 1, 1, 0, 1}));
}
