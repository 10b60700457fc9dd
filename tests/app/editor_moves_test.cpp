// Moving units in the timetable editor as the user does: F9 (or a double
// click, or a drag) on a unit, the cursor to another cell and F9 again; the
// questions of the target checks answered as scripted, the chain placed with
// its leading unit, the undo snapshot and the menu while a move is under way.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "generator/generator.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/menu.h"
#include "platform/message.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/input.h"
#include "platform/testing/menus.h"
#include "platform/testing/message_boxes.h"
#include "platform/testing/painted_texts.h"
#include "platform/testing/recording_canvas.h"
#include "platform/testing/window_images.h"
#include "platform/window.h"
#include "services/shell_state.h"
#include "editor_fixture.h"
#include "tests/fixtures/school_builder.h"
#include "unit_marks.h"
#include "views/editor_layout.h"
#include "views/editor_state.h"
#include "views/editor_tips.h"
#include "views/move_preview_pane.h"
#include "views/unit_list.h"
#include "views/unit_move.h"
#include "views/views.h"

namespace {

using platform::WindowHandle;
using fixtures::EntryWords;
using fixtures::UnitSpec;

constexpr int kActionMove = 249;
constexpr int kFixF = 0x8000;
constexpr int kFixLowerF = 0x4000;
constexpr int kFixJ = 0xC000;
using apptest::kLeadingMark;

using apptest::At;

class EditorMovesTest : public apptest::EditorTest {};

TEST_F(EditorMovesTest, F9TakesTheUnitAndF9AgainPutsItAtTheCursorWithAnUndoSnapshot) {
  Open({UnitSpec(At(0, 0), {EntryWords{w_.room, w_.mat, w_.ana, {w_.groupA}}}),
        UnitSpec(At(1, 0), {EntryWords{w_.room, w_.len, w_.lui, {w_.groupA}}})},
       w_.groupA);
  model::Model().modifiedFlags = model::kModifiedNewUndoSlot;  // the next change takes a new snapshot
  ClickCell(0, 0);
  Key(platform::key::kF9);
  views::EditorState& e = views::Editor();
  EXPECT_EQ(e.movedUnit, 1);
  EXPECT_EQ(e.moveMode, views::kRightGrid);
  // During the move other keys do nothing and the other items are greyed.
  EXPECT_FALSE(ItemOffered(1649));
  EXPECT_FALSE(ItemOffered(1681));
  EXPECT_TRUE(ItemOffered(1693));
  EXPECT_TRUE(ItemOffered(1648));
  Key(platform::key::kTab);
  EXPECT_EQ(e.unitList, 0);
  ClickCell(2, 3);
  Key(platform::key::kF9);
  EXPECT_EQ(e.moveMode, 0);
  EXPECT_EQ(CellOf(1), Cell(2, 3));
  EXPECT_EQ(CellOf(2), Cell(1, 0));
  EXPECT_EQ(NewestUndoAction(), kActionMove);
  EXPECT_EQ(model::Model().modifiedFlags & 0x3FB, 0x3FB);
  EXPECT_TRUE(ItemOffered(1681));

  // Escape abandons a move: nothing changes.
  ClickCell(1, 0);
  Key(platform::key::kF9);
  Key(platform::key::kRight, platform::mod::kControl);
  EXPECT_EQ(e.cursorDay, 2);
  Key(platform::key::kEscape);
  EXPECT_EQ(e.moveMode, 0);
  EXPECT_EQ(CellOf(2), Cell(1, 0));
}

TEST_F(EditorMovesTest, TheOtherMembersOfAChainOfThreeFollowItsLeadingUnit) {
  const EntryWords c{w_.room, w_.mat, w_.pep, {w_.groupB}};
  Open({UnitSpec(At(0, 0), {c}, 0, 2), UnitSpec(At(0, 1), {c}, 0, 3), UnitSpec(At(0, 2), {c}, 0, 1 | kLeadingMark)},
       w_.groupB);
  Move(0, 1, 3, 3);
  EXPECT_EQ(CellOf(1), Cell(3, 2));
  EXPECT_EQ(CellOf(2), Cell(3, 3));
  EXPECT_EQ(CellOf(3), Cell(3, 4));

  // The second member at the first period leaves no room for the leading unit.
  platform::driver::ClearShownMessageBoxes();
  Move(3, 3, 1, 0);
  EXPECT_EQ(Boxes(), std::vector<std::string>{"No puede colocarse la unidad seguida"});
  EXPECT_EQ(CellOf(1), Cell(3, 2));
  EXPECT_EQ(CellOf(3), Cell(3, 4));

  // "Poner última" on the second member: it stood before its new first
  // unit, so the chain leaves its cells.
  ClickCell(3, 3);
  Key('U', platform::mod::kShift | platform::mod::kAlt);
  EXPECT_EQ(model::GetUnitChainLink(2), 3 | kLeadingMark);
  EXPECT_EQ(model::GetUnitChainLink(3), 1);
  EXPECT_EQ(CellOf(1), model::kNoCell);
  EXPECT_EQ(CellOf(2), model::kNoCell);
}

TEST_F(EditorMovesTest, FixedUnitsInTheWayAreRefusedOrAskedAboutOnce) {
  Open({UnitSpec(At(0, 0), {EntryWords{w_.room, w_.mat, w_.ana, {w_.groupA}}}, kFixJ),
        UnitSpec(At(1, 0), {EntryWords{0, w_.len, w_.lui, {w_.groupA}}}),
        UnitSpec(At(0, 1), {EntryWords{w_.room, w_.mat, w_.ana, {w_.groupB}}}, kFixLowerF),
        UnitSpec(At(2, 1), {EntryWords{0, w_.len, w_.ana, {w_.groupB}}})},
       w_.groupA);
  platform::driver::ClearShownMessageBoxes();
  Move(1, 0, 0, 0);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].rfind("Unidad fija (J):\nMAT   ANA   D:1  H:1", 0), 0u) << Boxes()[0];
  EXPECT_NE(Boxes()[0].find("NU: 1"), std::string::npos);
  EXPECT_EQ(CellOf(2), Cell(1, 0));
  EXPECT_EQ(views::Editor().cursorDay, 1);

  // The f unit holds both the teacher and the group at the target: one question.
  ShowGroup(w_.groupB);
  platform::driver::ClearShownMessageBoxes();
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  Move(2, 1, 0, 1);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_NE(Boxes()[0].find("\n¿Quitar unidad fija?"), std::string::npos) << Boxes()[0];
  EXPECT_EQ(CellOf(4), Cell(0, 1));
  EXPECT_EQ(CellOf(3), model::kNoCell);
  EXPECT_EQ(model::GetUnitFixCode(3), 0);
  EXPECT_EQ(views::Editor().unitsThatJumped, 1);
  EXPECT_EQ(views::Editor().displacedUnits[0], 3);
}

// A class dropped on another takes its cell without a question: the status
// line names the class that was put out, and a later move that puts none out
// shows the file again.
TEST_F(EditorMovesTest, AClassPutOutWithoutAQuestionIsNamedInTheStatusLine) {
  Open({UnitSpec(At(0, 0), {EntryWords{w_.room, w_.mat, w_.ana, {w_.groupA}}}),
        UnitSpec(At(1, 0), {EntryWords{0, w_.len, w_.lui, {w_.groupA}}})},
       w_.groupA);
  platform::driver::ClearShownMessageBoxes();
  Move(1, 0, 0, 0);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(CellOf(1), model::kNoCell);
  const std::string status = platform::StatusText(views::Editor().statusBar, 0);
  EXPECT_EQ(status.rfind("Han saltado: MAT   ANA   D:1  H:1", 0), 0u) << status;

  Move(0, 0, 2, 2);
  EXPECT_EQ(platform::StatusText(views::Editor().statusBar, 0).find("Han saltado"), std::string::npos);
}

// A gym of two places holds two classes on Tuesday; a third dropped there
// puts one of them out, also when fixed classes overfill the gym on Monday.
TEST_F(EditorMovesTest, AFullMultipleRoomPutsOutAClassForTheOneDroppedInIt) {
  const int gym = fixtures::AddElement(model::kRooms, "GIM", "Gimnasio");
  model::RoomRecord(gym)[150] = 2;
  const int groupC = fixtures::AddGroup("1C");
  const int groupD = fixtures::AddGroup("1D");
  const int eva = fixtures::AddElement(model::kTeachers, "EVA", "Eva");
  const auto inGym = [&](int day, int teacher, int group, int fix) {
    return UnitSpec(At(day, 0), {EntryWords{gym, w_.mat, teacher, {group}}}, fix);
  };
  Open({inGym(0, w_.ana, w_.groupA, kFixF), inGym(0, w_.lui, w_.groupB, kFixF), inGym(0, w_.pep, groupC, kFixF),
        inGym(1, w_.ana, w_.groupA, 0), inGym(1, w_.lui, w_.groupB, 0), inGym(2, eva, groupD, 0)},
       groupD);
  platform::driver::ClearShownMessageBoxes();
  Move(2, 0, 1, 0);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(CellOf(6), Cell(1, 0));
  EXPECT_EQ((CellOf(4) == model::kNoCell) + (CellOf(5) == model::kNoCell), 1);
  const std::string status = platform::StatusText(views::Editor().statusBar, 0);
  EXPECT_EQ(status.rfind("Han saltado: MAT", 0), 0u) << status;
}

TEST_F(EditorMovesTest, MarksAndNoClassCellsAreAskedOrRefusedAndNoQuestionsOverridesAllButJ) {
  model::SetCellTableEntry(4, 5, -1);  // no class on day 5, period 6
  model::SetGridMark(model::AvailabilityGrid(model::ElementRecordAt(model::kTeachers, w_.lui)), 3, 0, 3);
  Open({UnitSpec(At(0, 0), {EntryWords{w_.room, w_.mat, w_.ana, {w_.groupA}}}, kFixJ),
        UnitSpec(At(1, 0), {EntryWords{0, w_.len, w_.lui, {w_.groupA}}}),
        UnitSpec(At(0, 1), {EntryWords{0, w_.mat, w_.pep, {w_.groupA}}}, kFixLowerF)},
       w_.groupA);
  platform::driver::ClearShownMessageBoxes();
  Move(1, 0, 4, 5);
  EXPECT_EQ(Boxes(), std::vector<std::string>{"La casilla elegida es una casilla no válida"});
  platform::driver::ClearShownMessageBoxes();
  Move(1, 0, 3, 0);  // refused: No is the default answer
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_NE(Boxes()[0].find("LUI"), std::string::npos) << Boxes()[0];
  EXPECT_NE(Boxes()[0].find("\n¿Obviar N en preferencias?"), std::string::npos) << Boxes()[0];
  EXPECT_EQ(CellOf(2), Cell(1, 0));

  // With "Ver unidades mover" the pane over the lists tells what the cursor cell would do.
  ASSERT_TRUE(platform::driver::ChooseMenuItem(Editor(), 1708));
  ClickCell(1, 0);
  Key(platform::key::kF9);
  const WindowHandle pane = Child(views::kMovePreviewPane);
  EXPECT_TRUE(platform::WindowVisible(pane));
  EXPECT_FALSE(platform::WindowVisible(Child(views::kFirstListControl + model::kGroups)));
  ClickCell(4, 5);
  platform::RepaintNow(pane);
  EXPECT_EQ(views::MovePreviewPaneRows(), std::vector<std::string>{"La casilla elegida es una casilla no válida"});
  ClickCell(0, 0);
  platform::RepaintNow(pane);
  ASSERT_FALSE(views::MovePreviewPaneRows().empty());
  EXPECT_EQ(views::MovePreviewPaneRows()[0].rfind("1A", 0), 0u) << views::MovePreviewPaneRows()[0];
  Key(platform::key::kEscape);
  EXPECT_FALSE(platform::WindowVisible(pane));
  EXPECT_TRUE(views::MovePreviewPaneRows().empty());
  ASSERT_TRUE(platform::driver::ChooseMenuItem(Editor(), 1708));

  // "No preguntar, ni dar mensajes al poner clases": the mark and the f unit
  // give way without a question; a J unit is still refused.
  ASSERT_TRUE(platform::driver::ChooseMenuItem(Editor(), 2587));
  platform::driver::ClearShownMessageBoxes();
  Move(1, 0, 3, 0);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(CellOf(2), Cell(3, 0));
  Move(3, 0, 0, 1);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(CellOf(2), Cell(0, 1));
  EXPECT_EQ(CellOf(3), model::kNoCell);
  Move(0, 1, 0, 0);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].rfind("Unidad fija (J):", 0), 0u);
}

// A teacher's "?" inside a run of marked cells is central: the target asks
// the central question, and No leaves the unit where it was.
TEST_F(EditorMovesTest, ATeachersCentralMarkAtTheTargetAsksTheCentralQuestion) {
  for (int period = 2; period <= 4; ++period) {
    model::SetGridMark(model::AvailabilityGrid(model::ElementRecordAt(model::kTeachers, w_.lui)), 3, period, 1);
  }
  Open({UnitSpec(At(1, 0), {EntryWords{0, w_.len, w_.lui, {w_.groupA}}})}, w_.groupA);
  platform::driver::ClearShownMessageBoxes();
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo});
  Move(1, 0, 3, 3);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_NE(Boxes()[0].find("LUI"), std::string::npos) << Boxes()[0];
  EXPECT_NE(Boxes()[0].find("\n¿Obviar ? central en preferencias?"), std::string::npos) << Boxes()[0];
  EXPECT_EQ(CellOf(1), Cell(1, 0));
  // The run's first cell is no central cell: the plain question.
  platform::driver::ClearShownMessageBoxes();
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  Move(1, 0, 3, 2);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_NE(Boxes()[0].find("\n¿Obviar ? en preferencias?"), std::string::npos) << Boxes()[0];
  EXPECT_EQ(CellOf(1), Cell(3, 2));
}

// A unit incompatible with the moved one on the target day is asked about
// by the label of its period; No refuses the move.
TEST_F(EditorMovesTest, AnIncompatibleUnitOnTheTargetDayIsAskedAboutByItsPeriod) {
  model::Parameters()[model::kPeriodLabelOffset + 4] = 'E';
  Open({UnitSpec(At(0, 0), {EntryWords{w_.room, w_.mat, w_.ana, {w_.groupA}}}, 0, -1, {2}),
        UnitSpec(At(2, 4), {EntryWords{0, w_.len, w_.lui, {w_.groupB}}}, 0, -1, {1})},
       w_.groupA);
  platform::driver::ClearShownMessageBoxes();
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo});
  Move(0, 0, 2, 1);
  EXPECT_EQ(Boxes(), std::vector<std::string>{"¿Quitar unidad incompatible hora E?"});
  EXPECT_EQ(CellOf(1), Cell(0, 0));
  EXPECT_EQ(CellOf(2), Cell(2, 4));
  // Another day holds no incompatible unit: no question.
  platform::driver::ClearShownMessageBoxes();
  Move(0, 0, 3, 1);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(CellOf(1), Cell(3, 1));
}

TEST_F(EditorMovesTest, TheUnitListShowsTheUnitsToPlaceWithTheirChainStatisticsAndMovesARow) {
  const EntryWords c{w_.room, w_.mat, w_.ana, {w_.groupA}};
  const EntryWords l{0, w_.len, w_.lui, {w_.groupA}};
  const int none = model::kNotPlaced;
  Open({UnitSpec(none, {c}, 0, 2), UnitSpec(none, {c}, 0, 3), UnitSpec(none, {c}, 0, 1),  // a chain of 3
        UnitSpec(none, {l}, 0, 5), UnitSpec(none, {l}, 0, 4),                              // a chain of 2
        UnitSpec(none, {l}),                                                               // a single unit
        UnitSpec(At(2, 2), {EntryWords{0, w_.len, w_.pep, {w_.groupB}}})},
       w_.groupA);
  views::EditorState& e = views::Editor();
  Key(platform::key::kTab);
  ASSERT_EQ(e.unitList, views::kUnitList);
  const WindowHandle list = Child(views::kUnitList);
  ASSERT_EQ(platform::ListCount(list), 6);
  EXPECT_EQ(platform::ListItemText(list, 0), "MAT  ANA  1     ");
  EXPECT_EQ(e.chainStatsA, 5);
  EXPECT_EQ(e.chainStatsB, 2);
  EXPECT_FALSE(ItemOffered(1649));

  // A typed letter selects the next row that starts with it.
  platform::driver::TypeText(list, "l");
  platform::DispatchPending();
  EXPECT_EQ(platform::ListCurrent(list), 3);
  platform::driver::TypeText(list, "L");
  platform::DispatchPending();
  EXPECT_EQ(platform::ListCurrent(list), 4);

  // F9 takes the selected row's unit; F9 at a cell places it and closes the list.
  platform::RepaintNow(Child(views::ActiveGrid()));
  EXPECT_EQ(e.cursorUnit, 5);
  Key(platform::key::kF9);
  EXPECT_EQ(e.movedUnit, 5);
  ClickCell(3, 1);
  Key(platform::key::kF9);
  EXPECT_EQ(e.unitList, 0);
  EXPECT_EQ(CellOf(5), Cell(3, 1));
  EXPECT_EQ(CellOf(4), Cell(3, 2));
  Key(platform::key::kTab);
  EXPECT_EQ(platform::ListCount(list), 4);
  Key(platform::key::kTab);
  EXPECT_EQ(e.unitList, 0);
}

// A row of the unit list: the two elements, the unit number, one blank and
// the unit's fix letter.
TEST_F(EditorMovesTest, AUnitListRowEndsWithTheFixLetterOneBlankAfterTheNumber) {
  Open({UnitSpec(At(0, 0), {EntryWords{w_.room, w_.mat, w_.ana, {w_.groupA}}}, kFixF)}, w_.groupA);
  std::string row;
  ASSERT_EQ(views::FormatUnitListRow(1, row), w_.mat);
  EXPECT_EQ(row.rfind("MAT  ANA  1 F", 0), 0u) << row;
}

// The unit list opened again answers typed letters, and the editor closes
// with it shown (the list's messages once went round in a circle then).
TEST_F(EditorMovesTest, TheUnitListOpenedAgainAnswersLettersAndClosesWithTheEditor) {
  const int none = model::kNotPlaced;
  Open({UnitSpec(none, {EntryWords{w_.room, w_.mat, w_.ana, {w_.groupA}}}),
        UnitSpec(none, {EntryWords{0, w_.len, w_.lui, {w_.groupA}}})},
       w_.groupA);
  views::EditorState& e = views::Editor();
  for (int opening = 0; opening < 3; ++opening) {
    Key(platform::key::kTab);
    ASSERT_EQ(e.unitList, views::kUnitList);
    const WindowHandle list = Child(views::kUnitList);
    platform::SetListCurrent(list, 0);
    platform::driver::TypeText(list, "z");  // no row starts with it: the list's own handling
    platform::driver::TypeText(list, "l");
    platform::DispatchPending();
    EXPECT_EQ(platform::ListCurrent(list), 1);
    if (opening < 2) Key(platform::key::kTab);
  }
  // Closing the editor with the list shown destroys it through its procedure.
  CloseEditor();
}

// A double click on a row of the unit list starts its move; with Shift held
// the move changes the format, as Shift+F9 would.
TEST_F(EditorMovesTest, ADoubleClickedUnitListRowMovesAndShiftChangesTheFormat) {
  const int none = model::kNotPlaced;
  Open({UnitSpec(none, {EntryWords{w_.room, w_.mat, w_.ana, {w_.groupA}}})}, w_.groupA);
  views::EditorState& e = views::Editor();
  for (const unsigned modifiers : {0u, platform::mod::kShift}) {
    SCOPED_TRACE(modifiers);
    Key(platform::key::kTab);
    ASSERT_EQ(e.unitList, views::kUnitList);
    const WindowHandle list = Child(views::kUnitList);
    const platform::Rect r = platform::ListItemRect(list, 0);
    platform::driver::DoubleClick(list, {(r.left + r.right) / 2, (r.top + r.bottom) / 2}, platform::driver::Button::Left, modifiers);
    platform::DispatchPending();
    ASSERT_TRUE(views::MoveUnderWay(e.moveMode));
    EXPECT_EQ(e.movedUnit, 1);
    EXPECT_EQ(views::FormatChangeFlag(), modifiers != 0);
    Key(platform::key::kEscape);
    EXPECT_FALSE(views::MoveUnderWay(e.moveMode));
    if (e.unitList != 0) Key(platform::key::kTab);
  }
}

// Fixing or unfixing the unit selected in the unit list rewrites its row
// as the list would show it when opened again.
TEST_F(EditorMovesTest, TheUnitListRowOfAFixedOrUnfixedUnitShowsItsNewLetter) {
  Open({UnitSpec(model::kNotPlaced, {EntryWords{w_.room, w_.mat, w_.ana, {w_.groupA}}}, kFixF)}, w_.groupA);
  views::EditorState& e = views::Editor();
  for (const char* letter : {" ", "F"}) {
    Key(platform::key::kTab);
    ASSERT_EQ(e.unitList, views::kUnitList);
    const WindowHandle list = Child(views::kUnitList);
    views::SelectUnitListRow(0);
    e.cursorUnit = views::SelectedUnitListUnit();
    Command(1681);
    const std::string rewritten = platform::ListItemText(list, 0);
    Key(platform::key::kTab);
    Key(platform::key::kTab);
    EXPECT_EQ(rewritten, platform::ListItemText(Child(views::kUnitList), 0)) << letter;
    EXPECT_EQ(rewritten.rfind(std::string("MAT  ANA  1 ") + letter, 0), 0u) << rewritten;
    Key(platform::key::kTab);
  }
}

TEST_F(EditorMovesTest, FixingFollowsTheChosenCodeAndAsksOnlyWhenEveryOtherUnitIsFixed) {
  Open({UnitSpec(At(0, 0), {EntryWords{w_.room, w_.mat, w_.ana, {w_.groupA}}}, kFixF),
        UnitSpec(At(1, 0), {EntryWords{0, w_.len, w_.lui, {w_.groupA}}}),
        UnitSpec(At(2, 0), {EntryWords{0, w_.len, w_.pep, {w_.groupA}}})},
       w_.groupA);
  // An F unit offers "Fijar/desFijar" but not the f and J items.
  ClickCell(0, 0);
  EXPECT_TRUE(ItemOffered(1681));
  EXPECT_FALSE(ItemOffered(1682));
  EXPECT_FALSE(ItemOffered(1702));

  // Another unit is not fixed: nothing is asked.
  int asked = 0;
  platform::driver::OnDialog("PideTipoFijar", [&](platform::driver::DialogDriver& d) {
    ++asked;
    EXPECT_EQ(d.Caption(), "Elija tipo de fijación");
    EXPECT_TRUE(d.Checked(103));
    d.Click(2);  // "No fijar"
  });
  Move(1, 0, 1, 3);
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(model::GetUnitFixCode(2), 0);
  // Every other unit fixed: the fix type is asked; "No fijar" is not asked again.
  ClickCell(2, 0);
  Key(platform::key::kF3);
  EXPECT_EQ(model::GetUnitFixCode(3), 2);
  Move(1, 3, 1, 4);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(views::Editor().fixCodeForPlacements, 0);
  Move(1, 4, 1, 5);
  EXPECT_EQ(asked, 1);

  // "F" under "Fijar las siguientes puestas con" fixes the next placements;
  // choosing it again leaves them unfixed.
  ASSERT_TRUE(platform::driver::ChooseMenuItem(Editor(), 1741));
  EXPECT_EQ(views::Editor().fixCodeForPlacements, 128);
  Move(1, 5, 3, 5);
  EXPECT_EQ(model::GetUnitFixCode(2), 2);
  ASSERT_TRUE(platform::driver::ChooseMenuItem(Editor(), 1741));
  EXPECT_EQ(views::Editor().fixCodeForPlacements, 0);
}

TEST_F(EditorMovesTest, F4RemovesAFixedRoomAfterItsQuestionAndUndoReopensTheEditorOnTheSameKind) {
  Open({UnitSpec(At(0, 0), {EntryWords{w_.room, w_.mat | model::kEntryRoomFixed, w_.ana, {w_.groupA}}})}, w_.groupA);
  EXPECT_FALSE(ItemOffered(1003));  // never saved to a file
  // F11 proposes the name of the gap totals in the program folder.
  platform::driver::ClearShownChoosers();
  Key(platform::key::kF11);
  ASSERT_EQ(platform::driver::ShownChoosers().size(), 1u);
  const std::string proposed = platform::driver::ShownChoosers()[0].file.proposedName;
  EXPECT_NE(proposed.find("0x"), std::string::npos) << proposed;
  EXPECT_EQ(proposed.substr(proposed.size() - 4), ".tod") << proposed;
  ClickCell(0, 0);
  platform::driver::ClearShownMessageBoxes();
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  model::Model().modifiedFlags = model::kModifiedNewUndoSlot;
  Key(platform::key::kF4);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_NE(Boxes()[0].find("\n¿Quitar aula fija? "), std::string::npos) << Boxes()[0];
  model::ConstWords entry = model::UnitEntryListAt(1) + 2;
  EXPECT_EQ(model::EntryRoom(entry), 0);
  EXPECT_EQ(model::WordAt(entry, 1) & model::kEntryRoomFixed, 0);

  platform::driver::OnDialog("DeshacerCambios", [](platform::driver::DialogDriver& d) { d.Click(101); });  // before F4
  Key('Z', platform::mod::kControl);
  platform::DispatchPending();
  ASSERT_NE(Editor(), platform::kNoWindow);
  EXPECT_EQ(views::Editor().currentKind, model::kGroups);
  EXPECT_EQ(model::EntryRoom(model::UnitEntryListAt(1) + 2), w_.room);
}

TEST_F(EditorMovesTest, TheTeachersTimetablesAMoveChangesAreDrawnSmallUnderThePreview) {
  // Ana's unit of 1A over Luis's: both teachers' weeks change.
  Open({UnitSpec(At(0, 0), {EntryWords{w_.room, w_.mat, w_.ana, {w_.groupA}}}),
        UnitSpec(At(1, 0), {EntryWords{0, w_.len, w_.lui, {w_.groupA}}}),
        UnitSpec(At(2, 0), {EntryWords{0, w_.len, w_.pep, {w_.groupB}}})},
       w_.groupA);
  ASSERT_TRUE(platform::driver::ChooseMenuItem(Editor(), 1708));
  ASSERT_TRUE(platform::driver::ChooseMenuItem(Editor(), 1809));
  ClickCell(0, 0);
  Key(platform::key::kF9);
  const WindowHandle pane = Child(views::kMovePreviewPane);
  ClickCell(1, 0);
  platform::RepaintNow(pane);
  ASSERT_FALSE(views::MovePreviewPaneRows().empty());
  EXPECT_EQ(views::MovePreviewPaneTeachers(), (std::vector<int>{w_.ana, w_.lui}));
  ClickCell(3, 0);  // a free cell: no row, and no timetables under none
  platform::RepaintNow(pane);
  EXPECT_TRUE(views::MovePreviewPaneRows().empty());
  EXPECT_TRUE(views::MovePreviewPaneTeachers().empty());
  Key(platform::key::kEscape);
}

TEST_F(EditorMovesTest, ABrokenConditionsElementsStartAtTheirOwnColumnOfThePreview) {
  // Ana's class of 1A into 1B's cell: both want room A1 there and unfixed
  // rooms give way, so the condition row of the rooms given up names A1.
  Open({UnitSpec(At(0, 0), {EntryWords{w_.room, w_.mat, w_.ana, {w_.groupA}}}),
        UnitSpec(At(1, 0), {EntryWords{w_.room, w_.len, w_.pep, {w_.groupB}}})},
       w_.groupA);
  ASSERT_TRUE(platform::driver::ChooseMenuItem(Editor(), 1708));
  ASSERT_TRUE(platform::driver::ChooseMenuItem(Editor(), 1640));
  ClickCell(0, 0);
  Key(platform::key::kF9);
  const WindowHandle pane = Child(views::kMovePreviewPane);
  const int cw = views::FontCharWidth();
  const int line = views::FontLineHeight() + 1;
  platform::MoveWindowTo(pane, {0, 0, 40 * cw, 8 * line});
  ClickCell(1, 0);
  platform::RepaintNow(pane);
  const std::vector<std::string> rows = views::MovePreviewPaneRows();
  const std::string code = generator::ConditionCode(87);
  const auto row = std::find_if(rows.begin(), rows.end(), [&](const std::string& r) { return r.rfind(code, 0) == 0; });
  ASSERT_NE(row, rows.end()) << ::testing::PrintToString(rows);
  EXPECT_NE(row->find("A1"), std::string::npos) << *row;
  const int y = static_cast<int>(row - rows.begin()) * line;
  const platform::ColourRef paper = platform::SystemColour(platform::SysColour::Window);
  auto inked = [&](int fromChar, int toChar) {
    for (int x = fromChar * cw; x < toChar * cw; ++x) {
      for (int dy = 0; dy < line; ++dy) {
        if (platform::driver::WindowPixel(pane, {x, y + dy}) != paper) return true;
      }
    }
    return false;
  };
  EXPECT_TRUE(inked(2, 7));    // the condition's code
  EXPECT_FALSE(inked(8, 16));  // nothing between the code and the elements
  EXPECT_TRUE(inked(16, 21));  // the room
  Key(platform::key::kEscape);
  ASSERT_TRUE(platform::driver::ChooseMenuItem(Editor(), 1640));
}

TEST_F(EditorMovesTest, ThePreviewPaneScrollsByColumnsAndMarksARowThatGoesOn) {
  // Ana's unit over Luis's unit of two classes: a long row of the unit that leaves.
  Open({UnitSpec(At(0, 0), {EntryWords{0, w_.mat, w_.ana, {w_.groupA}}}),
        UnitSpec(At(1, 0), {EntryWords{0, w_.len, w_.lui, {w_.groupA}}, EntryWords{w_.room, w_.mat, w_.pep, {w_.groupB}}})},
       w_.groupA);
  ASSERT_TRUE(platform::driver::ChooseMenuItem(Editor(), 1708));
  ClickCell(0, 0);
  Key(platform::key::kF9);
  const WindowHandle pane = Child(views::kMovePreviewPane);
  // Room for one column beside the row's head.
  platform::MoveWindowTo(pane, {0, 0, 24 * views::FontCharWidth(), 6 * (views::FontLineHeight() + 1)});
  ClickCell(1, 0);
  platform::RepaintNow(pane);
  const std::vector<std::string> first = views::MovePreviewPaneDrawnRows();
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first[0].substr(first[0].size() - 2), "»") << first[0];
  platform::Message scroll;
  scroll.id = platform::Msg::HScroll;
  scroll.window = pane;
  scroll.scrollCode = platform::ScrollCode::Bottom;
  platform::SendMsg(pane, scroll);
  platform::RepaintNow(pane);
  const std::vector<std::string> last = views::MovePreviewPaneDrawnRows();
  ASSERT_FALSE(last.empty());
  EXPECT_NE(last[0], first[0]);
  EXPECT_NE(last[0].substr(last[0].size() - 2), "»") << last[0];
  EXPECT_GT(platform::ScrollBarOf(pane, platform::ScrollBarKind::Horizontal).position, 0);
  Key(platform::key::kEscape);
}

TEST_F(EditorMovesTest, AClassThatLeavesTheLinkedGroupShortIsAskedAbout) {
  // 1A and 1B are linked: 1A's classes must stand beside 1B's one class on
  // Tuesday at period 1, which 1A's first unit covers.
  model::GroupRecord(w_.groupA)[150] = static_cast<std::uint8_t>(w_.groupB + 1);
  model::GroupRecord(w_.groupB)[150] = static_cast<std::uint8_t>(w_.groupA + 1);
  Open({UnitSpec(At(1, 1), {EntryWords{0, w_.mat, w_.ana, {w_.groupA}}}),
        UnitSpec(At(0, 0), {EntryWords{0, w_.mat, w_.ana, {w_.groupA}}}),
        UnitSpec(At(1, 1), {EntryWords{0, w_.len, w_.lui, {w_.groupB}}})},
       w_.groupA);
  const std::string question = "¿Obviar mínimas clases en otras casillas del grupo ligado?";
  platform::driver::ClearShownMessageBoxes();
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo});
  Move(1, 1, 2, 2);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_NE(Boxes()[0].find("\n" + question), std::string::npos) << Boxes()[0];
  EXPECT_EQ(CellOf(1), Cell(1, 1));
  // The other unit leaves nothing uncovered: no question.
  platform::driver::ClearShownMessageBoxes();
  Move(0, 0, 2, 2);
  EXPECT_TRUE(Boxes().empty()) << Boxes()[0];
  EXPECT_EQ(CellOf(2), Cell(2, 2));
}

TEST_F(EditorMovesTest, AUnitLeftWaitingIsShownWhenTheEditorOpens) {
  const int none = model::kNotPlaced;
  const std::vector<UnitSpec> units = {UnitSpec(At(2, 3), {EntryWords{w_.room, w_.mat, w_.ana, {w_.groupA}}}),
                                       UnitSpec(none, {EntryWords{0, w_.len, w_.lui, {w_.groupB}}})};
  views::EditorState& e = views::Editor();
  // No kind asked for: the placed unit's teacher, the cursor on its cell.
  views::SetEditorUnitToShow(1, -1);
  OpenWith(units, views::kEditorCommand);
  EXPECT_EQ(e.currentKind, model::kTeachers);
  EXPECT_EQ(e.currentElement, w_.ana);
  EXPECT_EQ(e.cursorDay, 2);
  EXPECT_EQ(e.cursorPeriod, 3);
  EXPECT_EQ(e.unitList, 0);
  platform::DestroyAppWindow(Editor());
  platform::DispatchPending();
  // From the units window (negative) on groups: the unit list opens on the
  // unit not placed.
  views::SetEditorUnitToShow(-2, model::kGroups);
  OpenWith(units, views::kEditorCommand);
  EXPECT_EQ(e.currentKind, model::kGroups);
  EXPECT_EQ(e.currentElement, w_.groupB);
  ASSERT_EQ(e.unitList, views::kUnitList);
  EXPECT_EQ(platform::ListCount(Child(views::kUnitList)), 1);
}

// The status box of a move names the destination question and the unit's
// text, accents whole, in both move modes.
TEST_F(EditorMovesTest, TheMoveStatusBoxAsksForTheDestinationWithTheUnitsTextWhole) {
  Open({UnitSpec(At(0, 0), {EntryWords{w_.room, w_.mat, w_.ana, {w_.groupA}}})}, w_.groupA);
  ClickCell(0, 0);
  Key(platform::key::kF9);
  ASSERT_TRUE(views::MoveUnderWay(views::Editor().moveMode));
  // The floating cell's text as the unit list gives it: the subject in code
  // page 1252, then the day and period.
  std::copy_n("\xC9TI  ", 5, views::Editor().floatingCellText);
  const bool formatFlag = views::FormatChangeFlag();
  for (const bool format : {false, true}) {
    views::SetFormatChangeFlag(format);
    platform::driver::RecordingCanvas page(2000, 1200);
    views::DrawEditorStatusBoxes(page.canvas());
    const std::string question = format ? "¿Destino?(FTO)\n" : "¿Destino?\n";
    const auto drawn = page.Containing(question);
    ASSERT_EQ(drawn.size(), 1u) << question;
    EXPECT_EQ(drawn[0].text.rfind(question + "ÉTI", 0), 0u) << drawn[0].text;
  }
  views::SetFormatChangeFlag(formatFlag);
  Key(platform::key::kEscape);
}

// During a move the "Quedan" button gives way to the move status box, and
// comes back when the move ends.
TEST_F(EditorMovesTest, TheRemainingButtonHidesWhileAUnitIsMoved) {
  Open({UnitSpec(At(0, 0), {EntryWords{w_.room, w_.mat, w_.ana, {w_.groupA}}})}, w_.groupA);
  const WindowHandle button = Child(views::kRemainingButton);
  ASSERT_TRUE(platform::WindowVisible(button));
  ClickCell(0, 0);
  Key(platform::key::kF9);
  ASSERT_TRUE(views::MoveUnderWay(views::Editor().moveMode));
  EXPECT_FALSE(platform::WindowVisible(button));
  Key(platform::key::kEscape);
  platform::RepaintNow(Child(views::ActiveGrid()));
  EXPECT_TRUE(platform::WindowVisible(button));
}

// The destination question shows what the cursor cell showed when the move
// started; cells the cursor crosses during the move leave it as it is.
// Shift+F9 asks for the destination of a move that changes the format in
// the cursor cell's colours, its text readable on the box.
TEST_F(EditorMovesTest, AMoveChangingTheFormatAsksForTheDestinationReadably) {
  Open({UnitSpec(At(0, 0), {EntryWords{w_.room, w_.mat, w_.ana, {w_.groupA}}})}, w_.groupA);
  ClickCell(0, 0);
  Key(platform::key::kF9, platform::mod::kShift);
  ASSERT_TRUE(views::MoveUnderWay(views::Editor().moveMode));
  std::vector<platform::driver::PaintedText> asked;
  for (const auto& t : platform::driver::RenderedTexts(Editor())) {
    if (t.text.find("¿Destino?(FTO)") != std::string::npos) asked.push_back(t);
  }
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_GE(platform::driver::ContrastRatio(asked[0].colour, asked[0].fill), 4.5);
  Key(platform::key::kEscape);
}

TEST_F(EditorMovesTest, AMoveFromTheGridAsksForTheDestinationWithTheCursorCellsText) {
  Open({UnitSpec(At(0, 0), {EntryWords{w_.room, w_.mat, w_.ana, {w_.groupA}}}),
        UnitSpec(At(1, 0), {EntryWords{w_.room, w_.len, w_.lui, {w_.groupA}}})},
       w_.groupA);
  ClickCell(0, 0);
  Key(platform::key::kF9);
  ASSERT_TRUE(views::MoveUnderWay(views::Editor().moveMode));
  ClickCell(1, 0);
  platform::driver::RecordingCanvas page(2000, 1200);
  views::DrawEditorStatusBoxes(page.canvas());
  const auto drawn = page.Containing("¿Destino?\n");
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].text.rfind("¿Destino?\nMAT   1-", 0), 0u) << drawn[0].text;
  Key(platform::key::kEscape);
}

}  // namespace
