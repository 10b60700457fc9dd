// "Resultados" > "Comparar con otro horario" > "Resumen..." and "Detalle...":
// the open timetable against a copy written beside it and then changed,
// read back from "hor_compara.txt" in the program folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/other_timetable.h"
#include "files/timetable_model.h"
#include "model/model.h"
#include "platform/msgbox.h"
#include "platform/os.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/file_faults.h"
#include "platform/testing/menus.h"
#include "platform/testing/message_boxes.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/shell_state.h"
#include "shell_fixture.h"
#include "tests/fixtures/school_builder.h"
#include "tests/fixtures/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using fixtures::UnitSpec;

constexpr int kSummaryCommand = 1152;
constexpr int kDetailCommand = 1153;
constexpr int kEquivalentRoomByte = 146;
constexpr int kExtraRecordByte = 149;

class TimetableComparisonReportTest : public apptest::StartedShellTest {
 protected:
  void SetUp() override {
    apptest::StartedShellTest::SetUp();
    files::ResetTimetableFile();  // what earlier tests left in the file-carried state is not written
    copy_ = folder_ / "copia.tod";
    report_ = platform::ProgramFolder() / "hor_compara.txt";
    fs::remove(report_);
    platform::driver::ClearShownMessageBoxes();
    platform::driver::ClearShownChoosers();
    BuildSchool();
    services::ShellState().currentFilePath = (folder_ / "colegio").string();
  }
  void TearDown() override {
    fs::remove(report_);
    apptest::StartedShellTest::TearDown();
  }

  // Five days of six periods: MAT and LEN, groups 1A and 1B, rooms A1 and
  // A2 equivalent to each other, teachers ANA and LUI; MAT with ANA in A1
  // for 1A on Monday 1 and LEN with LUI in A1 for 1B on Tuesday 2.
  void BuildSchool() {
    fixtures::NewSchool(5, 6, 7);
    mat_ = fixtures::AddElement(model::kSubjects, "MAT", "Matemáticas");
    const int len = fixtures::AddElement(model::kSubjects, "LEN", "Lengua");
    groupA_ = fixtures::AddGroup("1A");
    const int groupB = fixtures::AddGroup("1B");
    a1_ = fixtures::AddElement(model::kRooms, "A1", "Aula uno");
    a2_ = fixtures::AddElement(model::kRooms, "A2", "Aula dos");
    model::RoomRecord(a1_)[kEquivalentRoomByte] = static_cast<std::uint8_t>(a2_);
    model::RoomRecord(a2_)[kEquivalentRoomByte] = static_cast<std::uint8_t>(a1_);
    const int ana = fixtures::AddElement(model::kTeachers, "ANA", "Ana Pérez");
    const int lui = fixtures::AddElement(model::kTeachers, "LUI", "Luis Gómez");
    units_ = {UnitSpec(model::MakePlacement(0, 0), {{a1_, mat_, ana, {groupA_}}}),
              UnitSpec(model::MakePlacement(1, 1), {{a1_, len, lui, {groupB}}})};
    fixtures::SetUnits(units_);
  }

  void WriteCopy() { ASSERT_TRUE(fixtures::WriteSchoolFile(copy_.string())); }
  files::OtherTimetable ReadCopy() {
    std::optional<files::OtherTimetable> copy = files::ReadOtherTimetableFile(copy_.string());
    EXPECT_TRUE(copy.has_value());
    return copy ? std::move(*copy) : files::OtherTimetable{};
  }
  void PatchCopy(std::size_t offset, std::vector<std::uint8_t> bytes) {
    std::fstream file(copy_, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(static_cast<std::streamoff>(offset));
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  // The command on the copy with the answer to "¿Ignorar día-hora de
  // unidades?"; the report written (code page 1252, shown here in UTF-8),
  // or nothing when there is none.
  std::optional<std::string> Compare(int command, int answer) {
    platform::driver::ScriptChooserAnswers({platform::driver::AnswerPath(copy_)});
    platform::driver::ScriptMessageBoxAnswers({answer});
    EXPECT_TRUE(platform::driver::ChooseMenuItem(main_, command));
    platform::DispatchPending();
    if (!fs::exists(report_)) return std::nullopt;
    return platform::Utf8From1252(ReportBytes());
  }
  std::string ReportBytes() const {
    std::ifstream in(report_, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::string Paths() const { return (folder_ / "colegio.tod").string() + "\n" + copy_.string() + "\n\n"; }
  static std::vector<std::string> Boxes() {
    std::vector<std::string> texts;
    for (const auto& box : platform::driver::ShownMessageBoxes()) texts.push_back(box.text);
    return texts;
  }

  fixtures::ScratchFolder scratch_{"compara"};
  const fs::path& folder_ = scratch_.path();
  fs::path copy_, report_;
  int mat_ = 0, groupA_ = 0, a1_ = 0, a2_ = 0;
  std::vector<UnitSpec> units_;
};

// One unit moved, one class given the room equivalent to its own.
TEST_F(TimetableComparisonReportTest, SummaryIgnoresPlacementsWhenAskedAndEquivalentRoomsAlways) {
  units_[0].header = model::MakePlacement(2, 3);
  units_[1].entries[0].room = a2_;
  fixtures::SetUnits(units_);
  WriteCopy();
  BuildSchool();
  EXPECT_EQ(Compare(kSummaryCommand, platform::kAnswerYes), Paths()) << "compared byte for byte";
  EXPECT_EQ(Compare(kSummaryCommand, platform::kAnswerNo), Paths() + "unidad nº: 1\n");
  EXPECT_EQ(ReportBytes(), Paths() + "unidad n\xBA: 1\n") << "code page 1252, line feeds alone";
  const std::string finished = "Terminado correctamente\n" + report_.string();
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"¿Ignorar día-hora de unidades?", finished,
                                               "¿Ignorar día-hora de unidades?", finished}));
}

// The other timetable is read under the wait cursor: a read that fails says
// so while the cursor waits, and the arrow is back afterwards.
TEST_F(TimetableComparisonReportTest, TheOtherTimetableIsReadUnderTheWaitCursor) {
  WriteCopy();
  platform::driver::InjectFileFault(platform::driver::FileFault::Fail, 1);
  EXPECT_EQ(Compare(kSummaryCommand, platform::kAnswerYes), std::nullopt);
  platform::driver::ClearFileFault();
  ASSERT_EQ(platform::driver::CursorsAtShownBoxes().size(), 1u) << ::testing::PrintToString(Boxes());
  EXPECT_EQ(platform::driver::CursorsAtShownBoxes()[0], platform::CursorShape::Wait) << Boxes()[0];
  EXPECT_EQ(platform::CurrentCursorShape(), platform::CursorShape::Arrow);
}

TEST_F(TimetableComparisonReportTest, CancelWritesNothing) {
  WriteCopy();
  EXPECT_EQ(Compare(kSummaryCommand, platform::kAnswerCancel), std::nullopt);
  EXPECT_EQ(Boxes(), std::vector<std::string>{"¿Ignorar día-hora de unidades?"});
}

// The display order and the selection marks of an element are the
// summary's business only in detail.
TEST_F(TimetableComparisonReportTest, OrderAndSelectionBytesShowOnlyInTheDetail) {
  for (const int offset : {model::kOrderWordOffset, model::kOrderWordOffset + 1, model::kMarkByteOffset}) {
    BuildSchool();
    WriteCopy();
    model::SubjectRecord(mat_)[offset] ^= 0x10;
    EXPECT_EQ(Compare(kSummaryCommand, platform::kAnswerNo), Paths()) << offset;
    EXPECT_EQ(Compare(kDetailCommand, platform::kAnswerNo),
              Paths() + "Asignatura " + std::to_string(mat_) + "\n" + std::to_string(offset) + "\n")
        << offset;
  }
}

struct HeaderCase {
  std::size_t offset;  // in the file
  std::string summary;
  std::string detail;
};

// Changes to the copy's header blocks and ParameterBlock, and the lines of
// each form.
TEST_F(TimetableComparisonReportTest, HeaderBlocksAndParametersByForm) {
  constexpr std::size_t kParameters = files::kParameterBlockOffset;
  const std::vector<HeaderCase> cases = {
      {files::kScreenFontOffset + 7, "Letra de datos\n", "Letra de datos\n7\n"},
      {kParameters + 2 * 3, "G - Máximo núm. prof. 1 hueco más: \n", "Condiciones Iniciales\n3\n"},
      {kParameters + 2 * 4, "Condiciones Iniciales 4\n", "Condiciones Iniciales\n4\n"},
      {kParameters + 512 + 5 * 8 + 2, "Escalonamiento 3\n", "Escalonamiento 3\n5\n"},
      {kParameters + 1194 + 2 * (2 * 64 + 17), "\n", "Conjunto no simultáneo  1\n2\n"},
      {kParameters + 1194 + 2 * (4 * 64 + 41), "\n", "Horas incompatibles profesores:  1\n4\n"},
      {kParameters + 7386 + 192 + 2 * 3, "Horas de los días\n", "Horas de los días 2\n3\n"},
  };
  for (const HeaderCase& c : cases) {
    WriteCopy();
    PatchCopy(c.offset, {0x5A});
    EXPECT_EQ(Compare(kSummaryCommand, platform::kAnswerYes), Paths() + c.summary) << c.offset;
    EXPECT_EQ(Compare(kDetailCommand, platform::kAnswerYes), Paths() + c.detail) << c.offset;
  }
}

TEST_F(TimetableComparisonReportTest, SubstitutionsKeptForOtherPeriodsAreCountedNotCompared) {
  WriteCopy();
  const files::OtherTimetable copy = ReadCopy();
  const std::size_t header = copy.measure.end + 2 * (static_cast<std::size_t>(copy.measure.unitCount) + 1);
  PatchCopy(header, {7, 0, 0, 0});
  EXPECT_EQ(Compare(kSummaryCommand, platform::kAnswerYes), Paths() + "Distinto número de Sustituciones\n");
  EXPECT_EQ(Compare(kDetailCommand, platform::kAnswerYes), Paths() + "Distinto número de horas de sustituciones\n");
}

// A copy cut inside the units is refused before any report; a group whose
// extra record number points past the records stops the report there.
TEST_F(TimetableComparisonReportTest, DamagedCopiesGiveDataErrorAndStopTheReport) {
  WriteCopy();
  const files::OtherTimetable whole = ReadCopy();
  fs::resize_file(copy_, whole.measure.starts[model::kUnitTable] + 9);
  EXPECT_EQ(Compare(kSummaryCommand, platform::kAnswerYes), std::nullopt);
  EXPECT_EQ(Boxes(), std::vector<std::string>{"Error de datos"});

  platform::driver::ClearShownMessageBoxes();
  fixtures::MakeMultipleGroup(groupA_, 2);
  WriteCopy();
  const files::OtherTimetable copy = ReadCopy();
  PatchCopy(copy.measure.starts[model::kGroups] + static_cast<std::size_t>(groupA_) * 200 + kExtraRecordByte, {200});
  EXPECT_EQ(Compare(kDetailCommand, platform::kAnswerYes), Paths()) << "what was written before the fault stays";
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"¿Ignorar día-hora de unidades?", "Error de datos"}));
}

TEST_F(TimetableComparisonReportTest, ALinkPlantedAtTheReportNameIsReplacedNotFollowed) {
  WriteCopy();
  const fs::path planted = folder_ / "ajeno.txt";
  { std::ofstream(planted) << "ajeno"; }
  fs::create_symlink(planted, report_);
  EXPECT_EQ(Compare(kSummaryCommand, platform::kAnswerYes), Paths());
  EXPECT_FALSE(fs::is_symlink(fs::symlink_status(report_)));
  std::ifstream in(planted);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "ajeno");
}

}  // namespace
