// Multiple rooms and multiple groups: chains, capacities, loads over linked
// periods and the sizing of their part rows.
#include <gtest/gtest.h>

#include <vector>

#include "model/model.h"
#include "model/relations/multiple_groups.h"
#include "model/relations/multiple_rooms.h"
#include "model/relations/multiple_rooms_marking.h"
#include "model/working/working_timetable.h"
#include "platform/testing/message_boxes.h"
#include "tests/fixtures/school_builder.h"

using namespace model;
using namespace fixtures;

namespace {

// Rooms 1..6 and groups 0..7 in a week of 5 days and 6 periods.
void RoomSchool() {
  NewSchool(5, 6, 7);
  AddSubject("MAT", {1});
  AddNumbered(2, 6, "AU", "Aula", 1);
  AddNumbered(1, 8, "G", "Grupo");
  FreeBaseTables(false);
}

}  // namespace

TEST(RoomCapacity, ChainOfLargerRooms) {
  RoomSchool();
  RoomRecord(5)[150] = 2;
  RoomRecord(5)[151] = 6;
  RoomRecord(6)[150] = 3;
  RoomRecord(2)[151] = 6;  // an ordinary room with a link counts nothing
  EXPECT_EQ(SumRoomMaxClassesOverChain(5), 5);
  EXPECT_EQ(SumRoomMaxClassesOverChain(6), 3);
  EXPECT_EQ(SumRoomMaxClassesOverChain(2), 0);
  EXPECT_EQ(FindSmallerRoom(6), 2);  // the first room from 1 that names it
  RoomRecord(2)[151] = 0;
  EXPECT_EQ(FindSmallerRoom(6), 5);
  EXPECT_EQ(FindSmallerRoom(0), 0);
  EXPECT_EQ(IsLargerRoomOf(5, 6), 1);
  EXPECT_EQ(IsLargerRoomOf(6, 5), 0);
  EXPECT_EQ(IsLargerRoomOf(5, 9), 0);
  EXPECT_EQ(MarkMultipleRooms(), 2);
  EXPECT_EQ(MarkOrdinaryRooms(), 4);
  EXPECT_EQ(ElementMarkArray()[0], 0);
}

// The part rows of a room with those of the larger rooms along its chain
// (3 -> 5 -> 6), unless the room is left out of the sums over its chain.
TEST(RoomCapacity, RowsOverTheChainOfLargerRooms) {
  RoomSchool();
  RoomRecord(3)[151] = 5;
  RoomRecord(5)[151] = 6;
  Working().base.roomRowsNeeded.assign(7, 0);
  Working().base.roomRowsNeeded[3] = 1;
  Working().base.roomRowsNeeded[5] = 2;
  Working().base.roomRowsNeeded[6] = 3;
  const struct {
    int room;
    int outOfSums;  // byte 152 bit 3 of the room
    int rows;
  } cases[] = {{3, 0, 6}, {5, 0, 5}, {6, 0, 3}, {5, 1, 2}, {2, 0, 0}, {0, 0, 0}};
  for (const auto& c : cases) {
    RoomRecord(c.room)[152] = static_cast<std::uint8_t>(c.outOfSums << 3);
    EXPECT_EQ(SumRoomChainCount(c.room), c.rows) << c.room << " " << c.outOfSums;
    RoomRecord(c.room)[152] = 0;
  }
  RoomRecord(6)[151] = 3;  // a loop ends all the same
  EXPECT_GT(SumRoomChainCount(3), 6);
  FreeBaseTables(false);
}

TEST(RoomCapacity, AChainThatLoopsEndsAllTheSame) {
  RoomSchool();
  RoomRecord(3)[150] = 1;
  RoomRecord(3)[151] = 4;
  RoomRecord(4)[150] = 1;
  RoomRecord(4)[151] = 3;  // 3 -> 4 -> 3: broken data before the room check
  EXPECT_GT(SumRoomMaxClassesOverChain(3), 0);
  EXPECT_EQ(IsLargerRoomOf(3, 5), 0);
}

TEST(RoomCapacity, AssociatedRoomCountsForItsMultipleRoom) {
  RoomSchool();
  RoomRecord(5)[150] = 2;
  RoomRecord(3)[147] = 5;
  SetUnits({{0x0002, {{3, 0, 0, {0}}}}});
  EXPECT_EQ(CountUnitRoomUses(1, 5), 1);
  EXPECT_EQ(CountUnitRoomUses(1, 3), 1);
  EXPECT_EQ(FindFirstAssociatedRoom(), 3);
  Working().cellsPerWeek = CellsPerWeek();
  ASSERT_EQ(CheckGroupRoomOccupancy(), 1);
  EXPECT_EQ(Working().base.roomRowsNeeded[5], 2);
  EXPECT_EQ(Working().base.roomChainCapacity[5], 2);
}

TEST(RoomCapacity, DemandOverLinkedPeriods) {
  RoomSchool();
  const int room = 5;
  RoomRecord(room)[152] = 1;                // sharing mode 1
  SetNonSimultaneousEntry(2, 16, 3);         // period 3 is linked to period 2
  SetUnits({{0x0002, {{room, 0, 0, {0}}}}, {0x0003, {{room, 0, 0, {1}}}}});
  struct Case {
    int capacity, mode, result;
    std::size_t boxes;
  };
  for (const Case& c : std::vector<Case>{{2, 0, 0, 0}, {1, 0, room, 0}, {1, 2, room, 1}}) {
    platform::driver::ClearShownMessageBoxes();
    RoomRecord(room)[150] = static_cast<std::uint8_t>(c.capacity);
    EXPECT_EQ(CountRoomDemandAtCell(1, room, c.mode), c.result) << c.capacity;
    EXPECT_EQ(platform::driver::ShownMessageBoxes().size(), c.boxes);
  }
  EXPECT_NE(platform::driver::ShownMessageBoxes().back().text.find("Se sobrepasan máximas clases a la hora para este aula."),
            std::string::npos);
  // Mode 1 asks; No stops with the room, Yes goes on.
  platform::driver::ScriptMessageBoxAnswers({7});
  EXPECT_EQ(CountRoomDemandAtCell(1, room, 1), room);
  platform::driver::ScriptMessageBoxAnswers({6});
  EXPECT_EQ(CountRoomDemandAtCell(1, room, 1), 0);
}

TEST(RoomCapacity, NextPeriodBoundary) {
  RoomSchool();
  const int times[3][2] = {{540, 595}, {600, 655}, {660, 715}};
  for (int p = 0; p < 3; ++p) {
    SetParameterWord(kPeriodStartOffset + 2 * p, times[p][0]);
    SetParameterWord(kPeriodEndOffset + 2 * p, times[p][1]);
  }
  EXPECT_EQ(FindNextPeriodStart(600), 655);
  EXPECT_EQ(FindNextPeriodStart(500), 540);
  EXPECT_EQ(FindNextPeriodStart(720), kNoMinuteBoundary);
}

TEST(MultipleGroupQueries, PartRowsFollowTheMostClassesAtOneCell) {
  RoomSchool();
  GroupRecord(2)[148] = 3;
  Working().cellsPerWeek = CellsPerWeek();
  for (int classes : {2, 4}) {
    std::vector<UnitSpec> units;
    for (int i = 0; i < classes; ++i) units.push_back({0x0101, {{0, 0, 0, {2}}}});
    SetUnits(units);
    ASSERT_EQ(CheckGroupRoomOccupancy(), 1);
    EXPECT_EQ(Working().base.multipleGroupRowCount[2], std::max(classes, 3));
  }
}

TEST(MultipleGroupQueries, QueriesOverUnitsAndRecords) {
  RoomSchool();
  GroupRecord(4)[148] = 2;
  GroupRecord(6)[148] = 2;
  SetUnits({{0x0101, {{0, 0, 0, {4}}}}, {0x0101, {{0, 0, 0, {4, 6}}}}, {0x00FE, {{0, 0, 0, {4}}, {0, 0, 0, {1}}}}});
  EXPECT_EQ(IsMultipleGroupFullAtCell(1, 4), 1);  // two units at the cell name it once each
  EXPECT_EQ(IsMultipleGroupFullAtCell(1, 6), 0);
  EXPECT_EQ(IsMultipleGroupFullAtCell(1, 1), 0);  // an ordinary group is never full
  EXPECT_EQ(FirstSimpleGroupOfUnit(2, 1), 6);
  EXPECT_EQ(FirstSimpleGroupOfUnit(2, 0), kNoSimpleGroup);
  EXPECT_EQ(FirstSimpleGroupOfUnit(3, 0), 1);
  EXPECT_EQ(UnitGroupKinds(3), kUnitHasMultipleGroup | kUnitHasOrdinaryGroup);
  EXPECT_EQ(UnitGroupKinds(9), 0);
  EXPECT_EQ(CountGroupWordsInUnit(2, 6), 1);
  EXPECT_EQ(MarkMultipleGroups(), 2);
}

TEST(MultipleGroupQueries, FirstFreeCountOnlyWhenTheCellLimitBites) {
  RoomSchool();
  const int g = 3;
  const int extra = MakeMultipleGroup(g, 3);
  for (int p = 0; p < 6; ++p) {
    for (int d = 0; d < 2; ++d) SetGridMark(AvailabilityGrid(GroupRecord(g)), d, p, kMarkNo);
  }
  SetGridCount(GroupRecord(extra), 2, 0, 2);  // the first free cell: day 2, period 0
  EXPECT_EQ(GetGroupExtraIndex(g), 0);
  GroupRecord(g)[151] = 252;
  EXPECT_EQ(MultipleGroupFirstFreeCount(g), -1);  // 18 free cells, no limit
  GroupRecord(g)[151] = 10;
  EXPECT_EQ(MultipleGroupFirstFreeCount(g), 2);
  EXPECT_EQ(MultipleGroupFirstFreeCount(1), -1);  // an ordinary group
}

TEST(RoomCapacity, LoadOverLinkedPeriodsInTheWorkingTimetable) {
  RoomSchool();
  const int room = 5;
  RoomRecord(room)[150] = 2;
  SetNonSimultaneousEntry(2, 16, 3);
  SetNonSimultaneousEntry(3, 16, 2);
  WorkingTimetable& w = Working();
  w.cellsPerWeek = CellsPerWeek();
  w.base.matrix[2].assign(static_cast<std::size_t>(7) * w.cellsPerWeek, 0);
  w.base.roomRowStart.assign(7, 0);
  w.base.roomRowStart[room] = 7;
  w.base.roomChainCapacity.assign(7, 0);
  w.base.roomChainCapacity[room] = 2;
  std::int16_t* row = GetElementTimetableRow(2, room);
  row[2] = 1;  // day 0: one class at period 2 and one at its linked period 3
  row[3] = 1;
  struct Case {
    int mode, cellLoad, excessAtCapacity1;
  };
  for (const Case& c : std::vector<Case>{{0, 1, 0}, {1, 2, 1}, {3, 2, 1}}) {
    RoomRecord(room)[152] = static_cast<std::uint8_t>(c.mode);
    EXPECT_EQ(GetRoomExcessAtCell(room, 2), c.cellLoad) << c.mode;
    w.base.roomChainCapacity[room] = 2;
    EXPECT_EQ(GetRoomExcessAtDayPeriod(room, 0, 2), 0) << c.mode;
    w.base.roomChainCapacity[room] = 1;
    EXPECT_EQ(GetRoomExcessAtDayPeriod(room, 0, 2), c.excessAtCapacity1) << c.mode;
  }
  EXPECT_EQ(GetRoomExcessAtCell(4, 2), 0);  // a room without part rows
  FreeBaseTables(false);
}
