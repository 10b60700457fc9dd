// Time of "Listados de unidades...": the ruled listing by element of every
// teacher of the fixture's large school (60 groups, about 120 teachers,
// about 4,000 units, some placed and fixed), with alternating backgrounds
// and the day and period of fixed units, through the title and the printer
// set-up answered by the test driver, each page drawn on the test printer
// into a PDF file. Prints the pages and the median of the runs.
#include <cstdio>
#include <filesystem>
#include <vector>

#include "model/model.h"
#include "platform/application.h"
#include "platform/resources.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/print_script.h"
#include "print/units_listing.h"
#include "services/centre_name.h"
#include "services/print_service.h"
#include "tests/benchmarks/large_school.h"
#include "tests/benchmarks/median.h"

namespace {

constexpr int kRounds = 3;
constexpr std::uint8_t kChosen = 0x02;

// Every teacher chosen; the title and a 9-point font on the test printer.
void ScriptOneRun() {
  std::uint8_t* marks = model::ElementMarkArray();
  for (int t = 0; t < model::ElementCountOfKind(model::kTeachers); ++t) marks[t] = kChosen;
  print::ListedUnitsState& s = print::ListedUnits();
  s.listKind = print::kListingOfUnits;
  s.elementKind = model::kTeachers;
  s.elementsLeft = model::ElementCountOfKind(model::kTeachers);
  s.options = print::kListAlternateRows | print::kListPlacedJ | print::kListPlacedF;
  platform::driver::OnDialog("TituloImpresion", [](platform::driver::DialogDriver& d) { d.Click(1); });
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerPrinter(platform::driver::TestPrinterName(), false),
                                          platform::driver::AnswerPrintFont(9)});
}

}  // namespace

int main(int argc, char** argv) {
  const int units = bench::StartWithLargeSchoolTables(argc, argv);
  if (units < 0 || !platform::LoadResources().empty()) return 1;
  services::SetCentreName("Colegio de la prueba");
  const std::filesystem::path pdf = std::filesystem::temp_directory_path() / "vako_listado_unidades.pdf";
  platform::driver::InstallTestPrinter(pdf);
  services::PrintEngine().toPdf = false;
  std::size_t pages = 0;
  const std::vector<double> ms = bench::TimeRounds(kRounds, [&pages] {
    ScriptOneRun();
    const std::size_t before = platform::driver::PrintedPages().size();
    print::RunListedUnitsPrint(platform::kNoWindow);
    pages = platform::driver::PrintedPages().size() - before;
  });
  std::printf("large school: %d units, %d teachers; %zu listing pages\n", units, model::ElementCountOfKind(model::kTeachers),
              pages);
  bench::PrintMedian("units listing of every teacher", ms);
  platform::driver::RemoveTestPrinter();
  std::filesystem::remove(pdf);
  platform::ShutdownApplication();
  return 0;
}
