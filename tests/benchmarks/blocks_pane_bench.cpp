// Time to paint one full page of the blocks list of the large school (40
// rows of 20 columns, the cursor row last, as the list pane paints them)
// onto an image, plainly and with the elements common with the cursor's
// block highlighted. Prints the median of 21 paints of each.
#include <cstdio>

#include "blocks/block_list.h"
#include "blocks/window/blocks_window.h"
#include "model/model.h"
#include "platform/application.h"
#include "platform/canvas.h"
#include "services/program_preferences.h"
#include "services/screen_fonts.h"
#include "tests/benchmarks/large_school.h"
#include "tests/benchmarks/median.h"
#include "ui/element_list.h"

namespace {

constexpr int kRounds = 21;
constexpr int kRows = 40;
constexpr int kColumns = 20;

double PaintPageMedian() {
  const ui::ListViewState& v = blocks::BlocksWindow().view;
  platform::Bitmap image(v.leftMargin + (kColumns + 1) * v.columnWidth, kRows * v.rowHeight);
  return bench::Median(bench::TimeRounds(kRounds, [&] {
    platform::Canvas canvas = platform::CanvasOnBitmap(image);
    for (int row = 0; row < kRows; ++row) {
      if (row != v.cursorRow) blocks::PaintBlockRow(canvas, blocks::SelectedBlockAt(v.firstRow + row), row, false);
    }
    blocks::PaintBlockRow(canvas, blocks::SelectedBlockAt(v.firstRow + v.cursorRow), v.cursorRow, true);
  }));
}

}  // namespace

int main(int argc, char** argv) {
  const int units = bench::StartWithLargeSchool(argc, argv);
  services::CreateScreenFonts();
  ui::ApplyListFont();
  model::BuildBlockOffsets();
  const model::SelectionList& list = *blocks::RebuildBlockSelection();
  blocks::ValidateBlockCellSize();
  ui::ListViewState& v = blocks::BlocksWindow().view;
  v.visibleRows = kRows;
  v.visibleColumns = kColumns;
  v.cursorRow = kRows / 2;
  v.cursorColumn = 3;
  std::printf("large school: %d units, %d blocks listed\n", units, list.count);
  std::printf("page of blocks:                 %.2f ms\n", PaintPageMedian());
  services::pref::SetByte(blocks::pref::kCommonElements, blocks::kCommonElementsBit);
  std::printf("page with common elements shown: %.2f ms\n", PaintPageMedian());
  std::fflush(stdout);
  platform::ShutdownApplication();
  return 0;
}
