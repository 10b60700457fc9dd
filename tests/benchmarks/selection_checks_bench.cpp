// Time of "Comprobar errores" and of "Incompatibilidades y seguidas
// asig-grupo..." with "Exigir profesor igual" (every subject chosen) on the
// large school, each the median of three runs on a freshly built school.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/settings_file.h"
#include "model/model.h"
#include "platform/resources.h"
#include "platform/message.h"
#include "platform/window.h"
#include "services/screen_fonts.h"
#include "services/shell_state.h"
#include "services/window_positions.h"
#include "tests/benchmarks/large_school.h"
#include "tests/benchmarks/median.h"
#include "ui/element_list.h"
#include "ui/element_selection.h"
#include "units/units.h"

namespace {

// Runs both commands through a real units window, over a settings file in a scratch folder that is
// deleted at the end. Each command gets its own freshly built school and reopened window, so
// neither timing sees what the other command changed. The times gather in one vector per command
// and are reduced to medians after the last round.
constexpr const char* kMainClass = "MedidaComprobacionesUnidades";
constexpr int kUnitsRecord = 9;
constexpr int kCheckRounds = 3;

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

constexpr int kCloseCommand = 1386;

// Does nothing when no units window is open, so it can be called before the first one exists.
// Pending messages are dispatched here so that whatever closing leaves queued is handled before
// the caller replaces the school or closes the settings file.
void CloseUnitsWindow() {
  if (units::UnitsWindowHandle() == platform::kNoWindow) return;
  platform::SendMsg(units::UnitsWindowHandle(), platform::CommandMessage(kCloseCommand));
  platform::DispatchPending();
}

// The large school again, under a units window that lists all its units.
void FreshSchoolInUnitsWindow() {
  CloseUnitsWindow();
  fixtures::BuildSchool(fixtures::LargeSchool());
  units::OpenUnitsWindow(false);
  platform::DispatchPending();
}

}  // namespace

int main(int argc, char** argv) {
  const int count = bench::StartWithLargeSchool(argc, argv);
  if (!platform::LoadResources().empty()) return 1;
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "vako_selection_checks_bench";
  std::filesystem::create_directories(folder);
  const std::filesystem::path settings = folder / files::kSettingsFileName;
  // The unnamed stream closes at the end of this statement, so the zero-filled file has its full
  // size on disk before OpenSettingsFile reads it.
  std::ofstream(settings, std::ios::binary) << std::string(files::kSettingsFileSize, '\0');
  if (files::OpenSettingsFile(settings.string()) != files::SettingsOpen::Opened) return 1;
  services::ShellState().mainWindow = MainWindow();
  services::CreateScreenFonts();
  ui::ApplyListFont();
  services::WriteWindowPlacement(kUnitsRecord, {0, 0, 1280, 900, 0});

  std::vector<double> checks;
  std::vector<double> links;
  int listed = 0;
  for (int round = 0; round < kCheckRounds; ++round) {
    FreshSchoolInUnitsWindow();
    listed = model::UnitSelectionList().count;
    // One timed run per school: rebuilding it and reopening the window stay outside the clock,
    // which a higher round count here would not allow.
    checks.push_back(bench::TimeRounds(1, [] { units::CheckUnitErrorsCommand(0); })[0]);
    FreshSchoolInUnitsWindow();
    // The marks go in after the rebuild, index 0 included, and before the clock starts.
    for (int s = 0; s < model::ElementCountOfKind(model::kSubjects); ++s) model::ElementMarkArray()[s] = ui::kMarkChosen;
    links.push_back(bench::TimeRounds(1, [] { units::IncompatibleBySubjectAndGroup(units::kSameTeacherRequired); })[0]);
  }
  std::printf("large school: %d units, %d listed\n", count, listed);
  bench::PrintMedian("Comprobar errores:", checks);
  bench::PrintMedian("Incompatibilidades asig-grupo, profesor igual:", links);
  std::fflush(stdout);
  // The window goes first, then the settings file, and the folder last, once this program no
  // longer holds the file open.
  CloseUnitsWindow();
  files::CloseSettingsFile();
  std::filesystem::remove_all(folder);
  return 0;
}
