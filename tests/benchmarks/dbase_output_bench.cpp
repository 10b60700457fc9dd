// Time to write the timetable of every teacher of the large school (60
// groups, about 120 teachers, about 4,000 units) as one dBASE table through
// the timetables command: its selection, option sheet with "Salida DBF", the
// OEM question and the file dialog answered by the test driver. Prints the
// table's size and the median of 3 runs.
#include <cstdio>
#include <filesystem>
#include <string>

#include "model/model.h"
#include "platform/application.h"
#include "platform/msgbox.h"
#include "platform/resources.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/message_boxes.h"
#include "print/dbase_output.h"
#include "print/print.h"
#include "services/centre_name.h"
#include "tests/benchmarks/large_school.h"
#include "tests/benchmarks/median.h"
#include "tests/benchmarks/teacher_timetables_script.h"

namespace {

constexpr int kRounds = 3;
constexpr int kTeacherTimetables = 3;

constexpr int kSheetDbfButton = 995;

// Every teacher chosen, the widths of a usual teacher timetable, "Salida
// DBF", No to the OEM question and the table's path.
void ScriptOneDbfRun(const std::filesystem::path& table) {
  bench::ScriptEveryTeacherTimetable(kSheetDbfButton);
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo});
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerPath(table)});
}

}  // namespace

int main(int argc, char** argv) {
  const int units = bench::StartWithLargeSchool(argc, argv);
  if (units < 0 || !platform::LoadResources().empty()) return 1;
  print::RegisterDbaseOutputs();
  const std::filesystem::path table = std::filesystem::temp_directory_path() / "vako_horarios_profesores.dbf";
  services::SetCentreName("Colegio de la prueba");
  const double median = bench::Median(bench::TimeRounds(kRounds, [&] {
    std::filesystem::remove(table);
    ScriptOneDbfRun(table);
    print::PrintTimetablesCommand(platform::kNoWindow, kTeacherTimetables);
  }));
  const std::uintmax_t bytes = std::filesystem::exists(table) ? std::filesystem::file_size(table) : 0;
  std::printf("large school: %d units, %d teachers\n", units, model::ElementCountOfKind(model::kTeachers));
  std::printf("every teacher's timetable as a dBASE table: %ju bytes, %.0f ms\n", bytes, median);
  std::fflush(stdout);
  std::filesystem::remove(table);
  platform::ShutdownApplication();
  return 0;
}
