// Files of the kinds the program reads whole that are longer than anything
// their reader takes are refused before any of them is read: the data file,
// the notes text, the export layouts and the substitutions file, as the
// other kinds are.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/export_layout.h"
#include "files/data_file.h"
#include "files/files.h"
#include "files/substitutions_file.h"
#include "files/timetable_layout.h"
#include "platform/testing/file_faults.h"
#include "platform/testing/message_boxes.h"
#include "shell_fixture.h"
#include "tests/fixtures/huge_files.h"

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

}  // namespace
