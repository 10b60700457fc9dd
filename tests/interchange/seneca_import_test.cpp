// The import of Séneca and Rayuela exports: small export files written by
// the tests, the code set compared byte for byte, the model as the user
// finds it afterwards.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "files/admin_codes.h"
#include "files/course_records.h"
#include "files/files.h"
#include "files/timetable_model.h"
#include "files/timetable_state.h"
#include "files/timetable_writer.h"
#include "interchange/import_frame.h"
#include "interchange/interchange.h"
#include "interchange_fixture.h"
#include "model/model.h"
#include "platform/text1252.h"
#include "model/undo/undo.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "platform/msgbox.h"
#include "services/byte_fields.h"
#include "tests/fixtures/school_builder.h"
#include "tests/fixtures/seneca_file_pieces.h"

namespace {

using interchangetest::Dato;
using interchangetest::Export;
using interchangetest::Grupo;
using interchangetest::Padded;
using interchangetest::Registro;
using interchangetest::Record;
using platform::driver::DialogDriver;

constexpr int kSenecaKind = 74;
constexpr int kRayuelaKind = 122;
// Last text of a completed import. It is compared whole, so its line breaks count as well.
constexpr const char* kDone =
    "Importación terminada.\nDeberá revisar la primera hora de tarde,\nrecreos y completar los datos importados.";

// Carries both timetable dates, so an import using it has no reason to ask for them. Tests about
// missing dates write this group by hand with C_ANNO alone.
std::string Year() {
  return "<grupo_datos seq=\"ANNO_ACADEMICO\">\n" + Dato("C_ANNO", "2024") + Dato("F_INIHORREG", "09/09/2024") +
         Dato("F_FINHORREG", "20/06/2025") + "</grupo_datos>\n";
}
// The index only numbers the record's seq. The code is what links subjects and units to the
// course.
std::string Course(int i, const std::string& code, const std::string& name) {
  return Registro("CURSO_" + std::to_string(i), Dato("X_OFERTAMATRIG", code) + Dato("D_OFERTAMATRIG", name));
}
// The course must be the code of a course in the same export for the subject to be linked;
// otherwise the subject is imported with course -1.
std::string Subject(int i, const std::string& course, const std::string& code, const std::string& name) {
  return Registro("MATERIA_" + std::to_string(i),
                  Dato("X_OFERTAMATRIG", course) + Dato("X_MATERIAOMG", code) + Dato("D_MATERIAC", name));
}
// The three S/N flags are fixed and deliberately not all equal: they reappear as S, N, S in the
// activities table and inside the code of the subject made from the activity.
std::string Activity(int i, const std::string& code, const std::string& name) {
  return Registro("ACTIVIDAD_" + std::to_string(i), Dato("L_REGULAR", "S") + Dato("X_ACTIVIDAD", code) +
                                                       Dato("D_ACTIVIDAD", name) + Dato("L_REQUNIDAD", "N") +
                                                       Dato("L_REQMATERIA", "S"));
}
std::string Room(int i, const std::string& code, const std::string& name) {
  return Registro("DEPENDENCIA_" + std::to_string(i), Dato("X_DEPENDENCIA", code) + Dato("D_DEPENDENCIA", name));
}
// Start and end are plain numbers in text form. The table keeps the text, while the model holds
// them as words, so "600" is later read back as 600.
std::string Period(int i, const std::string& code, const std::string& start, const std::string& end) {
  return Registro("TRAMO_" + std::to_string(i),
                  Dato("X_TRAMO", code) + Dato("T_HORCEN", "Tramo " + code) + Dato("N_INICIO", start) + Dato("N_FIN", end));
}
std::string Unit(int i, const std::string& code, const std::string& name, const std::string& course) {
  return Registro("UNIDAD_CURSO_" + std::to_string(i),
                  Dato("X_UNIDAD", code) + Dato("T_NOMBRE", name) + Dato("X_OFERTAMATRIG", course));
}
// Parameters run given name, first surname, second surname, but the record lists the surnames
// before the given name. The import has to reorder them to build "Ana Ruiz Pérez".
std::string Teacher(int i, const std::string& code, const std::string& given, const std::string& first,
                    const std::string& second) {
  return Registro("PROFESOR_" + std::to_string(i), Dato("X_EMPLEADO", code) + Dato("F_TOMAPOS", "01/09/2010") +
                                                      Dato("D_PUESTO", "Maestro") + Dato("APELLIDO1", first) +
                                                      Dato("APELLIDO2", second) + Dato("NOMBRE", given));
}

// One of each table: two courses, a subject and an activity, a room, two
// periods, a group and a teacher.
std::string SmallSchoolExport() {
  // The subject belongs to the first course and the group to the second, so the expected course
  // links are 0 and 1. A link that merely stayed at zero would fail for the group.
  return Export(Year() + Grupo("CURSOS_DEL_CENTRO", "2", Course(1, "C1", "1º Primaria") + Course(2, "C2", "2º Primaria")) +
                Grupo("MATERIAS", "1", Subject(1, "C1", "M01", "Lengua Castellana")) +
                Grupo("ACTIVIDADES", "1", Activity(1, "A01", "Recreo")) +
                Grupo("DEPENDENCIAS", "1", Room(1, "D01", "Aula de música")) +
                Grupo("TRAMOS_HORARIOS", "2", Period(1, "T1", "540", "600") + Period(2, "T2", "600", "660")) +
                Grupo("UNIDADES", "1", Unit(1, "U01", "1A", "C2")) +
                Grupo("EMPLEADOS", "1", Teacher(1, "E01", "Ana", "Ruiz", "Pérez")));
}

// Registers the importers for each test after the base set-up, and gives Import the defaults of
// the usual case: a Séneca file with a code folder chosen. Tests script their dialogs and message
// box answers before calling Import, because the questions come up while it runs. It returns 1 for
// a finished import and 0 for one refused or given up.
class SenecaImportTest : public interchangetest::ImportTest {
 protected:
  void SetUp() override {
    ImportTest::SetUp();
    interchange::RegisterSenecaImports();
  }

  int Import(const std::string& text, int kind = kSenecaKind, bool chooseFolder = true) {
    return ImportTest::Import(text, kind, chooseFolder);
  }
};

TEST_F(SenecaImportTest, AnEmptyTimetableTakesTheWholeExportAndTheSevenTables) {
  // The timetable already holds default rooms and teachers, so the counts are taken first. The
  // imported teacher is then found at index teachersBefore.
  const int roomsBefore = model::ElementCountOfKind(model::kRooms);
  const int teachersBefore = model::ElementCountOfKind(model::kTeachers);
  ASSERT_EQ(Import(SmallSchoolExport()), 1);

  // No mode question on an empty timetable, and the default room and
  // teacher are still there: the model was not emptied.
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
  EXPECT_EQ(model::ElementCountOfKind(model::kRooms), roomsBefore + 1);
  EXPECT_EQ(model::ElementCountOfKind(model::kTeachers), teachersBefore + 1);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Elija un directorio para archivos de códigos", kDone}));

  EXPECT_EQ(files::CodeSetNumber(), 1);
  EXPECT_EQ(files::AdministrationSystemCode(), files::kSeneca);
  EXPECT_EQ(files::CodeFilesBaseName(), (codes_ / "vako_1").string());
  EXPECT_EQ(files::AcademicYear(), "2024");
  EXPECT_EQ(files::RegularTimetableStart(), "09/09/2024");
  EXPECT_EQ(files::RegularTimetableEnd(), "20/06/2025");
  // The mask 0x3FB is the low ten bits without the one worth 4 (1023 - 4 = 1019). All nine of
  // those flags must be set; the remaining bits are not checked.
  EXPECT_EQ(model::Model().modifiedFlags & 0x3FB, 0x3FB);

  // Tables are fixed-width records laid end to end, each field given here as offset and text. A
  // course takes 93 bytes with its name at 12, so the second course's name begins at byte 93 + 12
  // = 105.
  EXPECT_EQ(Table("vako_1cu.txt"), Record(93, {{0, "C1"}, {12, "1º Primaria"}}) + Record(93, {{0, "C2"}, {12, "2º Primaria"}}));
  EXPECT_EQ(Table("vako_1ma.txt"), Record(105, {{0, "C1"}, {12, "M01"}, {24, "Lengua Castellana"}}));
  // The first flag sits before the code, which shifts the code to 1 and the name to 13. The other
  // two flags close the record at 113 and 114.
  EXPECT_EQ(Table("vako_1ac.txt"), Record(116, {{0, "S"}, {1, "A01"}, {13, "Recreo"}, {113, "N"}, {114, "S"}}));
  EXPECT_EQ(Table("vako_1de.txt"), Record(43, {{0, "D01"}, {12, "Aula de música"}}));
  EXPECT_EQ(Table("vako_1tr.txt"), Record(143, {{0, "T1"}, {12, "Tramo T1"}, {92, "540"}, {96, "600"}}) +
                                       Record(143, {{0, "T2"}, {12, "Tramo T2"}, {92, "600"}, {96, "660"}}));
  EXPECT_EQ(Table("vako_1un.txt"), Record(35, {{0, "U01"}, {12, "1A"}, {22, "C2"}}));
  // The table keeps the file's order, surnames at 99 and 119 and given name at 139, unlike the
  // joined name in the model.
  EXPECT_EQ(Table("vako_1pr.txt"),
            Record(160, {{0, "E01"}, {9, "01/09/2010"}, {19, "Maestro"}, {99, "Ruiz"}, {119, "Pérez"}, {139, "Ana"}}));

  // The courses and the elements with their codes and course links.
  ASSERT_EQ(files::CourseRecordCount(), 2);
  EXPECT_EQ(files::CourseCode(1), Padded("C2", 12));
  // The short name is the first eight characters of "1º Primaria". The expected text is converted
  // because º is two bytes in UTF-8 but one in the model's code page.
  EXPECT_EQ(files::CourseShortName(0), platform::Cp1252FromUtf8("1º Prima"));
  // The activity becomes a subject too, placed after the real one, which is why one subject and
  // one activity give two elements.
  ASSERT_EQ(model::ElementCountOfKind(model::kSubjects), 2);
  EXPECT_EQ(Name(model::kSubjects, 0), Padded("Lengua Castellana", 35));
  EXPECT_EQ(Abbreviation(model::kSubjects, 0), "Lengu");
  EXPECT_EQ(Code(model::kSubjects, 0), Padded("M01", 16));
  EXPECT_EQ(model::SubjectCourse(model::SubjectRecord(0)), 0);
  // An activity's code packs its flags around the file's code: S, then A01, padded to 13
  // characters, then N and S and a blank. That makes 16, the same width as the other codes.
  EXPECT_EQ(Code(model::kSubjects, 1), Padded("SA01", 13) + "NS ");
  // Activities name no course in the file, so the link stays at -1, meaning none.
  EXPECT_EQ(model::SubjectCourse(model::SubjectRecord(1)), -1);
  EXPECT_EQ(model::SubjectRecord(1)[162], 64);
  EXPECT_EQ(model::GroupCourse(model::GroupRecord(0)), 1);
  EXPECT_EQ(Name(model::kGroups, 0), Padded("1A", 35));
  EXPECT_EQ(Code(model::kTeachers, teachersBefore), Padded("E01", 16));
  // Padded to 36 bytes before conversion because é shrinks from two bytes to one, which leaves the
  // 35 of the name field.
  EXPECT_EQ(Name(model::kTeachers, teachersBefore), platform::Cp1252FromUtf8(Padded("Ana Ruiz Pérez", 35 + 1)));
  // A teacher's abbreviation is the initials of given name and both surnames, filled with blanks
  // to five characters.
  EXPECT_EQ(Abbreviation(model::kTeachers, teachersBefore), "ARP  ");
  EXPECT_EQ(model::OrderPositionOf(model::kTeachers, teachersBefore), teachersBefore);

  // The two periods replace the day's periods.
  EXPECT_EQ(model::PeriodsPerDay(), 2);
  // The times are stored as two-byte words, so an offset of 2 reaches the second period, which
  // runs from 600 to 660.
  EXPECT_EQ(model::ParameterWord(model::kPeriodStartOffset + 2), 600);
  EXPECT_EQ(model::ParameterWord(model::kPeriodEndOffset + 2), 660);
  // Period codes lie side by side in 12-byte slots without separators, so two periods fill 24
  // bytes.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(model::Parameters() + model::kPeriodCodesOffset), 24),
            Padded("T1", 12) + Padded("T2", 12));
  EXPECT_EQ(services::ReadI32(model::Model().header.data() + model::kShownPeriodCountOffset), 2);
}

TEST_F(SenecaImportTest, RayuelaStartsItsStateWithItsOwnSystem) {
  // The export still carries the word SENECA, so the Rayuela import asks before going on. Yes is
  // scripted beforehand, and the three texts are that question, the folder title and the closing
  // message.
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  ASSERT_EQ(Import(SmallSchoolExport(), kRayuelaKind), 1);
  EXPECT_EQ(Texts().size(), 3u);  // a foreign word: asked whether to go on
  EXPECT_EQ(Texts().front(), "No parece un archivo de exportación de RAYUELA.\n¿Continuar?");
  EXPECT_EQ(files::AdministrationSystemCode(), files::kRayuela);
  EXPECT_EQ(files::CodeSetNumber(), 1);
}

TEST_F(SenecaImportTest, AFileWithoutTheSystemsWordInCapitalsIsImportedOnlyWhenTheUserGoesOn) {
  // Only the case of the word differs from a valid export, which shows that the search is
  // case-sensitive. After No, the question is the only text: the folder is not asked for.
  const std::string text = Export(Year(), "seneca");
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo});
  ASSERT_EQ(Import(text), 0);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"No parece un archivo de exportación de SENECA.\n¿Continuar?"}));
  EXPECT_EQ(files::CodeSetNumber(), 0);
  platform::driver::ClearShownChoosers();
}

TEST_F(SenecaImportTest, EachNewSetTakesTheFirstNumberNoFileBeginsWith) {
  // Numbers 1 and 2 are taken by any file name that begins with them, whether a real table or a
  // bare "vako_2". The import therefore takes 3, and its own files then make 4 the next free
  // number. Another prefix counts separately, from 1.
  std::ofstream(codes_ / "vako_1cu.txt") << "x";
  std::ofstream(codes_ / "vako_2") << "x";
  ASSERT_EQ(Import(Export(Year() + Grupo("DEPENDENCIAS", "1", Room(1, "D1", "Uno")))), 1);
  EXPECT_EQ(files::CodeFilesBaseName(), (codes_ / "vako_3").string());
  EXPECT_EQ(files::CodeSetNumber(), 3);
  EXPECT_EQ(interchange::FreeCodeSetNumber(codes_.string(), "vako_"), 4);
  EXPECT_EQ(interchange::FreeCodeSetNumber(codes_.string(), "otro"), 1);
}

TEST_F(SenecaImportTest, RepeatedCourseCodesGiveOneCourseAndBothRecords) {
  ASSERT_EQ(Import(Export(Year() + Grupo("CURSOS_DEL_CENTRO", "2", Course(1, "C1", "Uno") + Course(2, "C1", "Otro")))), 1);
  EXPECT_EQ(files::CourseRecordCount(), 1);
  EXPECT_EQ(files::CourseName(0), "Uno");
  // The table keeps both records, 2 * 93 = 186 bytes, while the model holds one course under the
  // name that came first.
  EXPECT_EQ(Table("vako_1cu.txt").size(), 186u);
}

TEST_F(SenecaImportTest, ARoomTakesTwoLettersOfItsNameAndItsIndex) {
  while (model::ElementCountOfKind(model::kRooms) < 7) fixtures::AddElement(model::kRooms, "R", "Sala");
  // A timetable that already has data brings up the mode dialog. Here 102 marks the rooms for
  // adding and 1 accepts; without a mark only codes would be taken in.
  platform::driver::OnDialog("EligeImportacion", [](DialogDriver& d) {
    d.Click(102);
    d.Click(1);
  });
  ASSERT_EQ(Import(Export(Year() + Grupo("DEPENDENCIAS", "1", Room(1, "D7", "Aula de música")))), 1);
  ASSERT_EQ(model::ElementCountOfKind(model::kRooms), 8);
  // The new room is element 7, counted from zero, so its abbreviation is "Au" plus 7, filled with
  // blanks to five characters.
  EXPECT_EQ(Abbreviation(model::kRooms, 7), "Au7  ");
}

TEST_F(SenecaImportTest, FortyEightPeriodsAreWrittenButLeaveTheDaysPeriods) {
  std::string periods;
  for (int i = 1; i <= 48; ++i) periods += Period(i, "T" + std::to_string(i), "480", "540");
  const int periodsBefore = model::PeriodsPerDay();
  // Filling the first code slot with X makes its clearing visible: the import must blank the codes
  // even though it leaves the number of periods alone.
  std::fill_n(model::Parameters() + model::kPeriodCodesOffset, 12, 'X');
  ASSERT_EQ(Import(Export(Year() + Grupo("TRAMOS_HORARIOS", "48", periods))), 1);
  EXPECT_EQ(Table("vako_1tr.txt").size(), 48u * 143u);
  EXPECT_EQ(model::PeriodsPerDay(), periodsBefore);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(model::Parameters() + model::kPeriodCodesOffset), 12), Padded("", 12));
}

TEST_F(SenecaImportTest, AGroupIsReadOnlyWhenItsCountIsItsRecords) {
  // A count below the records held, negative, out of bounds or missing
  // would lose records: only the count of the records held is read.
  const struct {
    const char* count;
    std::size_t bytes;  // of the groups' table
    int result;
  } cases[] = {{"1", 0, 0}, {"2", 2 * 43, 1}, {"-5", 0, 0}, {"4000000000", 0, 0}, {"", 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    fixtures::NewSchool(5, 6, 7);
    const std::string rooms = Room(1, "D1", "Uno") + Room(2, "D2", "Dos");
    ASSERT_EQ(Import(Export(Year() + Grupo("DEPENDENCIAS", c.count, rooms))), c.result);
    EXPECT_EQ(Table("vako_" + std::to_string(files::CodeFilesBaseName().back() - '0') + "de.txt").size(), c.bytes);
    // Emptying the folder keeps one case's tables from being read in the next and lets the
    // numbering start again at 1.
    std::filesystem::remove_all(codes_);
    std::filesystem::create_directories(codes_);
  }
}

TEST_F(SenecaImportTest, AFileCutInsideAFieldIsRefusedWithoutADateQuestion) {
  // The dates are left out on purpose: an import that carried on past the damage would reach the
  // date question, so its absence shows an early refusal.
  const std::string whole =
      Export("<grupo_datos seq=\"ANNO_ACADEMICO\">\n" + Dato("C_ANNO", "2024") + "</grupo_datos>\n" +
             Grupo("DEPENDENCIAS", "2", Room(1, "D1", "Uno") + Room(2, "D2", "Dos")));
  const int rooms = model::ElementCountOfKind(model::kRooms);
  // Searching with the value "Dos" finds the second room's field, and five more characters keep
  // only "D_DEP" of its name. The first room stays complete, so a partial import would be noticed
  // as one extra room.
  const std::string cut = whole.substr(0, whole.find("D_DEPENDENCIA\">Dos") + 5);
  ASSERT_EQ(Import(cut), 0);
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());  // no PideFechaComienzoFinal
  EXPECT_EQ(Texts(), std::vector<std::string>{"Error en el archivo"}) << "refused before the code folder is asked";
  EXPECT_FALSE(std::filesystem::exists(codes_ / "vako_1de.txt"));
  EXPECT_EQ(model::ElementCountOfKind(model::kRooms), rooms);
  EXPECT_EQ(files::AcademicYear(), "");
}

TEST_F(SenecaImportTest, GroupsHoldingFewerRecordsThanAnnouncedAreNamedInTheRefusal) {
  const int rooms = model::ElementCountOfKind(model::kRooms);
  // The second room has no name field, and counting stops there: the third is complete but not
  // counted, hence 1/3 and not 2/3. The teachers' group is still examined afterwards, so both
  // groups are named.
  const std::string roomRecords = Room(1, "D1", "Uno") + Registro("DEPENDENCIA_2", Dato("X_DEPENDENCIA", "D2")) + Room(3, "D3", "Tres");
  ASSERT_EQ(Import(Export(Year() + Grupo("DEPENDENCIAS", "3", roomRecords) + Grupo("EMPLEADOS", "4", Teacher(1, "E1", "Ana", "Gil", "Sanz")))), 0);
  EXPECT_EQ(Texts().back(),
            "Error en el archivo\nGrupos cuyos registros no son los anunciados (hallados/anunciados):\nDEPENDENCIAS: 1/3\nEMPLEADOS: 1/4");
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty()) << "no date question";
  EXPECT_EQ(model::ElementCountOfKind(model::kRooms), rooms);
  EXPECT_EQ(Table("vako_1de.txt"), "");
}

TEST_F(SenecaImportTest, AddingOnlyCodesCreatesNoElementButTheCourses) {
  // Undo buffers must exist before the import, or there would be no snapshot to restore at the end
  // of the test.
  ASSERT_NE(model::AllocateUndoBuffers(), 0);
  fixtures::AddElement(model::kSubjects, "MAT", "Matemáticas");
  const int subjects = model::ElementCountOfKind(model::kSubjects);
  const int rooms = model::ElementCountOfKind(model::kRooms);
  // Mode 501, adding, is preselected, and 500 replaces everything. The boxes for single kinds are
  // only enabled while adding, and accepting with none of them marked takes in the codes alone.
  platform::driver::OnDialog("EligeImportacion", [](DialogDriver& d) {
    EXPECT_TRUE(d.Checked(501));
    EXPECT_TRUE(d.Enabled(100));
    d.Click(500);
    EXPECT_FALSE(d.Enabled(100));
    d.Click(501);
    d.Click(1);
  });
  ASSERT_EQ(Import(SmallSchoolExport()), 1);
  EXPECT_EQ(model::ElementCountOfKind(model::kSubjects), subjects);
  EXPECT_EQ(model::ElementCountOfKind(model::kRooms), rooms);
  EXPECT_EQ(files::CourseRecordCount(), 2);
  EXPECT_EQ(files::CodeSetNumber(), 1);
  EXPECT_EQ(model::PeriodsPerDay(), 6);  // periods only replace in a whole import
  // Undone in one step.
  ASSERT_EQ(model::RestoreUndoSnapshot(0), 0);
  EXPECT_EQ(files::CourseRecordCount(), 0);
  model::FreeUndoBuffers();
}

TEST_F(SenecaImportTest, AKindMarkedAddsItsElementsAfterTheExistingOnes) {
  const int teacher = fixtures::AddElement(model::kTeachers, "PRO", "Profesor");
  platform::driver::OnDialog("EligeImportacion", [](DialogDriver& d) {
    d.Click(103);
    d.Click(1);
  });
  ASSERT_EQ(Import(Export(Year() + Grupo("EMPLEADOS", "2", Teacher(1, "E1", "", "Gil", "Sanz") +
                                                       Teacher(2, "E2", std::string(35, 'n'), "Gil", "Sanz")))),
            1);
  // The index returned for the existing teacher is one less than the count at that point, so two
  // imported teachers bring the count to teacher + 3.
  ASSERT_EQ(model::ElementCountOfKind(model::kTeachers), teacher + 3);
  EXPECT_EQ(Name(model::kTeachers, teacher + 1), Padded(" Gil Sanz", 35));  // no given name: a blank first
  EXPECT_EQ(Abbreviation(model::kTeachers, teacher + 1), " GS  ");
  EXPECT_EQ(Name(model::kTeachers, teacher + 2), Padded("", 35));  // a given name that fills the name
  EXPECT_EQ(model::ElementCountOfKind(model::kSubjects), 0);
}

TEST_F(SenecaImportTest, CancelInTheCodeSetDialogLeavesTheTimetableAsItWas) {
  fixtures::AddElement(model::kSubjects, "MAT", "Matemáticas");
  fixtures::AddElement(model::kGroups, "1A", "Primero A");
  files::TimetableFile().notesText = "Notas";
  model::Model().modifiedFlags = 0;
  // The serialized state before and after is compared, which catches any change to the timetable
  // and not just to the few values read below.
  files::TimetableImage before;
  ASSERT_TRUE(files::CaptureTimetableImage(before));
  platform::driver::OnDialog("EligeImportacion", [](DialogDriver& d) {
    d.Click(500);
    d.Click(1);
  });
  // Replacing is chosen but no folder is, so the import gives up with 0. Emptying the model before
  // the folder is settled would lose the user's data here.
  ASSERT_EQ(Import(SmallSchoolExport(), kSenecaKind, false), 0);
  files::TimetableImage after;
  ASSERT_TRUE(files::CaptureTimetableImage(after));
  EXPECT_EQ(files::SerializeTimetableImage(after), files::SerializeTimetableImage(before));
  EXPECT_EQ(files::TimetableFile().notesText, "Notas");
  EXPECT_EQ(model::ElementCountOfKind(model::kSubjects), 1);
}

TEST_F(SenecaImportTest, ReplacingAllDataEmptiesTheTimetableAfterTheCodeSetIsChosen) {
  fixtures::AddElement(model::kSubjects, "MAT", "Matemáticas");
  fixtures::AddElement(model::kGroups, "1A", "Primero A");
  platform::driver::OnDialog("EligeImportacion", [](DialogDriver& d) {
    d.Click(500);
    d.Click(1);
  });
  ASSERT_EQ(Import(SmallSchoolExport()), 1);
  // Both subjects come from the file, the second being the activity; "MAT" is gone. Had the old
  // data been kept, there would be three subjects and two groups.
  ASSERT_EQ(model::ElementCountOfKind(model::kSubjects), 2);
  EXPECT_EQ(Name(model::kSubjects, 0), Padded("Lengua Castellana", 35));
  EXPECT_EQ(model::ElementCountOfKind(model::kGroups), 1);
  EXPECT_EQ(model::PeriodsPerDay(), 2);
}

TEST_F(SenecaImportTest, CoursesNotInTheFileAreReportedOncePerKind) {
  // There is no course table, so X, Y and Z all fail to match. Two bad subjects still give a
  // single message, the group gives its own, and the import finishes with the links at -1.
  ASSERT_EQ(Import(Export(Year() + Grupo("MATERIAS", "2", Subject(1, "X", "M1", "Uno") + Subject(2, "Y", "M2", "Dos")) +
                          Grupo("UNIDADES", "1", Unit(1, "U1", "1A", "Z")))),
            1);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Elija un directorio para archivos de códigos",
                                                "Hay asignaturas con curso no definido en Séneca",
                                                "Hay grupos con curso no definido en Séneca", kDone}));
  EXPECT_EQ(model::SubjectCourse(model::SubjectRecord(1)), -1);
}

TEST_F(SenecaImportTest, MissingDatesAreAskedAtTheEnd) {
  int asked = 0;
  // A handler is registered for each of the two times the date dialog is expected. Button 2 closes
  // it without a date, and the import still counts as done with the start date left empty.
  for (int i = 0; i < 2; ++i) {
    platform::driver::OnDialog("PideFechaComienzoFinal", [&asked](DialogDriver& d) {
      ++asked;
      d.Click(2);
    });
  }
  ASSERT_EQ(Import(Export("<grupo_datos seq=\"ANNO_ACADEMICO\">\n" + Dato("C_ANNO", "2024") + "</grupo_datos>\n" +
                          Grupo("DEPENDENCIAS", "1", Room(1, "D1", "Uno")))),
            1);
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(files::RegularTimetableStart(), "");
}

}  // namespace
