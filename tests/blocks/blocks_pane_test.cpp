// The blocks list pane and the frame around it: which field each column of
// a row shows under the view options, the "»" of a row wider than the pane,
// the cell size and splitter bounds, the side list with its totals and
// tips, the highlight of cells named by the criteria, the counts and marks
// of the cursor's block, and painting that leaves the data alone.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "blocks/block_list.h"
#include "blocks/blocks.h"
#include "blocks/window/block_edit_commands.h"
#include "blocks/window/blocks_window.h"
#include "model/model.h"
#include "model/records/list_cursors.h"
#include "platform/controls.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/input.h"
#include "platform/testing/menus.h"
#include "platform/testing/recording_canvas.h"
#include "platform/window.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "ui/cell_highlight.h"
#include "ui/element_list.h"
#include "ui/hover_tip_texts.h"
#include "ui/hover_tips.h"
#include "ui/list_pane.h"
#include "blocks_window_fixture.h"

namespace blockstest {
namespace {

using blocks::BlockField;
using blocks::BlockRowOptions;

// Character width and text height as the lists measure them, at least 1, so that sizes computed
// from them never become zero.
int C() { return std::max(ui::ElementLists().charWidth, 1); }
int F() { return std::max(ui::ElementLists().textHeight, 1); }

// The tip that a press shows: it stays while the key or button is held,
// the program waiting for the release.
std::string TipWhileHeld(const std::function<void()>& press, const std::function<void()>& release) {
  // A tip left from an earlier step would otherwise be read as the one this press shows.
  ui::HideHoverTip();
  std::string tip;
  bool released = false;
  // Runs inside the wait that the press starts. The tip is read before the release, because the
  // release hides it and lets the wait end.
  platform::driver::AtLongWorkPump(1, [&] {
    tip = ui::HoverTipShown();
    release();
    released = true;
  });
  // The press may only queue its input; dispatching then handles it, and if the tip waits for the
  // release, the action above has run by the time dispatching returns.
  press();
  platform::DispatchPending();
  if (released) return tip;
  tip = ui::HoverTipShown();
  // The action holds references to this call's locals, so it is replaced by an empty one before
  // the function returns.
  platform::driver::AtLongWorkPump(1, [] {});  // no pump came: the waiting action goes
  release();
  platform::DispatchPending();
  return tip;
}

// Expected cells of block 2, given as column, kind, value and entry. The header's value is the
// block's 3 sessions and the incompatible cell's is block 1. Cells outside the entries carry entry
// 0, while the end cell carries the number of the last entry, 2, however far past the row the
// column lies.
TEST_F(BlocksWindowTest, EachColumnOfARowShowsItsFieldUnderTheViewOptions) {
  BuildSchool();
  // Block 2: incompatible with 1; LEN LUI A2 2A, then MUS ANA A1 1A.
  struct Case {
    BlockRowOptions options;
    int column;
    int kind;
    int value;
    int entry;
  };
  // The three options are, in order: leave out the rooms, leave out the incompatible blocks, and
  // gather the groups of all entries at the row's end. With the last one block 2 reads header, 1,
  // LEN LUI A2, MUS ANA A1, 2A, 1A, so 2A moves from column 5 to column 8.
  const BlockRowOptions all{};
  const BlockRowOptions noRooms{true, false, false};
  const BlockRowOptions noIncompatibles{false, true, false};
  const BlockRowOptions groupsAtEnd{false, false, true};
  const Case cases[] = {
      {all, 0, blocks::kFieldHeader, 3, 0},
      {all, 1, blocks::kFieldIncompatible, 1, 0},
      {all, 2, blocks::kFieldSubject, s_.len, 1},
      {all, 3, blocks::kFieldTeacher, s_.lui, 1},
      {all, 4, blocks::kFieldRoom, s_.a2, 1},
      {all, 5, blocks::kFieldGroup, s_.g2a, 1},
      {all, 6, blocks::kFieldSubject, s_.mus, 2},
      {all, 9, blocks::kFieldGroup, s_.g1a, 2},
      {all, 10, blocks::kFieldEnd, 0, 2},
      {all, 40, blocks::kFieldEnd, 0, 2},
      {noIncompatibles, 1, blocks::kFieldSubject, s_.len, 1},
      {noRooms, 4, blocks::kFieldGroup, s_.g2a, 1},
      {noRooms, 5, blocks::kFieldSubject, s_.mus, 2},
      {noRooms, 8, blocks::kFieldEnd, 0, 2},
      {groupsAtEnd, 5, blocks::kFieldSubject, s_.mus, 2},
      {groupsAtEnd, 8, blocks::kFieldGroup, s_.g2a, 1},
      {groupsAtEnd, 9, blocks::kFieldGroup, s_.g1a, 2},
  };
  for (const Case& c : cases) {
    const BlockField f = blocks::BlockFieldAtColumn(2, c.column, c.options);
    EXPECT_EQ(f.kind, c.kind) << c.column;
    EXPECT_EQ(f.value, c.value) << c.column;
    EXPECT_EQ(f.entry, c.entry) << c.column;
  }
  // The count leaves out the header, which makes it the index of the last filled column. Block 2
  // has two leading cells and two entries of four, columns 0 to 9, hence 9; without rooms two
  // cells go, hence 7. A block that does not exist gives -1, and its first cell is already the
  // end.
  EXPECT_EQ(blocks::CountBlockRowColumns(2, all), 9);
  EXPECT_EQ(blocks::CountBlockRowColumns(2, noRooms), 7);
  EXPECT_EQ(blocks::CountBlockRowColumns(2, noIncompatibles), 8);
  EXPECT_EQ(blocks::CountBlockRowColumns(9, all), -1);
  EXPECT_EQ(blocks::BlockFieldAtColumn(9, 0, all).kind, blocks::kFieldEnd);
}

// The sign depends on the number of visible columns, not on the canvas, which is 800 wide in each
// case.
TEST_F(BlocksWindowTest, ARowWiderThanThePaneEndsWithTheMoreSign) {
  BuildSchool();
  ui::ListViewState& v = blocks::BlocksWindow().view;
  // The view is filled in by hand because the window is not open and nothing has measured its
  // cells.
  v = ui::ListViewState();
  v.columnWidth = 6 * C();
  v.rowHeight = F() + 2;
  v.charWidth = C();
  v.leftMargin = C();
  struct Case {
    int block;
    int visibleColumns;
    bool more;
  };
  // Block 2 fills 10 cells and block 3 fills 5: the header, subject, teacher, room and group. A
  // row that fits exactly, 10 in 10 or 5 in 5, shows no sign; block 3 in 4 columns does.
  const Case cases[] = {{2, 4, true}, {2, 10, false}, {3, 4, true}, {3, 5, false}};
  for (const Case& c : cases) {
    v.visibleColumns = c.visibleColumns;
    platform::driver::RecordingCanvas canvas(800, 40);
    blocks::PaintBlockRow(canvas.canvas(), c.block, 0, false);
    // The two bytes are the "»" in UTF-8.
    EXPECT_EQ(!canvas.Containing("\xC2\xBB").empty(), c.more) << c.block << " " << c.visibleColumns;
  }
}

// Painting must work from a reading of the record and not tidy it up in place: a changed mark
// would alter the user's data just by showing it.
TEST_F(BlocksWindowTest, PaintingARowLeavesTheBlocksAsTheyAre) {
  BuildSchool();
  ASSERT_TRUE(Open());
  // A first entry marked S, as a damaged file could bring it.
  std::uint8_t* teacher = model::BlockRecordAt(1) + 3 * model::kWordBytes;
  // The teacher is the fourth word of the record, after the header, the room and the subject. Only
  // the mark is added; the teacher's number stays.
  model::SetWordAt(teacher, 0, model::WordAt(teacher, 0) | fixtures::kS);
  // Cleared after the edit above, so a flag found later can only come from the painting.
  model::Model().modifiedFlags = 0;
  const std::vector<std::uint8_t> before(model::BlockRecordAt(1), model::BlockRecordAt(1) + 16);
  platform::driver::RecordingCanvas canvas(800, 40);
  blocks::PaintBlockRow(canvas.canvas(), 1, 0, true);
  blocks::PaintBlockRow(canvas.canvas(), 1, 0, false);
  EXPECT_EQ(std::vector<std::uint8_t>(model::BlockRecordAt(1), model::BlockRecordAt(1) + 16), before);
  EXPECT_EQ(model::Model().modifiedFlags, 0);
}

// Widths from 11 * c / 2 to 12 * c and heights from f + 1 to 2 * (f + 1) are kept, bounds
// included; others fall back to 6 * c and 3 * (f + 1) / 2. With c = 8 and f = 15 that is 44 to 96,
// else 48, and 16 to 32, else 24.
TEST_F(BlocksWindowTest, CellSizesOutsideTheirBoundsTakeTheirDefaults) {
  const int c = C();
  const int f = F();
  struct Case {
    int width, height, expectedWidth, expectedHeight;
  };
  // Just below the lower bounds, on them, on the upper bounds, and just above these. The products
  // are divided as integers in the same order as the expected values, so an odd character width
  // rounds alike on both sides.
  const Case cases[] = {
      {11 * c / 2 - 1, f, 6 * c, 3 * (f + 1) / 2},
      {11 * c / 2, f + 1, 11 * c / 2, f + 1},
      {12 * c, 2 * (f + 1), 12 * c, 2 * (f + 1)},
      {12 * c + 1, 2 * (f + 1) + 1, 6 * c, 3 * (f + 1) / 2},
  };
  for (const Case& k : cases) {
    services::pref::SetInt16(blocks::pref::kColumnWidth, k.width);
    services::pref::SetInt16(blocks::pref::kRowHeight, k.height);
    blocks::ValidateBlockCellSize();
    EXPECT_EQ(blocks::BlocksWindow().view.columnWidth, k.expectedWidth) << k.width;
    EXPECT_EQ(blocks::BlocksWindow().view.rowHeight, k.expectedHeight) << k.height;
  }
}

// Switching the levels off and on again does not restore the old width. With c = 8 the cell goes
// from 96 to 96 - 44 = 52, and then to 88, not back to 96.
TEST_F(BlocksWindowTest, PaintLevelsOffFromTheWidestCellTakesHalfElevenCharactersAway) {
  BuildSchool();
  const int c = C();
  // The preferences are written before opening, so the window starts with the levels on and the
  // widest cell that is accepted.
  services::pref::SetInt16(blocks::pref::kColumnWidth, 12 * c);
  services::pref::SetByte(blocks::pref::kBlockOptions, blocks::kLevelsBit);
  ASSERT_TRUE(Open());
  EXPECT_TRUE(Checked(1357));
  Command(1357);
  EXPECT_FALSE(Checked(1357));
  EXPECT_EQ(services::pref::Int16(blocks::pref::kColumnWidth), 12 * c - 11 * c / 2);
  Command(1357);
  EXPECT_EQ(services::pref::Int16(blocks::pref::kColumnWidth), 11 * c);
}

// Positions from 5 * c to width - 5 * c are kept, both ends included. In a client area 1000 wide
// with c = 8, 40 and 960 stay, while 39 and 961 go to 750.
TEST_F(BlocksWindowTest, TheSplitterStaysFiveCharactersFromEitherEdgeElseGoesToThreeQuarters) {
  BuildSchool();
  services::pref::SetByte(blocks::pref::kSideList, 4);
  ASSERT_TRUE(Open());
  blocks::BlocksWindowState& w = blocks::BlocksWindow();
  const int width = platform::ClientRect(w.window).Width();
  // The margin is measured in the bold font's character width, not in the list's, and is held to
  // at least 1.
  const int c = std::max(services::ShellState().fonts.boldCharWidth, 1);
  struct Case {
    int x, expected;
  };
  const Case cases[] = {{5 * c - 1, width * 3 / 4}, {5 * c, 5 * c}, {width - 5 * c, width - 5 * c},
                        {width - 5 * c + 1, width * 3 / 4}};
  for (const Case& k : cases) {
    // The position is set directly and the layout run at once, so the bound is tested without a
    // drag.
    w.splitterX = k.x;
    blocks::RelayoutBlocksWindow();
    EXPECT_EQ(w.splitterX, k.expected) << k.x;
  }
}

// The move places the bar, and the release ends the drag; by then the position stands both in the
// window's state and in the preferences, where the next opening finds it.
TEST_F(BlocksWindowTest, DraggingTheSplitterMovesTheSideListsEdge) {
  BuildSchool();
  services::pref::SetByte(blocks::pref::kSideList, 1);
  ASSERT_TRUE(Open());
  blocks::BlocksWindowState& w = blocks::BlocksWindow();
  const int width = platform::ClientRect(w.window).Width();
  services::ShellState().draggedBar = blocks::kSplitterId;  // as a press on the bar leaves it
  platform::CaptureMouse(w.window);
  platform::Message move;
  move.id = platform::Msg::MouseMove;
  // The button has to be reported as held, as it would be in a real drag.
  move.modifiers = platform::mod::kLeftButton;
  move.point = {width / 2, 200};
  platform::SendMsg(w.window, move);
  platform::Message release;
  release.id = platform::Msg::LeftButtonUp;
  release.point = {width / 2, 200};
  platform::SendMsg(w.window, release);
  EXPECT_EQ(services::ShellState().draggedBar, 0);
  EXPECT_EQ(w.splitterX, width / 2);
  EXPECT_EQ(services::pref::Int16(blocks::pref::kSplitter), width / 2);
  // Both edges are taken from window rectangles, so their difference does not depend on where the
  // main window stands. The side list begins where the splitter bar ends.
  EXPECT_EQ(platform::WindowRect(w.sideList).left - platform::WindowRect(w.pane).left, width / 2 + blocks::kSplitterWidth);
}

// A stored kind out of range leaves the window without a side list, kind -1, instead of picking
// another kind.
TEST_F(BlocksWindowTest, ASideListKindAboveFourIsResetAtOpening) {
  BuildSchool();
  services::pref::SetByte(blocks::pref::kSideList, 5);
  ASSERT_TRUE(Open());
  EXPECT_EQ(blocks::SideListKind(), -1);
  EXPECT_FALSE(platform::WindowVisible(blocks::BlocksWindow().sideList));
}

// Choosing the kind already shown hides the list, while choosing another kind switches to it
// directly, without hiding first. The check mark, the kind and the window's visibility must change
// together.
TEST_F(BlocksWindowTest, TheSideListShowsAKindOrHidesWhenChosenAgainWithTheSessionsOfEachElement) {
  BuildSchool();
  ASSERT_TRUE(Open());
  const blocks::BlocksWindowState& w = blocks::BlocksWindow();
  EXPECT_FALSE(Greyed(14862));
  EXPECT_FALSE(Greyed(1316));
  Command(14862);  // Ctrl+Alt+P
  EXPECT_EQ(blocks::SideListKind(), model::kTeachers);
  EXPECT_TRUE(Checked(14862));
  EXPECT_TRUE(platform::WindowVisible(w.sideList));
  EXPECT_EQ(platform::ListCount(w.sideList), model::ElementCount(model::kCountTeachers));
  Command(14862);
  EXPECT_EQ(blocks::SideListKind(), -1);
  EXPECT_FALSE(Checked(14862));
  EXPECT_FALSE(platform::WindowVisible(w.sideList));
  Command(2574);  // Ctrl+Alt+A
  EXPECT_EQ(blocks::SideListKind(), model::kSubjects);
  EXPECT_TRUE(Checked(2574));

  // MAT: 5 sessions in block 1 and 5 in block 4; MUS: 2 in block 2 and 2 in block 3.
  ASSERT_GT(static_cast<int>(w.sideTotals.size()), s_.mus);
  // Totals are indexed by element number. MUS adds 2 in block 2 although that block's header says
  // 3, since the subject has only two sessions: 2 + 2 = 4.
  EXPECT_EQ(w.sideTotals[static_cast<std::size_t>(s_.mat)][0], 10);
  EXPECT_EQ(w.sideTotals[static_cast<std::size_t>(s_.mus)][0], 4);
  platform::driver::RecordingCanvas canvas(300, 40);
  platform::DrawItemInfo item;
  item.controlId = blocks::kSideListId;
  item.control = w.sideList;
  // Rows of the list follow the model's order for the kind, so the element's number has to be
  // turned into a position. The draw message is built by hand to record what a single row paints.
  item.item = model::OrderPositionOf(model::kSubjects, s_.mus);
  item.action = 1;
  item.rect = {0, 0, 200, 20};
  item.canvas = &canvas.canvas();
  platform::Message draw;
  draw.id = platform::Msg::DrawItem;
  draw.drawItem = &item;
  platform::SendMsg(w.window, draw);
  // The code "MUS" has no digit in it, so a "4" among the painted texts is the total.
  EXPECT_FALSE(canvas.Containing("4").empty());

  // The totals follow a change of the blocks: ANA takes LUI's MUS of block 3.
  Command(14862);
  // Reads the total anew at each call. The lambda keeps a reference to the window's state, because
  // the totals are recomputed there after an edit.
  const auto sessions = [&w](int teacher) { return w.sideTotals[static_cast<std::size_t>(teacher)][0]; };
  const int ana = sessions(s_.ana);
  const int lui = sessions(s_.lui);
  CursorAt(3, blocks::kFieldTeacher);
  blocks::EditFromSideList(model::kTeachers, s_.ana);
  ASSERT_EQ(BlockEntries(3)[0].teacher, s_.ana);
  platform::DispatchPending();
  // Only differences are checked: MUS has 2 sessions in block 3, and these pass from LUI to ANA.
  // The column of totals must still add up the same.
  EXPECT_EQ(sessions(s_.ana), ana + 2);
  EXPECT_EQ(sessions(s_.lui), lui - 2);
}

// The tip carries the same 4 that the side list counts for MUS, 2 sessions in block 2 and 2 in
// block 3.
TEST_F(BlocksWindowTest, ARightClickOnTheSideListShowsTheElementsTipWithItsUses) {
  BuildSchool();
  ASSERT_TRUE(Open());
  Command(2574);  // the subjects beside the list
  const platform::WindowHandle list = blocks::BlocksWindow().sideList;
  // The click is aimed two pixels inside the row, found through the list's order and not through
  // the subject's number.
  const platform::Rect item = platform::ListItemRect(list, model::OrderPositionOf(model::kSubjects, s_.mus));
  const platform::Point at{item.left + 2, item.top + 2};
  const std::string tip = TipWhileHeld([&] { platform::driver::QueueMouseDown(list, at, platform::driver::Button::Right); },
                                       [&] { platform::driver::QueueMouseUp(list, at, platform::driver::Button::Right); });
  EXPECT_EQ(tip, ui::InfoTipText(model::kSubjects, s_.mus, 4)) << "with its uses in the blocks";
}

// The same cell answers in two ways: Insert gives the fixed explanation, and Ctrl with the right
// button gives the figures of block 2. Both tips last while the key or button is down, hence the
// held presses.
TEST_F(BlocksWindowTest, InsertOnAHeaderCellExplainsTheCommonDaysWhereTheRightButtonShowsThem) {
  BuildSchool();
  ASSERT_TRUE(Open());
  // Entry 0 must be named here, as the header belongs to no entry and CursorAt compares the entry
  // too.
  CursorAt(2, blocks::kFieldHeader, 0);
  const blocks::BlocksWindowState& w = blocks::BlocksWindow();
  EXPECT_EQ(TipWhileHeld([&] { platform::driver::QueueKeyDown(w.window, platform::key::kInsert); },
                         [&] { platform::driver::QueueKeyUp(w.window, platform::key::kInsert); }),
            "Número de días comunes, empezando por\nla izquierda, de las asignaturas del bloque:");
  // CursorAt has scrolled the view to its first column, so column 0 of the cursor's row is the
  // header just chosen.
  const platform::Point corner = ui::ListCellCorner(w.view, 0, w.view.cursorRow);
  const platform::Point header{corner.x + 2, corner.y + 2};
  const unsigned ctrl = platform::mod::kControl;
  EXPECT_EQ(TipWhileHeld([&] { platform::driver::QueueMouseDown(w.pane, header, platform::driver::Button::Right, ctrl); },
                         [&] { platform::driver::QueueMouseUp(w.pane, header, platform::driver::Button::Right, ctrl); }),
            ui::BlockCommonDaysTipText(model::BlockRecordAt(2)));
}

// The tip shown while Ctrl and the right button are held keeps that click's
// menu away, not the next one's: the held tip takes its button's release (so
// no menu message follows it) and hides on it.
TEST_F(BlocksWindowTest, TheRightClickAfterAHeldCellTipOpensTheContextMenu) {
  BuildSchool();
  // The bit is added to the stored byte, leaving the other context menu settings as they were.
  services::pref::SetByte(blocks::pref::kContextMenus,
                          services::pref::Byte(blocks::pref::kContextMenus) | blocks::kContextMenusBit);
  ASSERT_TRUE(Open());
  CursorAt(2, blocks::kFieldHeader, 0);
  const blocks::BlocksWindowState& w = blocks::BlocksWindow();
  const platform::Point corner = ui::ListCellCorner(w.view, 0, w.view.cursorRow);
  const platform::Point header{corner.x + 2, corner.y + 2};
  platform::driver::MouseDown(w.pane, header, platform::driver::Button::Right, platform::mod::kControl);
  ASSERT_NE(ui::HoverTipShown(), "");
  // Stands in for the hiding that the button's release brings; no release message is sent, so no
  // menu belongs to the first click.
  ui::HideHoverTip();

  // Forgets the menus shown so far, so the count below is that of the second click alone.
  platform::driver::ClearShownPopupMenus();
  platform::driver::ScriptPopupMenuChoices({0});
  platform::driver::Click(w.pane, header, platform::driver::Button::Right);
  platform::DispatchPending();
  EXPECT_EQ(platform::driver::ShownPopupMenus().size(), 1U);
}

// NUE has 2 + 2 + 2 + 2 + 1 = 9 weekly sessions, DIE 10 and MAT 5, so against the value 9 the
// first two match and MAT does not. A negation would take NUE out of the listed blocks, but its
// cell is still coloured, since the criterion names it.
TEST_F(BlocksWindowTest, CellsNamedByACriterionAreHighlightedEvenUnderANegation) {
  BuildSchool();
  const int nine = fixtures::AddSubject("NUE", {2, 2, 2, 2, 1});
  const int ten = fixtures::AddSubject("DIE", {2, 2, 2, 2, 2});
  std::uint8_t* state = model::ActiveSelectionState().data();
  model::ResetSelectionState(state);
  state[model::kCriterionCodesOffset] = 6;  // "HSem: " 9: nine or more weekly sessions
  model::SetCriterionValue(state, 0, 9);
  platform::driver::RecordingCanvas canvas(100, 20);
  const platform::Rect cell{0, 0, 50, 20};
  const int setting = ui::kCriteriaHighlightBit;
  struct Case {
    int subject;
    bool negated;
    bool highlighted;
  };
  const Case cases[] = {{nine, false, true}, {ten, false, true}, {s_.mat, false, false}, {nine, true, true}};
  for (const Case& c : cases) {
    // The mask is rewritten on each pass, so the negation of one case does not reach the next.
    state[model::kNegationMaskOffset] = c.negated ? 0x81 : 0;
    const int colour =
        ui::HighlightCellByCriteria(setting, model::kSubjects, c.subject, nullptr, canvas.canvas(), cell, 4, 1, state, 0);
    // A colour of 0 or more means the cell was highlighted; -1 means it keeps its usual look.
    EXPECT_EQ(colour >= 0, c.highlighted) << c.subject;
  }
  // With the setting's bit off even a matching subject stays plain.
  EXPECT_EQ(ui::HighlightCellByCriteria(0, model::kSubjects, nine, nullptr, canvas.canvas(), cell, 4, 1, state, 0), -1);
}

// The fix marks sit on the entry's subject word, yet it is the teacher's cell that lights up. The
// value 0 asks for an entry without marks, 1 for the mark 0x2000 and 2 for 0x8000; a mark that
// differs from the one asked for gives no highlight.
TEST_F(BlocksWindowTest, TeacherCellsCarryingTheFixMarkOfTheCriterionAreHighlighted) {
  BuildSchool();
  std::uint8_t* state = model::ActiveSelectionState().data();
  model::ResetSelectionState(state);
  state[model::kCriterionCodesOffset] = 7;  // "Fijos: "
  // Points into the live record of block 1, past its header word, so the marks set below are seen
  // by the highlight.
  std::uint8_t* entry = model::BlockRecordAt(1) + model::kWordBytes;  // MAT ANA A1, no marks
  platform::driver::RecordingCanvas canvas(100, 20);
  const platform::Rect cell{0, 0, 50, 20};
  struct Case {
    int subjectMarks;
    int value;
    bool highlighted;
  };
  const Case cases[] = {{0, 0, true}, {0, 1, false}, {0x2000, 1, true}, {0x2000, 0, false}, {0x8000, 2, true}};
  for (const Case& c : cases) {
    // The low 13 bits hold the subject's number and are kept; the three bits above them are
    // replaced, so no mark is left over from the case before.
    model::SetWordAt(entry, 1, (model::WordAt(entry, 1) & 0x1FFF) | c.subjectMarks);
    model::SetCriterionValue(state, 0, c.value);
    const int colour = ui::HighlightCellByCriteria(ui::kCriteriaHighlightBit, model::kTeachers, s_.ana, entry,
                                                   canvas.canvas(), cell, 4, 1, state, 0);
    EXPECT_EQ(colour >= 0, c.highlighted) << c.subjectMarks << " " << c.value;
  }
}

// The field shows teachers and groups, first those the cursor has passed and then those of the
// whole block. On the header it is 0-0/1-1, past the teacher 1-0/1-1, and past the group 1-1/1-1.
TEST_F(BlocksWindowTest, TheCountsOfTheCursorBlockCountATeacherAndAGroupOfTheSameNumber) {
  BuildSchool();
  // ANA and 2A must share a number for this test to mean anything: a count of distinct numbers
  // that ignored the kind would take the two for one.
  ASSERT_EQ(s_.ana, s_.g2a);  // block 4: MAT ANA A2 2A
  ASSERT_TRUE(Open());
  struct Case {
    int column;
    std::string counts;
  };
  const Case cases[] = {{0, "0-0/1-1"}, {3, "1-0/1-1"}, {5, "1-1/1-1"}};
  for (const Case& c : cases) {
    // Rows count from 0, so row 3 is block 4, the last one listed.
    blocks::MoveBlockCursorToCell(c.column, 3);
    EXPECT_EQ(blocks::BlockStatusFieldText(17), c.counts) << c.column;
  }
  EXPECT_EQ(blocks::BlockStatusFieldText(14), "4");
  EXPECT_EQ(blocks::BlockStatusFieldText(15), "4");
  EXPECT_EQ(blocks::BlockStatusFieldText(16), "4");
  // The model's own cursor moves along with the window's and holds the row, 3, not the block's
  // number, 4.
  EXPECT_EQ(model::ListCursorOf(model::kCountBlocks), 3);
}

// The status fields are refreshed by painting the list, so a command that changes the cursor's
// block needs only to repaint it.
TEST_F(BlocksWindowTest, PaintingTheListRewritesTheCursorBlocksFields) {
  BuildSchool();
  ASSERT_TRUE(Open());
  CursorAt(1, blocks::kFieldSubject);
  // The twelfth character is the place of the R mark. It is checked to be blank first, so the
  // later R can only come from the command.
  ASSERT_EQ(blocks::BlockStatusFieldText(18)[11], ' ');
  // Ctrl+R puts the R mark on the cursor's block and repaints the list.
  Command(2607);
  // Paints at once; otherwise the field could be read before the list is drawn again.
  platform::RepaintNow(blocks::BlocksWindow().pane);
  EXPECT_EQ(blocks::BlockStatusFieldText(18)[11], 'R');
}

// "Buscar..." (F2) while the side list has the keyboard finds the element
// there by its text, not in the blocks.
TEST_F(BlocksWindowTest, SearchingWithTheSideListFocusedFindsTheElementThere) {
  BuildSchool();
  ASSERT_TRUE(Open());
  Command(2574);  // the subjects beside the list
  const platform::WindowHandle list = blocks::BlocksWindow().sideList;
  platform::GiveFocus(list);
  platform::DispatchPending();
  ASSERT_TRUE(blocks::SideListHasFocus());
  // The answer is scripted before the command is sent, because the dialog runs inside the command.
  platform::driver::OnDialog("BuscarCad", [](platform::driver::DialogDriver& d) {
    d.Type(101, "MUS");
    d.Click(1);
  });
  Command(1791);
  // The list is compared by position in the model's order, while the status field shows the
  // description of the element found.
  EXPECT_EQ(platform::ListCurrent(list), model::OrderPositionOf(model::kSubjects, s_.mus));
  EXPECT_EQ(blocks::BlockStatusFieldText(blocks::kElementField), ui::ElementDescription(model::kSubjects, s_.mus));
  // Another dialog opening here, such as one for searching the blocks, would have no script and be
  // recorded.
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty()) << "no search of the blocks";
}

}  // namespace
}  // namespace blockstest
