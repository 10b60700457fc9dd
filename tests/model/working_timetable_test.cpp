// Building and freeing the base tables of the working timetable.
#include <gtest/gtest.h>

#include "model/records/condition_access.h"
#include "model/records/element_totals.h"
#include "model/model.h"
#include "model/working/generator_tables.h"
#include "model/working/working_timetable.h"
#include "platform/testing/message_boxes.h"
#include "services/byte_fields.h"
#include "tests/fixtures/built_tables.h"
#include "tests/fixtures/school_builder.h"

using namespace model;
using namespace fixtures;

namespace {

// The whole text must match, so a box that only contains the text is not counted.
int CountShown(const std::string& text) {
  int count = 0;
  for (const auto& box : platform::driver::ShownMessageBoxes()) count += box.text == text ? 1 : 0;
  return count;
}

// Groups 0..count-1, the first ones multiple with the given parts, each with
// its own extra record.
void AddGroups(int count, const std::vector<int>& parts) {
  // The groups must exist before their records can be changed. The list of parts may be shorter
  // than count, and the groups beyond it stay ordinary, but it must not be longer.
  AddNumbered(kGroups, count, "G", "Grupo");
  for (std::size_t i = 0; i < parts.size(); ++i) {
    MakeMultipleGroup(static_cast<int>(i), parts[i]);
    Record group = GroupRecord(static_cast<int>(i));
    group[147] = 48;   // defaults of a new group: no limit of difficult classes
    group[151] = 252;  // nor of the cells a multiple group may take
  }
}

// Expected state after a build that returned -1: tables of the units, groups, rooms and cells are
// empty, and the pointers handed out to other code are null again.
void ExpectNothingAllocated() {
  const BaseTables& t = Working().base;
  EXPECT_FALSE(IsWorkingTimetableBuilt());
  EXPECT_TRUE(t.unitCellTable.empty());
  EXPECT_TRUE(t.multipleGroupRowStart.empty());
  EXPECT_TRUE(t.roomRowStart.empty());
  EXPECT_TRUE(t.overfullMultipleGroupList.empty());
  EXPECT_TRUE(t.extraGroupCellCounts.empty());
  EXPECT_TRUE(t.matrix[kGroups].empty());
  EXPECT_TRUE(t.periodWork8.empty());
  EXPECT_TRUE(t.cellWorkPairs.empty());
  EXPECT_EQ(RoomContentionTable(), nullptr);
  // While a timetable is built, this points straight into unitCellTable, so it has to be cleared
  // together with that table or it would dangle.
  EXPECT_EQ(Model().workingUnitCells, nullptr);
}

}  // namespace

// Units are numbered from 1, so tables with an entry per unit have units + 1 entries. Without
// units just entry 0 remains, and it holds no cell.
TEST(WorkingTimetable, BuildWithoutUnits) {
  NewSchool(5, 6, 7);
  AddElement(kGroups, "1A", "Primero A");
  Built built;
  ASSERT_EQ(built.result, 0);
  const WorkingTimetable& w = Working();
  ASSERT_EQ(w.base.unitCellTable.size(), 1u);
  EXPECT_EQ(w.base.unitCellTable[0], kNoCell);
  EXPECT_EQ(w.base.unitRunFlags.size(), 1u);
  EXPECT_EQ(w.base.unitPlacementOrder.size(), 1u);
  // 5 days of 6 hours; the third argument of NewSchool does not enter into it.
  EXPECT_EQ(w.cellsPerWeek, 30);
  EXPECT_EQ(w.groupRowCount, 1);
  // Row 0 exists even when the school has no rooms.
  EXPECT_EQ(w.roomRowCount, 1);
  // The list is closed by an end mark, so even an empty list needs one entry.
  EXPECT_EQ(w.base.overfullMultipleGroupList[0], kListEnd);
  EXPECT_TRUE(platform::driver::ShownMessageBoxes().empty());
}

// Tests the limit from both sides: exactly 1280 rows build, and one row more fails with a single
// message and no tables left.
TEST(WorkingTimetable, GroupRowsUpTo1280) {
  NewSchool(5, 6, 7);
  AddGroups(254, {255, 255, 255, 255, 6});  // 254 + 1,026 rows
  {
    Built built;
    ASSERT_EQ(built.result, 0);
    EXPECT_EQ(Working().groupRowCount, 1280);
    // Part rows follow the rows of the 254 groups, in group order. Four blocks of 255 come first,
    // so group 4 starts at row 1274 and its six rows end at 1279, the last one allowed.
    EXPECT_EQ(Working().base.multipleGroupRowStart[4], 254 + 4 * 255);
    EXPECT_EQ(Working().base.matrix[kGroups].size(), 1280u * 30u);
  }
  // Byte 184 adds rows on top of the declared parts, so group 4 now needs 7 instead of 6.
  GroupRecord(4)[184] = 1;  // one part row more: 1,281
  const int result = BuildBaseTables(true, 0);
  EXPECT_EQ(result, -1);
  EXPECT_EQ(CountShown("Demasiados grupos múltiples"), 1);
  ExpectNothingAllocated();
}

// Group 0 declares 2 parts but needs 3 rows, which puts it on the overfull list; group 1 needs
// just its 3 declared rows. With one row for each of the three groups, the part rows start at 3
// and 6 and the total is 9. Group 2 is ordinary and has start 0.
TEST(WorkingTimetable, OverfullMultipleGroupsAndTheirCellCounts) {
  NewSchool(5, 6, 7);
  AddGroups(3, {2, 3});
  GroupRecord(0)[184] = 1;
  // Extra records are stored behind the ordinary groups, in the order of the multiple groups: with
  // 3 groups, the one of group 1 has index 4.
  Record extra = ElementRecordAt(kGroups, 3 + 1);  // extra record of group 1
  SetGridCount(extra, 1, 2, 3);
  Built built;
  ASSERT_EQ(built.result, 0);
  const BaseTables& t = Working().base;
  EXPECT_EQ(t.multipleGroupRowCount[0], 3);
  EXPECT_EQ(t.multipleGroupDeclaredParts[0], 2);
  EXPECT_EQ(t.multipleGroupRowStart[0], 3);
  EXPECT_EQ(t.multipleGroupRowStart[1], 6);
  EXPECT_EQ(t.multipleGroupRowStart[2], 0);
  EXPECT_EQ(t.overfullMultipleGroupList[0], 0);
  EXPECT_EQ(t.overfullMultipleGroupList[1], kListEnd);
  EXPECT_EQ(Working().groupRowCount, 9);
  // Each multiple group has a block of 30 cells. Group 1 has the second block, and day 1, hour 2
  // is cell 8 in it, so the count lies at index 38.
  EXPECT_EQ(t.extraGroupCellCounts[30 + 1 * 6 + 2], 3);
}

TEST(WorkingTimetable, ChainOfMultipleRoomsGetsConsecutiveRows) {
  NewSchool(5, 6, 7);
  AddNumbered(kRooms, 4, "R", "Aula", 1);
  // Chain 3 -> 1 -> 2, smallest first; room 4 ordinary.
  RoomRecord(3)[150] = 1;
  RoomRecord(1)[150] = 2;
  RoomRecord(2)[150] = 3;
  // Byte 151 names the next larger room. Room 2 gets none and so ends the chain.
  RoomRecord(3)[151] = 1;
  RoomRecord(1)[151] = 2;
  Built built;
  ASSERT_EQ(built.result, 0);
  const BaseTables& t = Working().base;
  EXPECT_EQ(t.smallerRoomOf[1], 3);
  EXPECT_EQ(t.largerRoomOf[1], 2);
  // Rows 0 to 4 belong to the room numbers themselves, so the first part row is 5. It goes to room
  // 3, the smallest of the chain, and not to the lowest room number.
  EXPECT_EQ(t.roomRowStart[3], 5);
  // The next starts are derived from the rows needed, so the test fixes the order and the absence
  // of gaps but not how many rows a room takes.
  EXPECT_EQ(t.roomRowStart[1], t.roomRowStart[3] + t.roomRowsNeeded[3]);
  EXPECT_EQ(t.roomRowStart[2], t.roomRowStart[1] + t.roomRowsNeeded[1]);
  EXPECT_EQ(Working().roomRowCount, t.roomRowStart[2] + t.roomRowsNeeded[2]);
  EXPECT_EQ(t.roomRowStart[4], 0);
  EXPECT_EQ(t.unitMultipleRoomFit.size(), 3u);  // three rooms with part rows, no units
}

// Rooms 1 and 2 both name room 3 as the next larger one and all three have the same value in byte
// 150, so they do not form a chain like the one in the test above.
TEST(WorkingTimetable, AFailedRoomCheckLeavesNothing) {
  NewSchool(5, 6, 7);
  for (int r = 1; r <= 3; ++r) AddElement(kRooms, "R" + std::to_string(r), "Aula");
  for (int r = 1; r <= 3; ++r) RoomRecord(r)[150] = 1;
  RoomRecord(1)[151] = 3;
  RoomRecord(2)[151] = 3;
  EXPECT_EQ(BuildBaseTables(true, 0), -1);
  ExpectNothingAllocated();
}

TEST(WorkingTimetable, PartnersUnitsAndLoad) {
  NewSchool(5, 6, 7);
  const int s = AddElement(kSubjects, "MAT", "Matemáticas");
  const int a = AddElement(kGroups, "1A", "Primero A");
  const int b = AddElement(kGroups, "1B", "Primero B");
  const int c = AddElement(kGroups, "1C", "Primero C");
  const int d = AddElement(kGroups, "1D", "Primero D");
  const int t = AddElement(kTeachers, "ANA", "Ana");
  // Byte 150 of a group holds the partner's number plus one, because group 0 is a valid partner.
  // Group c names d but d does not name c; the partnership is still expected in both directions.
  GroupRecord(a)[150] = static_cast<std::uint8_t>(b + 1);
  GroupRecord(b)[150] = static_cast<std::uint8_t>(a + 1);
  GroupRecord(c)[150] = static_cast<std::uint8_t>(d + 1);
  SetGridMark(AvailabilityGrid(GroupRecord(a)), 0, 0, kMarkBang);
  // Unit 1 is placed on day 1, hour 2. Unit 2 is unplaced and lists group c twice. Unit 3 carries
  // the bit 0x1000 that makes it invalid.
  SetUnits({UnitSpec(MakePlacement(1, 2), {{0, s, t, {c}}}), UnitSpec(0x0FE, {{0, s, t, {c, c}}}),
            UnitSpec(0x1000 | 0x0FE, {{0, s, t, {a}}})});
  Built built;
  ASSERT_EQ(built.result, 0);
  const BaseTables& tables = Working().base;
  EXPECT_EQ(tables.groupPartnerLess[b], a);  // equal counts: the higher names the lower
  EXPECT_EQ(tables.groupPartnerMore[a], b);
  EXPECT_EQ(tables.groupPartnerLess[c], d);  // d has fewer units than c
  EXPECT_EQ(tables.groupPartnerMore[d], c);
  EXPECT_EQ(tables.groupPartnerLess[a], kNoPartner);
  EXPECT_EQ(tables.groupUnitCounts[c], 2);   // an ordinary group once per unit
  EXPECT_EQ(tables.groupUnitCounts[a], 0);   // the invalid unit is left out
  EXPECT_EQ(tables.unitCellTable[1], 1 * 6 + 2);
  EXPECT_EQ(tables.unitCellTable[2], kNoCell);
  EXPECT_EQ(tables.unitRunFlags[1] & (kRunInRun | kRunHasGroups), kRunInRun | kRunHasGroups);
  EXPECT_EQ(tables.unitRunFlags[3], 0);
  EXPECT_EQ(tables.unitTraitFlags[2] & kTraitOrdinaryGroup, kTraitOrdinaryGroup);
  // A marked cell holds the negated mark in the element's row, while a free cell holds 0. Positive
  // values are unit numbers.
  EXPECT_EQ(GetElementTimetableRow(kGroups, a)[0], -kMarkBang);
  EXPECT_EQ(GetElementTimetableRow(kGroups, a)[1], 0);
  EXPECT_EQ(Model().workingUnitCells, tables.unitCellTable.data());
}

TEST(WorkingTimetable, TeacherRingsAndCopies) {
  NewSchool(5, 6, 7);
  for (int i = 0; i < 3; ++i) AddElement(kTeachers, "P" + std::to_string(i), "Profesor");
  // The word at 162 names the next teacher of the ring: 1 leads to 3 and 3 back to 1. Teacher 2
  // names nobody and gets no ring.
  services::WriteU16(TeacherRecord(1) + 162, 3);
  services::WriteU16(TeacherRecord(3) + 162, 1);
  {
    Built built(true, 1);
    ASSERT_EQ(built.result, 0);
    const WorkingTimetable& w = Working();
    EXPECT_EQ(w.ringCount, 1);
    EXPECT_EQ(w.base.teacherRingOf[1], 0);
    EXPECT_EQ(w.base.teacherRingOf[3], 0);
    EXPECT_EQ(w.base.teacherRingOf[2], kNoRing);
    EXPECT_EQ(w.base.ringCellCounts.size(), 30u);
    // Four rows for teachers 0 to 3, each with the 30 cells of the week.
    EXPECT_EQ(w.base.teacherMatrixCopy.size(), 4u * 30u);
    EXPECT_FALSE(w.base.unitStreamCopy.empty());
  }
  Built plain;
  ASSERT_EQ(plain.result, 0);
  EXPECT_TRUE(Working().base.teacherMatrixCopy.empty());
  EXPECT_TRUE(Working().base.unitStreamCopy.empty());
  FreeBaseTables(false);
  // The second call finds the tables already empty and must cope with that, as must the placement
  // tables, which were never filled here.
  FreeBaseTables(false);
  FreePlacementTables();
  EXPECT_FALSE(IsWorkingTimetableBuilt());
}

TEST(WorkingTimetable, RelatedUnplacedUnitsOfATeacher) {
  NewSchool(5, 6, 7);
  const int s = AddElement(kSubjects, "MAT", "Matemáticas");
  const int g = AddElement(kGroups, "1A", "Primero A");
  const int t = AddElement(kTeachers, "ANA", "Ana");
  const int other = AddElement(kTeachers, "LUI", "Luis");
  SetUnits({UnitSpec(MakePlacement(0, 0), {{0, s, t, {g}}}, 0, -1, {2, 3}), UnitSpec(0x0FE, {{0, s, t, {g}}}, 0, -1, {1}),
            UnitSpec(0x0FE, {{0, s, other, {g}}}, 0, -1, {1})});
  Built built;
  ASSERT_EQ(built.result, 0);
  BaseTables& tables = Working().base;
  // The flags are overwritten by hand after the build, so each call below has to read them from
  // the tables at that moment.
  tables.unitChainFlags[1] = 0x10;  // the chains of its set differ: counted as 1
  EXPECT_EQ(CountUnplacedRelatedUnitsWithTeacher(1, t), 1);
  tables.unitChainFlags[1] = 0;
  // Clears just the split bit; the other run flags of the unit must survive.
  tables.unitRunFlags[1] &= ~kRunSplitInChain;
  EXPECT_EQ(CountUnplacedRelatedUnitsWithTeacher(1, t), 2);
  EXPECT_EQ(CountUnplacedRelatedUnitsWithTeacher(1, other), 2);
  EXPECT_EQ(CountUnplacedRelatedUnitsWithTeacher(2, t), 1);
}

// The half-day plan takes a unit together with its unplaced, unfixed
// incompatible units: their chains are marked visited with it, each once;
// fixed, placed and split-related units are not.
TEST(WorkingTimetable, AnIncompatibleSetIsVisitedWithItsUnit) {
  NewSchool(5, 6, 3);
  const int s = AddElement(kSubjects, "MAT", "Matemáticas");
  const int g = AddElement(kGroups, "1A", "Primero A");
  const int t = AddElement(kTeachers, "ANA", "Ana");
  const EntryWords entry{0, s, t, {g}};
  constexpr int kFixed = 0x4000;
  // Relations are entered on both sides. Of the four units related to unit 1, only unit 2
  // qualifies: 3 is fixed, 4 is related by a split, and 5 is placed.
  SetUnits({UnitSpec(0x0FE, {entry}, 0, -1, {2, 3, 4 | kSplitRelation, 5}), UnitSpec(0x0FE, {entry}, 0, -1, {1}),
            UnitSpec(0x0FE, {entry}, kFixed, -1, {1}), UnitSpec(0x0FE, {entry}, 0, -1, {1 | kSplitRelation}),
            UnitSpec(MakePlacement(0, 0), {entry}, 0, -1, {1})});
  Built built;
  ASSERT_EQ(built.result, 0);
  std::vector<bool> visited(Working().base.unitCellTable.size(), false);
  // The result is the number of newly marked units, here 1 and 2. A second call starting from unit
  // 2 finds its set already marked and gives 0.
  EXPECT_EQ(MarkIncompatibleSetVisited(1, visited), 2);
  EXPECT_EQ(visited, (std::vector<bool>{false, true, true, false, false, false}));
  EXPECT_EQ(MarkIncompatibleSetVisited(2, visited), 0) << "each chain once";
}

TEST(WorkingTimetable, TimetableSnapshotsByLevel) {
  NewSchool(5, 6, 7);
  SetParameterWord(49 * 2, 2);  // 2 + 8 snapshots
  Built built;
  ASSERT_EQ(built.result, 0);
  EXPECT_EQ(GetTimetableSnapshot(0), nullptr);  // no snapshot area without the generator tables
  WorkingTimetable& w = Working();
  EXPECT_EQ(w.snapshotCount, 10);
  // Stands in for the generator's allocation: the snapshots lie one after another, with units + 1
  // bytes each.
  w.placement.timetableSnapshots.assign(static_cast<std::size_t>(w.units + 1) * w.snapshotCount, 0);
  std::uint8_t* first = w.placement.timetableSnapshots.data();
  EXPECT_EQ(GetTimetableSnapshot(9), first + 9 * (w.units + 1));
  // A level outside 0 to 9 falls back to the first snapshot instead of pointing past the area.
  EXPECT_EQ(GetTimetableSnapshot(10), first);
  EXPECT_EQ(GetTimetableSnapshot(-1), first);
  FreePlacementTables();
  EXPECT_TRUE(w.placement.timetableSnapshots.empty());
  // Puts the word back so that the snapshot setting does not carry over to later tests.
  SetParameterWord(49 * 2, 0);
}
