// Rooms given from the timetable editor and the fixing of an element's
// units: "Asignar aula asignatura" gives the chosen room to the cursor
// unit's class and to the sessions linked to it where the room is free,
// asks before a cell the room marks N, and leaves classes that have a room;
// "Fijar dato con J" answered No changes nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor_fixture.h"

namespace apptest {
namespace {

class EditorRoomModesTest : public apptest::EditorTest {
 protected:
  static int RoomOf(int unit) { return model::EntryRoom(model::EntriesOfUnitOrBlock(unit, 6)); }
  static int NewestUndoSlot() { return model::UndoSlotOfAge(0); }
};

TEST_F(EditorRoomModesTest, CtrlF6GivesTheRoomToTheLinkedSessionsWhereItIsFreeAndUnmarked) {
  const int other = fixtures::AddElement(model::kRooms, "A2", "Aula 2");
  const EntryWords c{0, w_.mat, w_.ana, {w_.groupA}};
  model::SetGridMark(model::AvailabilityGrid(model::RoomRecord(w_.room)), 3, 0, 3);
  // Four sessions of the subject, each incompatible with the others; the
  // third already has a room; room A1 is marked N on Thursday.
  Open({UnitSpec(At(0, 0), {c}, 0, -1, {2, 3, 4}), UnitSpec(At(1, 0), {c}, 0, -1, {1, 3, 4}),
        UnitSpec(At(2, 0), {EntryWords{other, w_.mat, w_.ana, {w_.groupA}}}, 0, -1, {1, 2, 4}),
        UnitSpec(At(3, 0), {c}, 0, -1, {1, 2, 3})},
       w_.groupA);
  ClickCell(0, 0);
  Key(platform::key::kF6, platform::mod::kControl);
  views::EditorState& e = views::Editor();
  ASSERT_EQ(e.moveMode, 553);
  ClickListRow(model::kRooms, w_.room);
  EXPECT_EQ(e.roomOfRoomMode, w_.room);
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo});
  Key(platform::key::kF9);
  EXPECT_EQ(e.moveMode, 0);
  EXPECT_EQ(RoomOf(1), w_.room);
  EXPECT_EQ(RoomOf(2), w_.room);
  EXPECT_EQ(RoomOf(3), other);
  EXPECT_EQ(RoomOf(4), 0);  // N kept
  ASSERT_EQ(platform::driver::ShownMessageBoxes().size(), 1u);
  EXPECT_NE(platform::driver::ShownMessageBoxes()[0].text.find("¿Obviar N en preferencias?"), std::string::npos);
}

TEST_F(EditorRoomModesTest, FixingTheElementWithJAnsweredNoChangesNothing) {
  Open({UnitSpec(At(0, 0), {EntryWords{w_.room, w_.mat, w_.ana, {w_.groupA}}}),
        UnitSpec(At(1, 0), {EntryWords{w_.room, w_.len, w_.lui, {w_.groupA}}}),
        UnitSpec(At(2, 0), {EntryWords{w_.room, w_.len, w_.lui, {w_.groupB}}})},
       w_.groupA);
  const int slot = NewestUndoSlot();
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo});
  Key('J', platform::mod::kControl | platform::mod::kAlt);
  EXPECT_EQ(NewestUndoSlot(), slot);
  for (int unit = 1; unit <= 3; ++unit) EXPECT_EQ(model::GetUnitFixCode(unit), 0) << unit;
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  Key('J', platform::mod::kControl | platform::mod::kAlt);
  EXPECT_EQ(model::GetUnitCodeLetter(1), 'J');
  EXPECT_EQ(model::GetUnitCodeLetter(2), 'J');
  EXPECT_EQ(model::GetUnitCodeLetter(3), ' ');  // group B's
}

}  // namespace
}  // namespace apptest
