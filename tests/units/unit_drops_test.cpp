// "Mover o copiar as-pr-au o gr..." as the user does it, with F9 twice, with
// Return on the destination or by dragging with the mouse: the element
// replaces one of its kind, is copied with Ctrl or onto another kind, a
// subject with Shift becomes the subject of the classes, and the questions
// of a busy cell or a repeated teacher stop it. Also the accented texts of
// the title and the prompt.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/model.h"
#include "model/undo/undo.h"
#include "platform/message.h"
#include "platform/msgbox.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/input.h"
#include "platform/testing/message_boxes.h"
#include "platform/window.h"
#include "services/program_preferences.h"
#include "tests/fixtures/school_builder.h"
#include "units/window/units_window.h"
#include "units_window_fixture.h"

namespace unitstest {
namespace {

using fixtures::EntryWords;
using fixtures::UnitSpec;

struct DropSchool {
  int mat, len, g1, g2, room, ana, lui;
};

// This bit is kept in the subject word of an entry, not in its room word, so a test on a fixed
// room has to look at both words.
constexpr int kDropRoomFixed = 0x2000;
constexpr int kDropMoveOrCopy = 1437;

// SetUp builds the school and the undo buffers but opens no window. Each test calls Units() first,
// and anything the window reads on opening must be set before that call.
class UnitDropsTest : public UnitsWindowTest {
 protected:
  void SetUp() override {
    UnitsWindowTest::SetUp();
    s_ = fixtures::NewSmallSchoolAs<DropSchool>("LEN", "Lengua");
    r5_ = fixtures::AddElement(model::kRooms, "R5", "Aula 5");
    model::AllocateUndoBuffers();
    model::ResetUndoSnapshots();
  }
  void Units(const std::vector<UnitSpec>& units) {
    fixtures::SetUnits(units);
    ASSERT_TRUE(Open());
    // Boxes shown while opening are dropped, so Texts() holds only the questions and refusals of
    // the moves.
    platform::driver::ClearShownMessageBoxes();
  }
  static std::vector<EntryWords> Entries(int unit) { return fixtures::ReadEntries(model::EntriesOfUnitOrBlock(unit, 6)); }
  // The command (F9) on the source item picks it, again on the target item
  // (with Ctrl or Shift held) drops it.
  void MoveWithKeys(int from, int fromKind, int to, int toKind, unsigned modifiers = 0, int toNth = 0) {
    OnItem(from, fromKind);
    Command(kDropMoveOrCopy);
    // Makes sure the first command only picked the element; otherwise the second one would pick
    // instead of drop.
    ASSERT_EQ(units::UnitsWindow().pendingMode, units::kPendingMove);
    OnItem(to, toKind, toNth);
    // The modifiers the window reads are those of the last input event.
    const int held = modifiers == platform::mod::kControl ? platform::key::kControl : platform::key::kShift;
    // Without modifiers a key release is still sent, here for Shift. It makes the last input event
    // one with no modifier, so a key held in an earlier move cannot turn this one into a copy.
    if (modifiers != 0) {
      platform::driver::QueueKeyDown(units::UnitsWindow().pane, held, modifiers);
    } else {
      platform::driver::QueueKeyUp(units::UnitsWindow().pane, held);
    }
    // Queued keys count only once they are dispatched, so this must come before the command that
    // drops.
    platform::DispatchPending();
    Command(kDropMoveOrCopy);
    // Lets the key go again, so the next move of the same test starts without it.
    platform::driver::QueueKeyUp(units::UnitsWindow().pane, held);
    platform::DispatchPending();
  }
  // The pane point in the middle of the unit's first item of the kind.
  platform::Point PointOf(int unit, int kind) {
    // Finding the point moves the cursor to the item, since the view gives the cursor's cell. A
    // test that needs two points should ask for the one where the cursor must stay last.
    OnItem(unit, kind);
    const ui::ListViewState& v = units::UnitsWindow().view;
    // Half a cell is added in each direction to land in its middle. With a margin of 10, column 3
    // and a width of 8, x is 10 + 24 + 4 = 38.
    return {v.leftMargin + v.cursorColumn * v.columnWidth + v.columnWidth / 2, v.cursorRow * v.rowHeight + v.rowHeight / 2};
  }
  EntryWords Class(int room, int teacher, int group) const { return EntryWords{room, s_.mat, teacher, {group}}; }

  DropSchool s_{};
  int r5_ = 0;
};

TEST_F(UnitDropsTest, ATitleAndAPromptWithAccentsShowThem) {
  // The selection is written into the header before Units() opens the window, which then takes it
  // up and names it in the title.
  auto parked = model::HeaderSelectionState(model::kUnitSelectionOffset);
  model::ResetSelectionState(parked.data());
  parked[model::kCriterionCodesOffset] = 26;  // the day
  // Days count from 0 in a placement and from 1 in the title, so day 1 here is shown as "Día: 2".
  model::SetCriterionValue(parked.data(), 0, model::MakePlacement(1, 0));
  parked[model::kCriterionJoinersOffset] = model::kJoinAnd;
  Units({UnitSpec(model::MakePlacement(1, 0), {Class(0, s_.ana, s_.g1)}), UnitSpec(model::kNotPlaced, {Class(0, s_.lui, s_.g2)})});
  EXPECT_EQ(Title(), "Unidades - Día: 2");

  OnItem(1, model::kItemSubject);
  Command(1466);  // "Unir varias unidades..."
  EXPECT_EQ(Field(20), "Elija unidad para añadir a la 1");
}

// The four drops go onto the same unit 2 one after another, so the changes add up and each case
// checks only the word it replaced. Each move must also leave nothing pending, or the next pick
// would be taken as a drop.
TEST_F(UnitDropsTest, AnElementReplacesOneOfItsKindInAnotherUnitAndTheCursorStaysForTheNext) {
  Units({UnitSpec(model::kNotPlaced, {Class(r5_, s_.ana, s_.g1)}), UnitSpec(model::kNotPlaced, {EntryWords{0, s_.len, s_.lui, {s_.g2}}})});
  struct Case {
    int kind;
    int word;  // of the target's class: 0 room, 1 subject, 2 teacher, 3 the group
    int expected;
  };
  for (const Case& c : {Case{model::kItemSubject, 1, s_.mat}, Case{model::kItemTeacher, 2, s_.ana}, Case{model::kItemRoom, 0, r5_},
                        Case{model::kItemGroup, 3, s_.g1}}) {
    MoveWithKeys(1, c.kind, 2, c.kind);
    const EntryWords e = Entries(2).front();
    // The group list must hold something before front() is read from it in the next line.
    ASSERT_FALSE(e.groups.empty());
    const int values[] = {e.room, e.subject, e.teacher, e.groups.front()};
    EXPECT_EQ(values[c.word], c.expected) << "kind " << c.kind;
    EXPECT_EQ(units::UnitsWindow().pendingUnit, 0);
    EXPECT_EQ(units::UnitsWindow().movedKind, -1);
  }
  EXPECT_EQ(Entries(1).front().teacher, s_.ana) << "the source keeps its class";
  // The slot of age 0 holds the latest action, so this checks what the last drop recorded.
  EXPECT_EQ(model::UndoSlot(model::UndoSlotOfAge(0)).action, 115);
  EXPECT_TRUE(Texts().empty());
}

// Return has two meanings: it drops while an element is waiting and edits the item otherwise. The
// first half cancels with Escape and sees the edit dialog, the second half sends the same command
// with a pick still waiting.
TEST_F(UnitDropsTest, ReturnOnTheDestinationDropsAndEscapeGivesUp) {
  Units({UnitSpec(model::kNotPlaced, {Class(0, s_.ana, s_.g1)}), UnitSpec(model::kNotPlaced, {Class(0, s_.lui, s_.g2)})});
  OnItem(1, model::kItemTeacher);
  Command(kDropMoveOrCopy);
  EXPECT_EQ(Field(20), "Elija destino: ANA  ");
  OnItem(2, model::kItemTeacher);
  Command(148);  // Escape
  EXPECT_EQ(units::UnitsWindow().pendingUnit, 0);
  // The flag shows that Return really opened the teacher dialog. The teacher staying the same
  // would not prove it, since the handler leaves with button 2 and changes nothing.
  bool edited = false;
  platform::driver::OnDialog("ElijaProfUn", [&edited](platform::driver::DialogDriver& d) {
    edited = true;
    d.Click(2);
  });
  Command(1458);
  EXPECT_TRUE(edited) << "Return edits once nothing waits";
  EXPECT_EQ(Entries(2).front().teacher, s_.lui);

  OnItem(1, model::kItemTeacher);
  Command(kDropMoveOrCopy);
  OnItem(2, model::kItemTeacher);
  Command(1458);  // Return
  EXPECT_EQ(Entries(2).front().teacher, s_.ana);
}

TEST_F(UnitDropsTest, ATeacherDroppedOnATutorshipClassWithoutGroupsOffersTheTutorshipOfTheGroupsAfterIt) {
  // Set before the units are built and the window opens, so the drop finds the subject already
  // flagged.
  model::ElementRecordAt(model::kSubjects, s_.len)[145] |= 0x10;  // a tutorship subject
  // A third teacher keeps LUI, who is about to be dropped here, out of unit 1, so that the refusal
  // of a repeated teacher does not come up.
  const int pep = fixtures::AddElement(model::kTeachers, "PEP", "Pepe");
  Units({UnitSpec(model::kNotPlaced, {EntryWords{0, s_.len, s_.ana, {}}, Class(0, pep, s_.g1)}),
         UnitSpec(model::kNotPlaced, {Class(0, s_.lui, s_.g2)})});
  // The answers are used in the order of the questions: first removing the present tutor, then
  // writing the new one into the group's data.
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes, platform::kAnswerYes});
  MoveWithKeys(2, model::kItemTeacher, 1, model::kItemTeacher);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"¿Quitar profesor tutor?", "¿Poner en Datos cambios de tutor del grupo?"}));
  EXPECT_EQ(Entries(1).front().teacher, s_.lui);
  // The class dropped on has no groups of its own; g1 comes from the class after it in the same
  // unit.
  EXPECT_EQ(model::TeacherTutorGroup(model::TeacherRecord(s_.lui)), s_.g1);
}

// Units 1 and 2 share a cell and ANA already teaches unit 1 there. Giving her to unit 2 as well
// would put her in two classes at once. No leaves both teacher and place as they were; yes changes
// the teacher and takes unit 2 out of its cell.
TEST_F(UnitDropsTest, ABusyTeacherTakesThePlacedUnitOutOfPlaceOnlyWithConsent) {
  const int cell = model::MakePlacement(0, 0);
  Units({UnitSpec(cell, {Class(0, s_.ana, s_.g1)}), UnitSpec(cell, {Class(0, s_.lui, s_.g2)}),
         UnitSpec(model::kNotPlaced, {Class(0, s_.ana, s_.g1)})});
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo});
  MoveWithKeys(3, model::kItemTeacher, 2, model::kItemTeacher);
  ASSERT_EQ(Texts(), std::vector<std::string>{"¿Poner a 0-0?"});
  EXPECT_EQ(Entries(2).front().teacher, s_.lui);
  EXPECT_EQ(model::GetUnitPlacementWord(2), cell);

  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  MoveWithKeys(3, model::kItemTeacher, 2, model::kItemTeacher);
  EXPECT_EQ(Entries(2).front().teacher, s_.ana);
  EXPECT_EQ(model::GetUnitPlacementWord(2), model::kNotPlaced);
}

TEST_F(UnitDropsTest, ATeacherTheUnitHasAlreadyIsRefusedUnlessRepetitionIsAllowed) {
  Units({UnitSpec(model::kNotPlaced, {Class(0, s_.ana, s_.g1)}),
         UnitSpec(model::kNotPlaced, {Class(0, s_.ana, s_.g1), Class(0, s_.lui, s_.g2)})});
  // The last argument picks the second teacher item, LUI. The unit's first class already has ANA,
  // so the drop would make her appear twice.
  MoveWithKeys(1, model::kItemTeacher, 2, model::kItemTeacher, 0, 1);
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_EQ(Texts()[0], "La unidad tiene ya al profesor\nNúmero de unidad 2");
  EXPECT_EQ(Entries(2)[1].teacher, s_.lui);

  // The same move is then repeated with the window still open, so the setting has to be read at
  // the time of the drop.
  model::Parameters()[model::kHourTypeScopeOffset] |= 0x80;  // "Permitir profesores repetidos"
  MoveWithKeys(1, model::kItemTeacher, 2, model::kItemTeacher, 0, 1);
  EXPECT_EQ(Entries(2)[1].teacher, s_.ana);
}

TEST_F(UnitDropsTest, ARoomDroppedOnAFixedRoomKeepsItsFlagsAndTheFixMark) {
  Units({UnitSpec(model::kNotPlaced, {Class(r5_, s_.ana, s_.g1)}),
         UnitSpec(model::kNotPlaced, {EntryWords{0x0300 | s_.room, s_.mat | kDropRoomFixed, s_.lui, {s_.g2}}})});
  // The source room has no flags, so the 0x0300 in the result can only be what the target's room
  // word had before. Just the room number is exchanged, and the fix mark in the subject word
  // stays.
  MoveWithKeys(1, model::kItemRoom, 2, model::kItemRoom);
  const EntryWords e = Entries(2).front();
  EXPECT_EQ(e.room, 0x0300 | r5_);
  EXPECT_EQ(e.subject & kDropRoomFixed, kDropRoomFixed);
}

TEST_F(UnitDropsTest, CtrlOrAnotherKindCopiesTheClassOrTheGroupBeforeTheItem) {
  Units({UnitSpec(model::kNotPlaced, {Class(r5_, s_.ana, s_.g1)}), UnitSpec(model::kNotPlaced, {Class(0, s_.lui, s_.g2)})});
  // Ctrl turns a move between items of one kind into a copy: g2 stays and g1 goes in front of it,
  // where a plain drop would have replaced it.
  MoveWithKeys(1, model::kItemGroup, 2, model::kItemGroup, platform::mod::kControl);
  EXPECT_EQ(Entries(2).front().groups, (std::vector<int>{s_.g1, s_.g2}));

  // No key is held here; a teacher dropped on a subject is of another kind, and that alone makes
  // it a copy. The whole source class, room included, goes in before the class of the item.
  MoveWithKeys(1, model::kItemTeacher, 2, model::kItemSubject);
  const std::vector<EntryWords> entries = Entries(2);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].subject, s_.mat);
  EXPECT_EQ(entries[0].teacher, s_.ana);
  EXPECT_EQ(entries[0].room, r5_);
  EXPECT_TRUE(entries[0].groups.empty()) << "the copy shares the groups of the class after it";
  EXPECT_EQ(entries[1].teacher, s_.lui);

  // Here source and target are the same item, so the group would be repeated in its own unit; the
  // list must stay as it is.
  MoveWithKeys(1, model::kItemGroup, 1, model::kItemGroup);
  EXPECT_EQ(Entries(1).front().groups, std::vector<int>{s_.g1}) << "its own unit has the group already";
}

TEST_F(UnitDropsTest, ShiftPutsADraggedSubjectIntoTheClassOrEveryClassOnThePlacement) {
  // Units 2 and 3 start out alike, so the difference in their results comes only from the item on
  // which the subject is dropped.
  const std::vector<EntryWords> two = {Class(0, s_.ana, s_.g1), Class(0, s_.lui, s_.g2)};
  Units({UnitSpec(model::kNotPlaced, {EntryWords{0, s_.len, 0, {s_.g1}}}), UnitSpec(model::kNotPlaced, two),
         UnitSpec(model::kNotPlaced, two)});
  // The target is the second teacher of unit 2, so only the second class may change its subject;
  // the kind of the item does not matter while Shift is held.
  MoveWithKeys(1, model::kItemSubject, 2, model::kItemTeacher, platform::mod::kShift, 1);
  EXPECT_EQ(Entries(2)[0].subject, s_.mat);
  EXPECT_EQ(Entries(2)[1].subject, s_.len) << "only the class of the item";
  // The header belongs to the whole unit and not to one class, so each class of unit 3 takes the
  // subject.
  MoveWithKeys(1, model::kItemSubject, 3, model::kItemHeader, platform::mod::kShift);
  for (const EntryWords& e : Entries(3)) EXPECT_EQ(e.subject, s_.len);
}

TEST_F(UnitDropsTest, AMouseDragDropsTheElementWhereTheButtonGoesUp) {
  Units({UnitSpec(model::kNotPlaced, {Class(0, s_.ana, s_.g1)}), UnitSpec(model::kNotPlaced, {Class(0, s_.lui, s_.g2)})});
  const platform::WindowHandle pane = units::UnitsWindow().pane;
  // The target point is worked out first and the source last, because each call moves the cursor;
  // this leaves it on the element to be dragged when the button goes down.
  const platform::Point target = PointOf(2, model::kItemTeacher);
  const platform::Point source = PointOf(1, model::kItemTeacher);
  platform::driver::MouseDown(pane, source);
  // The first move stays on the pressed point and so covers no distance; the second goes to the
  // target and makes the drag active.
  platform::driver::MoveMouse(pane, source, platform::mod::kLeftButton);
  platform::driver::MoveMouse(pane, target, platform::mod::kLeftButton);
  // Checked before the button is released, because the release ends the drag and hides the label
  // again.
  EXPECT_TRUE(units::UnitsWindow().drag.active);
  EXPECT_TRUE(platform::WindowVisible(units::UnitsWindow().drag.label));
  platform::driver::MouseUp(pane, target);
  EXPECT_EQ(Entries(2).front().teacher, s_.ana);
  EXPECT_EQ(CursorUnit(), 2) << "the cursor follows an accepted drop";
  EXPECT_EQ(units::ItemAtCursor().kind, model::kItemTeacher);
  EXPECT_FALSE(platform::WindowVisible(units::UnitsWindow().drag.label));
  // The mouse capture must be given back at the end, or later mouse events would keep going to the
  // pane.
  EXPECT_EQ(platform::MouseCaptor(), platform::kNoWindow);
  EXPECT_EQ(units::UnitsWindow().pendingUnit, 0);
}

TEST_F(UnitDropsTest, NothingIsPickedWhileRoomsAreHidden) {
  Units({UnitSpec(model::kNotPlaced, {Class(0, s_.ana, s_.g1)})});
  Command(1901);  // "No ver aulas"
  // The item is a teacher and not a room, yet the pick is refused too: hidden rooms block the
  // whole command.
  OnItem(1, model::kItemTeacher);
  Command(kDropMoveOrCopy);
  ASSERT_EQ(Texts().size(), 1u);
  // Only the first 22 characters are compared, up to and including the blank after "ver"; they are
  // plain ASCII, so bytes and characters agree.
  EXPECT_EQ(Texts()[0].substr(0, 22), "Pulse Ctr+F2 para ver ");
  EXPECT_EQ(units::UnitsWindow().pendingUnit, 0);
}

}  // namespace
}  // namespace unitstest
