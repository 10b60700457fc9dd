// Rooms given class by class: the class table's records, the room given to
// all classes of an element, and the search of the next class without room.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/model.h"
#include "platform/message.h"
#include "platform/testing/dialog_script.h"
#include "review_school_fixture.h"
#include "units/dialogs/class_room_table.h"

namespace unitstest {
namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

constexpr int kCmdClassRooms = 2766;

class ClassRoomsTest : public ReviewSchoolTest {
 protected:
  void SetUp() override {
    ReviewSchoolTest::SetUp();
    // The base SetUp has to run first, as it builds the school that the group and the room are
    // added to.
    g3_ = fixtures::AddOwnGroup("1C", "Primero C");
    lab_ = fixtures::AddElement(model::kRooms, "LAB", "Laboratorio");
  }
  fixtures::UnitSpec Entries(std::vector<fixtures::EntryWords> entries) const {
    return fixtures::UnitSpec(model::kNotPlaced, std::move(entries));
  }
  // The list starts with a header word of two bytes, which is skipped before the entries are read.
  // Entries count from 0, units from 1; an entry without room gives 0.
  static int RoomOfEntry(int unit, int entry) { return fixtures::ReadEntries(model::UnitEntryListAt(unit) + 2)[static_cast<std::size_t>(entry)].room; }
  int g3_ = 0, lab_ = 0;
};

TEST_F(ClassRoomsTest, AnEntryWithThreeGroupsGivesThreeRecordsOrOneWithTheFirstGroupOnly) {
  OpenListingAll({Entries({{0, mat_, ana_, {g1_, g2_, g3_}}}), Entries({{0, len_, 0, {g1_}}})});
  ASSERT_EQ(units::BuildClassRoomTable(units::kClassTableOfUnits, false), 1);
  ASSERT_EQ(units::ClassRooms().records.size(), 3u) << "the class without teacher gives none";
  std::vector<int> groups;
  for (const units::ClassRecord& r : units::ClassRooms().records) {
    // Records hold order positions and not element numbers, so the position is turned back before
    // it is compared with the groups.
    groups.push_back(model::ElementAtOrderPosition(model::kGroups, r[units::kFieldGroup]));
    EXPECT_EQ(r[units::kFieldNumber], 1);
    EXPECT_EQ(r[units::kFieldOffset], 1) << "the first entry, after the header word";
  }
  EXPECT_EQ(groups, (std::vector<int>{g1_, g2_, g3_}));
  // With true as second argument the entry gives one record, for its first group, in place of
  // three.
  ASSERT_EQ(units::BuildClassRoomTable(units::kClassTableOfUnits, true), 1);
  EXPECT_EQ(units::ClassRooms().records.size(), 1u);
  // The table is shared through ClassRooms(), so it is released here and not left for the next
  // test.
  units::FreeClassRoomTable();
}

TEST_F(ClassRoomsTest, TheRoomForAllClassesOfAnElementPassesOverUnitsThatUseItUnlessItIsMultiple) {
  // Ana: unit 1 has LAB in its other class; unit 2 does not.
  const std::vector<fixtures::UnitSpec> units{Entries({{0, mat_, ana_, {g1_}}, {lab_, len_, lui_, {g2_}}}), Entries({{0, mat_, ana_, {g1_}}})};
  struct Case {
    int maximum;
    int firstUnitRoom;
  };
  // With maximum 0 the room is ordinary: unit 1 already uses LAB in its second entry, so its first
  // stays at 0. With 2 the room is multiple and both units get it.
  for (const Case& c : {Case{0, 0}, Case{2, lab_}}) {
    model::RoomRecord(lab_)[150] = static_cast<std::uint8_t>(c.maximum);
    // Opened again in each pass, because the pass before has already given rooms to these units.
    OpenListingAll(units);
    OnDialog("ElijaAulaClase", [this](DialogDriver& d) {
      // Pick the teacher in list 200 and the room in list 300 before button 422 gives the room to
      // all her classes; button 2 closes.
      d.ClickRow(200, model::OrderPositionOf(model::kTeachers, ana_));
      d.ClickRow(300, model::OrderPositionOf(model::kRooms, lab_));
      d.Click(422);
      d.Click(2);
    });
    Command(kCmdClassRooms);
    EXPECT_EQ(RoomOfEntry(1, 0), c.firstUnitRoom) << c.maximum;
    EXPECT_EQ(RoomOfEntry(2, 0), lab_) << c.maximum;
    Close();
  }
}

TEST_F(ClassRoomsTest, EnterOnTheRoomListAssignsTheRoomAndOnlyTheCloseButtonCloses) {
  OpenListingAll({Entries({{0, mat_, ana_, {g1_}}})});
  // The three flags start at the opposite of what is expected, so the test fails if the script
  // never runs.
  bool openAfterEnter = false;
  bool openAfterEnterOnElements = false;
  bool openAfterEnterOnClose = true;
  OnDialog("ElijaAulaClase", [&](DialogDriver& d) {
    d.ClickRow(200, model::OrderPositionOf(model::kTeachers, ana_));
    d.ClickRow(100, 0);
    d.ClickRow(300, model::OrderPositionOf(model::kRooms, lab_));
    // Enter acts according to the focus: on the room list it assigns the chosen room, on the close
    // button it ends the dialog.
    d.Focus(300);
    d.PressKey(platform::key::kEnter);
    openAfterEnter = d.IsOpen();
    d.Focus(200);
    d.PressKey(platform::key::kEnter);
    openAfterEnterOnElements = d.IsOpen();
    d.Focus(2);
    d.PressKey(platform::key::kEnter);
    openAfterEnterOnClose = d.IsOpen();
  });
  Command(kCmdClassRooms);
  EXPECT_EQ(RoomOfEntry(1, 0), lab_);
  EXPECT_TRUE(openAfterEnter);
  EXPECT_TRUE(openAfterEnterOnElements);
  EXPECT_FALSE(openAfterEnterOnClose);
}

TEST_F(ClassRoomsTest, TheNextClassWithoutRoomAfterTheLastOneIsNotFound) {
  OpenListingAll({Entries({{room_, mat_, ana_, {g1_}}}), Entries({{0, len_, ana_, {g2_}}}), Entries({{room_, len_, lui_, {g2_}}})});
  std::vector<int> classRow, elementRow;
  OnDialog("ElijaAulaClase", [&](DialogDriver& d) {
    d.ClickRow(200, model::OrderPositionOf(model::kTeachers, ana_));
    d.Click(415);
    // The rows are read between the two searches, while the first find is still selected.
    elementRow = d.SelectedRows(200);
    classRow = d.SelectedRows(100);
    // Ana's only class without room has been found and the third unit has its room, so this second
    // search ends in the message.
    d.Click(415);
    d.Click(2);
  });
  Command(kCmdClassRooms);
  EXPECT_EQ(elementRow, std::vector<int>{model::OrderPositionOf(model::kTeachers, ana_)});
  EXPECT_EQ(classRow, std::vector<int>{1}) << "1B-LEN after 1A-MAT";
  EXPECT_EQ(Texts(), std::vector<std::string>{"No se encuentra"});
}

}  // namespace
}  // namespace unitstest
