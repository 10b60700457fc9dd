// Time of "Imprimir selección..." of the blocks over every block of the
// fixture's large school: one listing of all blocks as rows of cells with
// the totals, through the title and the printer set-up answered by the test
// driver, each page drawn on the test printer into a PDF file. Prints the
// pages and the median of the runs.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "blocks/blocks.h"
#include "model/model.h"
#include "platform/application.h"
#include "platform/resources.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/print_script.h"
#include "print/block_print_options.h"
#include "print/print.h"
#include "services/centre_name.h"
#include "services/print_service.h"
#include "tests/benchmarks/large_school.h"
#include "tests/benchmarks/median.h"

namespace {

constexpr int kRounds = 3;

void ScriptOneRun() {
  platform::driver::OnDialog("TituloImpresion", [](platform::driver::DialogDriver& d) { d.Click(1); });
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerPrinter(platform::driver::TestPrinterName(), false),
                                          platform::driver::AnswerPrintFont(9)});
}

}  // namespace

int main(int argc, char** argv) {
  bench::StartWithLargeSchool(argc, argv);
  if (!platform::LoadResources().empty()) return 1;
  // Every block listed: a selection without criteria.
  std::copy_n(model::EmptySelectionState().begin(), model::kSelectionStateBytes, model::ActiveSelectionState().begin());
  if (model::BuildBlockOffsets() == nullptr || model::RebuildBlockSelection() == nullptr) return 1;
  services::SetCentreName("Colegio de la prueba");
  const std::filesystem::path pdf = std::filesystem::temp_directory_path() / "vako_seleccion_bloques.pdf";
  platform::driver::InstallTestPrinter(pdf);
  services::PrintEngine().toPdf = false;
  std::size_t pages = 0;
  const std::vector<double> ms = bench::TimeRounds(kRounds, [&pages] {
    ScriptOneRun();
    const std::size_t before = platform::driver::PrintedPages().size();
    print::PrintBlockSelection(platform::kNoWindow, 1, print::BlockUnitListOptionsFor(false, false));
    pages = platform::driver::PrintedPages().size() - before;
  });
  std::printf("large school: %d blocks; %zu listing pages\n", model::BlockCount(), pages);
  bench::PrintMedian("selection listing of every block", ms);
  platform::driver::RemoveTestPrinter();
  std::filesystem::remove(pdf);
  platform::ShutdownApplication();
  return 0;
}
