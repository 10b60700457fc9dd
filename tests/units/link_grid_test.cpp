// "Cambiar formato" by dragging: the link grid's edits and checks, its
// format text, and the dialog driven as the user drags, double-clicks and
// accepts, after which the model holds the grid's chains and links.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/lists/unit_chain_members.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/input.h"
#include "platform/testing/message_boxes.h"
#include "tests/fixtures/school_builder.h"
#include "ui/list_drawing.h"
#include "units/dialogs/link_grid.h"
#include "units/dialogs/unit_cell_list.h"
#include "units/dialogs/unit_marks.h"
#include "units/units.h"
#include "units_window_fixture.h"

namespace unitstest {
namespace {

using fixtures::EntryWords;
using fixtures::UnitSpec;
using units::LinkGrid;

// Checks the link grid first as plain data and then through its dialog. Grid() builds rows of unit
// numbers with follower bits, and relations entered in the lists of both rows; the edits return 0
// or an error number, and CheckLinkGrid looks over the whole grid. The last two tests open
// CambiaFormatoArrastrando with a script: accepting a faulty grid shows a message, selects the row
// and leaves the dialog open, while accepting a good one writes the chains to the model and takes
// the listed mark off the units.
constexpr int kListedMark = units::UnitMarkBit(3);

// A grid of single rows for units 1..n with the follower bits and the
// relations given (each in both rows).
LinkGrid Grid(int n, const std::vector<int>& followers, const std::vector<std::pair<int, int>>& incompatible) {
  LinkGrid g;
  for (int u = 1; u <= n; ++u) {
    const bool follower = std::find(followers.begin(), followers.end(), u) != followers.end();
    // One int carries both the unit number and the bit that ties the row to the one above it.
    g.rows.push_back(u | (follower ? units::kFollowerBit : 0));
    g.lists.emplace_back();
    g.splitDays.push_back(0);
  }
  for (const auto& [a, b] : incompatible) {
    // Units count from 1 and rows from 0. Partners are appended as the pairs come, so pairs are
    // given in ascending order to keep each list in unit order.
    g.lists[static_cast<std::size_t>(a - 1)].push_back(b);
    g.lists[static_cast<std::size_t>(b - 1)].push_back(a);
  }
  g.capacity = static_cast<std::size_t>(n);
  return g;
}

class LinkGridTest : public UnitsWindowTest {
 protected:
  void SetUp() override {
    UnitsWindowTest::SetUp();
    s_ = NewSevenElementSchool();
  }
  UnitSpec Single(int header = model::kNotPlaced | kListedMark, int link = -1, std::vector<int> relations = {}) const {
    // link names the other unit of a two-unit chain, and both units have to name each other; -1
    // leaves the unit unchained.
    return UnitSpec(header, {EntryWords{s_.room, s_.mat, s_.ana, {s_.g1}}}, 0, link, std::move(relations));
  }
  // The point of a row's cell of the link grid: its own cell (column 0)
  // or the k-th relation cell.
  static platform::Point GridPoint(platform::WindowHandle list, int row, int column) {
    const platform::Rect r = platform::ListItemRect(list, row);
    const int cw = ui::ListCharWidth();
    // Relation cells are 10 characters wide and the point is a cell's middle: column 1 runs from
    // character 14 to 24 and is hit at 19.
    return {column == 0 ? 6 * cw : 4 * cw + 10 * cw * column + 5 * cw, (r.top + r.bottom) / 2};
  }
  static void Drag(platform::WindowHandle list, platform::Point from, platform::Point to) {
    using namespace platform::driver;
    MouseDown(list, from);
    // As in ui::DragLeavesPressPoint, the first move just records the press; the next one, two
    // characters to the right, is far enough to start the drag before the pointer goes to the
    // target.
    MoveMouse(list, {from.x, from.y + 1}, platform::mod::kLeftButton);
    MoveMouse(list, {from.x + 2 * ui::ListCharWidth(), from.y + 2}, platform::mod::kLeftButton);
    MoveMouse(list, to, platform::mod::kLeftButton);
    MouseUp(list, to);
  }
  SevenElements s_{};
};

TEST_F(LinkGridTest, DroppingOnARelationCellLinksUnrelatedRowsAndRefusesRelatedOnes) {
  struct Case {
    const char* what;
    int dragged, target;
    int error;
  };
  const std::vector<Case> cases = {
      {"unrelated", 1, 4, 0},
      {"the same group", 2, 3, 188},
      {"incompatible", 1, 2, 190},
      {"split", 1, 5, 205},
  };
  for (const Case& c : cases) {
    // A fresh grid for each case, so that the link made by the first does not affect the others.
    // Unit 3 follows unit 2, which puts them in the same group.
    LinkGrid g = Grid(5, {3}, {{1, 2}});
    g.lists[0].push_back(5 | units::kSplitWord);
    g.lists[4].push_back(1 | units::kSplitWord);
    // A split needs its word in both lists and the same number of days in both rows.
    g.splitDays[0] = g.splitDays[4] = 2;
    EXPECT_EQ(units::DropOnRelationCell(g, c.dragged - 1, c.target - 1), c.error) << c.what;
  }
  LinkGrid g = Grid(5, {}, {{1, 2}, {1, 5}});
  // Row 3 is unit 4: it goes between 2 and 5 in unit 1's list, and unit 1 is entered in unit 4's
  // list in return.
  units::DropOnRelationCell(g, 0, 3);
  EXPECT_EQ(g.lists[0], (std::vector<int>{2, 4, 5})) << "in unit order";
  EXPECT_EQ(g.lists[3], std::vector<int>{1});
}

TEST_F(LinkGridTest, FollowerBitsMakeGroupsUpToTheLongestChain) {
  LinkGrid g = Grid(3, {}, {{2, 3}});
  EXPECT_EQ(units::ToggleFollower(g, 0), 0);
  EXPECT_FALSE(units::IsFollower(g, 0)) << "row 0 always starts a group";
  // As a follower, unit 3 would join the group of unit 2, with which it is incompatible.
  EXPECT_EQ(units::ToggleFollower(g, 2), 190);
  EXPECT_EQ(units::ToggleFollower(g, 1), 0);
  EXPECT_TRUE(units::IsFollower(g, 1));

  std::vector<int> followers;
  // Units 2 to 48 follow unit 1, which makes one group of 48, the longest accepted; unit 49 starts
  // its own.
  for (int u = 2; u <= 48; ++u) followers.push_back(u);
  LinkGrid chain = Grid(49, followers, {});
  EXPECT_EQ(units::ToggleFollower(chain, 48), 185) << "a 49th unit in one group";
  EXPECT_FALSE(units::IsFollower(chain, 48));
  // Unit 49 lands in row 10 without a follower bit and so cuts the chain in two: rows 0 to 9 hold
  // 10 units and rows 10 to 48 hold 39. Setting the bit joins them into 49 again.
  units::MoveGridRow(chain, 48, 10);
  EXPECT_EQ(units::CheckLinkGrid(chain).error, 0);
  chain.rows[10] |= units::kFollowerBit;
  EXPECT_EQ(units::CheckLinkGrid(chain).error, 185) << "a group made too long by a move";
}

TEST_F(LinkGridTest, TheFormatTextListsTheClustersInRowOrder) {
  fixtures::SetUnits({});
  // Units 1 and 2 form a chain of two and unit 3 is unrelated, so a dash parts the clusters; once
  // 1 and 3 are incompatible they share a cluster, written "21".
  EXPECT_EQ(units::BuildGridFormatText(Grid(3, {2}, {})), "Fto:2-1");
  EXPECT_EQ(units::BuildGridFormatText(Grid(3, {2}, {{1, 3}})), "Fto:21");
  LinkGrid split = Grid(2, {}, {});
  split.lists[0] = {2 | units::kSplitWord};
  split.lists[1] = {1 | units::kSplitWord};
  split.splitDays = {2, 2};
  EXPECT_EQ(units::BuildGridFormatText(split), "Fto:ee");
}

TEST_F(LinkGridTest, ARelationTurnedIntoASplitAndBackKeepsBothRowsAlike) {
  LinkGrid g = Grid(3, {}, {{1, 2}, {1, 3}});
  // Row 0's first relation, the one with unit 2, becomes a split of 2 days, and row 1 has to
  // receive the same days. Kind 0 turns it back into an incompatibility and clears the days in
  // both.
  units::SetRelationKind(g, 0, 0, 2);
  std::string mark;
  EXPECT_EQ(units::RelationBetweenRows(g, 0, 1, &mark), 2);
  EXPECT_EQ(mark, "D2");
  EXPECT_EQ(g.splitDays, (std::vector<int>{2, 2, 0}));
  EXPECT_EQ(units::CheckLinkGrid(g).error, 0);
  units::SetRelationKind(g, 0, 0, 0);
  EXPECT_EQ(g.splitDays, (std::vector<int>{0, 0, 0}));
  // Unit 1 still lists unit 3, but unit 3 no longer lists unit 1.
  g.lists[2].clear();
  EXPECT_EQ(units::CheckLinkGrid(g).error, 4441) << "a relation in one row only";
}

TEST_F(LinkGridTest, AUnitIncompatibleWithItsOwnGroupIsReportedOnItsCell) {
  // A state the model's own checks refuse, so the units window stays closed.
  fixtures::SetUnits({Single(model::kNotPlaced | kListedMark, 2, {2}), Single(model::kNotPlaced | kListedMark, 1, {1})});
  int selected = -1;
  platform::driver::OnDialog("CambiaFormatoArrastrando", [&](platform::driver::DialogDriver& d) {
    d.Click(1);
    // Read while the dialog is still open, after the refused accept; an empty selection gives -1
    // rather than an index into an empty vector.
    selected = d.SelectedRows(200).empty() ? -1 : d.SelectedRows(200)[0];
    EXPECT_TRUE(d.IsOpen());
    d.Click(2);
  });
  EXPECT_EQ(units::OpenCambiaFormatoArrastrando(main_, {}, 0), 0);
  EXPECT_EQ(Texts(), std::vector<std::string>{"Error cursor: incompatible o desdoble una seguida"});
  EXPECT_EQ(selected, 0);
  EXPECT_EQ(model::CountChainUnits(1), 2) << "nothing changed";
}

TEST_F(LinkGridTest, DraggingAndDoubleClickingRowsChainsTheUnitsInRowOrder) {
  OpenOnUnits({Single(), Single(), Single()});
  std::vector<std::string> order;
  std::string format;
  platform::driver::OnDialog("CambiaFormatoArrastrando", [&](platform::driver::DialogDriver& d) {
    const platform::WindowHandle list = platform::DialogItem(d.Handle(), 200);
    // The rows go from 1, 2, 3 to 2, 1, 3 and, with the next drag, to 2, 3, 1.
    Drag(list, GridPoint(list, 1, 0), GridPoint(list, 0, 0));  // b first
    Drag(list, GridPoint(list, 2, 0), GridPoint(list, 1, 0));  // c second
    order = d.Rows(200);
    // Row 1 now holds unit 3, which becomes a follower of unit 2: a chain of two and unit 1 alone,
    // "2-1".
    platform::driver::DoubleClick(list, GridPoint(list, 1, 0));  // c follows b
    format = d.Text(122);
    d.Click(1);
  });
  EXPECT_EQ(units::OpenCambiaFormatoArrastrando(main_, {}, 0), 1);
  EXPECT_EQ(order, (std::vector<std::string>{"2", "3", "1"}));
  EXPECT_EQ(format, "Fto:2-1");
  EXPECT_EQ(model::ChainMembers(2), (std::vector<int>{2, 3}));
  EXPECT_EQ(model::CountChainUnits(1), 1);
  EXPECT_EQ(model::WordAt(model::UnitEntryListAt(1), 0) & kListedMark, 0) << "the listed units lose mark 3";
}

}  // namespace
}  // namespace unitstest
