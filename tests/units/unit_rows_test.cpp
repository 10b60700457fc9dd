// The rows of the units list as the pane paints them, read from a
// recording canvas: placement, chain link, relation words and letters,
// the entries, the mark of a row wider than the pane, and the view options
// that take rooms out or put the groups last.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/testing/recording_canvas.h"
#include "services/program_preferences.h"
#include "ui/list_drawing.h"
#include "tests/fixtures/school_builder.h"
#include "units/window/units_window.h"
#include "units_window_fixture.h"

namespace unitstest {
namespace {

using fixtures::EntryWords;
using fixtures::UnitSpec;

struct RowSchool {
  int mat, len, g1, g2, room, ana, lui;
};

constexpr int kSplit = 0x8000;
constexpr int kLastMark = 0x8000;

class UnitRowsTest : public UnitsWindowTest {
 protected:
  // 1 alone, placed on day 2 period 3; 2 and 3 a chain (3 marked last);
  // 4 incompatible with 2; 5 split with 2 (two days); 6 two entries.
  void SetUp() override {
    UnitsWindowTest::SetUp();
    s_ = fixtures::NewSmallSchoolAs<RowSchool>("LEN", "Lengua");
    const EntryWords mat{s_.room, s_.mat, s_.ana, {s_.g1}};
    const EntryWords len{s_.room, s_.len, s_.lui, {s_.g2}};
    fixtures::SetUnits({
        UnitSpec(model::MakePlacement(1, 2), {mat}),
        UnitSpec(model::kNotPlaced, {len}, 0, 3, {4, kSplit | 5}),
        UnitSpec(model::kNotPlaced, {len}, 0, kLastMark | 2),
        UnitSpec(model::kNotPlaced, {mat}, 0, -1, {2}),
        UnitSpec(model::kNotPlaced, {mat}, 0, -1, {kSplit | 2}),
        UnitSpec(model::kNotPlaced, {mat, {0, s_.len, s_.lui, {s_.g2}}}),
    });
    model::Model().modifiedFlags = 0;
    ASSERT_TRUE(Open());
  }

  // The texts of a row painted on a canvas of its own, left to right.
  std::vector<std::string> Row(int unit, int row, bool cursor) {
    platform::driver::RecordingCanvas canvas(1000, 400);
    units::PaintUnitRow(canvas.canvas(), unit, row, cursor);
    std::vector<platform::driver::DrawnText> texts = canvas.Texts();
    const int top = row * units::UnitsWindow().view.rowHeight;
    std::vector<std::string> shown;
    for (const auto& t : texts) {
      if (t.rect.top == top && !t.text.empty()) shown.push_back(t.text);
    }
    return shown;
  }

  // The texts of a row painted on a background other than the window's.
  std::vector<std::string> HighlightedTexts(int unit, int row) {
    platform::driver::RecordingCanvas canvas(1000, 400);
    units::PaintUnitRow(canvas.canvas(), unit, row, false);
    const int top = row * units::UnitsWindow().view.rowHeight;
    std::vector<std::string> shown;
    for (const auto& t : canvas.Texts()) {
      if (t.rect.top == top && !t.text.empty() && t.backColour != ui::WindowCellColours().back) shown.push_back(t.text);
    }
    return shown;
  }

  // The relation letters drawn beside the placements, one per shown row.
  std::vector<std::string> RelationColumn(int cursorRow) {
    platform::driver::RecordingCanvas canvas(1000, 400);
    units::PaintUnitRow(canvas.canvas(), model::SelectedItemAt(cursorRow), cursorRow, true);
    const ui::ListViewState& v = units::UnitsWindow().view;
    const int left = v.leftMargin + v.columnWidth - v.charWidth / 2 - 2 * v.charWidth;
    std::vector<std::string> letters(static_cast<std::size_t>(ListCount()));
    for (const auto& t : canvas.Texts()) {
      if (t.rect.left == left && t.rect.top / v.rowHeight < ListCount()) letters[static_cast<std::size_t>(t.rect.top / v.rowHeight)] = t.text;
    }
    return letters;
  }

  RowSchool s_{};
};

TEST_F(UnitRowsTest, RowsShowPlacementLinksAndEntriesInOrder) {
  using V = std::vector<std::string>;
  EXPECT_EQ(Row(1, 0, false), (V{"2", "3", "0", "MAT", "ANA", "A1", "1A"}));
  EXPECT_EQ(Row(2, 1, false), (V{"0", "0", "3", "4", "5", "D1", "LEN", "LUI", "A1", "1B"}));
  EXPECT_EQ(Row(3, 2, false), (V{"0", "0", "2", "U", "LEN", "LUI", "A1", "1B"}));
  EXPECT_EQ(Row(5, 4, false), (V{"0", "0", "0", "2", "D1", "MAT", "ANA", "A1", "1A"}));
}

TEST_F(UnitRowsTest, TheRelationColumnLettersTheCursorUnitsChainAndRelatedUnits) {
  using V = std::vector<std::string>;
  EXPECT_EQ(RelationColumn(1), (V{" ", "a", "bu", "I", "D", " "}));
  // A unit alone shows a blank for itself.
  EXPECT_EQ(RelationColumn(0), (V{" ", " ", " ", " ", " ", " "}));
}

TEST_F(UnitRowsTest, ARowWiderThanThePaneEndsInTheMoreMark) {
  units::UnitsWindow().view.visibleColumns = 3;
  const std::vector<std::string> row = Row(6, 5, false);
  ASSERT_FALSE(row.empty());
  EXPECT_EQ(row.back(), "\xC2\xBB");
  EXPECT_EQ(row.size(), 5u);  // the placement (two texts), the chain link, the subject and the mark
  units::UnitsWindow().view.visibleColumns = 30;
  const std::vector<std::string> whole = Row(1, 0, false);
  EXPECT_EQ(std::count(whole.begin(), whole.end(), "\xC2\xBB"), 0);
}

TEST_F(UnitRowsTest, HidingRoomsAndPaintingGroupsLastChangeTheItems) {
  using V = std::vector<std::string>;
  Command(1901);  // "No ver aulas"
  EXPECT_EQ(Row(6, 5, false), (V{"0", "0", "0", "MAT", "ANA", "1A", "LEN", "LUI", "1B"}));
  Command(1901);
  Command(1353);  // "Pintar grupos al final"
  EXPECT_EQ(Row(6, 5, false), (V{"0", "0", "0", "MAT", "ANA", "A1", "LEN", "LUI", "1A", "1B"}));
  Command(1902);  // "No ver seguidas-incompatibles"
  EXPECT_EQ(Row(2, 1, false), (V{"0", "0", "LEN", "LUI", "A1", "1B"}));
}

TEST_F(UnitRowsTest, TheCursorPastTheEndOfAUnitIsAnEmptyButtonFaceCell) {
  ui::ListViewState& v = units::UnitsWindow().view;
  v.visibleColumns = 30;
  v.firstColumn = 0;
  const platform::Brush face = platform::SolidBrush(platform::SystemColour(platform::SysColour::ButtonFace));
  for (const int column : {6, 9}) {  // unit 1 ends after its sixth item
    v.cursorColumn = column;
    platform::driver::RecordingCanvas canvas(1000, 400);
    units::PaintUnitRow(canvas.canvas(), 1, 0, true);
    const int left = v.leftMargin + column * v.columnWidth;
    const auto& fills = canvas.Fills();
    EXPECT_TRUE(std::any_of(fills.begin(), fills.end(), [&](const auto& f) { return f.rect.left == left && f.brush == face; }))
        << column;
  }
}

TEST_F(UnitRowsTest, TheElementsSharedWithTheCursorUnitAreHighlightedButNotItsSubject) {
  using V = std::vector<std::string>;
  ASSERT_EQ(CursorUnit(), 1);  // MAT ANA A1 1A
  services::pref::SetByte(units::pref::kCommonElements, 0x01);
  EXPECT_EQ(HighlightedTexts(4, 3), (V{"ANA", "A1", "1A"}));
  EXPECT_EQ(HighlightedTexts(2, 1), (V{"A1"}));
  EXPECT_EQ(HighlightedTexts(1, 0), V{});  // the cursor unit's own row
  services::pref::SetByte(units::pref::kCommonElements, 0x02);  // the blocks list's option
  EXPECT_EQ(HighlightedTexts(4, 3), V{});
}

TEST_F(UnitRowsTest, CellsNamedByACriterionAreHighlightedWhenTheKindsSchemeAsks) {
  using V = std::vector<std::string>;
  constexpr int kCriteriaBit = 0x80;
  std::uint8_t* grid = model::AvailabilityGrid(model::ElementRecordAt(model::kTeachers, s_.ana));
  model::SetGridMark(grid, 1, 2, model::kMarkNo);  // unit 1's cell
  std::uint8_t* entry = model::UnitEntryListAt(1) + model::kWordBytes;
  model::SetWordAt(entry, 1, model::WordAt(entry, 1) | model::kEntryRoomFixed);
  struct Case {
    int kind;
    int code;
    int value;
    int unit;
    V highlighted;
  };
  const Case cases[] = {
      {model::kSubjects, model::kSubjects, s_.mat, 4, {"MAT"}},
      {model::kTeachers, 37, model::kMarkNo, 1, {"ANA"}},  // "Pref: " at the placed unit's cell
      {model::kTeachers, 37, model::kMarkNo, 4, {}},       // an unplaced unit
      {model::kRooms, 41, 0, 1, {"A1"}},                   // "Aula fija: " of the entry
      {model::kRooms, 41, 0, 4, {}},
  };
  std::uint8_t* state = model::ActiveSelectionState().data();
  for (const Case& c : cases) {
    model::ResetSelectionState(state);
    state[model::kCriterionCodesOffset] = static_cast<std::uint8_t>(c.code);
    model::SetCriterionValue(state, 0, c.value);
    services::pref::SetByte(units::pref::kColourSchemes + c.kind, kCriteriaBit);
    EXPECT_EQ(HighlightedTexts(c.unit, c.unit - 1), c.highlighted) << c.code << " " << c.unit;
    services::pref::SetByte(units::pref::kColourSchemes + c.kind, 0);
    EXPECT_EQ(HighlightedTexts(c.unit, c.unit - 1), V{}) << c.code << " " << c.unit;
  }
}

}  // namespace
}  // namespace unitstest
