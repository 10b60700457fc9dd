// Changing the distribution in its window: moving copies with F9 and the
// mouse, giving copies to teachers and taking them away, filling from the
// blocks, the copies per subject, stated hours and the notes at the cursor.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "departments/distribution_editing.h"
#include "departments/distribution_parts.h"
#include "distribution_school.h"
#include "editors/distribution_counts.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/msgbox.h"
#include "platform/testing/clock.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/input.h"
#include "platform/testing/menus.h"
#include "platform/testing/message_boxes.h"
#include "platform/testing/recording_canvas.h"
#include "platform/testing/screen_capture.h"
#include "platform/window.h"
#include "services/program_preferences.h"
#include "tests/fixtures/school_builder.h"

namespace departmentstest {
namespace {

using departments::kDepartmentGrid;
using departments::kForeignList;
using departments::kTeacherGrid;
using model::MakeOwnerWord;
using platform::driver::DialogDriver;
using platform::driver::OnDialog;

// The element chooser, the element selection and the dialog of copies per subject all have their
// list under this id.
constexpr int kChooserList = 200;

// Gives the tests the steps a user would take: choosing departments, placing the cursor, starting
// a drag and answering the choosers. The tests then judge a change by counting pairs in the model,
// not by what the window shows.
class DistributionEditingTest : public DistributionWindowTest {
 protected:
  // A dragged copy held near a list's edge scrolls it on a timer: the tests
  // send the timer's steps themselves, so that a slow run scrolls no further.
  platform::driver::HeldTimers heldTimers_;
  // The window closed and the school as the fixture built it.
  void Restart() {
    // The window is closed before the school under it is rebuilt. The ids in s_ are taken from the
    // new school, and the recorded message boxes are dropped so that a test can count them from
    // zero.
    Close();
    s_ = BuildDistributionSchool();
    platform::driver::ClearShownMessageBoxes();
  }
  // The window open with maths and language chosen.
  void OpenWithTwoDepartments() {
    ASSERT_TRUE(Open());
    ChooseDepartment(0);
    ChooseDepartment(1);
  }
  // The cursor on a cell of a grid row, the list focused.
  // Presses the mouse on Ana's first cell of the teacher grid and moves it
  // far enough to start dragging a copy; returns the cell's point.
  platform::Point StartDraggingAnasFirstCell() {
    // The drag takes three steps: press on the cell, a move at the same point, then a move of
    // three character widths that is long enough to start it. The list has to hold Ana's row, so
    // maths must have been chosen before.
    const platform::WindowHandle teachers = List(kTeacherGrid);
    CursorOn(kTeacherGrid, s_.ana, 0);
    const platform::Rect ana = platform::ListItemRect(teachers, RowOf(kTeacherGrid, s_.ana));
    const platform::Point cell{21 * departments::CharWidth(), (ana.top + ana.bottom) / 2};
    platform::driver::MouseDown(teachers, cell);
    platform::driver::MoveMouse(teachers, cell, platform::mod::kLeftButton);
    platform::driver::MoveMouse(teachers, {cell.x + 3 * departments::CharWidth(), cell.y}, platform::mod::kLeftButton);
    return cell;
  }
  // Looks the row up by its key, since row numbers shift with the departments chosen. When several
  // rows share a key, as level rows of different departments do, the last match wins unless a
  // department is given. It returns nothing because gtest's ASSERT macros need a void function.
  void CursorOn(int id, int key, int column, int department = -1) {
    int row = -1;
    for (int r = 0; r < platform::ListCount(List(id)); ++r) {
      const departments::RowKey k = departments::RowKeyAt(List(id), r);
      if (k.key == key && (department < 0 || k.department == department)) row = r;
    }
    ASSERT_GE(row, 0) << key;
    SelectRow(id, row);
    platform::GiveFocus(List(id));
    // The column is written straight into the view of that grid. A test that needs the notes box
    // to follow the cursor calls ShowCursorNotes itself afterwards.
    departments::DistributionWindow().views[departments::GridIndexOfId(id)].cursorColumn = column;
  }
  // An owner word joins teacher and department, and it is compared whole: a copy Ana holds in
  // department 1 is not counted under MakeOwnerWord(s_.ana, 0).
  static int CountPairs(int owner, int subject) {
    int n = 0;
    for (int i = 0; i < model::DistributionPairCount(); ++i) {
      n += model::PairOwner(i) == owner && model::PairSubject(i) == subject ? 1 : 0;
    }
    return n;
  }
  // The element chooser picks the teacher (0: "Sin profesor").
  static void ScriptTeacher(int teacher) {
    // The teacher is captured by value because the script runs later, when this helper has already
    // returned. The row comes from the order position, as the chooser lists teachers in their
    // order and not by id.
    OnDialog("ElijaDato", [teacher](DialogDriver& d) {
      d.ClickRow(kChooserList, model::OrderPositionOf(model::kTeachers, teacher));
      d.Click(1);
    });
  }
  // The element selection chooses exactly these subjects.
  static void ScriptSubjects(std::vector<int> subjects, int option = 0) {
    OnDialog("HazSelImpresion", [subjects, option](DialogDriver& d) {
      // The rows selected at the start are clicked off first and the wanted ones clicked on after
      // that. With the toggling click, a subject that was already selected would otherwise be
      // switched off.
      for (int row : d.SelectedRows(kChooserList)) d.ClickRow(kChooserList, row, true);
      for (int s : subjects) d.ClickRow(kChooserList, model::OrderPositionOf(model::kSubjects, s), true);
      if (option != 0) d.Click(option);
      d.Click(1);
    });
  }
};

// ---- Moving.

TEST_F(DistributionEditingTest, F9TakesOneCopyAndShiftF9AllCopiesToTheRowOfAnotherTeacher) {
  struct Case {
    int take;
    int leftToAna;
  };
  // Ana starts with two MAT copies. Command 2534 takes one of them, leaving 1 and giving Eva 2 - 1
  // = 1; command 2535 takes both, leaving 0 and giving Eva 2.
  for (const Case& c : {Case{2534, 1}, Case{2535, 0}}) {
    Restart();
    OpenWithTwoDepartments();
    CursorOn(kTeacherGrid, s_.ana, 0);
    Command(c.take);
    // moveSource is zero or more while a move is pending and negative when there is none.
    EXPECT_GE(departments::DistributionWindow().moveSource, 0);
    // Taking all copies is greyed once a move has begun, but 2534 stays open because the same
    // command also puts the copies down.
    for (int greyed : {2555, 2509, 2511, 2517, 9981, 2535}) EXPECT_TRUE(Greyed(greyed)) << greyed;
    for (int open : {2534, 2536, 2506, 2507, 2551, 2563, 1851}) EXPECT_FALSE(Greyed(open)) << open;
    CursorOn(kTeacherGrid, s_.eva, 0);
    // The second 2534 drops whatever was taken, also after 2535. The copies take Eva's department,
    // 1, along with her name.
    Command(2534);
    EXPECT_LT(departments::DistributionWindow().moveSource, 0);
    EXPECT_EQ(CountPairs(MakeOwnerWord(s_.ana, 0), s_.maths), c.leftToAna) << c.take;
    EXPECT_EQ(CountPairs(MakeOwnerWord(s_.eva, 1), s_.maths), 2 - c.leftToAna) << c.take;
  }
}

TEST_F(DistributionEditingTest, ADropOnATeachersTotalKeepsTheMoveUntilEscape) {
  OpenWithTwoDepartments();
  CursorOn(kTeacherGrid, s_.ana, 0);
  Command(2534);
  CursorOn(kTeacherGrid, 800, 0);
  Command(2534);
  // The refused drop neither ends the move nor touches the pairs. The pick list and the foreign
  // list stay disabled until 2536 gives the move up.
  EXPECT_GE(departments::DistributionWindow().moveSource, 0);
  EXPECT_FALSE(platform::WindowEnabled(List(departments::kPickList)));
  EXPECT_FALSE(platform::WindowEnabled(List(kForeignList)));
  Command(2536);
  EXPECT_LT(departments::DistributionWindow().moveSource, 0);
  EXPECT_TRUE(platform::WindowEnabled(List(kForeignList)));
  // A move changes the pair table at the drop and not when the copy is taken, so cancelling leaves
  // Ana with both copies.
  EXPECT_EQ(CountPairs(MakeOwnerWord(s_.ana, 0), s_.maths), 2);
}

TEST_F(DistributionEditingTest, ADraggedCopyScrollsAListNearItsEdgeAndDropsOnTheRowUnderThePointer) {
  // Both preferences are set before the window opens so that it is laid out with them. The
  // no-notes bit is added with an or, which keeps the other view options as they were.
  services::pref::SetInt16(departments::kPrefBars, 7 * departments::CharHeight());
  services::pref::SetByte(departments::kPrefViewBits, services::pref::Byte(departments::kPrefViewBits) | departments::kNoNotesBit);
  OpenWithTwoDepartments();
  const platform::WindowHandle window = departments::DistributionWindowHandle();
  const platform::WindowHandle teachers = List(kTeacherGrid);
  const platform::Point cell = StartDraggingAnasFirstCell();
  ASSERT_GE(departments::DistributionWindow().moveSource, 0);
  // Held near the top of the department grid, the grid scrolls on the timer.
  const platform::WindowHandle grid = List(kDepartmentGrid);
  const platform::Rect r = platform::ClientRect(grid);
  // During the drag the window receives the mouse, not the list, so a point in the grid is turned
  // into screen coordinates and then into window ones. It lies 2 pixels below the grid's top edge.
  const platform::Point nearTop = platform::ToClient(window, platform::ToScreen(grid, platform::Point{r.Width() / 2, 2}));
  platform::driver::MoveMouse(window, nearTop, platform::mod::kLeftButton);
  const int top = platform::ListTopIndex(grid);
  // Scrolling up by a row needs a row above the top one; a grid already at row 0 could not show
  // the step.
  ASSERT_GT(top, 0);
  platform::Message timer;
  timer.id = platform::Msg::Timer;
  timer.timerId = departments::kAutoScrollTimer;
  // One timer message scrolls the grid by one row, so the new top is exactly top - 1.
  platform::SendMsg(window, timer);
  EXPECT_EQ(platform::ListTopIndex(grid), top - 1);
  EXPECT_TRUE(platform::WindowVisible(List(departments::kFloatingCell)));
  // Released over Eva's row of the teacher grid: one copy is hers.
  platform::SetListTopIndex(teachers, RowOf(kTeacherGrid, s_.eva));
  // The list was scrolled to Eva's row just before, so the rectangle taken here lies in the
  // visible part and the pointer can really reach it.
  const platform::Rect eva = platform::ListItemRect(teachers, RowOf(kTeacherGrid, s_.eva));
  const platform::Point over = platform::ToClient(window, platform::ToScreen(teachers, platform::Point{cell.x, (eva.top + eva.bottom) / 2}));
  platform::driver::MoveMouse(window, over, platform::mod::kLeftButton);
  platform::driver::MouseUp(window, over);
  // Pending messages are handled before the result is read, so that whatever the release has
  // queued is finished.
  platform::DispatchPending();
  EXPECT_LT(departments::DistributionWindow().moveSource, 0);
  EXPECT_EQ(CountPairs(MakeOwnerWord(s_.eva, 1), s_.maths), 1);
}

// The dragged cell is seen over the lists it is dragged across.
TEST_F(DistributionEditingTest, TheDraggedCellShowsAboveTheLists) {
  OpenWithTwoDepartments();
  StartDraggingAnasFirstCell();
  const platform::WindowHandle cell = List(departments::kFloatingCell);
  ASSERT_TRUE(platform::WindowVisible(cell));
  const platform::driver::ScreenCapture shown = platform::driver::CaptureShown(cell);
  ASSERT_FALSE(shown.Empty());
  // The point is 3 pixels from the left edge at half height. It has the highlight colour if the
  // dragged cell is on top, and a list's colours if a list covers it.
  EXPECT_EQ(shown.At({3, shown.height / 2}), platform::SystemColour(platform::SysColour::Highlight));
}

// The foreign subjects list takes no pair and is greyed while one is
// moved: a dragged copy released over it is given up, as over no list.
TEST_F(DistributionEditingTest, ADraggedCopyReleasedOverTheForeignSubjectsListIsGivenUp) {
  OpenWithTwoDepartments();
  const platform::WindowHandle window = departments::DistributionWindowHandle();
  StartDraggingAnasFirstCell();
  ASSERT_GE(departments::DistributionWindow().moveSource, 0);
  const platform::WindowHandle foreign = List(kForeignList);
  // The drop goes to the last row, count - 1, so the list must not be empty.
  ASSERT_GT(platform::ListCount(foreign), 0);
  const platform::Rect row = platform::ListItemRect(foreign, platform::ListCount(foreign) - 1);
  const platform::Point over = platform::ToClient(window, platform::ToScreen(foreign, platform::Point{row.left + 4, (row.top + row.bottom) / 2}));
  platform::driver::MoveMouse(window, over, platform::mod::kLeftButton);
  platform::driver::MouseUp(window, over);
  platform::DispatchPending();
  EXPECT_LT(departments::DistributionWindow().moveSource, 0) << "no move left pending";
  EXPECT_FALSE(platform::WindowVisible(List(departments::kFloatingCell)));
  EXPECT_TRUE(platform::WindowEnabled(foreign));
  // Ana still has both copies: the pending move ended without a pair being changed.
  EXPECT_EQ(CountPairs(MakeOwnerWord(s_.ana, 0), s_.maths), 2);
}

TEST_F(DistributionEditingTest, ADragFromAHeadingNeverStarts) {
  OpenWithTwoDepartments();
  const platform::WindowHandle grid = List(kDepartmentGrid);
  SelectRow(kDepartmentGrid, 0);
  const platform::Rect heading = platform::ListItemRect(grid, 0);
  const platform::Point at{21 * departments::CharWidth(), (heading.top + heading.bottom) / 2};
  platform::driver::MouseDown(grid, at);
  platform::driver::MoveMouse(grid, at, platform::mod::kLeftButton);
  // This move goes further than the three character widths that start a drag from Ana's cell, so
  // the distance is not what keeps it from starting.
  platform::driver::MoveMouse(grid, {at.x + 5 * departments::CharWidth(), at.y + 40}, platform::mod::kLeftButton);
  platform::driver::MouseUp(grid, at);
  EXPECT_LT(departments::DistributionWindow().moveSource, 0);
}

TEST_F(DistributionEditingTest, ARightClickPutsTheCursorOnTheCellAndTheMenuFollowsTheRules) {
  services::pref::SetInt16(66, services::pref::Int16(66) | 0x800);
  OpenWithTwoDepartments();
  // The recorder keeps the popup menus that are shown, so that the test can read which commands
  // they offered.
  platform::driver::InstallPopupMenuRecorder();
  platform::driver::ClearShownPopupMenus();
  const platform::WindowHandle teachers = List(kTeacherGrid);
  // With the list at its top, Ana's row is in view and the rectangle read next is where a click
  // would hit her.
  platform::SetListTopIndex(teachers, 0);
  const platform::Rect ana = platform::ListItemRect(teachers, RowOf(kTeacherGrid, s_.ana));
  RightClick(kTeacherGrid, {21 * departments::CharWidth(), (ana.top + ana.bottom) / 2});
  EXPECT_EQ(platform::ListCurrent(teachers), RowOf(kTeacherGrid, s_.ana));
  ASSERT_EQ(platform::driver::ShownPopupMenus().size(), 1u);
  const std::vector<int> enabled = platform::driver::EnabledPopupCommands(platform::driver::ShownPopupMenus()[0].menu);
  // Ana's MAT cell: a teacher's pair with a colour slot, and departments chosen for the notes dialog.
  for (int id : {2509, 2511, 2517, 2534, 2535, 2547, 1732}) {
    EXPECT_NE(std::find(enabled.begin(), enabled.end(), id), enabled.end()) << id;
  }
  // As a left click: a click right of the visible cells leaves the cursor column.
  departments::GridView& view = departments::DistributionWindow().views[departments::kGrid32];
  // Two visible columns are 0 and 1. The click lands at the row header plus two and a half cells,
  // the middle of column 2, so the cursor has to stay on column 0.
  view.visibleColumns = 2;
  view.cursorColumn = 0;
  const int cell = departments::GridCellWidth(departments::kGrid32);
  RightClick(kTeacherGrid, {departments::GridRowHeaderWidth(departments::kGrid32) + 2 * cell + cell / 2, (ana.top + ana.bottom) / 2});
  EXPECT_EQ(view.cursorColumn, 0);
}

// ---- Teachers and departments.

TEST_F(DistributionEditingTest, TakingTheTeacherAwayAsksWhereACopyOfAnotherDepartmentGoes) {
  struct Case {
    int answer;
    int owner;
  };
  // The copy is maths, a subject of department 0, held by Eva in department 1. Yes sends it home
  // to 0 and No leaves it in 1; either way it loses its teacher.
  for (const Case& c : {Case{platform::kAnswerYes, MakeOwnerWord(0, 0)}, Case{platform::kAnswerNo, MakeOwnerWord(0, 1)}}) {
    Restart();
    // With a single pair in the table, PairOwner(0) below is sure to be the copy that was changed.
    SetPairs({{MakeOwnerWord(s_.eva, 1), s_.maths}});
    OpenWithTwoDepartments();
    CursorOn(kTeacherGrid, s_.eva, 0);
    platform::driver::ScriptMessageBoxAnswers({c.answer});
    Command(2509);
    ASSERT_EQ(platform::driver::ShownMessageBoxes().size(), 1u);
    EXPECT_NE(platform::driver::ShownMessageBoxes()[0].text.find("¿Llevar la asignatura al departamento anterior?"), std::string::npos);
    EXPECT_EQ(model::PairOwner(0), c.owner);
  }
  Restart();
  OpenWithTwoDepartments();
  CursorOn(kTeacherGrid, s_.ana, 0);
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  Command(2509);
  EXPECT_EQ(platform::driver::ShownMessageBoxes().back().text, "¿Borrar asignación de profesor?");
  // Ana's copy already stands in its own department, so there is just the question about deleting.
  // The school begins with one free MAT copy and two of Ana's; taking one away makes two free and
  // one hers.
  EXPECT_EQ(CountPairs(MakeOwnerWord(0, 0), s_.maths), 2);
  EXPECT_EQ(CountPairs(MakeOwnerWord(s_.ana, 0), s_.maths), 1);
}

TEST_F(DistributionEditingTest, ChangingTheTeacherOfALevelRowCellGivesOneOrAllFreeCopies) {
  struct Case {
    int command;
    int teacher;
    int given;
    int owner;
  };
  // Of two free copies, 2517 gives one and 2525 gives both. The owner expected for Eva is in
  // department 1: a copy given to a teacher moves to the teacher's department.
  for (const Case& c : {Case{2517, s_.luis, 1, MakeOwnerWord(s_.luis, 0)}, Case{2525, s_.luis, 2, MakeOwnerWord(s_.luis, 0)},
                        Case{2517, s_.eva, 1, MakeOwnerWord(s_.eva, 1)}}) {
    Restart();
    SetPairs({{MakeOwnerWord(0, 0), s_.maths}, {MakeOwnerWord(0, 0), s_.maths}});
    OpenWithTwoDepartments();
    // The department is named because maths and language may both have a row with this key.
    CursorOn(kDepartmentGrid, departments::kLevelRowBase, 0, 0);
    ScriptTeacher(c.teacher);
    Command(c.command);
    EXPECT_EQ(CountPairs(c.owner, s_.maths), c.given) << c.command;
    EXPECT_EQ(CountPairs(MakeOwnerWord(0, 0), s_.maths), 2 - c.given) << c.command;
  }
  Restart();
  OpenWithTwoDepartments();
  CursorOn(kTeacherGrid, s_.ana, 0);
  // Choosing teacher 0 takes the copy back: the one free copy of the school becomes two.
  ScriptTeacher(0);
  Command(2517);
  EXPECT_EQ(CountPairs(MakeOwnerWord(0, 0), s_.maths), 2);
}

TEST_F(DistributionEditingTest, ReturningSubjectsCancelledAtItsQuestionKeepsWhatMovedBefore) {
  // The first copy has no teacher and goes back without a question. The second is Eva's, which
  // raises the question; Cancel stops there, so the first stays moved and hers stays in department
  // 1.
  SetPairs({{MakeOwnerWord(0, 1), s_.maths}, {MakeOwnerWord(s_.eva, 1), s_.maths}});
  OpenWithTwoDepartments();
  ScriptSubjects({s_.maths});
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerCancel});
  Command(2550);
  EXPECT_EQ(CountPairs(MakeOwnerWord(0, 0), s_.maths), 1);
  EXPECT_EQ(CountPairs(MakeOwnerWord(s_.eva, 1), s_.maths), 1);
}

TEST_F(DistributionEditingTest, TheOwnDepartmentOfTheForeignListsHeadingCannotChange) {
  ASSERT_TRUE(Open());
  SelectRow(kForeignList, 0);
  platform::GiveFocus(List(kForeignList));
  EXPECT_TRUE(Greyed(2559));
  bool asked = false;
  OnDialog("ElijaDepar", [&asked](DialogDriver& d) {
    asked = true;
    d.Click(2);
  });
  // The command is sent although its menu entry is greyed, so the command itself has to refuse.
  // The script would set asked if the chooser opened.
  Command(2559);
  EXPECT_FALSE(asked);
  // On a subject row the same command is available again, so the greying comes from the heading
  // and not from the list.
  SelectRow(kForeignList, RowOf(kForeignList, s_.maths));
  platform::GiveFocus(List(kForeignList));
  EXPECT_FALSE(Greyed(2559));
}

// ---- Filling from the blocks and removing.

class DistributionFillingTest : public DistributionEditingTest {
 protected:
  // Two blocks: MAT with Ana and with no teacher, and OPT (several
  // departments) with Eva.
  void SetUp() override {
    // The base set-up runs first because it builds the school whose subject and teacher ids the
    // blocks use.
    DistributionEditingTest::SetUp();
    const int group = fixtures::AddGroup("1A");
    fixtures::SetBlocks({fixtures::BlockSpec(0, {fixtures::EntryWords{0, s_.maths, s_.ana, {group}},
                                                 fixtures::EntryWords{0, s_.maths, 0, {group}}}),
                         fixtures::BlockSpec(0, {fixtures::EntryWords{0, s_.option, s_.eva, {group}}})});
    // The distribution is emptied so that the copies counted later come from the blocks alone,
    // which hold three entries: two of MAT and one of OPT.
    SetPairs({});
    ASSERT_TRUE(Open());
  }
  // The option is the id of the button in the selection dialog that decides which entries are
  // added.
  void AddFromBlocks(int option) {
    ScriptSubjects({s_.maths, s_.option}, option);
    Command(2504);
  }
};

TEST_F(DistributionFillingTest, AllEntriesTwiceDoubleTheCopiesAndTheMissingOnesTwiceAddNothingNew) {
  constexpr int kAll = 1011;
  constexpr int kMissing = 1013;
  AddFromBlocks(kAll);
  AddFromBlocks(kAll);
  // Three entries added twice make 6 copies. With the other option the second run finds the three
  // already there, and the count stays at 3.
  EXPECT_EQ(model::DistributionPairCount(), 6);
  SetPairs({});
  AddFromBlocks(kMissing);
  EXPECT_EQ(model::DistributionPairCount(), 3);
  AddFromBlocks(kMissing);
  EXPECT_EQ(model::DistributionPairCount(), 3);
  EXPECT_EQ(CountPairs(MakeOwnerWord(s_.ana, 0), s_.maths), 1);
  EXPECT_EQ(CountPairs(MakeOwnerWord(0, 0), s_.maths), 1);
  EXPECT_EQ(CountPairs(MakeOwnerWord(s_.eva, 1), s_.option), 1);
}

TEST_F(DistributionFillingTest, ASubjectOfSeveralDepartmentsGivesTheNoDepartmentCopyToTheTeacher) {
  constexpr int kMissing = 1013;
  SetPairs({{model::kNoOwnerWord, s_.option}});
  AddFromBlocks(kMissing);
  // The copy without a department is handed to Eva instead of a second one being added beside it,
  // so one count falls to 0 while the other is 1.
  EXPECT_EQ(CountPairs(model::kNoOwnerWord, s_.option), 0);
  EXPECT_EQ(CountPairs(MakeOwnerWord(s_.eva, 1), s_.option), 1);
}

TEST_F(DistributionFillingTest, NoToTheDeleteQuestionsAndAFailedBatchChangeNothing) {
  SetPairs({{MakeOwnerWord(0, 0), s_.maths}, {model::kNoOwnerWord, s_.option}});
  ChooseDepartment(0);
  // Cleared so that any change made by the refused commands would show in the flags.
  model::Model().modifiedFlags = 0;
  for (int command : {2512, 2513}) {
    platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo});
    Command(command);
  }
  EXPECT_EQ(model::DistributionPairCount(), 2);
  EXPECT_EQ(model::Model().modifiedFlags, 0);
  platform::driver::ClearShownMessageBoxes();
  // Makes the growth of the pair table fail during the next fill. The batch must then leave the
  // two pairs as they were and must not report success.
  model::InjectTableGrowthFault(model::kDistributionPairTable);
  AddFromBlocks(1011);
  EXPECT_EQ(model::DistributionPairCount(), 2);
  for (const auto& box : platform::driver::ShownMessageBoxes()) EXPECT_NE(box.text, "Terminado correctamente");
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  Command(2513);
  // The same command answered with Yes does delete, and one of the two pairs is left. This shows
  // that the earlier refusals were due to the answer.
  EXPECT_EQ(model::DistributionPairCount(), 1);
}

// ---- Copies per subject, checks and hours.

TEST_F(DistributionEditingTest, FewerWantedCopiesRemoveOnlyTheLastFreeCopiesOfTheOwnDepartment) {
  // Three free copies in department 0 are the ones that may go. Ana's copy, the free one in
  // department 1 and the OPT copy without a department are there to show that they are spared.
  SetPairs({{MakeOwnerWord(0, 0), s_.maths}, {MakeOwnerWord(0, 0), s_.maths}, {MakeOwnerWord(0, 0), s_.maths},
            {MakeOwnerWord(s_.ana, 0), s_.maths}, {MakeOwnerWord(0, 1), s_.maths}, {model::kNoOwnerWord, s_.option}});
  ASSERT_TRUE(Open());
  departments::DistributionWindow().currentSubject = s_.maths;
  std::string cell;
  OnDialog("EditaCampoDatos", [&](DialogDriver& d) {
    // The row is drawn onto a recording canvas and its text pieces are joined, so that the counts
    // can be read as the user sees them.
    platform::driver::RecordingCanvas row(600, 30);
    const int maths = model::OrderPositionOf(model::kSubjects, s_.maths);
    d.DrawRow(kChooserList, maths, {0, 0, 600, 20}, row.canvas(), s_.maths);
    for (const auto& piece : row.Texts()) cell += piece.text;
    d.Focus(kChooserList);
    // The first Enter opens the field on the row, and the second stores the "1" typed into it. The
    // focus then moves to button 1 before the dialog is accepted.
    d.PressKey(platform::key::kEnter);
    d.SetText(1000, "");
    d.Type(1000, "1");
    d.PressKey(platform::key::kEnter);
    d.Focus(1);
    d.Click(1);
  });
  Command(2555);
  // Under the header "sin profesor en su departamento - con profesor o en
  // otro departamento": three free copies wanted, two others.
  EXPECT_TRUE(cell.ends_with("   3 2")) << cell;
  // A subject of no department counts its copies under department 63.
  EXPECT_EQ(editors::DistributionCounts().withoutTeacher[s_.option], 1);
  // Of the three free copies one is wanted, so two are removed.
  EXPECT_EQ(CountPairs(MakeOwnerWord(0, 0), s_.maths), 1);
  EXPECT_EQ(CountPairs(MakeOwnerWord(s_.ana, 0), s_.maths), 1);
  EXPECT_EQ(CountPairs(MakeOwnerWord(0, 1), s_.maths), 1);
  EXPECT_EQ(CountPairs(model::kNoOwnerWord, s_.option), 1);
}

TEST_F(DistributionEditingTest, ATeacherGivenACopyMoreOftenThanItsBlocksIsWarnedOnlyWhenTheCountsMatch) {
  const int group = fixtures::AddGroup("1A");
  constexpr int kFiveCommonDays = 5;
  fixtures::SetBlocks({fixtures::BlockSpec(kFiveCommonDays, {fixtures::EntryWords{0, s_.maths, s_.ana, {group}},
                                                             fixtures::EntryWords{0, s_.maths, 0, {group}}})});
  struct Case {
    int extraCopies;
    bool warned;
  };
  // The blocks hold two MAT entries in one block. With no extra copy the distribution also has
  // two, the counts match, and Ana's second copy exceeds her one block: a warning. With one extra
  // there are three copies against two entries, and nothing is said.
  for (const Case& c : {Case{0, true}, Case{1, false}}) {
    std::vector<std::pair<int, int>> pairs = {{MakeOwnerWord(s_.ana, 0), s_.maths}, {MakeOwnerWord(0, 0), s_.maths}};
    for (int i = 0; i < c.extraCopies; ++i) pairs.push_back({MakeOwnerWord(0, 1), s_.maths});
    SetPairs(pairs);
    // The chosen departments are kept in the model and not in the window, and this loop does not
    // rebuild the school, so the choice of the first pass is cleared before the second.
    model::SetDepartmentSet(model::kChosenDepartmentsOffset, 0);
    OpenWithTwoDepartments();
    CursorOn(kDepartmentGrid, departments::kLevelRowBase, 0, 0);
    ScriptTeacher(s_.ana);
    platform::driver::ClearShownMessageBoxes();
    Command(2517);
    // The warning does not stop the change: Ana has the second copy in both cases.
    EXPECT_EQ(CountPairs(MakeOwnerWord(s_.ana, 0), s_.maths), 2);
    const auto& shown = platform::driver::ShownMessageBoxes();
    const bool warned = !shown.empty() && shown[0].text ==
        "El profesor imparte la asignatura más veces que el número de bloques que contienen la asignatura";
    EXPECT_EQ(warned, c.warned) << c.extraCopies;
    Close();
  }
}

TEST_F(DistributionEditingTest, StatedHoursTakeTheAssignedHoursUpTo255WithOneWarning) {
  const int big = fixtures::AddSubject("BIG", std::vector<int>(15, 10));  // 150 hours a copy
  SetPairs({{MakeOwnerWord(s_.luis, 0), big}, {MakeOwnerWord(s_.luis, 0), big}, {MakeOwnerWord(s_.ana, 0), s_.maths}});
  ASSERT_TRUE(Open());
  OnDialog("HazSelImpresion", [](DialogDriver& d) {
    const int rows = static_cast<int>(d.Rows(kChooserList).size());
    for (int row = 0; row < rows; ++row) d.ClickRow(kChooserList, row, true);
    d.Click(1);
  });
  Command(2563);
  // Two copies of 150 hours make 300, which is held at 255. Ana's single MAT copy gives 3, and
  // Eva, who has none, gets 0.
  EXPECT_EQ(model::TeacherStatedHours(s_.luis), 255);
  EXPECT_EQ(model::TeacherStatedHours(s_.ana), 3);
  EXPECT_EQ(model::TeacherStatedHours(s_.eva), 0);
  const auto& shown = platform::driver::ShownMessageBoxes();
  // One box appears, for the teacher whose hours were cut; Ana's 3 hours fit and her name stays
  // out of it.
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].text.find("LUI"), std::string::npos) << shown[0].text;
  EXPECT_EQ(shown[0].text.find("ANA"), std::string::npos) << shown[0].text;
}

// ---- Notes at the cursor.

void TypeNote(platform::WindowHandle window, platform::WindowHandle box, const std::string& text) {
  // Setting the text alone stores nothing. The window takes the note over when told that the box
  // has lost the focus, so that message is sent as well.
  platform::SetWindowTitle(box, text);
  platform::SendMsg(window, platform::CommandMessage(departments::kDepartmentNotes, platform::notify::kEditKillFocus, box));
}

TEST_F(DistributionEditingTest, ANoteTypedOnALevelRowBelongsToTheCellOrPastItsCellsToTheRow) {
  OpenWithTwoDepartments();
  const platform::WindowHandle window = departments::DistributionWindowHandle();
  const platform::WindowHandle box = List(departments::kDepartmentNotes);
  struct Case {
    int column;
    int item;
  };
  // Column 0 is the MAT cell, so the note is filed under the subject. Column 4 lies past the cells
  // of the row, and the note goes to the level instead, under kLevelNoteBase + 0.
  for (const Case& c : {Case{0, s_.maths}, Case{4, model::kLevelNoteBase + 0}}) {
    CursorOn(kDepartmentGrid, departments::kLevelRowBase, c.column, 0);
    // CursorOn sets the column without telling the window, so the box has to be brought to the new
    // cell before a note is typed.
    departments::ShowCursorNotes();
    EXPECT_TRUE(platform::WindowEnabled(box));
    TypeNote(window, box, "dos\ngrupos");
    const int note = model::FindNote(MakeOwnerWord(0, 0), c.item);
    ASSERT_GE(note, 0) << c.item;
    // A bare line feed typed in the box comes back as a carriage return and a line feed.
    EXPECT_EQ(model::DecodeNote(note, false), "dos\r\ngrupos");
    // An empty text removes the note altogether, so the search then gives -1; it also leaves the
    // table clear for the next case.
    TypeNote(window, box, "");
    EXPECT_EQ(model::FindNote(MakeOwnerWord(0, 0), c.item), -1);
  }
}

TEST_F(DistributionEditingTest, ATypedNoteThatCannotBeStoredKeepsTheOldOne) {
  OpenWithTwoDepartments();
  CursorOn(kDepartmentGrid, departments::kHeadingRowBase, 0);
  departments::ShowCursorNotes();
  const platform::WindowHandle box = List(departments::kDepartmentNotes);
  EXPECT_EQ(platform::WindowTitle(box), "Jefe: Ana");
  model::InjectTableGrowthFault(model::kDistributionNoteTable);
  // The new text has 200 characters and the old note 9, so storing it needs the table to grow,
  // which has just been made to fail.
  TypeNote(departments::DistributionWindowHandle(), box, std::string(200, 'x'));
  EXPECT_EQ(model::DecodeNote(model::FindNote(MakeOwnerWord(0, 0), model::kHeadingNote), false), "Jefe: Ana");
}

TEST_F(DistributionEditingTest, OriginNotesAreAddedOnceOnANewLineWithinTheLimit) {
  SetPairs({{MakeOwnerWord(0, 1), s_.maths}, {MakeOwnerWord(0, 2), s_.science}});
  model::AppendNote(MakeOwnerWord(0, 1), s_.maths, std::string(230, 'n'));
  OpenWithTwoDepartments();
  // The command runs twice to show that a tag already in the note is not added again, even when
  // the tag was cut short.
  for (int run = 0; run < 2; ++run) {
    ScriptSubjects({s_.maths, s_.science});
    Command(2556);
  }
  const std::string text = model::DecodeNote(model::FindNote(MakeOwnerWord(0, 1), s_.maths), false);
  EXPECT_EQ(text, std::string(230, 'n') + "\r\n{Viene de MAT  :Ma");
  // The 230 characters, 2 for the line break and 18 of the tag make 250, so the tag ends in the
  // middle of the subject's name.
  EXPECT_EQ(text.size(), 250u);
  // Science stands in its own department: no tag.
  EXPECT_EQ(model::FindNote(MakeOwnerWord(0, 2), s_.science), -1);
}

TEST_F(DistributionEditingTest, TheOriginTagIsWrittenOnceForAFreshNote) {
  SetPairs({{MakeOwnerWord(0, 1), s_.maths}});
  OpenWithTwoDepartments();
  for (int run = 0; run < 2; ++run) {
    ScriptSubjects({s_.maths});
    Command(2556);
  }
  // With no earlier note the tag starts the text without a line break, and it is short enough to
  // keep the whole name and the closing brace.
  EXPECT_EQ(model::DecodeNote(model::FindNote(MakeOwnerWord(0, 1), s_.maths), false), "{Viene de MAT  :Matematicas}");
}

}  // namespace
}  // namespace departmentstest
