// The distribution window on the small school of three departments: its
// opening and lists, the painting of the rows, the view options, the layout
// and its bars, closing and undoing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "departments/distribution_parts.h"
#include "distribution_school.h"
#include "model/model.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "platform/testing/recording_canvas.h"
#include "platform/testing/screen_capture.h"
#include "platform/window.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "services/window_positions.h"
#include "ui/notifications.h"

namespace departmentstest {
namespace {

using departments::kDepartmentGrid;
using departments::kForeignList;
using departments::kNoDepartmentGrid;
using departments::kPickList;
using departments::kTeacherGrid;
using model::MakeOwnerWord;

// Looks for the piece inside a painted text, not for a whole text, so "9" is also met by "19". No
// painted texts give false.
bool Has(const std::vector<std::string>& texts, const std::string& piece) {
  return std::any_of(texts.begin(), texts.end(), [&](const std::string& t) { return t.find(piece) != std::string::npos; });
}

// The brackets show in a failure message where one painted text ends and the next begins: "MAT"
// and "9" come out as [MAT][9].
std::string Joined(const std::vector<std::string>& texts) {
  std::string all;
  for (const std::string& t : texts) all += "[" + t + "]";
  return all;
}

// Before a department is chosen, the pick list, the no-department grid and the foreign list have
// rows, while the department and teacher grids are empty.
TEST_F(DistributionWindowTest, OpensWithThePickListAndNoChosenDepartment) {
  ASSERT_TRUE(Open());
  EXPECT_EQ(platform::WindowTitle(departments::DistributionWindowHandle()), "Reparto de asignaturas por departamentos");
  platform::driver::RecordingCanvas header(400, 40);
  departments::PaintDistributionHeader(header.canvas());
  EXPECT_EQ(header.Containing("Depto:Horas-Sobran").size(), 1u);
  // The keys are department numbers. 63 stands last and its row, index 3, is the one that paints
  // "Total".
  EXPECT_EQ(Keys(kPickList), (std::vector<int>{0, 1, 2, 63}));
  // Maths: 13 hours against the 18 Ana states; science: 3 hours and nobody.
  const std::vector<std::string> maths = PaintRow(kPickList, 0);
  EXPECT_TRUE(Has(maths, "MAT  :") && Has(maths, "13") && Has(maths, "-5")) << Joined(maths);
  const std::vector<std::string> science = PaintRow(kPickList, 2);
  // The difference is painted with its sign: 3 hours less nothing stated is +3, as 13 less 18 is
  // -5 for maths.
  EXPECT_TRUE(Has(science, "CIE  :") && Has(science, "+3")) << Joined(science);
  const std::vector<std::string> total = PaintRow(kPickList, 3);
  EXPECT_TRUE(Has(total, "Total") && Has(total, "0")) << Joined(total);
  EXPECT_TRUE(Keys(kDepartmentGrid).empty());
  EXPECT_TRUE(Keys(kTeacherGrid).empty());
  // A heading's key is 600 plus the department and a total's is 700 plus the department, so 663
  // and 763 enclose department 63. 512 is the row of level 0.
  EXPECT_EQ(Keys(kNoDepartmentGrid), (std::vector<int>{663, 512, 763}));
  // The foreign list holds subject numbers between two fixed keys, 4096 and 4097, so its first
  // subject stands in row 1 and not in row 0.
  EXPECT_EQ(Keys(kForeignList), (std::vector<int>{4096, s_.maths, s_.option, 4097}));
}

TEST_F(DistributionWindowTest, ChoosingADepartmentFillsTheGridsAndPaintsCopiesHoursAndNotes) {
  ASSERT_TRUE(Open());
  ChooseDepartment(0);
  // Department 0 has the heading 600, two level rows (512 + 0 and 512 + 1) and the total 700.
  EXPECT_EQ(Keys(kDepartmentGrid), (std::vector<int>{600, 512, 513, 700}));
  // Teacher rows use the teacher's own number as the key. They stand between the department's
  // heading, 600, and the teachers' total, 800.
  EXPECT_EQ(Keys(kTeacherGrid), (std::vector<int>{600, s_.ana, s_.luis, 800}));
  // The chosen departments are kept in the model as a bit set, so department 0 alone is bit 0, the
  // value 1.
  EXPECT_EQ(model::DepartmentSet(model::kChosenDepartmentsOffset), 1u);
  const std::vector<std::string> heading = PaintRow(kDepartmentGrid, 0);
  EXPECT_TRUE(Has(heading, " 1) MAT  :") && Has(heading, "*") && Has(heading, "Matematicas")) << Joined(heading);
  // Level 0 of maths: three copies of MAT, one without teacher: 9 hours, 3 free.
  const std::vector<std::string> level = PaintRow(kDepartmentGrid, 1);
  EXPECT_TRUE(Has(level, "MAT") && Has(level, "9") && Has(level, "3") && Has(level, "1")) << Joined(level);
  // Ana's two equal copies are one cell with the count 2 and her note mark.
  const std::vector<std::string> ana = PaintRow(kTeacherGrid, 1);
  EXPECT_TRUE(Has(ana, "ANA") && Has(ana, "18") && Has(ana, "6") && Has(ana, "*2")) << Joined(ana);
  // rfind from position 0 tests whether a text begins with MAT. Exactly one such text shows that
  // the two equal copies were merged and not painted side by side.
  EXPECT_EQ(std::count_if(ana.begin(), ana.end(), [](const std::string& t) { return t.rfind("MAT", 0) == 0; }), 1);
  const std::vector<std::string> total = PaintRow(kDepartmentGrid, 3);
  // The 13 hours are those the pick list shows for maths, so the two lists have to agree.
  EXPECT_TRUE(Has(total, "Total") && Has(total, "13") && Has(total, "(Horas - Sin asignar a prof.)")) << Joined(total);
  const std::vector<std::string> teachers = PaintRow(kTeacherGrid, 3);
  EXPECT_TRUE(Has(teachers, "(Horas - Asignadas)") && Has(teachers, "18") && Has(teachers, "6")) << Joined(teachers);
}

// Sends the draw message by hand onto a recording canvas, because this test needs the colour of
// each text and PaintRow gives back the texts alone.
TEST_F(DistributionWindowTest, ALevelRowWhoseCopiesAllHaveTeachersShowsGreyCellsAndNoFreeHours) {
  // The single pair gives the language copy to Eva, so the level row has 2 hours and 0 without
  // teacher.
  SetPairs({{MakeOwnerWord(s_.eva, 1), s_.language}});
  ASSERT_TRUE(Open());
  ChooseDepartment(1);
  platform::driver::RecordingCanvas canvas(900, departments::ListRowHeight(kDepartmentGrid));
  platform::DrawItemInfo item;
  item.controlId = kDepartmentGrid;
  item.control = List(kDepartmentGrid);
  item.item = RowOf(kDepartmentGrid, 512);
  item.action = platform::itemaction::kDrawEntire;
  item.rect = {0, 0, 900, departments::ListRowHeight(kDepartmentGrid)};
  // The draw item and the message hold pointers, so the canvas and the item have to live until
  // SendMsg has returned.
  item.canvas = &canvas.canvas();
  platform::Message m;
  m.id = platform::Msg::DrawItem;
  m.drawItem = &item;
  platform::SendMsg(departments::DistributionWindowHandle(), m);
  const platform::ColourRef grey = platform::SystemColour(platform::SysColour::GreyText);
  const auto cell = canvas.Containing("LEN");
  ASSERT_EQ(cell.size(), 1u);
  EXPECT_EQ(cell[0].textColour, grey);
  // The header's totals: 2 hours, 0 of them without teacher; the cell's free count is grey.
  std::vector<platform::driver::DrawnText> zeros = canvas.Containing("0");
  // One zero comes from the row header's total and one from the cell. With fewer than two, the
  // last text could be the header's zero, and its colour would say nothing about the cell.
  ASSERT_GE(zeros.size(), 2u);
  EXPECT_EQ(zeros.back().textColour, grey);
}

TEST_F(DistributionWindowTest, ASubjectInFourDepartmentsShowsFourForeignCellsAndMoreThanFitEndInAMark) {
  // Four pairs without a teacher put maths in departments 0, 1, 2 and 63. The last one is painted
  // with the code "SinDP:".
  SetPairs({{MakeOwnerWord(0, 0), s_.maths}, {MakeOwnerWord(0, 1), s_.maths}, {MakeOwnerWord(0, 2), s_.maths},
            {MakeOwnerWord(0, 63), s_.maths}});
  ASSERT_TRUE(Open());
  const int row = RowOf(kForeignList, s_.maths);
  ASSERT_GE(row, 0);
  // The column count is written straight into the view, so the result does not depend on the
  // window's width. Four cells in four columns fit exactly and need no mark.
  departments::DistributionWindow().views[departments::kGrid30].visibleColumns = 4;
  const std::vector<std::string> four = PaintRow(kForeignList, row);
  for (const char* code : {"MAT  :", "LEN  :", "CIE  :", "SinDP:"}) EXPECT_TRUE(Has(four, code)) << code << Joined(four);
  EXPECT_FALSE(Has(four, "\u00bb"));
  // With one column fewer the fourth department is left out, and the mark tells the user that
  // there are more.
  departments::DistributionWindow().views[departments::kGrid30].visibleColumns = 3;
  const std::vector<std::string> three = PaintRow(kForeignList, row);
  EXPECT_FALSE(Has(three, "SinDP:"));
  EXPECT_TRUE(Has(three, "\u00bb")) << Joined(three);
}

// A subject that involves the highlighted department shows its hours
// without teacher on the highlight colour.
TEST_F(DistributionWindowTest, TheFreeHoursOfAnInvolvedSubjectStandOnTheHighlight) {
  ASSERT_TRUE(Open());
  // The script has to be registered before the command is sent, because the dialog opens and is
  // answered while Command runs.
  platform::driver::OnDialog("ElijaDepar", [](platform::driver::DialogDriver& d) {
    d.ClickRow(200, 1);
    d.Click(112);
    d.Click(110);
  });
  Command(2580);
  ASSERT_EQ(RowOf(kForeignList, s_.maths), 1) << "the involved subject comes first";
  // The selection is moved to row 0 so that the highlight colour found in the maths row cannot
  // come from the row being selected.
  SelectRow(kForeignList, 0);
  const platform::Rect maths = platform::ListItemRect(List(kForeignList), 1);
  const platform::driver::ScreenCapture shown = platform::driver::CaptureContents(List(kForeignList));
  // The point lies 15 and a half average characters plus 2 pixels from the left, which is 31 * 8 /
  // 2 + 2 = 126 for a width of 8. It is one pixel under the row's top, to meet the background and
  // not a digit.
  const platform::Point freeHours{31 * departments::CharWidth() / 2 + 2, maths.top + 1};
  EXPECT_EQ(shown.At(freeHours), platform::SystemColour(platform::SysColour::Highlight));
}

// The same command switches the combined view on and off, so the test goes through both directions
// and expects the teacher grid to be refilled on the way back.
TEST_F(DistributionWindowTest, TheCombinedViewMovesTheTeachersUnderTheSubjects) {
  ASSERT_TRUE(Open());
  ChooseDepartment(0);
  Command(2506);
  EXPECT_TRUE(services::pref::AnyBit(departments::kPrefCombinedBits, departments::kCombinedViewBit));
  // The teacher rows follow the department's total 700 directly. Their own heading 600 is not
  // repeated, but their total 800 is kept.
  EXPECT_EQ(Keys(kDepartmentGrid), (std::vector<int>{600, 512, 513, 700, s_.ana, s_.luis, 800}));
  EXPECT_TRUE(Keys(kTeacherGrid).empty());
  // Besides the grid, the controls that belong to it have to go: the neighbour with the next id,
  // the bar beside it, and the note box with its caption.
  for (int id : {kTeacherGrid, kTeacherGrid + 1, departments::kUpperRightBar, departments::kTeacherNotes,
                 departments::kTeacherNotesCaption}) {
    EXPECT_FALSE(platform::WindowVisible(List(id))) << id;
  }
  EXPECT_TRUE(Greyed(2542));
  Command(2506);
  EXPECT_TRUE(platform::WindowVisible(List(kTeacherGrid)));
  EXPECT_EQ(Keys(kTeacherGrid), (std::vector<int>{600, s_.ana, s_.luis, 800}));
}

TEST_F(DistributionWindowTest, BarsThatDoNotFitAreResetAndANarrowWindowIsLaidOutWide) {
  // Both positions are stored before Open, because the bars are read from the preferences and
  // checked at opening.
  services::pref::SetInt16(departments::kPrefBars, 3);           // horizontal bar far too high
  services::pref::SetInt16(departments::kPrefBars + 6, 30000);   // upper-left bar far outside
  ASSERT_TRUE(Open());
  const platform::WindowHandle w = departments::DistributionWindowHandle();
  const int cw = departments::CharWidth();
  // A reference and not a copy, so the last check reads the position that the resize has set.
  const auto& bars = departments::DistributionWindow().bars;
  // The bars are measured against the client area without the status line. For 600 remaining
  // pixels the horizontal bar is reset to 400.
  const int height = platform::ClientRect(w).Height() - departments::DistributionWindow().statusHeight;
  EXPECT_EQ(bars[departments::kBarHorizontal], 2 * height / 3);
  EXPECT_EQ(bars[departments::kBarUpperLeft], 16 * cw);
  // The corrected positions are also written back to the preferences, so the bad values do not
  // return at the next opening.
  EXPECT_EQ(services::pref::Int16(departments::kPrefBars), bars[departments::kBarHorizontal]);
  EXPECT_EQ(services::pref::Int16(departments::kPrefBars + 6), 16 * cw);
  platform::ResizeWindow(w, {20 * cw, 500});
  // The resize takes effect through pending messages, so they have to be handled before the bar is
  // read.
  platform::DispatchPending();
  const int left = 16 * cw + 4;
  // A window 20 characters wide is laid out as if it had 60. The upper-right bar halves what is
  // left beside the upper-left one: with a width of 8, left is 132 and the bar stands at 132 +
  // (480 - 132) / 2 = 306.
  EXPECT_EQ(bars[departments::kBarUpperRight], left + (60 * cw - left) / 2);
}


// Choosing a department without teachers brings its heading to the top of the
// no-department grid, where such a department is shown.
TEST_F(DistributionWindowTest, ChoosingADepartmentScrollsTheNoDepartmentGridToIt) {
  model::SetDepartmentSet(model::kTeacherlessDepartmentsOffset, 1u << 2);
  ASSERT_TRUE(Open());
  // The heading of department 2, key 602, comes after the three rows of department 63 and so has
  // index 3, the top index expected at the end.
  EXPECT_EQ(Keys(kNoDepartmentGrid), (std::vector<int>{663, 512, 763, 602, 512, 702}));
  // A lower pane only a row or two high, so that the grid can scroll.
  auto& w = departments::DistributionWindow();
  const int height = platform::ClientRect(w.window).Height() - w.statusHeight;
  w.bars[departments::kBarHorizontal] = height - 2 * departments::CharHeight() - 1;
  // Changing the bar's value moves no control by itself. The layout has to run before the grid
  // gets its small height.
  departments::LayoutDistributionWindow();
  ASSERT_EQ(platform::ListTopIndex(List(kNoDepartmentGrid)), 0);
  ChooseDepartment(2);
  EXPECT_EQ(platform::ListTopIndex(List(kNoDepartmentGrid)), 3);
}

// Row heights from the character height + 1 to twice that and column widths
// from 3 to 7 average characters are kept; others get the default sizes.
TEST_F(DistributionWindowTest, ListSizesOutOfRangeAreResetAtOpening) {
  const int ch = departments::CharHeight();
  const int cw = departments::CharWidth();
  struct Case {
    int height, width;
    bool heightKept, widthKept;
  };
  // The first two cases are the lowest and highest sizes that are kept, the other two lie one
  // pixel outside them. With a character height of 15, heights from 16 to 32 are kept and others
  // become 5 * 16 / 4 = 20.
  const Case cases[] = {{ch + 1, 3 * cw, true, true},      {2 * (ch + 1), 7 * cw, true, true},
                        {ch, 3 * cw - 1, false, false},    {2 * (ch + 1) + 1, 7 * cw + 1, false, false}};
  for (const Case& c : cases) {
    services::pref::SetInt16(departments::kPrefListSizes + 2, c.width);  // list 26
    services::pref::SetInt16(departments::kPrefListSizes + 4, c.height);
    ASSERT_TRUE(Open());
    EXPECT_EQ(departments::ListRowHeight(kDepartmentGrid), c.heightKept ? c.height : 5 * (ch + 1) / 4) << c.height;
    EXPECT_EQ(departments::ListColumnWidth(kDepartmentGrid), c.widthKept ? c.width : 5 * cw) << c.width;
    // The sizes are checked at opening, so the window has to be closed before the next case can
    // store its values and open it again.
    Command(1851);
    ASSERT_EQ(departments::DistributionWindowHandle(), platform::kNoWindow);
  }
}
// Two rules of the window's frame: the minimise command sent to it minimises the main window, and
// closing it stores its size.
TEST_F(DistributionWindowTest, ClosingKeepsThePlacementAndMinimisingMinimisesTheProgram) {
  ASSERT_TRUE(Open());
  const platform::WindowHandle w = departments::DistributionWindowHandle();
  platform::Message minimise;
  minimise.id = platform::Msg::SysCommand;
  minimise.sysCommand = platform::SysCommandCode::Minimise;
  platform::SendMsg(w, minimise);
  platform::DispatchPending();
  EXPECT_TRUE(platform::IsMinimised(main_));
  // The program is shown normally again before the resize, so that the size stored at closing is
  // that of a window in its normal state.
  platform::ShowWindowAs(main_, platform::ShowMode::Normal);
  platform::ResizeWindow(w, {900, 640});
  platform::DispatchPending();
  Command(1851);
  EXPECT_EQ(departments::DistributionWindowHandle(), platform::kNoWindow);
  const services::WindowPlacement p = services::ReadWindowPlacement(departments::kDistributionPlacementRecord);
  EXPECT_EQ(p.width, 900);
  EXPECT_EQ(p.height, 640);
}

// Teacher 300 and subject 4000 do not exist, so two of the three pairs go and the count falls to
// 1. The note of owner 450 goes too, yet the user sees one message for everything and not one for
// each loss.
TEST_F(DistributionWindowTest, PairsAndNotesOfMissingElementsAreDroppedWithOneDataError) {
  SetPairs({{MakeOwnerWord(300, 0), s_.maths}, {MakeOwnerWord(0, 0), 4000}, {MakeOwnerWord(0, 0), s_.maths}});
  model::AppendNote(450, model::kTeacherRowNote, "de nadie");
  ASSERT_TRUE(Open());
  const auto& shown = platform::driver::ShownMessageBoxes();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "Error de datos");
  EXPECT_EQ(model::DistributionPairCount(), 1);
  EXPECT_EQ(model::FindNote(450, model::kTeacherRowNote), -1);
}

TEST_F(DistributionWindowTest, DuplicateNotesAreListedBeforeTheyAreRemovedAtOpening) {
  // The heading of maths already has a note from the school. This adds a second one for the same
  // owner and place.
  model::AppendNote(MakeOwnerWord(0, 0), model::kHeadingNote, "otra cabecera");
  std::vector<std::string> rows;
  std::string caption;
  // The lambda fills rows and caption by reference while Open runs. They are tested afterwards, so
  // a dialog that did not appear is noticed as an empty list.
  platform::driver::OnDialog("NotasQuitadas", [&](platform::driver::DialogDriver& d) {
    rows = d.Rows(200);
    caption = d.Text(100);
    d.Click(2);
  });
  ASSERT_TRUE(Open());
  EXPECT_EQ(rows.size(), 1u);
  EXPECT_EQ(caption, "Notas duplicadas que se han borrado");
  // Of the two notes for the heading, the one appended last is kept.
  const int heading = model::FindNote(MakeOwnerWord(0, 0), model::kHeadingNote);
  EXPECT_EQ(model::DecodeNote(heading, false), "otra cabecera");
}

TEST_F(DistributionWindowTest, UndoRestoresThePairsAndNotesAndOpensTheWindowAgain) {
  ASSERT_EQ(model::AllocateUndoBuffers(), 1);
  ASSERT_TRUE(Open());
  // The copy takes 4 bytes for each pair and 2 more after them: 4 * 9 + 2 = 38 bytes for nine
  // pairs. The later comparison thus also covers the bytes that follow the last pair.
  const std::vector<std::uint8_t> pairs(model::TableData(model::kDistributionPairTable),
                                        model::TableData(model::kDistributionPairTable) + 4 * model::DistributionPairCount() + 2);
  const int noteBytes = model::NoteTableLength();
  const std::vector<std::uint8_t> notes(model::TableData(model::kDistributionNoteTable),
                                        model::TableData(model::kDistributionNoteTable) + noteBytes);
  // The snapshot has to come before the two deletions, since it is the state the undo brings back.
  model::TakeUndoSnapshot(217, -1);
  model::DeleteDistributionPair(0);
  model::DeleteNoteAt(0);
  // The undo command reaches the model through this hook. A snapshot number of 0 or more is turned
  // into 0 for success, anything else into -1.
  ui::Notifications().undoChanges = [](platform::WindowHandle) { return model::RestoreUndoSnapshot(0) >= 0 ? 0 : -1; };
  const platform::WindowHandle before = departments::DistributionWindowHandle();
  EXPECT_FALSE(Greyed(9981));
  Command(9981);
  // The hook outlives the test, so it is cleared to keep later tests from running this undo.
  ui::Notifications().undoChanges = nullptr;
  EXPECT_NE(departments::DistributionWindowHandle(), platform::kNoWindow);
  // A different handle proves that the window was closed and created again, not merely repainted.
  EXPECT_NE(departments::DistributionWindowHandle(), before);
  EXPECT_EQ(model::DistributionPairCount(), 9);
  EXPECT_TRUE(std::equal(pairs.begin(), pairs.end(), model::TableData(model::kDistributionPairTable)));
  // The lengths have to agree first, because the comparison below reads as many bytes from the
  // table as the saved copy holds.
  ASSERT_EQ(model::NoteTableLength(), noteBytes);
  EXPECT_TRUE(std::equal(notes.begin(), notes.end(), model::TableData(model::kDistributionNoteTable)));
  model::FreeUndoBuffers();
}

// Going forward, each of the two upper grids is followed by its note box, then come the foreign
// list and the no-department grid. One step back from there leads to the foreign list again.
TEST_F(DistributionWindowTest, TabWalksTheListsAndNoteBoxesInOrder) {
  ASSERT_TRUE(Open());
  ChooseDepartment(0);
  SelectRow(kDepartmentGrid, 1);
  SelectRow(kTeacherGrid, RowOf(kTeacherGrid, s_.ana));
  platform::GiveFocus(List(kPickList));
  std::vector<int> order;
  for (int i = 0; i < 6; ++i) {
    Command(2507);
    order.push_back(platform::WindowId(platform::FocusedWindow()));
  }
  EXPECT_EQ(order, (std::vector<int>{kDepartmentGrid, departments::kDepartmentNotes, kTeacherGrid, departments::kTeacherNotes,
                                     kForeignList, kNoDepartmentGrid}));
  Command(2508);
  EXPECT_EQ(platform::WindowId(platform::FocusedWindow()), kForeignList);
}

// "Agrandar edit de Notas" works on a focused note box while the
// distribution holds copies.
TEST_F(DistributionWindowTest, GrowingTheNoteBoxNeedsCopiesInTheDistribution) {
  ASSERT_TRUE(Open());
  ChooseDepartment(0);
  SelectRow(kDepartmentGrid, 0);
  platform::GiveFocus(List(departments::kDepartmentNotes));
  ASSERT_EQ(platform::WindowId(platform::FocusedWindow()), departments::kDepartmentNotes);
  EXPECT_FALSE(Greyed(2553));
  // The focus stays on the note box and only the pair count changes, so it is the empty
  // distribution that greys the command.
  model::SetDistributionPairCount(0);
  EXPECT_TRUE(Greyed(2553));
}

}  // namespace
}  // namespace departmentstest
