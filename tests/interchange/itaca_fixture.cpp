/*
 * Builds small export texts and runs them through the program's own data loader. The string
 * builders return fragments ending in a newline, and Export wraps them in the XML header and root
 * element. ItacaTest writes the result to a file, loads it and reads back the tables, so SetUp has
 * to register the importer and make the code set's folder first.
 */
#include "itaca_fixture.h"

#include <fstream>
#include <iterator>

#include "files/files.h"
#include "interchange/interchange.h"
#include "platform/testing/chooser_script.h"

namespace itacatest {

std::string Export(const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<exportacion>\n" + body + "</exportacion>\n";
}

// The tag stays open and later fragments simply follow it. A test expects vako_1cu.txt to hold the
// first 42 bytes of this line.
std::string Centre() { return "<centro codigo=\"46000001\" fechaExportacion=\"2024-09-01\">\n"; }

std::string Course(const std::string& code, const std::string& abbreviation, const std::string& name) {
  return "<curso codigo=\"" + code + "\" abreviatura=\"" + abbreviation + "\" nombre_cas=\"" + name + "\" nombre_val=\"" + name +
         "\"/>\n";
}

std::string Session(const std::string& plantilla, const std::string& day, const std::string& order, const std::string& from,
                    const std::string& to) {
  return "<sesion_horario plantilla=\"" + plantilla + "\" dia_semana=\"" + day + "\" sesion_orden=\"" + order +
         "\" hora_desde=\"" + from + "\" hora_hasta=\"" + to + "\"/>\n";
}

// The 09:00 session stands before the 08:00 one, and the content's curso 1PRI is only the
// beginning of the course code 1PRIM, so periods need sorting and courses a match by prefix.
std::string SmallSchoolExport() {
  return Export(
      "<cursos>\n<curso codigo=\"1PRIM\" abreviatura=\"1º Prim\" nombre_cas=\"Primero de primaria\" "
      "nombre_val=\"Primer de primària\"/>\n</cursos>\n"
      "<ensenanza ensenanza=\"PR\" abreviatura=\"Primaria\"/>\n<ensenanza ensenanza=\"IN\" abreviatura=\"Infantil\"/>\n" +
      Centre() +
      "<contenido ensenanza=\"PR\" curso=\"1PRI\" codigo=\"LCAS\" nombre_cas=\"Lengua castellana\" "
      "nombre_val=\"Llengua castellana\"/>\n"
      "<ocupacion codigo=\"GUARD\" nombre_cas=\"Guardia\" nombre_val=\"Guàrdia\"/>\n"
      "<grupo codigo=\"G1A\" nombre=\"1º A\" ensenanza=\"PR\" linea=\"A\"/>\n"
      "<aula codigo=\"AULA1\" nombre=\"Aula de música\"/>\n"
      "<docente nombre=\"Ana\" apellido1=\"Ruiz\" apellido2=\"Pérez\" documento=\"12345678Z\"/>\n" +
      Session("PL1", "L", "1", "09:00", "10:00") + Session("PL1", "L", "2", "08:00", "09:00") +
      Session("PL2", "M", "1", "08:00", "09:00") +
      "<plantilla_horario codigo=\"PL1\" descripcion_cas=\"Mañana\" descripcion_val=\"Matí\"/>\n"
      "<plantilla_horario codigo=\"PL2\" descripcion_cas=\"Tarde\" descripcion_val=\"Vesprada\"/>\n"
      "<curso_grupo grupo=\"G1A\" ensenanza=\"PR\" curso=\"1PRI\"/>\n");
}

void ItacaTest::SetUp() {
  CodesTest::SetUp();
  interchange::RegisterItacaImport();
  exportFile_ = folder_ / "itaca.xml";
  codes_ = folder_ / "codigos";
  std::filesystem::create_directories(codes_);
}

// The stream is a temporary, closed at the end of its statement, so the file is complete before
// the load begins. The chooser's answer must be queued by then too. The tests expect 1 for an
// import done and 0 for one refused or cancelled.
int ItacaTest::Import(const std::string& text) {
  std::ofstream(exportFile_, std::ios::binary) << text;
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerPath(codes_ / "vako_.txt")});
  return files::LoadDataFile(154, exportFile_.string());
}

// A missing file gives an empty string, just as an empty table does.
std::string ItacaTest::Table(const std::string& name) const {
  std::ifstream in(codes_ / name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace itacatest
