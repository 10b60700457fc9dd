// Files from outside chosen through the main menu that would change the
// school wrongly: another administration system's export, an export whose
// group does not hold the records it announces, and a timetable whose screen
// font asks for any size. The exports are refused with the system's message
// and the school kept; the font is kept to the sizes the font chooser offers.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/command_table.h"
#include "files/files.h"
#include "files/timetable_layout.h"
#include "files/timetable_model.h"
#include "model/model.h"
#include "platform/canvas.h"
#include "platform/font_record.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "platform/text1252.h"
#include "services/shell_state.h"
#include "shell_fixture.h"
#include "tests/fixtures/school_builder.h"
#include "tests/fixtures/scratch_folder.h"
#include "ui/element_list.h"

namespace {

namespace fs = std::filesystem;
using platform::driver::AnswerPath;

// "Archivo xml de Séneca...", "... de Delphos...", "... de Rayuela...".
constexpr int kSenecaXmlImportCommand = 1068;
constexpr int kDelphosXmlImportCommand = 1087;
constexpr int kRayuelaXmlImportCommand = 1171;
constexpr const char* kNotDelphos = "No parece un archivo de exportación de DELPHOS\no el modelo de salida I requerido.";

std::string DelphosField(const std::string& name, const std::string& value) {
  return "<salida dato=\"" + name + "\">" + value + "</salida>\n";
}
std::string DelphosList(const std::string& seq, const std::string& body) { return "<listasal seq=\"" + seq + "\">\n" + body + "</listasal>\n"; }

// A Delphos export of one room and one subject, whose subjects announce
// `subjectCount` records.
std::string DelphosRoomAndSubject(const std::string& subjectCount) {
  const std::string rooms = DelphosField("REGISTROS_RECUPERADOS", "1") + DelphosList("AULAS_1", DelphosField("CLAVE", "A1") + DelphosField("IDENTIFICACION", "Aula"));
  const std::string subjects =
      DelphosField("REGISTROS_RECUPERADOS", subjectCount) +
      DelphosList("MATERIAS_1", DelphosField("NOMBRE", "Lengua") + DelphosField("CLAVE", "M1") + DelphosField("ABREVIATURA", "LEN") + DelphosField("CODIGO_CURSO", "C1") +
                                 DelphosField("DESCRIPCION_CURSO", "1 Primaria") + DelphosField("ABREVIATURA_CURSO", "1P"));
  return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<salidas>\n" + DelphosList("AULAS", rooms) + DelphosList("MATERIAS", subjects) +
         "</salidas>\n";
}

std::string SenecaField(const std::string& name, const std::string& value) {
  return "<dato nombre_dato=\"" + name + "\">" + value + "</dato>\n";
}

// A Séneca export of one course and one subject: its group names
// ("MATERIAS") are Delphos's too.
std::string SenecaCourseAndSubject() {
  return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<SERVICIO modulo=\"SENECA\">\n<BLOQUE_DATOS>\n"
         "<grupo_datos seq=\"CURSOS_DEL_CENTRO\" registros=\"1\">\n<grupo_datos seq=\"CURSO_1\">\n" +
         SenecaField("X_OFERTAMATRIG", "C1") + SenecaField("D_OFERTAMATRIG", "1 Primaria") +
         "</grupo_datos>\n</grupo_datos>\n<grupo_datos seq=\"MATERIAS\" registros=\"1\">\n<grupo_datos seq=\"MATERIA_1\">\n" +
         SenecaField("X_OFERTAMATRIG", "C1") + SenecaField("X_MATERIAOMG", "M1") + SenecaField("D_MATERIAC", "Lengua") +
         "</grupo_datos>\n</grupo_datos>\n</BLOQUE_DATOS>\n</SERVICIO>\n";
}

std::vector<int> SchoolCounts() {
  std::vector<int> counts;
  for (int kind = 0; kind < model::kElementKindCount; ++kind) counts.push_back(model::ElementCountOfKind(kind));
  return counts;
}

std::vector<std::string> RefusalTexts() {
  std::vector<std::string> texts;
  for (const auto& box : platform::driver::ShownMessageBoxes()) texts.push_back(box.text);
  return texts;
}

class OutsideFileRefusalsTest : public apptest::StartedShellTest {
 protected:
  void TearDown() override {
    model::ResetDataModel(0);
    files::ResetTimetableFile();
    apptest::StartedShellTest::TearDown();
  }
  // Chooses the text, written as the system writes it, in the command's
  // file dialog; the code set's folder, when asked, is the test's.
  void ImportThrough(int command, const std::string& text) {
    std::ofstream(folder_ / "exportacion.xml", std::ios::binary) << platform::Cp1252FromUtf8(text);
    platform::driver::ScriptChooserAnswers({AnswerPath(folder_ / "exportacion.xml"), AnswerPath(folder_ / "vako_.txt")});
    platform::driver::ClearShownMessageBoxes();
    ASSERT_TRUE(app::CommandAvailable(command));
    app::DispatchCommand(command);
  }
  fixtures::ScratchFolder scratch_{"outside_refusals"};
  const fs::path& folder_ = scratch_.path();
};

// Séneca and Delphos name some groups alike: each system's export is told by
// its root element before the import mode or the code folder is asked.
TEST_F(OutsideFileRefusalsTest, AnotherSystemsExportIsRefusedBeforeAnythingIsAsked) {
  const struct {
    int command;
    std::string text;
    std::string refusal;
  } cases[] = {
      {kDelphosXmlImportCommand, SenecaCourseAndSubject(), kNotDelphos},
      {kSenecaXmlImportCommand, DelphosRoomAndSubject("1"), "No parece un archivo de exportación de SENECA."},
      {kRayuelaXmlImportCommand, DelphosRoomAndSubject("1"), "No parece un archivo de exportación de RAYUELA."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    fixtures::BuildSchool(fixtures::SmallSchool());
    const std::vector<int> counts = SchoolCounts();
    platform::driver::ClearDialogScripts();
    ImportThrough(c.command, c.text);
    EXPECT_EQ(RefusalTexts(), std::vector<std::string>{c.refusal});
    EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty()) << "no import mode asked";
    EXPECT_EQ(SchoolCounts(), counts);
    EXPECT_FALSE(fs::exists(folder_ / "vako_1ma.txt"));
  }
}

// A Delphos export whose subjects announce -1 records imported its rooms
// without "Lengua" and said "Importación terminada".
TEST_F(OutsideFileRefusalsTest, AnExportWhoseGroupCountIsNoneOfItsRecordsIsRefused) {
  for (const char* count : {"-1", "0", "uno"}) {
    SCOPED_TRACE(count);
    model::ResetDataModel(0);
    files::ResetTimetableFile();
    const std::vector<int> counts = SchoolCounts();
    ImportThrough(kDelphosXmlImportCommand, DelphosRoomAndSubject(count));
    const std::string announced = count == std::string("0") ? "0" : "?";
    EXPECT_EQ(RefusalTexts(), (std::vector<std::string>{"Elija un directorio para archivos de códigos",
                                                 "Error en el archivo\nGrupos cuyos registros no son los anunciados "
                                                 "(hallados/anunciados):\nMATERIAS: 1/" + announced}));
    EXPECT_EQ(SchoolCounts(), counts);
    EXPECT_FALSE(fs::exists(folder_ / "vako_1de.txt"));
  }
}

// A timetable whose screen font is 0x7FFFFFFF high made the lists
// unreadable, and was saved back so.
TEST_F(OutsideFileRefusalsTest, AScreenFontOfAnySizeIsKeptToTheChoosersSizes) {
  constexpr int kOpenCommand = 1002;  // "Abrir..."
  constexpr int kSaveCommand = 1003;  // "Grabar"
  fixtures::BuildSchool(fixtures::SmallSchool());
  platform::FontRecord font = services::ShellState().fonts.listFontRecord;
  platform::SetFontHeight(font, 0x7FFFFFFF);
  files::TimetableFile().header.screenFont = font;
  const fs::path school = folder_ / "fuente.tod";
  ASSERT_TRUE(fixtures::WriteSchoolFile(school.string()));

  platform::driver::ScriptChooserAnswers({AnswerPath(school)});
  app::DispatchCommand(kOpenCommand);
  const std::int32_t height = platform::FontHeight(services::ShellState().fonts.listFontRecord);
  EXPECT_NE(height, 0x7FFFFFFF);
  EXPECT_LE(ui::ElementLists().textHeight, 24) << "the lists' rows stay readable";

  app::DispatchCommand(kSaveCommand);
  std::ifstream in(school, std::ios::binary);
  std::vector<std::uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
  ASSERT_GT(bytes.size(), static_cast<std::size_t>(files::kScreenFontOffset + 4));
  const std::int32_t saved = static_cast<std::int32_t>(bytes[2] | bytes[3] << 8 | bytes[4] << 16 | static_cast<std::uint32_t>(bytes[5]) << 24);
  EXPECT_EQ(saved, height);
}

}  // namespace
