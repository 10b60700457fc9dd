// Time to paint one grid of the timetable editor with the week of the
// busiest teacher, of a group and of a room of the large school through the
// canvas on an image, as the active grid with colours by unit cluster.
// Prints the median of 21 paints of each.
#include <cstdio>

#include "model/model.h"
#include "platform/application.h"
#include "platform/canvas.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "tests/benchmarks/large_school.h"
#include "tests/benchmarks/median.h"
#include "views/editor_grid_paint.h"
#include "views/editor_options.h"
#include "views/editor_state.h"

namespace {

constexpr int kRounds = 21;

double PaintMedian(int kind, int element) {
  views::EditorState& e = views::Editor();
  e.currentKind = kind;
  e.currentElement = element;
  const int cell = e.cursorDay * model::PeriodsPerDay() + e.cursorPeriod;
  const int v = model::GetElementTimetableRow(kind, element)[cell];
  e.cursorUnit = v > 0 ? v : 0;
  platform::Bitmap image(600, 400);
  return bench::Median(bench::TimeRounds(kRounds, [&] {
    platform::Canvas canvas = platform::CanvasOnBitmap(image);
    views::PaintElementGrid(element, kind, canvas, e.cursorUnit, views::kRoleActive, platform::kNoWindow);
  }));
}

}  // namespace

int main(int argc, char** argv) {
  const int units = bench::StartWithLargeSchoolTables(argc, argv);
  if (units < 0) return 1;
  services::pref::SetByte(views::kPrefCellColourMode, 0);
  model::NumberUnitClusters();
  views::EditorState& e = views::Editor();
  e.geometry = {9, 48, 40, 18, 9, 48, 40, 18, 8};
  e.visibleDays = model::DayCount();
  e.visibleRows = model::PeriodsPerDay();
  e.cursorColumn = e.cursorDay = 1;
  e.cursorRow = e.cursorPeriod = 2;
  const int teacher = bench::BusiestTeacher();
  std::printf("large school: %d units; busiest teacher %d\n", units, teacher);
  std::printf("teacher: %.2f ms\n", PaintMedian(model::kTeachers, teacher));
  std::printf("group:   %.2f ms\n", PaintMedian(model::kGroups, 0));
  std::printf("room:    %.2f ms\n", PaintMedian(model::kRooms, 1));
  std::fflush(stdout);
  platform::ShutdownApplication();
  return 0;
}
