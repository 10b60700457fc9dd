// "Cambiar formato unidades no raras": the classes refused, the grid built
// one chain per column with the letters of equal contents, and units
// dragged between columns becoming the class's new chains.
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
#include "platform/window.h"
#include "tests/fixtures/school_builder.h"
#include "ui/list_drawing.h"
#include "units/dialogs/day_grid.h"
#include "units/dialogs/unit_cell_list.h"
#include "units/units.h"
#include "units_window_fixture.h"

namespace unitstest {
namespace {

using fixtures::EntryWords;
using fixtures::UnitSpec;


class DayGridTest : public UnitsWindowTest {
 protected:
  void SetUp() override {
    UnitsWindowTest::SetUp();
    s_ = NewSevenElementSchool();
  }
  // All units made here have the same single entry, so their contents are equal and share a letter
  // in the grid. Links and relations are all that set them apart.
  UnitSpec Unit(int link = -1, std::vector<int> relations = {}, int word0 = 0) const {
    return UnitSpec(model::kNotPlaced, {EntryWords{s_.room, s_.mat, s_.ana, {s_.g1}}}, word0, link, std::move(relations));
  }
  std::vector<UnitSpec> Chain(int length) const {
    std::vector<UnitSpec> specs;
    // The last unit links back to 1, which closes the ring: a length of 3 gives the links 2, 3, 1.
    // This holds only if the chain starts at unit 1 of the list.
    for (int i = 1; i <= length; ++i) specs.push_back(Unit(i < length ? i + 1 : 1));
    return specs;
  }
  SevenElements s_{};
};

TEST_F(DayGridTest, SplitUnitsOddClassesAndLongChainsAreRefused) {
  struct Case {
    const char* what;
    std::vector<UnitSpec> units;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"a split unit", {Unit(-1, {model::kSplitRelation | 2}), Unit(-1, {model::kSplitRelation | 1})}, "La unidad es un desdoble"},
      {"incompatibles not incompatible with one another", {Unit(-1, {2, 3}), Unit(-1, {1}), Unit(-1, {1})},
       "La unidad tiene incompatibles no incompatibles entre sí o desdobles"},
      {"a chain of 17", Chain(17), "Demasiadas unidades seguidas"},
  };
  for (const Case& c : cases) {
    OpenOnUnits(c.units);
    platform::driver::ClearShownMessageBoxes();
    // A refusal returns -1 and shows its message without opening the dialog, for which no script
    // is registered here.
    EXPECT_EQ(units::OpenCambiaFormatoNoraras(main_, 1), -1) << c.what;
    EXPECT_EQ(Texts(), std::vector<std::string>{c.message}) << c.what;
    Close();
  }
}

TEST_F(DayGridTest, AChainOfSixteenFillsAColumnAndItsUnitsKnowTheirPlace) {
  fixtures::SetUnits(Chain(16));
  const units::DayGrid grid = units::BuildDayGrid(1);
  // A column has 16 slots, so this is the longest chain that fits; the units fill it from the top,
  // unit 1 in slot 0 and unit 16 in slot 15.
  for (int slot = 0; slot < units::kDayGridSlots; ++slot) EXPECT_EQ(grid.cells[static_cast<std::size_t>(slot)], slot + 1);
  // The code counts from 0 within the first day: unit 3 stands in slot 2, the third letter.
  EXPECT_EQ(units::DayGridPositionCode(grid, 3), 2) << "day 1, letter c";
  EXPECT_EQ(grid.letters[16], 'A') << "equal contents share a letter";
}

TEST_F(DayGridTest, TheFiftyThirdDistinctContentShowsANoBreakSpace) {
  std::vector<UnitSpec> specs;
  std::vector<int> listed;
  for (int i = 1; i <= 54; ++i) {
    // Only the room differs from unit to unit, which is enough to make 54 distinct contents.
    specs.emplace_back(model::kNotPlaced, std::vector<EntryWords>{EntryWords{i, s_.mat, s_.ana, {s_.g1}}});
    listed.push_back(i);
  }
  fixtures::SetUnits(specs);
  const std::vector<std::uint8_t> letters = units::ContentLetters(listed);
  // Letters are indexed by unit number. Units 1 to 26 take A to Z and 27 to 52 take a to z; from
  // the 53rd content on they all show 0xA0.
  EXPECT_EQ(letters[26], 'Z');
  EXPECT_EQ(letters[27], 'a');
  EXPECT_EQ(letters[52], 'z');
  EXPECT_EQ(letters[53], 0xA0);
  EXPECT_EQ(letters[54], 0xA0);
}

TEST_F(DayGridTest, ADropOnAnOccupiedCellExchangesTheTwoUnits) {
  units::DayGrid grid;
  grid.days = 2;
  // Two days of 16 slots make 32 cells, stored column after column, so index 16 is the top slot of
  // the second day.
  grid.cells = std::vector<int>(32, 0);
  grid.cells[0] = 1;
  grid.cells[16] = 2;
  units::MoveDayGridUnit(grid, 16, 0);
  EXPECT_EQ(grid.cells[0], 2);
  EXPECT_EQ(grid.cells[16], 1);
}

TEST_F(DayGridTest, DraggingTheOnlyUnitOfTheSecondColumnUnderTheFirstMakesOneChain) {
  OpenOnUnits({Unit(-1, {2}), Unit(-1, {1})});
  int result = 0;
  platform::driver::OnDialog("CambiaFormatoNoraras", [&](platform::driver::DialogDriver& d) {
    const platform::WindowHandle grid = platform::DialogItem(d.Handle(), 621);
    const platform::Rect client = platform::ClientRect(grid);
    // A border of 2 pixels on each side is taken off before dividing, and added back as 2 in the
    // points below. The width is shared among the days, the height among the 16 slots.
    const int column = (client.right - 4) / model::DayCount();
    const int row = (client.bottom - 4) / units::kDayGridSlots;
    // The start is the middle of the second column's top cell, where unit 2 stands; the goal is
    // the middle of the first column's second cell, just under unit 1.
    const platform::Point from{2 + column + column / 2, 2 + row / 2};
    const platform::Point to{2 + column / 2, 2 + row + row / 2};
    platform::driver::MouseDown(grid, from);
    // The pointer moves with the button held, first by one pixel and then by a character's width,
    // before it goes to the goal and is released there.
    platform::driver::MoveMouse(grid, {from.x, from.y + 1}, platform::mod::kLeftButton);
    platform::driver::MoveMouse(grid, {from.x + ui::ListCharWidth(), from.y}, platform::mod::kLeftButton);
    platform::driver::MoveMouse(grid, to, platform::mod::kLeftButton);
    platform::driver::MouseUp(grid, to);
    d.Click(1);
  });
  result = units::OpenCambiaFormatoNoraras(main_, 1);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(model::ChainMembers(1), (std::vector<int>{1, 2}));
  // Both units are now in one chain, so the incompatibility that kept them in separate columns
  // must be gone on both sides.
  EXPECT_EQ(model::CountUnitRelations(1), 0);
  EXPECT_EQ(model::CountUnitRelations(2), 0);
}

TEST_F(DayGridTest, AcceptingAGridLeftAsItWasChangesNothing) {
  OpenOnUnits({Unit(-1, {2}), Unit(-1, {1})});
  platform::driver::OnDialog("CambiaFormatoNoraras", [](platform::driver::DialogDriver& d) { d.Click(1); });
  // The result is 0 here, against 1 for a changed grid and -1 for a refused class, and the
  // relation between the two units stays.
  EXPECT_EQ(units::OpenCambiaFormatoNoraras(main_, 1), 0);
  EXPECT_EQ(model::CountUnitRelations(1), 1);
}

}  // namespace
}  // namespace unitstest
