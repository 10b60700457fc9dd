// Time to paint the timetable view of the busiest teacher, of a group and of
// a room of the large school (60 groups, about 120 teachers, about 4,000
// units) through the canvas on an image, at the view's default options.
// Prints the median of 21 paints of each.
#include <cstdio>
#include <vector>

#include "model/model.h"
#include "platform/application.h"
#include "platform/canvas.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "tests/benchmarks/large_school.h"
#include "tests/benchmarks/median.h"
#include "views/view_paint.h"
#include "views/view_state.h"

namespace {

constexpr int kRounds = 21;
constexpr int kDefaultWidths[9] = {14, 5, 5, 14, 14, 0, 0, 24, 24};

double PaintMedian(int kind, int element) {
  views::TimetableViewState& v = views::View();
  v.viewKind = kind;
  v.element = element;
  platform::Bitmap image(1600, 1400);
  {
    platform::Canvas canvas = platform::CanvasOnBitmap(image);
    std::printf("  %d lines painted; ", views::PaintTimetableView(canvas));
  }
  return bench::Median(bench::TimeRounds(kRounds, [&] {
    platform::Canvas canvas = platform::CanvasOnBitmap(image);
    views::PaintTimetableView(canvas);
  }));
}

}  // namespace

int main(int argc, char** argv) {
  const int units = bench::StartWithLargeSchoolTables(argc, argv);
  if (units < 0) return 1;
  for (int i = 0; i < 9; ++i) services::pref::SetInt16(272 + 2 * i, kDefaultWidths[i]);
  services::pref::SetByte(138, 1);
  services::pref::SetByte(150, 0);  // colour table 1, colours by incompatibilities
  model::NumberUnitClusters();
  views::TimetableViewState& v = views::View();
  v.lineFlags.fill(views::kLineChosen | views::kLineShown);
  v.daysShown = model::DayCount();
  v.periodsShown = model::PeriodsPerDay();
  v.tableChars = 15 * v.daysShown + 15;
  const int teacher = bench::BusiestTeacher();
  std::printf("large school: %d units; busiest teacher %d\n", units, teacher);
  std::printf("teacher: %.2f ms\n", PaintMedian(model::kTeachers, teacher));
  std::printf("group:   %.2f ms\n", PaintMedian(model::kGroups, 0));
  std::printf("room:    %.2f ms\n", PaintMedian(model::kRooms, 1));
  std::fflush(stdout);
  platform::ShutdownApplication();
  return 0;
}
