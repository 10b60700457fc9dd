// The ordinary rooms given to the classes placed in a multiple room: a
// teacher's linked classes in a row share one free ordinary room, and a
// multiple room inside or around another multiple room is left as it is,
// and the option of no new room keeps every room that is not already in use.
#include <gtest/gtest.h>

#include "files/run_parameter_block.h"
#include "model/model.h"
#include "model/working/generator_tables.h"
#include "runs/runs.h"
#include "tests/fixtures/built_tables.h"
#include "tests/fixtures/school_builder.h"

namespace {

class MultipleRoomAssignment : public fixtures::KeptModelTest {
 protected:
  void TearDown() override {
    model::FreePlacementTables();
    model::FreeBaseTables(true);
    KeptModelTest::TearDown();
  }
};

int RoomOf(int unit) { return model::EntryRoom(model::EntriesOfUnitOrBlock(unit, 6)); }

TEST_F(MultipleRoomAssignment, LinkedClassesInARowShareOneOrdinaryRoom) {
  const fixtures::MultipleRoomSchool r = fixtures::NewMultipleRoomSchool();
  fixtures::SetTwoLinkedClassesInMultipleRoom(r);
  ASSERT_EQ(model::BuildPlacementTables(2, 0), 0);
  runs::AssignedRooms() = 0;
  EXPECT_EQ(runs::AssignMultipleRooms(false), runs::kRoomAssigned);
  EXPECT_EQ(runs::AssignedRooms(), 2);
  const int room = RoomOf(1);
  EXPECT_TRUE(room == r.first || room == r.second) << room;
  EXPECT_EQ(RoomOf(2), room);
  EXPECT_EQ(model::GetElementTimetableRow(model::kRooms, room)[1], 1);
  EXPECT_EQ(model::GetElementTimetableRow(model::kRooms, room)[2], 2);
}

TEST_F(MultipleRoomAssignment, AClassAlreadyInAnOrdinaryRoomGivesItToTheOthers) {
  const fixtures::MultipleRoomSchool r = fixtures::NewMultipleRoomSchool();
  fixtures::SetUnits({fixtures::UnitSpec(model::MakePlacement(0, 1), {{r.second, r.s.subject, r.teacher, {r.s.groupA}}}, 0, 2),
                      fixtures::UnitSpec(model::MakePlacement(0, 2), {{r.multiple, r.s.subject, r.teacher, {r.s.groupA}}}, 0, 1)});
  ASSERT_EQ(model::BuildPlacementTables(2, 0), 0);
  EXPECT_EQ(runs::AssignMultipleRooms(false), runs::kOrdinaryRoomAlreadyUsed | runs::kRoomAssigned);
  EXPECT_EQ(RoomOf(2), r.second);
}

// With the option that chooses no new room, classes only in the multiple
// room keep it, while a run that already uses an ordinary room still passes
// it on.
TEST_F(MultipleRoomAssignment, TheOptionOfNoNewRoomOnlyPassesOnARoomInUse) {
  struct KeptOptions {
    std::uint8_t& byte = files::RunParameterBlock()[runs::kRoomOptionsByte];
    const std::uint8_t saved = byte;
    ~KeptOptions() { byte = saved; }
  } options;
  options.byte |= runs::kNoNewRoom;
  {
    const fixtures::MultipleRoomSchool r = fixtures::NewMultipleRoomSchool();
    fixtures::SetTwoLinkedClassesInMultipleRoom(r);
    ASSERT_EQ(model::BuildPlacementTables(2, 0), 0);
    runs::AssignedRooms() = 0;
    EXPECT_EQ(runs::AssignMultipleRooms(false), 0);
    EXPECT_EQ(runs::AssignedRooms(), 0);
    EXPECT_EQ(RoomOf(1), r.multiple);
    EXPECT_EQ(RoomOf(2), r.multiple);
    model::FreePlacementTables();
    model::FreeBaseTables(true);
  }
  const fixtures::MultipleRoomSchool r = fixtures::NewMultipleRoomSchool();
  fixtures::SetUnits({fixtures::UnitSpec(model::MakePlacement(0, 1), {{r.second, r.s.subject, r.teacher, {r.s.groupA}}}, 0, 2),
                      fixtures::UnitSpec(model::MakePlacement(0, 2), {{r.multiple, r.s.subject, r.teacher, {r.s.groupA}}}, 0, 1)});
  ASSERT_EQ(model::BuildPlacementTables(2, 0), 0);
  EXPECT_EQ(runs::AssignMultipleRooms(false), runs::kOrdinaryRoomAlreadyUsed | runs::kRoomAssigned);
  EXPECT_EQ(RoomOf(2), r.second);
}

TEST_F(MultipleRoomAssignment, MultipleRoomsWithinMultipleRoomsAreLeftAlone) {
  for (const bool larger : {true, false}) {
    const fixtures::MultipleRoomSchool r = fixtures::NewMultipleRoomSchool();
    const int other = fixtures::AddElement(model::kRooms, "G", "Edificio");
    model::RoomRecord(other)[150] = 4;
    if (larger) {
      model::RoomRecord(r.multiple)[151] = static_cast<std::uint8_t>(other);
    } else {
      model::RoomRecord(other)[151] = static_cast<std::uint8_t>(r.multiple);
    }
    fixtures::SetTwoLinkedClassesInMultipleRoom(r);
    ASSERT_EQ(model::BuildPlacementTables(2, 0), 0);
    EXPECT_EQ(runs::AssignMultipleRooms(false), 0) << "larger " << larger;
    EXPECT_EQ(RoomOf(1), r.multiple);
    EXPECT_EQ(RoomOf(2), r.multiple);
    model::FreePlacementTables();
    model::FreeBaseTables(true);
  }
}

}  // namespace
