// The lists of fixed units not placed, invalid units (those placed where a
// teacher is free start selected) and valid units not placed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/model.h"
#include "platform/testing/dialog_script.h"
#include "review_school_fixture.h"
#include "units/units.h"

namespace unitstest {
namespace {

using fixtures::EntryWords;
using fixtures::UnitSpec;
using platform::driver::DialogDriver;
using platform::driver::OnDialog;

// Five units that differ in being placed, valid and fixed are sorted into three lists, each opened
// by its own command. A script on the dialog copies what it shows and closes it, and the checks
// run after the command returns. Unit 5, placed and valid, belongs to none of the lists.
constexpr int kFixedF = 0x4000;  // fix code 1 in word 0 of the relation record

TEST_F(ReviewSchoolTest, EachWarningListShowsItsUnitsAsInformation) {
  const int cell = model::MakePlacement(1, 2);
  // Lui is marked as not available in the very cell where units 2 and 3 stand. Only unit 3 has
  // Lui, so in the invalid list unit 2 starts selected and unit 3 does not. The selection holds
  // row indexes: 0 means unit 2.
  model::SetGridMark(model::AvailabilityGrid(model::TeacherRecord(lui_)), 1, 2, model::kMarkNo);
  OpenListingAll({UnitSpec(model::kNotPlaced, {EntryWords{room_, mat_, ana_, {g1_}}}, kFixedF),
               UnitSpec(cell | model::kUnitInvalidBit, {EntryWords{room_, mat_, ana_, {g1_}}}),
               UnitSpec(cell | model::kUnitInvalidBit, {EntryWords{room_, len_, lui_, {g2_}}}),
               UnitSpec(model::kNotPlaced, {EntryWords{room_, len_, lui_, {g2_}}}), UnitSpec(cell, {EntryWords{room_, len_, ana_, {g2_}}})});
  struct Case {
    int command;
    const char* caption;
    std::vector<std::string> rows;
    std::vector<int> selected;
  };
  const Case cases[] = {
      {2776, "Unidades válidas fijas a 0-0", {"1"}, {}},
      {2777, "Unidades no válidas", {"2", "3"}, {0}},
      {2778, "Unidades válidas a 0-0", {"1", "4"}, {}},
  };
  for (const Case& c : cases) {
    std::string caption;
    std::vector<std::string> rows;
    std::vector<int> selected;
    // Starts as true so that the check fails if the dialog never opens.
    bool cancelOrBox = true;
    OnDialog("SELECCIONUNIDADES1", [&](DialogDriver& d) {
      caption = d.Caption();
      rows = d.Rows(200);
      selected = d.SelectedRows(200);
      cancelOrBox = d.Shown(2) || d.Shown(700);
      d.Click(1);
    });
    Command(c.command);
    EXPECT_EQ(caption, c.caption);
    EXPECT_EQ(rows, c.rows) << c.caption;
    EXPECT_EQ(selected, c.selected) << c.caption;
    EXPECT_FALSE(cancelOrBox) << c.caption;
  }
}

}  // namespace
}  // namespace unitstest
