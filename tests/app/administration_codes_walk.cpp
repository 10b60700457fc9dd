#include "administration_codes_walk.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/command_table.h"
#include "data/data.h"
#include "files/files.h"
#include "model/model.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/dialog_script.h"
#include "platform/message.h"
#include "platform/testing/menus.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "itaca_export_file.h"
#include "screen_walks.h"
#include "services/shell_state.h"
#include "tests/fixtures/seneca_file_pieces.h"

namespace apptest {
namespace {

namespace fs = std::filesystem;
using interchangetest::Dato;
using interchangetest::Grupo;
using interchangetest::Registro;

constexpr int kSenecaImport = 1068;  // "Archivo xml de Séneca..."
constexpr int kSiceImport = 1134;    // "Archivos txt de SICE..."
constexpr int kItacaImport = 1832;   // "Archivo xml de ITACA..."
constexpr int kAddCodes = 501;       // the import's "Añadir códigos": the school is kept
constexpr int kImportedCodes = 1249;  // "Códigos importados..." of the data windows
constexpr int kItacaSessions = 2453;  // "Sesiones horarias de Itaca..." of the groups' window
constexpr int kSecondElement = 1;     // the first element of a kind takes no code
constexpr int kHoursConditions = 1015;  // "Condiciones iniciales" opened at its hours page
constexpr int kPeriodCodesCheck = 3599;  // the hours page's "Código": the type column shows the codes
constexpr int kFirstPeriodCode = 12 * 256;  // the type column's cell of the first period

// The code set's tables go beside the school, where the program looks for them.
fs::path SchoolFolder() { return fs::path(services::ShellState().currentFilePath).parent_path(); }

// One record of each of Séneca's tables.
std::string SenecaExport() {
  const std::string tables =
      Registro("ANNO_ACADEMICO", Dato("C_ANNO", "2024") + Dato("F_INIHORREG", "09/09/2024") +
                                     Dato("F_FINHORREG", "20/06/2025")) +
      Grupo("CURSOS_DEL_CENTRO", "1",
            Registro("CURSO_1", Dato("X_OFERTAMATRIG", "C1") + Dato("D_OFERTAMATRIG", "1º Primaria"))) +
      Grupo("MATERIAS", "1",
            Registro("MATERIA_1", Dato("X_OFERTAMATRIG", "C1") + Dato("X_MATERIAOMG", "M01") +
                                      Dato("D_MATERIAC", "Lengua Castellana"))) +
      Grupo("ACTIVIDADES", "1",
            Registro("ACTIVIDAD_1", Dato("L_REGULAR", "S") + Dato("X_ACTIVIDAD", "A01") + Dato("D_ACTIVIDAD", "Docencia") +
                                        Dato("L_REQUNIDAD", "S") + Dato("L_REQMATERIA", "S"))) +
      Grupo("DEPENDENCIAS", "1", Registro("DEPENDENCIA_1", Dato("X_DEPENDENCIA", "D01") + Dato("D_DEPENDENCIA", "Aula de música"))) +
      Grupo("TRAMOS_HORARIOS", "1",
            Registro("TRAMO_1", Dato("X_TRAMO", "T1") + Dato("T_HORCEN", "Primera") + Dato("N_INICIO", "540") +
                                    Dato("N_FIN", "600"))) +
      Grupo("UNIDADES", "1",
            Registro("UNIDAD_CURSO_1", Dato("X_UNIDAD", "U01") + Dato("T_NOMBRE", "1A") + Dato("X_OFERTAMATRIG", "C1"))) +
      Grupo("EMPLEADOS", "1",
            Registro("PROFESOR_1", Dato("X_EMPLEADO", "E01") + Dato("F_TOMAPOS", "01/09/2010") + Dato("D_PUESTO", "Maestro") +
                                       Dato("APELLIDO1", "Ruiz") + Dato("APELLIDO2", "Pérez") + Dato("NOMBRE", "Ana")));
  return platform::Cp1252FromUtf8(interchangetest::Export(tables));
}

std::string SicePadded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// A file of SICE's set: its header line, its data lines, the end line.
void WriteSiceFile(const std::string& name, const std::vector<std::string>& lines) {
  std::string text = "0" + SicePadded(name, 50) + "20240901 \r\n";
  for (const std::string& line : lines) text += "1" + line + "\r\n";
  std::ofstream(SchoolFolder() / name, std::ios::binary) << text + "9\r\n";
}

// The import of the file, its tables kept beside the school, adding the
// codes to the school open.
void ImportCodes(int command, const fs::path& file) {
  platform::driver::OnDialog("EligeImportacion", [](platform::driver::DialogDriver& d) {
    d.Click(kAddCodes);
    d.Click(1);
  });
  platform::driver::ScriptChooserAnswers(
      {platform::driver::AnswerPath(file), platform::driver::AnswerPath(SchoolFolder() / "vako_.txt")});
  app::DispatchCommand(command);
}

void ImportSenecaCodes() {
  std::ofstream(SchoolFolder() / "exportacion.xml", std::ios::binary) << SenecaExport();
  ImportCodes(kSenecaImport, SchoolFolder() / "exportacion.xml");
}

void ImportSiceCodes() {
  WriteSiceFile("SICE_ASIGNAT.TXT", {SicePadded("MAT", 20) + "Matematicas"});
  WriteSiceFile("SICE_GRUPO.TXT", {"1A"});
  WriteSiceFile("SICE_PROF.TXT", {"P001Ruiz Perez, Ana"});
  WriteSiceFile("SICE_AULAS.TXT", {"A01"});
  WriteSiceFile("SICE_ACTIVIDADES.TXT", {"LEC Lectivas"});
  WriteSiceFile("SICE_SESIONES.TXT", {"M010001L09001000"});
  ImportCodes(kSiceImport, SchoolFolder() / "SICE_ASIGNAT.TXT");
}

void ImportItacaCodes() {
  std::ofstream(SchoolFolder() / "itaca.xml", std::ios::binary) << ItacaExport();
  ImportCodes(kItacaImport, SchoolFolder() / "itaca.xml");
}

// The data window of the kind opened on its second element and the
// command chosen in its menus.
void OnTheSecondElement(int kind, int command) {
  if (OpenWorkWindow(services::ShellState().mainWindow, data::kFirstDataCommand + kind) == platform::kNoWindow) return;
  data::SetCurrentElement(kSecondElement);
  platform::driver::ChooseMenuItem(services::ShellState().workWindow, command);
}

}  // namespace

void SenecaSubjectCode() {
  ImportSenecaCodes();
  OnTheSecondElement(model::kSubjects, kImportedCodes);
}

void SenecaRoomCode() {
  ImportSenecaCodes();
  OnTheSecondElement(model::kRooms, kImportedCodes);
}

void SiceSubjectCode() {
  ImportSiceCodes();
  OnTheSecondElement(model::kSubjects, kImportedCodes);
}

void SiceGroupCode() {
  ImportSiceCodes();
  OnTheSecondElement(model::kGroups, kImportedCodes);
}

void ItacaGroupCode() {
  ImportItacaCodes();
  OnTheSecondElement(model::kGroups, kImportedCodes);
}

void ItacaGroupSessions() {
  ImportItacaCodes();
  OnTheSecondElement(model::kGroups, kItacaSessions);
}

void ItacaPeriodSessions() {
  ImportItacaCodes();
  platform::driver::OnDialog("HorasCondInic", [](platform::driver::DialogDriver& d) {
    if (!d.Checked(kPeriodCodesCheck)) d.Click(kPeriodCodesCheck);
    d.Click(kFirstPeriodCode);
    d.PressKey(platform::key::kEscape);
  });
  platform::driver::ChooseMenuItem(services::ShellState().mainWindow, kHoursConditions);
}

void ReadTheSchoolAgain() {
  files::OpenTimetableFile(services::ShellState().currentFilePath + ".tod", services::ShellState().mainWindow);
}

}  // namespace apptest
