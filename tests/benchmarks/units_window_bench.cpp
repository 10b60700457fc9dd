// Time to open the units window on the large school (about 4,000 units) and
// to repaint its list pane page after page from the first row to the last.
// Prints the opening time and the median and slowest page repaint.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/settings_file.h"
#include "model/model.h"
#include "platform/resources.h"
#include "platform/testing/input.h"
#include "platform/window.h"
#include "services/screen_fonts.h"
#include "services/shell_state.h"
#include "services/window_positions.h"
#include "tests/benchmarks/large_school.h"
#include "tests/benchmarks/median.h"
#include "ui/element_list.h"
#include "units/units.h"

namespace {

constexpr const char* kMainClass = "MedidaVentanaUnidades";
constexpr int kUnitsRecord = 9;
constexpr int kPaneId = 25;

// Gives the program a plain main window, answered by the default procedure. The class is
// registered first because the window is created by its class name.
platform::WindowHandle MainWindow() {
  platform::WindowClass main;
  main.name = kMainClass;
  main.procedure = platform::DefaultProcedure;
  platform::RegisterWindowClass(main);
  platform::WindowSpec spec;
  spec.className = kMainClass;
  spec.style = platform::kStyleOverlappedWindow;
  spec.rect = {0, 0, 1280, 900};
  const platform::WindowHandle window = platform::CreateAppWindow(spec);
  platform::ShowWindowAs(window, platform::ShowMode::Normal);
  return window;
}

}  // namespace

int main(int argc, char** argv) {
  const int units = bench::StartWithLargeSchool(argc, argv);
  if (!platform::LoadResources().empty()) return 1;
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "vako_units_window_bench";
  std::filesystem::create_directories(folder);
  const std::filesystem::path settings = folder / files::kSettingsFileName;
  // A settings file of the full size with only zero bytes, in a folder of its own, keeps the run
  // apart from the user's settings. The unnamed stream closes at the end of this statement, so the
  // bytes are written out before the file is opened below.
  std::ofstream(settings, std::ios::binary) << std::string(files::kSettingsFileSize, '\0');
  if (files::OpenSettingsFile(settings.string()) != files::SettingsOpen::Opened) return 1;
  services::ShellState().mainWindow = MainWindow();
  services::CreateScreenFonts();
  ui::ApplyListFont();
  // Written before the window opens, so that the placement is already in the settings when
  // OpenUnitsWindow runs.
  services::WriteWindowPlacement(kUnitsRecord, {0, 0, 1280, 900, 0});

  const auto start = std::chrono::steady_clock::now();
  units::OpenUnitsWindow(false);
  // Part of the measured time: the messages left pending by the opening are handled before the
  // clock is read.
  platform::DispatchPending();
  const double openMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();

  const platform::WindowHandle pane = platform::ChildById(units::UnitsWindowHandle(), kPaneId);
  std::vector<double> pages;
  // Paints before it scrolls, so the first page counts and the page at the maximum is painted
  // before the loop ends. A list that fits in one page still gives one time, so the median and the
  // slowest page have a value to work on.
  for (;;) {
    pages.push_back(bench::TimeRounds(1, [&] { platform::RepaintNow(pane); })[0]);
    const platform::ScrollBarState bar = platform::ScrollBarOf(pane, platform::ScrollBarKind::Vertical);
    if (bar.position >= bar.maximum) break;
    platform::driver::PressKey(pane, platform::key::kPageDown);
    // Handles what the key left pending outside the timed call, so that it does not count towards
    // the next repaint.
    platform::DispatchPending();
  }
  std::printf("large school: %d units, %d list rows past the first page\n", units,
              platform::ScrollBarOf(pane, platform::ScrollBarKind::Vertical).maximum);
  std::printf("open: %.1f ms\n", openMs);
  std::printf("page repaint: median %.2f ms, slowest %.2f ms over %zu pages\n", bench::Median(pages),
              *std::max_element(pages.begin(), pages.end()), pages.size());
  std::fflush(stdout);
  // Closed first because the next line deletes the folder that holds the file.
  files::CloseSettingsFile();
  std::filesystem::remove_all(folder);
  platform::ShutdownApplication();
  return 0;
}
