// Time to print the timetable of every teacher of the large school (60
// groups, about 120 teachers, about 4,000 units) into a PDF file through the
// timetables command, its selection, option sheet, title and printer set-up
// answered by the test driver. Prints the pages and the median of 3 prints.
#include <cstdio>
#include <filesystem>
#include <string>

#include "model/model.h"
#include "platform/application.h"
#include "platform/resources.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/print_script.h"
#include "print/print.h"
#include "services/centre_name.h"
#include "services/print_service.h"
#include "tests/benchmarks/large_school.h"
#include "tests/benchmarks/median.h"
#include "tests/benchmarks/teacher_timetables_script.h"

namespace {

constexpr int kRounds = 3;
constexpr int kTeacherTimetables = 3;

using platform::driver::DialogDriver;

// Every teacher chosen, the widths of a usual teacher timetable, the title
// accepted and the test printer with a 9-point font.
void ScriptOneRun() {
  bench::ScriptEveryTeacherTimetable(1);
  platform::driver::OnDialog("TituloImpresion", [](DialogDriver& d) { d.Click(1); });
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerPrinter(platform::driver::TestPrinterName(), false),
                                          platform::driver::AnswerPrintFont(9)});
}

}  // namespace

int main(int argc, char** argv) {
  const int units = bench::StartWithLargeSchool(argc, argv);
  if (units < 0 || !platform::LoadResources().empty()) return 1;
  const std::filesystem::path pdf = std::filesystem::temp_directory_path() / "vako_horarios_profesores.pdf";
  platform::driver::InstallTestPrinter(pdf);
  services::SetCentreName("Colegio de la prueba");
  services::PrintEngine().toPdf = false;
  std::size_t pages = 0;
  const double median = bench::Median(bench::TimeRounds(kRounds, [&] {
    ScriptOneRun();
    const std::size_t before = platform::driver::PrintedPages().size();
    print::PrintTimetablesCommand(platform::kNoWindow, kTeacherTimetables);
    pages = platform::driver::PrintedPages().size() - before;
  }));
  std::printf("large school: %d units, %d teachers\n", units, model::ElementCountOfKind(model::kTeachers));
  std::printf("every teacher's timetable: %zu pages, %.0f ms\n", pages, median);
  std::fflush(stdout);
  platform::driver::RemoveTestPrinter();
  std::filesystem::remove(pdf);
  platform::ShutdownApplication();
  return 0;
}
