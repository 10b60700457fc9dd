// The room a class takes in a ring of equivalent rooms, and the unit to
// displace from a full multiple group.
#include <gtest/gtest.h>

#include "generator/generator.h"
#include "generator/engine_tables.h"
#include "model/model.h"
#include "tests/generator/engine_week.h"

using namespace engine_test;
using generator::ChooseRoomInRing;
using generator::FindMultipleGroupBlocker;

namespace {
class RingChoices : public fixtures::KeptModelTest {};

TEST_F(RingChoices, RoomsOfARing) {
  EngineWeek week;
  week.Add({{EngineWeek::Class(week.roomA, week.teacher1, {week.groupA})}, Cell(0, 0)});
  week.Add({{EngineWeek::Class(week.roomR, week.teacher2, {week.groupB})}, Cell(1, 0), 'F'});
  week.Add({{EngineWeek::Class(week.roomS, week.teacher3, {week.groupC})}, Cell(1, 0)});
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  // A ring of one room: the room itself, free or not.
  EXPECT_EQ(ChooseRoomInRing(week.roomA, Cell(0, 1), 1, true), week.roomA);
  EXPECT_EQ(ChooseRoomInRing(week.roomA, Cell(0, 0), 1, true), week.roomA);
  EXPECT_EQ(ChooseRoomInRing(week.roomA, Cell(0, 1), 2, true), week.roomA);
  // Free rooms in ring order from the given room.
  EXPECT_EQ(ChooseRoomInRing(week.roomR, Cell(0, 1), 1, true), week.roomR);
  EXPECT_EQ(ChooseRoomInRing(week.roomR, Cell(0, 1), 2, true), week.roomS);
  EXPECT_EQ(ChooseRoomInRing(week.roomS, Cell(0, 1), 3, true), week.roomR);
  EXPECT_EQ(ChooseRoomInRing(week.roomR, Cell(0, 1), 0, true), week.roomR);
  // R held by a kept unit, S by a movable one: T first, then S, then R.
  EXPECT_EQ(ChooseRoomInRing(week.roomR, Cell(1, 0), 1, true), week.roomT);
  EXPECT_EQ(ChooseRoomInRing(week.roomR, Cell(1, 0), 2, true), week.roomS);
  EXPECT_EQ(ChooseRoomInRing(week.roomR, Cell(1, 0), 3, true), week.roomR);
  EXPECT_EQ(ChooseRoomInRing(week.roomR, Cell(1, 0), 4, true), week.roomR);
}

TEST_F(RingChoices, EquivalentRoomOfAPlacedClass) {
  EngineWeek week;
  std::uint8_t* gridS = model::AvailabilityGrid(model::RoomRecord(week.roomS));
  std::uint8_t* gridT = model::AvailabilityGrid(model::RoomRecord(week.roomT));
  model::SetGridMark(gridS, 2, 0, model::kMarkQuestion);
  model::SetGridMark(gridT, 2, 0, model::kMarkBang);
  week.Add({{EngineWeek::Class(week.roomR, week.teacher1, {week.groupA})}, Cell(1, 0)});
  week.Add({{EngineWeek::Class(week.roomR, week.teacher1, {week.groupA})}, Cell(2, 0)});
  week.Add({{EngineWeek::Class(week.roomR, week.teacher2, {})}, Cell(3, 0)});
  week.Add({{EngineWeek::Class(week.roomS, week.teacher3, {})}, Cell(3, 0)});
  week.Add({{EngineWeek::Class(week.roomT, week.teacher4, {})}, Cell(3, 0)});
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  using generator::ChooseEquivalentRoom;
  EXPECT_EQ(ChooseEquivalentRoom(week.roomR, Cell(0, 0)), week.roomR);  // R free
  EXPECT_EQ(ChooseEquivalentRoom(week.roomR, Cell(1, 0)), week.roomS);  // R taken, S free
  EXPECT_EQ(ChooseEquivalentRoom(week.roomR, Cell(2, 0)), week.roomT);  // S and T marked: the last marked
  EXPECT_EQ(ChooseEquivalentRoom(week.roomR, Cell(3, 0)), week.roomR);  // all taken
}

TEST_F(RingChoices, DamagedRingLinkEndsTheWalk) {
  EngineWeek week;
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  generator::Base().equivalentRoomNext[week.roomT] = 250;  // points outside the rooms
  EXPECT_EQ(ChooseRoomInRing(week.roomR, Cell(0, 0), 3, true), week.roomT);
  EXPECT_EQ(ChooseRoomInRing(week.roomR, Cell(0, 0), 4, true), week.roomR);
  generator::Base().equivalentRoomNext[week.roomT] = static_cast<std::uint8_t>(week.roomS);  // a loop without R
  const int room = ChooseRoomInRing(week.roomR, Cell(0, 0), 4, true);
  EXPECT_TRUE(room == week.roomR || room == week.roomS || room == week.roomT) << room;
}

TEST_F(RingChoices, MultipleGroupBlocker) {
  EngineWeek week;
  const int a = week.Add({{EngineWeek::Class(0, week.teacher1, {week.multipleGroup})}, Cell(0, 0)});
  const int b = week.Add({{EngineWeek::Class(0, week.teacher2, {week.multipleGroup})}, Cell(0, 0)});
  const int c = week.Add({{EngineWeek::Class(0, week.teacher3, {week.multipleGroup})}, Cell(1, 0), 'f'});
  const int d = week.Add({{EngineWeek::Class(0, week.teacher4, {week.multipleGroup})}, Cell(1, 0), 'J'});
  week.Add({{EngineWeek::Class(0, week.teacher1, {week.multipleGroup})}});
  model::SetGridMark(model::AvailabilityGrid(model::GroupRecord(week.multipleGroup)), 2, 0, model::kMarkNo);
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  const int m = week.multipleGroup;
  // An ordinary group always fits; a multiple group never holds more rows than it has.
  EXPECT_EQ(FindMultipleGroupBlocker(week.groupA, Cell(0, 0), 1, false), 0);
  EXPECT_EQ(FindMultipleGroupBlocker(m, Cell(0, 1), 1, false), 0);
  EXPECT_EQ(FindMultipleGroupBlocker(m, Cell(0, 1), 3, false), generator::kGroupTooSmall);
  // A full cell: one of its movable units.
  const int blocker = FindMultipleGroupBlocker(m, Cell(0, 0), 1, false);
  EXPECT_TRUE(blocker == a || blocker == b) << blocker;
  // Only kept units there: the one fixed with the weakest letter.
  EXPECT_EQ(FindMultipleGroupBlocker(m, Cell(1, 0), 1, false), c);
  // Kept by the run and without a fix letter: nothing to displace.
  generator::Base().unitRunFlags[a] |= model::kRunFixCode;
  generator::Base().unitRunFlags[b] |= model::kRunFixCode;
  EXPECT_EQ(FindMultipleGroupBlocker(m, Cell(0, 0), 1, false), generator::kNothingToDisplace);
  EXPECT_EQ(generator::MultipleGroupCellCode(m, Cell(0, 0), 1, false), 2);
  // An unavailable cell gives its mark; in test-only mode only when the rows would fit.
  EXPECT_EQ(FindMultipleGroupBlocker(m, Cell(2, 0), 1, false), -3);
  EXPECT_EQ(FindMultipleGroupBlocker(m, Cell(2, 0), 1, true), -3);
  EXPECT_EQ(FindMultipleGroupBlocker(m, Cell(2, 0), 3, true), generator::kGroupTooSmall);
  (void)d;
}

}  // namespace
