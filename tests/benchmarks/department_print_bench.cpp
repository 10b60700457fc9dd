// Time of the main-menu department print ("Impresión de Reparto en
// Departamentos...") of a distribution of 2,000 copies over 40 departments
// and 150 teachers, with its notes, into a PDF file through the test
// printer. Prints the pages and the median and slowest round.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "departments/departments.h"
#include "files/settings_file.h"
#include "model/model.h"
#include "platform/application.h"
#include "platform/resources.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/driver.h"
#include "platform/testing/print_script.h"
#include "platform/window.h"
#include "services/print_service.h"
#include "services/program_preferences.h"
#include "services/screen_fonts.h"
#include "services/shell_state.h"
#include "tests/benchmarks/large_distribution.h"
#include "tests/benchmarks/median.h"
#include "ui/element_list.h"

namespace {

// Each round scripts the answers to two dialogs, the printer and the font, and then runs the print
// command on the same distribution. The data is prepared once, before the timing: pairs are built,
// recounted and sorted, and only then given notes, because AddNotes picks them by their index. The
// page count printed is that of the last round. The settings file and the test's PDF share one
// temporary folder, which is removed at the end.
constexpr const char* kMainClass = "MedidaImpresionReparto";
constexpr int kRounds = 5;
constexpr int kPrintOptions = 74;
constexpr std::uint8_t kPrintNotes = 0x20;

// A note on every heading and on the cells of the first pairs of the distribution.
void AddNotes() {
  model::AllocateTable(model::kDistributionNoteTable, 1);
  // A heading's owner word has teacher 0, so it stands for the department itself.
  for (int d = 0; d < bench::kDepartments; ++d) {
    model::AppendNote(model::MakeOwnerWord(0, d), model::kHeadingNote, "Jefe de departamento " + std::to_string(d));
  }
  for (int i = 0; i < 200; ++i) {
    const int owner = model::PairOwner(i);
    // A pair with a teacher is keyed by the teacher alone, otherwise by its whole owner word.
    // Teacher 7 with one subject in departments 2 and 3 gives key 7 twice, and the second pair is
    // passed over below.
    const int key = model::OwnerTeacher(owner) != 0 ? model::OwnerTeacher(owner) : owner;
    if (model::FindNote(key, model::PairSubject(i)) >= 0) continue;  // one note a key
    model::AppendNote(key, model::PairSubject(i),
                      "Nota de la asignatura con un texto bastante largo que ocupa más de una línea al imprimirse en la página");
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "vako_department_print_bench";
  if (!bench::StartDistributionBench(argc, argv, folder, kMainClass)) return 1;
  platform::driver::InstallTestDriver();
  bench::BuildDistribution();
  model::RecountDistributionPairs();
  model::SortDistributionPairs();
  AddNotes();
  // The whole byte is written, so the notes bit is the only print option left on.
  services::pref::SetByte(kPrintOptions, kPrintNotes);
  const std::filesystem::path pdf = folder / "reparto.pdf";
  platform::driver::InstallTestPrinter(pdf);
  services::PrintEngine().toPdf = false;
  std::size_t pages = 0;
  const std::vector<double> ms = bench::TimeRounds(kRounds, [&pages] {
    // The answers are given anew in every round, before the command that opens the dialogs.
    platform::driver::OnDialog("PideImpReparto", [](platform::driver::DialogDriver& d) { d.Click(1); });
    platform::driver::OnDialog("TituloImpresion", [](platform::driver::DialogDriver& d) { d.Click(1); });
    platform::driver::ScriptChooserAnswers({platform::driver::AnswerPrinter(platform::driver::TestPrinterName(), false),
                                            platform::driver::AnswerPrintFont(9)});
    // The list of printed pages grows over the rounds, hence the difference: with 12 pages a
    // round, the third counts 36 - 24 = 12.
    const std::size_t before = platform::driver::PrintedPages().size();
    // Clears this one flag before each print and leaves the other program flags as they are.
    services::ShellState().programFlags &= ~departments::kHoursPrintFlag;
    departments::PrintDistributionCommand();
    pages = platform::driver::PrintedPages().size() - before;
  });
  std::printf("distribution: %d pairs, %d departments, %d teachers, %d notes; %zu pages\n", model::DistributionPairCount(),
              bench::kDepartments, bench::kTeachers, model::NoteCount(), pages);
  bench::PrintMedian("department print", ms);
  platform::driver::RemoveTestPrinter();
  platform::DestroyAppWindow(services::ShellState().mainWindow);
  // The settings file is closed before its folder is deleted.
  files::CloseSettingsFile();
  std::filesystem::remove_all(folder);
  platform::ShutdownApplication();
  return 0;
}
