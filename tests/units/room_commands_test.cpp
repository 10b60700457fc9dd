// The rooms given to the classes of the selection: "Asignar aula..." (F6)
// by the selection's first element, "Asignar aula selección asig., aulas o
// prof." (Ctrl+F12) by its subject, room and teacher criteria, and the
// context menu's "Borrar elemento...".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/model.h"
#include "platform/menu.h"
#include "platform/msgbox.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "services/program_preferences.h"
#include "tests/fixtures/school_builder.h"
#include "ui/element_chooser.h"
#include "units/units.h"
#include "units/window/units_command_table.h"
#include "units/window/units_window.h"
#include "units_window_fixture.h"

namespace unitstest {
namespace {

using fixtures::EntryWords;
using fixtures::UnitSpec;

constexpr int kAssignRoom = 1481;
constexpr int kAssignRoomByCriteria = 1516;

// Tests call OpenOn to write the units and open the window on one criterion, then AssignChoosing
// to run a command with a scripted choice of room, and read the outcome through RoomsOf, FixedRoom
// and ShownTexts.
class RoomCommandsTest : public UnitsWindowTest {
 protected:
  void SetUp() override {
    UnitsWindowTest::SetUp();
    fixtures::NewSchool(5, 6, 7);
    mat = fixtures::AddElement(model::kSubjects, "MAT", "Matemáticas");
    len = fixtures::AddElement(model::kSubjects, "LEN", "Lengua");
    g1a = fixtures::AddElement(model::kGroups, "1A", "Primero A");
    g1b = fixtures::AddElement(model::kGroups, "1B", "Primero B");
    a1 = fixtures::AddElement(model::kRooms, "A1", "Aula 1");
    a2 = fixtures::AddElement(model::kRooms, "A2", "Aula 2");
    lab = fixtures::AddElement(model::kRooms, "LAB", "Laboratorio");
    // Byte 150 of the room record is the number of classes the room takes at the same time, so LAB
    // is a multiple room for two.
    model::RoomRecord(lab)[150] = 2;
    ana = fixtures::AddElement(model::kTeachers, "ANA", "Ana");
    lui = fixtures::AddElement(model::kTeachers, "LUI", "Luis");
    // Scripts left over from an earlier test would answer this test's dialogs.
    platform::driver::ClearDialogScripts();
  }

  // The units must be in the model before the window opens on them. The modified mark and the
  // message boxes are cleared last, so that whatever a test finds there comes from its own
  // command.
  void OpenOn(const std::vector<UnitSpec>& units, int code, int value) {
    fixtures::SetUnits(units);
    ASSERT_TRUE(Open());
    units::AddUnitCriterion(0, code, value);
    model::Model().modifiedFlags = 0;
    platform::driver::ClearShownMessageBoxes();
  }

  // Runs the command choosing the room in the element chooser.
  void AssignChoosing(int command, int room) {
    // The script is set before the command because the chooser opens and closes inside it.
    platform::driver::OnDialog("ElijaDato", [room](platform::driver::DialogDriver& d) {
      d.ClickRow(200, model::OrderPositionOf(model::kRooms, room));
      d.Click(1);
    });
    Command(command);
  }

  // One room for each class, in the order of the unit's entries, with 0 for a class without a
  // room.
  static std::vector<int> RoomsOf(int unit) {
    std::vector<int> rooms;
    model::ForEachUnitEntry(unit, [&](model::ConstWords, const model::UnpackedUnitEntry& e) { rooms.push_back(e.room); });
    return rooms;
  }
  static bool FixedRoom(int unit, int entry) {
    model::ConstWords at = model::UnitEntryListAt(unit) + model::kWordBytes;
    // Entries differ in length with their number of groups, so the class is reached by stepping
    // from one to the next. The entry number counts from zero.
    for (int i = 0; i < entry; ++i) at = model::NextEntry(at);
    return (model::WordAt(at, 1) & model::kEntryRoomFixed) != 0;
  }
  std::vector<std::string> ShownTexts() const {
    std::vector<std::string> texts;
    for (const auto& box : platform::driver::ShownMessageBoxes()) texts.push_back(box.text);
    return texts;
  }

  int mat = 0, len = 0, g1a = 0, g1b = 0, a1 = 0, a2 = 0, lab = 0, ana = 0, lui = 0;
};

// The command looks for classes by subject, room or teacher. A group alone still lets the chooser
// open, but no class matches, so the model stays unmodified.
TEST_F(RoomCommandsTest, OnlyAGroupCriterionAsksTheRoomButGivesItToNoClass) {
  OpenOn({UnitSpec(model::kNotPlaced, {{0, mat, ana, {g1a}}})}, model::kGroups, g1a);
  AssignChoosing(kAssignRoomByCriteria, a1);
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
  EXPECT_EQ(RoomsOf(1), std::vector<int>{0});
  EXPECT_EQ(model::Model().modifiedFlags, 0);
}

TEST_F(RoomCommandsTest, TwoMatchingClassesGetAnOrdinaryRoomOnTheFirstOnlyAndAMultipleRoomOnBoth) {
  // Kept apart because OpenOn writes the units anew, which wipes the rooms given in the first half
  // before the second begins.
  const std::vector<UnitSpec> units = {UnitSpec(model::kNotPlaced, {{0, mat, ana, {g1a}}, {0, mat, lui, {g1b}}})};
  OpenOn(units, model::kSubjects, mat);
  AssignChoosing(kAssignRoomByCriteria, a1);
  // Both classes belong to one unit and so meet at the same time. An ordinary room holds only one
  // of them, while LAB with its two places takes both.
  EXPECT_EQ(RoomsOf(1), (std::vector<int>{a1, 0}));
  // The unplaced class of an ordinary group fixes the ordinary room.
  EXPECT_TRUE(FixedRoom(1, 0));

  Close();
  OpenOn(units, model::kSubjects, mat);
  AssignChoosing(kAssignRoomByCriteria, lab);
  EXPECT_EQ(RoomsOf(1), (std::vector<int>{lab, lab}));
  EXPECT_FALSE(FixedRoom(1, 1));
  EXPECT_TRUE(ShownTexts().empty());
}

TEST_F(RoomCommandsTest, ATeachersClassesInRealRoomsAreAskedAboutOnceAndNoLeavesThem) {
  OpenOn({UnitSpec(model::kNotPlaced, {{a2, mat, ana, {g1a}}}), UnitSpec(model::kNotPlaced, {{a2, len, ana, {g1b}}}),
          UnitSpec(model::kNotPlaced, {{0, len, ana, {g1b}}}), UnitSpec(model::kNotPlaced, {{0, len, lui, {g1b}}})},
         model::kTeachers, ana);
  // A single answer is enough for units 1 and 2, which both sit in A2: the question covers all the
  // rooms to be replaced. No spares those two, but unit 3 has no room to lose and still gets A1.
  // Unit 4 belongs to the other teacher.
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo});
  AssignChoosing(kAssignRoomByCriteria, a1);
  EXPECT_EQ(ShownTexts(), std::vector<std::string>{"¿Sustituir aulas anteriores?"});
  EXPECT_EQ(RoomsOf(1), std::vector<int>{a2});
  EXPECT_EQ(RoomsOf(2), std::vector<int>{a2});
  EXPECT_EQ(RoomsOf(3), std::vector<int>{a1});
  EXPECT_EQ(RoomsOf(4), std::vector<int>{0});
}

TEST_F(RoomCommandsTest, F6OnASubjectKeepsRealRoomsAndOnARoomMovesItsClassesWithoutAsking) {
  const std::vector<UnitSpec> units = {UnitSpec(model::kNotPlaced, {{a2, mat, ana, {g1a}}}),
                                       UnitSpec(model::kNotPlaced, {{0, mat, lui, {g1b}}}),
                                       UnitSpec(model::kNotPlaced, {{a2, len, lui, {g1b}}})};
  OpenOn(units, model::kSubjects, mat);
  // With a subject as the criterion, unit 1 keeps its A2 and only unit 2, which had no room,
  // receives A1.
  AssignChoosing(kAssignRoom, a1);
  EXPECT_EQ(RoomsOf(1), std::vector<int>{a2});
  EXPECT_EQ(RoomsOf(2), std::vector<int>{a1});
  EXPECT_TRUE(ShownTexts().empty());

  Close();
  OpenOn(units, model::kRooms, a2);
  // With a room as the criterion, having that room is what selects a class, so units 1 and 3 both
  // leave A2 for A1 although their subjects differ.
  AssignChoosing(kAssignRoom, a1);
  EXPECT_EQ(RoomsOf(1), std::vector<int>{a1});
  EXPECT_EQ(RoomsOf(3), std::vector<int>{a1});
  EXPECT_TRUE(ShownTexts().empty());
  EXPECT_NE(model::Model().modifiedFlags, 0);
}

TEST_F(RoomCommandsTest, F6OnAGroupInAMixedClassFollowsTheDoublesAndMixedOptions) {
  // Group 1A in two classes of a unit: one group, two teachers (mixed).
  const std::vector<UnitSpec> units = {UnitSpec(model::kNotPlaced, {{0, mat, ana, {}}, {0, len, lui, {g1a}}})};
  struct Case {
    bool doubles;
    bool mixed;
    std::vector<int> rooms;
  };
  // With only the doubles option on, the unit is passed over. With the mixed option on, the room
  // goes to its first class, not to the second one that names the group.
  for (const Case& c : {Case{true, false, {0, 0}}, Case{false, true, {a1, 0}}}) {
    Close();
    OpenOn(units, model::kGroups, g1a);
    // The preference can only be flipped, so each bit is toggled just when it differs from the
    // wanted value: 0x08 for doubles, 0x10 for mixed.
    if (ui::ChooserPreference(ui::kRoomsDoubleGroups) != c.doubles) services::pref::ToggleBits(403, 0x08);
    if (ui::ChooserPreference(ui::kRoomsMixedGroups) != c.mixed) services::pref::ToggleBits(403, 0x10);
    AssignChoosing(kAssignRoom, a1);
    EXPECT_EQ(RoomsOf(1), c.rooms) << c.doubles << c.mixed;
  }
}

TEST_F(RoomCommandsTest, AMultipleRoomFullAtTheCellKeepsTheOldRoomWithOneNotice) {
  // With one place, LAB is already full at this cell because of unit 2. Unit 1 would be the second
  // class there, so it keeps room 0 and a notice is shown.
  model::RoomRecord(lab)[150] = 1;
  OpenOn({UnitSpec(model::MakePlacement(0, 0), {{0, mat, ana, {g1a}}}), UnitSpec(model::MakePlacement(0, 0), {{lab, len, lui, {g1b}}})},
         model::kSubjects, mat);
  AssignChoosing(kAssignRoom, lab);
  EXPECT_EQ(RoomsOf(1), std::vector<int>{0});
  EXPECT_EQ(ShownTexts(),
            std::vector<std::string>{"No se ha asignado el aula cuando se sobrepasaban máximas clases a la hora para el aula"});
}

TEST_F(RoomCommandsTest, WithoutAnElementCriterionTheCommandsRefuse) {
  // Code 68 selects units by something other than an element, so neither command has a subject,
  // group, room or teacher to start from.
  OpenOn({UnitSpec(model::kNotPlaced, {{0, mat, ana, {g1a}}})}, 68, 1 | (1 << 16));
  Command(kAssignRoom);
  Command(kAssignRoomByCriteria);
  // No dialog is scripted in this test, so a chooser that opened would be recorded here.
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
}

TEST(UnitsContextMenuRules, DeleteElementIsGreyedOnThePlacementAnEmptyChainLinkAndTheOnlyClass) {
  const units::ContextMenuRule* deleteElement = nullptr;
  // The rule is found by its command number, so the order of the table does not matter.
  for (const units::ContextMenuRule& r : units::ContextMenuRules()) {
    if (r.command == 1391) deleteElement = &r;
  }
  ASSERT_NE(deleteElement, nullptr);
  struct Case {
    int kind;
    int value;
    int entries;
    bool pending;
    bool enabled;
  };
  // A subject or teacher can be deleted only while the unit has a second class, but a group or an
  // incompatible unit can go even from a unit with one. A chain link needs a value other than 0. A
  // pending operation greys the entry even where the same item would be enabled.
  const Case cases[] = {
      {model::kItemHeader, 0, 2, false, false},     {model::kItemChainLink, 0, 2, false, false},
      {model::kItemChainLink, 7, 1, false, true},   {model::kItemSubject, 3, 1, false, false},
      {model::kItemSubject, 3, 2, false, true},     {model::kItemTeacher, 2, 1, false, false},
      {model::kItemGroup, 1, 1, false, true},       {model::kItemIncompatible, 4, 1, false, true},
      {model::kItemPastEnd, 0, 2, false, false},    {model::kItemGroup, 1, 1, true, false},
      {-10, 0, 0, false, false},
  };
  for (const Case& c : cases) {
    // The rule depends on these facts alone, so it can be checked without opening a window.
    units::MenuFacts f;
    f.kind = c.kind;
    f.value = c.value;
    f.unitEntries = c.entries;
    f.pending = c.pending;
    EXPECT_EQ(deleteElement->rule(f), c.enabled) << c.kind << " " << c.value << " " << c.entries;
  }
}

TEST_F(RoomCommandsTest, TheContextMenuFollowsThePendingOperation) {
  OpenOn({UnitSpec(model::kNotPlaced, {{0, mat, ana, {g1a}}}), UnitSpec(model::kNotPlaced, {{0, mat, ana, {g1a}}})}, 68,
         1 | (2 << 16));
  units::MoveListCursor(0, 0);
  // The menu is updated before each reading, because the grey state is only as recent as the last
  // update.
  auto greyed = [](int id) {
    units::UpdateUnitsContextMenu();
    return (platform::MenuItemState(units::UnitsWindow().contextMenu, platform::MenuItemRef::Id(id)) & platform::menuflag::kGrey) != 0;
  };
  EXPECT_FALSE(greyed(1392));
  EXPECT_TRUE(greyed(1484));
  // Writing these two fields stands in for starting an operation by command, and it swaps the
  // state of the two menu entries.
  units::UnitsWindow().pendingUnit = 1;
  units::UnitsWindow().pendingMode = 0;
  EXPECT_TRUE(greyed(1392));
  EXPECT_FALSE(greyed(1484));
  // The window state is shared, so the pending operation is withdrawn before the next test.
  units::UnitsWindow().pendingUnit = 0;
  units::UnitsWindow().pendingMode = -1;
}

}  // namespace
}  // namespace unitstest
