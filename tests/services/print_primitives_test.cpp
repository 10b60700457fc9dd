// The grids and fills of printed reports, drawn on a recording canvas.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/testing/recording_canvas.h"
#include "services/print_primitives.h"
#include "services/print_service.h"

namespace {

using platform::driver::DrawnLine;

// A character 16 units wide: an eighth is 2, a quarter 4.
constexpr int kCharWidth = 16;
constexpr int kQuarter = 4;

// The drawing functions take their canvas from the shared print job, so the fixture points the job
// at a recording canvas. Tests that compare several drawings switch to a fresh canvas each time,
// so that the lines of one call are counted alone.
class PrintPrimitivesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    services::PrintJob& job = services::PrintEngine();
    job.page = &page_.canvas();
    job.charWidth = kCharWidth;
    job.lineHeight = 20;
    job.pen = platform::SolidPen(0);
    // The brushes are kept in the job between calls, so the cache and its counter start empty for
    // each test.
    job.hatchBrushMade = {};
    job.brushesMade = 0;
  }
  // The page pointer leads into a member of this fixture, or to a local canvas of the test, and
  // must not outlive either.
  void TearDown() override { services::PrintEngine().page = nullptr; }

  int HorizontalsAt(int y) const { return HorizontalsIn(page_, y); }
  // The horizontal lines at a height.
  static int HorizontalsIn(const platform::driver::RecordingCanvas& page, int y) {
    // A line of no length is left out, and so is one that slopes or lies a single unit away.
    return static_cast<int>(std::count_if(page.Lines().begin(), page.Lines().end(), [y](const DrawnLine& l) {
      return l.from.y == y && l.to.y == y && l.from.x != l.to.x;
    }));
  }

  platform::driver::RecordingCanvas page_{800, 800};
};

TEST_F(PrintPrimitivesTest, TheFirstAfternoonRowHasAThickLine) {
  services::DrawPrintGrid(0, 0, 50, 30, 5, 6, services::kGridLines, -1, 4);
  // Five columns need 6 vertical lines and six rows need 7 horizontal ones. The -1 as first period
  // switches the thick line off.
  EXPECT_EQ(page_.Lines().size(), 6u + 7u) << "no break line without a first period";
  for (int row = 0; row <= 6; ++row) EXPECT_EQ(HorizontalsAt(kQuarter + 30 * row), 1);

  platform::driver::RecordingCanvas grid(800, 800);
  services::PrintEngine().page = &grid.canvas();
  services::DrawPrintGrid(0, 0, 50, 30, 5, 6, services::kGridLines, 0, 4);
  // Period 4 counted from 1 is row 3 counted from 0, so its top is 4 + 90 = 94. The thick line
  // consists of three lines, at 94, 93 and 92.
  const int top = kQuarter + 30 * 3;  // the top of row 3: period 4 from 1
  EXPECT_EQ(HorizontalsIn(grid, top), 1);
  EXPECT_EQ(HorizontalsIn(grid, top - 1), 1);
  EXPECT_EQ(HorizontalsIn(grid, top - 2), 1);
  EXPECT_EQ(HorizontalsIn(grid, kQuarter + 30 * 2 - 1), 0);

  // A table that starts at the first afternoon period marks its top line.
  platform::driver::RecordingCanvas afternoon(800, 800);
  services::PrintEngine().page = &afternoon.canvas();
  // The table starts at period 3 counted from 0, which is period 4, so the thick line falls on row
  // 0.
  services::DrawPrintGrid(0, 0, 50, 30, 5, 2, services::kGridLines, 3, 4);
  EXPECT_EQ(HorizontalsIn(afternoon, kQuarter - 2), 1);
}

TEST_F(PrintPrimitivesTest, BoxedCellsLeaveAQuarterBetweenThem) {
  services::DrawPrintGrid(0, 0, 50, 30, 2, 1, services::kGridBoxes, -1, 0);
  std::vector<int> verticals;
  for (const DrawnLine& l : page_.Lines()) {
    if (l.from.x == l.to.x && l.from.y != l.to.y) verticals.push_back(l.from.x);
  }
  std::sort(verticals.begin(), verticals.end());
  // Sides drawn more than once at the same place are counted as one, so six positions remain.
  verticals.erase(std::unique(verticals.begin(), verticals.end()), verticals.end());
  // The frame's left side, the two boxes' sides, the frame's right side.
  ASSERT_EQ(verticals.size(), 6u);
  EXPECT_EQ(verticals[2] + kQuarter, verticals[3]) << "box 1 ends a quarter before box 2 starts";
}

TEST_F(PrintPrimitivesTest, BandPartsDrawTheirOwnLinesOnly) {
  const services::BandFillSource none;
  const int y = 100;
  // The rows begin a quarter of the line height and a quarter of a character below `y`: 100 + 5 +
  // 4 = 109.
  const int top = y + 20 / 4 + kQuarter;
  services::DrawPrintGridRow(0, y, 50, 30, 3, services::kGridLines, services::kBandFollowing, -1, -1, none);
  EXPECT_EQ(HorizontalsAt(top), 0) << "a following row has no top line";
  EXPECT_EQ(HorizontalsAt(top + 30), 1);

  // A framed table's rows leave the frame open below; the closing part shuts it.
  platform::driver::RecordingCanvas framed(800, 800);
  services::PrintEngine().page = &framed.canvas();
  for (const int part : {services::kBandFirst, services::kBandFollowing}) {
    services::DrawPrintGridRow(0, y, 50, 30, 3, services::kGridFramed, part, -1, -1, none);
  }
  // The lower frame line would lie at 100 + 5 + 30 + 8 = 143, and only the closing part below
  // draws it.
  EXPECT_EQ(HorizontalsIn(framed, y + 20 / 4 + 30 + 4 * 2), 0) << "no frame line under a row that is not the last";

  platform::driver::RecordingCanvas closing(800, 800);
  services::PrintEngine().page = &closing.canvas();
  services::DrawPrintGridRow(0, y, 50, 30, 3, services::kGridFramed, services::kBandClosing, -1, -1, none);
  ASSERT_EQ(closing.Lines().size(), 1u);
  EXPECT_EQ(closing.Lines()[0].from.y, y + 20 / 4 + 30 + 4 * 2);
}

TEST_F(PrintPrimitivesTest, HatchBrushesAreMadeOncePerJobAndCode255FillsNothing) {
  for (int pattern = 0; pattern <= 10; ++pattern) services::FillCellPattern(pattern, {0, 0, 10, 10});
  services::FillCellPattern(5, {20, 0, 30, 10});
  // Nine codes fill but six brushes are made, so three of them fill without a new brush. The
  // second 5 adds a fill and no brush.
  EXPECT_EQ(services::PrintEngine().brushesMade, 6);
  EXPECT_EQ(page_.Fills().size(), 3u + 6u + 1u) << "codes 1-9 and the second 5; 0 and 10 fill nothing";

  const std::vector<std::uint8_t> codes{255, 7};
  services::BandFillSource source;
  source.background = 0;
  source.periodsPerDay = 2;
  source.cellCodes = codes;
  platform::driver::RecordingCanvas colours(800, 800);
  services::PrintEngine().page = &colours.canvas();
  // With two periods a day, (0, 0) reads the first code, 255, and (0, 1) the second, 7.
  services::FillCellColour(0, 0, source, {0, 0, 10, 10});
  EXPECT_TRUE(colours.Fills().empty());
  services::FillCellColour(0, 1, source, {0, 0, 10, 10});
  ASSERT_EQ(colours.Fills().size(), 1u);
  EXPECT_EQ(colours.Fills()[0].rect.left, 1) << "filled from one pixel inside";
}

}  // namespace
