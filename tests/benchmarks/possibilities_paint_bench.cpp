// Time to paint the active grid of the timetable editor during a move with
// every possibilities option on (the corner of each free cell and the best
// reachable cells), for the busiest teacher of the large school moving one
// of its units: after a move of the cursor (the possibilities evaluated
// again) and when only the paint repeats. Prints the medians of 21 paints.
#include <cstdio>

#include "model/model.h"
#include "platform/application.h"
#include "platform/canvas.h"
#include "services/program_preferences.h"
#include "tests/benchmarks/large_school.h"
#include "tests/benchmarks/median.h"
#include "views/editor_grid_paint.h"
#include "views/editor_options.h"
#include "views/editor_state.h"
#include "views/possibilities.h"

namespace {

constexpr int kRounds = 21;
constexpr int kMoveMode = 4;  // a move of a teacher's unit
constexpr std::uint8_t kAllPossibilities = 0x3F;

double PaintMedian(bool cursorMoves) {
  views::EditorState& e = views::Editor();
  platform::Bitmap image(600, 400);
  int round = 0;
  return bench::Median(bench::TimeRounds(kRounds, [&] {
    if (cursorMoves) e.currentCell = (round++ % 2) + 1;
    platform::Canvas canvas = platform::CanvasOnBitmap(image);
    views::PaintElementGrid(e.currentElement, e.currentKind, canvas, e.cursorUnit, views::kRoleActive, platform::kNoWindow);
  }));
}

}  // namespace

int main(int argc, char** argv) {
  const int units = bench::StartWithLargeSchoolTables(argc, argv);
  if (units < 0) return 1;
  services::pref::SetByte(views::kPrefCellColourMode, 0);
  services::pref::SetByte(views::kPrefPossibilities, kAllPossibilities);
  model::NumberUnitClusters();
  views::EditorState& e = views::Editor();
  e.geometry = {9, 48, 40, 18, 9, 48, 40, 18, 8};
  e.visibleDays = model::DayCount();
  e.visibleRows = model::PeriodsPerDay();
  e.possibilityColours.assign(40, 0x80);
  const int teacher = bench::BusiestTeacher();
  e.currentKind = model::kTeachers;
  e.currentElement = teacher;
  const std::int16_t* row = model::GetElementTimetableRow(model::kTeachers, teacher);
  int unit = 0;
  for (int cell = 0; cell < model::CellsPerWeek() && unit == 0; ++cell) {
    if (row[cell] > 0) {
      unit = row[cell];
      e.cursorDay = cell / model::PeriodsPerDay();
      e.cursorPeriod = cell % model::PeriodsPerDay();
    }
  }
  e.cursorColumn = e.cursorDay;
  e.cursorRow = e.cursorPeriod;
  e.cursorUnit = unit;
  e.moveMode = kMoveMode;
  e.movedUnit = unit;
  std::printf("large school: %d units; busiest teacher %d moving unit %d\n", units, teacher, unit);
  int corners = 0;
  for (int cell = 0; cell < model::CellsPerWeek(); ++cell) {
    corners += views::PossibilityCornerColour(e.currentKind, teacher, cell, row[cell]) >= 0 ? 1 : 0;
  }
  std::printf("free cells with a corner: %d of %d cells\n", corners, model::CellsPerWeek());
  std::printf("after a cursor move: %.2f ms\n", PaintMedian(true));
  std::printf("paint again:         %.2f ms\n", PaintMedian(false));
  std::fflush(stdout);
  platform::ShutdownApplication();
  return 0;
}
