// Units read from a comma-separated text file through "Importar...", chosen
// line by line, and written back by "Exportar...".
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "files/comma_separated_import.h"
#include "files/files.h"
#include "model/model.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "tests/fixtures/huge_files.h"
#include "tests/fixtures/school_builder.h"
#include "ui/comma_import_dialog.h"
#include "interchange/interchange.h"
#include "platform/msgbox.h"
#include "units/links/unit_words.h"
#include "units_window_fixture.h"

namespace unitstest {
namespace {

using fixtures::UnitSpec;
using platform::driver::DialogDriver;
using platform::driver::OnDialog;

// Comma-separated text, a distribution table and timetable exports become units or teachers' class
// lists here, and the results are read back from the model. Some tests call the reader directly
// and look at its records or messages. The others queue the file choice and the dialog clicks
// first and then run the command or import function that uses them up, so the scripts must be in
// place before that call. The fixture fills the school anew for each test, so element numbers and
// unit counts can be stated as plain constants.
constexpr int kRows = 200;
constexpr int kFromOne = 811;
constexpr int kAll = 150;
constexpr int kAccept = 1;
constexpr int kEnd = 0xFFFF;

// Each of the four kinds gets eight elements, so a number counted from 0 is in range up to 7 and
// one counted from 1 up to 8. The range cases below depend on this: 9 is out either way, while 8
// and 0 depend on the numbering or the kind of import.
class UnitTextImportTest : public UnitsWindowTest {
 protected:
  void SetUp() override {
    UnitsWindowTest::SetUp();
    fixtures::NewSchool(5, 6, 7);
    for (int kind = 0; kind < 4; ++kind) fixtures::AddNumbered(kind, 8, "E" + std::to_string(kind) + "-", "Elemento");
    // Two tests look at the newest undo slot after an import, and one restores it, so the buffers
    // are made ready and emptied before any command runs.
    model::AllocateUndoBuffers();
    model::ResetUndoSnapshots();
    ui::RegisterCommaSeparatedImporters();
  }
  // Parses text without window or file. The callback answers 0 to every range message, which lets
  // the reading go on, so an empty result means the text itself was refused.
  static std::optional<files::ImportTable> Read(const std::string& text, int kind = files::kKindUnitsText) {
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    return files::ReadCommaSeparatedText(bytes, kind, [](const std::string&) { return 0; });
  }
  // Binary mode keeps the \r\n of the text as written on every platform. The stream is a temporary
  // that closes at the end of its statement, so the file is complete before its path is returned.
  std::filesystem::path Write(const std::string& name, const std::string& text) const {
    const std::filesystem::path path = folder_ / name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  static std::string Contents(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
  }
};

TEST_F(UnitTextImportTest, LinesReadAsRecordsOfEntries) {
  struct Case {
    std::string text;
    std::vector<std::vector<int>> records;
  };
  // A line gives subject, teacher, room and then groups, but the record puts the room first. An
  // empty field closes the groups and starts another entry: in "3,7,1,0,1,,5,2,4,0" the first
  // entry becomes 1, 3, 7 with groups 0 and 1, the second 4, 5, 2 with group 0. kEnd closes each
  // group list and one more closes the record. The third case shows that blank lines give no
  // record and that spaces before a number are ignored.
  const Case cases[] = {
      {"3,7,1,0,1,,5,2,4,0\r\n", {{1, 3, 7, 0, 1, kEnd, 4, 5, 2, 0, kEnd, kEnd}}},
      {"2,3,1,,4,3,1\r\n", {{1, 2, 3, kEnd, 1, 4, 3, kEnd, kEnd}}},
      {"2,3,1\r\n\r\n 4, 5,6,7\r\n", {{1, 2, 3, kEnd, kEnd}, {6, 4, 5, 7, kEnd, kEnd}}},
  };
  for (const Case& c : cases) {
    const std::optional<files::ImportTable> table = Read(c.text);
    ASSERT_TRUE(table) << c.text;
    EXPECT_EQ(table->records, c.records) << c.text;
  }
}

TEST_F(UnitTextImportTest, BadTextStopsTheImportWithTheLine) {
  struct Case {
    std::string text;
    std::string message;
  };
  // The first text fails on its second line, which has no line end; the second fails on a field
  // that is not a number. A text with nothing but a blank line has no line to blame, so its
  // message carries no number.
  const Case cases[] = {
      {"1,2,3\r\n4,5,6", "Error de datos . Línea: 2"},
      {"1,2,x\r\n", "Error de datos . Línea: 1"},
      {"\r\n", "Error de datos"},
  };
  for (const Case& c : cases) {
    platform::driver::ClearShownMessageBoxes();
    EXPECT_FALSE(Read(c.text)) << c.text;
    EXPECT_EQ(Texts(), std::vector<std::string>{c.message}) << c.text;
  }
}

TEST_F(UnitTextImportTest, OutOfRangeNumbersAreReportedUntilSilenced) {
  std::vector<std::string> shown;
  const std::string text = "9,1,1\r\n1,9,9\r\n";
  const std::vector<std::uint8_t> bytes(text.begin(), text.end());
  const auto table = files::ReadCommaSeparatedText(bytes, files::kKindUnitsText, [&shown](const std::string& message) {
    shown.push_back(message);
    // Answering 1 silences the messages that follow. The second line has both teacher 9 and room 9
    // out of range, yet only the teacher is reported, because the answer to that message is
    // already 1.
    return shown.size() == 2 ? 1 : 0;
  });
  ASSERT_TRUE(table);
  EXPECT_EQ(table->records.size(), 2u) << "range messages do not stop the import";
  EXPECT_EQ(shown, (std::vector<std::string>{"Asignatura fuera de rango en línea 1", "Profesor fuera de rango en línea 2"}));
}

TEST_F(UnitTextImportTest, NumberingFromOneMakesZeroInvalidAndTheCountValid) {
  // Counting from 1 moves the valid range from 0..7 to 1..8: 0 gives -1, and 8 gives the element
  // at order position 7.
  ui::ImportNumbering fromOne{false, true};
  EXPECT_EQ(ui::ImportedElement(model::kSubjects, 0, fromOne), -1);
  EXPECT_EQ(ui::ImportedElement(model::kSubjects, model::ElementCountOfKind(model::kSubjects), fromOne),
            model::ElementAtOrderPosition(model::kSubjects, model::ElementCountOfKind(model::kSubjects) - 1));
}

TEST_F(UnitTextImportTest, ImportedUnitsExportAsTheSameLines) {
  fixtures::SetUnits({UnitSpec(model::kNotPlaced, {{1, 1, 1, {1}}})});
  ASSERT_TRUE(Open());
  const std::string text = "3,7,1,0,1,,5,2,4,0\r\n0,1,2\r\n";
  const std::filesystem::path in = Write("entrada.txt", text);
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerPath(in)});
  // Row 1 is the line "0,1,2", whose subject 0 exists only when counting from 0. Control 810
  // returns to that numbering, after which both lines can be chosen.
  OnDialog("ElijaImportarBlUn", [](DialogDriver& d) {
    d.Click(kFromOne);
    d.ClickRow(kRows, 1);
    EXPECT_FALSE(d.Enabled(kAccept)) << "a 0 counted from 1 is invalid: its row is not chosen";
    d.Click(810);
    d.Click(kAll);
    EXPECT_TRUE(d.Enabled(kAccept));
    d.Click(kAccept);
  });
  Command(1958);
  ASSERT_EQ(model::UnitCount(), 3);
  // Unit 1 was there before, so the first line of the text is unit 2. Its words are the header 254
  // followed by the record the reader makes of that line, both entries included.
  EXPECT_EQ(units::ListWordsOf(units::ReadUnitWords(2)), (std::vector<int>{254, 1, 3, 7, 0, 1, kEnd, 4, 5, 2, 0, kEnd, kEnd}));
  EXPECT_EQ(model::UndoSlot(model::UndoSlotOfAge(0)).action, 107);

  const std::filesystem::path out = folder_ / "salida.txt";
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerPath(out)});
  Command(1978);
  const std::string written = Contents(out);
  // The export also writes the older unit 1 ahead of the imported ones, so only the tail is
  // compared. The length is asserted first because a shorter file would make the unsigned
  // subtraction wrap and substr throw.
  ASSERT_GE(written.size(), text.size());
  EXPECT_EQ(written.substr(written.size() - text.size()), text);
}

// The teachers' class lists as (subject, block) words.
std::vector<int> ClassList(int teacher) {
  std::vector<int> words;
  // Each class takes four words, of which the first two are kept; kEnd in the first word closes
  // the list.
  for (model::ConstWords p = model::GetTeacherClassList(teacher); model::WordAt(p, 0) != kEnd; p += 4) {
    words.insert(words.end(), {model::WordAt(p, 0), model::WordAt(p, 1)});
  }
  return words;
}

// A 40 GB text on a machine of 2 GB more is refused at once, before it is
// read; the units stay as they were.
TEST_F(UnitTextImportTest, AHugeTextIsRefusedBeforeItIsRead) {
  fixtures::SetUnits({UnitSpec(model::kNotPlaced, {{1, 1, 1, {1}}})});
  ASSERT_TRUE(Open());
  const fixtures::SparseFile huge(folder_ / "enorme.txt", fixtures::kFortyGigabytes, "0,1,2\r\n");
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerPath(huge.Path())});
  // Declared outside the block so that the time outlives it, while the memory limit object is gone
  // before the results are checked.
  double seconds = 0;
  {
    const fixtures::AddressSpaceLimit limit(fixtures::kTwoGigabytes);
    const auto start = std::chrono::steady_clock::now();
    Command(1958);
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  EXPECT_LT(seconds, 1.0);
  EXPECT_EQ(Texts().back(), "Longitud no requerida de archivo\n" + huge.Path().string());
  EXPECT_EQ(model::UnitCount(), 1);
}

TEST_F(UnitTextImportTest, ClassLinesChosenJoinTheTeachersClassListsWithoutBlock) {
  // Teacher 0 has no classes; teacher 1 has subject 5 in no block and subject 6 with block word
  // 0x8001.
  fixtures::SetTeacherClassLists({{}, {{5, 0}, {6, 0x8001}}});
  const std::optional<files::ImportTable> table = Read("1,2,3\r\n0,4\r\n5,8\r\n", files::kKindTeacherClassesText);
  ASSERT_TRUE(table);
  // A line names a teacher and then subjects, and every pair has its own row: "1,2,3" fills rows 0
  // and 1. Changing the numbering drops the selection, so everything is chosen again once 810 is
  // back.
  OnDialog("ElijaImportarCl", [](DialogDriver& d) {
    d.Click(kAll);
    EXPECT_EQ(d.SelectedRows(kRows), (std::vector<int>{0, 1})) << "teacher 0 and subject 8 of 8 are invalid";
    EXPECT_EQ(d.Text(301), "2");
    d.Click(kFromOne);
    EXPECT_FALSE(d.Enabled(kAccept)) << "the options clear the selection";
    d.Click(810);
    d.Click(kAll);
    d.Click(821);  // "Borrar las clases actuales no asignadas en bloques"
    d.Click(kAccept);
  });
  // The result is 1 for an accepted import, not a count: two classes join here. They go after the
  // classes that were kept.
  EXPECT_EQ(ui::RunRecordImportDialog(platform::kNoWindow, *table), 1);
  // The elements were entered in display order: positions are numbers.
  EXPECT_EQ(ClassList(1), (std::vector<int>{6, 0x8001, 2, 0, 3, 0})) << "the class of no block went";
  EXPECT_TRUE(ClassList(5).empty());
}

TEST_F(UnitTextImportTest, TheDistributionOffersThePairsOfTheChosenTeachersAndSubjects) {
  // The pairs are teacher and subject: 2 with 3, 2 with 4, and 5 with 3. Choosing teacher 2 drops
  // the last and unchoosing subject 4 drops the second, which leaves a single row.
  fixtures::WriteWords(model::kDistributionPairTable, {2, 3, 2, 4, 5, 3, kEnd});
  const auto chooseRows = [](std::vector<int> rows) {
    // The rows are captured by value because the script runs later, when this function's parameter
    // no longer exists.
    OnDialog("HazSelImpresion", [rows](DialogDriver& d) {
      for (int row : rows) d.ClickRow(kRows, row, true);
      d.Click(kAccept);
    });
  };
  chooseRows({model::OrderPositionOf(model::kTeachers, 2)});
  chooseRows({model::OrderPositionOf(model::kSubjects, 4)});  // subject 4 unchosen: only subject 3 stays
  std::vector<std::string> rows;
  OnDialog("ElijaImportarClRep", [&rows](DialogDriver& d) {
    rows = d.Rows(kRows);
    d.Click(kAll);
    d.Click(kAccept);
  });
  EXPECT_EQ(ui::ImportClassesFromDistribution(platform::kNoWindow), 1);
  EXPECT_EQ(rows.size(), 1u);
  EXPECT_EQ(ClassList(2), (std::vector<int>{3, 0}));
  EXPECT_TRUE(ClassList(5).empty());

  // Teacher 1 is in no pair of the table, so there is nothing to offer and the call ends with 0
  // and a message.
  chooseRows({model::OrderPositionOf(model::kTeachers, 1)});
  chooseRows({});
  EXPECT_EQ(ui::ImportClassesFromDistribution(platform::kNoWindow), 0);
  EXPECT_EQ(platform::driver::ShownMessageBoxes().back().text, "No hay profesores en Reparto por departamentos que importar");
}

TEST_F(UnitTextImportTest, SenecaTimetableReadThroughTheWindowAndUndone) {
  interchange::RegisterTimetableReaders();
  // No period has a code yet: the codes read take the periods in turn.
  std::fill_n(model::Parameters() + model::kPeriodCodesOffset, 12 * model::kMaxPeriods, ' ');
  ASSERT_TRUE(Open());
  const std::string session = "<dato nombre_dato=\"N_DIASEMANA\">%d</dato><dato nombre_dato=\"X_TRAMO\">%t</dato>"
                              "<dato nombre_dato=\"X_DEPENDENCIA\"></dato><dato nombre_dato=\"X_UNIDAD\">1A</dato>"
                              "<dato nombre_dato=\"X_MATERIAOMG\">MAT</dato>";
  // Fills a fresh copy of the template, so the sessions differ only in day and period code.
  const auto Session = [&session](const std::string& day, const std::string& period) {
    std::string s = session;
    s.replace(s.find("%d"), 2, day);
    s.replace(s.find("%t"), 2, period);
    return s;
  };
  const std::filesystem::path in =
      Write("horario.xml", "<SERVICIO><dato nombre_dato=\"X_EMPLEADO\">0123</dato>" + Session("1", "T1") + Session("2", "T2") +
                               Session("9", "T1") + "</SERVICIO>");
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerPath(in)});
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  const int before = ListCount();
  Command(1835);
  ASSERT_EQ(model::UnitCount(), 3);
  EXPECT_EQ(ListCount(), before + 3) << before;
  // The header is the day counted from 0 times 256 plus the period. T1 and T2 take periods 0 and
  // 1, so day 1 with T1 gives 0 and day 2 with T2 gives 257. The session on day 9 is kept, but as
  // an unplaced unit.
  EXPECT_EQ(units::ReadUnitWords(1).header, 0);
  EXPECT_EQ(units::ReadUnitWords(2).header, 256 + 1);
  EXPECT_EQ(units::ReadUnitWords(3).header, 254) << "day 9 of a five-day week";
  EXPECT_EQ(Texts().back(), "Día erróneo");
  EXPECT_NE(model::Model().modifiedFlags & 0x3FB, 0);
  EXPECT_EQ(model::UndoSlot(model::UndoSlotOfAge(0)).action, 43);
  ASSERT_EQ(model::RestoreUndoSnapshot(0), 0);
  EXPECT_EQ(model::UnitCount(), 0);
}

// "Importar horario de ITACA..." with an export whose only session stands
// in a comment: the file has no root element, and no session is read.
TEST_F(UnitTextImportTest, AnItacaTimetableWithoutARootElementIsRefused) {
  interchange::RegisterTimetableReaders();
  ASSERT_TRUE(Open());
  const std::filesystem::path in =
      Write("horario.xml", "<?xml version=\"1.0\"?>\n<!-- <horario_grupo plantilla=\"\" dia_semana=\"L\" sesion_orden=\"1\" "
                           "hora_desde=\"\" hora_hasta=\"\" grupo=\"\" ensenanza=\"5\" curso=\"\" contenido=\"\" docente=\"\" "
                           "aula=\"\" idioma=\"C\"/> -->\n");
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerPath(in)});
  const int units = model::UnitCount();
  // Earlier boxes are cleared so that the comparison below sees only those of this command.
  platform::driver::ClearShownMessageBoxes();
  Command(1854);
  EXPECT_EQ(Texts(), std::vector<std::string>{"No parece un archivo de exportación de ITACA."});
  EXPECT_EQ(model::UnitCount(), units);
}

}  // namespace
}  // namespace unitstest
