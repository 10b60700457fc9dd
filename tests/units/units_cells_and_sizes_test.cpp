// The cursor unit placed into cells chosen in the days-and-hours window,
// and the size of the list's cells.
#include <gtest/gtest.h>

#include <vector>

#include "model/model.h"
#include "services/program_preferences.h"
#include "units/units.h"
#include "units/window/units_geometry.h"
#include "units/window/units_window.h"
#include "units_window_fixture.h"

namespace unitstest {
namespace {

// One test spreads an unplaced unit over several chosen cells and checks the copies made for the
// rest; the other drives the column width to both of its limits. Both write the stored preference
// before the action that depends on it.
constexpr int kChosenCellsFixCode = 75;
constexpr int kColumnWidth = 332;
constexpr int kFixLower = 64;
constexpr int kCodeF = 2;

// Units count from 1, so 0 can mean that none was found. Invalid units and members of a chain are
// passed over.
int FirstUnplacedUnit() {
  for (int u = 1; u <= model::UnitCount(); ++u) {
    if (!model::IsPlacedHeader(model::GetUnitPlacementWord(u)) && model::IsUnitInvalid(u) == 0 &&
        model::CountChainUnits(u) < 2) {
      return u;
    }
  }
  return 0;
}

int Placement(int unit) { return model::PlacementOfHeader(model::GetUnitPlacementWord(unit)); }

TEST_F(UnitsWindowTest, AnUnplacedCursorUnitTakesTheFirstChosenCellAndCopiesTakeTheOthers) {
  BuildSmallSchool();
  ASSERT_TRUE(Open());
  const int unit = FirstUnplacedUnit();
  ASSERT_GT(unit, 0);
  model::UpdateChainFlagBits(unit, 1, kFixLower);
  services::pref::SetByte(kChosenCellsFixCode, kCodeF);
  units::PutCursorOnListRow(model::FindInSelectionListLinear(unit));
  ASSERT_EQ(CursorUnit(), unit);
  // This local does not hide the namespace: a name before :: is looked up only among namespaces,
  // types and templates.
  const int units = model::UnitCount();
  const int periods = model::PeriodsPerDay();
  std::vector<std::uint8_t> cells(256, 0);
  for (const auto& [day, period] : {std::pair{0, 1}, std::pair{1, 0}, std::pair{2, 3}}) {
    // Cells run day by day, so the index is the day times the periods per day plus the period.
    cells[static_cast<std::size_t>(day * periods + period)] = 3;
  }
  units::PlaceCursorUnitInChosenCells(cells);
  ASSERT_EQ(model::UnitCount(), units + 2);
  EXPECT_EQ(Placement(unit), model::MakePlacement(0, 1));
  // The copies end up in reverse cell order: day 1 comes before day 2 in the array, yet it goes to
  // the later unit.
  EXPECT_EQ(Placement(unit + 1), model::MakePlacement(2, 3));
  EXPECT_EQ(Placement(unit + 2), model::MakePlacement(1, 0));
  // The chosen code replaces the unit's own: "f" placed with "F" is "F", not "J".
  EXPECT_EQ(model::GetUnitFixCode(unit), kCodeF);
  EXPECT_EQ(model::GetUnitFixCode(unit + 1), kCodeF);
  EXPECT_EQ(model::UnitEntriesDiffer(unit, unit + 1), 0);
}

TEST_F(UnitsWindowTest, CellWidthsStayWithinTheirBoundsAndLevelsWidenANarrowColumn) {
  BuildSmallSchool();
  const int w = units::ListCharWidth();
  // Five character widths are below the minimum and come back as six.
  services::pref::SetInt16(kColumnWidth, 5 * w);
  ASSERT_TRUE(Open());
  EXPECT_EQ(units::StoredColumnWidth(), 6 * w);

  Command(1357);  // "Pintar niveles" on
  EXPECT_EQ(units::StoredColumnWidth(), 11 * w);
  Command(1357);  // off: 5 character widths narrower (11/2 in whole characters)
  EXPECT_EQ(units::StoredColumnWidth(), 6 * w);

  // Twenty widths' worth of steps passes the limit of twelve even if a step adds one pixel.
  for (int i = 0; i < 20 * w; ++i) Command(1532);  // "Aumentar anchura"
  EXPECT_EQ(units::StoredColumnWidth(), 12 * w);
  EXPECT_TRUE(Greyed(1532));
  EXPECT_EQ(units::UnitsWindow().view.columnWidth, 12 * w);
}

}  // namespace
}  // namespace unitstest
