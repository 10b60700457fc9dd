// Time to write the timetable of every teacher of the large school (60
// groups, about 120 teachers, about 4,000 units) as one HTML page through the
// timetables command, its selection, option sheet closed with "Salida HTML",
// "Título html" and the file dialog answered by the test driver. Prints the
// pages written and the median of 3 runs.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "model/model.h"
#include "platform/application.h"
#include "platform/resources.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/dialog_script.h"
#include "print/html_output.h"
#include "print/print.h"
#include "services/centre_name.h"
#include "services/shell_state.h"
#include "tests/benchmarks/large_school.h"
#include "tests/benchmarks/median.h"

namespace {

constexpr int kRounds = 3;
constexpr int kTeacherTimetables = 3;

using platform::driver::DialogDriver;

// Every teacher chosen, the widths of a usual teacher timetable, "Salida
// HTML", the title dialog accepted without a colour table and the page's path.
void ScriptOneHtmlRun(const std::filesystem::path& page) {
  const auto chooseAll = [](DialogDriver& d) {
    for (int row = 0; row < model::ElementCountOfKind(model::kTeachers); ++row) d.ClickRow(200, row);
    d.Click(1);
  };
  platform::driver::OnDialog("HazSelImpresion", chooseAll);
  platform::driver::OnDialog("HazSelImpresion1", chooseAll);
  platform::driver::OnDialog("MensajeAvisosDatos", [](DialogDriver& d) { d.Click(1); });
  platform::driver::OnDialog("DatosImpreHor", [](DialogDriver& d) {
    const int widths[] = {6, 5, 5, 5, 14};
    for (int i = 0; i < 5; ++i) d.SetText(2000 + i, std::to_string(widths[i]));
    d.Click(996);
  });
  platform::driver::OnDialog("TituloHtml", [](DialogDriver& d) {
    d.Click(604);
    d.Click(1);
  });
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerPath(page)});
}

int CountPages(const std::filesystem::path& page) {
  std::ifstream in(page, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  int separators = 0;
  for (std::size_t at = text.find("<hr align="); at != std::string::npos; at = text.find("<hr align=", at + 1)) ++separators;
  return text.empty() ? 0 : separators + 1;
}

}  // namespace

int main(int argc, char** argv) {
  const int units = bench::StartWithLargeSchool(argc, argv);
  if (units < 0 || !platform::LoadResources().empty()) return 1;
  print::RegisterHtmlOutputs();
  services::ShellState().fonts.fixedCharWidth = 8;
  services::SetCentreName("Colegio de la prueba");
  const std::filesystem::path page = std::filesystem::temp_directory_path() / "vako_horarios_profesores.htm";
  int pages = 0;
  const double median = bench::Median(bench::TimeRounds(kRounds, [&] {
    std::filesystem::remove(page);
    ScriptOneHtmlRun(page);
    print::PrintTimetablesCommand(platform::kNoWindow, kTeacherTimetables);
    pages = CountPages(page);
  }));
  std::printf("large school: %d units, %d teachers\n", units, model::ElementCountOfKind(model::kTeachers));
  std::printf("every teacher's timetable as HTML: %d pages, %ju bytes, %.0f ms\n", pages,
              static_cast<std::uintmax_t>(std::filesystem::file_size(page)), median);
  std::fflush(stdout);
  std::filesystem::remove(page);
  platform::ShutdownApplication();
  return 0;
}
