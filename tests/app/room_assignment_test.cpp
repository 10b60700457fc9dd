// The visual room assignment as the user works with it: opened from the main
// menu on a placed week, classes moved into rooms with F9 (or a double
// click) and the cursor, rooms emptied and fixed, the possibilities shown
// and searched, the automatic assignment with the random source seeded, and
// closing with or without abandoning the changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "editor_fixture.h"
#include "model/lists/unit_editing.h"
#include "model/records/element_deletion.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/menu.h"
#include "platform/message.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/input.h"
#include "platform/testing/menus.h"
#include "platform/testing/message_boxes.h"
#include "platform/testing/print_script.h"
#include "platform/testing/recording_canvas.h"
#include "platform/window.h"
#include "services/print_service.h"
#include "services/program_preferences.h"
#include "services/random.h"
#include "services/shell_state.h"
#include "shell_fixture.h"
#include "tests/fixtures/school_builder.h"
#include "unit_marks.h"
#include "views/editor_layout.h"
#include "views/editor_state.h"
#include "views/room_assignment.h"
#include "views/room_assignment_state.h"

namespace {

using fixtures::EntryWords;
using fixtures::UnitSpec;
using platform::WindowHandle;
using platform::driver::DialogDriver;

// Runs the room assignment window from end to end on a small school built in memory. A test gives
// the units, opens the window through the main menu, acts by keys, clicks, commands and scripted
// answers, and reads the rooms back from the model or the rows from the window state. A class
// whose room has a row stands in that row, the others in the upper grid, and a move changes the
// room but not the cell. Answers must be queued before the key that needs them, because the
// question is put while that key is handled.
constexpr int kOpenCommand = 4123;
using apptest::kLeadingMark;
constexpr int kFixedRoom = model::kEntryRoomFixed;

// Five days of six periods; rooms A1, A2, A3 and the multiple room MUL.
struct School {
  int mat, len, ef;
  int groupA, groupB, groupC;
  int a1, a2, a3, multiple;
  int ana, lui, pep;
};

School NewSchool() {
  fixtures::NewSchool(5, 6, 7);
  School s{};
  s.mat = fixtures::AddElement(model::kSubjects, "MAT", "Matemáticas");
  s.len = fixtures::AddElement(model::kSubjects, "LEN", "Lengua");
  s.ef = fixtures::AddElement(model::kSubjects, "EF", "Educación física");
  s.groupA = fixtures::AddGroup("1A");
  s.groupB = fixtures::AddGroup("1B");
  s.groupC = fixtures::AddGroup("1C");
  s.a1 = fixtures::AddElement(model::kRooms, "A1", "Aula 1");
  s.a2 = fixtures::AddElement(model::kRooms, "A2", "Aula 2");
  s.a3 = fixtures::AddElement(model::kRooms, "A3", "Aula 3");
  s.multiple = fixtures::AddElement(model::kRooms, "MUL", "Aula múltiple");
  // This byte turns MUL into a multiple room, which gets no row in the room grid, so classes in it
  // stay above.
  model::ElementRecordAt(model::kRooms, s.multiple)[150] = 2;
  s.ana = fixtures::AddElement(model::kTeachers, "ANA", "Ana");
  s.lui = fixtures::AddElement(model::kTeachers, "LUI", "Luis");
  s.pep = fixtures::AddElement(model::kTeachers, "PEP", "Pepe");
  return s;
}

using apptest::At;
// Six is the number of periods NewSchool sets up: Cell(1, 1) is 7, and ClickClass undoes it with /
// 6 and % 6.
int Cell(int day, int period) { return day * 6 + period; }

class RoomAssignmentTest : public apptest::StartedShellTest {
 protected:
  void SetUp() override {
    apptest::StartedShellTest::SetUp();
    // The window state, the kept selection and the editor state are globals that outlive a window,
    // so they start empty here. The fixed seed makes the automatic assignment repeatable.
    views::RoomAssignment() = views::RoomAssignmentState{};
    views::SavedRoomSelection() = views::SavedRoomSelectionData{};
    views::Editor() = views::EditorState{};
    s_ = NewSchool();
    services::SeedRandomWith(7);
  }
  void TearDown() override {
    // A test may end with changes made, and a Close message would then ask whether to abandon
    // them. The window is destroyed instead, and before its state is replaced.
    if (Work() != platform::kNoWindow) platform::DestroyAppWindow(Work());
    views::RoomAssignment() = views::RoomAssignmentState{};
    platform::driver::ClearDialogScripts();
    apptest::StartedShellTest::TearDown();
  }

  void Open(const std::vector<UnitSpec>& units) {
    fixtures::SetUnits(units);
    ASSERT_EQ(model::AllocateUndoBuffers(), 1);
    Reopen();
  }
  void Reopen() {
    // The units must be in place before this call, since the menu state decides whether the
    // command can be chosen. An ASSERT leaves this helper but not the test, so a failed opening
    // shows up again in later steps. At the size set here the 30 columns of the week are all in
    // view for the clicks.
    app::UpdateMainMenuState();
    ASSERT_TRUE(platform::driver::ChooseMenuItem(main_, kOpenCommand));
    platform::DispatchPending();
    ASSERT_NE(Work(), platform::kNoWindow);
    platform::MoveWindowTo(Work(), {0, 0, 1100, 760});
    platform::DispatchPending();
  }
  static WindowHandle Work() { return services::ShellState().workWindow; }
  static views::RoomAssignmentState& State() { return views::RoomAssignment(); }
  static void Key(int key, unsigned modifiers = 0) { apptest::PressWorkWindowKey(key, modifiers); }
  static void Command(int id) {
    // Sends the command straight to the window, past the menu, so an item that is not offered can
    // be tried as well, for instance to see that it is ignored during a move.
    platform::Message c;
    c.id = platform::Msg::Command;
    c.commandId = id;
    platform::SendMsg(Work(), c);
    platform::DispatchPending();
  }
  // The row of the class of unit and teacher.
  static int RowOf(int unit, int teacher) { return views::FindClassRow(unit, teacher); }
  // The room of the unit's first class (after closing, when the unit offsets are gone, from rebuilt ones).
  static int RoomOfUnit(int unit) {
    if (Work() == platform::kNoWindow) model::RebuildUnitIndex();
    return model::EntryRoom(model::UnitEntryListAt(unit) + model::kWordBytes);
  }
  static bool Fixed(int unit) {
    return (model::WordAt(model::UnitEntryListAt(unit) + model::kWordBytes, 1) & kFixedRoom) != 0;
  }
  // Row 0 stands for no such class, so false means either that the class is in a room row or that
  // it has no row at all.
  static bool Above(int unit, int teacher) {
    const int row = RowOf(unit, teacher);
    return row != 0 && !views::HasRoomRow(State().rows[static_cast<std::size_t>(row)].room);
  }
  // A click on grid pane (0 upper, 1 rooms) at an absolute row and a cell.
  static void ClickAt(int pane, int absoluteRow, int day, int period, bool twice = false) {
    const views::RoomGridGeometry& g = State().geometry;
    // Absolute positions become a point in the middle of the cell once the part scrolled off is
    // taken away. With first column 6, day 1 period 1 is column 7 - 6 = 1, one and a half cells
    // right of the row header. Nothing is scrolled here, so the cell must already be in view.
    const int column = day * 6 + period - views::Columns().firstColumn;
    const int row = absoluteRow - State().firstRow[static_cast<std::size_t>(pane)];
    const platform::Point p{g.zoomedRowHeaderWidth + column * g.cellWidth + g.cellWidth / 2, row * g.cellHeight + g.cellHeight / 2};
    const WindowHandle grid = views::RoomChild(pane == 0 ? views::kUpperGrid : views::kRoomGrid);
    if (twice) {
      platform::driver::DoubleClick(grid, p);
    } else {
      platform::driver::Click(grid, p);
    }
    platform::DispatchPending();
  }
  // The cursor on the class of unit and teacher, wherever it is shown.
  static void ClickClass(int unit, int teacher, bool twice = false) {
    const int row = RowOf(unit, teacher);
    ASSERT_NE(row, 0);
    const int cell = views::CellOfRow(row);
    // The class may have changed grids since the last click, so the pane is worked out anew. The
    // check at the end reports a click that selected another class.
    const bool above = !views::HasRoomRow(State().rows[static_cast<std::size_t>(row)].room);
    ClickAt(above ? 0 : 1, views::SlotOfClassRow(row), cell / 6, cell % 6, twice);
    ASSERT_EQ(State().currentClass, row);
  }
  static void ClickRoom(int room, int day, int period, bool twice = false) {
    ClickAt(1, views::RoomRowOf(room), day, period, twice);
  }
  // F9 on the class, the cursor to the room's row, F9.
  static void MoveTo(int unit, int teacher, int room) {
    ClickClass(unit, teacher);
    // The target is in the class's own column, so the drop changes the room alone. The first F9
    // picks the class up and the second puts it down at the cursor. A question comes up inside
    // this helper, so its answer must be scripted before the call.
    const int cell = views::CellOfRow(RowOf(unit, teacher));
    Key(platform::key::kF9);
    ClickRoom(room, cell / 6, cell % 6);
    Key(platform::key::kF9);
  }
  static std::vector<std::string> Boxes() {
    std::vector<std::string> texts;
    for (const auto& b : platform::driver::ShownMessageBoxes()) texts.push_back(b.text);
    return texts;
  }
  static void ShowOnlyRooms(std::initializer_list<int> rooms) {
    // Does without the selection dialog: it marks the rooms, then rebuilds the room rows, the
    // class rows and the window in that order. Other marks are cleared, and an empty list leaves
    // the room grid without rows.
    std::fill(model::ElementMarkArray(), model::ElementMarkArray() + model::kElementMarkArraySize, 0);
    for (int room : rooms) model::ElementMarkArray()[room] = 3;
    views::BuildRoomRows();
    views::AddClassRows(model::kRooms, true);
    views::RebuildRoomAssignment();
  }
  static void CloseByBox() {
    // Closing this way asks whether to abandon the changes made, while command 1604 keeps them
    // without a question.
    platform::Message close;
    close.id = platform::Msg::Close;
    platform::SendMsg(Work(), close);
    platform::DispatchPending();
  }
  static void SetView(std::uint8_t bits) { services::pref::SetByte(views::kPrefRoomView, bits); }
  static void SetMove(std::uint8_t bits) { services::pref::SetByte(views::kPrefRoomMove, bits); }

  School s_{};
};

TEST_F(RoomAssignmentTest, OpensWithEveryOrdinaryRoomAsARowAndTheClassesOfOrdinaryGroupsWithATeacherAbove) {
  Open({UnitSpec(At(0, 0), {EntryWords{0, s_.mat, s_.ana, {s_.groupA}}}),
        UnitSpec(At(0, 0), {EntryWords{0, s_.len, s_.lui, {s_.groupB}}}),
        UnitSpec(At(1, 0), {EntryWords{s_.multiple, s_.ef, s_.pep, {s_.groupA}}}),
        UnitSpec(At(2, 0), {EntryWords{0, s_.mat, 0, {s_.groupB}}}),
        UnitSpec(model::kNotPlaced, {EntryWords{0, s_.len, s_.ana, {s_.groupC}}})});
  EXPECT_EQ(platform::WindowTitle(Work()), "Asignación visual de aulas");
  EXPECT_EQ(State().roomRowCount, 3);
  EXPECT_EQ(State().roomOfRow[0], s_.a1);
  EXPECT_EQ(State().roomOfRow[2], s_.a3);
  EXPECT_FALSE(views::HasRoomRow(s_.multiple));
  EXPECT_EQ(State().rowCount, 3) << "the class without a teacher and the unplaced one are left out";
  EXPECT_TRUE(Above(1, s_.ana));
  EXPECT_TRUE(Above(2, s_.lui));
  EXPECT_TRUE(Above(3, s_.pep)) << "a class in a multiple room is always above";
  EXPECT_EQ(RowOf(4, 0), 0);
  // The height of the upper grid comes from its fullest cell: units 1 and 2 share the first cell,
  // so there are two slots. Slot 1 is at the bottom and takes the first class, slot 0 the next
  // one.
  EXPECT_EQ(State().unassignedSlots, 2);
  EXPECT_EQ(views::UnassignedAt(Cell(0, 0), 1), RowOf(1, s_.ana)) << "stacked from the bottom up";
  EXPECT_EQ(views::UnassignedAt(Cell(0, 0), 0), RowOf(2, s_.lui));

  // Selecting the subject adds the class without a teacher.
  platform::driver::OnDialog("HazSelImpresion", [](DialogDriver& d) {
    d.ClickRow(200, 0);
    if (!d.Checked(1810)) d.Click(1810);
    d.Click(1);
  });
  Command(1754);
  EXPECT_EQ(State().rowCount, 4);
  EXPECT_TRUE(Above(4, 0));
}

// The classes of unplaced units waiting for a multiple room: in the room
// itself or in a multiple room whose chain of larger rooms reaches it; not
// those placed or marked invalid.
TEST_F(RoomAssignmentTest, CountsTheUnplacedClassesWaitingForAMultipleRoom) {
  const int smaller = fixtures::AddElement(model::kRooms, "MU2", "Aula múltiple 2");
  model::ElementRecordAt(model::kRooms, smaller)[150] = 2;
  // The link names the larger room to go on to, here from MU2 to MUL. It works one way: a class
  // waiting for MU2 counts for MUL as well, but not the reverse.
  model::ElementRecordAt(model::kRooms, smaller)[151] = static_cast<std::uint8_t>(s_.multiple);
  constexpr int kInvalid = 0x1000;
  Open({UnitSpec(model::kNotPlaced, {EntryWords{s_.multiple, s_.ef, s_.ana, {s_.groupA}}}),
        UnitSpec(model::kNotPlaced, {EntryWords{smaller, s_.ef, s_.lui, {s_.groupB}}}),
        UnitSpec(At(1, 0), {EntryWords{s_.multiple, s_.ef, s_.pep, {s_.groupC}}}),
        UnitSpec(model::kNotPlaced | kInvalid, {EntryWords{s_.multiple, s_.ef, s_.pep, {s_.groupC}}}),
        UnitSpec(model::kNotPlaced, {EntryWords{s_.a1, s_.mat, s_.ana, {s_.groupA}}})});
  struct Case {
    int room;
    int count;
  };
  const int rooms = model::ElementCountOfKind(model::kRooms);
  // MUL gets 2, its own unplaced class and the one of MU2; the placed class and the invalid one do
  // not count. A1 gives 0 although an unplaced class names it, as it is no multiple room. Room 0
  // and the number just past the last room give 0 too.
  for (const Case c : {Case{s_.multiple, 2}, Case{smaller, 1}, Case{s_.a1, 0}, Case{0, 0}, Case{rooms, 0}}) {
    EXPECT_EQ(views::CountUnplacedEntriesOfRoom(c.room), c.count) << c.room;
  }
}

// The units of the class rows, in row order.
std::vector<int> RowUnits() {
  // Rows are counted from 1, since row 0 means none, and a unit of 0 marks a row whose unit is
  // gone.
  const views::RoomAssignmentState& s = views::RoomAssignment();
  std::vector<int> units;
  for (int row = 1; row <= s.rowCount; ++row) units.push_back(s.rows[static_cast<std::size_t>(row)].unit);
  return units;
}

TEST_F(RoomAssignmentTest, ClassRowsFollowUnitsInsertedAndDeletedWhileOpen) {
  Open({UnitSpec(At(0, 0), {EntryWords{0, s_.mat, s_.ana, {s_.groupA}}}),
        UnitSpec(At(0, 1), {EntryWords{0, s_.len, s_.lui, {s_.groupB}}}),
        UnitSpec(At(0, 2), {EntryWords{0, s_.ef, s_.pep, {s_.groupC}}})});
  ASSERT_EQ(RowUnits(), (std::vector<int>{1, 2, 3}));
  // A raw unit: the header word, then room, subject, teacher and group, closed by two end words.
  // Inserted at 2, it turns units 2 and 3 into 3 and 4, and the rows must be renumbered with them
  // or they would name other classes.
  const std::vector<int> unplaced = {0xFE, 0, s_.mat, s_.ana, s_.groupA, 0xFFFF, 0xFFFF};
  ASSERT_EQ(model::InsertUnit(unplaced, 2), 2);
  EXPECT_EQ(RowUnits(), (std::vector<int>{1, 3, 4})) << "units from the inserted one on move up";
  // Unit 3 is now the LEN class, which was unit 2 at opening. Its row stays in the list with unit
  // 0, so the row numbers of the others do not shift, and unit 4 becomes 3.
  ASSERT_TRUE(model::DeleteUnit(3));
  EXPECT_EQ(RowUnits(), (std::vector<int>{1, 0, 3})) << "the deleted unit's class names no unit, those above move down";
}

TEST_F(RoomAssignmentTest, HandMovesGiveExchangeAndTakeRooms) {
  Open({UnitSpec(At(0, 0), {EntryWords{0, s_.mat, s_.ana, {s_.groupA}}}),
        UnitSpec(At(0, 0), {EntryWords{s_.a2, s_.len, s_.lui, {s_.groupB}}}),
        UnitSpec(At(1, 1), {EntryWords{s_.a1, s_.ef, s_.pep, {s_.groupA}}}),
        UnitSpec(At(1, 1), {EntryWords{s_.a2 , s_.mat, s_.ana, {s_.groupB}}})});
  const int flagsBefore = model::Model().modifiedFlags;
  // Onto its own room row: nothing changes.
  MoveTo(3, s_.pep, s_.a1);
  EXPECT_EQ(RoomOfUnit(3), s_.a1);
  EXPECT_EQ(model::Model().modifiedFlags, flagsBefore);
  EXPECT_EQ(views::Editor().moveMode, 0);

  // Between room rows onto an occupied one: the two exchange rooms and the occupant loses its fixed mark.
  model::SetWordAt(model::UnitEntryListAt(4) + model::kWordBytes, 1, s_.mat | kFixedRoom);
  // Unit 4 holds A2 at the same cell, so the drop is an exchange: Pepe's class takes A2 and Ana's
  // takes A1. The fixed mark of the occupant does not hold it back, as the parameter that asks
  // about fixed rooms is not set.
  MoveTo(3, s_.pep, s_.a2);
  EXPECT_EQ(RoomOfUnit(3), s_.a2);
  EXPECT_EQ(RoomOfUnit(4), s_.a1);
  EXPECT_FALSE(Fixed(4));
  EXPECT_EQ(model::Model().modifiedFlags & 0x3FB, 0x3FB);
  // The room's own timetable must follow the entry words: at cell 7 it now names unit 3.
  EXPECT_EQ(model::GetElementTimetableRow(model::kRooms, s_.a2)[Cell(1, 1)], 3);

  // From above onto an occupied room: nothing, unless "Quitar aulas al mover".
  MoveTo(1, s_.ana, s_.a2);
  EXPECT_EQ(RoomOfUnit(1), 0);
  EXPECT_EQ(RoomOfUnit(2), s_.a2);
  SetMove(views::kTakeRoomsOnMove);
  // The slot is read before the move, because afterwards the class no longer stands above.
  const int slot = views::SlotOfClassRow(RowOf(1, s_.ana));
  MoveTo(1, s_.ana, s_.a2);
  EXPECT_EQ(RoomOfUnit(1), s_.a2);
  EXPECT_EQ(RoomOfUnit(2), 0);
  EXPECT_EQ(views::UnassignedAt(Cell(0, 0), slot), RowOf(2, s_.lui)) << "the occupant goes up into the freed slot";

  // Back up: the cursor in the upper grid takes the room away.
  ClickClass(1, s_.ana);
  Key(platform::key::kF9);
  // A drop in the upper grid means no room, so the entry's room goes back to 0.
  ClickAt(0, 0, 0, 0);
  Key(platform::key::kF9);
  EXPECT_EQ(RoomOfUnit(1), 0);
  EXPECT_TRUE(Above(1, s_.ana));
}

TEST_F(RoomAssignmentTest, MarksAndFixedRoomsAreAskedAbout) {
  // The mark is on day 0, period 0 of A3, the cell of Ana's class, so dropping the class there
  // needs consent.
  model::SetGridMark(model::AvailabilityGrid(model::ElementRecordAt(model::kRooms, s_.a3)), 0, 0, 3);
  Open({UnitSpec(At(0, 0), {EntryWords{0, s_.mat, s_.ana, {s_.groupA}}}),
        UnitSpec(At(0, 1), {EntryWords{s_.a1, s_.len | kFixedRoom, s_.lui, {s_.groupB}}})});
  platform::driver::ClearShownMessageBoxes();
  MoveTo(1, s_.ana, s_.a3);  // No is the default answer
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].rfind("A3    D:1", 0), 0u) << "the room's position above the question: " << Boxes()[0];
  EXPECT_NE(Boxes()[0].find("\n¿Obviar N en preferencias?"), std::string::npos) << Boxes()[0];
  EXPECT_EQ(RoomOfUnit(1), 0);

  // A fixed room taken away is asked about only with the parameter word set.
  MoveTo(2, s_.lui, s_.a2);
  EXPECT_EQ(RoomOfUnit(2), s_.a2) << "no question without the parameter";
  EXPECT_FALSE(Fixed(2)) << "the fixed mark goes with the old room";
  model::SetParameterWord(44, 1);
  // The last move removed the mark, so it is written again. Subject and mark share one word of the
  // entry, which is why the subject is written with it.
  model::SetWordAt(model::UnitEntryListAt(2) + model::kWordBytes, 1, s_.len | kFixedRoom);
  platform::driver::ClearShownMessageBoxes();
  MoveTo(2, s_.lui, s_.a1);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0], "Aula: A2   \nAsig: LEN  \n¿Quitar aula fija? ");
  // Without a scripted answer the question counts as No and the class stays. The move is then made
  // again from the start with Yes queued, which changes the room and drops the mark.
  EXPECT_EQ(RoomOfUnit(2), s_.a2);
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  MoveTo(2, s_.lui, s_.a1);
  EXPECT_EQ(RoomOfUnit(2), s_.a1);
  EXPECT_FALSE(Fixed(2));
}

TEST_F(RoomAssignmentTest, ChainMovesGiveTheSameRoomAtEachMembersCell) {
  const EntryWords c{0, s_.mat, s_.pep, {s_.groupC}};
  Open({UnitSpec(At(2, 0), {c}, 0, 2), UnitSpec(At(2, 1), {c}, 0, 3), UnitSpec(At(2, 2), {c}, 0, 1 | kLeadingMark)});
  // Units 1, 2 and 3 are linked in a ring, the last one back to 1 with the leading mark. The move
  // starts at the middle unit, so the links must be followed round to reach the other two, which
  // get A2 at their own periods 0 and 2.
  ClickClass(2, s_.pep);
  Key(platform::key::kF9, platform::mod::kShift);
  EXPECT_EQ(views::Editor().moveMode, 2);
  ClickRoom(s_.a2, 2, 1);
  Key(platform::key::kF9);
  for (int unit : {1, 2, 3}) EXPECT_EQ(RoomOfUnit(unit), s_.a2) << unit;
  for (int period : {0, 1, 2}) EXPECT_EQ(views::RoomValueAt(Cell(2, period), views::RoomRowOf(s_.a2)), RowOf(period + 1, s_.pep));
}

TEST_F(RoomAssignmentTest, EmptyingARoomAnsweredNoKeepsItsFixedClasses) {
  Open({UnitSpec(At(0, 0), {EntryWords{s_.a1, s_.mat, s_.ana, {s_.groupA}}}),
        UnitSpec(At(0, 1), {EntryWords{s_.a1, s_.len | kFixedRoom, s_.lui, {s_.groupB}}}),
        UnitSpec(At(3, 4), {EntryWords{s_.a1, s_.ef, s_.pep, {s_.groupC}}})});
  ClickRoom(s_.a1, 0, 0);
  platform::driver::ClearShownMessageBoxes();
  // The first answer is for the room as a whole and the second for its one fixed class. No to the
  // second spares that class alone: units 1 and 3 still lose the room.
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes, platform::kAnswerNo});
  Key(platform::key::kF6);
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"¿Quitar todas las clases del aula del cursor?", "¿Quitar aula fija? "}));
  EXPECT_EQ(RoomOfUnit(1), 0);
  EXPECT_EQ(RoomOfUnit(2), s_.a1);
  EXPECT_EQ(RoomOfUnit(3), 0);
  EXPECT_TRUE(Above(3, s_.pep));
}

TEST_F(RoomAssignmentTest, PossibilitiesFollowTheWayOfCounting) {
  // LEN of LUI twice a week: one class already in A1, the other above.
  Open({UnitSpec(At(0, 0), {EntryWords{s_.a1, s_.len, s_.lui, {s_.groupA}}}, 0, -1, {2}),
        UnitSpec(At(1, 0), {EntryWords{0, s_.len, s_.lui, {s_.groupA}}}, 0, -1, {1}),
        UnitSpec(At(1, 0), {EntryWords{s_.a1, s_.mat, s_.ana, {s_.groupB}}}),
        UnitSpec(At(3, 0), {EntryWords{0, s_.ef, s_.pep, {s_.groupB}}})});
  const auto possibilities = [&](int unit, int teacher) {
    return State().rows[static_cast<std::size_t>(RowOf(unit, teacher))].possibilities;
  };
  EXPECT_EQ(possibilities(2, s_.lui), 0) << "neither option: every value is 0";
  const int cursor = State().currentClass;
  Key(platform::key::kF5);
  EXPECT_EQ(State().currentClass, cursor) << "F5 does nothing without a way of counting";

  Command(1772);  // "Asignaturas completas"
  // The mask leaves the two ways of counting, which exclude each other: 0x02 for whole subjects,
  // 0x04 for one class to a room.
  EXPECT_EQ(services::pref::Byte(views::kPrefRoomView) & 0x06, 0x02);
  // LEN's other class is already in A1 and whole subjects stay in one room, so A1 is the single
  // candidate, and MAT takes it at that cell. EF has no room yet and its cell is free in A1, A2
  // and A3, hence 3.
  EXPECT_EQ(possibilities(2, s_.lui), 0) << "only A1 may serve, and MAT holds it at this cell";
  EXPECT_EQ(possibilities(4, s_.pep), 3);
  Command(1772);  // chosen while on: switches to "Una clase a un aula"
  EXPECT_EQ(services::pref::Byte(views::kPrefRoomView) & 0x06, 0x04);
  EXPECT_EQ(possibilities(2, s_.lui), views::kManyPossibilities);
  EXPECT_EQ(possibilities(4, s_.pep), 3);
  Command(1773);
  EXPECT_EQ(services::pref::Byte(views::kPrefRoomView) & 0x06, 0x02);

  // F5 goes to the class above with the fewest possibilities.
  ClickClass(4, s_.pep);
  // The last command brought back whole subjects, so unit 2 has 0 possibilities against 3 for unit
  // 4, where the cursor stands.
  Key(platform::key::kF5);
  EXPECT_EQ(State().currentClass, RowOf(2, s_.lui));
}

TEST_F(RoomAssignmentTest, ExclusiveOptionsAndTheMenuDuringAMove) {
  Open({UnitSpec(At(0, 0), {EntryWords{0, s_.mat, s_.ana, {s_.groupA}}})});
  // Options of a pair exclude each other: choosing one clears its partner, and 1775 chosen while
  // on leaves neither. The last column tells whether the command sets both bits of 6 in the
  // modified flags, which is so for 1778 alone.
  const struct {
    int command;
    std::uint8_t before;
    std::uint8_t after;
    bool environment;
  } cases[] = {
      {1774, views::kPaintUpToNine, views::kPaintPossibilities, false},
      {1775, views::kPaintPossibilities, views::kPaintUpToNine, false},
      {1775, views::kPaintUpToNine, 0, false},
      {1777, views::kSortDescending, views::kSortAscending, false},
      {1778, views::kSortAscending, views::kSortDescending, true},
  };
  for (const auto& c : cases) {
    SetView(c.before);
    // The flags start from 0, or a bit set earlier would pass for the work of this command.
    model::Model().modifiedFlags = 0;
    Command(c.command);
    EXPECT_EQ(services::pref::Byte(views::kPrefRoomView), c.after) << c.command;
    EXPECT_EQ((model::Model().modifiedFlags & 6) == 6, c.environment) << c.command;
  }
  const auto offered = [](int id) {
    const unsigned state = platform::MenuItemState(platform::WindowMenu(Work()), platform::MenuItemRef::Id(id));
    return (state & (platform::menuflag::kGrey | platform::menuflag::kDisabled)) == 0;
  };
  ClickClass(1, s_.ana);
  EXPECT_TRUE(offered(1758));
  Key(platform::key::kF9);
  EXPECT_FALSE(offered(1754));
  EXPECT_FALSE(offered(1758));
  EXPECT_TRUE(offered(1785));
  Command(1771);  // ignored during a move
  EXPECT_FALSE(services::pref::AnyBit(views::kPrefRoomView, views::kAscendingStacks));
  Key(platform::key::kEscape);
  EXPECT_EQ(views::Editor().moveMode, 0);
  EXPECT_EQ(RoomOfUnit(1), 0);
  ClickRoom(s_.a1, 0, 0);
  EXPECT_FALSE(offered(1758)) << "Quitar elemento is for the upper grid";
  EXPECT_TRUE(offered(1786));
}

TEST_F(RoomAssignmentTest, ArrowsCrossBetweenTheGridsAndTheLayoutFollowsTheWindowSize) {
  Open({UnitSpec(At(0, 0), {EntryWords{0, s_.mat, s_.ana, {s_.groupA}}}),
        UnitSpec(At(0, 0), {EntryWords{0, s_.len, s_.lui, {s_.groupB}}})});
  // Two classes share the first cell, so the upper grid has slots 0 and 1 and the click is on its
  // last row. Down passes into room row 0, and up comes back to slot 1, not to the top.
  ClickAt(0, 1, 0, 0);
  Key(platform::key::kDown);
  EXPECT_EQ(State().currentPane, 1) << "below the upper grid's last row comes the room grid";
  EXPECT_EQ(State().currentRow, 0);
  Key(platform::key::kUp);
  EXPECT_EQ(State().currentPane, 0);
  EXPECT_EQ(views::CursorAbsoluteRow(), State().unassignedSlots - 1);
  Key(platform::key::kRight);
  EXPECT_EQ(views::Columns().firstColumn + views::Columns().cursorOffset, 1);
  EXPECT_EQ(views::Editor().currentCell, Cell(0, 1));

  // Every column fits: the cells widen and the width is kept.
  EXPECT_EQ(views::Columns().visibleColumns, 30);
  EXPECT_GT(State().geometry.cellWidth, 2 * views::FontCharWidth() + 2) << "wider than the base cell";
  EXPECT_EQ(services::pref::Int16(views::kPrefRoomCellWidth), State().geometry.cellWidth);
  // A window lower than twenty lines hides the status bar.
  platform::MoveWindowTo(Work(), {0, 0, 1100, 150});
  platform::DispatchPending();
  EXPECT_FALSE(platform::WindowVisible(State().statusBar));
  platform::MoveWindowTo(Work(), {0, 0, 1100, 760});
  platform::DispatchPending();
  EXPECT_TRUE(platform::WindowVisible(State().statusBar));
}

TEST_F(RoomAssignmentTest, PaintingUpToNineShowsNineForTwelvePossibilities) {
  // Twelve ordinary rooms free at its cell give the class twelve possibilities with "Una clase a un aula".
  for (int i = 0; i < 9; ++i) fixtures::AddElement(model::kRooms, "B" + std::to_string(i), "Aula");
  // The options are set before opening, so the first count already uses them. Nine rooms added to
  // A1, A2 and A3 make twelve; MUL, a multiple room, does not count.
  SetView(views::kOneClassPerRoom | views::kPaintUpToNine);
  Open({UnitSpec(At(0, 0), {EntryWords{0, s_.ef, s_.pep, {s_.groupA}}})});
  const int row = RowOf(1, s_.pep);
  // The row keeps the real number, 12; the limit to one digit belongs to the painting.
  EXPECT_EQ(State().rows[static_cast<std::size_t>(row)].possibilities, 12);
  platform::driver::RecordingCanvas recording(1000, 400);
  views::PaintRoomPaneOn(recording.canvas(), 0);
  EXPECT_EQ(recording.Containing("EF9").size(), 1u) << "the last character shown is the digit, at most 9";
}

// The unit pane's first item is the unit's number, with the "D" and digit
// of a split relation four characters in, and nothing after the number of a
// unit whose link goes back to the first unit of its chain.
TEST_F(RoomAssignmentTest, TheUnitPaneShowsTheUnitNumberWithItsSplitDigitOnly) {
  // Units 1 and 2 name each other in their lists, with 0x8000 added, as a split relation. Units 3
  // and 4 are a chain whose last link goes back to 3 with the leading mark.
  const EntryWords c{0, s_.mat, s_.pep, {s_.groupC}};
  const EntryWords d{0, s_.len, s_.lui, {s_.groupB}};
  Open({UnitSpec(At(0, 0), {d}, 0x1000, -1, {2 | 0x8000}), UnitSpec(At(0, 1), {d}, 0x1000, -1, {1 | 0x8000}),
        UnitSpec(At(1, 0), {c}, 0, 4), UnitSpec(At(1, 1), {c}, 0, 3 | kLeadingMark)});
  const auto paintedItems = [] {
    platform::driver::RecordingCanvas recording(1000, 100);
    views::PaintRoomUnitLine(&recording.canvas());
    return recording.Texts();
  };
  const int cw = views::FontCharWidth();
  ClickClass(1, s_.lui);
  std::vector<platform::driver::DrawnText> texts = paintedItems();
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, "1");
  EXPECT_EQ(texts[1].text, "D2");
  EXPECT_EQ(texts[1].rect.left, texts[0].rect.left - 1 + 4 * cw);
  ClickClass(4, s_.pep);
  texts = paintedItems();
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts[0].text, "4");
}

// The item the user puts the unit pane's cursor on stays under it whatever
// the window's new size.
TEST_F(RoomAssignmentTest, ResizingKeepsTheUnitPaneCursorOnTheChosenItem) {
  Open({UnitSpec(At(0, 0), {EntryWords{0, s_.mat, s_.ana, {s_.groupA}}, EntryWords{0, s_.len, s_.lui, {s_.groupB}}})});
  const auto cursorText = [] {
    platform::driver::RecordingCanvas recording(1000, 100);
    views::PaintRoomUnitLine(&recording.canvas());
    for (const auto& t : recording.Texts()) {
      // The item under the cursor is the one drawn on the highlight colour; an empty string means
      // that there is none.
      if (t.backColour == platform::SystemColour(platform::SysColour::Highlight)) return t.text;
    }
    return std::string();
  };
  ClickClass(1, s_.ana);
  const std::string subject = cursorText();
  ASSERT_FALSE(subject.empty());
  // A click on the item after the subject: the class's teacher.
  const int next = State().paneCursorItem + 1;
  // The pane has two lines, so half of the items that fit stand on one. An item is 6 characters
  // wide after a margin of 2: with 10 to a line, item 12 is the third on the second line, and its
  // middle is at 2 + 12 + 3 = 17 characters.
  const int perLine = State().paneItemsFit / 2;
  const int cw = views::FontCharWidth();
  const int lh = views::FontLineHeight() + 1;
  platform::driver::Click(views::RoomChild(views::kRoomUnitPane),
                          {2 * cw + (next % perLine) * 6 * cw + 3 * cw, (next / perLine) * lh + lh / 2});
  platform::DispatchPending();
  const std::string teacher = cursorText();
  ASSERT_FALSE(teacher.empty());
  ASSERT_NE(teacher, subject);
  // A new width changes how many items fit on a line, so an item can land elsewhere; the cursor
  // has to follow the item, not the place. The last size is the one set at opening.
  for (const platform::Rect size : {platform::Rect{0, 0, 500, 760}, platform::Rect{0, 0, 1200, 600}, platform::Rect{0, 0, 1100, 760}}) {
    platform::MoveWindowTo(Work(), size);
    platform::DispatchPending();
    EXPECT_EQ(cursorText(), teacher) << size.right << "x" << size.bottom;
  }
}

TEST_F(RoomAssignmentTest, AutomaticAssignmentPlacesTwoCopiesInTheOnlyRoomRow) {
  // MAT at three cells, LEN at two; EF's only cell is marked N for A1.
  model::SetGridMark(model::AvailabilityGrid(model::ElementRecordAt(model::kRooms, s_.a1)), 4, 0, 3);
  SetView(views::kOneClassPerRoom);
  Open({UnitSpec(At(0, 0), {EntryWords{0, s_.mat, s_.ana, {s_.groupA}}}, 0, -1, {2, 3}),
        UnitSpec(At(1, 0), {EntryWords{0, s_.mat, s_.ana, {s_.groupA}}}, 0, -1, {1, 3}),
        UnitSpec(At(2, 0), {EntryWords{0, s_.mat, s_.ana, {s_.groupA}}}, 0, -1, {1, 2}),
        UnitSpec(At(3, 1), {EntryWords{0, s_.len, s_.lui, {s_.groupB}}}, 0, -1, {5}),
        UnitSpec(At(4, 1), {EntryWords{0, s_.len, s_.lui, {s_.groupB}}}, 0, -1, {4}),
        UnitSpec(At(4, 0), {EntryWords{0, s_.ef, s_.pep, {s_.groupC}}})});
  // The choice among MAT's three cells is random, so several seeds are tried; the counts must hold
  // whichever two cells are taken.
  for (std::uint32_t seed : {1u, 2u, 3u}) {
    ShowOnlyRooms({s_.a1});
    services::SeedRandomWith(seed);
    platform::driver::OnDialog("PideNumeroEntre", [](DialogDriver& d) {
      EXPECT_EQ(d.Text(99), "Número de clases a poner de cada asignatura?");
      d.SetText(31, "2");
      d.Click(1);
    });
    Key(platform::key::kF6, platform::mod::kControl | platform::mod::kShift);
    std::vector<int> cells;
    int mat = 0;
    // Units 1 to 3 are MAT, 4 and 5 are LEN. The number entered is a limit for one subject: with
    // 2, two of MAT's three classes get A1 and so do both of LEN's.
    for (int unit = 1; unit <= 5; ++unit) {
      if (RoomOfUnit(unit) != s_.a1) continue;
      mat += unit <= 3 ? 1 : 0;
      cells.push_back(model::CellOfPlacementWord(model::GetUnitPlacementWord(unit)));
    }
    EXPECT_EQ(mat, 2) << seed;
    EXPECT_EQ(RoomOfUnit(4), s_.a1) << seed;
    EXPECT_EQ(RoomOfUnit(5), s_.a1) << seed;
    EXPECT_EQ(RoomOfUnit(6), 0) << "EF's cell is marked for the room";
    EXPECT_TRUE(Above(6, s_.pep));
    std::sort(cells.begin(), cells.end());
    // After sorting, two classes at one cell would be neighbours, so finding no equal pair shows
    // that the cells differ.
    EXPECT_EQ(std::adjacent_find(cells.begin(), cells.end()), cells.end()) << "one class per room and cell";
    // Abandoning the changes puts every room back for the next seed.
    platform::driver::ClearShownMessageBoxes();
    platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
    CloseByBox();
    EXPECT_EQ(Boxes(), std::vector<std::string>{"¿Abandonar los cambios?"});
    Reopen();
  }
}

TEST_F(RoomAssignmentTest, AutomaticAssignmentWithoutRoomRowsAsksTheNumberAndPlacesNothing) {
  SetView(views::kOneClassPerRoom);
  Open({UnitSpec(At(0, 0), {EntryWords{0, s_.mat, s_.ana, {s_.groupA}}})});
  // With no room marked there is no row to fill, yet the command still asks its number.
  ShowOnlyRooms({});
  ASSERT_EQ(State().roomRowCount, 0);
  bool asked = false;
  platform::driver::OnDialog("PideNumeroEntre", [&](DialogDriver& d) {
    asked = true;
    d.Click(1);
  });
  Key(platform::key::kF6, platform::mod::kControl | platform::mod::kShift);
  EXPECT_TRUE(asked);
  EXPECT_EQ(RoomOfUnit(1), 0);
}

TEST_F(RoomAssignmentTest, AStopConfirmedWithEscapeAppliesNothing) {
  SetView(views::kOneClassPerRoom);
  Open({UnitSpec(At(0, 0), {EntryWords{0, s_.mat, s_.ana, {s_.groupA}}}),
        UnitSpec(At(0, 0), {EntryWords{0, s_.len, s_.lui, {s_.groupB}}})});
  ShowOnlyRooms({s_.a1, s_.a2});
  platform::driver::ClearShownMessageBoxes();
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  // The key is queued before the run begins, because the whole run happens inside the Key call
  // below and leaves no later chance to press it.
  platform::driver::QueueKey(Work(), platform::key::kEscape);
  Key(platform::key::kF6, platform::mod::kControl | platform::mod::kShift);
  EXPECT_EQ(Boxes(), std::vector<std::string>{"Pulsada ESCAPE. ¿Terminar?"});
  EXPECT_EQ(RoomOfUnit(1), 0);
  EXPECT_EQ(RoomOfUnit(2), 0);
  // Without a stop both subjects get a room at their shared cell.
  Key(platform::key::kF6, platform::mod::kControl | platform::mod::kShift);
  EXPECT_NE(RoomOfUnit(1), 0);
  EXPECT_NE(RoomOfUnit(2), 0);
  // Both classes are at the first cell, so one room cannot serve them both.
  EXPECT_NE(RoomOfUnit(1), RoomOfUnit(2));
}

TEST_F(RoomAssignmentTest, TheCloseBoxOffersToAbandonTheChangesAndTheSelectionComesBack) {
  Open({UnitSpec(At(0, 0), {EntryWords{0, s_.mat, s_.ana, {s_.groupA}}}),
        UnitSpec(At(1, 0), {EntryWords{s_.a1, s_.len, s_.lui, {s_.groupB}}})});
  MoveTo(1, s_.ana, s_.a2);
  ASSERT_EQ(RoomOfUnit(1), s_.a2);
  platform::driver::ClearShownMessageBoxes();
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  CloseByBox();
  EXPECT_EQ(Boxes(), std::vector<std::string>{"¿Abandonar los cambios?"});
  EXPECT_EQ(RoomOfUnit(1), 0);
  EXPECT_EQ(RoomOfUnit(2), s_.a1);

  // "Cerrar" keeps the changes without asking.
  Reopen();
  MoveTo(1, s_.ana, s_.a2);
  platform::driver::ClearShownMessageBoxes();
  Command(1604);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(RoomOfUnit(1), s_.a2);

  // The rooms and rows kept at closing come back; a row whose class moved is dropped.
  Reopen();
  platform::driver::OnDialog("HazSelImpresion", [](DialogDriver& d) {
    // A click toggles a list row, so taking off rows 1 and 3 leaves row 2, which is A2.
    EXPECT_EQ(d.SelectedRows(200), (std::vector<int>{1, 2, 3})) << "the rooms with a row are chosen";
    d.ClickRow(200, 1);  // A2 alone
    d.ClickRow(200, 3);
    d.Click(1);
  });
  Command(1752);
  EXPECT_EQ(State().roomRowCount, 1);
  Command(1604);
  // The window is closed, so the unit offsets must be rebuilt before the list can be reached. The
  // low 11 bits of the header word are replaced by the value for not placed and the rest is kept,
  // so unit 2's kept row no longer has a placed class.
  model::RebuildUnitIndex();
  model::Words header = model::UnitEntryListAt(2);
  model::SetWordAt(header, 0, (model::WordAt(header, 0) & ~0x7FF) | model::kNotPlaced);
  Reopen();
  EXPECT_EQ(State().roomRowCount, 1);
  EXPECT_EQ(State().roomOfRow[0], s_.a2);
  EXPECT_EQ(State().rowCount, 1);
  EXPECT_NE(RowOf(1, s_.ana), 0);
}

// A room deleted after the window closed takes its place in the kept choice
// with it: the rooms after it keep their rows under their new numbers.
TEST_F(RoomAssignmentTest, TheKeptRoomsFollowTheDeletionOfARoom) {
  Open({UnitSpec(At(0, 0), {EntryWords{s_.a1, s_.mat, s_.ana, {s_.groupA}}})});
  platform::driver::OnDialog("HazSelImpresion", [](DialogDriver& d) {
    d.ClickRow(200, 1);  // A3 alone
    d.ClickRow(200, 2);
    d.Click(1);
  });
  Command(1752);
  ASSERT_EQ(State().roomRowCount, 1);
  ASSERT_EQ(State().roomOfRow[0], s_.a3);
  Command(1604);
  // References to A2 are turned to 0 before the room itself goes. Deleting it moves the later
  // rooms down by one, so the kept choice must shift too: the old number of A3 now belongs to MUL.
  ASSERT_EQ(model::RenumberElementReferences(model::kRooms, s_.a2, 0), 0);
  ASSERT_EQ(model::DeleteElement(model::kRooms, s_.a2), 1);
  Reopen();
  EXPECT_EQ(State().roomRowCount, 1);
  EXPECT_EQ(State().roomOfRow[0], s_.a3 - 1);  // A3 under its new number
}

// "Imprimir recuadro..." prints the two grids as one table: "Día" and "Hora"
// over the labels, the upper grid's rows numbered, then the rooms; a font
// too large for 40 characters, or No to printing adjacent pages, goes back
// to the printer set-up.
TEST_F(RoomAssignmentTest, PrintingTheGridsGoesBackToTheSetUpWhenThePageIsTooSmall) {
  Open({UnitSpec(At(0, 0), {EntryWords{0, s_.mat, s_.ana, {s_.groupA}}}),
        UnitSpec(At(0, 0), {EntryWords{s_.a2, s_.len, s_.lui, {s_.groupB}}})});
  const std::string pdf = ::testing::TempDir() + "vako_recuadro.pdf";
  platform::driver::InstallTestPrinter(pdf);
  services::PrintEngine().toPdf = false;
  const auto printer = [] { return platform::driver::AnswerPrinter(platform::driver::TestPrinterName(), false); };
  const auto print = [&](std::vector<platform::ChooserReply> answers, std::vector<int> boxes) {
    // Boxes and choosers of the last run are cleared so that the counts belong to this one. The
    // answers are queued first, since the key at the end runs the whole printing before it
    // returns.
    platform::driver::ClearShownMessageBoxes();
    platform::driver::ClearShownChoosers();
    platform::driver::ScriptMessageBoxAnswers(boxes);
    platform::driver::ScriptChooserAnswers(std::move(answers));
    platform::driver::OnDialog("TituloImpresion", [](DialogDriver& d) {
      EXPECT_EQ(d.Text(101), "Impresión visual de aulas");
      d.Click(1);
    });
    views::UpdateRoomAssignmentMenu();
    const unsigned state = platform::MenuItemState(platform::WindowMenu(Work()), platform::MenuItemRef::Id(1750));
    EXPECT_EQ(state & (platform::menuflag::kGrey | platform::menuflag::kDisabled), 0u);
    Key(platform::key::kF7, platform::mod::kControl | platform::mod::kAlt);
  };
  constexpr const char* kCentreBlank = "El nombre del centro está en blanco. ¿Continuar?";
  // The font of 72 is refused, which brings back the printer dialog and then the font dialog: two
  // rounds make four choosers. The blank centre name is asked about once, not in both rounds.
  print({printer(), platform::driver::AnswerPrintFont(72), printer(), platform::driver::AnswerPrintFont(8)},
        {platform::kAnswerYes});
  EXPECT_EQ(Boxes(), (std::vector<std::string>{kCentreBlank, "La fuente elegida es demasiado grande"}));
  EXPECT_EQ(platform::driver::ShownChoosers().size(), 4u) << "the set-up is shown again";
  const auto& pages = platform::driver::PrintedPages();
  ASSERT_EQ(pages.size(), 1u);
  const auto day = std::find_if(pages[0].texts.begin(), pages[0].texts.end(), [](const auto& t) { return t.text == "Día"; });
  ASSERT_NE(day, pages[0].texts.end());
  const int labelLeft = day->rect.left;
  std::vector<std::string> labels;
  std::vector<std::string> cells;
  for (const auto& t : pages[0].texts) {
    // Texts above "Día" do not belong to the table and are left out; the rest is split by its left
    // edge into the label column and the cells.
    if (t.text.empty() || t.rect.top < day->rect.top) continue;
    (t.rect.left == labelLeft ? labels : cells).push_back(t.text);
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"Día", "Hora", "1", "2", "A1   ", "A2   ", "A3   "}));
  // In the label column the rows start on the line after "Hora", as "Hora"
  // lies on the line after "Día".
  const auto top = [&](const std::string& text) {
    const auto t = std::find_if(pages[0].texts.begin(), pages[0].texts.end(),
                                [&](const auto& d) { return d.text == text && d.rect.left == labelLeft; });
    return t == pages[0].texts.end() ? -1 : t->rect.top;
  };
  EXPECT_EQ(top("1") - top("Hora"), top("Hora") - top("Día"));
  EXPECT_NE(std::find(cells.begin(), cells.end(), "MA"), cells.end());
  EXPECT_NE(std::find(cells.begin(), cells.end(), "LE"), cells.end());

  // This font is accepted, but the table is wider than the page. No at the second box leads back
  // to the printer dialog, where cancel ends the command: three choosers, and still the one page
  // of the first run.
  print({printer(), platform::driver::AnswerPrintFont(20), platform::driver::AnswerCancel()},
        {platform::kAnswerYes, platform::kAnswerNo});
  EXPECT_EQ(Boxes(), (std::vector<std::string>{kCentreBlank, "El cuadro es más ancho que la superficie a imprimir.\n"
                                                             "Se imprimirán páginas adyacentes. ¿Continuar?"}));
  EXPECT_EQ(platform::driver::ShownChoosers().size(), 3u) << "No goes back to the printer dialog";
  EXPECT_EQ(platform::driver::PrintedPages().size(), 1u);
  platform::driver::RemoveTestPrinter();
}

// "Imprimir horario..." prints the timetable of the room on the cursor's
// row of the room grid, after the question on a blank centre name; the
// upper grid has no room, so there the command is greyed and does nothing.
TEST_F(RoomAssignmentTest, PrintingATimetableIsForTheRoomOfTheCursorRow) {
  Open({UnitSpec(At(0, 0), {EntryWords{0, s_.mat, s_.ana, {s_.groupA}}})});
  const auto offered = [] {
    views::UpdateRoomAssignmentMenu();
    const unsigned state = platform::MenuItemState(platform::WindowMenu(Work()), platform::MenuItemRef::Id(1601));
    return (state & (platform::menuflag::kGrey | platform::menuflag::kDisabled)) == 0;
  };
  const auto print = [](std::vector<int> answers) {
    platform::driver::ClearShownMessageBoxes();
    // With no scripts left, a dialog the command opens is listed as unscripted, which is how the
    // test learns whether printing got that far.
    platform::driver::ClearDialogScripts();
    platform::driver::ScriptMessageBoxAnswers(std::move(answers));
    Key(platform::key::kF7, platform::mod::kShift);
  };
  constexpr const char* kCentreBlank = "El nombre del centro está en blanco. ¿Continuar?";
  ClickClass(1, s_.ana);
  EXPECT_FALSE(offered());
  print({});
  EXPECT_TRUE(Boxes().empty());
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty()) << "no chooser of rooms opens";

  // The cell clicked is empty: the row alone decides which room is printed.
  ClickRoom(s_.a2, 0, 0);
  EXPECT_TRUE(offered());
  print({platform::kAnswerNo});
  EXPECT_EQ(Boxes(), std::vector<std::string>{kCentreBlank});
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty()) << "No prints nothing";
  print({platform::kAnswerYes});
  EXPECT_EQ(Boxes(), std::vector<std::string>{kCentreBlank});
  EXPECT_FALSE(platform::driver::UnscriptedDialogs().empty()) << "the options of the room's timetable";
  EXPECT_NE(model::ElementMarkArray()[s_.a2], model::ElementMarkArray()[s_.a1]) << "the room of the row alone is printed";
}

// The status bar explains the menu item under the mouse.
TEST_F(RoomAssignmentTest, TheStatusBarExplainsTheFileItems) {
  Open({UnitSpec(At(0, 0), {EntryWords{0, s_.mat, s_.ana, {s_.groupA}}})});
  const struct {
    int command;
    const char* text;
  } cases[] = {
      {1333, "Actualiza los datos de un archivo de horarios de extensión tod"},
      {1004, "Graba un horario en un archivo de extensión tod"},
      {1601, "Imprime el horario del elemento del cursor"},
      {1059, "Sale del programa"},
  };
  for (const auto& c : cases) {
    // Hovering brings up the explanation without running the command, and the text goes into the
    // first part of the status bar.
    ASSERT_TRUE(platform::driver::HoverMenuItem(Work(), c.command)) << c.command;
    EXPECT_EQ(platform::StatusText(State().statusBar, 0), c.text) << c.command;
  }
}

}  // namespace
