// Time to open the distribution window on a distribution of 2,000 copies
// over 40 departments and 150 teachers, every department chosen, and to
// paint every row of its five lists. Prints the median and slowest round.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "departments/departments.h"
#include "departments/distribution_parts.h"
#include "files/settings_file.h"
#include "model/model.h"
#include "platform/application.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/resources.h"
#include "platform/window.h"
#include "services/screen_fonts.h"
#include "services/shell_state.h"
#include "services/window_positions.h"
#include "tests/benchmarks/large_distribution.h"
#include "tests/benchmarks/median.h"
#include "tests/fixtures/school_builder.h"
#include "ui/element_list.h"

namespace {

constexpr const char* kMainClass = "MedidaVentanaReparto";
constexpr int kRounds = 15;

// Every row of every list drawn as the list would draw it.
int PaintAllRows(platform::Canvas& canvas) {
  // Counts across all five lists, since the inner loop advances it together with row; an empty
  // list adds nothing.
  int rows = 0;
  // Looked up on each call because every round opens the window anew, so a handle kept from an
  // earlier round would belong to a closed window.
  const platform::WindowHandle window = departments::DistributionWindowHandle();
  for (int id : {departments::kPickList, departments::kDepartmentGrid, departments::kNoDepartmentGrid, departments::kForeignList,
                 departments::kTeacherGrid}) {
    const platform::WindowHandle list = departments::DistributionChild(id);
    for (int row = 0; row < platform::ListCount(list); ++row, ++rows) {
      platform::DrawItemInfo item;
      item.controlId = id;
      item.control = list;
      item.item = row;
      item.action = platform::itemaction::kDrawEntire;
      // Every row is drawn at the origin, over the one before it, so a single bitmap serves lists
      // of any length. The width of 1200 matches the bitmap made in main.
      item.rect = {0, 0, 1200, departments::ListRowHeight(id)};
      item.canvas = &canvas;
      platform::Message m;
      m.id = platform::Msg::DrawItem;
      m.window = window;
      m.drawItem = &item;
      // The message goes to the window that owns the lists, not to the list itself. m and item are
      // locals of this pass, so their pointers hold only during the call.
      platform::SendMsg(window, m);
    }
  }
  return rows;
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "vako_distribution_paint_bench";
  if (!bench::StartDistributionBench(argc, argv, folder, kMainClass)) return 1;
  services::WriteWindowPlacement(departments::kDistributionPlacementRecord, {0, 0, 1280, 900, 0});
  bench::BuildDistribution();

  // Made once outside the timed rounds, so its allocation does not count in them.
  platform::Bitmap bitmap(1200, 64);
  platform::Canvas canvas = platform::CanvasOnBitmap(bitmap);
  int rows = 0;
  const std::vector<double> rounds = bench::TimeRounds(kRounds, [&] {
    departments::OpenDistributionWindow();
    // Handles what opening left in the queue before the rows are counted and painted.
    platform::DispatchPending();
    // Assigned, not added, so the printed figure is the rows of one round, not of all 15.
    rows = PaintAllRows(canvas);
    departments::CloseDistributionWindow();
    // Closing and its pending messages also fall inside the timed round, and the next round starts
    // with an empty queue.
    platform::DispatchPending();
  });
  std::printf("distribution: %d pairs, %d departments, %d teachers, %d rows painted\n", model::DistributionPairCount(),
              bench::kDepartments, bench::kTeachers, rows);
  std::printf("open and paint: median %.1f ms, slowest %.1f ms over %d rounds\n", bench::Median(rounds),
              *std::max_element(rounds.begin(), rounds.end()), kRounds);
  std::fflush(stdout);
  platform::DestroyAppWindow(services::ShellState().mainWindow);
  // Closed before remove_all deletes the bench's folder.
  files::CloseSettingsFile();
  std::filesystem::remove_all(folder);
  platform::ShutdownApplication();
  return 0;
}
