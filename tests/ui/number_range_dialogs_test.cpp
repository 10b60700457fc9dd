// The block and unit number range dialogs, as the user drives them.
#include "ui/number_range_dialogs.h"

#include <gtest/gtest.h>

#include "model/model.h"
#include "platform/message.h"
#include "platform/testing/dialog_script.h"
#include "platform/window.h"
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

// Typed key by key: five digits at most; the edit the focus leaves shows
// its number clamped, the last one raised to the first.
TEST_F(NumberRangeTest, TypedNumbersAreClampedWhenTheEditLosesTheFocus) {
  const int units = model::UnitCount();
  ASSERT_GT(units, 12);
  OnDialog("PideSeleccionDesdeHasta", [units](DialogDriver& d) {
    platform::ActivateWindow(d.Handle());  // as the program's dialogs are: the focus moves inside it
    d.SetText(31, "");
    d.Focus(31);
    d.Type(31, "1234567");
    EXPECT_EQ(d.Text(31), "12345");
    d.Focus(32);
    EXPECT_EQ(d.Text(31), std::to_string(units));
    d.SetText(31, "");
    d.Focus(31);
    d.Type(31, "7");
    d.SetText(32, "");
    d.Focus(32);
    d.Type(32, "3");
    d.Focus(31);
    EXPECT_EQ(d.Text(31), "7") << "within the range: not rewritten";
    EXPECT_EQ(d.Text(32), "7");
    d.PressKey(platform::key::kEnter);
  });
  EXPECT_EQ(ui::AskUnitNumberRange(platform::kNoWindow), 7 + 7 * 65536);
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
