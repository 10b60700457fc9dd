// "Asignar aulas asociadas a múltiple..." from the "Horarios" menu: the user
// chooses the multiple rooms to consider and reads what was assigned.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_window.h"
#include "model/model.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/menus.h"
#include "platform/testing/message_boxes.h"
#include "platform/window.h"
#include "shell_fixture.h"
#include "tests/fixtures/school_builder.h"

namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

// Each test scripts the selection dialog before choosing the menu item, because the command opens
// that dialog while the choice is being handled. It then checks the counts in the message box
// against the rooms held in the model. One test has a multiple room that no class uses, the other
// two linked classes in one, which undo must put back.
constexpr int kAssignMultipleRooms = 9288;
constexpr int kUndoChanges = 3313;
constexpr int kAllRows = 150;  // "&Todos"
constexpr int kDataChanged = 0x3FB;

class MultipleRoomsCommand : public apptest::StartedShellTest {
 protected:
  void TearDown() override {
    // A dialog script that no dialog used would otherwise still be waiting in the next test.
    platform::driver::ClearDialogScripts();
    apptest::StartedShellTest::TearDown();
  }
};

TEST_F(MultipleRoomsCommand, WithNoChosenMultipleRoomInUseNothingIsAssigned) {
  ASSERT_GT(fixtures::BuildSchool(fixtures::SmallSchool()), 0);
  const int room = fixtures::AddElement(model::kRooms, "MUL", "Aulas de apoyo");
  model::RoomRecord(room)[150] = 2;
  app::UpdateMainMenuState();
  // Building the school may already have set some of these flags, so the last check looks only at
  // bits that were clear here. The mask 0x3FB covers bits 0 to 9 except bit 2.
  const int flags = model::Model().modifiedFlags & kDataChanged;
  bool asked = false;
  OnDialog("HazSelImpresion", [&](DialogDriver& d) {
    asked = true;
    d.Click(kAllRows);
    d.Click(1);
  });
  platform::driver::ClearShownMessageBoxes();
  ASSERT_TRUE(platform::driver::ChooseMenuItem(main_, kAssignMultipleRooms));
  platform::DispatchPending();
  EXPECT_TRUE(asked);
  const auto& boxes = platform::driver::ShownMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Aulas asignadas: 0\nAulas por asignar: 0");
  EXPECT_EQ(model::Model().modifiedFlags & kDataChanged & ~flags, 0) << "no data marked changed";
}

// Reads only the unit's first entry.
int AssignedRoomOfUnit(int unit) { return model::EntryRoom(model::EntriesOfUnitOrBlock(unit, 6)); }

TEST_F(MultipleRoomsCommand, AcceptedAsOpenedEveryMultipleRoomIsResolvedAndUndoBringsItBack) {
  const fixtures::MultipleRoomSchool r = fixtures::NewMultipleRoomSchool();
  fixtures::SetTwoLinkedClassesInMultipleRoom(r);
  model::Model().modifiedFlags |= model::kModifiedNewUndoSlot;
  app::UpdateMainMenuState();
  OnDialog("HazSelImpresion", [](DialogDriver& d) { d.Click(1); });
  platform::driver::ClearShownMessageBoxes();
  ASSERT_TRUE(platform::driver::ChooseMenuItem(main_, kAssignMultipleRooms));
  platform::DispatchPending();
  const auto& boxes = platform::driver::ShownMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Aulas asignadas: 2\nAulas por asignar: 0");
  const int room = AssignedRoomOfUnit(1);
  // Either associated room is a right answer, but linked classes must end up in the same one.
  EXPECT_TRUE(room == r.first || room == r.second) << room;
  EXPECT_EQ(AssignedRoomOfUnit(2), room);

  std::vector<std::string> actions;
  OnDialog("DeshacerCambios", [&](DialogDriver& d) {
    // The actions must be read before the click on 101, which undoes the changes and ends the
    // dialog. The command is expected at age 1, and a different action at age 2 shows that it took
    // a single snapshot.
    for (int age = 0; age < 3; ++age) actions.push_back(d.Text(200 + age));
    d.Click(101);
  });
  ASSERT_TRUE(platform::driver::ChooseMenuItem(main_, kUndoChanges));
  platform::DispatchPending();
  ASSERT_EQ(actions.size(), 3u);
  EXPECT_EQ(actions[1], "Ventana principal - Asignar aulas asociadas a múltiple");
  EXPECT_NE(actions[2], actions[1]) << "one snapshot for the command";
  EXPECT_EQ(AssignedRoomOfUnit(1), r.multiple);
  EXPECT_EQ(AssignedRoomOfUnit(2), r.multiple);
}

}  // namespace
