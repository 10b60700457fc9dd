// The partner groups of the groups to pair, the test of group triples, and
// the mark of a whole chain.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "model/model.h"
#include "tests/fixtures/school_builder.h"
#include "units/links/chain_marks.h"
#include "units/links/group_partners.h"
#include "units/units.h"

namespace {

using Groups = std::vector<std::vector<int>>;  // per unit, its groups

class GroupPartnersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fixtures::NewSchool(5, 6, 7);
    subject_ = fixtures::AddElement(model::kSubjects, "MAT", "Matemáticas");
    // The order matters: groups are numbered from 0 as they are added, and kA, kB and kC rely on
    // it. 1D belongs to no unit.
    for (const char* name : {"1A", "1B", "1C", "1D"}) fixtures::AddGroup(name);
  }
  // One unit per row, one class with the row's groups.
  void SetUnits(const Groups& units) const {
    std::vector<fixtures::UnitSpec> specs;
    for (const std::vector<int>& groups : units) specs.push_back({model::kNotPlaced, {fixtures::EntryWords{0, subject_, 0, groups}}});
    fixtures::SetUnits(specs);
  }
  int subject_ = 0;
};

constexpr int kA = 0, kB = 1, kC = 2;

TEST_F(GroupPartnersTest, TheGroupToPairTakesTheFreeGroupWithMostVotes) {
  struct Case {
    const char* what;
    Groups units;
    int count;
    int result;
    int partner;  // the state byte of group A after the call
    int votes;    // its count byte
  };
  // A group gets one vote per unit it shares with A, provided it has at least as many units as A.
  // In the first case A has 3 units: B has 3 too and gets 2 votes, while C with 1 unit gets none.
  // In the third, A itself is already the one taken group that a count of 1 allows in a unit,
  // which adds 2 to the result.
  const std::vector<Case> cases = {
      {"B shares two of A's three units and has three", {{kA, kB}, {kA, kB}, {kA, kC}, {kB}}, 2, 0, kB, 2},
      {"C has fewer units than A: no vote", {{kA, kB}, {kA, kC}}, 2, units::kNoPartnerBit, units::kGroupToPair, 0},
      {"every unit has the count of taken groups", {{kA}, {kA}}, 1, 2 | units::kNoPartnerBit, units::kGroupToPair, 0},
      {"a tie goes to the first group voted for", {{kA, kC}, {kA, kB}, {kB}, {kC}}, 2, 0, kC, 1},
      {"else to the lowest group with most votes",
       {{kA, kC}, {kA, kB}, {kA, kB}, {kB}, {kC}, {kC}}, 2, 0, kB, 2},
  };
  for (const Case& c : cases) {
    SetUnits(c.units);
    std::array<std::uint8_t, units::kGroupStateBytes> state{};
    // The state bytes of the groups come first and their count bytes start at kGroupCountsOffset.
    // Only A is to be paired, and its count starts at a stale 99 to show that the call sets it
    // even when there are no votes.
    state.fill(units::kFreeGroup);
    state[kA] = units::kGroupToPair;
    state[units::kGroupCountsOffset + kA] = 99;
    EXPECT_EQ(units::ChoosePartnerGroups(units::BuildGroupWorkArrays(), c.count, state), c.result) << c.what;
    EXPECT_EQ(state[kA], c.partner) << c.what;
    EXPECT_EQ(state[units::kGroupCountsOffset + kA], c.votes) << c.what;
    // The choice is recorded in A's byte alone: B stays free even where it is the partner.
    EXPECT_EQ(state[kB], units::kFreeGroup) << c.what;
  }
}

// A and B share units 1 and 2, which lead their class; unit 3 has B and C.
TEST_F(GroupPartnersTest, TriplesPassWhenTheirCountsAddUpAndTheLeadingUnitsKeepTheirGroups) {
  SetUnits({{kA, kB}, {kA, kB}, {kB, kC}});
  const units::GroupUnitLists lists = units::BuildGroupWorkArrays();
  std::vector<int> leaders;
  int largest = 0;
  // CheckGroupTriples needs the leading units found here, so this call has to come first.
  units::FindCommonUnitClasses(lists, leaders, largest);
  struct Case {
    const char* what;
    std::vector<std::uint8_t> triples;
    int result;
  };
  // A list is a leading count, then triples of two groups and a count, closed by 255. In the
  // second case the leading 1 and the triple's 1 make A's 2 units; with a leading 0 the sum is 1
  // and the result is 0.
  const std::vector<Case> cases = {
      {"an empty list", {255}, 0},
      {"A has 1 + 1 units and its leaders keep A", {1, kA, kB, 1, 255}, 1},
      {"the count does not add up to A's units", {0, kA, kB, 1, 255}, 0},
      {"a group past the groups", {1, kA, 9, 1, 255}, 4},
  };
  for (const Case& c : cases) {
    units::GroupTripleFault fault;
    EXPECT_EQ(units::CheckGroupTriples(lists, c.triples, leaders, fault), c.result) << c.what;
    EXPECT_EQ(fault.unit, 0) << c.what;
  }
  units::GroupTripleFault fault;
  // With two triples the list puts both A and C beside B. Unit 1 leads a class and holds A and B
  // but not C, so the result is 3 and the fault names the unit and both groups.
  const std::vector<std::uint8_t> lacking = {1, kA, kB, 1, kC, kB, 1, 255};
  EXPECT_EQ(units::CheckGroupTriples(lists, lacking, leaders, fault), 3);
  EXPECT_EQ(fault.unit, 1) << "unit 1 leads A and B's class, has B and lacks C";
  EXPECT_EQ(fault.group, kA);
  EXPECT_EQ(fault.missingGroup, kC);
}

TEST_F(GroupPartnersTest, AChainIsMarkedAndUnmarkedWhole) {
  const fixtures::EntryWords entry{0, subject_, 0, {kA}};
  // The last argument makes units 1 and 2 name each other, which forms the chain; unit 3 stands
  // alone.
  fixtures::SetUnits({fixtures::UnitSpec(model::kNotPlaced, {entry}, 0, 2), fixtures::UnitSpec(model::kNotPlaced, {entry}, 0, 1),
                      fixtures::UnitSpec(model::kNotPlaced, {entry})});
  // The mark is the top bit of the word that also holds the placement, so clearing it must leave
  // the other bits as they were.
  const auto marked = [](int unit) { return (model::WordAt(model::UnitEntryListAt(unit), 0) & 0x8000) != 0; };
  // The chain is marked through unit 2 and later unmarked through unit 1, to show that either
  // member reaches both.
  units::SetChainMarks(2, true);
  EXPECT_TRUE(marked(1));
  EXPECT_TRUE(marked(2));
  EXPECT_FALSE(marked(3));
  EXPECT_EQ(units::ChainHasMarkedLink(1), 1);
  EXPECT_EQ(units::ChainHasMarkedLink(3), 0);
  // A unit number past the last unit gives 0 like an unmarked chain.
  EXPECT_EQ(units::ChainHasMarkedLink(99), 0);
  units::SetChainMarks(1, false);
  EXPECT_FALSE(marked(2));
  EXPECT_EQ(units::ChainHasMarkedLink(2), 0);
  EXPECT_EQ(model::WordAt(model::UnitEntryListAt(2), 0), model::kNotPlaced) << "the placement is kept";
}

}  // namespace
