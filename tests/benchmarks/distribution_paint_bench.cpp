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
#include "tests/benchmarks/median.h"
#include "tests/fixtures/school_builder.h"
#include "ui/element_list.h"

namespace {

constexpr const char* kMainClass = "MedidaVentanaReparto";
constexpr int kDepartments = 40;
constexpr int kTeachers = 150;
constexpr int kSubjects = 300;
constexpr int kPairs = 2000;
constexpr int kRounds = 15;
constexpr int kStatedHours = 218;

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

void BuildDistribution() {
  fixtures::NewSchool(5, 8, 9);
  for (int d = 0; d < kDepartments; ++d) {
    int flag = 0;
    const std::string label = "D" + std::to_string(d) + std::string(4 - std::to_string(d).size(), ' ') + "Departamento " + std::to_string(d);
    model::SetLabel(model::kTeachers * model::kLabelsPerKind + d, label, &flag);
  }
  for (int s = 0; s < kSubjects; ++s) {
    const int subject = fixtures::AddSubject("A" + std::to_string(s), {1, 1, 1});
    model::SetLevel(model::SubjectRecord(subject), s % 6);
    model::SubjectRecord(subject)[162] = static_cast<std::uint8_t>(s % kDepartments);
  }
  for (int t = 1; t <= kTeachers; ++t) {
    const int teacher = fixtures::AddElement(model::kTeachers, "P" + std::to_string(t), "Profesor " + std::to_string(t));
    model::SetLevel(model::TeacherRecord(teacher), t % kDepartments);
    model::TeacherRecord(teacher)[kStatedHours] = static_cast<std::uint8_t>(t % 2 == 0 ? 18 : 0);
  }
  std::vector<int> words;
  for (int k = 0; k < kPairs; ++k) {
    const int subject = k % kSubjects;
    const int teacher = k % 3 == 0 ? 0 : 1 + k % kTeachers;
    const int department = teacher != 0 ? teacher % kDepartments : (k % 41 == 40 ? model::kNoDepartment : subject % kDepartments);
    words.insert(words.end(), {model::MakeOwnerWord(teacher, department), subject});
  }
  words.push_back(0xFFFF);
  fixtures::WriteWords(model::kDistributionPairTable, words);
  model::SetDepartmentSet(model::kChosenDepartmentsOffset, (std::uint64_t{1} << kDepartments) - 1);
}

// Every row of every list drawn as the list would draw it.
int PaintAllRows(platform::Canvas& canvas) {
  int rows = 0;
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
      item.rect = {0, 0, 1200, departments::ListRowHeight(id)};
      item.canvas = &canvas;
      platform::Message m;
      m.id = platform::Msg::DrawItem;
      m.window = window;
      m.drawItem = &item;
      platform::SendMsg(window, m);
    }
  }
  return rows;
}

}  // namespace

int main(int argc, char** argv) {
  platform::InitApplication(argc, argv);
  if (!platform::LoadResources().empty()) return 1;
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "vako_distribution_paint_bench";
  std::filesystem::create_directories(folder);
  const std::filesystem::path settings = folder / files::kSettingsFileName;
  std::ofstream(settings, std::ios::binary) << std::string(files::kSettingsFileSize, '\0');
  if (files::OpenSettingsFile(settings.string()) != files::SettingsOpen::Opened) return 1;
  services::ShellState().mainWindow = MainWindow();
  services::CreateScreenFonts();
  ui::ApplyListFont();
  services::WriteWindowPlacement(departments::kDistributionPlacementRecord, {0, 0, 1280, 900, 0});
  BuildDistribution();

  platform::Bitmap bitmap(1200, 64);
  platform::Canvas canvas = platform::CanvasOnBitmap(bitmap);
  int rows = 0;
  const std::vector<double> rounds = bench::TimeRounds(kRounds, [&] {
    departments::OpenDistributionWindow();
    platform::DispatchPending();
    rows = PaintAllRows(canvas);
    departments::CloseDistributionWindow();
    platform::DispatchPending();
  });
  std::printf("distribution: %d pairs, %d departments, %d teachers, %d rows painted\n", model::DistributionPairCount(),
              kDepartments, kTeachers, rows);
  std::printf("open and paint: median %.1f ms, slowest %.1f ms over %d rounds\n", bench::Median(rounds),
              *std::max_element(rounds.begin(), rounds.end()), kRounds);
  std::fflush(stdout);
  platform::DestroyAppWindow(services::ShellState().mainWindow);
  files::CloseSettingsFile();
  std::filesystem::remove_all(folder);
  platform::ShutdownApplication();
  return 0;
}
