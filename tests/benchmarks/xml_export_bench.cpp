// Time to write the general XML document of the large school (60 groups,
// about 120 teachers, about 4,000 units) with every field and the timetables
// of the four element kinds, through its command with "Exportación a .xml"
// and the file dialog answered by the test driver. Prints the document's
// size and the median of 3 runs.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "interchange/interchange.h"
#include "model/model.h"
#include "platform/application.h"
#include "platform/resources.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/dialog_script.h"
#include "services/centre_name.h"
#include "tests/benchmarks/large_school.h"
#include "tests/benchmarks/median.h"

namespace {

constexpr int kRounds = 3;
constexpr int kToggleAll = 201;
constexpr int kTimetableBoxes[] = {15, 25, 35, 45};

using platform::driver::DialogDriver;

// Every field and timetable ticked, then the file's path.
void ScriptOneXmlRun(const std::filesystem::path& file) {
  platform::driver::OnDialog("PideTipoExpXml", [](DialogDriver& d) {
    if (!d.Checked(kTimetableBoxes[0])) d.Click(kToggleAll);
    d.Click(1);
  });
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerPath(file)});
}

}  // namespace

int main(int argc, char** argv) {
  const int units = bench::StartWithLargeSchool(argc, argv);
  if (units < 0 || !platform::LoadResources().empty()) return 1;
  interchange::RegisterXmlExports();
  services::SetCentreName("Colegio de la prueba");
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "vako_general.xml";
  const double median = bench::Median(bench::TimeRounds(kRounds, [&] {
    std::filesystem::remove(file);
    ScriptOneXmlRun(file);
    interchange::ExportGeneralXml();
  }));
  std::printf("large school: %d units, %d teachers\n", units, model::ElementCountOfKind(model::kTeachers));
  std::printf("general XML with every timetable: %ju bytes, %.0f ms\n",
              static_cast<std::uintmax_t>(std::filesystem::exists(file) ? std::filesystem::file_size(file) : 0), median);
  std::fflush(stdout);
  std::filesystem::remove(file);
  platform::ShutdownApplication();
  return 0;
}
