// The leading unit of a chain: named by the closing link, or found by the
// rule that every room and teacher of the chain runs unbroken from it.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "model/model.h"
#include "model/working/chain_leader.h"
#include "tests/fixtures/school_builder.h"

using namespace fixtures;

namespace {

class ChainLeader : public ::testing::Test {
 protected:
  void TearDown() override { model::Working().base.unitRunFlags.clear(); }

  // The chain 1 -> 2 -> 3 -> 1 (links given), with the rooms of its units
  // and one teacher; every unit follows the contiguity rule.
  void Chain(std::array<int, 3> links, std::array<int, 3> rooms) {
    NewSchool(5, 6, 7);
    const int subject = AddNumbered(model::kSubjects, 1, "MAT", "Matemáticas", 1);
    room0_ = AddNumbered(model::kRooms, 3, "A", "Aula", 1) - 3;
    const int teacher = AddNumbered(model::kTeachers, 1, "PRO", "Profesor", 1);
    std::vector<UnitSpec> units;
    for (int i = 0; i < 3; ++i) {
      units.emplace_back(model::kNotPlaced, std::vector<EntryWords>{{room0_ + rooms[i], subject, teacher, {}}}, 0, links[i]);
    }
    SetUnits(units);
    model::Working().base.unitRunFlags.assign(4, model::kRunChainDiffers);
  }
  int room0_ = 0;  // rooms 1..3 of the chains are room0_ + 1 ..
};

TEST_F(ChainLeader, ContiguityRuleDependsOnTheUnitAsked) {
  Chain({2, 3, 1}, {1, 1, 2});
  EXPECT_EQ(model::LeadingUnitOfChain(1), 1);
  EXPECT_EQ(model::LeadingUnitOfChain(2), 3);  // B, C, A meets room 1 again after room 2
  EXPECT_EQ(model::LeadingUnitOfChain(3), 3);
}

TEST_F(ChainLeader, ClosingLinkNamesTheLeaderForEveryMember) {
  Chain({2, 3, 1 | model::kLastMark}, {1, 1, 2});
  for (int u = 1; u <= 3; ++u) EXPECT_EQ(model::LeadingUnitOfChain(u), 1) << u;
}

TEST_F(ChainLeader, WithoutTheRuleFlagTheUnitLeadsItself) {
  Chain({2, 3, 1}, {1, 1, 2});
  model::Working().base.unitRunFlags.assign(4, 0);
  EXPECT_EQ(model::LeadingUnitOfChain(2), 2);
}

TEST_F(ChainLeader, RoomsOfOneEquivalentRingCountAsOne) {
  // Rooms 1 and 3 form a ring: A1, A2, A3 is then room 1, room 2, room 1.
  Chain({2, 3, 1}, {1, 2, 3});
  model::SetRoomEquivalentNext(model::RoomRecord(room0_ + 1), room0_ + 3);
  model::SetRoomEquivalentNext(model::RoomRecord(room0_ + 3), room0_ + 1);
  EXPECT_EQ(model::RoomRingRepresentative(room0_ + 3), room0_ + 1);
  EXPECT_EQ(model::RoomRingRepresentative(0), 0);
  EXPECT_EQ(model::LeadingUnitOfChain(1), 2);  // 1, 2, 3 breaks room 1; 2, 3, 1 runs
}

}  // namespace
