// Times "Imprimir listado..." of 2,000 substitutions on the fixture's large
// school (60 groups, 120 teachers, about 4,000 units placed greedily) into
// a PDF file through the test printer: every teacher absent in turn over
// forty school days, each class of the day covered by the next teacher.
// Prints the pages and the median of the runs.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "model/model.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/print_script.h"
#include "services/print_service.h"
#include "substitutions/substitution_list.h"
#include "substitutions/substitution_prints.h"
#include "tests/benchmarks/large_school.h"
#include "tests/benchmarks/median.h"
#include "tests/fixtures/substitution_fixture.h"

namespace {

// Fills the substitutions with absences, rebuilds the selected list from them and prints that list
// five times through scripted dialogs. The absences must be in place before the rebuild, and the
// printer and the dialog answers before a print starts. The page count reported is that of the
// last run.
constexpr int kRecords = 2000;
constexpr int kSchoolDays = 40;
constexpr int kRounds = 5;

void AddAbsences() {
  const int teachers = model::ElementCountOfKind(model::kTeachers);
  int day = 2;
  int month = 9;
  int year = 2024;
  std::vector<std::uint32_t> days;
  while (static_cast<int>(days.size()) < kSchoolDays) {
    const std::uint32_t date = fixtures::PackedDate(year, month, day);
    // Weekday numbers from 5 up are the weekend, so the forty days kept span eight weeks. StepDate
    // must run for skipped days too, or the loop would stay on the first Saturday.
    if (model::WeekdayOfDate(date) < 5) days.push_back(date);
    model::StepDate(day, month, year, 1);
  }
  for (int i = 0; i < kRecords; ++i) {
    // Element 0 is left out, and the last teacher is covered by the first: with 121 elements,
    // record 0 has teacher 1 absent and 2 covering, while record 119 has teacher 120 absent and 1
    // + 120 % 120 = 1 covering.
    const int absent = 1 + i % (teachers - 1);
    const std::vector<int> words(static_cast<std::size_t>(model::PeriodsPerDay()), 1 + absent % (teachers - 1));
    // The date moves on with each record and starts again after forty, which puts 2000 / 40 = 50
    // absences on each day.
    fixtures::AddAbsence(days[static_cast<std::size_t>(i % kSchoolDays)], absent, words);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int units = bench::StartWithLargeSchoolTables(argc, argv);
  if (units < 0) return 1;
  const int placed = bench::PlaceGreedily(units);
  fixtures::ClearSubstitutions();
  AddAbsences();
  substitutions::TakeParkedSelectionState();
  substitutions::RebuildSubstitutionSelection();
  const std::filesystem::path pdf = std::filesystem::temp_directory_path() / "vako_listado_sustituciones.pdf";
  platform::driver::InstallTestPrinter(pdf);
  services::PrintEngine().toPdf = false;
  std::size_t pages = 0;
  const std::vector<double> ms = bench::TimeRounds(kRounds, [&pages] {
    // The answers are scripted again in each run, before the command that asks for them, so this
    // small cost is part of the time measured.
    platform::driver::OnDialog("TituloImpresion", [](platform::driver::DialogDriver& d) { d.Click(1); });
    platform::driver::ScriptChooserAnswers({platform::driver::AnswerPrinter(platform::driver::TestPrinterName(), false),
                                            platform::driver::AnswerPrintFont(9)});
    // PrintedPages keeps growing from run to run, so the difference gives the pages of this print
    // alone.
    const std::size_t before = platform::driver::PrintedPages().size();
    substitutions::PrintSubstitutionListing(platform::kNoWindow);
    pages = platform::driver::PrintedPages().size() - before;
  });
  std::printf("large school: %d units, %d placed greedily; %d substitutions listed on %zu pages\n", units, placed,
              substitutions::SubstitutionListLength(), pages);
  bench::PrintMedian("listing", ms);
  platform::driver::RemoveTestPrinter();
  std::filesystem::remove(pdf);
  substitutions::FreeSubstitutionList();
  platform::ShutdownApplication();
  return 0;
}
