// Files of the kinds the program reads whole that are longer than anything
// their reader takes are refused before any of them is read: the data file,
// the notes text, the export layouts and the substitutions file, as the
// other kinds are.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "app/command_table.h"
#include "data/export_layout.h"
#include "files/data_file.h"
#include "files/files.h"
#include "files/substitutions_file.h"
#include "files/timetable_layout.h"
#include "model/model.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/file_faults.h"
#include "platform/msgbox.h"
#include "platform/testing/message_boxes.h"
#include "shell_fixture.h"
#include "tests/fixtures/huge_files.h"
#include "tests/fixtures/school_builder.h"

namespace {

namespace fs = std::filesystem;

class OutsideFileLimitsTest : public apptest::StartedShellTest {
 protected:
  void TearDown() override {
    platform::driver::ClearFileFault();
    apptest::StartedShellTest::TearDown();
  }
  static std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    for (const auto& box : platform::driver::ShownMessageBoxes()) texts.push_back(box.text);
    return texts;
  }
};

// A read of the file would come short and say "Error al leer el archivo":
// the refusal by length shows that nothing was read.
TEST_F(OutsideFileLimitsTest, AFileLongerThanItsKindTakesIsRefusedUnread) {
  const fs::path folder = fs::temp_directory_path() / ("vako_limits_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  struct Case {
    int kind;
    std::uint64_t largest;
    const char* name;
    bool named;  // the refusal names the file
    std::string refusal;
  };
  const Case cases[] = {
      {4, files::kLargestDataFile, "datos.hod", true, "Longitud no requerida de archivo"},
      {12, files::kMaxNotesText, "notas.txt", false, "Archivo demasiado grande para edición"},
      {64, data::kLargestLayoutFile, "diseño.bda", true, "Longitud no requerida de archivo"},
      {68, data::kLargestLayoutFile, "diseño.bdh", true, "Longitud no requerida de archivo"},
      {77, files::LargestSubstitutionsFile(), "ausencias.sus", true, "Longitud no requerida de archivo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fixtures::SparseFile huge(folder / c.name, c.largest + 1);
    platform::driver::ClearShownMessageBoxes();
    platform::driver::InjectShortRead(1);
    EXPECT_EQ(files::LoadDataFile(c.kind, huge.Path().string()), 0);
    platform::driver::ClearFileFault();
    EXPECT_EQ(Texts(), std::vector<std::string>{c.named ? c.refusal + "\n" + huge.Path().string() : c.refusal});
  }
  fs::remove_all(folder);
}

// A 700 MB file whose head is that of its kind: the counts in the head
// (of a timetable or a data file) or the most lines the text import takes
// bound the file far below it, and it is refused with its name after only
// its head was read, the school as it was. Chosen in the file dialog of
// each command that reads it.
TEST_F(OutsideFileLimitsTest, A700MegabyteFileIsRefusedFromItsHeadWithItsName) {
  constexpr int kOpenCommand = 1002;          // "Abrir..."
  constexpr int kAddTimetableCommand = 1006;  // "Añadir horario..."
  constexpr int kImportHoursCommand = 1066;   // "Horas-asig-grupos-aulas-prof..."
  const fs::path folder = fs::temp_directory_path() / ("vako_head_limits_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  ASSERT_GT(fixtures::BuildSchool(fixtures::SmallSchool()), 0);
  ASSERT_EQ(files::WriteDataFile(files::kKindTimetable, (folder / "colegio.tod").string(), files::kWriteNoBackup), 1);
  ASSERT_EQ(files::WriteDataFile(4, (folder / "colegio.hod").string(), files::kWriteNoBackup), 1);
  const auto bytesOf = [](const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string timetable = bytesOf(folder / "colegio.tod");
  const std::string dataFile = bytesOf(folder / "colegio.hod");
  const std::string wrongLength = "Longitud no requerida de archivo\n";
  const std::string importQuestions = "¿Importar datos?\nSe borrarán todos los existentes";
  const struct {
    const char* what;
    const char* name;
    std::string head;
    std::function<void()> choose;
    std::vector<int> answers;          // to the questions before the file is chosen
    std::vector<std::string> asked;    // those questions
  } cases[] = {
      {"Abrir...", "enorme.tod", timetable, [] { app::DispatchCommand(kOpenCommand); }, {}, {}},
      {"Añadir horario...", "enorme.tod", timetable, [] { app::DispatchCommand(kAddTimetableCommand); }, {}, {}},
      {"data file", "enorme.hod", dataFile, [this] { files::ChooseDataFile(main_, 4, 0); }, {}, {}},
      {"Horas-asig-grupos-aulas-prof...", "enorme.txt", "\"08:00-09:00\"\r\n", [] { app::DispatchCommand(kImportHoursCommand); },
       {platform::kAnswerYes, platform::kAnswerYes}, {importQuestions, "¿Está seguro?"}},
      {"classes of teachers", "enorme.txt", "1,2,3\r\n", [this] { files::ChooseDataFile(main_, files::kKindTeacherClassesText, 0); }, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_GT(fixtures::BuildSchool(fixtures::SmallSchool()), 0);
    model::Model().modifiedFlags = 0;
    const std::vector<int> counts = {model::ElementCount(model::kCountSubjects), model::ElementCount(model::kCountGroups),
                                     model::ElementCount(model::kCountTeachers), model::UnitCount()};
    const fixtures::SparseFile huge(folder / c.name, std::uint64_t{700} << 20, c.head);
    platform::driver::ClearShownMessageBoxes();
    platform::driver::ScriptMessageBoxAnswers(c.answers);
    platform::driver::ScriptChooserAnswers({platform::driver::AnswerPath(huge.Path())});
    const auto start = std::chrono::steady_clock::now();
    c.choose();
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 1.0);
    std::vector<std::string> shown = c.asked;
    shown.push_back(wrongLength + huge.Path().string());
    EXPECT_EQ(Texts(), shown);
    if (c.asked.empty()) {
      EXPECT_EQ((std::vector<int>{model::ElementCount(model::kCountSubjects), model::ElementCount(model::kCountGroups),
                                  model::ElementCount(model::kCountTeachers), model::UnitCount()}),
                counts);
    }
  }
  fs::remove_all(folder);
}

}  // namespace
