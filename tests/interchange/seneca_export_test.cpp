// The Séneca timetable import file: a school whose codes come from a small
// Séneca export, its classes exported through the menu command, the file
// compared byte for byte with one written by hand and read back by an XML
// parser of its own.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "files/admin_codes.h"
#include "interchange/interchange.h"
#include "interchange/regional_exports.h"
#include "interchange/seneca_export_tables.h"
#include "interchange/timetable_exports.h"
#include "interchange_fixture.h"
#include "model/model.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "platform/testing/xml_check.h"
#include "tests/fixtures/school_builder.h"
#include "tests/fixtures/seneca_file_pieces.h"

namespace {

using interchangetest::Dato;
using interchangetest::Export;
using interchangetest::Grupo;
using interchangetest::Registro;
using platform::driver::DialogDriver;
using platform::driver::OnDialog;
using platform::driver::XmlElement;

// Builds a school by importing a small Séneca export, gives it classes, runs the export command
// and examines the XML that comes out. SenecaSchoolExport is the input and ExpectedSenecaFile the
// output written by hand, so codes, course names and times in the two have to agree. BuildSchool
// must run before ExportFile, because it looks up the elements the tests put into their units.
// ExportFile scripts the options dialog and the save path, then returns the text; ClassRows and
// CheckSenecaList read that text as XML. The later tests replace the units to reach one case at a
// time.
constexpr int kSenecaExportSource = 74;

// The sequence name carries the record's number within its group, as in MATERIA_2, so the callers
// number the records of each group from 1.
std::string SenecaRecord(const std::string& seq, int i, const std::string& fields) {
  return Registro(seq + "_" + std::to_string(i), fields);
}

// Two courses; Matemáticas in both, Lengua in the first; teaching, a guard
// and a meeting that is not tied to a slot; a room; two periods; a group of
// the first course, a group listed under both and one of the second; two
// teachers.
std::string SenecaSchoolExport() {
  const auto subject = [](int i, const char* course, const char* code, const char* name) {
    return SenecaRecord("MATERIA", i, Dato("X_OFERTAMATRIG", course) + Dato("X_MATERIAOMG", code) + Dato("D_MATERIAC", name));
  };
  // The first flag tells a regular activity, tied to a slot, from one that is not; the last two
  // tell whether it needs a group and a subject. Only teaching needs both in this school.
  const auto activity = [](int i, const char* regular, const char* code, const char* name, const char* group, const char* subject) {
    return SenecaRecord("ACTIVIDAD", i, Dato("L_REGULAR", regular) + Dato("X_ACTIVIDAD", code) + Dato("D_ACTIVIDAD", name) +
                                        Dato("L_REQUNIDAD", group) + Dato("L_REQMATERIA", subject));
  };
  const auto period = [](int i, const char* code, const char* start, const char* end) {
    return SenecaRecord("TRAMO", i, Dato("X_TRAMO", code) + Dato("T_HORCEN", code) + Dato("N_INICIO", start) + Dato("N_FIN", end));
  };
  const auto group = [](int i, const char* code, const char* name, const char* course) {
    return SenecaRecord("UNIDAD_CURSO", i, Dato("X_UNIDAD", code) + Dato("T_NOMBRE", name) + Dato("X_OFERTAMATRIG", course));
  };
  const auto teacher = [](int i, const char* code, const char* date, const char* given) {
    return SenecaRecord("PROFESOR", i, Dato("X_EMPLEADO", code) + Dato("F_TOMAPOS", date) + Dato("D_PUESTO", "Profesor") +
                                       Dato("APELLIDO1", "Gil") + Dato("APELLIDO2", "Sanz") + Dato("NOMBRE", given));
  };
  // The counts given to Grupo are written by hand and stand for the records that follow, so adding
  // a record means raising its count. Unit 556688 is listed twice, once for each course, and
  // becomes two group elements with the same code.
  return Export(
      Registro("ANNO_ACADEMICO", Dato("C_ANNO", "2024") + Dato("F_INIHORREG", "09/09/2024") + Dato("F_FINHORREG", "20/06/2025")) +
      Grupo("CURSOS_DEL_CENTRO", "2",
            SenecaRecord("CURSO", 1, Dato("X_OFERTAMATRIG", "3001") + Dato("D_OFERTAMATRIG", "1º ESO")) +
                SenecaRecord("CURSO", 2, Dato("X_OFERTAMATRIG", "3002") + Dato("D_OFERTAMATRIG", "2º ESO"))) +
      Grupo("MATERIAS", "3",
            subject(1, "3001", "101", "Matemáticas") + subject(2, "3002", "201", "Matemáticas") + subject(3, "3001", "102", "Lengua")) +
      Grupo("ACTIVIDADES", "3",
            activity(1, "S", "1", "Docencia", "S", "S") + activity(2, "S", "50", "Guardia", "N", "N") +
                activity(3, "N", "286", "Reunión", "N", "N")) +
      Grupo("DEPENDENCIAS", "1", SenecaRecord("DEPENDENCIA", 1, Dato("X_DEPENDENCIA", "4321") + Dato("D_DEPENDENCIA", "Aula 1"))) +
      Grupo("TRAMOS_HORARIOS", "2", period(1, "98765", "480", "540") + period(2, "98766", "540", "600")) +
      Grupo("UNIDADES", "4",
            group(1, "556677", "1A", "3001") + group(2, "556688", "1B2B", "3001") + group(3, "556688", "1B2B", "3002") +
                group(4, "556699", "2C", "3002")) +
      Grupo("EMPLEADOS", "2", teacher(1, "123456", "1/9/2010", "Ana") + teacher(2, "654321", "15/09/2018", "Luis")));
}

// The file as the format lays it out, written here from its structure.
std::string ExpectedDato(int depth, const std::string& name, const std::string& value) {
  // Each level indents by two spaces, and the comparison is byte for byte, so depth has to match
  // the nesting.
  return std::string(static_cast<std::size_t>(depth) * 2, ' ') + "<dato nombre_dato=\"" + name + "\">" + value + "</dato>\n";
}
// The default count of -1 leaves the registros attribute out, as for the year and for single
// activities; a count of 0 would still be written.
std::string ExpectedGroup(int depth, const std::string& seq, const std::string& inner, int count = -1) {
  const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
  return indent + "<grupo_datos seq=\"" + seq + "\"" + (count >= 0 ? " registros=\"" + std::to_string(count) + "\"" : "") + ">\n" +
         inner + indent + "</grupo_datos>\n";
}
// Both dates are the same in each class because they are the range of the regular timetable given
// by the imported year record. Room, group, course and subject may be empty strings, and their
// fields are still written.
std::string ExpectedClass(int i, const char* day, const char* period, const char* room, const char* group, const char* course,
                  const char* subject, const char* start, const char* end, const char* activity) {
  return ExpectedGroup(4, "ACTIVIDAD_" + std::to_string(i),
           ExpectedDato(5, "N_DIASEMANA", day) + ExpectedDato(5, "X_TRAMO", period) + ExpectedDato(5, "X_DEPENDENCIA", room) + ExpectedDato(5, "X_UNIDAD", group) +
               ExpectedDato(5, "X_OFERTAMATRIG", course) + ExpectedDato(5, "X_MATERIAOMG", subject) + ExpectedDato(5, "F_INICIO", "09/09/2024") +
               ExpectedDato(5, "F_FIN", "20/06/2025") + ExpectedDato(5, "N_HORINI", start) + ExpectedDato(5, "N_HORFIN", end) + ExpectedDato(5, "X_ACTIVIDAD", activity));
}
// Ana's two meetings are summed into one entry: 60 minutes from 480 to 540 and 60 from 540 to 600
// give 120. Luis's classes carry the course of their subject, 3002 for 201 and 3001 for 101,
// although each unit names the 556688 element of the other course. The guard keeps its empty
// fields, and the teacher without a code does not appear.
std::string ExpectedSenecaFile() {
  return "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\n"
         "<SERVICIO modulo=\"HORARIOS\" tipo=\"I\" autor=\"VAKO\" fecha=\"STAMP\">\n"
         "  <BLOQUE_DATOS>\n" +
         ExpectedGroup(2, "ANNO_ACADEMICO", ExpectedDato(3, "C_ANNO", "2024")) +
         ExpectedGroup(2, "HORARIOS_NO_REGULARES",
           ExpectedGroup(3, "HORARIO_NO_REGULAR_PROFESOR_1",
             ExpectedDato(4, "X_EMPLEADO", "123456") + ExpectedDato(4, "F_TOMAPOS", "01/09/2010") +
                 ExpectedGroup(4, "ACTIVIDAD_1", ExpectedDato(5, "X_ACTIVIDAD", "286") + ExpectedDato(5, "N_MINSEN", "120")),
             1),
           1) +
         ExpectedGroup(2, "HORARIOS_REGULARES",
           ExpectedGroup(3, "HORARIO_REGULAR_PROFESOR_1",
             ExpectedDato(4, "X_EMPLEADO", "123456") + ExpectedDato(4, "F_TOMAPOS", "01/09/2010") +
                 ExpectedClass(1, "1", "98765", "4321", "556677", "3001", "101", "480", "540", "1") +
                 ExpectedClass(2, "3", "98766", "", "", "", "", "540", "600", "50"),
             2) +
               ExpectedGroup(3, "HORARIO_REGULAR_PROFESOR_2",
                 ExpectedDato(4, "X_EMPLEADO", "654321") + ExpectedDato(4, "F_TOMAPOS", "15/09/2018") +
                     ExpectedClass(1, "2", "98765", "", "556688", "3002", "201", "480", "540", "1") +
                     ExpectedClass(2, "2", "98766", "4321", "556688", "3001", "101", "540", "600", "1"),
                 2),
           2) +
         "  </BLOQUE_DATOS>\n</SERVICIO>\n";
}

class SenecaExportTest : public interchangetest::ImportTest {
 protected:
  void SetUp() override {
    ImportTest::SetUp();
    // The imports are needed to build the school and the export to write it, so both are
    // registered before a test calls BuildSchool or ExportFile.
    interchange::RegisterSenecaImports();
    interchange::RegisterSenecaExport();
    model::ResetSelectionState(model::HeaderSelectionState(model::kUnitSelectionOffset).data());
  }
  void TearDown() override {
    // The Séneca writer is registered outside the fixture, so it is taken out again and a later
    // test does not find it in place.
    interchange::RegisterRegionalWriter(files::kSeneca, nullptr);
    platform::driver::ClearShownChoosers();  // a save dialog never shown leaves its answer
    ImportTest::TearDown();
  }

  int Find(int kind, const std::string& code, int from = 0) const {
    for (int e = from; e < model::ElementCountOfKind(kind); ++e) {
      // The space after the code makes the match whole: 101 does not find an element coded 1011.
      // It relies on codes being shorter than their field and filled with spaces.
      if (Code(kind, e).substr(0, code.size() + 1) == code + " ") return e;
    }
    // The failure is recorded but does not stop the test, which goes on with element 0; later
    // failures may then only follow from this one.
    ADD_FAILURE() << "no element of code " << code;
    return 0;
  }
  // The school of SenecaSchoolExport with a teacher without a code, and its
  // classes: the options dialog accepted as it opens.
  void BuildSchool() {
    ASSERT_EQ(Import(SenecaSchoolExport(), kSenecaExportSource), 1);
    mat1 = Find(model::kSubjects, "101");
    mat2 = Find(model::kSubjects, "201");
    lengua = Find(model::kSubjects, "102");
    const int guard = Find(model::kSubjects, "S50");
    const int meeting = Find(model::kSubjects, "N286");
    const int room = Find(model::kRooms, "4321");
    g1a = Find(model::kGroups, "556677");
    const int mixedFirst = Find(model::kGroups, "556688");
    // Both elements have code 556688, so the search goes on after the first match. They come in
    // the order of the import: first the one of course 3001, then that of 3002.
    const int mixedSecond = Find(model::kGroups, "556688", mixedFirst + 1);
    ana = Find(model::kTeachers, "123456");
    const int luis = Find(model::kTeachers, "654321");
    uncoded = AddCoded(model::kTeachers, "");
    // The name is Windows-1252, with F3 for the accented o. The literal is split because the d
    // after it is a hexadecimal digit and would be read as part of the escape. Ten bytes are
    // copied, without the terminating zero.
    std::memcpy(model::ElementRecordAt(model::kTeachers, uncoded) + model::kNameOffset, "Sin C\xF3" "digo", 10);
    using fixtures::UnitSpec;
    using model::MakePlacement;
    // The placements are day and period, both from 0, so (2, 1) is written as day 3 in the second
    // period. The fourth and third units cross subject and group courses, two units are meetings,
    // and the last belongs to the teacher without a code.
    fixtures::SetUnits({
        UnitSpec(MakePlacement(0, 0), {{room, mat1, ana, {g1a}}}),
        UnitSpec(MakePlacement(2, 1), {{0, guard, ana, {}}}),
        UnitSpec(MakePlacement(1, 0), {{0, mat2, luis, {mixedFirst}}}),
        UnitSpec(MakePlacement(1, 1), {{room, mat1, luis, {mixedSecond}}}),
        UnitSpec(MakePlacement(3, 0), {{0, meeting, ana, {}}}),
        UnitSpec(MakePlacement(4, 1), {{0, meeting, ana, {}}}),
        UnitSpec(MakePlacement(0, 1), {{room, lengua, uncoded, {g1a}}}),
    });
    // The import shows messages of its own; they are dropped so that Texts() later holds only
    // those of the export.
    platform::driver::ClearShownMessageBoxes();
  }
  int mat1 = 0;
  int mat2 = 0;
  int lengua = 0;
  int g1a = 0;
  int ana = 0;
  int uncoded = 0;  // "Sin Código"

  // Runs "Exportar a Séneca" from the main menu; the file written, its
  // "fecha" replaced by STAMP once checked.
  std::string ExportFile(const std::string& name = "salida.xml") {
    OnDialog("PideTipoExpSeneca", [](DialogDriver& d) { d.Click(1); });
    const std::filesystem::path file = folder_ / name;
    // The answers are queued before the command, which does not return until its dialogs are done.
    // If the export stops before asking for a file, the path stays queued.
    platform::driver::ScriptChooserAnswers({platform::driver::AnswerPath(file)});
    interchange::ExportSenecaCommand(platform::kNoWindow, true);
    std::ifstream in(file, std::ios::binary);
    std::string text(std::istreambuf_iterator<char>(in), {});
    const std::size_t at = text.find("fecha=\"");
    // The 7 skips the characters of fecha=" and 19 is the length of a stamp, 10 for the date, a
    // space and 8 for the time. A file that was not written gives an empty text, which is returned
    // here before anything is cut out of it.
    if (at == std::string::npos || at + 7 + 19 > text.size()) return text;
    const std::string stamp = text.substr(at + 7, 19);
    EXPECT_TRUE(std::regex_match(stamp, std::regex(R"(\d\d/\d\d/\d{4} \d\d:\d\d:\d\d)"))) << stamp;
    return text.replace(at + 7, 19, "STAMP");
  }
};

TEST_F(SenecaExportTest, WritesTheFileAsTheFormatLaysItOut) {
  BuildSchool();
  // The file is compared first because the export runs inside this call; the message checked
  // afterwards does not exist before it.
  EXPECT_EQ(ExportFile(), ExpectedSenecaFile());
  EXPECT_EQ(Texts(), (std::vector<std::string>{
                         "Terminado correctamente\n\nNo se han exportado los profesores sin código de Séneca:\nSin Código"}));
}

// Checks a list group: its "registros" is the number of its child groups,
// numbered from 1 as `prefix`_n; f(child) for each.
template <typename F>
void CheckSenecaList(const XmlElement& group, const std::string& prefix, F f) {
  int groups = 0;
  for (const XmlElement& child : group.children) {
    // A teacher's group starts with plain fields for code and date. They are skipped, so the count
    // and the numbering cover only the nested groups.
    if (child.name != "grupo_datos") continue;
    EXPECT_EQ(child.Attribute("seq"), prefix + std::to_string(++groups));
    f(child);
  }
  EXPECT_EQ(group.Attribute("registros"), std::to_string(groups)) << *group.Attribute("seq");
}

std::vector<std::string> SenecaFieldNames(const XmlElement& group) {
  std::vector<std::string> names;
  for (const XmlElement& child : group.children) {
    // Only direct fields are collected: for a teacher this gives the two heading fields and not
    // those of the classes nested below.
    if (child.name == "dato") names.push_back(child.Attribute("nombre_dato").value_or(""));
  }
  return names;
}

TEST_F(SenecaExportTest, AnIndependentReaderFindsTheStructure) {
  BuildSchool();
  const std::optional<XmlElement> root = platform::driver::ParseXmlDocument(ExportFile());
  ASSERT_TRUE(root);
  EXPECT_EQ(root->name, "SERVICIO");
  EXPECT_EQ(root->Attribute("modulo"), "HORARIOS");
  EXPECT_EQ(root->Attribute("tipo"), "I");
  ASSERT_EQ(root->children.size(), 1u);
  const std::vector<XmlElement>& blocks = root->children[0].children;
  ASSERT_EQ(blocks.size(), 3u);
  EXPECT_EQ(blocks[0].Attribute("seq"), "ANNO_ACADEMICO");
  EXPECT_EQ(blocks[1].Attribute("seq"), "HORARIOS_NO_REGULARES");
  EXPECT_EQ(blocks[2].Attribute("seq"), "HORARIOS_REGULARES");
  // The order matters, since the checks below take fields by position: 0 is the day, 6 and 7 the
  // dates, 8 and 9 the minutes.
  const std::vector<std::string> classFields = {"N_DIASEMANA", "X_TRAMO", "X_DEPENDENCIA", "X_UNIDAD", "X_OFERTAMATRIG", "X_MATERIAOMG",
                                                "F_INICIO", "F_FIN", "N_HORINI", "N_HORFIN", "X_ACTIVIDAD"};
  const std::regex date(R"(\d\d/\d\d/\d{4})");
  const std::regex number(R"(\d+)");
  int classes = 0;
  CheckSenecaList(blocks[1], "HORARIO_NO_REGULAR_PROFESOR_", [&](const XmlElement& teacher) {
    EXPECT_TRUE(std::regex_match(teacher.children[1].text, date));
    CheckSenecaList(teacher, "ACTIVIDAD_", [&](const XmlElement& activity) {
      EXPECT_EQ(SenecaFieldNames(activity), (std::vector<std::string>{"X_ACTIVIDAD", "N_MINSEN"}));
      EXPECT_TRUE(std::regex_match(activity.children[1].text, number));
    });
  });
  CheckSenecaList(blocks[2], "HORARIO_REGULAR_PROFESOR_", [&](const XmlElement& teacher) {
    EXPECT_EQ(SenecaFieldNames(teacher), (std::vector<std::string>{"X_EMPLEADO", "F_TOMAPOS"}));
    EXPECT_TRUE(std::regex_match(teacher.children[1].text, date));
    CheckSenecaList(teacher, "ACTIVIDAD_", [&](const XmlElement& lesson) {
      ++classes;
      // A wrong list of fields ends this visit of the lambda at once, which keeps the indexes up
      // to 9 below within the children. The walk then goes on with the next class.
      ASSERT_EQ(SenecaFieldNames(lesson), classFields);
      const std::string& day = lesson.children[0].text;
      // The comparison is between strings, where "10" also lies between "1" and "5"; the length
      // check rules that out.
      EXPECT_TRUE(day >= "1" && day <= "5" && day.size() == 1) << day;
      for (std::size_t f : {6u, 7u}) EXPECT_TRUE(std::regex_match(lesson.children[f].text, date));
      for (std::size_t f : {8u, 9u}) EXPECT_TRUE(std::regex_match(lesson.children[f].text, number));
      // The minutes are compared as numbers, because as text 1000 would come before 540.
      EXPECT_LT(std::stoi(lesson.children[8].text), std::stoi(lesson.children[9].text));
    });
  });
  // Two classes of Ana and two of Luis. The meetings are in the other list, and the class of the
  // teacher without a code is left out.
  EXPECT_EQ(classes, 4);
}

// The eleven fields of each regular class of the file.
std::vector<std::vector<std::string>> ClassRows(const std::string& file) {
  std::vector<std::vector<std::string>> rows;
  const std::optional<XmlElement> root = platform::driver::ParseXmlDocument(file);
  // An export that wrote nothing gives an empty text, which does not parse and so yields no rows
  // instead of a failure here.
  if (!root || root->children.empty()) return rows;
  for (const XmlElement& block : root->children[0].children) {
    if (block.Attribute("seq") != "HORARIOS_REGULARES") continue;
    for (const XmlElement& teacher : block.children) {
      for (const XmlElement& lesson : teacher.children) {
        if (lesson.name != "grupo_datos") continue;
        rows.emplace_back();
        for (const XmlElement& field : lesson.children) rows.back().push_back(field.text);
      }
    }
  }
  return rows;
}

TEST_F(SenecaExportTest, DatesMinutesAndCoursesOfTheClasses) {
  BuildSchool();
  using fixtures::UnitSpec;
  using model::MakePlacement;
  const int g2c = Find(model::kGroups, "556699");
  // Without the imported range the school year's; the second period's
  // code unknown to Séneca: the timetable's own times.
  files::SetRegularTimetableDates("", "");
  // The five digits replace 98766 exactly and leave the filling of the code field alone. Offset 12
  // is the second period's code, and offset 2 below its start and end words.
  std::memcpy(model::Parameters() + model::kPeriodCodesOffset + 12, "77777", 5);
  model::SetParameterWord(model::kPeriodStartOffset + 2, 545);
  model::SetParameterWord(model::kPeriodEndOffset + 2, 595);
  // Subject 201 meets a group of course 3001 and is exchanged for 101, the subject of the same
  // name there. Lengua exists only in 3001 and its group is of 3002, so no exchange is possible
  // and the dialog opens.
  fixtures::SetUnits({UnitSpec(MakePlacement(0, 0), {{0, mat2, ana, {g1a}}}),
                      UnitSpec(MakePlacement(0, 1), {{0, lengua, ana, {g2c}}})});
  // Matemáticas of the second course in a group of the first: the first
  // course's Matemáticas. Lengua has no subject of its name in the second
  // course: the user chooses.
  OnDialog("ELIGECURSOEXPORTA", [](DialogDriver& d) { d.Click(1); });
  // The first row takes 480 to 540 from the imported period; the second shows 545 to 595, set
  // above, because 77777 is not in the table. The dates are derived from the year 2024. Accepting
  // the default choice keeps subject 102 with the group's course, 3002.
  EXPECT_EQ(ClassRows(ExportFile()),
            (std::vector<std::vector<std::string>>{
                {"1", "98765", "", "556677", "3001", "101", "01/09/2024", "31/08/2025", "480", "540", "1"},
                {"1", "77777", "", "556699", "3002", "102", "01/09/2024", "31/08/2025", "545", "595", "1"}}));
  // The first export ended with a message as well; it is dropped so that the comparison below sees
  // only the second.
  platform::driver::ClearShownMessageBoxes();
  OnDialog("ELIGECURSOEXPORTA", [](DialogDriver& d) {
    // With the other choice the class of Lengua lacks a code and is left out, so one row remains
    // and the message counts one class.
    d.Click(500);
    d.Click(1);
  });
  EXPECT_EQ(ClassRows(ExportFile("otra.xml")).size(), 1u);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Terminado correctamente\n\nClases no exportadas por faltarles un código: 1"}));
}

TEST_F(SenecaExportTest, CancelledCourseChoiceWritesNothing) {
  BuildSchool();
  fixtures::SetUnits({fixtures::UnitSpec(model::MakePlacement(0, 0), {{0, lengua, ana, {Find(model::kGroups, "556699")}}})});
  OnDialog("ELIGECURSOEXPORTA", [](DialogDriver& d) { d.Click(2); });
  // What was shown or queued while the school was built is dropped, so the empty list below speaks
  // for this export alone.
  platform::driver::ClearShownChoosers();
  EXPECT_EQ(ExportFile(), "");
  // The user ended the export, so there is neither a success message nor one about left-out
  // classes.
  EXPECT_TRUE(Texts().empty());
  EXPECT_TRUE(platform::driver::ShownChoosers().empty()) << "no file is asked for";
}

// A document that would hold nothing is no success: no file is asked for
// nor written, and the message names the teachers left out. With one coded
// teacher the file holds that teacher's classes.
TEST_F(SenecaExportTest, NothingToExportWritesNoFileAndNamesTheTeachersWithoutACode) {
  BuildSchool();
  const int other = AddCoded(model::kTeachers, "");
  std::memcpy(model::ElementRecordAt(model::kTeachers, other) + model::kNameOffset, "Otra Sin", 8);
  struct Case {
    bool codedTeacher;
    bool fileWritten;
    std::string message;
  };
  const std::string leftOut = "\n\nNo se han exportado los profesores sin código de Séneca:\n";
  // Both messages name Sin Código first, although the unit of Otra Sin stands first in the list:
  // the names do not follow the order of the units. The list of teachers appears after a failure
  // as after a success.
  const Case cases[] = {
      {false, false, "No se ha exportado ninguna clase; no se ha escrito el archivo." + leftOut + "Sin Código, Otra Sin"},
      {true, true, "Terminado correctamente" + leftOut + "Sin Código, Otra Sin"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.codedTeacher);
    std::vector<fixtures::UnitSpec> units = {fixtures::UnitSpec(model::MakePlacement(0, 1), {{0, lengua, other, {g1a}}}),
                                             fixtures::UnitSpec(model::MakePlacement(0, 0), {{0, mat1, uncoded, {g1a}}})};
    // This is the only unit whose teacher has a code, and it alone decides between the two
    // messages and whether a file is asked for.
    if (c.codedTeacher) units.push_back(fixtures::UnitSpec(model::MakePlacement(1, 0), {{0, mat1, ana, {g1a}}}));
    fixtures::SetUnits(units);
    platform::driver::ClearShownMessageBoxes();
    // The path of a case that asks for no file stays queued; it is cleared so that the next case
    // starts with its own answer and an empty list of choosers.
    platform::driver::ClearShownChoosers();
    const std::string file = ExportFile("vacio.xml");
    EXPECT_EQ(std::filesystem::exists(folder_ / "vacio.xml"), c.fileWritten);
    EXPECT_EQ(platform::driver::ShownChoosers().size(), c.fileWritten ? 1u : 0u);
    EXPECT_EQ(Texts(), std::vector<std::string>{c.message});
    if (c.fileWritten) {
      EXPECT_EQ(ClassRows(file), (std::vector<std::vector<std::string>>{
                                     {"2", "98765", "", "556677", "3001", "101", "09/09/2024", "20/06/2025", "480", "540", "1"}}));
    }
    // The file goes before the next case, so that finding it proves that case wrote it. Removing a
    // file that does not exist is no error.
    std::filesystem::remove(folder_ / "vacio.xml");
  }
}

// Coded teachers whose every class lacks a code it needs (its group's, its
// subject's): nothing exported is no success either, and the message counts
// the classes left out.
TEST_F(SenecaExportTest, EveryClassLeftOutWritesNoFileAndCountsThem) {
  BuildSchool();
  const int uncodedGroup = AddCoded(model::kGroups, "");
  const int uncodedSubject = AddCoded(model::kSubjects, "");
  // The teacher is coded in both, so no teacher is named. The first class lacks the code of its
  // group and the second that of its subject; each counts once, which gives the 2 in the message.
  fixtures::SetUnits({fixtures::UnitSpec(model::MakePlacement(0, 0), {{0, mat1, ana, {uncodedGroup}}}),
                      fixtures::UnitSpec(model::MakePlacement(1, 0), {{0, uncodedSubject, ana, {g1a}}})});
  platform::driver::ClearShownMessageBoxes();
  platform::driver::ClearShownChoosers();
  ExportFile("vacio.xml");
  EXPECT_FALSE(std::filesystem::exists(folder_ / "vacio.xml"));
  EXPECT_TRUE(platform::driver::ShownChoosers().empty()) << "no file is asked for";
  EXPECT_EQ(Texts(), std::vector<std::string>{"No se ha exportado ninguna clase; no se ha escrito el archivo.\n\n"
                                              "Clases no exportadas por faltarles un código: 2"});
}

// A date needs exactly three parts parted by slashes and a year of four digits; day and month are
// filled to two. Another order, a two-digit year, a fourth part or an empty text gives an empty
// string, not a guess.
TEST(SenecaDateTest, DayAndMonthTakeTwoDigits) {
  const std::pair<const char*, const char*> cases[] = {
      {"1/9/2010", "01/09/2010"}, {"15/09/2018", "15/09/2018"}, {"2010-09-01", ""}, {"1/9/10", ""}, {"", ""}, {"1/2/3/2010", ""}};
  for (const auto& [text, date] : cases) EXPECT_EQ(interchange::SenecaDate(text), date) << text;
}

}  // namespace
