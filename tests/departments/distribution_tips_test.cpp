// The tips of the distribution grids: what a teacher row, a subject cell and
// a heading give, and the cut of a long tip.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "departments/distribution_parts.h"
#include "departments/distribution_tips.h"
#include "distribution_school.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/window.h"
#include "services/program_preferences.h"
#include "tests/fixtures/school_builder.h"
#include "ui/hover_tips.h"

namespace departmentstest {
namespace {

using departments::kGrid26;
using departments::kGrid30;
using departments::kGrid32;
using departments::kTeacherGrid;

// A long tip stops within 1,160 characters before the first piece that
// does not fit (a subject's description, ": " or its copies), never inside
// one, and says so with a line "...".
TEST_F(DistributionWindowTest, ATeacherWithManySubjectsGetsATipCutBeforeThePieceThatDoesNotFit) {
  std::vector<std::pair<int, int>> pairs;
  std::vector<std::string> wholePieces = {""};
  for (int i = 0; i < 60; ++i) {
    const int s = fixtures::AddSubject("S" + std::to_string(i), {1});
    pairs.push_back({model::MakeOwnerWord(s_.ana, 0), s});
    char description[200] = {};
    model::DescribeElementLine(s, model::kSubjects, description);
    wholePieces.insert(wholePieces.end(), {description, std::string(description) + ": ", std::string(description) + ": 1"});
  }
  SetPairs(pairs);
  ASSERT_TRUE(Open());
  ChooseDepartment(0);
  const std::string tip = departments::GridTipText(kGrid32, RowOf(kTeacherGrid, s_.ana), -1);
  EXPECT_LE(tip.size(), departments::kTipTextLimit);
  ASSERT_GT(tip.size(), 4u);
  EXPECT_EQ(tip.substr(tip.size() - 4), "\n...");
  EXPECT_EQ(tip.rfind(" 1) MAT  :", 0), 0u) << tip.substr(0, 40);
  const std::string kept = tip.substr(0, tip.size() - 4);
  const std::string lastLine = kept.substr(kept.rfind('\n') + 1);
  EXPECT_NE(std::find(wholePieces.begin(), wholePieces.end(), lastLine), wholePieces.end()) << "cut inside a piece: " << lastLine;
  std::size_t longestPiece = 0;
  for (const std::string& piece : wholePieces) longestPiece = std::max(longestPiece, piece.size());
  EXPECT_GT(kept.size() + 4 + longestPiece, departments::kTipTextLimit) << "every piece that fits is kept";
}

TEST_F(DistributionWindowTest, TipsOfRowsAndCellsAndNoneForAHeading) {
  model::SubjectRecord(s_.option)[162] = 63;  // several departments
  ASSERT_TRUE(Open());
  ChooseDepartment(0);
  EXPECT_EQ(departments::GridTipText(kGrid26, 0, -1), "") << "a heading has no tip";
  const std::string ana = departments::GridTipText(kGrid32, RowOf(kTeacherGrid, s_.ana), -1);
  EXPECT_NE(ana.find(": 18 -6\n\n"), std::string::npos) << ana;
  EXPECT_NE(ana.find(": 2\nFondo "), std::string::npos) << "the colour over the last line break: " << ana;
  const std::string cell = departments::GridTipText(kGrid32, RowOf(kTeacherGrid, s_.ana), 0);
  EXPECT_NE(cell.find("Total: 4 (12h) - Sin profesor: 2 (6h)"), std::string::npos) << cell;
  EXPECT_NE(cell.find("ANA 2"), std::string::npos) << "Ana's copies under maths: " << cell;
  const int optionRow = RowOf(departments::kForeignList, s_.option);
  ASSERT_GT(optionRow, 0);
  const std::string option = departments::GridTipText(kGrid30, optionRow, -1);
  const std::string departmentLine = option.substr(option.find('\n') + 1, option.find('\n', option.find('\n') + 1) - option.find('\n') - 1);
  EXPECT_NE(departmentLine.find("VARIO"), std::string::npos) << departmentLine;
}

// Insert shows the cursor cell's tip at the cell's lower left corner: a
// cursor just right of the view at the view's right edge, one further right
// under the last visible column.
TEST_F(DistributionWindowTest, InsertShowsTheTipUnderTheCursorColumnOrTheViewsEdge) {
  std::vector<std::pair<int, int>> pairs;
  for (int i = 0; i < 40; ++i) pairs.push_back({model::MakeOwnerWord(s_.ana, 0), fixtures::AddSubject("S" + std::to_string(i), {1})});
  SetPairs(pairs);
  ASSERT_TRUE(Open());
  ChooseDepartment(0);
  const platform::WindowHandle teachers = List(kTeacherGrid);
  const int row = RowOf(kTeacherGrid, s_.ana);
  SelectRow(kTeacherGrid, row);
  const int header = departments::GridRowHeaderWidth(kGrid32);
  const int cell = departments::GridCellWidth(kGrid32);
  ASSERT_GT(cell, 0);
  departments::GridView& view = departments::DistributionWindow().views[kGrid32];
  // A view that ends mid-window, so that no tip is pushed back from an edge.
  view.firstColumn = 0;
  view.visibleColumns = std::max((platform::ClientRect(teachers).Width() / 2 - header) / cell, 1);
  const platform::Rect r = platform::ListItemRect(teachers, row);
  auto tipCentre = [&](int cursorColumn) {
    view.cursorColumn = cursorColumn;
    departments::ShowCursorTip(kGrid32);
    const platform::Rect tip = platform::WindowRect(ui::HoverTipWindow());
    return (tip.left + tip.right) / 2;
  };
  auto screenX = [&](int column) { return platform::ToScreen(teachers, platform::Point{r.left + header + cell * column, r.bottom}).x; };
  const int v = view.visibleColumns;
  EXPECT_NEAR(tipCentre(v), screenX(v), 1) << "one column right of the view";
  EXPECT_NEAR(tipCentre(v + 2), screenX(v - 1), 1) << "further right: the last visible column";
}

TEST_F(DistributionWindowTest, ARightClickWithTheContextMenusOffShowsTheTipOfTheCellClicked) {
  services::pref::SetInt16(66, services::pref::Int16(66) & ~0x800);
  ASSERT_TRUE(Open());
  ChooseDepartment(0);
  const platform::WindowHandle teachers = List(kTeacherGrid);
  platform::SetListTopIndex(teachers, 0);
  const platform::Rect ana = platform::ListItemRect(teachers, RowOf(kTeacherGrid, s_.ana));
  RightClick(kTeacherGrid, {21 * departments::CharWidth(), (ana.top + ana.bottom) / 2});
  EXPECT_NE(ui::HoverTipShown().find("Total: 4 (12h)"), std::string::npos) << ui::HoverTipShown();
  ui::HideHoverTip();
  RightClick(kTeacherGrid, {2, (ana.top + ana.bottom) / 2});
  EXPECT_NE(ui::HoverTipShown().find(": 18 -6"), std::string::npos) << "the row header: " << ui::HoverTipShown();
}

// With the context menus on, Ctrl makes the right click a tip click: the
// tip of the cell shows and the row under the pointer is not chosen.
TEST_F(DistributionWindowTest, ACtrlRightClickShowsTheTipInsteadOfTheContextMenu) {
  services::pref::SetInt16(66, services::pref::Int16(66) | 0x800);
  ASSERT_TRUE(Open());
  ChooseDepartment(0);
  const platform::WindowHandle teachers = List(kTeacherGrid);
  platform::SetListTopIndex(teachers, 0);
  SelectRow(kTeacherGrid, 0);
  const platform::Rect ana = platform::ListItemRect(teachers, RowOf(kTeacherGrid, s_.ana));
  RightClick(kTeacherGrid, {21 * departments::CharWidth(), (ana.top + ana.bottom) / 2}, platform::mod::kControl);
  EXPECT_NE(ui::HoverTipShown().find("Total: 4 (12h)"), std::string::npos) << ui::HoverTipShown();
  EXPECT_EQ(platform::ListCurrent(teachers), 0);
}

}  // namespace
}  // namespace departmentstest
