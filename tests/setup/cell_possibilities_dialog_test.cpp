// "Posibilidades con preferencias actuales" as the user meets it: the cells
// to be placed first chosen by the least possibilities, by the least balance
// of groups and teachers, by a double click, cleared by "Ninguna", and put
// back by "Cancelar".
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/testing/input.h"
#include "platform/testing/recording_canvas.h"
#include "platform/window.h"
#include "setup/setup.h"
#include "tests/fixtures/built_tables.h"
#include "tests/fixtures/school_builder.h"
#include "services/shell_state.h"
#include "tests/setup/conditions_fixture.h"
#include "tests/setup/list_row_drawing.h"

namespace {

using conditions_test::OnDialog;
using platform::driver::DialogDriver;

constexpr int kLeastValue = 600;
constexpr int kLeastBalance = 601;
constexpr int kNone = 602;

// Two days of two periods: group 1A has one unit to place with Ana, who has
// "N" on Tuesday's second period; Bea has "N" on Monday's first.
class CellPossibilitiesDialogTest : public conditions_test::ConditionsFixture {
 protected:
  void SetUp() override {
    conditions_test::ConditionsFixture::SetUp();
    fixtures::NewSchool(2, 2, 3);
    fixtures::AddElement(model::kSubjects, "MAT", "Matemáticas");
    const int group = fixtures::AddGroup("1A");
    const float worth = 1.0f;  // as the program's new groups
    std::memcpy(model::GroupRecord(group) + 180, &worth, sizeof worth);
    fixtures::AddElement(model::kRooms, "-", "");
    fixtures::AddElement(model::kTeachers, "-", "");
    const int ana = fixtures::AddElement(model::kTeachers, "ANA", "Ana");
    const int bea = fixtures::AddElement(model::kTeachers, "BEA", "Bea");
    model::SetGridMark(model::AvailabilityGrid(model::TeacherRecord(ana)), 1, 1, model::kMarkNo);
    model::SetGridMark(model::AvailabilityGrid(model::TeacherRecord(bea)), 0, 0, model::kMarkNo);
    fixtures::SetUnits({fixtures::UnitSpec(model::kNotPlaced, {{0, 0, ana, {group}}})});
    model::Model().modifiedFlags = 0;
  }
  static std::uint8_t* Cells() { return model::Model().header.data() + model::kCellChoiceMarksOffset; }
  static bool PlaceFirst(int cell) { return (Cells()[cell] & 4) != 0; }
};

// The centre of a cell of the grid in its list, laid out as the grid lays
// itself out: a left margin of 12 average characters, the days sharing the
// width less 22, rows a text line + 3 high below a heading row.
platform::Point CellCentre(platform::WindowHandle list, int day, int period) {
  const platform::Rect client = platform::ClientRect(list);
  platform::Canvas canvas = platform::WindowCanvas(list);
  const platform::TextMetrics tm = canvas.Metrics();
  const int column = (client.Width() - 22 * tm.averageWidth) / 2;
  const int row = tm.height + 3;
  return {12 * tm.averageWidth + day * column + column / 2, row + period * row + row / 2};
}

TEST_F(CellPossibilitiesDialogTest, TheLeastCellsAreMarkedAndCancellingPutsTheTableBack) {
  fixtures::Loaded loaded;
  ASSERT_EQ(loaded.result, 0);
  OnDialog("TantoPorCientoCasillas", [](DialogDriver& d) {
    EXPECT_FALSE(d.Enabled(kNone));
    d.Click(kLeastValue);  // Ana cannot teach on Tuesday's second period
    EXPECT_TRUE(PlaceFirst(3));
    EXPECT_EQ(std::count_if(Cells(), Cells() + 4, [](std::uint8_t b) { return (b & 4) != 0; }), 1);
    EXPECT_TRUE(d.Enabled(kNone));
    d.Click(kNone);
    EXPECT_FALSE(PlaceFirst(3));
    EXPECT_FALSE(d.Enabled(kNone));
    d.Click(kLeastBalance);  // one teacher for one group where the other has "N"
    EXPECT_TRUE(PlaceFirst(0));
    EXPECT_TRUE(PlaceFirst(3));
    EXPECT_FALSE(PlaceFirst(1));
    d.Click(2);
  });
  EXPECT_EQ(setup::RunCellPossibilitiesDialog(platform::kNoWindow), -1);
  EXPECT_FALSE(PlaceFirst(0));
  EXPECT_FALSE(PlaceFirst(3));
  EXPECT_EQ(model::Model().modifiedFlags, 0);
}

TEST_F(CellPossibilitiesDialogTest, ADoubleClickFlipsACellButNotANoClassCell) {
  model::SetParameterWord(model::kDayCellTablesOffset + model::kDayCellTablesStride * 1, -1);  // Tuesday, first period
  model::SetParameterWord(model::kDayCellTablesOffset + model::kDayCellTablesStride * 1 + model::kSecondCellTableOffset, -1);
  fixtures::Loaded loaded;
  ASSERT_EQ(loaded.result, 0);
  OnDialog("TantoPorCientoCasillas", [](DialogDriver& d) {
    const platform::WindowHandle grid = platform::DialogItem(d.Handle(), 621);
    platform::driver::DoubleClick(grid, CellCentre(grid, 0, 1));
    platform::driver::DoubleClick(grid, CellCentre(grid, 1, 0));
    d.Focus(1);
    d.Click(1);
  });
  EXPECT_EQ(setup::RunCellPossibilitiesDialog(platform::kNoWindow), 1);
  EXPECT_TRUE(PlaceFirst(1));
  EXPECT_FALSE(PlaceFirst(2));
  EXPECT_NE(model::Model().modifiedFlags, 0);
}

// A cell to be placed first is filled with the colour table's cursor colour
// and its value written in the cursor text colour, as the timetable editor
// writes on that colour, not in the window's black.
TEST_F(CellPossibilitiesDialogTest, ACellToPlaceFirstIsWrittenInTheCursorTextColour) {
  auto& texts = services::ShellState().cursorTextColours;
  const auto kept = texts;
  texts.fill(platform::Rgb(255, 255, 255));
  fixtures::Loaded loaded;
  ASSERT_EQ(loaded.result, 0);
  std::vector<platform::ColourRef> inks;
  OnDialog("TantoPorCientoCasillas", [&inks](DialogDriver& d) {
    d.Click(kLeastValue);  // Tuesday's second period
    const platform::Rect client = platform::ClientRect(platform::DialogItem(d.Handle(), 621));
    platform::driver::RecordingCanvas recording(client.Width(), client.Height());
    setup_test::DrawRow0(d, 621, recording);
    const platform::Point cell = CellCentre(platform::DialogItem(d.Handle(), 621), 1, 1);
    for (const auto& t : recording.Texts()) {
      if (t.rect.Contains(cell) && t.text.find('.') != std::string::npos) inks.push_back(t.textColour);
    }
    d.Click(2);
  });
  setup::RunCellPossibilitiesDialog(platform::kNoWindow);
  texts = kept;
  EXPECT_EQ(inks, std::vector<platform::ColourRef>{platform::Rgb(255, 255, 255)});
}

}  // namespace
