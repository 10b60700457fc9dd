// The searches of the units list and the room passed to linked units: the
// next cell with an element, the next class without room under the
// conditions of the search, and the classes of a chain that take a room.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "services/program_preferences.h"
#include "tests/fixtures/school_builder.h"
#include "ui/element_list.h"
#include "units/linked_rooms.h"
#include "units/no_room_conditions.h"
#include "units/units.h"
#include "units/window/units_window.h"
#include "units_window_fixture.h"

namespace unitstest {
namespace {

using fixtures::UnitSpec;
using platform::driver::DialogDriver;
using platform::driver::OnDialog;

constexpr int kNotPlacedHeader = 0x0FE;
constexpr int kCmdSearch = 1452;
constexpr int kCmdWithoutRoom = 1376;
constexpr int kCmdConditions = 1378;
constexpr int kSubjectSearchList = 102;
constexpr int kBackwardsBox = 600;

// SetUp builds the elements but no units: a test gives its own through OpenOn, or replaces the
// school with BuildSmallSchool. The window is not open until then.
class UnitsSearchTest : public UnitsWindowTest {
 protected:
  void SetUp() override {
    UnitsWindowTest::SetUp();
    fixtures::NewSchool(5, 6, 7);
    mat = fixtures::AddElement(model::kSubjects, "MAT", "Matemáticas");
    len = fixtures::AddElement(model::kSubjects, "LEN", "Lengua");
    g1a = fixtures::AddElement(model::kGroups, "1A", "Primero A");
    g1b = fixtures::AddElement(model::kGroups, "1B", "Primero B");
    // Added before the real rooms so that it takes number 0, which the unit entries below use for
    // a class without room.
    fixtures::AddElement(model::kRooms, "-", "Sin aula");
    a1 = fixtures::AddElement(model::kRooms, "A1", "Aula 1");
    a2 = fixtures::AddElement(model::kRooms, "A2", "Aula 2");
    fixtures::AddElement(model::kTeachers, "-", "Sin profesor");
    ana = fixtures::AddElement(model::kTeachers, "ANA", "Ana");
    lui = fixtures::AddElement(model::kTeachers, "LUI", "Luis");
    // A script left from before must not answer a dialog of this test.
    platform::driver::ClearDialogScripts();
  }

  // Stores the units before opening, so the window builds its list from them, and then drops
  // earlier messages so that Texts() holds what the test itself causes. A failed ASSERT here
  // leaves this helper, not the test that called it.
  void OpenOn(const std::vector<UnitSpec>& units) {
    fixtures::SetUnits(units);
    ASSERT_TRUE(Open());
    platform::driver::ClearShownMessageBoxes();
  }

  // A chain of `length` units of the subject for group 1A, from unit `first`.
  std::vector<UnitSpec> Chain(int first, int length, int subject) const {
    std::vector<UnitSpec> chain;
    for (int i = 0; i < length; ++i) {
      // The last unit points back to the first. Chain(3, 3, len) gives the links 4, 5, 3, and a
      // chain of one points to itself. `first` must be the number the unit will have in the
      // complete vector, or the links lead to other units.
      const int next = i + 1 < length ? first + i + 1 : first;
      chain.push_back(UnitSpec(kNotPlacedHeader, {{0, subject, ana, {g1a}}}, 0, next));
    }
    return chain;
  }

  static int CursorKind() { return units::ItemAtCursor().kind; }

  int mat = 0, len = 0, g1a = 0, g1b = 0, a1 = 0, a2 = 0, ana = 0, lui = 0;
};

TEST_F(UnitsSearchTest, ASearchBackwardsFromTheFirstCellFindsNothing) {
  // Units 1 and 2 have MAT and unit 3 has LEN, with the cursor starting on unit 1.
  std::vector<UnitSpec> units = Chain(1, 2, mat);
  for (const UnitSpec& u : Chain(3, 1, len)) units.push_back(u);
  OpenOn(units);
  OnDialog("ElijaBusqueda", [](DialogDriver& d) {
    d.ClickRow(kSubjectSearchList, 0);
    d.Click(kBackwardsBox);
    d.Click(1);
  });
  Command(kCmdSearch);
  ASSERT_FALSE(Texts().empty());
  EXPECT_EQ(Texts().back(), "No se ha encontrado el dato");
  // The search does not wrap round to the MAT of unit 2, and the cursor stays where it was.
  EXPECT_EQ(CursorUnit(), 1);
  OnDialog("ElijaBusqueda", [](DialogDriver& d) {
    d.ClickRow(kSubjectSearchList, 1);
    // The box keeps its tick from the first search, so this click takes it off and the search runs
    // forwards to unit 3.
    d.Click(kBackwardsBox);
    d.Click(1);
  });
  Command(kCmdSearch);
  EXPECT_EQ(CursorUnit(), 3);
  EXPECT_EQ(CursorKind(), model::kItemSubject);
  Close();
}

// The chain must be longer than the minimum: two units do not pass a minimum of 2, three do.
TEST_F(UnitsSearchTest, WithAMinimumOfTwoHoursAChainOfTwoIsSkippedAndOneOfThreeFound) {
  std::vector<UnitSpec> units = Chain(1, 2, mat);
  for (const UnitSpec& u : Chain(3, 3, len)) units.push_back(u);
  OpenOn(units);
  units::NoRoomConditions conditions;
  conditions.minimumHours = 2;
  // The search reads its conditions from the model, so they have to be written before the command
  // runs.
  units::WriteNoRoomConditions(conditions);
  Command(kCmdWithoutRoom);
  EXPECT_EQ(CursorUnit(), 3);
  EXPECT_EQ(CursorKind(), model::kItemRoom);
  conditions.minimumHours = 0;
  units::WriteNoRoomConditions(conditions);
  // The search starts at the cursor, which is on unit 3 by now; it goes back to the first cell so
  // that unit 1 can be found.
  units::PutCursorOnListRow(0);
  units::MoveListCursor(0, 0);
  Command(kCmdWithoutRoom);
  EXPECT_EQ(CursorUnit(), 1);
  Close();
}

TEST_F(UnitsSearchTest, AChosenRoomCountsAsWithoutRoomInsteadOfRoomZero) {
  OpenOn({UnitSpec(kNotPlacedHeader, {{0, mat, ana, {g1a}}}), UnitSpec(kNotPlacedHeader, {{a2, mat, ana, {g1a}}})});
  units::NoRoomConditions conditions;
  // Unit 1 has room 0 and comes first, yet it is passed over: the chosen rooms take the place of
  // room 0 and are not added to it.
  conditions.rooms = {a2};
  units::WriteNoRoomConditions(conditions);
  Command(kCmdWithoutRoom);
  EXPECT_EQ(CursorUnit(), 2);
  Close();
}

TEST_F(UnitsSearchTest, AnInvalidUnitIsPassedOverByTheSearchForClassesWithoutRoom) {
  constexpr int kInvalidUnitsViewByte = 153;
  constexpr int kInvalidAmongTheRest = 1;
  // Set before the window opens, since the list is built then.
  services::pref::SetByte(kInvalidUnitsViewByte, kInvalidAmongTheRest);
  OpenOn({UnitSpec(kNotPlacedHeader, {{a1, mat, ana, {g1a}}}),
          UnitSpec(kNotPlacedHeader | model::kUnitInvalidBit, {{0, mat, ana, {g1a}}}),
          UnitSpec(kNotPlacedHeader, {{0, len, lui, {g1b}}})});
  // Shows that the invalid unit is in the list, so it is the search that passes over it.
  ASSERT_EQ(ListCount(), 3);
  units::WriteNoRoomConditions(units::NoRoomConditions{});
  Command(kCmdWithoutRoom);
  EXPECT_EQ(CursorUnit(), 3);
  EXPECT_EQ(CursorKind(), model::kItemRoom);
  Close();
}

TEST_F(UnitsSearchTest, TheConditionsKeepEightGroupsAndAtMost47Hours) {
  BuildSmallSchool();
  ASSERT_TRUE(Open());
  ASSERT_GE(model::ElementCountOfKind(model::kGroups), 10);
  OnDialog("CondicionesBusquedaAula", [](DialogDriver& d) {
    // The first click selects one row and the following ones add to it, ten groups in all.
    for (int row = 0; row < 10; ++row) d.ClickRow(200, row, row > 0);
    // The dialog still counts all ten; the cut to eight shows in the conditions read back after
    // accepting.
    EXPECT_EQ(d.Text(205).substr(0, 4), "10: ");
    d.SetText(2000, "60");
    d.Click(1811);
    d.Click(1);
  });
  Command(kCmdConditions);
  const units::NoRoomConditions c = units::ReadNoRoomConditions();
  std::vector<int> firstEight;
  // The groups kept are the first eight in the order of the list, which need not be that of their
  // element numbers.
  for (int p = 0; p < 8; ++p) firstEight.push_back(model::ElementAtOrderPosition(model::kGroups, p));
  EXPECT_EQ(c.groups, firstEight);
  EXPECT_EQ(c.minimumHours, 47);
  EXPECT_EQ(c.options, units::kSwapSearchKeys);
  // In the stored block, byte 1 is the minimum of hours, cut from 60 to 47, and byte 2 the number
  // of groups.
  const std::uint8_t* stored = model::Model().header.data() + model::kNoRoomSearchOffset;
  EXPECT_EQ(stored[2], 8);
  EXPECT_EQ(stored[1], 47);
  Close();
}

TEST_F(UnitsSearchTest, TheConditionsLayoutControlsChangeTheListThatHasTheFocus) {
  constexpr int kGroupLayout = 5;
  constexpr int kRoomLayout = 6;
  BuildSmallSchool();
  ASSERT_TRUE(Open());
  const int groupWidth = ui::ListColumnWidth(kGroupLayout);
  const int groupRow = ui::ListRowWord(kGroupLayout);
  const int roomWidth = ui::ListColumnWidth(kRoomLayout);
  const int roomRow = ui::ListRowWord(kRoomLayout);
  const bool roomNames = ui::ListShowsNames(kRoomLayout);
  std::vector<int> roomsSelected;
  OnDialog("CondicionesBusquedaAula", [&](DialogDriver& d) {
    // The layout buttons serve both lists and act on the one with the focus. It is set on the
    // groups here, and the row click below moves it to the rooms.
    d.Focus(200);
    d.Click(31039);  // "Anchura:" +
    d.ClickRow(300, 1);
    d.Click(31000);  // "Nombre"
    roomsSelected = d.SelectedRows(300);
    // The dialog is cancelled, and the layout changes remain all the same.
    d.Click(2);
  });
  Command(kCmdConditions);
  EXPECT_EQ(ui::ListColumnWidth(kGroupLayout), groupWidth + 1);
  EXPECT_EQ(ui::ListRowWord(kGroupLayout), groupRow);
  EXPECT_EQ(ui::ListColumnWidth(kRoomLayout), roomWidth);
  EXPECT_NE(ui::ListShowsNames(kRoomLayout), roomNames);
  EXPECT_EQ(roomsSelected, std::vector<int>{1}) << "the refilled list keeps its selection";
  // The layouts outlive the dialog, so the widths and row words read at the start are written
  // back.
  ui::SetListLayout(kGroupLayout, groupWidth, groupRow);
  ui::SetListLayout(kRoomLayout, roomWidth, roomRow);
  Close();
}

TEST_F(UnitsSearchTest, TheRoomGoesToTheChainUnitsThatAreFreeForItAndWithoutRoom) {
  // Units 2 and 5 share this cell, and unit 5 already occupies A1 there.
  const int cell1 = model::MakePlacement(0, 1);
  OpenOn({UnitSpec(model::MakePlacement(0, 0), {{a1, mat, ana, {g1a}}}, 0, 2),
          UnitSpec(cell1, {{0, mat, ana, {g1a}}}, 0, 3),          // A1 is busy at its cell
          UnitSpec(model::MakePlacement(0, 2), {{a2, mat, ana, {g1a}}}, 0, 4),  // has a real room
          UnitSpec(kNotPlacedHeader, {{0, mat, ana, {g1a}}}, 0, 1),
          UnitSpec(cell1, {{a1, len, lui, {g1b}}})});
  units::AddUnitCriterion(0, 68, 1 | (5 << 16));  // every unit listed
  for (int u = 1; u <= 5; ++u) {
    const model::Words record = model::UnitRelationRecordAt(u);
    // The mark is cleared on all five units, so one found later comes from the assignment.
    model::SetWordAt(record, 0, model::WordAt(record, 0) & ~model::kUnitMarkM);
  }
  // Unit 1 already has A1 and is the source. The braces give the subject and teacher of the class
  // to look for, then the room.
  EXPECT_TRUE(units::AssignRoomToLinkedUnits(1, {mat, ana, a1, 0}, 0, units::kLinkedScopeChain));
  auto roomOf = [](int unit) {
    // The -1 remains if the unit has no entries; with several, the last one counts.
    int room = -1;
    model::ForEachUnitEntry(unit, [&](model::ConstWords, const model::UnpackedUnitEntry& e) { room = e.room; });
    return room;
  };
  EXPECT_EQ(roomOf(2), 0);
  EXPECT_EQ(roomOf(3), a2);
  EXPECT_EQ(roomOf(4), a1);
  // Just the units whose room changed are marked: 4 is, 2 is not.
  EXPECT_NE(model::WordAt(model::UnitRelationRecordAt(4), 0) & model::kUnitMarkM, 0);
  EXPECT_EQ(model::WordAt(model::UnitRelationRecordAt(2), 0) & model::kUnitMarkM, 0);
  // The next linked unit without room is unit 2.
  units::GoToNextLinkedUnitWithoutRoom(1, {mat, ana, a1, 0});
  EXPECT_EQ(CursorUnit(), 2);
  EXPECT_EQ(CursorKind(), model::kItemRoom);
  Close();
}

// Given from a list of units (the rooms by department), the room goes to the
// listed linked units whatever room they had, and no room as well.
TEST_F(UnitsSearchTest, TheRoomGivenFromAListGoesToItsLinkedUnitsThatHaveARoom) {
  OpenOn({UnitSpec(kNotPlacedHeader, {{a1, mat, ana, {g1a}}}, 0, 2), UnitSpec(kNotPlacedHeader, {{a2, mat, ana, {g1a}}}, 0, 3),
          UnitSpec(kNotPlacedHeader, {{a2, mat, ana, {g1a}}}, 0, 1)});
  // Reads the first entry, so the unit must have at least one.
  auto roomOf = [](int unit) { return fixtures::ReadEntries(model::EntriesOfUnitOrBlock(unit, 6)).front().room; };
  // Leaves out unit 3, which shows that the chain alone is not enough: the unit has to pass this
  // test too.
  const units::ListedUnitTest listed = [](int unit) { return unit != 3; };
  EXPECT_TRUE(units::AssignRoomToLinkedUnits(1, {mat, ana, a1, 0}, 0, units::kLinkedScopeChain, listed));
  // Unit 2 had A2. Without a list that room would have been kept, as in the test above; with one
  // it is replaced.
  EXPECT_EQ(roomOf(2), a1);
  EXPECT_EQ(roomOf(3), a2) << "not listed";
  // Room 0 takes the room away from the listed units.
  EXPECT_TRUE(units::AssignRoomToLinkedUnits(1, {mat, ana, 0, 0}, 0, units::kLinkedScopeChain, listed));
  EXPECT_EQ(roomOf(2), 0);
  EXPECT_FALSE(units::AssignRoomToLinkedUnits(1, {mat, ana, 0, 0}, 0, units::kLinkedScopeChain)) << "no room without a list";
  Close();
}

}  // namespace
}  // namespace unitstest
