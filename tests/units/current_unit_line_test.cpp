// The line of one unit along the top of the choosers: which item a
// position of the unit stream highlights, what hiding the relation items
// changes, and a line shorter than its cells.
#include <gtest/gtest.h>

#include <string>

#include "model/model.h"
#include "platform/dialog.h"
#include "platform/testing/recording_canvas.h"
#include "services/program_preferences.h"
#include "tests/fixtures/school_builder.h"
#include "tests/fixtures/window_test/window_test.h"
#include "ui/current_unit_line.h"

namespace {

using fixtures::EntryWords;
using fixtures::UnitSpec;

struct LineSchool {
  int mat, len, g1, g2, room, ana, lui;
};

constexpr int kHideRelations = 81;
constexpr int kCells = 12;

class CurrentUnitLineTest : public fixtures::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    if (HasFatalFailure()) return;
    s_ = fixtures::NewSmallSchoolAs<LineSchool>("LEN", "Lengua");
    // Unit 1: two entries, incompatible with unit 2.
    fixtures::SetUnits({
        UnitSpec(model::MakePlacement(0, 1), {{s_.room, s_.mat, s_.ana, {s_.g1}}, {s_.room, s_.len, s_.lui, {s_.g2}}}, 0, -1, {2}),
        UnitSpec(model::kNotPlaced, {{s_.room, s_.mat, s_.ana, {s_.g1}}}, 0, -1, {1}),
    });
    dialog_ = platform::CreateModelessDialog("PruebaLineaUnidad", platform::kNoWindow,
                                             [](const platform::Message&) -> std::intptr_t { return 0; });
    ASSERT_NE(dialog_, platform::kNoWindow);
    ui::UnitLine() = ui::CurrentUnitLine();
  }
  void TearDown() override {
    platform::DestroyAppWindow(dialog_);
    DialogTest::TearDown();
  }

  // The unit-stream offset of a word of unit 1's entry list.
  int OffsetInFirstUnit(int words) { return model::OffsetTables().unitEntries[1] + 2 * words; }

  std::string PaintCell(int cell, bool& found) {
    platform::driver::RecordingCanvas canvas(60, 20);
    found = ui::PaintCurrentUnitLine(dialog_, canvas.canvas(), {0, 0, 60, 20}, cell);
    std::string text;
    for (const auto& t : canvas.Texts()) text += t.text;
    return text;
  }

  LineSchool s_{};
  platform::WindowHandle dialog_ = platform::kNoWindow;
};

TEST_F(CurrentUnitLineTest, AStreamPositionHighlightsTheNextEntrysSubjectOrThePlacement) {
  // Word 0 the header; the first entry's three words, then its group list
  // at words 4 and 5.
  ui::SelectUnitAtStreamOffset(dialog_, OffsetInFirstUnit(4));
  EXPECT_EQ(ui::UnitLine().currentUnit, 1);
  // Placement, chain link, the incompatible unit 2, then MAT ANA A1 1A LEN.
  EXPECT_EQ(ui::UnitLine().foundItem, 7);
  bool found = false;
  EXPECT_EQ(PaintCell(7, found), "LEN");
  EXPECT_TRUE(found);
  EXPECT_EQ(ui::FindUnitLineItem(model::kSubjects, s_.len, 0), 7);

  const int pastLastEntry = model::OffsetTables().unitEntries[2] - 2;
  ui::SelectUnitAtStreamOffset(dialog_, pastLastEntry);
  EXPECT_EQ(ui::UnitLine().currentUnit, 1);
  EXPECT_EQ(ui::UnitLine().foundItem, 0);
  EXPECT_EQ(PaintCell(0, found), "12D1");  // day 1, period 2, a relation of kind 1
  EXPECT_TRUE(found);
}

TEST_F(CurrentUnitLineTest, HidingRelationItemsShortensTheLineAndMovesTheEntryItems) {
  ui::SelectUnitAtStreamOffset(dialog_, OffsetInFirstUnit(4));
  const int shown = ui::UnitLine().itemCount;
  services::pref::SetByte(kHideRelations, 1);
  ui::SelectUnitAtStreamOffset(dialog_, OffsetInFirstUnit(4));
  EXPECT_EQ(ui::UnitLine().itemCount, shown - 2);
  EXPECT_EQ(ui::UnitLine().foundItem, 5);
  EXPECT_EQ(ui::FindUnitLineItem(model::kSubjects, s_.len, 0), 5);
  EXPECT_EQ(ui::FindUnitLineItem(ui::kLineRelation, 0, 0), ui::UnitLine().itemCount);
}

TEST_F(CurrentUnitLineTest, ALineShorterThanItsCellsDisablesTheScrollBarAndLeavesTheRestEmpty) {
  ui::SelectUnitAtStreamOffset(dialog_, OffsetInFirstUnit(4));
  ASSERT_LT(ui::UnitLine().itemCount, kCells);
  EXPECT_EQ(ui::UnitLine().visibleCells, kCells);
  EXPECT_FALSE(platform::ItemEnabled(dialog_, ui::kUnitLineScrollBar));
  EXPECT_EQ(platform::ItemText(dialog_, ui::kUnitLineNumber), "1");
  bool found = true;
  EXPECT_EQ(PaintCell(kCells - 1, found), "");
  EXPECT_FALSE(found);
}

}  // namespace
