// Unit chains, incompatible and split relations, fix codes.
#include <gtest/gtest.h>

#include "model/model.h"
#include "platform/testing/message_boxes.h"
#include "tests/fixtures/school_builder.h"

using namespace model;
using namespace fixtures;

namespace {

// A unit of one entry with the given placement, chain link and relations.
UnitSpec Unit(int header, int link, std::vector<int> relations = {}, int word0 = 0) {
  return UnitSpec{header, {{0, 1, 0, {}}}, word0, link, std::move(relations)};
}

}  // namespace

TEST(UnitChains, AUnitAlone) {
  NewSchool(5, 6, 7);
  SetUnits({Unit(0x0FE, 1)});
  EXPECT_EQ(CountChainUnits(1), 1);
  EXPECT_EQ(NextUnitInChain(1), 1);
  EXPECT_EQ(NextChainMember(1, 1), 0);
  EXPECT_EQ(FindChainLeader(1), 1);
  EXPECT_EQ(AreUnitsInSameChain(1, 1), 0);
  EXPECT_EQ(PreviousUnitInChain(1), 1);
  EXPECT_EQ(CountChainUnits(2), 0);
  EXPECT_EQ(NextUnitInChain(9), 9);
  EXPECT_EQ(GetUnitCodeLetter(9), ' ');
}

TEST(UnitChains, LeaderByLastMarkOrEarliestPeriod) {
  NewSchool(5, 6, 7);
  // 1 -> 2 -> 3 -> 1, the last mark on 3's link.
  SetUnits({Unit(0x0003, 2), Unit(0x0001, 3), Unit(0x0003, 1 | kLastMark)});
  for (int u = 1; u <= 3; ++u) {
    EXPECT_EQ(FindChainLeader(u), 1) << u;
    EXPECT_EQ(FindMarkedChainStart(u), 1) << u;
    EXPECT_EQ(CountChainUnits(u), 3) << u;
  }
  EXPECT_EQ(NextChainMember(1, 2), 3);
  EXPECT_EQ(NextChainMember(1, 3), 0);
  EXPECT_EQ(NextChainMember(2, 1), 0);  // after 1 comes 2, the start
  EXPECT_EQ(PreviousUnitInChain(1), 3);
  EXPECT_EQ(AreUnitsInSameChain(1, 3), -1);

  // Without the mark: the member in the earliest period leads.
  SetUnits({Unit(0x0003, 2), Unit(0x0001, 3), Unit(0x0003, 1)});
  EXPECT_EQ(FindChainLeader(3), 2);
  EXPECT_EQ(FindMarkedChainStart(3), 3);
  SetUnits({Unit(0x0FE, 2), Unit(0x0FE, 3), Unit(0x0FE, 1)});
  for (int u = 1; u <= 3; ++u) EXPECT_EQ(FindChainLeader(u), u);

  // The working timetable's cells decide in the second form.
  const std::uint8_t cells[4] = {254, 10, 8, 254};  // 5 days x 6: periods 4 and 2
  Model().workingUnitCells = cells;
  Model().workingUnitCellCount = 4;
  EXPECT_EQ(FindChainLeaderInWorkingTimetable(1), 2);
  Model().workingUnitCells = nullptr;
  Model().workingUnitCellCount = 0;
}

TEST(UnitChains, LongAndBrokenRingsStop) {
  NewSchool(7, 48, 49);
  std::vector<UnitSpec> units;
  for (int u = 1; u <= 48; ++u) units.push_back(Unit(0x0FE, u == 48 ? 1 : u + 1));
  SetUnits(units);
  EXPECT_EQ(CountChainUnits(1), 48);
  EXPECT_EQ(CountChainUnits(30), 48);
  EXPECT_EQ(AreUnitsInSameChain(1, 48), -1);
  // 49 units in one ring: beyond the limit.
  units.clear();
  for (int u = 1; u <= 49; ++u) units.push_back(Unit(0x0FE, u == 49 ? 1 : u + 1));
  SetUnits(units);
  EXPECT_EQ(CountChainUnits(1), 49);
  // A ring that never comes back to the start: 1 -> 2 -> 3 -> 2.
  SetUnits({Unit(0x0FE, 2), Unit(0x0FE, 3), Unit(0x0FE, 2), Unit(0x0FE, 4)});
  EXPECT_EQ(CountChainUnits(1), 49);
  EXPECT_EQ(FindMarkedChainStart(1), 0);
  EXPECT_EQ(NextChainMember(1, 5), 0);
  EXPECT_EQ(PreviousUnitInChain(1), 1);
  EXPECT_EQ(AreUnitsInSameChain(1, 4), 0);
  EXPECT_EQ(AreUnitsRelatedThroughChains(1, 4), 0);
  FindChainLeader(1);
  EnumerateUnitRelations(1, -1, 0);
}

TEST(UnitRelations, IncompatibleThroughChains) {
  NewSchool(5, 6, 7);
  // Chains {1, 2} and {3, 4}; the word on 2 names 4 (and 4 names 2).
  SetUnits({Unit(0x0FE, 2), Unit(0x0FE, 1, {4}), Unit(0x0FE, 4), Unit(0x0FE, 3, {2}), Unit(0x0FE, 5)});
  EXPECT_EQ(AreUnitsLinked(1, 3), 1);
  EXPECT_EQ(AreUnitsLinked(1, 2), -1);
  EXPECT_EQ(AreUnitsLinked(1, 5), 0);
  int a = 1;
  int b = 3;
  EXPECT_EQ(FindRelatedUnitPair(&a, &b), 1);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 4);
  a = 1;
  b = 5;
  EXPECT_EQ(FindRelatedUnitPair(&a, &b), 0);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 5);
  EXPECT_EQ(FindSplitUnitPair(&a, &b), 0);
  EXPECT_EQ(CountUnitRelations(2), 1);
  EXPECT_EQ(GetChainRelationState(1), 0);
  // Enumeration from 1: its chain member 2, then the related chain 4, 3.
  EXPECT_EQ(EnumerateUnitRelations(1, 0, 0), 2);
  EXPECT_EQ(EnumerateUnitRelations(1, 1, 0), 4);
  EXPECT_EQ(EnumerateUnitRelations(1, 2, 0), 3);
  EXPECT_EQ(EnumerateUnitRelations(1, 3, 0), 0);
  EXPECT_EQ(EnumerateUnitRelations(1, -1, 0), 4);
  EXPECT_EQ(EnumerateUnitRelations(1, 0, 1), 4);
  EXPECT_EQ(EnumerateUnitRelations(1, -1, 1), 2);
}

TEST(UnitRelations, SplitKindsAndStates) {
  NewSchool(5, 6, 7);
  // 1 and 2 split partners (kind 4 stored as 3 in bits 12-13), 3 incompatible with 1.
  SetUnits({Unit(0x0FE, 1, {0x8002, 3}, 0x3000), Unit(0x0FE, 2, {0x8001}, 0x3000), Unit(0x0FE, 3, {1}),
            Unit(0x0FE, 4)});
  EXPECT_EQ(GetUnitRelationKind(1, 0), 4);
  EXPECT_EQ(GetUnitRelationKind(1, 2), 4);
  EXPECT_EQ(GetUnitRelationKind(1, 3), 0);
  EXPECT_EQ(GetUnitRelationKind(1, 1), 0);
  EXPECT_EQ(GetUnitRelationKind(4, 0), 0);
  int a = 1;
  int b = 2;
  EXPECT_EQ(FindSplitUnitPair(&a, &b), 1);
  EXPECT_EQ(GetChainRelationState(1), 2);
  EXPECT_EQ(GetChainRelationState(3), 0);  // its only incompatible unit is skipped for its split
  EXPECT_EQ(HaveUnitsRelation(1, 0), 0);   // no incompatible unit of 1 has a split relation
  EXPECT_EQ(HaveUnitsRelation(3, 0), 0);   // 3 has no split relation
  EXPECT_EQ(EnumerateUnitRelations(1, -1, 3), 3);  // 1, 2 and 3 with splits followed
}

TEST(UnitRelations, HaveUnitsRelationThroughAnIncompatibleUnit) {
  NewSchool(5, 6, 7);
  // 1 split with 2; 3 split with 4; 1 incompatible with 3.
  SetUnits({Unit(0x0FE, 1, {0x8002, 3}), Unit(0x0FE, 2, {0x8001}), Unit(0x0FE, 3, {0x8004, 1}),
            Unit(0x0FE, 4, {0x8003})});
  EXPECT_EQ(HaveUnitsRelation(1, 0), 1);
  EXPECT_EQ(HaveUnitsRelation(1, 3), 1);  // linked directly
  EXPECT_EQ(HaveUnitsRelation(1, 4), 1);  // through 3, split with 4
  EXPECT_EQ(HaveUnitsRelation(2, 4), 0);
  EXPECT_EQ(HaveUnitsRelation(1, 1), 0);
}

TEST(UnitRelations, ChainFlagBits) {
  NewSchool(5, 6, 7);
  // Chain 1 -> 2 -> 3; unit 2 already fixed with f.
  SetUnits({Unit(0x0FE, 2), Unit(0x0FE, 3, {}, 0x4000), Unit(0x0FE, 1)});
  Model().modifiedFlags = 0;
  UpdateChainFlagBits(1, 1, 0x80);
  EXPECT_EQ(GetUnitCodeLetter(1), 'F');
  EXPECT_EQ(GetUnitCodeLetter(2), 'f');
  EXPECT_EQ(GetUnitCodeLetter(3), 'F');
  EXPECT_EQ(Model().modifiedFlags, 0x3FB);
  UpdateChainFlagBits(1, 2, 0x80);  // toggle: F cleared, f kept
  EXPECT_EQ(GetUnitFixCode(1), 0);
  EXPECT_EQ(GetUnitFixCode(2), 1);
  UpdateChainFlagBits(1, 0, 0x40);
  EXPECT_EQ(GetUnitFixCode(2), 0);
  UpdateChainFlagBits(1, 4, 0xC0 | 0x02);
  EXPECT_EQ(GetUnitCodeLetter(3), 'J');
  EXPECT_NE(WordAt(UnitRelationRecordAt(3), 0) & kUnitMarkM, 0);
  UpdateChainFlagBits(1, 3, 0);
  EXPECT_EQ(GetUnitFixCode(3), 0);
  EXPECT_NE(WordAt(UnitRelationRecordAt(3), 0) & kUnitMarkM, 0);  // other bits kept
  EXPECT_TRUE(platform::driver::ShownMessageBoxes().empty());
  UnitRelationRecordAt(7);
  ASSERT_EQ(platform::driver::ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(platform::driver::ShownMessageBoxes()[0].text, "Error de datos");
}
