// The blocks modified after generating units, with the units of the block at
// the cursor: which blocks are listed and the buttons by where it opens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/model.h"
#include "platform/testing/dialog_script.h"
#include "review_school_fixture.h"
#include "units/units.h"

namespace unitstest {
namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

constexpr int kCmdModifiedBlocks = 2599;

class ModifiedBlocksTest : public ReviewSchoolTest {
 protected:
  // Blocks 1 and 2 changed after generating units, block 3 not; the units
  // of block 2 were all deleted. Units 1 and 3 come from block 1, unit 2
  // from block 3.
  void SetBlocksAndUnits() {
    const fixtures::EntryWords entry{room_, mat_, ana_, {g1_}};
    fixtures::SetBlocks({{1, {entry}, model::kBlockMarkM}, {1, {entry}, model::kBlockMarkM}, {1, {entry}, 0}});
    fixtures::SetUnits({Class(mat_, ana_, {g1_}), Class(mat_, ana_, {g1_}), Class(len_, lui_, {g1_})});
    std::vector<std::uint8_t>& map = model::Model().generatingBlockMap;
    // The map has two bytes per unit, starting with an unused pair for unit 0, so unit u is found
    // at 2 * u: bytes 2, 4 and 6 give the blocks of units 1, 2 and 3. The numbers are small enough
    // for the low byte.
    map.assign(8, 0);
    map[2] = 1;
    map[4] = 3;
    map[6] = 1;
  }
};

// Block 2 is left out for having no units and block 3 for not being changed, which leaves block 1.
TEST_F(ModifiedBlocksTest, OnlyChangedBlocksThatStillHaveUnitsAreListedWithTheirUnits) {
  SetBlocksAndUnits();
  std::vector<std::string> blocks, units;
  bool acceptShown = false;
  std::string cancelText;
  OnDialog("BloqueModconUnidades", [&](DialogDriver& d) {
    blocks = d.Rows(200);
    // Read before any click: the second pane is filled for the block at the cursor as soon as the
    // dialog opens.
    units = d.Rows(201);
    acceptShown = d.Shown(1);
    cancelText = d.Text(2);
    d.Click(2);
  });
  EXPECT_EQ(units::OpenBloqueModconUnidades(main_), 0) << "Cancelar, as the trial placement stops on it";
  EXPECT_EQ(blocks, std::vector<std::string>{"1"});
  EXPECT_EQ(units, (std::vector<std::string>{"1", "3"}));
  EXPECT_TRUE(acceptShown);
  EXPECT_EQ(cancelText, "Cancelar");

  // The return value tells the caller which button closed the dialog: 1 to go on, 0 to stop.
  OnDialog("BloqueModconUnidades", [](DialogDriver& d) { d.Click(1); });
  EXPECT_EQ(units::OpenBloqueModconUnidades(main_), 1);
}

TEST_F(ModifiedBlocksTest, FromTheUnitsWindowItOnlyOffersSalir) {
  SetBlocksAndUnits();
  ASSERT_TRUE(Open());
  // Starts as true, so a dialog that never opens fails the test.
  bool acceptShown = true;
  std::string leaveText;
  OnDialog("BloqueModconUnidades", [&](DialogDriver& d) {
    acceptShown = d.Shown(1);
    leaveText = d.Text(2);
    d.Click(2);
  });
  Command(kCmdModifiedBlocks);
  EXPECT_FALSE(acceptShown);
  EXPECT_EQ(leaveText, "Salir");
}

TEST_F(ModifiedBlocksTest, WithoutListedBlocksBothPanesAreEmptyAndTheirBarsDisabled) {
  SetBlocksAndUnits();
  // With the map at 0 no unit points to a block, so blocks 1 and 2 are still marked as changed but
  // have no units to show.
  model::Model().generatingBlockMap.assign(8, 0);
  // The placeholders make sure that the empty lists were read from the dialog and are not just the
  // initial values.
  std::vector<std::string> blocks{"?"}, units{"?"};
  bool barsEnabled = true;
  OnDialog("BloqueModconUnidades", [&](DialogDriver& d) {
    blocks = d.Rows(200);
    units = d.Rows(201);
    barsEnabled = d.Enabled(224) || d.Enabled(324);
    d.Click(1);
  });
  // Nothing listed does not stand in the way: the dialog still opens and accepting it still
  // returns 1.
  EXPECT_EQ(units::OpenBloqueModconUnidades(main_), 1);
  EXPECT_TRUE(blocks.empty());
  EXPECT_TRUE(units.empty());
  EXPECT_FALSE(barsEnabled);
}

}  // namespace
}  // namespace unitstest
