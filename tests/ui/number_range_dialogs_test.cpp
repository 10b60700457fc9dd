// The block and unit number range dialogs, as the user drives them.
#include "ui/number_range_dialogs.h"

#include <gtest/gtest.h>

#include "model/model.h"
#include "platform/testing/dialog_script.h"
#include "school_fixture.h"
#include "tests/fixtures/school_builder.h"

namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

class NumberRangeTest : public uitest::SchoolTest {};

TEST_F(NumberRangeTest, LastNumberIsRaisedToTheFirst) {
  const int units = model::UnitCount();
  ASSERT_GT(units, 12);
  OnDialog("PideSeleccionDesdeHasta", [units](DialogDriver& d) {
    EXPECT_EQ(d.Text(31), "1");
    EXPECT_EQ(d.Text(32), std::to_string(units));
    d.SetText(31, "12");
    d.SetText(32, "5");
    d.Click(1);  // the last number is raised to the first
  });
  EXPECT_EQ(ui::AskUnitNumberRange(platform::kNoWindow), 12 + 12 * 65536);
  OnDialog("PideSeleccionDesdeHasta", [](DialogDriver& d) {
    d.SetText(31, "99999");
    d.SetText(32, "3");
    d.Click(1);
  });
  EXPECT_EQ(ui::AskUnitNumberRange(platform::kNoWindow), units + units * 65536);
  OnDialog("PideSeleccionDesdeHasta", [](DialogDriver& d) { d.Click(2); });
  EXPECT_EQ(ui::AskUnitNumberRange(platform::kNoWindow), -1);
}

TEST_F(NumberRangeTest, WithoutChoiceGivesZeroAndEnablesNoRange) {
  const int blocks = model::BlockCount();
  ASSERT_GT(blocks, 3);
  OnDialog("PideNumeroBloqueDesdeHasta", [](DialogDriver& d) {
    EXPECT_TRUE(d.Checked(600));
    EXPECT_FALSE(d.Enabled(31));
    d.Click(1);
  });
  EXPECT_EQ(ui::AskGeneratingBlocksRange(platform::kNoWindow), 0);  // "Sin bloque generador"
  OnDialog("PideNumeroBloqueDesdeHasta", [](DialogDriver& d) {
    d.Click(601);
    EXPECT_TRUE(d.Enabled(31));
    EXPECT_TRUE(d.Enabled(132));
    d.SetText(31, "2");
    d.SetText(32, "3");
    d.Click(1);
  });
  EXPECT_EQ(ui::AskGeneratingBlocksRange(platform::kNoWindow), 2 + 3 * 65536);
}

TEST_F(NumberRangeTest, NoUnitsGiveZeroes) {
  fixtures::SetUnits({});
  OnDialog("PideNumeroUnidadesDesdeHasta", [](DialogDriver& d) {
    d.Click(601);
    d.Click(1);
  });
  EXPECT_EQ(ui::AskGeneratedUnitsRange(platform::kNoWindow), 0);
}

}  // namespace
