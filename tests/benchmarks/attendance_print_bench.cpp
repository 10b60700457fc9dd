// Time of "Partes > Profesores...": the attendance sheets of every teacher of
// the fixture's large school (60 groups, about 120 teachers, about 4,000
// units placed greedily) for every day of the week, through the selection,
// the options sheet, the title and the printer set-up answered by the test
// driver, each page drawn on the test printer's recording canvas. Prints the
// sheets and the median of the runs.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/application.h"
#include "platform/resources.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/print_script.h"
#include "print/sheets/attendance_sheets.h"
#include "services/centre_name.h"
#include "services/print_service.h"
#include "tests/benchmarks/large_school.h"
#include "tests/benchmarks/median.h"

namespace {

constexpr int kRounds = 3;
constexpr int kElementList = 200;
constexpr int kFirstWidth = 2000;

using platform::driver::DialogDriver;

// Every teacher chosen; widths of 5 for the kinds and 20 for the class
// column, every day and period as the sheet offers them; the title and a
// 9-point font on the test printer.
void ScriptOneRun() {
  platform::driver::OnDialog("HazSelImpresion1", [](DialogDriver& d) {
    for (int row = 0; row < model::ElementCountOfKind(model::kTeachers); ++row) d.ClickRow(kElementList, row);
    d.Click(1);
  });
  platform::driver::OnDialog("DatosImprePartes", [](DialogDriver& d) {
    const int widths[] = {5, 5, 5, 5, 20, 0, 0, 6, 0, 0};
    for (int i = 0; i < 10; ++i) d.SetText(kFirstWidth + i, std::to_string(widths[i]));
    d.Click(1);
  });
  platform::driver::OnDialog("TituloImpresion", [](DialogDriver& d) { d.Click(1); });
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerPrinter(platform::driver::TestPrinterName(), false),
                                          platform::driver::AnswerPrintFont(9)});
}

}  // namespace

int main(int argc, char** argv) {
  const int units = bench::StartWithLargeSchoolTables(argc, argv);
  if (units < 0 || !platform::LoadResources().empty()) return 1;
  const int placed = bench::PlaceGreedily(units);
  services::SetCentreName("Colegio de la prueba");
  const std::filesystem::path pdf = std::filesystem::temp_directory_path() / "vako_partes_profesores.pdf";
  platform::driver::InstallTestPrinter(pdf);
  services::PrintEngine().toPdf = false;
  std::size_t pages = 0;
  const std::vector<double> ms = bench::TimeRounds(kRounds, [&pages] {
    ScriptOneRun();
    const std::size_t before = platform::driver::PrintedPages().size();
    print::RunAttendanceSheets(platform::kNoWindow, model::kTeachers);
    pages = platform::driver::PrintedPages().size() - before;
  });
  std::printf("large school: %d units, %d placed greedily, %d teachers; %zu sheet pages\n", units, placed,
              model::ElementCountOfKind(model::kTeachers), pages);
  bench::PrintMedian("attendance sheets", ms);
  platform::driver::RemoveTestPrinter();
  std::filesystem::remove(pdf);
  platform::ShutdownApplication();
  return 0;
}
