// The import of a Delphos export: small export files written by the tests,
// the code set compared byte for byte, the model as the user finds it.
#include <string>
#include <vector>

#include "files/admin_codes.h"
#include "files/course_records.h"
#include "interchange/interchange.h"
#include "interchange_fixture.h"
#include "model/model.h"
#include "platform/msgbox.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "platform/text1252.h"
#include "tests/fixtures/school_builder.h"

namespace {

using interchangetest::Padded;
using interchangetest::Record;

constexpr int kDelphosKind = 90;
constexpr const char* kDelphosChooseFolder = "Elija un directorio para archivos de códigos";
// Each short group follows on a line of its own as name, records found and records announced, such
// as "GRUPOS: 2/3".
constexpr const char* kMiscountedGroupsError = "Error en el archivo\nGrupos cuyos registros no son los anunciados (hallados/anunciados):\n";
constexpr const char* kDelphosDone =
    "Importación terminada.\nDeberá revisar la primera hora de tarde,\nrecreos y completar los datos importados.";
constexpr const char* kNotDelphos =
    "No parece un archivo de exportación de DELPHOS\no el modelo de salida I requerido.\n¿Continuar?";

// The pieces of an export file.
std::string DelphosSalida(const std::string& name, const std::string& value) {
  return "<salida dato=\"" + name + "\">" + value + "</salida>\n";
}
std::string DelphosListasal(const std::string& seq, const std::string& body) {
  return "<listasal seq=\"" + seq + "\">\n" + body + "</listasal>\n";
}
// The announced count is given apart from the records, so a test can announce more than it
// supplies. The count is written ahead of the records, and each record's tag takes the group's
// name and a number from 1, such as GRUPOS_1.
std::string DelphosGroup(const std::string& name, int count, const std::vector<std::string>& records) {
  std::string body = DelphosSalida("REGISTROS_RECUPERADOS", std::to_string(count));
  for (std::size_t i = 0; i < records.size(); ++i) body += DelphosListasal(name + "_" + std::to_string(i + 1), records[i]);
  return DelphosListasal(name, body);
}
std::string DelphosExport(const std::string& groups) {
  return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<salidas>\n" + groups + "</salidas>\n";
}
std::string DelphosGroupRecord(const std::string& key, const std::string& name) { return DelphosSalida("CLAVE", key) + DelphosSalida("NOMBRE", name); }
// The course name and its short form have defaults because many tests care about the course code
// alone.
std::string DelphosSubject(const std::string& name, const std::string& key, const std::string& abbreviation, const std::string& course,
                    const std::string& courseName = "Curso", const std::string& courseShort = "C") {
  return DelphosSalida("NOMBRE", name) + DelphosSalida("CLAVE", key) + DelphosSalida("ABREVIATURA", abbreviation) + DelphosSalida("CODIGO_CURSO", course) +
         DelphosSalida("DESCRIPCION_CURSO", courseName) + DelphosSalida("ABREVIATURA_CURSO", courseShort);
}
// The date is the same for each teacher; it has a column of its own in the written table, between
// the key and the name.
std::string DelphosTeacher(const std::string& key, const std::string& name) {
  return DelphosSalida("CLAVE", key) + DelphosSalida("F_TOMA_POSESION", "01/09/2010") + DelphosSalida("NOMBRE", name);
}
std::string DelphosRoom(const std::string& key, const std::string& name) { return DelphosSalida("CLAVE", key) + DelphosSalida("IDENTIFICACION", name); }
// The code becomes the code of the subject made from the task, while the key serves as its
// abbreviation.
std::string DelphosTask(const std::string& code, const std::string& key, const std::string& name) {
  return DelphosSalida("CODIGO_DELPHOS", code) + DelphosSalida("CLAVE", key) + DelphosSalida("NOMBRE", name);
}
std::string DelphosInterval(const std::string& code, const std::string& start, const std::string& end) {
  return DelphosSalida("CODIGO_DELPHOS", code) + DelphosSalida("INICIO", start) + DelphosSalida("FIN", end);
}

class DelphosImportTest : public interchangetest::ImportTest {
 protected:
  void SetUp() override {
    ImportTest::SetUp();
    // The import has to be registered before a file of its kind can be imported.
    interchange::RegisterDelphosImport();
  }
  // This one-argument form hides the fixture's own Import, hence the qualified call. The result is
  // 1 when the file is taken and 0 when it is refused.
  int Import(const std::string& text) { return ImportTest::Import(text, kDelphosKind); }
};

TEST_F(DelphosImportTest, AnEmptyTimetableTakesEveryGroupAndItsTable) {
  // The fixture's school may already have rooms and teachers. Imported ones are added at the end,
  // so the old counts serve below as the indexes of the first new elements.
  const int rooms = model::ElementCountOfKind(model::kRooms);
  const int teachers = model::ElementCountOfKind(model::kTeachers);
  ASSERT_EQ(Import(DelphosExport(DelphosGroup("GRUPOS", 1, {DelphosGroupRecord("G1", "Primero A de primaria")}) +
                          DelphosGroup("MATERIAS", 1, {DelphosSubject("Lengua Castellana", "M1", "LEN", "C1", "1º Primaria", "1P")}) +
                          DelphosGroup("PROFESORES", 1, {DelphosTeacher("P1", "Ana Ruiz")}) + DelphosGroup("AULAS", 1, {DelphosRoom("A1", "Aula de música")}) +
                          DelphosGroup("TAREAS", 1, {DelphosTask("T1", "GUA", "Guardia de recreo")}) +
                          DelphosGroup("INTERVALOS", 2, {DelphosInterval("I1", "8:30", "9:25"), DelphosInterval("I2", "9:25", "10:20")}))),
            1);
  EXPECT_EQ(Texts(), (std::vector<std::string>{kDelphosChooseFolder, kDelphosDone}));
  EXPECT_EQ(files::CodeSetNumber(), 1);
  EXPECT_EQ(files::AdministrationSystemCode(), files::kDelphos);

  // The new code set is number 1 and its file names carry that number. Whole files are compared,
  // so a wrong column, wrong padding or a wrong record length shows as well as a wrong value.
  EXPECT_EQ(Table("vako_1un.txt"), Record(67, {{0, "G1"}, {16, "Primero A de primaria"}}));
  EXPECT_EQ(Table("vako_1ma.txt"), Record(84, {{0, "M1"}, {16, "Lengua Castellana"}, {66, "LEN"}, {71, "C1"}}));
  EXPECT_EQ(Table("vako_1pr.txt"), Record(83, {{0, "P1"}, {16, "01/09/2010"}, {32, "Ana Ruiz"}}));
  EXPECT_EQ(Table("vako_1de.txt"), Record(67, {{0, "A1"}, {16, "Aula de música"}}));
  EXPECT_EQ(Table("vako_1ac.txt"), Record(72, {{0, "T1"}, {16, "GUA"}, {21, "Guardia de recreo"}}));
  EXPECT_EQ(Table("vako_1tr.txt"), Record(25, {{0, "I1"}, {12, "8:30"}, {18, "9:25"}}) + Record(25, {{0, "I2"}, {12, "9:25"}, {18, "10:20"}}));

  EXPECT_EQ(Name(model::kGroups, 0), Padded("Primero A de primaria", 35));
  // Groups bring no abbreviation of their own, so the first five characters of the name are used;
  // the teacher's "Ana R" below comes about in the same way.
  EXPECT_EQ(Abbreviation(model::kGroups, 0), "Prime");
  EXPECT_EQ(Code(model::kGroups, 0), Padded("G1", 16));
  // One comes from MATERIAS and one from TAREAS: a task is also made into a subject, after the
  // real ones.
  ASSERT_EQ(model::ElementCountOfKind(model::kSubjects), 2);
  EXPECT_EQ(Abbreviation(model::kSubjects, 0), "LEN  ");
  EXPECT_EQ(Code(model::kSubjects, 0), Padded("M1", 16));
  // The export has no group for courses; this one is made from the course fields of the subject
  // that names it.
  ASSERT_EQ(files::CourseRecordCount(), 1);
  EXPECT_EQ(model::SubjectCourse(model::SubjectRecord(0)), 0);
  EXPECT_EQ(files::CourseName(0), platform::Cp1252FromUtf8("1º Primaria"));
  EXPECT_EQ(files::CourseShortName(0), Padded("1P", 8));
  // A task: abbreviated by its key, not by its name.
  EXPECT_EQ(Abbreviation(model::kSubjects, 1), "GUA  ");
  EXPECT_EQ(Name(model::kSubjects, 1), Padded("Guardia de recreo", 35));
  EXPECT_EQ(Code(model::kSubjects, 1), Padded("T1", 16));
  EXPECT_EQ(Code(model::kTeachers, teachers), Padded("P1", 16));
  EXPECT_EQ(Abbreviation(model::kTeachers, teachers), "Ana R");
  EXPECT_EQ(Code(model::kRooms, rooms), Padded("A1", 16));

  // 8:30 to 9:25 are the minutes 510 to 565.
  EXPECT_EQ(model::PeriodsPerDay(), 2);
  EXPECT_EQ(model::ParameterWord(model::kPeriodStartOffset), 510);
  EXPECT_EQ(model::ParameterWord(model::kPeriodEndOffset), 565);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(model::Parameters() + model::kPeriodCodesOffset), 24), Padded("I1", 12) + Padded("I2", 12));
}

TEST_F(DelphosImportTest, SubjectsMakeTheCoursesTheyNameOnceEvenWithoutAName) {
  // The existing course takes index 0, so the first one the import makes gets index 1.
  SetCourses({"OLD"});
  ASSERT_EQ(Import(DelphosExport(DelphosGroup("MATERIAS", 4,
                                {DelphosSubject("", "M0", "X", "NEW", "Nuevo curso", "NC"), DelphosSubject("Lengua", "M1", "LEN", "NEW", "Otro nombre", "ON"),
                                 DelphosSubject("Música", "M2", "MUS", "OLD", "Ignorado", "IG"), DelphosSubject("Inglés", "M3", "ING", "")}))),
            1);
  // The nameless subject is not made, but its course is.
  ASSERT_EQ(model::ElementCountOfKind(model::kSubjects), 3);
  ASSERT_EQ(files::CourseRecordCount(), 2);
  EXPECT_EQ(files::CourseCode(1), Padded("NEW", 12));
  EXPECT_EQ(files::CourseName(1), "Nuevo curso");  // the second subject found it made
  EXPECT_EQ(files::CourseName(0), "");  // an existing course keeps its own
  EXPECT_EQ(model::SubjectCourse(model::SubjectRecord(0)), 1);
  EXPECT_EQ(model::SubjectCourse(model::SubjectRecord(1)), 0);
  EXPECT_EQ(model::SubjectCourse(model::SubjectRecord(2)), -1);  // no course code, no course
  // The table still has all four records of 84 bytes, 336 in all: the nameless subject is missing
  // from the model but not from the code table.
  EXPECT_EQ(Table("vako_1ma.txt").size(), 4u * 84u);
}

TEST_F(DelphosImportTest, AMissingKeyAsksOnceWhetherTheFileIsDelphos) {
  // The first answer closes the message about choosing a folder, the second says Yes to going on
  // with the file.
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerOk, platform::kAnswerYes});
  // Both GRUPOS groups lack the key, yet the question comes once and the group is named once in
  // the error.
  ASSERT_EQ(Import(DelphosExport(DelphosGroup("GRUPOS", 1, {DelphosSalida("NOMBRE", "1A")}) + DelphosGroup("GRUPOS", 1, {DelphosSalida("NOMBRE", "1B")}) +
                          DelphosGroup("AULAS", 1, {DelphosRoom("A1", "Aula")}))),
            0);
  // The group whose record lacked its key held fewer records than it
  // announced: the file is refused with that group named.
  EXPECT_EQ(Texts(), (std::vector<std::string>{kDelphosChooseFolder, kNotDelphos,
                                                std::string(kMiscountedGroupsError) + "GRUPOS: 0/1"}));
  // The rooms' group was complete, but a refused file leaves no table behind and no code set
  // active, even after a Yes to the question.
  EXPECT_EQ(Table("vako_1de.txt"), "");
  EXPECT_EQ(files::CodeSetNumber(), 0);
}

TEST_F(DelphosImportTest, NoToTheQuestionPutsTheSchoolBack) {
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerOk, platform::kAnswerNo});
  const int rooms = model::ElementCountOfKind(model::kRooms);
  // The rooms come before the faulty group on purpose, so that one has been read by the time the
  // question is asked and there is something to undo.
  ASSERT_EQ(Import(DelphosExport(DelphosGroup("AULAS", 1, {DelphosRoom("A1", "Aula")}) + DelphosGroup("GRUPOS", 1, {DelphosSalida("NOMBRE", "1A")}))), 0);
  EXPECT_EQ(Texts(), (std::vector<std::string>{kDelphosChooseFolder, kNotDelphos}));
  EXPECT_EQ(model::ElementCountOfKind(model::kRooms), rooms);
  EXPECT_EQ(files::CodeSetNumber(), 0);
  EXPECT_EQ(Table("vako_1de.txt"), "") << "the rooms' table read before the question is gone";
  // Putting the school back includes the flags: the timetable does not count as modified.
  EXPECT_EQ(model::Model().modifiedFlags, 0);
}

TEST_F(DelphosImportTest, AGroupsCountBeyondItsRecordsRefusesTheFile) {
  // The groups after a short GRUPOS are never read: the file is no whole export.
  const int groups = model::ElementCountOfKind(model::kGroups);
  ASSERT_EQ(Import(DelphosExport(DelphosGroup("GRUPOS", 3, {DelphosGroupRecord("G1", "1A"), DelphosGroupRecord("G2", "1B")}) +
                          DelphosGroup("MATERIAS", 1, {DelphosSubject("Lengua", "M1", "LEN", "C1")}))),
            0);
  // Two records are found where three are announced.
  EXPECT_EQ(Texts().back(), std::string(kMiscountedGroupsError) + "GRUPOS: 2/3");
  // G1 and G2 were complete records, but they do not stay in the model when the file is refused.
  EXPECT_EQ(model::ElementCountOfKind(model::kGroups), groups);
  EXPECT_EQ(Table("vako_1un.txt"), "");
  EXPECT_EQ(files::CodeSetNumber(), 0);
}

TEST_F(DelphosImportTest, ARecordMetAfterItsGroupEndedIsNoGroupOfItsOwn) {
  // The second room lacks its name: the group ends there, short of its
  // records, and the third room's tag, met by the main scan, names the group
  // again without a count of its own; only the short group is named.
  ASSERT_EQ(Import(DelphosExport(DelphosGroup("AULAS", 3, {DelphosRoom("A1", "Uno"), DelphosSalida("CLAVE", "A2"), DelphosRoom("A3", "Tres")}) +
                          DelphosGroup("PROFESORES", 1, {DelphosTeacher("P1", "Ana")}))),
            0);
  // One room is counted: the second is incomplete and ends the group, so the third does not count
  // although it is whole.
  EXPECT_EQ(Texts().back(), std::string(kMiscountedGroupsError) + "AULAS: 1/3");
  EXPECT_EQ(Table("vako_1de.txt"), "");
  // The teachers' group matches its count, yet its table goes too, because one short group refuses
  // the entire file.
  EXPECT_EQ(Table("vako_1pr.txt"), "");
}

TEST_F(DelphosImportTest, LongValuesAreCutToTheirFields) {
  // Two limits apply to the name: 50 characters in the code table and 35 in the model. The 60
  // letters are therefore cut to 50 in the file and to 35 in the room, while the key of 20 is cut
  // to 16 in both.
  ASSERT_EQ(Import(DelphosExport(DelphosGroup("AULAS", 1, {DelphosRoom(std::string(20, 'K'), std::string(60, 'n'))}))), 1);
  EXPECT_EQ(Table("vako_1de.txt"), Record(67, {{0, std::string(16, 'K')}, {16, std::string(50, 'n')}}));
  // The imported room was added last, so it is found at the end of the list.
  const int room = model::ElementCountOfKind(model::kRooms) - 1;
  EXPECT_EQ(Code(model::kRooms, room), std::string(16, 'K'));
  EXPECT_EQ(Name(model::kRooms, room), std::string(35, 'n'));
}

}  // namespace
