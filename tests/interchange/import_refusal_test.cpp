// A file that is no whole export of the system (empty, foreign or cut
// short), given to an import that replaces all data or adds codes, leaves
// the school as it was: its elements, its units, its modified flags and its
// undo history, with the system's error and no end notice; the whole export
// still imports.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <numeric>
#include <span>
#include <string>
#include <vector>

#include "files/files.h"
#include "interchange/interchange.h"
#include "interchange_fixture.h"
#include "itaca_fixture.h"
#include "model/model.h"
#include "model/undo/undo.h"
#include "platform/msgbox.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "tests/fixtures/huge_files.h"
#include "tests/fixtures/school_builder.h"
#include "tests/fixtures/seneca_file_pieces.h"

namespace interchangetest {
namespace {

using platform::driver::DialogDriver;

std::string SenecaExport(const std::string& system) {
  const std::string year = "<grupo_datos seq=\"ANNO_ACADEMICO\">\n" + Dato("C_ANNO", "2024") + Dato("F_INIHORREG", "09/09/2024") +
                           Dato("F_FINHORREG", "20/06/2025") + "</grupo_datos>\n";
  return Export(year + Grupo("DEPENDENCIAS", "2",
                      Registro("DEPENDENCIA_1", Dato("X_DEPENDENCIA", "D1") + Dato("D_DEPENDENCIA", "Aula uno")) +
                          Registro("DEPENDENCIA_2", Dato("X_DEPENDENCIA", "D2") + Dato("D_DEPENDENCIA", "Aula dos"))) +
                    Grupo("EMPLEADOS", "1",
                          Registro("PROFESOR_1", Dato("X_EMPLEADO", "E1") + Dato("F_TOMAPOS", "01/09/2010") +
                                                     Dato("D_PUESTO", "Maestro") + Dato("APELLIDO1", "Ruiz") +
                                                     Dato("APELLIDO2", "Gil") + Dato("NOMBRE", "Ana"))) +
                    Grupo("CURSOS_DEL_CENTRO", "1", Registro("CURSO_1", Dato("X_OFERTAMATRIG", "C1") + Dato("D_OFERTAMATRIG", "1 Primaria"))) +
                    Grupo("MATERIAS", "1",
                          Registro("MATERIA_1", Dato("X_OFERTAMATRIG", "C1") + Dato("X_MATERIAOMG", "M1") + Dato("D_MATERIAC", "Lengua"))),
                system);
}

std::string DelphosExport() {
  const auto salida = [](const std::string& name, const std::string& value) {
    return "<salida dato=\"" + name + "\">" + value + "</salida>\n";
  };
  const auto listasal = [](const std::string& seq, const std::string& body) {
    return "<listasal seq=\"" + seq + "\">\n" + body + "</listasal>\n";
  };
  const std::string rooms =
      salida("REGISTROS_RECUPERADOS", "2") + listasal("AULAS_1", salida("CLAVE", "A1") + salida("IDENTIFICACION", "Aula uno")) +
      listasal("AULAS_2", salida("CLAVE", "A2") + salida("IDENTIFICACION", "Aula dos"));
  const std::string subjects =
      salida("REGISTROS_RECUPERADOS", "1") +
      listasal("MATERIAS_1", salida("NOMBRE", "Lengua") + salida("CLAVE", "M1") + salida("ABREVIATURA", "LEN") +
                                 salida("CODIGO_CURSO", "C1") + salida("DESCRIPCION_CURSO", "1 Primaria") + salida("ABREVIATURA_CURSO", "1P"));
  return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<salidas>\n" + listasal("AULAS", rooms) + listasal("MATERIAS", subjects) +
         "</salidas>\n";
}

std::string SagaExport() {
  return "<?xml version=\"1.0\"?>\n<timetable>\n<teachers>\n<teacher id=\"T1\"><nom>Ana</nom></teacher>\n"
         "<teacher id=\"T2\"><nom>Luis</nom></teacher>\n</teachers>\n<locations>\n"
         "<location id=\"L1\"><name>Aula uno</name></location>\n</locations>\n<activities>\n"
         "<activity id=\"A1\" name=\"Lengua\"/>\n</activities>\n<groups>\n<group id=\"G1\" name=\"1A\"></group>\n"
         "</groups>\n</timetable>\n";
}

struct SystemCase {
  const char* name;
  int kind;
  int undoAction;            // of an import that adds
  std::string whole;
  std::string cutAfter;      // the export is cut a few bytes after this text, inside a record
  std::string other;         // another system's export, some of whose group names are the system's
  const char* notExport;     // the error of a file that gives nothing
  std::vector<int> answers;  // to the questions asked before the file is read
};

constexpr const char* kFileError = "Error en el archivo";

std::vector<SystemCase> Systems() {
  return {
      {"Séneca", 74, 43, SenecaExport("SENECA"), "D_DEPENDENCIA\">Aula d", DelphosExport(), "No parece un archivo de exportación de SENECA.", {}},
      {"Rayuela", 122, 47, SenecaExport("RAYUELA"), "APELLIDO1\">Ru", DelphosExport(), "No parece un archivo de exportación de RAYUELA.", {}},
      {"Delphos", 90, 44, DelphosExport(), "IDENTIFICACION\">Aula d", SenecaExport("SENECA"),
       "No parece un archivo de exportación de DELPHOS\no el modelo de salida I requerido.", {}},
      {"SAGA", 106, 45, SagaExport(), "<teacher id=\"T2\"><no", DelphosExport(), "No parece un archivo de exportación de SAGA", {}},
      // ITACA asks whether the names are read in Valencian.
      {"ITACA", 154, 96, itacatest::SmallSchoolExport(), "<grupo codigo=\"G1A\" nomb", SagaExport(), "No parece un archivo de exportación de ITACA.",
       {platform::kAnswerNo}},
  };
}

// "Importar todos los datos reemplazando los existentes", or "Importar sólo
// códigos añadiendo" every kind.
enum class Mode { Replacing, Adding };
constexpr Mode kModes[] = {Mode::Replacing, Mode::Adding};

const char* NameOf(Mode mode) { return mode == Mode::Replacing ? "reemplazando" : "añadiendo"; }

class ImportRefusalTest : public ImportTest {
 protected:
  void SetUp() override {
    ImportTest::SetUp();
    interchange::RegisterSenecaImports();
    interchange::RegisterDelphosImport();
    interchange::RegisterSagaImport();
    interchange::RegisterItacaImport();
    ASSERT_NE(model::AllocateUndoBuffers(), 0);
  }
  void TearDown() override {
    model::FreeUndoBuffers();
    ImportTest::TearDown();
  }

  // The small school with one undo step behind it, unchanged since.
  void LoadSchool() {
    fixtures::BuildSchool(fixtures::SmallSchool());
    model::ResetUndoSnapshots();
    model::TakeUndoSnapshot(1, 0);
    model::Model().modifiedFlags = 0;
  }

  // Imports the text in the mode; the answers go to the questions asked
  // before the file is read (the notice of the code folder is one).
  int ImportIn(Mode mode, const SystemCase& c, const std::string& text, std::vector<int> answers) {
    platform::driver::ClearShownMessageBoxes();
    platform::driver::ClearDialogScripts();
    platform::driver::OnDialog("EligeImportacion", [mode](DialogDriver& d) {
      if (mode == Mode::Replacing) {
        d.Click(500);
      } else {
        d.Click(501);
        for (int kind = 100; kind <= 103; ++kind) {
          if (!d.Checked(kind)) d.Click(kind);
        }
      }
      d.Click(1);
    });
    platform::driver::ScriptMessageBoxAnswers(std::move(answers));
    return Import(text, c.kind);
  }
};

TEST_F(ImportRefusalTest, AFileThatIsNoWholeExportLeavesTheSchoolAndItsUndoHistory) {
  for (const SystemCase& c : Systems()) {
    const std::size_t cut = c.whole.find(c.cutAfter);
    ASSERT_NE(cut, std::string::npos) << c.name;
    const struct {
      const char* what;
      std::string text;
      std::vector<std::string> shown;  // everything the import shows
    } files[] = {
        // Plainly no export: refused before anything is asked, the folder
        // of the code set included.
        {"empty", "", {c.notExport}},
        {"zeros", std::string(4096, '\0'), {c.notExport}},
        {"another system's export", c.other, {c.notExport}},
        {"cut", c.whole.substr(0, cut + c.cutAfter.size()), {kFileError}},
    };
    for (const Mode mode : kModes) {
      for (const auto& f : files) {
        SCOPED_TRACE(std::string(c.name) + ", " + f.what + ", " + NameOf(mode));
        LoadSchool();
        const SchoolState before = SchoolState::Now();
        EXPECT_EQ(ImportIn(mode, c, f.text, {}), 0);
        before.ExpectKept();
        EXPECT_EQ(Texts(), f.shown);
        EXPECT_TRUE(std::filesystem::is_empty(codes_)) << "no table of the refused code set stays";
      }
    }
  }
}

// An export cut right after any of its closing tags, or anywhere inside, is
// refused before anything is asked, in either mode: the school, its flags
// and its newest undo state stay, and no code set is written.
TEST_F(ImportRefusalTest, AnExportCutAfterAnyClosingTagIsRefusedInBothModes) {
  for (const SystemCase& c : Systems()) {
    for (const std::size_t length : CutLengths(c.whole)) {
      for (const Mode mode : kModes) {
        SCOPED_TRACE(std::string(c.name) + ", " + NameOf(mode) + ", cut after: " + c.whole.substr(0, length).substr(length > 40 ? length - 40 : 0));
        LoadSchool();
        const SchoolState before = SchoolState::Now();
        EXPECT_EQ(ImportIn(mode, c, c.whole.substr(0, length), c.answers), 0);
        before.ExpectKept();
        EXPECT_EQ(Texts(), std::vector<std::string>{kFileError});
        EXPECT_TRUE(std::filesystem::is_empty(codes_));
      }
    }
  }
}

// An export whose root closed but one of whose groups does not hold the
// whole records it announced would lose records: a count above them loses
// the rest of that group (or, for Delphos's groups, every later group), a
// count below them, of 0, or none that is a count (negative, unreadable)
// loses those beyond it. It is refused in both modes and the group named,
// the school, its flags and its newest undo state kept.
TEST_F(ImportRefusalTest, AGroupNotHoldingTheRecordsItAnnouncedIsRefusedInBothModes) {
  const auto replaced = [](std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
  };
  const std::string shortOf = std::string(kFileError) + "\nGrupos cuyos registros no son los anunciados (hallados/anunciados):\n";
  const std::vector<SystemCase> systems = Systems();
  const struct {
    const SystemCase& system;
    const char* what;
    std::string text;
    std::string group;  // the short group as the error names it
  } cases[] = {
      {systems[0], "one record more announced", replaced(systems[0].whole, "registros=\"2\"", "registros=\"3\""), "DEPENDENCIAS: 2/3"},
      {systems[0], "a record without its last field", replaced(systems[0].whole, Dato("D_DEPENDENCIA", "Aula dos"), ""),
       "DEPENDENCIAS: 1/2"},
      {systems[1], "one record more announced", replaced(systems[1].whole, "registros=\"1\"", "registros=\"2\""), "EMPLEADOS: 1/2"},
      {systems[2], "one record more announced", replaced(systems[2].whole, "RECUPERADOS\">2<", "RECUPERADOS\">3<"), "AULAS: 2/3"},
      {systems[2], "a record without its key", replaced(systems[2].whole, "<salida dato=\"CLAVE\">A2</salida>\n", ""), "AULAS: 1/2"},
      {systems[0], "one record fewer announced", replaced(systems[0].whole, "registros=\"2\"", "registros=\"1\""), "DEPENDENCIAS: 2/1"},
      {systems[0], "no record announced", replaced(systems[0].whole, "registros=\"2\"", "registros=\"0\""), "DEPENDENCIAS: 2/0"},
      {systems[0], "a negative count", replaced(systems[0].whole, "registros=\"2\"", "registros=\"-2\""), "DEPENDENCIAS: 2/?"},
      {systems[0], "an unreadable count", replaced(systems[0].whole, "registros=\"2\"", "registros=\"dos\""), "DEPENDENCIAS: 2/?"},
      {systems[1], "no record announced", replaced(systems[1].whole, "registros=\"1\"", "registros=\"0\""), "EMPLEADOS: 1/0"},
      {systems[2], "one record fewer announced", replaced(systems[2].whole, "RECUPERADOS\">2<", "RECUPERADOS\">1<"), "AULAS: 2/1"},
      {systems[2], "an unreadable count", replaced(systems[2].whole, "RECUPERADOS\">2<", "RECUPERADOS\">dos<"), "AULAS: 2/?"},
      // Imported without "Lengua", the file said "Importación terminada".
      {systems[2], "a negative count of subjects", replaced(systems[2].whole, "RECUPERADOS\">1<", "RECUPERADOS\">-1<"), "MATERIAS: 1/?"},
  };
  for (const auto& c : cases) {
    for (const Mode mode : kModes) {
      SCOPED_TRACE(std::string(c.system.name) + ", " + c.what + ", " + NameOf(mode));
      LoadSchool();
      const SchoolState before = SchoolState::Now();
      EXPECT_EQ(ImportIn(mode, c.system, c.text, c.system.answers), 0);
      before.ExpectKept();
      EXPECT_EQ(Texts(), (std::vector<std::string>{"Elija un directorio para archivos de códigos", shortOf + c.group}));
      EXPECT_TRUE(std::filesystem::is_empty(codes_)) << "no table of the refused code set stays";
    }
  }
}

TEST_F(ImportRefusalTest, AWholeExportImportsInBothModes) {
  for (const SystemCase& c : Systems()) {
    for (const Mode mode : kModes) {
      SCOPED_TRACE(std::string(c.name) + ", " + NameOf(mode));
      LoadSchool();
      const SchoolState before = SchoolState::Now();
      EXPECT_EQ(ImportIn(mode, c, c.whole, c.answers), 1);
      if (mode == Mode::Replacing) {
        EXPECT_EQ(model::UnitCount(), 0);
        EXPECT_EQ(model::UndoSlotOfAge(0), -1) << "a replacing import starts the undo history afresh";
      } else {
        const SchoolState after = SchoolState::Now();
        EXPECT_GT(std::accumulate(after.counts.begin(), after.counts.end(), 0), std::accumulate(before.counts.begin(), before.counts.end(), 0));
        EXPECT_EQ(after.units, before.units);
        EXPECT_EQ(after.newest.action, c.undoAction) << "an adding import is one undo step";
      }
      EXPECT_FALSE(std::filesystem::is_empty(codes_));
      std::filesystem::remove_all(codes_);
      std::filesystem::create_directories(codes_);
    }
  }
}

// A 700 MB file of any interchange kind is refused before it is read, the
// school as it was.
TEST_F(ImportRefusalTest, A700MegabyteFileOfEveryInterchangeKindIsRefusedAtOnce) {
  interchange::RegisterSiceImport();
  interchange::RegisterTimetableReaders();
  LoadSchool();
  const std::vector<int> counts = SchoolState::Now().counts;
  for (const int kind : {74, 122, 90, 106, 154, 76, 202, 218}) {
    SCOPED_TRACE(kind);
    const fixtures::SparseFile huge(folder_ / "enorme.xml", std::uint64_t{700} << 20, "<SERVICIO modulo=\"SENECA\">");
    platform::driver::ClearShownMessageBoxes();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(files::LoadDataFile(kind, huge.Path().string()), 0);
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 1.0);
    EXPECT_EQ(Texts(), std::vector<std::string>{"Longitud no requerida de archivo\n" + huge.Path().string()});
    EXPECT_EQ(SchoolState::Now().counts, counts);
  }
}

}  // namespace
}  // namespace interchangetest
