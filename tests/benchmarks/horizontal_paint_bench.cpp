// Time to paint the horizontal form of the timetable editor on the large
// school through the canvas on a 1,920 x 1,080 image: the teachers grid
// enlarged (layout mode 4) showing the whole week, and the five grids of the
// standard layout. Prints the median of 21 paints of each.
#include <algorithm>
#include <cstdio>

#include "model/model.h"
#include "platform/application.h"
#include "platform/canvas.h"
#include "services/program_preferences.h"
#include "tests/benchmarks/large_school.h"
#include "tests/benchmarks/median.h"
#include "views/editor_layout.h"
#include "views/editor_options.h"
#include "views/editor_state.h"
#include "views/horizontal_editor.h"

namespace {

constexpr int kRounds = 21;
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// The rows each grid shows in a 1,080 pixels high window of the mode.
void ShareRows(int mode) {
  views::EditorState& e = views::Editor();
  const int h = e.geometry.zoomedCellHeight;
  const int spare = (kHeight - 120 - 5 * h - 5 * e.geometry.headerHeight - 26) / h;
  e.gridRows = mode == 4 ? std::array<int, 4>{1, 1, 1, spare + 1} : std::array<int, 4>{2, spare / 2, 2, spare - spare / 2};
  for (int kind = 0; kind < 4; ++kind) {
    e.gridRows[static_cast<std::size_t>(kind)] = std::min(e.gridRows[static_cast<std::size_t>(kind)], model::ElementCountOfKind(kind));
  }
}

double PaintMedian(std::initializer_list<int> grids) {
  platform::Bitmap image(kWidth, kHeight);
  return bench::Median(bench::TimeRounds(kRounds, [&] {
    platform::Canvas canvas = platform::CanvasOnBitmap(image);
    for (int grid : grids) views::PaintHorizontalGrid(grid, canvas, platform::kNoWindow);
  }));
}

}  // namespace

int main(int argc, char** argv) {
  const int units = bench::StartWithLargeSchoolTables(argc, argv);
  if (units < 0) return 1;
  views::HorizontalLayoutMode() = 4;
  services::pref::SetByte(views::kPrefHorizontalCellColourMode, 0);
  model::NumberUnitClusters();
  views::EditorState& e = views::Editor();
  e.geometry = {36, 20, 16, 16, 36, 20, 26, 16, 9};
  views::ColumnView& c = views::Columns();
  c.totalColumns = c.visibleColumns = model::DayCount() * std::max(1, views::ShownPeriodCount());
  c.firstColumn = 0;
  c.cursorOffset = 3;
  e.currentKind = model::kTeachers;
  e.currentElement = bench::BusiestTeacher();
  views::SetListPosition(model::kTeachers, model::OrderPositionOf(model::kTeachers, e.currentElement));
  views::CurrentCellFromView();
  const int v = model::GetElementTimetableRow(e.currentKind, e.currentElement)[e.currentCell];
  e.cursorUnit = v > 0 ? v : 0;
  ShareRows(4);
  std::printf("large school: %d units; %d columns\n", units, c.totalColumns);
  std::printf("teachers grid, mode 4: %.2f ms (%d rows)\n", PaintMedian({model::kTeachers}), e.gridRows[3]);
  views::HorizontalLayoutMode() = 5;
  ShareRows(5);
  std::printf("whole form, mode 5:    %.2f ms\n", PaintMedian({0, 1, 2, 3, 4}));
  std::fflush(stdout);
  platform::ShutdownApplication();
  return 0;
}
