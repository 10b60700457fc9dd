// The links overview: classes drawn as blocks of mutually incompatible
// chains, the split of an odd class under "Desdoble:", and two units of
// one chain double-clicked in turn to take the second out of the chain.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/input.h"
#include "platform/testing/message_boxes.h"
#include "tests/fixtures/school_builder.h"
#include "units/dialogs/links_overview.h"
#include "units/units.h"
#include "units_window_fixture.h"

namespace unitstest {
namespace {

using fixtures::EntryWords;
using fixtures::UnitSpec;
using Row = std::array<int, units::kOverviewColumns>;


// Builds the overview from units written straight into the model, then drives the VerSegIncDesd
// dialog on a chain of two. BuildLinksOverview takes the units marked in shown and fills grid,
// where a chain runs down a column and chains incompatible with each other stand side by side,
// together with rowKinds, which has one character for each grid row.
class LinksOverviewTest : public UnitsWindowTest {
 protected:
  void SetUp() override {
    UnitsWindowTest::SetUp();
    s_ = NewSevenElementSchool();
  }
  UnitSpec Unit(int link = -1, std::vector<int> relations = {}) const {
    return UnitSpec(model::kNotPlaced, {EntryWords{s_.room, s_.mat, s_.ana, {s_.g1}}}, 0, link, std::move(relations));
  }
  static units::LinksOverview AllShown() {
    units::LinksOverview o;
    // Indexed by unit number, which starts at 1, so there is one slot more than there are units
    // and slot 0 is cleared.
    o.shown.assign(static_cast<std::size_t>(model::UnitCount() + 1), 'A');
    o.shown[0] = 0;
    return o;
  }
  SevenElements s_{};
};

TEST_F(LinksOverviewTest, ADoubleAndTwoSinglesShowAsOneBlockOfTwoRows) {
  // Units 1 and 2 are chained and the relations are given on unit 1 alone, the chain's first. The
  // longest chain sets the height: two rows, with 2 under 1 and zeros under 3 and 4.
  fixtures::SetUnits({Unit(2, {3, 4}), Unit(1), Unit(-1, {1, 4}), Unit(-1, {1, 3})});
  units::LinksOverview o = AllShown();
  ASSERT_EQ(units::BuildLinksOverview(o), 0);
  EXPECT_EQ(o.grid, (std::vector<Row>{{1, 3, 4}, {2}}));
  EXPECT_EQ(o.rowKinds, (std::vector<char>{' ', ' '}));
}

TEST_F(LinksOverviewTest, AnOddClassIsFollowedByItsSplitPartnerUnderASplitRow) {
  fixtures::SetUnits({Unit(-1, {model::kSplitRelation | 2}), Unit(-1, {model::kSplitRelation | 1})});
  units::LinksOverview o = AllShown();
  ASSERT_EQ(units::BuildLinksOverview(o), 0);
  // The empty middle row is the split row, the one marked 'D' in rowKinds.
  EXPECT_EQ(o.grid, (std::vector<Row>{{1}, {}, {2}}));
  EXPECT_EQ(o.rowKinds, (std::vector<char>{' ', 'D', ' '}));
}

TEST_F(LinksOverviewTest, TwoUnitsOfOneChainDoubleClickedInTurnAskToTakeTheFirstOut) {
  fixtures::SetUnits({Unit(2), Unit(1)});
  std::string pending;
  platform::driver::OnDialog("VerSegIncDesd", [&](platform::driver::DialogDriver& d) {
    const platform::WindowHandle list = platform::DialogItem(d.Handle(), 100);
    const platform::Rect first = platform::ListItemRect(list, 0);
    const platform::Rect second = platform::ListItemRect(list, 1);
    platform::driver::DoubleClick(list, {first.left + 4, (first.top + first.bottom) / 2});
    pending = d.Text(122);
    // The answer is set before the second double click, because the question comes up during it.
    platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
    platform::driver::DoubleClick(list, {second.left + 4, (second.top + second.bottom) / 2});
    d.Click(1);
  });
  EXPECT_EQ(units::OpenLinksOverview(main_, 1), 1);
  EXPECT_EQ(pending, "Elija unidad seguida, incomp. o desdoble con 1");
  EXPECT_EQ(Texts(), std::vector<std::string>{"¿Borrar seguida?"});
  // Taking one unit out of a chain of two leaves both units alone.
  EXPECT_EQ(model::CountChainUnits(1), 1);
  EXPECT_EQ(model::CountChainUnits(2), 1);
}

}  // namespace
}  // namespace unitstest
