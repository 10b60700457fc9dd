// Lists and relation records filled with arbitrary words, as a damaged or
// hostile file could leave them: every accessor and walk must stay inside
// the tables and come back (run under the address sanitizer to see a stray read).
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "model/model.h"
#include "platform/testing/message_boxes.h"
#include "services/byte_fields.h"
#include "tests/fixtures/school_builder.h"

using namespace model;

namespace {

// Runs the unit, block and chain walks over tables of random words; for most calls, passing means
// returning without a stray access. FillTable writes over the table's whole capacity, which it
// reads after growing it, and not just over the bytes asked for. The test then sets the counts and
// rebuilds the unit index and block offsets from those words before the walks start.
void FillTable(int slot, int bytes, std::mt19937& random, bool smallNumbers) {
  std::uint8_t* table = GrowTable(slot, bytes, 0);
  const int capacity = TableCapacity(slot);
  for (int i = 0; i + 1 < capacity; i += 2) {
    const int word = smallNumbers ? static_cast<int>(random() % 12) | (random() % 4 == 0 ? 0x8000 : 0)
                                  : static_cast<int>(random() & 0xFFFF);
    services::WriteU16(table + i, word);
  }
}

}  // namespace

TEST(DamagedLists, WalksStayInsideTheTables) {
  std::mt19937 random(20261212);
  for (int round = 0; round < 40; ++round) {
    fixtures::NewSchool(5, 6, 4);
    fixtures::AddElement(kGroups, "1A", "Primero A");
    fixtures::AddElement(kTeachers, "ANA", "Ana");
    // Even rounds use words 0 to 11, some with the top bit set, close to the small counts drawn
    // below; odd rounds use the full 16 bits.
    const bool small = round % 2 == 0;
    FillTable(kUnitTable, 64, random, small);
    FillTable(kUnitRelationTable, 64, random, small);
    FillTable(kBlockTable, 64, random, small);
    FillTable(kBlockSecondTable, 64, random, small);
    // The count is drawn apart from the table contents, so the lists can name units beyond it, and
    // it can be 0.
    const int units = static_cast<int>(random() % 12);
    SetElementCount(kCountUnits, units);
    SetElementCount(kCountBlocks, static_cast<int>(random() % 12));
    ASSERT_NE(RebuildUnitIndex(), nullptr);
    ASSERT_NE(BuildBlockOffsets(), nullptr);
    UpdateEntryFlagBits(4);
    UpdateEntryFlagBits(6);
    CountUnitEntriesWithoutTeacher();
    CountGroupUnits();
    // Starts below the first unit and passes the count; with 0 units it still tries -1 to 2.
    for (int u = -1; u <= units + 2; ++u) {
      UnpackedUnitEntry entry;
      Words first = EntriesOfUnitOrBlock(u, 6);
      // Ends only on a 0 from UnpackUnitEntry, so a list without an end would hang the test here.
      for (Words e = first; UnpackUnitEntry(e, &entry) != 0; e = NextEntry(e)) {
      }
      Words firstGroup = nullptr;
      FindFirstIncludedGroup(first, &firstGroup);
      FirstEntryWithGroups(first);
      FindFirstOrdinaryGroup(first);
      CountUnitEntries(u);
      CountBlockEntries(u);
      UnitHasElement(u, 0);
      UnitEntriesDiffer(u, u + 1);
      GetBlockSecondRecordCountByWalk(u);
      BlockSecondRecordContains(u, 1);
      CountChainUnits(u);
      FindChainLeader(u);
      FindMarkedChainStart(u);
      PreviousUnitInChain(u);
      GetChainRelationState(u);
      EXPECT_GE(EnumerateUnitRelations(u, -1, 3), 0);
      HaveUnitsRelation(u, 0);
      HaveUnitsRelation(u, u + 1);
      int a = u;
      int b = u + 1;
      FindRelatedUnitPair(&a, &b);
      FindSplitUnitPair(&a, &b);
      UpdateChainFlagBits(u, 2, 0x80);
    }
  }
  platform::driver::ClearShownMessageBoxes();
}
