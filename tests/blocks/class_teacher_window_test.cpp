// The class-teacher window as the user meets it over the small school of
// the blocks window's fixture: the rows of both modes and their figures,
// the reordering of the subjects, the cursor's moves and what follows it,
// and the export and import of the classes as text.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "blocks/blocks.h"
#include "blocks/class_teacher_window.h"
#include "model/lists/teacher_class_lists.h"
#include "model/model.h"
#include "model/records/list_cursors.h"
#include "platform/control_fonts.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/menu.h"
#include "platform/message.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/input.h"
#include "platform/testing/message_boxes.h"
#include "platform/testing/painted_texts.h"
#include "platform/testing/recording_canvas.h"
#include "platform/msgbox.h"
#include "platform/window.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "services/window_positions.h"
#include "ui/element_list.h"
#include "ui/hover_tip_texts.h"
#include "blocks_window_fixture.h"

namespace blockstest {
namespace {

using blocks::ClassTeacherWindow;
using platform::driver::DialogDriver;
using platform::driver::OnDialog;

// Placement slot of the window in teachers' mode. The tests write it before opening, because the
// window takes its size from it at that moment.
constexpr int kTeachersPlacement = 7;
constexpr int kSubjectsPlacement = 8;

// Drives the window through its commands, keys and child controls. The window's state is the
// program-wide ClassTeacherWindow(), so the helpers hold nothing themselves and read whichever
// window is open. The school, its elements in s_ and SetBlocks come from the base fixture; blocks
// must be set before OpenMode in tests that need their own.
class ClassTeacherWindowTest : public BlockEditingTest {
 protected:
  // The window closes before the base class takes the school away, since it still shows that
  // school. The order preference is program-wide: left on, it would reorder the subjects in the
  // tests that follow.
  void TearDown() override {
    blocks::CloseClassTeacherWindow();
    services::pref::SetByte(blocks::kClassListOrderPreference, 0);
    BlockEditingTest::TearDown();
  }

  // True only if the opening reports 1 and a window handle exists. The queue is emptied first, so
  // that the header fields and the block view are up to date when the test reads them. Use it
  // inside ASSERT_TRUE, because the other helpers need an open window.
  bool OpenMode(int mode) {
    const int opened = blocks::OpenClassTeacherWindow(mode);
    platform::DispatchPending();
    return opened == 1 && ClassTeacherWindow().window != platform::kNoWindow;
  }
  // The command itself runs inside SendMsg; the dispatch afterwards handles what it left in the
  // queue, such as a cursor move that updates the header.
  void Cmd(int id) {
    platform::SendMsg(ClassTeacherWindow().window, platform::CommandMessage(id));
    platform::DispatchPending();
  }
  // Keys go to the grid, the child that has the cursor, while commands go to the window around it.
  void Key(int key, unsigned modifiers = 0) {
    platform::driver::PressKey(ClassTeacherWindow().grid, key, modifiers);
    platform::DispatchPending();
  }
  std::string Field(int id) const {
    return platform::WindowTitle(platform::ChildById(ClassTeacherWindow().window, id));
  }
  // The menu's greying is brought up to date first; without that call the state read could belong
  // to an earlier cursor position.
  bool Greyed(int id) const {
    blocks::UpdateClassTeacherMenu();
    return (platform::MenuItemState(platform::WindowMenu(ClassTeacherWindow().window), platform::MenuItemRef::Id(id)) &
            platform::menuflag::kGrey) != 0;
  }
  // The cursor on the teacher's row.
  static void GoToRowOf(int teacher) { blocks::GoToClassGridRow(model::OrderPositionOf(model::kTeachers, teacher) - 1); }
  // Row counted from the first row of the list, not from the first one in view, so it can be
  // passed to ClassRowElement.
  static int CursorRow() { return ui::AbsoluteCursorRow(ClassTeacherWindow().view); }
  // The view keeps the cursor column relative to the first column shown, so the two are added:
  // with first column 15 and cursor column 9 the class is number 24, counting from 0.
  static int CursorColumn() { return ClassTeacherWindow().view.firstColumn + ClassTeacherWindow().view.cursorColumn; }
  // Subjects are read from display position 0, whereas the teachers' rows begin at position 1.
  // This is why GoToRowOf subtracts 1 and the tests on subjects pass the order position as the
  // row.
  static std::vector<int> SubjectOrder() {
    std::vector<int> order;
    for (int p = 0; p < model::ElementCountOfKind(model::kSubjects); ++p) {
      order.push_back(model::ElementAtOrderPosition(model::kSubjects, p));
    }
    return order;
  }
};

TEST_F(ClassTeacherWindowTest, TheTeachersRowsShowTheirClassesAndHours) {
  // A teacher with no class, added last, gives the empty case: a row of her own, no cells and zero
  // hours.
  const int ped = fixtures::AddElement(model::kTeachers, "PED", "Pedro");
  ASSERT_TRUE(OpenMode(blocks::kTeacherClassesMode));
  EXPECT_EQ(platform::WindowTitle(ClassTeacherWindow().window), "Clases de profesores: Prof. Tot.horas: Asig1, Asig2,...");
  const int teachers = model::ElementCountOfKind(model::kTeachers);
  EXPECT_EQ(ClassTeacherWindow().rowCount, teachers - 1) << "one row per teacher from display position 1";
  EXPECT_EQ(blocks::ClassRowElement(0), model::ElementAtOrderPosition(model::kTeachers, 1));
  // Row r holds display position r + 1, so the last row is teachers - 2 and the last position,
  // PED's, is teachers - 1.
  EXPECT_EQ(blocks::ClassRowElement(teachers - 2), ped);
  // ANA: MAT in blocks 1 and 4, MUS in block 2; 5 + 2 + 5 weekly hours.
  std::vector<int> subjects;
  // In this mode a cell's element is the subject. The cells are grouped by subject and not by
  // block: the MAT of block 4 comes before the MUS of block 2.
  for (const blocks::ClassCell& c : blocks::ClassesOfRow(blocks::kTeacherClassesMode, s_.ana)) subjects.push_back(c.element);
  EXPECT_EQ(subjects, (std::vector<int>{s_.mat, s_.mat, s_.mus}));
  EXPECT_EQ(blocks::TeacherWeeklyHours(s_.ana), (std::pair<int, int>{12, 0}));
  EXPECT_TRUE(blocks::ClassesOfRow(blocks::kTeacherClassesMode, ped).empty());
  EXPECT_EQ(blocks::TeacherWeeklyHours(ped), (std::pair<int, int>{0, 0}));
  // The header follows the cursor; the block view shows the class's block.
  GoToRowOf(s_.ana);
  EXPECT_EQ(Field(blocks::kRowLabelId), "Prof: ");
  EXPECT_NE(Field(blocks::kRowValueId).find("Ana"), std::string::npos);
  EXPECT_EQ(Field(blocks::kColumnNumberId), "1");
  ASSERT_FALSE(blocks::BlockViewItems().empty());
  EXPECT_EQ(blocks::BlockViewItems()[0], "1");
  // Two steps right go from ANA's first class to her third, the MUS of block 2. The field counts
  // columns from 1, and the first item of the block view is the block's number, so they read 3 and
  // 2.
  Key(platform::key::kRight);
  Key(platform::key::kRight);
  EXPECT_EQ(Field(blocks::kColumnNumberId), "3");
  EXPECT_EQ(blocks::BlockViewItems()[0], "2");
}

TEST_F(ClassTeacherWindowTest, ASubjectWithoutTeachersShowsAllItsClassesAsRemaining) {
  const int ing = fixtures::AddSubject("ING", {1, 1});
  SetBlocks({{5, {{s_.a1, s_.mat, s_.ana, {s_.g1a}}}},
             {2, {{s_.a1, ing, 0, {s_.g1a}}, {s_.a2, ing, 0, {s_.g1b}}}}});
  ASSERT_TRUE(OpenMode(blocks::kSubjectTeachersMode));
  EXPECT_EQ(platform::WindowTitle(ClassTeacherWindow().window), "Profesores de asignaturas: Tot.- Asig.-Quedan: Prof1, Prof2,... ");
  // The three subjects of the fixture and ING: here display position 0 has a row too.
  EXPECT_EQ(ClassTeacherWindow().rowCount, 4);
  EXPECT_TRUE(blocks::ClassesOfRow(blocks::kSubjectTeachersMode, ing).empty());
  // Both entries of ING are in one block and each counts as a class: total 2, none with a teacher,
  // so 2 remain. MAT has one class and ANA teaches it, so 0 remain.
  EXPECT_EQ(blocks::SubjectClassTotal(ing), 2);
  EXPECT_EQ(blocks::SubjectRemainingClasses(ing), 2);
  EXPECT_EQ(blocks::SubjectRemainingClasses(s_.mat), 0);
  EXPECT_EQ(Field(blocks::kRowLabelId), "Asig: ");
  EXPECT_EQ(Field(blocks::kCellLabelId), "Prof: ");
}

TEST_F(ClassTeacherWindowTest, ReorderingPutsTheSubjectsWithRemainingClassesFirst) {
  // LEN and MUS keep a class without teacher; MAT has all its teachers.
  SetBlocks({{5, {{s_.a1, s_.mat, s_.ana, {s_.g1a}}}},
             {2, {{s_.a1, s_.mus, 0, {s_.g1a}}, {s_.a2, s_.len, 0, {s_.g1b}}}}});
  // Set before opening, since the order is already expected to be changed when the window appears.
  services::pref::SetByte(blocks::kClassListOrderPreference, 0x01);
  ASSERT_TRUE(OpenMode(blocks::kSubjectTeachersMode));
  // The usual order is MAT, LEN, MUS. LEN and MUS have one class remaining each and move ahead of
  // MAT, keeping their order between themselves.
  EXPECT_EQ(SubjectOrder(), (std::vector<int>{s_.len, s_.mus, s_.mat}));
  EXPECT_TRUE(blocks::ClassTeacherWindow().view.cursorRow >= 0);
  // F3 goes to the next subject with classes still without teacher.
  blocks::GoToClassGridRow(2);
  Cmd(1370);
  // Row 2 is MAT, the last one, so the search wraps to the top and stops at LEN in row 0.
  EXPECT_EQ(CursorRow(), 0);
  // F6 turns the preference off: the order before comes back.
  Cmd(1371);
  EXPECT_EQ(SubjectOrder(), (std::vector<int>{s_.mat, s_.len, s_.mus}));
  EXPECT_FALSE(services::pref::AnyBit(blocks::kClassListOrderPreference, 0x01));
}

TEST_F(ClassTeacherWindowTest, CtrlEndShowsTheLastClassOfALongRow) {
  // ANA gets 25 classes, LUI one and EVA twelve: a row much longer than the grid, one far shorter
  // and one slightly longer. The local name blocks does not hide the namespace, because a name
  // before :: is looked up among namespaces and types only.
  std::vector<fixtures::BlockSpec> blocks(25, {2, {{s_.a1, s_.mus, s_.ana, {s_.g1a}}}});
  blocks.push_back({2, {{s_.a1, s_.len, s_.lui, {s_.g1b}}}});
  const int eva = fixtures::AddElement(model::kTeachers, "EVA", "Eva");
  blocks.insert(blocks.end(), 12, {2, {{s_.a1, s_.mus, eva, {s_.g1a}}}});
  SetBlocks(blocks);
  // A window whose grid shows ten columns of the usual cell.
  const int cw = ui::ElementLists().charWidth;
  services::WriteWindowPlacement(kTeachersPlacement, {0, 0, 22 * cw + 3 * cw + 105 * cw + 40, 500, 0});
  ASSERT_TRUE(OpenMode(blocks::kTeacherClassesMode));
  const ui::ListViewState& v = ClassTeacherWindow().view;
  // The column figures below are worked out for ten columns, so the test stops here if the grid
  // shows another number.
  ASSERT_EQ(v.visibleColumns, 10);
  GoToRowOf(s_.ana);
  Cmd(1347);
  // 25 classes less 10 columns in view give first column 15, and the last class is column 24.
  EXPECT_EQ(v.firstColumn, 15);
  EXPECT_EQ(CursorColumn(), 24);
  EXPECT_FALSE(Greyed(1351));
  // LUI's row has one class: the cursor column lies past its end.
  Key(platform::key::kDown);
  EXPECT_EQ(blocks::ClassRowElement(CursorRow()), s_.lui);
  EXPECT_TRUE(blocks::BlockViewItems().empty());
  EXPECT_TRUE(Greyed(1351)) << "no class under the cursor";
  EXPECT_EQ(Field(blocks::kCellValueId), "");
  Cmd(1346);
  EXPECT_EQ(v.firstColumn, 0);
  EXPECT_EQ(CursorColumn(), 0);
  EXPECT_FALSE(Greyed(1351));
  // EVA's twelve classes while the grid shows columns 5 to 14: her last
  // class is in view, yet the grid goes back to the smallest first column
  // that shows it.
  GoToRowOf(eva);
  for (int step = 0; step < 5; ++step) Cmd(1095);  // "Barra horizontal derecha"
  ASSERT_EQ(v.firstColumn, 5);
  Cmd(1347);
  // Twelve classes less ten columns give 2. Keeping first column 5 would also show column 11 but
  // leave empty columns behind it.
  EXPECT_EQ(v.firstColumn, 2);
  EXPECT_EQ(CursorColumn(), 11);
}

TEST_F(ClassTeacherWindowTest, TheBlockViewShowsTwoLinesOfOneCellLessThanTheWindowWidthHolds) {
  const int cw = blocks::ClassCharWidth();
  // The placement holds the frame; what the frame's border takes is added.
  services::WriteWindowPlacement(kTeachersPlacement, {0, 0, 400, 500, 0});
  ASSERT_TRUE(OpenMode(blocks::kTeacherClassesMode));
  // The frame is opened once at width 400 just to measure what its border takes, so that the
  // widths below can be given for the inside of the window.
  const int border = 400 - platform::ClientRect(ClassTeacherWindow().window).right;
  blocks::CloseClassTeacherWindow();
  // Window widths in character widths and the cells the view then shows.
  for (const auto& [chars, shown] : {std::pair{64, 18}, std::pair{22, 4}, std::pair{8, 2}}) {
    services::WriteWindowPlacement(kTeachersPlacement, {0, 0, chars * cw + border, 500, 0});
    ASSERT_TRUE(OpenMode(blocks::kTeacherClassesMode));
    ASSERT_EQ(platform::ClientRect(ClassTeacherWindow().window).right, chars * cw);
    // With cells of 6 characters, as in the subject dialog's view, 64 characters hold 10 cells:
    // one less is 9, and two lines make 18. 22 hold 3, giving 2 by 2. 8 hold a single cell; one
    // less would leave none, yet 2 are expected, so a line keeps at least one cell.
    EXPECT_EQ(ClassTeacherWindow().blockItemsPerView, shown) << chars;
    blocks::CloseClassTeacherWindow();
  }
}

TEST_F(ClassTeacherWindowTest, ALetterGoesToTheNextRowItBegins) {
  ASSERT_TRUE(OpenMode(blocks::kTeacherClassesMode));
  GoToRowOf(s_.ana);
  const int ana = CursorRow();
  platform::driver::TypeText(ClassTeacherWindow().grid, "z");
  platform::DispatchPending();
  EXPECT_EQ(CursorRow(), ana) << "no abbreviation begins with Z";
  // The L must be taken by itself: had the Z without a match been kept as the start of a longer
  // text, LUI would not be found.
  platform::driver::TypeText(ClassTeacherWindow().grid, "l");
  platform::DispatchPending();
  EXPECT_EQ(blocks::ClassRowElement(CursorRow()), s_.lui);
}

TEST_F(ClassTeacherWindowTest, ClosingLeavesTheCursorsElementsCurrent) {
  ASSERT_TRUE(OpenMode(blocks::kSubjectTeachersMode));
  blocks::GoToClassGridRow(2);
  Cmd(1356);
  EXPECT_EQ(ClassTeacherWindow().window, platform::kNoWindow);
  EXPECT_EQ(services::ShellState().workWindow, platform::kNoWindow);
  // Row 2 is MUS, and closing stores its display position as the current subject. The next opening
  // starts from it.
  EXPECT_EQ(model::ListCursorOf(model::kSubjects), model::OrderPositionOf(model::kSubjects, s_.mus));
  // Opening again comes back to the row.
  ASSERT_TRUE(OpenMode(blocks::kSubjectTeachersMode));
  EXPECT_EQ(CursorRow(), 2);
}

// Closing the window drops the block index with its tables; the blocks
// window behind it still shows each block's row, not the first block's.
TEST_F(ClassTeacherWindowTest, TheBlocksWindowShowsEveryBlockAfterTheWindowCloses) {
  // The blocks window opens first, so that it is behind the class-teacher window when that one
  // closes.
  ASSERT_TRUE(Open());
  ASSERT_TRUE(OpenMode(blocks::kTeacherClassesMode));
  Cmd(1356);
  ASSERT_NE(blocks::BlocksWindowHandle(), platform::kNoWindow);
  std::vector<std::string> teachers;
  for (const auto& painted : platform::driver::RenderedTexts(blocks::BlocksWindowHandle())) {
    if (painted.text == "ANA" || painted.text == "LUI") teachers.push_back(painted.text);
  }
  // Sorted because only the number of rows of each teacher matters, not the order of painting.
  // Block 1 has ANA, so rows falling back to the first block would show no LUI.
  std::sort(teachers.begin(), teachers.end());
  EXPECT_EQ(teachers, (std::vector<std::string>{"ANA", "ANA", "ANA", "LUI", "LUI"}));
}

TEST_F(ClassTeacherWindowTest, IrADatosLeavesTheWayBackToTheWindowOfItsMode) {
  for (const auto& [mode, goToData, command] : {std::tuple{blocks::kTeacherClassesMode, 1797, 1107},
                                                std::tuple{blocks::kSubjectTeachersMode, 1798, 1108}}) {
    // Cleared in each round, so that a value left by the round before cannot pass for the one this
    // mode should write.
    services::ShellState().dataWindowReturnCommand = 0;
    ASSERT_TRUE(OpenMode(mode));
    Cmd(goToData);
    EXPECT_EQ(services::ShellState().dataWindowReturnCommand, command);
    blocks::CloseClassTeacherWindow();
  }
  services::ShellState().dataWindowReturnCommand = 0;
}

TEST_F(ClassTeacherWindowTest, TheSubjectDialogGivesTakesAndUntiesClasses) {
  // LEN: LUI in block 2, one entry without teacher in block 3.
  SetBlocks({{5, {{s_.a1, s_.mat, s_.ana, {s_.g1a}}}},
             {3, {{s_.a2, s_.len, s_.lui, {s_.g2a}}}},
             {3, {{s_.a2, s_.len, 0, {s_.g1b}}}}});
  ASSERT_TRUE(OpenMode(blocks::kSubjectTeachersMode));
  blocks::GoToClassGridRow(model::OrderPositionOf(model::kSubjects, s_.len));
  // The dialog's teacher list includes display position 0, so the position is the row as it
  // stands, without the 1 that GoToRowOf takes off.
  const int anaRow = model::OrderPositionOf(model::kTeachers, s_.ana);
  std::vector<std::string> pending;
  // The script is registered before the command that opens the dialog, and runs while the dialog
  // is open. The pending figure is noted after each step and compared once it has closed.
  OnDialog("ELIJAPROASI", [&](DialogDriver& d) {
    pending.push_back(d.Text(111));
    d.DoubleClickRow(200, anaRow);  // ANA takes the pending class
    pending.push_back(d.Text(111));
    d.DoubleClickRow(200, anaRow);  // none left: nothing
    EXPECT_EQ(d.Rows(210).size(), 2u);
    d.ClickRow(210, 0);  // ANA's class of no block (teachers in display order)
    // The same button acts in two ways. ANA's class has no block, so it is deleted without a
    // question and becomes pending again. LUI's is tied to block 2, so the button asks first and
    // then only unties it.
    d.Click(211);
    pending.push_back(d.Text(111));
    d.ClickRow(210, 0);  // LUI's class in block 2
    platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
    d.Click(211);
    // Still 1: LEN has two entries, and LUI's untied class goes on counting as one of them given
    // out.
    pending.push_back(d.Text(111));
    EXPECT_EQ(d.Rows(210).size(), 1u) << "LUI keeps the class, of no block";
    d.Click(2);
  });
  Cmd(2743);
  EXPECT_EQ(pending, (std::vector<std::string>{"1", "0", "1", "1"}));
  ASSERT_FALSE(platform::driver::ShownMessageBoxes().empty());
  EXPECT_EQ(platform::driver::ShownMessageBoxes().back().text, "Está asignada en un bloque.\n¿Quitar dicha asignación?");
  EXPECT_EQ(BlockEntries(2)[0].teacher, 0) << "LUI left the block entry";
  EXPECT_EQ(model::CountSubjectPairsOfTeacher(s_.lui, s_.len), 1);
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
}

TEST_F(ClassTeacherWindowTest, TheSubjectDialogTakesReturnOnItsTeachersAndShowsAndClicksTheCellsOfTheBlock) {
  // LEN: LUI in block 2, one entry without teacher in block 3.
  SetBlocks({{3, {{s_.a2, s_.len, s_.lui, {s_.g2a}}}}, {3, {{s_.a2, s_.len, 0, {s_.g1b}}}}});
  ASSERT_TRUE(OpenMode(blocks::kSubjectTeachersMode));
  blocks::GoToClassGridRow(model::OrderPositionOf(model::kSubjects, s_.len));
  const int anaRow = model::OrderPositionOf(model::kTeachers, s_.ana);
  std::string pending, chosen, subjectCell, roomCell, pastTheCells;
  // Each flag starts with the value that fails its check, so a script that never ran cannot pass.
  bool openAfterReturn = false, openAfterAceptar = true;
  // Rooms coloured in the view of the subjects' window: back colour slot 5.
  const auto colours = services::ShellState().activeColourSet;
  // The masks take 4 bytes for each kind of element. Just the first byte of the rooms' mask is
  // overwritten below, so saving that one is enough.
  const std::uint8_t roomMask = services::pref::Byte(services::pref::kViewTypeMasks + 4 * model::kRooms);
  services::ShellState().activeColourSet[4 * 5] = 0x55;
  services::pref::SetByte(services::pref::kViewTypeMasks + 4 * model::kRooms, 1u << 6);
  platform::ColourRef roomBack = 0;
  // Set to another kind on purpose, so that the 4 read inside the dialog can only have been put
  // there by opening it.
  model::Model().currentListKind = 6;
  OnDialog("ELIJAPROASI", [&](DialogDriver& d) {
    EXPECT_EQ(model::Model().currentListKind, 4) << "the helpers work on the blocks";
    EXPECT_TRUE(platform::ControlUsesFont(platform::DialogItem(d.Handle(), 123), services::ShellState().fonts.boldFont));
    d.ClickRow(200, anaRow);
    d.Focus(200);
    d.PressKey(platform::key::kEnter);  // ANA takes the pending class
    openAfterReturn = d.IsOpen();
    pending = d.Text(111);
    // 210 in teacher display order: ANA's class of no block, LUI's in block 1.
    d.ClickRow(210, model::OrderPositionOf(model::kTeachers, s_.lui) < anaRow ? 0 : 1);
    chosen = d.Text(123);
    platform::driver::RecordingCanvas canvas(400, 40);
    d.DrawRow(121, 0, {0, 0, 400, 40}, canvas.canvas());
    const auto roomTexts = canvas.Containing("A2");
    // If the room was not drawn, roomBack stays 0 and the colour check below fails, instead of
    // front() being called on an empty list.
    if (!roomTexts.empty()) roomBack = roomTexts.front().backColour;
    // Cells: block number, common days, then LEN, LUI, A2, 2A, 6 characters
    // wide from 2 characters in.
    const platform::WindowHandle view = platform::DialogItem(d.Handle(), 121);
    const int w = blocks::ClassCharWidth();
    // Cell k starts 2 + 6k characters in, and one more character lands inside it: 15 for cell 2,
    // the subject, and 27 for cell 4, the room. The click at 1 character falls before cell 0 and
    // must leave the room's text in place.
    platform::driver::Click(view, {2 * w + 2 * 6 * w + w, 2});
    subjectCell = d.Text(123);
    platform::driver::Click(view, {2 * w + 4 * 6 * w + w, 2});
    roomCell = d.Text(123);
    platform::driver::Click(view, {w, 2});  // left of the cells: no cell
    pastTheCells = d.Text(123);
    d.Focus(2);
    d.PressKey(platform::key::kEnter);
    openAfterAceptar = d.IsOpen();
  });
  Cmd(2743);
  EXPECT_TRUE(openAfterReturn);
  EXPECT_EQ(pending, "0");
  EXPECT_EQ(model::CountSubjectPairsOfTeacher(s_.ana, s_.len), 1);
  EXPECT_EQ(chosen, ui::ElementDescription(model::kTeachers, s_.lui)) << "the teacher's full description";
  EXPECT_NE(subjectCell.find("LEN"), std::string::npos) << subjectCell;
  EXPECT_NE(roomCell.find("Aula 2"), std::string::npos) << roomCell;
  EXPECT_EQ(pastTheCells, roomCell);
  EXPECT_EQ(roomBack, 0x55u) << "the room cell in the room's colours";
  // The colours and the mask are program-wide, so both go back to their saved values before the
  // next test.
  services::ShellState().activeColourSet = colours;
  services::pref::SetByte(services::pref::kViewTypeMasks + 4 * model::kRooms, roomMask);
  EXPECT_FALSE(openAfterAceptar);
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
}

TEST_F(ClassTeacherWindowTest, TheSubjectDialogsTeachersFollowTheNamesOfTheList) {
  SetBlocks({{3, {{s_.a2, s_.len, s_.lui, {s_.g2a}}}}});
  std::uint8_t* lui = model::ElementRecordAt(model::kTeachers, s_.lui);
  // The name takes bytes 5 to 39 of the record, padded with spaces. Starting it with Z while the
  // abbreviation starts with L lets the first letter of a row tell which of the two is shown.
  std::fill(lui + 5, lui + 40, static_cast<std::uint8_t>(' '));
  std::copy_n("Zoe", 3, lui + 5);
  // Clears the names bit alone, keeping the column width and the other bits, so the list starts
  // with abbreviations and the toggle has a known direction.
  ui::SetListLayout(37, ui::ListColumnWidth(37), ui::ListRowWord(37) & ~ui::kNamesBit);
  ASSERT_TRUE(OpenMode(blocks::kSubjectTeachersMode));
  blocks::GoToClassGridRow(model::OrderPositionOf(model::kSubjects, s_.len));
  OnDialog("ELIJAPROASI", [](DialogDriver& d) {
    ASSERT_EQ(d.Rows(210).size(), 1u);
    EXPECT_EQ(d.Rows(210)[0].substr(0, 1), "L");
    d.ClickRow(210, 0);
    platform::SendMsg(d.Handle(), platform::CommandMessage(ui::kCmdToggleNames));  // "Nombre"
    ASSERT_EQ(d.Rows(210).size(), 1u);
    EXPECT_EQ(d.Rows(210)[0].substr(0, 1), "Z");
    // Toggling the names must also keep the chosen row, here the single row 0.
    EXPECT_EQ(platform::ListCurrent(platform::DialogItem(d.Handle(), 210)), 0);
    d.Click(2);
  });
  Cmd(2743);
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
}

TEST_F(ClassTeacherWindowTest, ExportedClassesImportBackToTheSameLists) {
  ASSERT_TRUE(OpenMode(blocks::kTeacherClassesMode));
  // Copies the bytes of the class lists up to the end offset of the last one, leaving out whatever
  // the table holds after it. As it returns a copy, the lists taken before the import are not
  // changed by it.
  const auto lists = [] {
    const std::vector<std::uint8_t>& slot = model::Model().registry.tables[model::kTeacherClassListTable];
    return std::vector<std::uint8_t>(slot.begin(), slot.begin() + model::ClassTeachers().listOffsets.back());
  };
  const std::vector<std::uint8_t> before = lists();
  const std::filesystem::path text = folder_ / "clases.txt";
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerPath(text)});
  Cmd(1978);
  ASSERT_TRUE(std::filesystem::exists(text));
  // The chooser opens once for the export and again for the import, so each command has its answer
  // scripted just before it.
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerPath(text)});
  OnDialog("ElijaImportarCl", [](DialogDriver& d) {
    d.Click(150);  // all lines
    d.Click(821);  // in place of the classes of no block
    d.Click(1);
  });
  Cmd(1956);
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
  EXPECT_EQ(lists(), before);
}

}  // namespace
}  // namespace blockstest
