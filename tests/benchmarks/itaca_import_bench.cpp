// Time to import an ITACA export of 60 groups, 120 teachers, 60 plantillas
// and 3,000 sessions (with 400 contents and 20 occupations in 2 enseñanzas)
// into an empty timetable: the code set written, the elements made and the
// periods built. The file and code-set dialogs and the language question
// are answered by the test driver. Prints the median of 5 runs.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "files/admin_codes.h"
#include "files/files.h"
#include "files/timetable_state.h"
#include "interchange/interchange.h"
#include "model/model.h"
#include "platform/application.h"
#include "platform/msgbox.h"
#include "platform/resources.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/driver.h"
#include "platform/testing/message_boxes.h"
#include "tests/benchmarks/median.h"
#include "tests/fixtures/school_builder.h"

namespace {

// Generates a synthetic XML export in memory, writes it once to a temporary folder, then loads
// that same file over and over through the program's ordinary file loader. The import has to be
// registered before the first load. Each round begins from a new school and scripts its own dialog
// answers, so no round builds on the elements of the one before. The element counts leave the
// timed lambda through captured variables, so the line printed at the end shows those of the last
// round.
constexpr int kRounds = 5;
constexpr int kGroups = 60;
constexpr int kTeachers = 120;
constexpr int kPlantillas = 60;
constexpr int kSessionsPerDay = 10;
constexpr int kContents = 400;
constexpr int kOccupations = 20;
// One letter per weekday, Monday to Friday, indexed by the day loop; that loop runs to 5, so the
// string must keep at least five letters.
constexpr const char* kDays = "LMXJV";

// Pads an hour to two digits: 8 gives "08" and 12 stays "12".
std::string Two(int n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); }

// The elements refer to each other by codes rebuilt from the loop counters, such as "3PRI" for a
// course or "PL7" for a plantilla, so a change to one code format must be made wherever that code
// is written.
std::string LargeItacaExport() {
  std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<exportacion>\n";
  text += "<ensenanza ensenanza=\"PR\" abreviatura=\"Primaria\"/>\n<ensenanza ensenanza=\"IN\" abreviatura=\"Infantil\"/>\n";
  for (int c = 1; c <= 6; ++c) {
    text += "<curso codigo=\"" + std::to_string(c) + "PRI\" abreviatura=\"" + std::to_string(c) +
            "º Prim\" nombre_cas=\"Curso " + std::to_string(c) + "\" nombre_val=\"Curs " + std::to_string(c) + "\"/>\n";
  }
  text += "<centro codigo=\"46000001\" fechaExportacion=\"2024-09-01\">\n";
  // i % 6 + 1 deals the contents over the six courses made above: content 0 goes to "1PRI",
  // content 7 to "2PRI". The 6 must match the course loop, or contents would name courses the
  // export lacks.
  for (int i = 0; i < kContents; ++i) {
    text += "<contenido ensenanza=\"PR\" curso=\"" + std::to_string(i % 6 + 1) + "PRI\" codigo=\"C" + std::to_string(i) +
            "\" nombre_cas=\"Contenido número " + std::to_string(i) + "\" nombre_val=\"Contingut número " + std::to_string(i) + "\"/>\n";
  }
  for (int i = 0; i < kOccupations; ++i) {
    text += "<ocupacion codigo=\"O" + std::to_string(i) + "\" nombre_cas=\"Ocupación " + std::to_string(i) +
            "\" nombre_val=\"Ocupació " + std::to_string(i) + "\"/>\n";
  }
  for (int g = 0; g < kGroups; ++g) {
    text += "<grupo codigo=\"G" + std::to_string(g) + "\" nombre=\"Grupo " + std::to_string(g) + "\" ensenanza=\"PR\" linea=\"A\"/>\n";
  }
  text += "<aula codigo=\"A1\" nombre=\"Aula de música\"/>\n";
  for (int t = 0; t < kTeachers; ++t) {
    text += "<docente nombre=\"Nombre" + std::to_string(t) + "\" apellido1=\"Pérez\" apellido2=\"García\" documento=\"D" +
            std::to_string(t) + "\"/>\n";
  }
  // Gives 60 x 5 x 10 = 3,000 sessions. Within a day they start on the hour and last 55 minutes,
  // from 08:00-08:55 for s = 0 to 17:00-17:55 for s = 9; more than 16 sessions a day would run
  // past 23:00.
  for (int p = 0; p < kPlantillas; ++p) {
    for (int d = 0; d < 5; ++d) {
      for (int s = 0; s < kSessionsPerDay; ++s) {
        text += "<sesion_horario plantilla=\"PL" + std::to_string(p) + "\" dia_semana=\"" + kDays[d] + "\" sesion_orden=\"" +
                std::to_string(s + 1) + "\" hora_desde=\"" + Two(8 + s) + ":00\" hora_hasta=\"" + Two(8 + s) + ":55\"/>\n";
      }
    }
  }
  for (int p = 0; p < kPlantillas; ++p) {
    text += "<plantilla_horario codigo=\"PL" + std::to_string(p) + "\" descripcion_cas=\"Plantilla " + std::to_string(p) +
            "\" descripcion_val=\"Plantilla " + std::to_string(p) + "\"/>\n";
  }
  // Links the groups to courses by the same remainder as the contents, ten groups to each course.
  for (int g = 0; g < kGroups; ++g) {
    text += "<curso_grupo grupo=\"G" + std::to_string(g) + "\" ensenanza=\"PR\" curso=\"" + std::to_string(g % 6 + 1) + "PRI\"/>\n";
  }
  return text + "</exportacion>\n";
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  platform::InitApplication(argc, argv);
  platform::driver::InstallTestDriver();
  if (!platform::LoadResources().empty()) return 1;
  interchange::RegisterItacaImport();
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "vako_itaca_bench";
  // Clears what an interrupted earlier run may have left, so the folder starts empty.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::filesystem::path file = folder / "itaca.xml";
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the first round reads the file.
  std::ofstream(file, std::ios::binary) << LargeItacaExport();
  int subjects = 0;
  int groups = 0;
  int teachers = 0;
  const double median = bench::Median(bench::TimeRounds(kRounds, [&] {
    // The reset lies inside the lambda handed to the timer, along with the scripting and the
    // counting, because it has to happen before every import.
    fixtures::NewSchool(5, 6, 7);
    files::TimetableFile().adminCodes.fill(0);
    // The answered path lies in the bench's own folder, so a file written there disappears with
    // the folder at the end.
    platform::driver::ScriptChooserAnswers({platform::driver::AnswerPath(folder / "vako_.txt")});
    platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo});
    files::LoadDataFile(154, file.string());
    subjects = model::ElementCountOfKind(model::kSubjects);
    groups = model::ElementCountOfKind(model::kGroups);
    teachers = model::ElementCountOfKind(model::kTeachers);
  }));
  // The file's size is read here, so this must stay ahead of the folder's removal.
  std::printf("ITACA export of %ju bytes: %d subjects, %d groups, %d teachers, %d periods, %.0f ms\n",
              static_cast<std::uintmax_t>(std::filesystem::file_size(file)), subjects, groups, teachers, model::PeriodsPerDay(),
              median);
  std::fflush(stdout);
  std::filesystem::remove_all(folder);
  platform::ShutdownApplication();
  return 0;
}
