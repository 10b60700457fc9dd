// The rooms of the groups given to their classes, the rooms of classes
// without teacher merged into the class before, the rooms counted as "sin
// aula" and the removal of repeated rooms.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/model.h"
#include "platform/msgbox.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/menus.h"
#include "platform/testing/message_boxes.h"
#include "services/key_hook.h"
#include "tests/fixtures/school_builder.h"
#include "ui/element_list.h"
#include "units/dialogs/group_room_dialog.h"
#include "units/links/unit_words.h"
#include "units/no_room_conditions.h"
#include "units/units.h"
#include "units/window/units_window.h"
#include "units_window_fixture.h"

namespace unitstest {
namespace {

using fixtures::EntryWords;
using fixtures::UnitSpec;
using platform::driver::DialogDriver;
using platform::driver::OnDialog;

constexpr int kCmdGroupRooms = 1433;
constexpr int kCmdMergeRooms = 1427;
constexpr int kCmdRepeatedRooms = 1962;
constexpr int kCmdWithoutRoomRooms = 1440;
constexpr int kUndoRepeatedRooms = 262;

std::vector<int> Rooms(int unit) {
  std::vector<int> rooms;
  for (const units::EntryWords& e : units::ReadUnitWords(unit).entries) rooms.push_back(e.room & 0xFF);
  return rooms;
}

class GroupRoomsTest : public UnitsWindowTest {
 protected:
  void SetUp() override {
    UnitsWindowTest::SetUp();
    s_ = NewSevenElementSchool();
  }
  // The element selections of the command, both layouts: the rows given,
  // then "Aceptar".
  void ChooseRows(std::vector<int> rows) {
    for (const char* name : {"HazSelImpresion", "HazSelImpresion1"}) {
      OnDialog(name, [rows](DialogDriver& d) {
        for (int row : rows) d.ClickRow(200, row, true);
        d.Click(1);
      });
    }
  }
  SevenElements s_{};
};

// Group 1A's own room goes to its class; 1B has no room of its own and is
// passed over.
TEST_F(GroupRoomsTest, AGroupsOwnRoomGoesToItsClassAndAGroupWithoutOneIsPassedOver) {
  model::SetGroupRoom(model::ElementRecordAt(model::kGroups, s_.g1), s_.room);
  OpenOnUnits({UnitSpec(model::kNotPlaced, {{0, s_.mat, s_.ana, {s_.g1}}}), UnitSpec(model::kNotPlaced, {{0, s_.len, s_.lui, {s_.g2}}})});
  ChooseRows({model::OrderPositionOf(model::kGroups, s_.g1), model::OrderPositionOf(model::kGroups, s_.g2)});
  OnDialog("ElijaFormaAsigna", [](DialogDriver& d) { d.Click(1); });
  ChooseRows({});
  ChooseRows({});
  Command(kCmdGroupRooms);
  EXPECT_EQ(Rooms(1), (std::vector<int>{s_.room}));
  EXPECT_EQ(Rooms(2), (std::vector<int>{0}));
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
}

TEST_F(GroupRoomsTest, TwentyRoomsChosenKeepTheFirstSixteen) {
  fixtures::AddNumbered(model::kRooms, 20, "AU", "Aula");
  OpenOnUnits({UnitSpec(model::kNotPlaced, {{0, s_.mat, s_.ana, {s_.g1}}})});
  std::string count;
  OnDialog("ElijaFormaAsign1", [&count](DialogDriver& d) {
    d.ClickRow(300, 0);  // room 0, chosen at first as a default "sin aula", left out
    for (int row = 2; row < 22; ++row) d.ClickRow(300, row);
    count = d.Text(303);
    d.Click(1);
  });
  ASSERT_TRUE(platform::driver::ChooseMenuItem(units::UnitsWindowHandle(), kCmdWithoutRoomRooms));
  EXPECT_EQ(count, "S:20");
  const std::vector<int> kept = units::ReadNoRoomConditions().rooms;
  ASSERT_EQ(kept.size(), 16u);
  EXPECT_EQ(kept.front(), model::ElementAtOrderPosition(model::kRooms, 2));
  EXPECT_EQ(kept.back(), model::ElementAtOrderPosition(model::kRooms, 17));
}

// Ctrl+Shift with an arrow or End changes the layout of the rooms list:
// taller rows, and its names shown.
TEST_F(GroupRoomsTest, LayoutKeysChangeTheRoomList) {
  constexpr int kGroupRoomLayout = 131;
  OpenOnUnits({UnitSpec(model::kNotPlaced, {{0, s_.mat, s_.ana, {s_.g1}}})});
  services::InstallMessageFilterHook();
  ui::SetListLayout(kGroupRoomLayout, 88, 20);
  int height = 0;
  bool names = false;
  OnDialog("ElijaFormaAsign1", [&](DialogDriver& d) {
    d.Focus(300);
    d.PressKey(platform::key::kUp, true, true);
    platform::DispatchPending();
    height = ui::ListRowHeight(kGroupRoomLayout);
    d.PressKey(platform::key::kEnd, true, true);
    platform::DispatchPending();
    names = ui::ListShowsNames(kGroupRoomLayout);
    d.Click(2);
  });
  ASSERT_TRUE(platform::driver::ChooseMenuItem(units::UnitsWindowHandle(), kCmdWithoutRoomRooms));
  services::RemoveMessageFilterHook();
  EXPECT_EQ(height, 21);
  EXPECT_TRUE(names);
}

// A class without teacher that has a room gives it to the class before when
// that one has none, and leaves; after a class with a room it stays. The
// list is repainted, not selected again: a unit that lost the listed
// subject stays in it.
TEST_F(GroupRoomsTest, ARoomWithoutTeacherJoinsThePreviousClassWithoutRoom) {
  const int other = fixtures::AddElement(model::kRooms, "A2", "Aula dos");
  OpenOnUnits({UnitSpec(model::kNotPlaced, {{0, s_.mat, s_.ana, {s_.g1}}, {s_.room, s_.len, 0, {s_.g2}}}),
         UnitSpec(model::kNotPlaced, {{other, s_.mat, s_.ana, {}}, {s_.room, s_.len, 0, {s_.g2}}})});
  units::AddUnitCriterion(0, model::kSubjects, s_.len);
  ASSERT_EQ(model::UnitSelectionList().count, 2);
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  Command(kCmdMergeRooms);
  EXPECT_EQ(model::UnitSelectionList().count, 2);
  EXPECT_EQ(units::ListWordsOf(units::ReadUnitWords(1)),
            (std::vector<int>{model::kNotPlaced, s_.room, s_.mat, s_.ana, s_.g1, s_.g2, model::kEndWord, model::kEndWord}));
  EXPECT_EQ(Rooms(2), (std::vector<int>{other, s_.room}));
}

TEST_F(GroupRoomsTest, SwitchingRepeatedRoomsOffRemovesThemWithAnUndoSnapshot) {
  model::AllocateUndoBuffers();
  model::Parameters()[model::kRepetitionOptionOffset] |= model::kRepeatRoomsAllowed;
  OpenOnUnits({UnitSpec(model::kNotPlaced, {{s_.room, s_.mat, s_.ana, {s_.g1}}, {s_.room, s_.len, s_.lui, {s_.g1}}})});
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  Command(kCmdRepeatedRooms);
  EXPECT_EQ(model::Parameters()[model::kRepetitionOptionOffset] & model::kRepeatRoomsAllowed, 0);
  EXPECT_EQ(Rooms(1), (std::vector<int>{s_.room, 0}));
  EXPECT_EQ(model::UndoSlot(model::UndoSlotOfAge(0)).action, kUndoRepeatedRooms);
  EXPECT_EQ(model::Model().modifiedFlags & model::kDataEditFlags, model::kDataEditFlags);
}

}  // namespace
}  // namespace unitstest
