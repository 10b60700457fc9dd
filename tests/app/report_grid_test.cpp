// The report grid in the grid pane of a work window: its scrolling after a
// resize or a search, its layout and header buttons, the move of the
// selected cell, the tip of a cell, the searches over its rows and the cell
// size of the tutorship grids.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/message.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "platform/testing/test_windows.h"
#include "platform/window.h"
#include "reports/reports.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "services/text_search.h"
#include "shell_fixture.h"
#include "tests/fixtures/school_builder.h"
#include "ui/hover_tips.h"

namespace apptest {
namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

// Drives the report grid through a work window and a child pane that writes down the scroll
// messages it gets. A test fills the one shared grid state by hand, calls a grid function and
// reads back that state, the scroll bars or the messages. Keys are element numbers or column
// codes, while first row, cursor and visible counts are positions, so most expectations trace a
// key to a position. The search tests script the answer of the search dialog before they start a
// search.
constexpr int kTutorshipCellWidth = 316;  // preferences, signed 16-bit
constexpr int kTutorshipCellHeight = 318;

struct ScrollMessage {
  platform::Msg id;
  int position;
  bool operator==(const ScrollMessage&) const = default;
};

// The window procedure is a plain function with no way to the fixture object, so the record is a
// function static that SetUp clears.
std::vector<ScrollMessage>& PaneMessages() {
  static std::vector<ScrollMessage> messages;
  return messages;
}

std::intptr_t RecordingGridPane(const platform::Message& m) {
  // Other scroll codes go unrecorded, and a recorded message still goes on to the default
  // procedure.
  if ((m.id == platform::Msg::HScroll || m.id == platform::Msg::VScroll) && m.scrollCode == platform::ScrollCode::ThumbPosition) {
    PaneMessages().push_back({m.id, m.scrollPosition});
  }
  return platform::DefaultProcedure(m);
}

// A work window whose grid pane records the scroll messages it is sent.
class ReportGridTest : public StartedShellTest {
 protected:
  void SetUp() override {
    StartedShellTest::SetUp();
    reports::CurrentReportGrid() = reports::ReportGrid{};
    PaneMessages().clear();
    work_ = platform::driver::CreateTestWindow("VakoReportGridWork", {0, 0, 600, 400});
    if (!platform::WindowClassRegistered("VakoReportGridPane")) {
      platform::WindowClass cls;
      cls.name = "VakoReportGridPane";
      cls.procedure = RecordingGridPane;
      platform::RegisterWindowClass(cls);
    }
    platform::WindowSpec spec;
    spec.className = "VakoReportGridPane";
    spec.style = platform::kStyleChild | platform::kStyleVisible | platform::kStyleHScroll | platform::kStyleVScroll;
    spec.rect = {0, 0, 500, 300};
    spec.parent = work_;
    // SetGridScrollRanges and ScrollGridToKeys take no window, so they depend on the shell's work
    // window and this child id to reach the pane.
    spec.id = reports::kGridPaneId;
    pane_ = platform::CreateAppWindow(spec);
    services::ShellState().workWindow = work_;
  }
  void TearDown() override {
    // The shell's handle is cleared before the window is destroyed, so it never names a dead
    // window. The pane is a child and goes with its parent.
    services::ShellState().workWindow = platform::kNoWindow;
    platform::DestroyAppWindow(work_);
    reports::FreeReportGridTables();
    reports::CurrentReportGrid() = reports::ReportGrid{};
    platform::driver::ClearDialogScripts();
    StartedShellTest::TearDown();
  }

  // Rows keyed 100, 101, ... and columns keyed 0, 1, ...
  static void Keys(int rows, int columns) {
    // Replaces the keys and nothing else, so visible counts and offsets stay until the caller sets
    // them. Keys(10, 8) gives rows 100 to 109, which makes a row's position its key less 100.
    reports::ReportGrid& g = reports::CurrentReportGrid();
    g.rowKeys.clear();
    g.columnKeys.clear();
    for (int i = 0; i < rows; ++i) g.rowKeys.push_back(static_cast<std::int16_t>(100 + i));
    for (int j = 0; j < columns; ++j) g.columnKeys.push_back(static_cast<std::int16_t>(j));
  }
  int BarPosition(platform::ScrollBarKind bar) const { return platform::ScrollBarOf(pane_, bar).position; }
  int BarMaximum(platform::ScrollBarKind bar) const { return platform::ScrollBarOf(pane_, bar).maximum; }

  platform::WindowHandle work_ = platform::kNoWindow;
  platform::WindowHandle pane_ = platform::kNoWindow;
};

constexpr auto kV = platform::ScrollBarKind::Vertical;
constexpr auto kH = platform::ScrollBarKind::Horizontal;
constexpr int kNoKeys = -1;  // a case that only sets the ranges

// With kNoKeys the result and the messages are not looked at, and row and column are the cursor
// after clamping. With keys they are the offsets ScrollGridToKeys hands back.
struct ScrollCase {
  const char* name;
  int rows, columns, visibleRows, visibleColumns;
  int firstRow, firstColumn, cursorRow, cursorColumn;
  int rowKey, columnKey;  // ScrollGridToKeys after the ranges; kNoKeys: none
  // Expected.
  int result;
  int newFirstRow, newFirstColumn, row, column;  // row, column: the cursor or the offsets given
  std::vector<ScrollMessage> messages;
};

// SetGridScrollRanges keeps the selected cell by its absolute position while it clamps the first
// row and column. In TableThatFits first row 2 with cursor 0 becomes first row 0 with cursor 2,
// the same row. With no rows the cursor ends at -1, the value for no selection.
TEST_F(ReportGridTest, ScrollRangesAndScrollingToKeys) {
  using M = platform::Msg;
  // KeyJustBelowTheLastRow: key 106 is position 6 and rows 2 to 5 show, so the first row becomes 6
  // - 4 + 1 = 3 with offset 3, and the pane is told both positions though the column stays at 1.
  // KeyNotThere moves nothing and hands back the cursor's 1 and 2, even though column key 2
  // exists.
  const ScrollCase cases[] = {
      {"TableThatFits", 3, 2, 3, 2, 2, 1, 0, 0, kNoKeys, kNoKeys, 0, 0, 0, 2, 1, {}},
      // 20 rows with row 17 selected shrink to 10: the first row comes back
      // to the range (6) and the cursor to the last row.
      {"RowsShrinkBelowTheFirstRow", 10, 5, 4, 5, 15, 0, 2, 0, kNoKeys, kNoKeys, 0, 6, 0, 3, 0, {}},
      {"NoRows", 0, 5, 1, 5, 4, 0, 2, 0, kNoKeys, kNoKeys, 0, 0, 0, -1, 0, {}},
      {"KeysAlreadyVisible", 10, 8, 4, 3, 2, 1, 0, 0, 104, 2, 0, 2, 1, 2, 1, {}},
      {"KeyJustBelowTheLastRow", 10, 8, 4, 3, 2, 1, 0, 0, 106, 2, 1, 3, 1, 3, 1, {{M::HScroll, 1}, {M::VScroll, 3}}},
      {"KeyLeftOfTheFirstColumn", 10, 8, 4, 3, 2, 5, 0, 0, 103, 1, 1, 2, 1, 1, 0, {{M::HScroll, 1}, {M::VScroll, 2}}},
      // The rows fit: a stale first row is put right without telling the pane.
      {"OnlyTheVerticalRangeZero", 3, 10, 3, 3, 0, 0, 0, 0, kNoKeys, kNoKeys, 0, 0, 0, 0, 0, {}},
      {"KeyNotThere", 10, 8, 4, 3, 2, 1, 1, 2, 999, 2, 0, 2, 1, 1, 2, {}},
  };
  for (const ScrollCase& c : cases) {
    SCOPED_TRACE(c.name);
    Keys(c.rows, c.columns);
    reports::ReportGrid& g = reports::CurrentReportGrid();
    g.visibleRows = c.visibleRows;
    g.visibleColumns = c.visibleColumns;
    g.firstRow = c.firstRow;
    g.firstColumn = c.firstColumn;
    g.cursorRow = c.cursorRow;
    g.cursorColumn = c.cursorColumn;
    platform::SetScrollBar(pane_, kV, {});
    platform::SetScrollBar(pane_, kH, {});
    reports::SetGridScrollRanges();
    // The maximum is the largest first row, not the last row: 10 rows with 4 visible give 6, and a
    // table that fits gives 0 instead of a negative range.
    EXPECT_EQ(BarMaximum(kV), std::max(c.rows - c.visibleRows, 0));
    EXPECT_EQ(BarMaximum(kH), std::max(c.columns - c.visibleColumns, 0));
    if (c.rowKey == kNoKeys) {
      EXPECT_EQ(g.firstRow, c.newFirstRow);
      EXPECT_EQ(g.firstColumn, c.newFirstColumn);
      EXPECT_EQ(g.cursorRow, c.row);
      EXPECT_EQ(g.cursorColumn, c.column);
      EXPECT_EQ(BarPosition(kV), g.firstRow);
      EXPECT_EQ(BarPosition(kH), g.firstColumn);
      continue;
    }
    PaneMessages().clear();
    // No case expects -5, so an output left unwritten shows up as a failure.
    int column = -5;
    int row = -5;
    EXPECT_EQ(reports::ScrollGridToKeys(c.rowKey, c.columnKey, column, row), c.result);
    EXPECT_EQ(g.firstRow, c.newFirstRow);
    EXPECT_EQ(g.firstColumn, c.newFirstColumn);
    EXPECT_EQ(row, c.row);
    EXPECT_EQ(column, c.column);
    EXPECT_EQ(PaneMessages(), c.messages);
  }
}

TEST_F(ReportGridTest, AStaleFirstRowOfRowsThatFitMovesWithoutAVerticalMessage) {
  Keys(3, 10);
  reports::ReportGrid& g = reports::CurrentReportGrid();
  g.visibleRows = 3;
  g.visibleColumns = 3;
  reports::SetGridScrollRanges();
  g.firstRow = 2;  // left from a longer table
  int column = 0;
  int row = 0;
  // Key 100 is position 0, above the stale first row 2, so the grid moves and the result is 1. The
  // vertical range is 3 - 3 = 0, and then no VScroll is sent; the horizontal message goes out
  // although the column was at 0 already.
  EXPECT_EQ(reports::ScrollGridToKeys(100, 0, column, row), 1);
  EXPECT_EQ(g.firstRow, 0);
  EXPECT_EQ(row, 0);
  EXPECT_EQ(PaneMessages(), (std::vector<ScrollMessage>{{platform::Msg::HScroll, 0}}));
}

TEST_F(ReportGridTest, AnElementTwiceInTheRowOrderIsFoundAtItsFirstRow) {
  Keys(10, 3);
  reports::ReportGrid& g = reports::CurrentReportGrid();
  // Key 108 now stands at positions 1 and 8. Position 1 is above first row 5 and becomes the first
  // row with offset 0; position 8 would have given first row 7 and offset 1.
  g.rowKeys[1] = 108;
  g.visibleRows = 2;
  g.visibleColumns = 3;
  g.firstRow = 5;
  reports::SetGridScrollRanges();
  int column = 0;
  int row = 0;
  EXPECT_EQ(reports::ScrollGridToKeys(108, 0, column, row), 1);
  EXPECT_EQ(g.firstRow, 1);
  EXPECT_EQ(row, 0);
}

TEST_F(ReportGridTest, ResetAfterAScrolledSearchStaysAtTheCorner) {
  Keys(30, 20);
  reports::ReportGrid& g = reports::CurrentReportGrid();
  g.visibleRows = 5;
  g.visibleColumns = 4;
  reports::SetGridScrollRanges();
  int column = 0;
  int row = 0;
  // Key 125 is position 25 and column key 15 is position 15, so this scrolls to first row 21 and
  // first column 12, which gives the reset something to undo.
  ASSERT_EQ(reports::ScrollGridToKeys(125, 15, column, row), 1);
  ASSERT_GT(g.firstRow, 0);
  reports::ResetGridScroll();
  reports::SetGridScrollRanges();
  EXPECT_EQ(g.firstRow, 0);
  EXPECT_EQ(g.firstColumn, 0);
  EXPECT_EQ(g.cursorRow, 0);
  EXPECT_EQ(g.cursorColumn, 0);
  EXPECT_EQ(BarPosition(kV), 0);
  EXPECT_EQ(BarPosition(kH), 0);
}

// The teachers' grid laid out in panes of several sizes: the rows and
// columns that fit, at least one of each, and the header buttons over the
// visible shown columns only.
TEST_F(ReportGridTest, LayoutShowsWhatFitsAndItsHeaderButtons) {
  reports::ReportGrid& g = reports::CurrentReportGrid();
  g.kind = model::kTeachers;
  // Header buttons are numbered by column code, so the count covers the whole code list of the
  // kind, while columnKeys picks the four codes in use.
  g.columns = static_cast<int>(reports::ReportColumnCodeList(model::kTeachers).size());
  Keys(12, 0);
  g.columnKeys = {0, 4, 8, 67};  // "?", "!", "N" and the totals
  const int cw = services::ShellState().fonts.boldCharWidth;
  g.leftMargin = 11 * cw;
  g.topMargin = g.cellHeight = 20;
  g.cellWidth = 40;
  std::vector<std::string> texts(static_cast<std::size_t>(g.columns + 1), "x");
  reports::CreateColumnHeaderButtons(pane_, texts);

  struct Case {
    int width, height, rows, columns;
  };
  // A 1 by 1 pane still gets one row and one column. The second pane has 80 pixels beside the
  // margin, two cells of 40, and 100 for rows once 40 are taken off, five of 20. In the last one
  // the keys are the limit.
  for (const Case& c : {Case{1, 1, 1, 1}, Case{11 * cw + 80, 40 + 5 * 20, 5, 2}, Case{2000, 2000, 12, 4}}) {
    SCOPED_TRACE(c.width);
    reports::LayoutReportGrid(c.width, c.height);
    EXPECT_EQ(g.visibleRows, c.rows);
    EXPECT_EQ(g.visibleColumns, c.columns);
  }

  reports::LayoutReportGrid(11 * cw + 80, 200);  // two columns
  int column = 0;
  int row = 0;
  // Code 67 is position 3 of the four keys; with two visible the first column becomes 3 - 2 + 1 =
  // 2, so codes 8 and 67 show.
  reports::ScrollGridToKeys(100, 67, column, row);  // the totals: "N" and the totals shown
  reports::PositionColumnHeaderButtons(pane_);        // as the pane does when it scrolls
  for (int n = 0; n < g.columns; ++n) {
    const platform::WindowHandle button = platform::ChildById(pane_, reports::kFirstHeaderButtonId + n);
    const bool shown = n == 8 || n == 67;
    EXPECT_EQ(platform::WindowVisible(button), shown) << n;
    if (!shown) continue;
    const platform::Rect r = platform::WindowRect(button);
    EXPECT_EQ(platform::ToClient(pane_, {r.left, r.top}).x, g.leftMargin + (n == 8 ? 0 : 40)) << n;
    EXPECT_EQ(r.Width(), 40);
  }
}

TEST_F(ReportGridTest, MovingTheSelectionRepaintsTheOldAndTheNewRow) {
  Keys(6, 4);
  reports::ReportGrid& g = reports::CurrentReportGrid();
  g.firstRow = 2;
  g.cursorRow = 1;
  std::vector<std::pair<int, bool>> painted;
  const reports::GridRowPainter paint = [&](platform::WindowHandle, int row, bool selected) { painted.push_back({row, selected}); };
  // Offsets count from first row 2, while the painter gets absolute rows: cursor offset 1 is row
  // 3, painted unselected first, and the new offset 2 is row 4, painted selected.
  reports::MoveGridSelection(pane_, 3, 2, paint);
  EXPECT_EQ(painted, (std::vector<std::pair<int, bool>>{{3, false}, {4, true}}));
  EXPECT_EQ(g.cursorRow, 2);
  EXPECT_EQ(g.cursorColumn, 3);
  painted.clear();
  reports::MoveGridSelection(pane_, 0, 4, paint);  // row 6: past the last
  g.cursorRow = -1;
  reports::MoveGridSelection(pane_, 0, 0, paint);  // no row selected
  EXPECT_TRUE(painted.empty());
  EXPECT_EQ(g.cursorColumn, 3);
}

TEST_F(ReportGridTest, ACellTipNamesTheElementAndTheCondition) {
  fixtures::NewSchool(5, 6, 7);
  fixtures::AddElement(model::kTeachers, "-", "Sin profesor");
  const int ana = fixtures::AddElement(model::kTeachers, "ANA", "Ana");
  reports::ReportGrid& g = reports::CurrentReportGrid();
  struct Case {
    int kind;
    int column;
    std::string condition;
  };
  // One condition has different column numbers in the two grids: 15 for teachers is 1 for teacher
  // values, so the kind must be set before the tip is asked for.
  for (const Case& c : {Case{model::kTeachers, 15, "Dist. clases prof."}, Case{reports::kTeacherValuesKind, 1, "Dist. clases prof."},
                        Case{reports::kTeacherValuesKind, 49, "Días en casillas Búsqueda1"}}) {
    g.kind = c.kind;
    ui::HideHoverTip();
    reports::ShowReportCellTip(work_, ana, c.column, 50, 50);
    const std::string tip = ui::HoverTipShown();
    EXPECT_NE(tip.find("Ana"), std::string::npos) << tip;
    // The condition is the tip's last line. Without a line break rfind gives npos, which plus 1
    // wraps to 0, and the whole tip is compared.
    EXPECT_EQ(tip.substr(tip.rfind('\n') + 1), c.condition);
  }
  ui::HideHoverTip();
  reports::ShowReportCellTip(work_, 99, 1, 50, 50);  // no such teacher
  EXPECT_EQ(ui::HoverTipShown(), "");
}

TEST_F(ReportGridTest, TutorshipCellSizeIsKeptWithinItsBounds) {
  const int cw = services::ShellState().fonts.boldCharWidth;
  const int lh = services::ShellState().fonts.boldLineHeight;
  struct Case {
    int width, height, keptWidth, keptHeight;
  };
  // A size out of bounds goes to a default, not to the nearest bound: widths 0 and 40 * cw + 1
  // both become 30 * cw, and height 3 * lh becomes 3 * lh / 2 although 2 * lh is accepted.
  for (const Case& c : {Case{0, 3 * lh, 30 * cw, 3 * lh / 2}, Case{35 * cw, lh, 35 * cw, lh}, Case{40 * cw + 1, 2 * lh, 30 * cw, 2 * lh}}) {
    services::pref::SetInt16(kTutorshipCellWidth, c.width);
    services::pref::SetInt16(kTutorshipCellHeight, c.height);
    reports::ClampGridCellSize();
    const reports::ReportGrid& g = reports::CurrentReportGrid();
    EXPECT_EQ(g.cellWidth, c.keptWidth) << c.width;
    EXPECT_EQ(g.cellHeight, c.keptHeight) << c.height;
    EXPECT_EQ(services::pref::Int16(kTutorshipCellWidth), c.keptWidth);
    EXPECT_EQ(g.leftMargin, cw);
    EXPECT_EQ(g.topMargin, 0);
  }
}

// Groups move as any row; the first room (no room) stays first.
TEST_F(ReportGridTest, SortingRowsOfGroupsAndRooms) {
  fixtures::NewSchool(5, 6, 7);
  for (const char* name : {"1A", "1B", "1C"}) fixtures::AddGroup(name);
  for (const char* name : {"-", "A1", "A2"}) fixtures::AddElement(model::kRooms, name, name);
  reports::ReportGrid& g = reports::CurrentReportGrid();
  struct Case {
    int kind;
    std::vector<std::int16_t> rows;
    int order;
    std::vector<std::int16_t> sorted;
  };
  const int allEqual = 1;  // the "?" column: 0 everywhere
  // The order joins a column choice with the descending flag. With no column chosen the rows go by
  // element, so descending gives 2, 1, 0. Rows of equal value keep the order they had, also when
  // descending. Room 0 stays in front while the others turn round.
  const Case cases[] = {
      {model::kGroups, {0, 1, 2}, reports::kDescendingOrder, {2, 1, 0}},
      {model::kGroups, {2, 0, 1}, allEqual | reports::kDescendingOrder, {2, 0, 1}},
      {model::kRooms, {0, 1, 2}, reports::kDescendingOrder, {0, 2, 1}},
      {model::kRooms, {0, 2, 1}, 0, {0, 1, 2}},
  };
  for (const Case& c : cases) {
    g.kind = c.kind;
    g.columns = static_cast<int>(reports::ReportColumnCodeList(c.kind).size());
    g.values.assign(static_cast<std::size_t>(4 * g.columns), 0);
    g.rowKeys = c.rows;
    g.orderByte = static_cast<std::uint8_t>(c.order);
    reports::SortGridRowKeys();
    EXPECT_EQ(g.rowKeys, c.sorted) << c.kind << " " << c.order;
  }
}

TEST(ReportColumns, ValueColumnsByCondition) {
  EXPECT_EQ(reports::ValueColumnCodeList().size(), 55u);
  EXPECT_EQ(reports::IndexInValueColumnList(109), 0);
  EXPECT_EQ(reports::IndexInValueColumnList(112), 29);
  EXPECT_EQ(reports::IndexInValueColumnList(11), 54);
  // A code that is not in the list gives 0, which is also the place of code 109, so the result
  // alone does not tell a caller that the code was missing.
  EXPECT_EQ(reports::IndexInValueColumnList(1), 0) << "not a values column";
}

// The searches over the rows of a grid of subjects.
class ReportSearchTest : public ReportGridTest {
 protected:
  void SetUp() override {
    ReportGridTest::SetUp();
    fixtures::NewSchool(5, 6, 7);
    for (const char* name : {"Lengua", "Musica", "Plastica", "Ingles"}) subjects_.push_back(fixtures::AddElement(model::kSubjects, "", name));
    // Plastica's name fills its field up to the code.
    std::memset(model::SubjectRecord(subjects_[2]) + model::kNameOffset + 8, '.', model::kNameLength - 8);
    // Five bytes go in without a terminator. The text "...ART" is found only if the name and the
    // code behind it are read as one run.
    std::memcpy(model::SubjectRecord(subjects_[2]) + model::kCodeOffset, "ART01", 5);
    // Answer changes the search direction, an option shared by the program, so the value is kept
    // here and put back in TearDown.
    options_ = services::SearchOptions();
  }
  void TearDown() override {
    services::SetSearchOptions(options_);
    services::CurrentSearchText().clear();
    ReportGridTest::TearDown();
  }
  // The dialog answered with the text, upward or downward.
  static void Answer(const std::string& text, bool upward) {
    // The search opens its dialog while it runs, so the answer must be scripted before the call.
    // The direction box is clicked only when its state differs from the wanted one, because a
    // click toggles it.
    services::CurrentSearchText().clear();
    OnDialog("BuscarCad", [text, upward](DialogDriver& d) {
      d.SetText(101, "");
      d.Type(101, text);
      if (d.Checked(201) != upward) d.Click(201);
      d.Click(1);
    });
  }
  std::vector<int> subjects_;
  std::uint8_t options_ = 0;
};

TEST_F(ReportSearchTest, SearchesOverTheRows) {
  const std::int16_t l = static_cast<std::int16_t>(subjects_[0]), m = static_cast<std::int16_t>(subjects_[1]),
                     p = static_cast<std::int16_t>(subjects_[2]), i = static_cast<std::int16_t>(subjects_[3]);
  struct Case {
    const char* name;
    std::vector<std::int16_t> keys;
    std::string text;
    bool upward;
    int start;
    int found;
  };
  // The start row is tried last: downward from row 0 the name is found at row 3 although row 0
  // matches too, and a start row that is the sole match is still found after a full round. Upward
  // from row 0 the search wraps at once to the last row.
  const Case cases[] = {
      {"OnlyTheStartRowMatches", {l, m, p, i}, "Musica", false, 1, 1},
      {"OneRow", {p}, "Plastica", false, 0, 0},
      {"FromTheNameIntoTheCode", {l, m, p, i}, "...ART", false, 0, 2},
      {"UpwardFromTheFirstRowTriesTheLastFirst", {i, l, m, i}, "Ingles", true, 0, 3},
      {"DownwardFromTheFirstRow", {i, l, m, i}, "Ingles", false, 0, 3},
      {"NothingMatches", {l, m, p, i}, "Fisica", false, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::driver::ClearShownMessageBoxes();
    Answer(c.text, c.upward);
    EXPECT_EQ(reports::SearchReportListByName(model::kSubjects, c.start, static_cast<int>(c.keys.size()), c.keys.data(), work_), c.found);
    EXPECT_EQ(platform::driver::ShownMessageBoxes().size(), c.found < 0 ? 1u : 0u);
    if (c.found < 0 && !platform::driver::ShownMessageBoxes().empty()) {
      EXPECT_EQ(platform::driver::ShownMessageBoxes()[0].text, "No se encuentra");
    }
  }
}

TEST_F(ReportSearchTest, TypingALetterFindsTheNextOtherRowWhoseAbbreviationBeginsWithIt) {
  const std::int16_t len = static_cast<std::int16_t>(fixtures::AddElement(model::kSubjects, "LEN", "Lengua"));
  const std::int16_t mus = static_cast<std::int16_t>(fixtures::AddElement(model::kSubjects, "mus", "Musica"));
  const std::int16_t lat = static_cast<std::int16_t>(fixtures::AddElement(model::kSubjects, "LAT", "Latin"));
  const std::int16_t noElement = static_cast<std::int16_t>(model::ElementCountOfKind(model::kSubjects) + 5);
  reports::ReportGrid& g = reports::CurrentReportGrid();
  // The second key is past the last subject, so the search has to step over it. Rows are tried
  // from the one after the cursor and round to the one before it: from row 0 the letter l gives
  // LAT, not the cursor's own LEN. The result is a row key, not a position.
  g.rowKeys = {len, noElement, mus, lat};
  g.visibleRows = 4;
  struct Case {
    const char* name;
    int cursorRow;
    int character;
    int key;
  };
  const Case cases[] = {
      {"OnToALaterRow", 0, 'l', lat},
      {"WrappingToAnEarlierRow", 3, 'L', len},
      {"LowerCaseAbbreviation", 0, 'M', mus},
      {"OnlyTheCursorRowMatches", 2, 'm', -1},
      {"NoRowMatches", 0, 'x', -1},
      {"NotALetter", 0, ' ', -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g.cursorRow = c.cursorRow;
    EXPECT_EQ(reports::TypeAheadGridRowKey(model::kSubjects, c.character), c.key);
  }
}

TEST_F(ReportGridTest, HomeAndEndWithCtrlAreLeftToTheMenuCommands) {
  Keys(6, 4);
  reports::ReportGrid& g = reports::CurrentReportGrid();
  g.visibleRows = 4;
  g.visibleColumns = 4;
  g.cursorRow = 2;
  const reports::GridRowPainter paint = [](platform::WindowHandle, int, bool) {};
  // False tells the caller that the key was not used here.
  EXPECT_FALSE(reports::MoveGridCursorByKey(pane_, platform::key::kHome, paint, platform::mod::kControl));
  EXPECT_FALSE(reports::MoveGridCursorByKey(pane_, platform::key::kEnd, paint, platform::mod::kControl));
  EXPECT_EQ(g.cursorRow, 2);
  // End means the last visible row, offset 3 of 4, not the last row of the table, which is 5.
  // Shift does not hold Home back.
  EXPECT_TRUE(reports::MoveGridCursorByKey(pane_, platform::key::kEnd, paint));
  EXPECT_EQ(g.cursorRow, 3);
  EXPECT_TRUE(reports::MoveGridCursorByKey(pane_, platform::key::kHome, paint, platform::mod::kShift));
  EXPECT_EQ(g.cursorRow, 0);
}

TEST_F(ReportSearchTest, TheDistinctSearchTriesEachRunOfOneElementOnce) {
  const std::int16_t l = static_cast<std::int16_t>(subjects_[0]), m = static_cast<std::int16_t>(subjects_[1]);
  // The plain search from row 0 reaches row 1 first, the same subject again. The distinct search
  // takes rows 0 and 1 as one run, so after Lengua and 99 it comes round to row 0. Upward from row
  // 0 it passes over 99 and stops at row 2.
  const std::vector<std::int16_t> keys = {m, m, l, 99};
  Answer("Musica", false);
  EXPECT_EQ(reports::SearchReportListByName(model::kSubjects, 0, 4, keys.data(), work_), 1);
  Answer("Musica", false);
  EXPECT_EQ(reports::SearchDistinctListByName(work_, model::kSubjects, 0, 4, keys.data()), 0);
  Answer("Lengua", true);
  EXPECT_EQ(reports::SearchDistinctListByName(work_, model::kSubjects, 0, 4, keys.data()), 2) << "row 3 names no subject";
}

}  // namespace
}  // namespace apptest
